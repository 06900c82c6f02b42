/*
 * Stands in for a real user interface: calls that would show a dialog, menu or box take their
 * answer from a queue filled beforehand, and what the program asked for is kept for later checks.
 * Input is a queue of steps, run one at a time when a loop waits for messages or polls with a
 * brief wait. Answers are consumed in order, one queue for each kind of request, so they must be
 * queued before the code that needs them runs. A request that finds its queue empty ends in Fail,
 * which throws through the calling code.
 */
#include "platform/ui/core/CHeadlessHost.h"

#include "platform/ui/core/CPrintInfo.h"

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/UiQueue.h"

#include <algorithm>

namespace {

// A peer that only remembers what the model told it.
class CHeadlessPeer : public VWndPeer {
 public:
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT&) override {}
  void Show(bool) override {}
};

}  // namespace

CHeadlessHost::CHeadlessHost() : m_pPrevious(KGetUiHost()) { KSetUiHost(this); }

// Hosts form a stack through m_pPrevious, so nested ones must be destroyed in reverse order of
// creation; otherwise a destroyed host would be installed again.
CHeadlessHost::~CHeadlessHost() { KSetUiHost(m_pPrevious); }

void CHeadlessHost::ScriptPost(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // The arguments are copied now but posted only when the step runs, so anything wParam or lParam
  // points to must still exist then.
  m_script.push_back([=] { ::PostMessage(hWnd, nMsg, wParam, lParam); });
}

// Never returns: callers go straight on to read front() of a queue after an emptiness check that
// calls this.
void CHeadlessHost::Fail(const std::string& strWhat) { throw CUiScriptError(strWhat); }

VWndPeer* CHeadlessHost::CreatePeer(CWnd*, EPeerKind) { return new CHeadlessPeer; }

void CHeadlessHost::PollInput(bool bWaitBriefly) {
  ++m_nInputPolls;
  // A poll without a wait is counted but neither runs a step nor moves towards the idle limit.
  if (!bWaitBriefly) return;
  if (m_script.empty()) {
    // The 10000th brief wait in a row on an empty script throws. The count restarts first, so a
    // caller that catches the error gets a full run of polls again.
    if (++m_nIdlePolls >= kIdlePollLimit) {
      m_nIdlePolls = 0;
      Fail("script exhausted");
    }
    return;
  }
  m_nIdlePolls = 0;
  // The step leaves the queue before it runs, because it may itself enter a loop that takes the
  // next step or add new ones.
  std::function<void()> fn = std::move(m_script.front());
  m_script.pop_front();
  fn();
}

BOOL CHeadlessHost::WaitMessage() {
  m_nIdlePolls = 0;
  if (m_script.empty()) Fail("script exhausted");
  std::function<void()> fn = std::move(m_script.front());
  m_script.pop_front();
  fn();
  return TRUE;
}

short CHeadlessHost::GetKeyState(int nVirtKey) { return ::GetKeyState(nVirtKey); }

int CHeadlessHost::GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    default: return 0;
  }
}

void CHeadlessHost::SetSysColor(int nIndex, COLORREF cr) { m_colours.emplace_back(nIndex, cr); }

COLORREF CHeadlessHost::GetSysColor(int nIndex) {
  // Searched from the newest entry back, since SetSysColor only appends: after setting one index
  // twice, the second colour is the answer.
  for (auto it = m_colours.rbegin(); it != m_colours.rend(); ++it)
    if (it->first == nIndex) return it->second;
  return ::GetSysColor(nIndex);
}

// The answer runs; a dialog it leaves open goes on with the script's steps.
BOOL CHeadlessHost::BeginModalDialog(CWnd* pDialog) {
  auto* pDlg = dynamic_cast<CDialog*>(pDialog);
  // A window that is not a CDialog is turned down without using up an expected answer.
  if (!pDlg) return FALSE;
  if (m_dialogs.empty()) Fail("unexpected dialog " + std::to_string(pDlg->GetTemplateID()));
  SDialogAnswer answer = std::move(m_dialogs.front());
  m_dialogs.pop_front();
  if (answer.nID != pDlg->GetTemplateID())
    Fail("dialog " + std::to_string(pDlg->GetTemplateID()) + " where dialog " + std::to_string(answer.nID) + " was expected");
  if (!answer.bShow) return FALSE;
  if (answer.fnAnswer) answer.fnAnswer(*pDlg);
  return TRUE;
}

int CHeadlessHost::MessageBox(CWnd*, const std::string& strText, const std::string&, UINT nType) {
  if (m_boxes.empty()) Fail("unexpected message box: " + strText);
  m_nLastBoxType = nType;
  SBoxAnswer answer = std::move(m_boxes.front());
  m_boxes.pop_front();
  if (strText.find(answer.strTextContains) == std::string::npos)
    Fail("message box \"" + strText + "\" where one with \"" + answer.strTextContains + "\" was expected");
  return answer.nAnswer;
}

