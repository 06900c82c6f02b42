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

// The context bit of a key message's lParam: Alt was down when the key was pressed.
inline constexpr LPARAM kKeyAltContext = 0x20000000;
// Bits of a key message's lParam the system leaves unused: Ctrl, or Shift, was down when the
// key was pressed (the key may be read after the modifier has gone up again).
inline constexpr LPARAM kKeyControlContext = 0x02000000;
inline constexpr LPARAM kKeyShiftContext = 0x04000000;

// PeekMessage: leave the message in the queue, or take it out; PM_NOYIELD (with either) answers
// at once when nothing matches, without the brief wait for the host's input.
enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002 };
// WM_SIZE types.
enum : UINT { SIZE_RESTORED = 0, SIZE_MAXIMIZED = 2 };
// ShowWindow commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };
// WM_GETDLGCODE answers: the keys a control takes itself, and what kind of button it is.
enum : UINT { DLGC_WANTALLKEYS = 0x0004, DLGC_DEFPUSHBUTTON = 0x0010, DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_BUTTON = 0x2000 };
// Notification code of a command from a menu, accelerator or button click.
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };
// A control's notification offered to the control itself before its parent (message tables
// only; never sent as a window message).
enum : UINT { WM_REFLECT_COMMAND = 0xBC00 + 0x0111 };

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}

using UINT_PTR = std::uintptr_t;

// Scrolling, mouse buttons, the wheel, focus, capture, cursors and timers.
enum : UINT {
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_NEXTDLGCTL = 0x0028,
  WM_GETDLGCODE = 0x0087,
  WM_DRAWITEM = 0x002B,
  WM_ERASEBKGND = 0x0014,
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONUP = 0x00A2,
  WM_CHAR = 0x0102,
  WM_INITDIALOG = 0x0110,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_ENTERIDLE = 0x0121,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_ENTERMENULOOP = 0x0211,
  WM_EXITMENULOOP = 0x0212,
};

// Key and button flags of mouse messages.
enum : UINT { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010 };
// Scroll requests (the low word of WM_HSCROLL and WM_VSCROLL's wParam).
enum : UINT {
  SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
  SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8,
};
// Scroll bars of a window.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
// WM_SETCURSOR's hit-test codes.
enum : UINT { HTNOWHERE = 0, HTCLIENT = 1, HTHSCROLL = 6, HTVSCROLL = 7 };
constexpr int WHEEL_DELTA = 120;
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<short>(HIWORD(w)); }
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<short>(LOWORD(static_cast<WPARAM>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<short>(HIWORD(static_cast<WPARAM>(l))); }
// A client or screen point packed as mouse messages carry it (signed 16-bit halves).
constexpr LPARAM KPointToLParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
