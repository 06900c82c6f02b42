#pragma once
// The keyboard state that drawing and dragging code reads while it runs: one table of
// virtual keys. The UI framework writes it from the toolkit's key events; tests set it.

// Virtual-key codes read by the program.
enum : int {
  VK_TAB = 0x09,
  VK_SHIFT = 0x10,
};

// Negative (the high bit set) while the key is down, else 0. Keys outside 0..255 are up.
short GetKeyState(int nVirtKey);
// Records the key as down or up.
void KSetKeyState(int nVirtKey, bool bDown);
