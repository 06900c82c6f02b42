#pragma once
// What the framework asks of the toolkit under it: window peers, putting a window's pixels on
// the screen, waiting for input, the clock, the keyboard, metrics, colours, message boxes and
// file dialogs. The wx host implements it over the toolkit; CHeadlessHost answers from fixed
// values and scripts, for tests.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <vector>

#include "platform/ui/core/UiTypes.h"

class CMenu;
class CPrintDC;
struct SBarPlace;

// How a print job ended.
enum EPrintResult : int { kPrintFailed = -1, kPrintCancelled = 0, kPrintDone = 1 };
// Fills a white page context of the printer's HORZRES x VERTRES; false when the page failed.
using FnDrawPage = std::function<bool(CPrintDC& dc)>;

// The kinds of peer a window asks for.
// kDockingBar: a sizing bar, a pane of its frame that hosts its child windows.
enum class EPeerKind { kTopLevel, kSelfPainted, kNativeControl, kToolBar, kStatusBar, kDockingBar,
  // A self-painting window without a frame over everything else, at screen pixels: drop-down
  // grids, colour popups, tooltips.
  kPopup,
  // A view the toolkit shows with a widget of its own (a text editor, a web page), named by
  // CWnd::GetNativePeerName. A host without that widget answers null, and the window is then
  // made self-painted.
  kNativeView };

// The toolkit side of one window. The window model is authoritative; a peer mirrors it.
class VWndPeer {
 public:
  virtual ~VWndPeer() = default;
  virtual void SetTitle(const std::string& strTitle) = 0;
  virtual void SetRect(const RECT& rc) = 0;
  virtual void Show(bool bShow) = 0;
  // ShowWindow's command (maximised, normal...); the default shows or hides.
  virtual void ShowCmd(int nCmdShow) { Show(nCmdShow != 0); }
  // The frame's menu bar; the default shows none.
  virtual void SetMenu(const CMenu& /*menu*/) {}
  // The window's own scroll bar (SB_HORZ or SB_VERT): shown or hidden, range, page, position.
  virtual void SetScrollBar(int /*nBar*/, bool /*bShown*/, int /*nMin*/, int /*nMax*/, int /*nPage*/, int /*nPos*/) {}
  // The model changed in a way the peer shows (a bar's buttons, states or pane texts).
  virtual void ModelChanged() {}
  // A control bar was docked, moved or floated (CControlBar::GetPlace).
  virtual void PlaceChanged() {}
  // A top-level window's normal (restored) rectangle in screen pixels and its show state; false
  // when the peer does not know them.
  virtual bool GetPlacement(RECT& /*rcNormal*/, int& /*nShowCmd*/) { return false; }
  virtual void SetPlacement(const RECT& /*rcNormal*/) {}
  // Files dropped on the window come as WM_DROPFILES (WindowPlacement.h) while accepted.
  virtual void AcceptFiles(bool /*bAccept*/) {}
  // Reads back what the user made of a bar's place (docked elsewhere, floated, closed); false
  // when the peer knows nothing more than the model.
  virtual bool QueryPlace(SBarPlace& /*place*/) { return false; }
  // The window was enabled or disabled.
  virtual void Enable(bool /*bEnable*/) {}
  // The window moved in its parent's tab order to just before the sibling with that peer.
  virtual void MoveBefore(VWndPeer* /*pNext*/) {}
  // The toolkit's own tooltip of the window, shown when the pointer rests on it; empty: none.
  virtual void SetToolTip(const std::string& /*strTip*/) {}
  // A command the peer's own widget carries out (a text editor's kTextCmd commands); false when
  // it has none.
  virtual bool RunCommand(UINT /*nID*/) { return false; }
  // Whether RunCommand(nID) would do something now (Undo with nothing to take back would not).
  virtual bool CanRunCommand(UINT /*nID*/) const { return false; }
};

// The commands a text editor's peer carries out through RunCommand, by the framework's ids.
enum : UINT {
  kTextCmdClear = 57632,
  kTextCmdCopy = 57634,
  kTextCmdCut = 57635,
  kTextCmdFind = 57636,
  kTextCmdPaste = 57637,
  kTextCmdReplace = 57641,
  kTextCmdSelectAll = 57642,
  kTextCmdUndo = 57643,
  kTextCmdRedo = 57644,
};