BOOL CHeadlessHost::FileDialog(const SFileDialogRequest& request, std::vector<std::string>& paths) {
  if (m_files.empty()) Fail("unexpected file dialog: " + request.strTitle);
  m_lastFileDialog = request;
  m_lastFileDialog.pstrField = nullptr;  // the caller's, gone once the dialog returns
  m_lastFileDialog.checkField = nullptr;
  m_lastFileDialog.pnFilterChosen = nullptr;
  m_strLastFieldShown = request.pstrField ? *request.pstrField : std::string();
  paths = std::move(m_files.front());
  m_files.pop_front();
  // The filter shown first stays chosen.
  if (request.pnFilterChosen) *request.pnFilterChosen = std::max(request.nFilterIndex, 1);
  // A text script is consumed only when the request has both a label and a field to fill.
  if (!request.strFieldLabel.empty() && request.pstrField) {
    if (m_fieldTexts.empty()) Fail("a file dialog with a field where none was expected: " + request.strTitle);
    std::vector<std::string> typed = std::move(m_fieldTexts.front());
    m_fieldTexts.pop_front();
    bool bAccepted = typed.empty();  // nothing typed: the shown text goes to OK
    std::string strAccepted = *request.pstrField;
    // With "a" and "b" typed and a check that refuses "a", one refusal is counted and "b" is
    // accepted. If every text is refused, the dialog counts as cancelled.
    for (const std::string& strText : typed) {
      if (!request.checkField || request.checkField(strText)) {
        bAccepted = true;
        strAccepted = strText;
        break;
      }
      ++m_nFieldRefusals;
    }
    // Only the untouched text is checked here; typed ones went through the check in the loop and
    // would be counted twice.
    if (bAccepted && request.checkField && typed.empty() && !request.checkField(strAccepted)) {
      ++m_nFieldRefusals;
      bAccepted = false;
    }
    if (!bAccepted) paths.clear();
    else if (!paths.empty()) *request.pstrField = strAccepted;
  }
  return paths.empty() ? FALSE : TRUE;
}

UINT CHeadlessHost::TrackPopupMenu(const CMenu& menu, int, int, CWnd*) {
  if (m_popupAnswers.empty()) Fail("unexpected pop-up menu");
  // A copy, so that it can be inspected after the caller's menu is gone.
  m_pLastPopup = std::make_unique<CMenu>(menu);
  const UINT nCmd = m_popupAnswers.front();
  m_popupAnswers.pop_front();
  return nCmd;
}

BOOL CHeadlessHost::OpenInBrowser(const std::string& strAddress) {
  m_browserOpens.push_back(strAddress);
  return m_bBrowserWorks ? TRUE : FALSE;
}

BOOL CHeadlessHost::ChooseColor(CWnd* /*pOwner*/, COLORREF* pColor) {
  if (m_colorAnswers.empty()) Fail("unexpected colour dialog");
  const auto answer = m_colorAnswers.front();
  m_colorAnswers.pop_front();
  // The starting colour is recorded even for a cancelled dialog; 0xFFFFFFFF stands for a null
  // pColor.
  m_colorStarts.push_back(pColor ? *pColor : 0xFFFFFFFF);
  if (!answer.second || !pColor) return FALSE;
  *pColor = answer.first;
  return TRUE;
}

BOOL CHeadlessHost::SetClipboardText(const std::string& strText) {
  m_strClipboard = strText;
  m_bClipboardHasText = true;
  return TRUE;
}

BOOL CHeadlessHost::GetClipboardText(std::string* pstrText) {
  if (!m_bClipboardHasText || !pstrText) return FALSE;
  *pstrText = m_strClipboard;
  return TRUE;
}

BOOL CHeadlessHost::HasClipboardText() {
  ++m_nClipboardQueries;
  return m_bClipboardHasText ? TRUE : FALSE;
}

BOOL CHeadlessHost::StartProgram(const std::vector<std::string>& argv) {
  m_programs.push_back(argv);
  return m_bProgramsStart ? TRUE : FALSE;
}

bool CHeadlessHost::DrawPage(const std::string& strTitle, const FnDrawPage& fnDraw, bool bPreview) {
  if (!fnDraw || m_nPageWidth < 1 || m_nPageHeight < 1) return false;
  // Sized once: a page at 300 dpi is nine million pixels.
  m_lastPage.assign(static_cast<size_t>(m_nPageWidth) * static_cast<size_t>(m_nPageHeight), 0);
  const EPageBands result = KDrawPageInBands(m_nPageWidth, m_nPageHeight, 72, bPreview, fnDraw,
                                             [this](const CDib32& band, int nTop) {
                                               // Bands land at their place in the full page: at
                                               // width 595, a band whose top is row 100 starts at
                                               // index 59500.
                                               size_t n = static_cast<size_t>(nTop) * static_cast<size_t>(m_nPageWidth);
                                               for (int y = 0; y < band.GetHeight(); ++y)
                                                 for (int x = 0; x < m_nPageWidth; ++x) m_lastPage[n++] = band.GetPixel(x, y);
                                               return true;
                                             },
                                             m_nBandPixels);
  if (result != EPageBands::kDrawn) return false;
  m_strLastPageTitle = strTitle;
  return true;
}

int CHeadlessHost::PrintPage(CWnd* /*pOwner*/, const std::string& strTitle, bool bDialog, const FnDrawPage& fnDraw) {
  if (bDialog) {
    if (m_printDialogs.empty()) Fail("unexpected print dialog");
    const bool bOk = m_printDialogs.front();
    m_printDialogs.pop_front();
    if (!bOk) return kPrintCancelled;
  }
  // Drawing comes first in the condition, so a refusing printer still leaves the page in
  // m_lastPage, but it is not counted as printed.
  if (!DrawPage(strTitle, fnDraw, false) || m_bPrinterRefuses) return kPrintFailed;
  ++m_nPagesPrinted;
  return kPrintDone;
}

int CHeadlessHost::PrintPreview(CWnd* /*pOwner*/, const std::string& strTitle, const FnDrawPage& fnDraw) {
  // A preview takes no print dialog answer and succeeds even when the printer is set to refuse.
  if (!DrawPage(strTitle, fnDraw, true)) return kPrintFailed;
  ++m_nPreviews;
  return kPrintDone;
}
