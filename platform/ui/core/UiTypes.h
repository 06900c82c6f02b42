#pragma once
// Window handles, message records and the message numbers of the framework's own queue.
// A window handle is the window object itself: the framework has no separate handle table.

#include <cstdint>

#include "platform/WinTypes.h"

class CWnd;
using HWND = CWnd*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Posted and sent messages; coordinates in lParam are client pixels.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{0, 0};
};

enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_COMMAND = 0x0111,
  WM_INITMENUPOPUP = 0x0117,
  WM_MENUSELECT = 0x011F,
  WM_MOUSEFIRST = 0x0200,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_MOUSELAST = 0x020E,
  WM_MOUSELEAVE = 0x02A3,
  WM_SYSCOLORCHANGE = 0x0015,
  WM_COPYDATA = 0x004A,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_MDIACTIVATE = 0x0222,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
};

// PeekMessage: leave the message in the queue, or take it out.
enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001 };
// WM_SIZE types.
enum : UINT { SIZE_RESTORED = 0, SIZE_MAXIMIZED = 2 };
// ShowWindow commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };
// Notification code of a command from a menu, accelerator or button click.
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