// GetSystemMetrics indices.
enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CXDRAG = 68,
  SM_CYDRAG = 69,
};

// MessageBox buttons, icons (the system icons of UiIcon.h) and answers.
enum : UINT { MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
              MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40,
              MB_ICONHAND = MB_ICONERROR, MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONASTERISK = MB_ICONINFORMATION,
              MB_ICONMASK = 0xF0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200 };
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct SFileDialogRequest {
  bool bOpen = true;           // an open dialog, else a save dialog
  bool bMultiSelect = false;   // an open dialog that may answer several files
  std::string strTitle;
  std::string strFilter;       // "Name|*.ext;*.ext2|..." pairs
  std::string strInitialPath;  // a folder, or a path whose folder and name are preset
  int nFilterIndex = 0;        // the filter shown first, counted from 1 (0: the first)
  int* pnFilterChosen = nullptr;  // when given, receives the filter shown at OK (from 1)
  // A labelled text field under the dialog's own controls (none while the label is empty). It
  // shows *pstrField; the typed text is checked when the field loses the focus and at OK, and a
  // refused text (the check says why) keeps the dialog open with the focus back in the field.
  // After OK *pstrField holds the accepted text.
  std::string strFieldLabel;
  std::string* pstrField = nullptr;
  std::function<bool(const std::string&)> checkField;
};

class VUiHost {
 public:
  virtual ~VUiHost() = default;

  // A peer for the window, owned by the caller; null when the host shows nothing.
  virtual VWndPeer* CreatePeer(CWnd* pWnd, EPeerKind kind) = 0;
  // Copies the window's backing bitmap inside rc (client pixels) to the screen.
  virtual void Present(CWnd* pWnd, const RECT& rc) = 0;
  // Called by GetMessage when the queue is empty and no window needs painting: blocks until
  // input has been posted. FALSE when nothing more can come.
  virtual BOOL WaitMessage() = 0;
  // Runs the work the toolkit has deferred to its next turn (a layout's new sizes, say), which
  // GetMessage lets go before a paint or a timer; TRUE when there was some.
  virtual BOOL RunDeferredWork() { return FALSE; }

  // Milliseconds since an arbitrary start.
  virtual DWORD GetTickCount() = 0;
  virtual short GetKeyState(int nVirtKey) = 0;
  virtual int GetSystemMetrics(int nIndex) = 0;
  virtual int GetDpi() = 0;
  virtual COLORREF GetSysColor(int nIndex) = 0;

  virtual int MessageBox(CWnd* pOwner, const std::string& strText, const std::string& strCaption, UINT nType) = 0;
  // TRUE with the chosen paths (one unless the request allows several), FALSE when cancelled.
  virtual BOOL FileDialog(const SFileDialogRequest& request, std::vector<std::string>& paths) = 0;

