#include "platform/ui/wx/CWxInput.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/KeyState.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/PopupAnchor.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/evtloop.h>
#include <wx/popupwin.h>
#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/wx.h>

#include <gtk/gtk.h>

#include <chrono>
#include <map>

namespace {

// The canvas that last had input: the pointer's screen point is measured through it.
wxWindow* g_pLastCanvas = nullptr;
CWnd* const* g_ppLastWnd = nullptr;

// The toolkit cursor made from an application cursor's picture, once per id; null without one.
const wxCursor* PictureCursor(UINT nCursorId) {
  static std::map<UINT, wxCursor> s_cursors;
  if (auto it = s_cursors.find(nCursorId); it != s_cursors.end()) return &it->second;
  const SCursorImage* pImage = KGetCursorImage(nCursorId);
  if (!pImage) return nullptr;
  wxImage image(pImage->cx, pImage->cy, false);
  image.InitAlpha();
  for (int y = 0; y < pImage->cy; ++y) {
    for (int x = 0; x < pImage->cx; ++x) {
      const DWORD argb = pImage->pixels[size_t(y) * size_t(pImage->cx) + size_t(x)];
      image.SetRGB(x, y, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
      image.SetAlpha(x, y, (argb >> 24) & 0xFF);
    }
  }
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, pImage->hotSpot.x);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, pImage->hotSpot.y);
  return &s_cursors.emplace(nCursorId, wxCursor(image)).first->second;
}

