// Under an X server, by real input (XTEST, from the input helper's own process): a drawing with a
// two-line text, the second line a tspan placed by its own x, is selected whole with Ctrl+A,
// copied with Ctrl+C, and pasted with Ctrl+V into a new drawing (Ctrl+N, Return): the pasted
// text moved to the view's centre, and its second line moved with it, keeping its offset from
// the text's x, as the text written for the pasted drawing shows.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace PasteLayoutWindowTest_cpp {

namespace {

// The first entry of the element's x list, as written; false without one.
bool FirstX(VIVectorObject* pElement, double& x) {
  TComPtr<VIVectorListOfCoordinatesValue> list =
      KQueryPropertyValue<VIVectorListOfCoordinatesValue>(pElement->FindProperty(kAttrX, kPropertyKindAll).Get());
  if (!list || list->GetCount() < 1) return false;
  TComPtr<VIVectorCoordinateValue> entry;
  entry.Attach(list->GetAt(0));
  CKLength length;
  if (!entry) return false;
  entry->GetLength(length);
  x = length.Value();
  return true;
}

// The x of the first text in the drawing's root and of its first tspan; false without them.
bool TextAndLineX(CSorvaleDoc* pDoc, double& dText, double& dLine) {
  VIVectorObject* pRoot = pDoc ? pDoc->GetRoot() : nullptr;
  for (int i = 0; pRoot && i < pRoot->GetChildCount(); ++i) {
    VIVectorObject* pText = KChildAt(pRoot, i);
    if (!pText || pText->GetTypeId() != kTypeText) continue;
    for (int j = 0; j < pText->GetChildCount(); ++j) {
      VIVectorObject* pLine = KChildAt(pText, j);
      if (pLine && pLine->GetTypeId() == kTypeTspan) return FirstX(pText, dText) && FirstX(pLine, dLine);
    }
  }
  return false;
}

class CPasteLayoutCheck {
 public:
  explicit CPasteLayoutCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView) return;
    if (!m_pView) {
      m_pView = pView;
      HideTimelineBar();
      WhenShown(m_pView, [this] { CopyAndPaste(); });
    } else if (pView != m_pView) {
      m_pNew = pView;
    }
  }

 private:
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, std::move(state), strWhat, std::move(next), [this] { Close(); });
  }

  void CopyAndPaste() {
    double dText = 0, dLine = 0;
    if (!TextAndLineX(m_pView->GetDocument(), dText, dLine)) {
      Check(false, "the drawing holds its two-line text");
      return Close();
    }
    m_dOffset = dLine - dText;
    m_dText = dText;
    Then({"window", "Sorvale", "20", "key", "ctrl+a", "wait", "200", "key", "ctrl+c", "wait", "200", "key", "ctrl+n"},
         [] { return ShownDialogCount() > 0; }, "Ctrl+N opens New Image", [this] {
           Then({"key", "Return"}, [this] { return m_pNew && ShowsItsBitmap(m_pNew); }, "a new drawing shows", [this] {
             Then({"key", "ctrl+v"},
                  [this] {
                    double t = 0, l = 0;
                    return TextAndLineX(m_pNew->GetDocument(), t, l) && ShowsItsBitmap(m_pNew);
                  },
                  "Ctrl+V pasted the text", [this] { CheckThePaste(); });
           });
         });
  }

  void CheckThePaste() {
    double dText = 0, dLine = 0;
    TextAndLineX(m_pNew->GetDocument(), dText, dLine);
    Check(std::abs(dText - m_dText) > 1, "the pasted text moved to the view's centre (x " + std::to_string(dText) + ")");
    Check(std::abs(dLine - dText - m_dOffset) < 0.01, "the second line keeps its place beside the text: " +
                                                          std::to_string(dLine - dText) + " for " + std::to_string(m_dOffset));
    Close();
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CSorvaleView* m_pNew = nullptr;
  double m_dOffset = 0, m_dText = 0;
};

}  // namespace

int PasteLayoutWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("paste-layout");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "lines.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<text x=\"20\" y=\"40\" font-size=\"20\">One<tspan x=\"30\" dy=\"28\">Two</tspan></text>\n"
                           "</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CPasteLayoutCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "paste layout window test",
                       folder, 60);
}

}  // namespace PasteLayoutWindowTest_cpp
