#pragma once
// What every peer of the wx host gives (module-internal): the toolkit window that shows the
// model window, and the one its children go into.

#include "platform/ui/core/VUiHost.h"

#include <optional>
#include <string>
#include <utility>

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

class CFrameWnd;
class CWnd;
class wxEventLoopBase;
class wxFrame;
class wxKeyEvent;
class wxMenu;
class wxWindow;

class CWxPeerBase : public VWndPeer {
 public:
  virtual wxWindow* GetWindow() const = 0;
  virtual wxWindow* GetContainer() const { return GetWindow(); }
  void MoveBefore(VWndPeer* pNext) override;
  void SetToolTip(const std::string& strTip) override;
};

// How many times the toolkit's settings (theme, fonts) have changed so far (CWxDialogPeer.cpp).
unsigned KWxSettingsGeneration();

// A toolkit window that works out its default colours and font once. The toolkit derives them
// from a scratch widget of the window's kind at every query, and every device context made on
// the window asks for all three: for the frame, its tab strip, toolbars and status bar that was
// a good part of each paint. They are worked out again after the toolkit's settings change.
template <class TWindow>
class TWxKeptDefaults : public TWindow {
 public:
  template <class... TArgs>
  explicit TWxKeptDefaults(TArgs&&... args) : TWindow(std::forward<TArgs>(args)...) {}
  wxVisualAttributes GetDefaultAttributes() const override {
    const unsigned nGeneration = KWxSettingsGeneration();
    if (!m_defaults || m_nGeneration != nGeneration) {
      m_defaults = TWindow::GetDefaultAttributes();
      m_nGeneration = nGeneration;
    }
    return *m_defaults;
  }

 private:
  mutable std::optional<wxVisualAttributes> m_defaults;
  mutable unsigned m_nGeneration = 0;
};

inline wxString KToWx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

// The window that has the keyboard as this is made, and the keyboard given back to it: its
// top-level window is activated (given the keyboard on the display itself when no window
// manager does it) and the window takes the focus again. Without such a window (it had none,
// has gone or no longer shows), the fallback's top-level window is activated
// (CWxDialogPeer.cpp).
class CWxFocusReturn {
 public:
  CWxFocusReturn();
  void GiveBack(wxWindow* pFallback);

 private:
  wxWeakRef<wxWindow> m_pFocus;
};

// A modal run of a top-level window (the framework's dialog, or the toolkit's message box, file
// or colour dialog) while it lives: the window is the innermost modal one, which owns the
// dialogs opened meanwhile; as it ends, the keyboard goes back to the window that had it before
// the run (or before its dialog made its controls), else to the window's owner.
class CWxModalRun {
 public:
  explicit CWxModalRun(wxWindow* pWindow, CWxFocusReturn focusBefore = CWxFocusReturn());
  ~CWxModalRun();
  CWxModalRun(const CWxModalRun&) = delete;
  CWxModalRun& operator=(const CWxModalRun&) = delete;

 private:
  wxWindow* m_pWindow;
  CWxFocusReturn m_focusBefore;
};

// The toolkit window that owns a new top-level dialog (the framework's, a message box, a file or
// colour dialog): the innermost modal window while a modal run goes on, so that the dialog stays
// above every window the run blocks, whatever owner the caller named; else the top-level
// window of the owner's; else the application's top window. Null before there is any.
wxWindow* KWxDialogOwner(CWnd* pOwner);
// Activates the top-level window: brought forward and given the keyboard, through the window
// manager when there is one, else on the display itself (CWxWaitingInput.cpp).
void KActivateToolkitWindow(wxWindow* pTop);