int VirtualKeyOf(int nKey) {
  if (nKey >= 'a' && nKey <= 'z') return nKey - 'a' + 'A';
  if ((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9') || nKey == ' ') return nKey;
  if (nKey >= WXK_F1 && nKey <= WXK_F12) return VK_F1 + (nKey - WXK_F1);
  switch (nKey) {
    case WXK_SHIFT: return VK_SHIFT;
    case WXK_CONTROL: return VK_CONTROL;
    case WXK_ALT: return VK_MENU;
    case WXK_ESCAPE: return VK_ESCAPE;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: return VK_RETURN;
    case WXK_TAB: return VK_TAB;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return VK_NEXT;
    case WXK_END: case WXK_NUMPAD_END: return VK_END;
    case WXK_HOME: case WXK_NUMPAD_HOME: return VK_HOME;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return VK_LEFT;
    case WXK_UP: case WXK_NUMPAD_UP: return VK_UP;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return VK_RIGHT;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return VK_DOWN;
    case WXK_DELETE: case WXK_NUMPAD_DELETE: return 0x2E;  // the in-place text editor's Delete
    case WXK_NUMPAD_ADD: return VK_ADD;
    case WXK_NUMPAD_SUBTRACT: return VK_SUBTRACT;
    default: return 0;
  }
}

UINT FlagsOf(const wxMouseState& state) {
  UINT n = 0;
  if (state.LeftIsDown()) n |= MK_LBUTTON;
  if (state.RightIsDown()) n |= MK_RBUTTON;
  if (state.MiddleIsDown()) n |= MK_MBUTTON;
  if (state.ShiftDown()) n |= MK_SHIFT;
  if (state.ControlDown()) n |= MK_CONTROL;
  return n;
}

void NoteKeys(const wxMouseState& state) {
  KSetKeyState(VK_LBUTTON, state.LeftIsDown());
  KSetKeyState(VK_RBUTTON, state.RightIsDown());
  KSetKeyState(VK_MBUTTON, state.MiddleIsDown());
  KSetKeyState(VK_SHIFT, state.ShiftDown());
  KSetKeyState(VK_CONTROL, state.ControlDown());
}

// The popup that holds the display's pointer and keyboard while it is open (a drop list's
// grid, a colour grid), and its toolkit window. The pointer is held with the program's own
// windows left out: a press on one of them dismisses the popup and still reaches that window.
CWnd* g_pGrabbingPopup = nullptr;
GtkWidget* g_pGrabbingWindow = nullptr;
bool g_bDismissPosted = false;

// A press on any toolkit widget outside the grabbing popup's window dismisses the popup, once.
gboolean DismissPopupOnPress(GSignalInvocationHint*, guint nValues, const GValue* pValues, gpointer) {
  if (!g_pGrabbingPopup || g_bDismissPosted || nValues < 1) return TRUE;
  auto* pWidget = static_cast<GtkWidget*>(g_value_get_object(&pValues[0]));
  if (!pWidget || gtk_widget_get_toplevel(pWidget) == g_pGrabbingWindow) return TRUE;
  g_bDismissPosted = true;
  ::PostMessage(g_pGrabbingPopup, WM_CANCELMODE);
  return TRUE;
}

void UngrabForPopup() {
  if (!g_pGrabbingPopup) return;
  g_pGrabbingPopup = nullptr;
  g_pGrabbingWindow = nullptr;
  if (GdkSeat* pSeat = gdk_display_get_default_seat(gdk_display_get_default())) gdk_seat_ungrab(pSeat);
}

// The capture of a window inside a popup: the popup's canvas gets the keyboard and every
// press outside the program's windows; false when the window is not in a popup or the display
// refused.
bool GrabForPopup(CWnd* pWnd, wxWindow* pNative) {
  wxWindow* pTop = wxGetTopLevelParent(pNative);
  GtkWidget* pWidget = pNative->m_wxwindow ? pNative->m_wxwindow : pNative->m_widget;
  GdkWindow* pWindow = pWidget ? gtk_widget_get_window(pWidget) : nullptr;
  GdkSeat* pSeat = gdk_display_get_default_seat(gdk_display_get_default());
  if (!dynamic_cast<wxPopupWindow*>(pTop) || !pWindow || !pSeat || !gdk_window_is_visible(pWindow)) return false;
  static const bool s_bHooked = [] {
    g_signal_add_emission_hook(g_signal_lookup("button-press-event", GTK_TYPE_WIDGET), 0, &DismissPopupOnPress, nullptr, nullptr);
    return true;
  }();
  (void)s_bHooked;
  // Held first without and then with the program's windows left out: the toolkit looks up which
  // of its windows the pointer is in only when a grab turns to leaving them out. Begun with no
  // button down (a grid dropped by the keyboard, or the click that dropped it already over), the
  // grab otherwise leaves the toolkit taking the popup for the window under the pointer, and a
  // press on another of the program's windows, reached without crossing the popup, went to the
  // popup, which closed and swallowed it.
  if (gdk_seat_grab(pSeat, pWindow, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr, nullptr) != GDK_GRAB_SUCCESS)
    return false;
  if (gdk_seat_grab(pSeat, pWindow, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr, nullptr, nullptr, nullptr) != GDK_GRAB_SUCCESS) {
    gdk_seat_ungrab(pSeat);
    return false;
  }
  if (gdk_seat_grab(pSeat, pWindow, GDK_SEAT_CAPABILITY_KEYBOARD, FALSE, nullptr, nullptr, nullptr, nullptr) != GDK_GRAB_SUCCESS) {
    gdk_seat_ungrab(pSeat);
    return false;
  }
  // The popup's own keys go to its canvas, though the popup never becomes the active window.
  gtk_window_set_focus(GTK_WINDOW(pTop->m_widget), pWidget);
  g_pGrabbingPopup = pWnd;
  g_pGrabbingWindow = pTop->m_widget;
  g_bDismissPosted = false;
  return true;
}

// A mouse event as a message to the capture window, or to the canvas's window. A grabbing
// popup leaves the other windows their own input, but for its anchor's: a press there only
// dismisses the popup, rather than opening it again.
void PostMouse(wxWindow* pCanvas, CWnd* const* ppWnd, UINT nMsg, wxMouseEvent& event) {
  CWnd* pWnd = *ppWnd;
  g_pLastCanvas = pCanvas;
  g_ppLastWnd = ppWnd;
  NoteKeys(event);
  POINT pt{event.GetX(), event.GetY()};
  CWnd* pTarget = pWnd;
  CWnd* pCapture = GetCapture();
  const bool bOwnInput = pCapture && pCapture == g_pGrabbingPopup && KGetPopupAnchor(pCapture) != pWnd;
  if (pCapture && pCapture != pWnd && !bOwnInput) {
    ClientToScreen(pWnd, &pt);
    ScreenToClient(pCapture, &pt);
    pTarget = pCapture;
  }
  ::PostMessage(pTarget, nMsg, FlagsOf(event), KPointToLParam(pt.x, pt.y));
}

struct SBarEvent {
  wxEventTypeTag<wxScrollEvent> type;
  UINT nCode;
};

class CCanvasBars {
 public:
  wxScrollBar* bars[2] = {nullptr, nullptr};
};

CCanvasBars* BarsOf(wxWindow* pCanvas) {
  static std::vector<std::pair<wxWindow*, CCanvasBars*>> s_bars;
  for (auto& [pWin, pBars] : s_bars)
    if (pWin == pCanvas) return pBars;
  auto* pNew = new CCanvasBars;
  s_bars.emplace_back(pCanvas, pNew);
  pCanvas->Bind(wxEVT_DESTROY, [pCanvas](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != pCanvas) return;
    for (auto it = s_bars.begin(); it != s_bars.end(); ++it)
      if (it->first == pCanvas) {
        delete it->second;
        s_bars.erase(it);
        break;
      }
  });
  return pNew;
}

}  // namespace

