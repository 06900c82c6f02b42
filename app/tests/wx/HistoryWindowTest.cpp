// Under an X server: three commands delete the three squares of an open drawing; Edit > Command
// History chosen with the keyboard opens the dialog, a real click (through XTEST from the input
// helper) on its last row, the oldest command, marks all three rows, and Return undoes all
// three: the window read back shows the squares again.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/listbox.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace HistoryWindowTest_cpp {

namespace {

class CHistoryCheck {
 public:
  explicit CHistoryCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { DeleteSquares(); });
  }

 private:
  CSorvaleDoc* Doc() const { return m_pView->GetDocument(); }

  void DeleteSquares() {
    m_before = ReadScreen(m_pView);
    Check(!m_before.empty(), "the window reads back");
    CSorvaleDoc* pDoc = Doc();
    for (int n = 0; n < 3; ++n) {
      TComPtr<VIVectorObject> square;
      if (pDoc->GetRoot()) pDoc->GetRoot()->GetChildAt(square, 0);
      Check(square.Get() != nullptr, "the drawing holds a square");
      if (!square) return Close();
      auto* pDelete = new CCmdVectorObjectDelete;
      pDelete->AddObject(square.Get());
      Check(pDoc->DoCommand(pDelete), "the delete runs");
    }
    Check(pDoc->GetHistory().GetCurrentIndex() == 2, "three commands are done");
    WaitFor([this] { return ReadScreen(m_pView) != m_before; }, [this](bool bGone) {
      Check(bGone, "the window shows the squares gone");
      OpenHistory();
    });
  }

  // "*" for each selected row of the shown list, " " for the others.
  static std::string Marks() {
    wxListBox* pBox = ShownDialogList();
    std::string strMarks;
    for (unsigned n = 0; pBox && n < pBox->GetCount(); ++n) strMarks += pBox->IsSelected(static_cast<int>(n)) ? "*" : " ";
    return strMarks;
  }

  void OpenHistory() {
    CWxHost::GetNativeWindow(m_pView)->SetFocus();
    SendInput({"window", "Sorvale", "20", "wait", "300", "key", "alt+e", "wait", "300", "key", "h"}, [this](bool bSent) {
      Check(bSent, "Edit > Command History was chosen in the main window");
      WaitFor([] { return ShownDialogList() && ShownDialogList()->GetCount() == 3; }, [this](bool bShown) {
        Check(bShown, "Command History shows its three rows");
        if (!bShown) return Close();
        ClickOldest();
      });
    });
  }

  void ClickOldest() {
    Check(Marks() == "*  ", "the list opens on the newest command (\"" + Marks() + "\")");
    // The middle of the last row, found by the toolkit's own hit test.
    wxListBox* pBox = ShownDialogList();
    int nTop = -1, nBottom = -1;
    for (int y = 0; y < pBox->GetClientSize().GetHeight(); ++y)
      if (pBox->HitTest(wxPoint(10, y)) == 2) {
        if (nTop < 0) nTop = y;
        nBottom = y;
      }
    Check(nTop >= 0, "the last row is on the screen");
    if (nTop < 0) return Close();
    const wxPoint at = pBox->ClientToScreen(wxPoint(10, (nTop + nBottom) / 2));
    SendAndCheck({"move", std::to_string(at.x), std::to_string(at.y), "click", "1"}, [] { return Marks() == "***"; },
                 "a click on the oldest row marks all three rows to undo", [this] { PressReturn(); }, [this] { Close(); });
  }

  void PressReturn() {
    SendAndCheck({"key", "Return"}, [this] { return Doc()->GetHistory().GetCurrentIndex() == -1; },
                 "Return undoes the three commands", [this] {
                   WaitFor([this] { return ReadScreen(m_pView) == m_before; }, [this](bool bSame) {
                     Check(bSame, "the window shows the three squares again");
                     Close();
                   });
                 },
                 [this] { Close(); });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  std::vector<COLORREF> m_before;
};

}  // namespace

int HistoryWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("history");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "squares.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">\n"
                           "<rect x=\"10\" y=\"20\" width=\"40\" height=\"40\" fill=\"black\"/>\n"
                           "<rect x=\"70\" y=\"20\" width=\"40\" height=\"40\" fill=\"red\"/>\n"
                           "<rect x=\"130\" y=\"20\" width=\"40\" height=\"40\" fill=\"blue\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CHistoryCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "history window test", folder);
}

}  // namespace HistoryWindowTest_cpp
