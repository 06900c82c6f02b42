#pragma once
// The host for tests and runs without a display. Metrics are fixed (96 dpi, a 1920 x 1080
// screen, 17-pixel scroll bars, a 4-pixel drag distance), colours are the platform's table,
// the clock moves only when set, and presents are recorded. Input comes from a script: when
// the queue runs dry, WaitMessage runs the next step. Message boxes and file dialogs take
// their answers from scripts too. A step that is missing (an empty script, an unexpected box
// or dialog) calls Fail, which throws CUiScriptError: a test fails instead of hanging.

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CPrintInfo.h"
#include "platform/ui/core/VUiHost.h"

class CDialog;

class CUiScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CHeadlessHost : public VUiHost {
 public:
  struct SPresent {
    CWnd* pWnd;
    RECT rc;
  };
  struct SBoxAnswer {
    std::string strTextContains;  // the box's text must contain this
    int nAnswer;
  };

  // Installs itself as the host; the destructor restores the previous one.
  CHeadlessHost();
  ~CHeadlessHost() override;

  // Script steps: a message to post, or an action to run (which may post or do nothing).
  void ScriptPost(HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  void ScriptStep(std::function<void()> fn) { m_script.push_back(std::move(fn)); }
  size_t GetScriptLeft() const { return m_script.size(); }
  void ExpectMessageBox(std::string strTextContains, int nAnswer) {
    m_boxes.push_back({std::move(strTextContains), nAnswer});
  }
  // Expected message boxes not shown yet.
  size_t GetMessageBoxesLeft() const { return m_boxes.size(); }
  // The buttons and icon (MB_ flags) of the last message box shown.
  UINT GetLastMessageBoxType() const { return m_nLastBoxType; }
  // An empty path (or list) answers "cancelled".
  void ExpectFileDialog(std::string strPath) {
    m_files.push_back(strPath.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(strPath)});
  }
  void ExpectFileDialogs(std::vector<std::string> paths) { m_files.push_back(std::move(paths)); }
  // A dialog with the extra text field: each text is typed and checked in turn as leaving the
  // field and OK do; the first accepted one is OK'd with the path. None accepted: cancelled.
  // How many texts the check refused is counted.
  void ExpectFileDialogField(std::string strPath, std::vector<std::string> typed) {
    m_files.push_back(strPath.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(strPath)});
    m_fieldTexts.push_back(std::move(typed));
  }
  int GetFieldRefusals() const { return m_nFieldRefusals; }
  // The text the last dialog's field showed when it opened.
  const std::string& GetLastFieldShown() const { return m_strLastFieldShown; }
  // The next modal dialog must have the template id; the answer runs once it is initialised
  // and ends it (EndDialog, or a command such as IDOK). A dialog nobody expects fails.
  void ExpectDialog(UINT nIDTemplate, std::function<void(CDialog&)> fnAnswer) {
    m_dialogs.push_back({nIDTemplate, std::move(fnAnswer), true});
  }
  // The next modal dialog must have the template id, and the host cannot show it.
  void ExpectDialogNotShown(UINT nIDTemplate) { m_dialogs.push_back({nIDTemplate, nullptr, false}); }
  size_t GetDialogsLeft() const { return m_dialogs.size(); }
  // The request of the last file dialog shown.
  const SFileDialogRequest& GetLastFileDialog() const { return m_lastFileDialog; }
  // Colour answers of GetSysColor that differ from the platform's table.
  void SetSysColor(int nIndex, COLORREF cr);
  void SetTickCount(DWORD dwTicks) { m_dwTicks = dwTicks; }
  void AdvanceClock(DWORD dwMilliseconds) { m_dwTicks += dwMilliseconds; }
  // The pointer in screen pixels, as GetCursorPos answers it.
  void SetCursorPoint(POINT pt) { m_ptCursor = pt; }
  // Every cursor id shown, in order, and the one shown now (0: none yet).
  const std::vector<UINT>& GetCursorsShown() const { return m_cursors; }
  UINT GetCursorShown() const { return m_cursors.empty() ? 0 : m_cursors.back(); }
  // How many polls of a local loop found the queue and the script empty in a row before the
  // script counts as exhausted.
  static constexpr int kIdlePollLimit = 10000;
  const std::vector<SPresent>& GetPresents() const { return m_presents; }
  void ClearPresents() { m_presents.clear(); }
  [[noreturn]] void Fail(const std::string& strWhat);
  // The command the next pop-up menu answers (0: none chosen); the menu is kept.
  void ExpectPopupMenu(UINT nCmd) { m_popupAnswers.push_back(nCmd); }
  const CMenu* GetLastPopupMenu() const { return m_pLastPopup.get(); }
  // Whether a native text control has the focus.
  void SetTextControlFocused(bool bFocused) { m_bTextFocused = bFocused; }
  // Addresses given to OpenInBrowser, in order; it answers m_bBrowserWorks.
  const std::vector<std::string>& GetBrowserOpens() const { return m_browserOpens; }
  void SetBrowserWorks(bool bWorks) { m_bBrowserWorks = bWorks; }
  // The answer of the next colour dialog: the colour chosen, or cancelled when bOk is false.
  void ExpectColorDialog(COLORREF cr, bool bOk = true) { m_colorAnswers.push_back({cr, bOk}); }
  // The colour each colour dialog opened at, in order.
  const std::vector<COLORREF>& GetColorDialogStarts() const { return m_colorStarts; }

  VWndPeer* CreatePeer(CWnd* pWnd, EPeerKind kind) override;
  void Present(CWnd* pWnd, const RECT& rc) override { m_presents.push_back({pWnd, rc}); }
  BOOL WaitMessage() override;
  DWORD GetTickCount() override { return m_dwTicks; }
  short GetKeyState(int nVirtKey) override;
  int GetSystemMetrics(int nIndex) override;
  int GetDpi() override { return 96; }
  COLORREF GetSysColor(int nIndex) override;
  int MessageBox(CWnd* pOwner, const std::string& strText, const std::string& strCaption, UINT nType) override;
  BOOL FileDialog(const SFileDialogRequest& request, std::vector<std::string>& paths) override;
  // A loop's brief wait runs the next script step; a loop that keeps polling an empty script
  // fails as GetMessage does. Every poll is counted.
  void PollInput(bool bWaitBriefly) override;
  int GetInputPolls() const { return m_nInputPolls; }
  // Input waiting in the toolkit, as the test answers it (none without an answer).
  bool HasWaitingInput() override { return m_fnWaitingInput && m_fnWaitingInput(); }
  void SetWaitingInput(std::function<bool()> fnAnswer) { m_fnWaitingInput = std::move(fnAnswer); }
  POINT GetCursorPos() override { return m_ptCursor; }
  void SetCursorPos(int x, int y) override { m_ptCursor = POINT{x, y}; }
  void SetCursor(UINT nCursorId) override { m_cursors.push_back(nCursorId); }
  UINT TrackPopupMenu(const CMenu& menu, int x, int y, CWnd* pOwner) override;
  BOOL IsTextControlFocused() override { return m_bTextFocused ? TRUE : FALSE; }
  BOOL OpenInBrowser(const std::string& strAddress) override;
  BOOL ChooseColor(CWnd* pOwner, COLORREF* pColor) override;
  // A slot in memory.
  BOOL SetClipboardText(const std::string& strText) override;
  BOOL GetClipboardText(std::string* pstrText) override;
  // Counts the availability queries.
  BOOL HasClipboardText() override;
  int GetClipboardQueries() const { return m_nClipboardQueries; }
  BOOL BeginModalDialog(CWnd* pDialog) override;
  void MessageBeep(UINT /*nType*/) override { ++m_nBeeps; }
  int GetBeeps() const { return m_nBeeps; }
  // Every program started, its arguments in order; it answers m_bProgramsStart.
  BOOL StartProgram(const std::vector<std::string>& argv) override;
  const std::vector<std::vector<std::string>>& GetProgramsStarted() const { return m_programs; }
  void SetProgramsStart(bool bStart) { m_bProgramsStart = bStart; }
  // Printing to a page in memory of the size (595 x 842 at first); a print dialog answers
  // bOk, consumed in order (none expected: a dialog fails the test). A refusing printer fails
  // every job after the page was drawn. The last page printed or previewed is kept.
  void SetPrinterPage(int nWidth, int nHeight) { m_nPageWidth = nWidth, m_nPageHeight = nHeight; }
  // Pages are drawn in bands of at most this many pixels, as the toolkit host draws them.
  void SetPrintBandPixels(long long nPixels) { m_nBandPixels = nPixels; }
  void ExpectPrintDialog(bool bOk) { m_printDialogs.push_back(bOk); }
  size_t GetPrintDialogsLeft() const { return m_printDialogs.size(); }
  void SetPrinterRefuses(bool bRefuses) { m_bPrinterRefuses = bRefuses; }
  int PrintPage(CWnd* pOwner, const std::string& strTitle, bool bDialog, const FnDrawPage& fnDraw) override;
  int PrintPreview(CWnd* pOwner, const std::string& strTitle, const FnDrawPage& fnDraw) override;
  BOOL PrintSetup(CWnd* /*pOwner*/) override { ++m_nPrintSetups; return TRUE; }
  int GetPagesPrinted() const { return m_nPagesPrinted; }
  int GetPreviewsShown() const { return m_nPreviews; }
  int GetPrintSetups() const { return m_nPrintSetups; }
  // The last page's pixels (0x00BBGGRR, rows from the top) and its title.
  const std::vector<COLORREF>& GetLastPage() const { return m_lastPage; }
  const std::string& GetLastPageTitle() const { return m_strLastPageTitle; }

 private:
  struct SDialogAnswer {
    UINT nID;
    std::function<void(CDialog&)> fnAnswer;
    bool bShow;
  };
  std::deque<SDialogAnswer> m_dialogs;
  std::deque<UINT> m_popupAnswers;
  std::unique_ptr<CMenu> m_pLastPopup;
  bool m_bTextFocused = false;
  std::vector<std::string> m_browserOpens;
  bool m_bBrowserWorks = true;
  std::deque<std::pair<COLORREF, bool>> m_colorAnswers;
  std::vector<COLORREF> m_colorStarts;
  std::string m_strClipboard;
  bool m_bClipboardHasText = false;
  int m_nClipboardQueries = 0;
  int m_nBeeps = 0;
  std::vector<std::vector<std::string>> m_programs;
  bool m_bProgramsStart = true;
  // Draws a page of the printer's size into m_lastPage; false when the page failed.
  bool DrawPage(const std::string& strTitle, const FnDrawPage& fnDraw, bool bPreview);
  int m_nPageWidth = 595, m_nPageHeight = 842;
  long long m_nBandPixels = kPrintBandPixels;
  std::deque<bool> m_printDialogs;
  bool m_bPrinterRefuses = false;
  int m_nPagesPrinted = 0, m_nPreviews = 0, m_nPrintSetups = 0;
  std::vector<COLORREF> m_lastPage;
  std::string m_strLastPageTitle;
  VUiHost* m_pPrevious;
  std::deque<std::function<void()>> m_script;
  std::deque<SBoxAnswer> m_boxes;
  UINT m_nLastBoxType = 0;
  std::deque<std::vector<std::string>> m_files;
  SFileDialogRequest m_lastFileDialog;
  std::deque<std::vector<std::string>> m_fieldTexts;
  int m_nFieldRefusals = 0;
  std::string m_strLastFieldShown;
  std::vector<std::pair<int, COLORREF>> m_colours;
  std::vector<SPresent> m_presents;
  DWORD m_dwTicks = 0;
  POINT m_ptCursor{0, 0};
  std::function<bool()> m_fnWaitingInput;
  int m_nInputPolls = 0;
  std::vector<UINT> m_cursors;
  int m_nIdlePolls = 0;
};