void KBindCanvasInput(wxWindow* pCanvas, CWnd* const* ppWnd) {
  g_pLastCanvas = pCanvas;
  g_ppLastWnd = ppWnd;
  pCanvas->Bind(wxEVT_DESTROY, [pCanvas](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != pCanvas || g_pLastCanvas != pCanvas) return;
    g_pLastCanvas = nullptr;
    g_ppLastWnd = nullptr;
  });
  struct SMouse {
    wxEventTypeTag<wxMouseEvent> type;
    UINT nMsg;
  };
  const SMouse mouse[] = {{wxEVT_LEFT_DOWN, WM_LBUTTONDOWN},   {wxEVT_LEFT_UP, WM_LBUTTONUP},
                          {wxEVT_LEFT_DCLICK, WM_LBUTTONDBLCLK}, {wxEVT_RIGHT_DOWN, WM_RBUTTONDOWN},
                          {wxEVT_RIGHT_UP, WM_RBUTTONUP},       {wxEVT_RIGHT_DCLICK, WM_RBUTTONDBLCLK}};
  for (const SMouse& m : mouse) {
    const UINT nMsg = m.nMsg;
    pCanvas->Bind(m.type, [pCanvas, ppWnd, nMsg](wxMouseEvent& event) {
      event.Skip();
      if (*ppWnd) PostMouse(pCanvas, ppWnd, nMsg, event);
      if (nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN) pCanvas->SetFocus();
    });
  }
  // Moves: WM_SETCURSOR first while nothing holds the capture, as the system does.
  pCanvas->Bind(wxEVT_MOTION, [pCanvas, ppWnd](wxMouseEvent& event) {
    event.Skip();
    if (!*ppWnd) return;
    if (!GetCapture())
      (*ppWnd)->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(*ppWnd), MAKELPARAM(HTCLIENT, static_cast<WORD>(WM_MOUSEMOVE)));
    PostMouse(pCanvas, ppWnd, WM_MOUSEMOVE, event);
  });
  pCanvas->Bind(wxEVT_MOUSEWHEEL, [pCanvas, ppWnd](wxMouseEvent& event) {
    if (!*ppWnd) return;
    g_pLastCanvas = pCanvas;
    g_ppLastWnd = ppWnd;
    NoteKeys(event);
    POINT pt{event.GetX(), event.GetY()};
    ClientToScreen(*ppWnd, &pt);
    const int nDelta = event.GetWheelRotation() * WHEEL_DELTA / std::max(1, event.GetWheelDelta());
    ::PostMessage(*ppWnd, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(FlagsOf(event)), static_cast<WORD>(static_cast<short>(nDelta))),
                  KPointToLParam(pt.x, pt.y));
  });
  auto key = [ppWnd](UINT nMsg) {
    return [ppWnd, nMsg](wxKeyEvent& event) {
      const int nVirtKey = VirtualKeyOf(event.GetKeyCode());
      if (!*ppWnd || !nVirtKey) {
        event.Skip();
        return;
      }
      // The frame's key hook leaves the modifiers up once it has offered the key to the
      // accelerators: this key's own modifiers are noted again, and they travel with the
      // message as its context bits, so that the accelerators see the chord the user pressed
      // (the hook is passed by while the pointer is captured, and the message is read after
      // the chord's keys have gone up when the program is busy).
      if (nVirtKey != VK_SHIFT && nVirtKey != VK_CONTROL && nVirtKey != VK_MENU) {
        KSetKeyState(VK_SHIFT, event.ShiftDown());
        KSetKeyState(VK_CONTROL, event.ControlDown());
        KSetKeyState(VK_MENU, event.AltDown());
      }
      KSetKeyState(nVirtKey, nMsg == WM_KEYDOWN);
      CWnd* pTarget = GetFocus() ? GetFocus() : *ppWnd;
      LPARAM lParam = nMsg == WM_KEYDOWN ? 1 : static_cast<LPARAM>(0xC0000001);
      if (event.AltDown()) lParam |= kKeyAltContext;
      if (event.ControlDown()) lParam |= kKeyControlContext;
      if (event.ShiftDown()) lParam |= kKeyShiftContext;
      ::PostMessage(pTarget, nMsg, static_cast<WPARAM>(nVirtKey), lParam);
      // Alt with a letter or digit also opens the menu it names, as it does anywhere else.
      const bool bMnemonic = (nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9');
      if (event.AltDown() && !event.ControlDown() && bMnemonic) event.Skip();
      // While a text entry runs, the toolkit goes on to make the typed character.
      else if (nMsg == WM_KEYDOWN && KIsTextEntryActive()) event.Skip();
    };
  };
  pCanvas->Bind(wxEVT_KEY_DOWN, key(WM_KEYDOWN));
  pCanvas->Bind(wxEVT_KEY_UP, key(WM_KEYUP));
  // While a text entry runs, typed characters (code points; Ctrl with a letter gives its
  // control code) go to the focus. A key that makes no character (an arrow, Home) stays with
  // the entry, which has its WM_KEYDOWN and WM_KEYUP: left to the toolkit, an arrow would move
  // the keyboard focus to a control beside the canvas and the next keys would go there.
  pCanvas->Bind(wxEVT_CHAR, [ppWnd](wxKeyEvent& event) {
    if (!*ppWnd || !KIsTextEntryActive()) {
      event.Skip();
      return;
    }
    wxChar32 nCode = static_cast<wxChar32>(event.GetUnicodeKey());
    if (nCode == WXK_NONE) {
      const int nKey = event.GetKeyCode();
      if (nKey <= 0 || nKey >= WXK_START) {
        if (nKey <= 0) event.Skip();
        return;
      }
      nCode = static_cast<wxChar32>(nKey);
    }
    if (event.ControlDown() && !event.AltDown() && ((nCode >= 'a' && nCode <= 'z') || (nCode >= 'A' && nCode <= 'Z')))
      nCode &= 0x1F;
    CWnd* pTarget = GetFocus() ? GetFocus() : *ppWnd;
    ::PostMessage(pTarget, WM_CHAR, static_cast<WPARAM>(nCode), 1);
  });
  pCanvas->Bind(wxEVT_SET_FOCUS, [ppWnd](wxFocusEvent& event) {
    event.Skip();
    if (*ppWnd) ::SetFocus(*ppWnd);
  });
  pCanvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [ppWnd](wxMouseCaptureLostEvent&) {
    // The toolkit took the pointer away: the window hears of it as a capture change.
    if (*ppWnd && GetCapture() == *ppWnd) ReleaseCapture();
  });
}