// The peer of a popup dialog (CWxDialogPeer.cpp): a toolkit dialog owned by pOwner's window.
CWxPeerBase* KCreateWxDialogPeer(CWnd* pDialog, wxWindow* pOwner);
// Marks a window whose controls take the dialogs' compact style (a child dialog's panel).
void KMarkWxDialogPanel(wxWindow* pWindow);
// Starts and ends a modal run: the other top-level windows take no input meanwhile.
bool KBeginWxModal(VWndPeer* pPeer);
void KEndWxModal(VWndPeer* pPeer);
// Applies the compact style to dialogs and sets the vertical dialog-unit floor from the
// controls' heights under it (once the toolkit runs).
void KSetUpWxDialogs();
// The peer of a native control (CWxControls.cpp) inside pParent; null for a model class it
// does not know.
CWxPeerBase* KCreateWxControlPeer(CWnd* pControl, wxWindow* pParent);
// The grid control's peer (CWxGridPeer.cpp); null for another class.
CWxPeerBase* KCreateWxGridPeer(CWnd* pControl, wxWindow* pParent);
// The time of the user's last press of a key or button on the toolkit window's display, or the
// X server's time now before any (CWxWaitingInput.cpp); GDK_CURRENT_TIME off X.
unsigned KToolkitPressTime(struct _GdkWindow* pWindow);
// The top-level window takes the keyboard each time it is mapped, as a dialog does, under a
// window manager or without one: for windows that are not dialogs (CWxWaitingInput.cpp).
void KTakeKeyboardWhenMapped(struct _GtkWidget* pWindow);
// From now on, a dialog the program maps (its own, a message box, a file chooser) takes the
// keyboard when no window manager gives it out (CWxWaitingInput.cpp).
void KFocusMappedWindows();
// Whether the toolkit may have events a poll has not looked at: the display sent some since
// KNoteToolkitEventsSeen(true), or something ran the toolkit since (KNoteToolkitEventsSeen(false)).
// Always true off X (CWxWaitingInput.cpp).
bool KToolkitHasUnseenEvents();
void KNoteToolkitEventsSeen(bool bSeen);
// The main loop's poll: runs the toolkit's loop until it has nothing ready, handling the events
// of the categories the loop's yield allows and holding the others out of the toolkit's queue
// until the toolkit's loop next runs outside a poll, when they go back ahead of newer ones
// (CWxWaitingInput.cpp).
void KYieldHoldingEvents(wxEventLoopBase& loop);
// Gives the held events back to the toolkit's queue (the host goes).
void KReturnHeldEvents();
// Whether a poll leaves work for the toolkit: held events, or sources ready.
bool KPollPending(const wxEventLoopBase& loop);
// Offers the key to the frame's accelerator tables (and its gate), the modifiers as the event
// has them (CWxHost.cpp); true when a command took it.
bool KTranslateFrameKey(CFrameWnd* pFrame, const wxKeyEvent& event);
// Ctrl+PageDown or Ctrl+PageUp, which switch the pages of the tab strip the keyboard is beside.
inline bool KIsPageSwitchKey(const wxKeyEvent& event) {
  return event.GetModifiers() == wxMOD_CONTROL && (event.GetKeyCode() == WXK_PAGEDOWN || event.GetKeyCode() == WXK_PAGEUP);
}
// The virtual-key code of a toolkit key code (CWxInput.cpp); 0 for keys without one.
int KVirtualKeyOf(int nWxKey);
// Letters typed in the open menu choose its own items and never reach the menu bar
// (CWxMnemonics.cpp).
void KWxTakeMenuLetters(wxMenu* pMenu);
// Alt with the key (a letter or digit) in the frame: the menu bar's menu of that letter, opened,
// else the control of that letter in the pane that holds the keyboard (a palette; null when
// the drawing or nothing does). False when neither has one.
bool KWxActivateMnemonic(wxFrame* pFrame, wxWindow* pPane, int nWxKey);
// F10: the menu bar's first menu, opened as from the keyboard; false without one.
bool KWxOpenMenuBar(wxFrame* pFrame);
// The mnemonic letters of the frame's menu bar (lower case).
std::string KWxMenuBarLetters(wxFrame* pFrame);
// A control's label as it shows in its window: beside a menu bar (a palette of the main window)
// without the marks of the menu bar's letters, which open their menus there.
wxString KWxLabelBesideMenuBar(wxWindow* pControl, const wxString& label);
// The pane's labels give up the menu bar's letters (the frame's menu bar changed).
void KWxGiveUpMenuLetters(wxFrame* pFrame, wxWindow* pPane);
