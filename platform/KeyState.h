#pragma once
// The keyboard state that drawing and dragging code reads while it runs: one table of
// virtual keys. The UI framework writes it from the toolkit's key events; tests set it.

// Virtual-key codes read by the program.
enum : int {
  VK_TAB = 0x09,
  VK_SHIFT = 0x10,
};

// Mouse buttons, editing, paging, arrow, keypad and function keys.
enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_RETURN = 0x0D,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_F1 = 0x70,
};

// Negative (the high bit set) while the key is down, else 0. Keys outside 0..255 are up.
short GetKeyState(int nVirtKey);
// Records the key as down or up.
void KSetKeyState(int nVirtKey, bool bDown);