void KSetCanvasScrollBar(wxWindow* pCanvas, CWnd* const* ppWnd, int nBar, bool bShown, int nMin, int nMax, int nPage, int nPos) {
  CCanvasBars* pBars = BarsOf(pCanvas);
  const int i = nBar == SB_VERT ? 1 : 0;
  wxScrollBar*& pBar = pBars->bars[i];
  if (!pBar) {
    if (!bShown) return;
    pBar = new wxScrollBar(pCanvas, wxID_ANY, wxDefaultPosition, wxDefaultSize, i ? wxSB_VERTICAL : wxSB_HORIZONTAL);
    const UINT nScrollMsg = i ? WM_VSCROLL : WM_HSCROLL;
    const SBarEvent events[] = {{wxEVT_SCROLL_LINEUP, SB_LINEUP},         {wxEVT_SCROLL_LINEDOWN, SB_LINEDOWN},
                                {wxEVT_SCROLL_PAGEUP, SB_PAGEUP},         {wxEVT_SCROLL_PAGEDOWN, SB_PAGEDOWN},
                                {wxEVT_SCROLL_THUMBTRACK, SB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, SB_THUMBPOSITION},
                                {wxEVT_SCROLL_TOP, SB_TOP},               {wxEVT_SCROLL_BOTTOM, SB_BOTTOM},
                                {wxEVT_SCROLL_CHANGED, SB_ENDSCROLL}};
    wxScrollBar* pThis = pBar;
    for (const SBarEvent& e : events) {
      const UINT nCode = e.nCode;
      pBar->Bind(e.type, [ppWnd, nScrollMsg, nCode, pThis](wxScrollEvent&) {
        if (!*ppWnd) return;
        ::PostMessage(*ppWnd, nScrollMsg, MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(pThis->GetThumbPosition())), 0);
      });
    }
  }
  pBar->SetScrollbar(nPos - nMin, std::max(1, nPage), std::max(1, nMax - nMin + 1), std::max(1, nPage));
  pBar->Show(bShown);
  KPlaceCanvasScrollBars(pCanvas);
}