  // Input state and delivery for local loops, capture, focus, cursors and timers.
  // Lets input the toolkit holds reach the queue without painting; with bWaitBriefly, waits a
  // little when none came (so a loop that polls does not spin).
  virtual void PollInput(bool /*bWaitBriefly*/) {}
  // Whether a key or button press or release waits in the toolkit, for any of its windows (its
  // own dialogs' too), without delivering it: a long task that asks gives way to it.
  virtual bool HasWaitingInput() { return false; }
  // The pointer in screen pixels.
  virtual POINT GetCursorPos() { return POINT{0, 0}; }
  virtual void SetCursorPos(int /*x*/, int /*y*/) {}
  // The key as it is now, not as the queue has seen it.
  virtual short GetAsyncKeyState(int nVirtKey) { return GetKeyState(nVirtKey); }
  // Shows the cursor with the id (standard IDC_ ids or the application's cursor resources).
  virtual void SetCursor(UINT /*nCursorId*/) {}
  // The mouse goes to the window (null: released).
  virtual void SetCapture(CWnd* /*pWnd*/) {}
  virtual void SetFocus(CWnd* /*pWnd*/) {}
  // The earliest timer deadline (GetTickCount time) changed; 0: no timer.
  virtual void ArmTimer(DWORD /*dwDeadline*/) {}
  // Shows the menu as a pop-up at the screen point; the chosen command, or 0.
  virtual UINT TrackPopupMenu(const CMenu& /*menu*/, int /*x*/, int /*y*/, CWnd* /*pOwner*/) { return 0; }
  // TRUE while a native text control (an edit field) has the keyboard focus: it keeps its
  // clipboard, undo, select-all and delete keys.
  virtual BOOL IsTextControlFocused() { return FALSE; }
  // Opens the address (a file path or URL) in the user's browser; FALSE when nothing started.
  virtual BOOL OpenInBrowser(const std::string& /*strAddress*/) { return FALSE; }
  // The host's colour dialog, opened at *pColor: TRUE with the choice in *pColor, FALSE when
  // cancelled (or when the host has none).
  virtual BOOL ChooseColor(CWnd* /*pOwner*/, COLORREF* /*pColor*/) { return FALSE; }
  // The colour dialog's sixteen custom colours (0x00BBGGRR; kNoCustomColor for an empty place):
  // the dialog starts with them and keeps those the user leaves in it. The application hands in
  // the profile's at start and stores them at exit.
  static constexpr COLORREF kNoCustomColor = 0xFFFFFFFF;
  using CustomColors = std::array<COLORREF, 16>;
  void SetCustomColors(const CustomColors& colors) { m_customColors = colors; }
  const CustomColors& GetCustomColors() const { return m_customColors; }
  // The clipboard's text (UTF-8): replaced by SetClipboardText; GetClipboardText is FALSE when
  // it holds no text.
  virtual BOOL SetClipboardText(const std::string& /*strText*/) { return FALSE; }
  virtual BOOL GetClipboardText(std::string* /*pstrText*/) { return FALSE; }
  // Whether the clipboard offers text, without reading it.
  virtual BOOL HasClipboardText() {
    std::string strText;
    return GetClipboardText(&strText);
  }
  // The displays' rectangles in screen pixels, the primary one first.
  virtual std::vector<RECT> GetDisplayRects() {
    return {RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}};
  }
  // A modal dialog (a CDialog, created and initialised) starts: the host shows it and keeps
  // input from other windows until EndModalDialog. The dialog's own loop runs in between,
  // unless the dialog ended here already (a test's answer). FALSE when it cannot be shown.
  virtual BOOL BeginModalDialog(CWnd* /*pDialog*/) { return FALSE; }
  virtual void EndModalDialog(CWnd* /*pDialog*/) {}
  // A warning sound (MessageBeep's type); the default is silent.
  virtual void MessageBeep(UINT /*nType*/) {}
  // Printing, one page per job, titled strTitle. PrintPage shows the print dialog first when
  // bDialog (its Cancel: kPrintCancelled, nothing printed), has the page drawn at the
  // printer's size and sends it to the printer. PrintPreview shows the page in a preview
  // window. PrintSetup runs the page setup dialog; the printer and paper chosen serve the later
  // jobs. Without printing each answers that it failed (FALSE for PrintSetup).
  virtual int PrintPage(CWnd* /*pOwner*/, const std::string& /*strTitle*/, bool /*bDialog*/, const FnDrawPage& /*fnDraw*/) {
    return kPrintFailed;
  }
  virtual int PrintPreview(CWnd* /*pOwner*/, const std::string& /*strTitle*/, const FnDrawPage& /*fnDraw*/) {
    return kPrintFailed;
  }
  virtual BOOL PrintSetup(CWnd* /*pOwner*/) { return FALSE; }
  // Starts a program with its arguments (argv[0] the program), never through a shell.
  virtual BOOL StartProgram(const std::vector<std::string>& argv);

 protected:
  CustomColors m_customColors = [] {
    CustomColors colors;
    colors.fill(kNoCustomColor);
    return colors;
  }();
};

// The host in use; null before one is installed (windows then get no peer and present nowhere).
VUiHost* KGetUiHost();
void KSetUiHost(VUiHost* pHost);
