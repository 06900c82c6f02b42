// Under an X server, with the pointer moved through XTEST from the input helper's own process:
// resting on the timeline's record toggle over an open drawing shows its tip on the screen,
// the text of its string, which says that it records changes as key frames.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CFrameWnd.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace RecordTipWindowTest_cpp {

namespace {

class CRecordTipCheck {
 public:
  explicit CRecordTipCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { RestOnToggle(); });
  }

 private:
  void Close() { CloseMainWindowUnchanged(m_app); }

  void RestOnToggle() {
    CTimelineDlg2* pDlg = GetTimelineDlg();
    CWnd* pToggle = pDlg ? &pDlg->GetModeToggle() : nullptr;
    WaitFor([pToggle] { return pToggle && NativeShown(pToggle) && pToggle->IsWindowEnabled(); }, [this, pDlg, pToggle](bool bShown) {
      Check(bShown, "the timeline's record toggle shows, enabled over the drawing");
      if (!bShown) return Close();
      RECT rc;
      pToggle->GetClientRect(&rc);
      const std::string strTip = KLoadTooltip(IDS_TIMELINE_MODE);
      SendAndCheck(std::vector<std::string>{"move"} + ScreenWords(pToggle, rc.right / 2, rc.bottom / 2) +
                       std::vector<std::string>{"wait", "100", "move"} + ScreenWords(pToggle, rc.right / 2 + 1, rc.bottom / 2),
                   [pDlg, strTip] {
                     CToolTipCtrl& tips = pDlg->GetToolTips();
                     return tips.IsTipShown() && NativeShown(&tips) && !strTip.empty() && tips.GetTipText() == strTip;
                   },
                   "resting on the record toggle shows its tip \"" + strTip + "\"", [this] { Close(); }, [this] { Close(); });
    });
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int RecordTipWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("record-tip");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "a.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"><rect width=\"50\" height=\"40\"/></svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CRecordTipCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "record tip window test", folder);
}

}  // namespace RecordTipWindowTest_cpp