void KPlaceCanvasScrollBars(wxWindow* pCanvas) {
  CCanvasBars* pBars = BarsOf(pCanvas);
  const wxSize size = pCanvas->GetSize();
  const int cx = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X), cy = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y);
  const bool bH = pBars->bars[0] && pBars->bars[0]->IsShown(), bV = pBars->bars[1] && pBars->bars[1]->IsShown();
  if (bH) pBars->bars[0]->SetSize(0, size.GetHeight() - cy, size.GetWidth() - (bV ? cx : 0), cy);
  if (bV) pBars->bars[1]->SetSize(size.GetWidth() - cx, 0, cx, size.GetHeight() - (bH ? cy : 0));
}

// CWxHost - Input state
// ============================================================================================

namespace {

class CWakeTimer : public wxTimer {
 public:
  void Notify() override {}  // waking the loop is all it is for: the queue makes the WM_TIMER
};

}  // namespace

void CWxHost::PollInput(bool bWaitBriefly) {
  wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
  // WaitMessage looks at the queue while it runs the toolkit itself.
  if (!pLoop || m_nWaiting > 0) return;
  // Input only: no paint runs while a loop polls. The poll takes every event out of the
  // toolkit's queue and puts back what it leaves for later; while nothing new has come since,
  // the queue holds only those, and taking them all out and in again finds no input (at
  // start-up, the window's hundreds of first events at each turn of the idle loop).
  if (KToolkitHasUnseenEvents()) {
    pLoop->YieldFor(wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_TIMER);
    KNoteToolkitEventsSeen(true);
  }
  if (bWaitBriefly && !KPollPending(*pLoop)) wxMilliSleep(2);
}

namespace {

// The window the framework's screen is measured through, with its canvas: the capture window
// while one holds the pointer, else the canvas that last had input; only one on the screen
// will do (a hidden palette's canvas has no place there). False when there is none.
bool MeasuringWindow(CWnd*& pWnd, wxWindow*& pCanvas) {
  pWnd = ::GetCapture();
  pCanvas = pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr;
  if (!pCanvas || !pCanvas->IsShownOnScreen()) {
    pWnd = g_ppLastWnd ? *g_ppLastWnd : nullptr;
    pCanvas = g_pLastCanvas;
  }
  return pWnd && pCanvas && pCanvas->IsShownOnScreen();
}

}  // namespace

POINT CWxHost::GetCursorPos() {
  const wxPoint pt = wxGetMousePosition();
  CWnd* pWnd = nullptr;
  wxWindow* pCanvas = nullptr;
  if (!MeasuringWindow(pWnd, pCanvas)) return POINT{pt.x, pt.y};
  const wxPoint local = pCanvas->ScreenToClient(pt);
  POINT p{local.x, local.y};
  ClientToScreen(pWnd, &p);
  return p;
}

void CWxHost::SetCursorPos(int x, int y) {
  CWnd* pWnd = nullptr;
  wxWindow* pCanvas = nullptr;
  if (!MeasuringWindow(pWnd, pCanvas)) return;
  POINT p{x, y};
  ScreenToClient(pWnd, &p);
  pCanvas->WarpPointer(p.x, p.y);
}

wxPoint KToolkitScreenPoint(int x, int y) {
  CWnd* pWnd = nullptr;
  wxWindow* pCanvas = nullptr;
  if (!MeasuringWindow(pWnd, pCanvas)) return wxPoint(x, y);
  POINT p{x, y};
  ScreenToClient(pWnd, &p);
  return pCanvas->ClientToScreen(wxPoint(p.x, p.y));
}

short CWxHost::GetAsyncKeyState(int nVirtKey) {
  const wxMouseState state = wxGetMouseState();
  bool bDown;
  switch (nVirtKey) {
    case VK_LBUTTON: bDown = state.LeftIsDown(); break;
    case VK_RBUTTON: bDown = state.RightIsDown(); break;
    case VK_MBUTTON: bDown = state.MiddleIsDown(); break;
    case VK_SHIFT: bDown = wxGetKeyState(WXK_SHIFT); break;
    case VK_CONTROL: bDown = wxGetKeyState(WXK_CONTROL); break;
    case VK_MENU: bDown = wxGetKeyState(WXK_ALT); break;
    // Asked while a long task holds the loop: the display's keyboard as it is now.
    case VK_ESCAPE: bDown = wxGetKeyState(WXK_ESCAPE); break;
    default: return ::GetKeyState(nVirtKey);
  }
  return bDown ? static_cast<short>(0x8000) : 0;
}

void CWxHost::SetCursor(UINT nCursorId) {
  if (const wxCursor* pPicture = PictureCursor(nCursorId)) {
    if (g_pLastCanvas) g_pLastCanvas->SetCursor(*pPicture);
    return;
  }
  // Standard ids, and our own ids without a picture (the precise cross-hair falls back to the
  // toolkit's cross).
  wxStockCursor stock = wxCURSOR_ARROW;
  switch (nCursorId) {
    case IDC_CROSS: case 298: stock = wxCURSOR_CROSS; break;
    case IDC_IBEAM: stock = wxCURSOR_IBEAM; break;
    case IDC_WAIT: stock = wxCURSOR_WAIT; break;
    case IDC_SIZEWE: stock = wxCURSOR_SIZEWE; break;
    case IDC_SIZENS: stock = wxCURSOR_SIZENS; break;
    case IDC_SIZENWSE: stock = wxCURSOR_SIZENWSE; break;
    case IDC_SIZENESW: stock = wxCURSOR_SIZENESW; break;
    case IDC_SIZEALL: stock = wxCURSOR_SIZING; break;
    case IDC_NO: stock = wxCURSOR_NO_ENTRY; break;
    case IDC_HAND: stock = wxCURSOR_HAND; break;
    case IDC_HELP: stock = wxCURSOR_QUESTION_ARROW; break;
    default: break;
  }
  if (g_pLastCanvas) g_pLastCanvas->SetCursor(wxCursor(stock));
}

void CWxHost::SetCapture(CWnd* pWnd) {
  UngrabForPopup();
  if (wxWindow* pOld = wxWindow::GetCapture()) pOld->ReleaseMouse();
  if (wxWindow* pNative = pWnd ? GetNativeWindow(pWnd) : nullptr; pNative && !GrabForPopup(pWnd, pNative)) pNative->CaptureMouse();
}

// A window that a modal run disables takes no keyboard: the toolkit would bring its top-level
// window forward, over the modal window that must stay above it.
void CWxHost::SetFocus(CWnd* pWnd) {
  wxWindow* pNative = pWnd ? GetNativeWindow(pWnd) : nullptr;
  if (wxWindow* pTop = pNative ? wxGetTopLevelParent(pNative) : nullptr; pTop && !pTop->IsEnabled()) return;
  if (pNative && wxWindow::FindFocus() != pNative) pNative->SetFocus();
}

void CWxHost::ArmTimer(DWORD dwDeadline) {
  if (dwDeadline == 0) {
    if (m_pWakeTimer) m_pWakeTimer->Stop();
    return;
  }
  if (!m_pWakeTimer) m_pWakeTimer = std::make_unique<CWakeTimer>();
  const int nDelay = static_cast<int>(dwDeadline - GetTickCount());
  m_pWakeTimer->StartOnce(std::max(1, nDelay));
}

int KVirtualKeyOf(int nWxKey) { return VirtualKeyOf(nWxKey); }
