// Under an X server, with real input through XTEST from the input helper's own process, on a
// blurred rectangle: Edit Effect opens the filter editor's tab; an offset node reading
// SourceGraphic becomes the filter's last result and Effect > Apply Effect (--apply) or Replace
// Effect (--replace) hands the filter to the drawing; a click on the drawing's tab, and the
// Overview, read back from the server, equals a fresh render of itself (the blur gone there too).
// Exit status 0 on success, 1 on a failure (each printed).

#include "FilterEditorSteps.h"
#include "OverviewCheck.h"

#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace FilterOverviewWindowTest_cpp {

namespace {

class CFilterOverviewCheck : public CFilterEditorSteps {
 public:
  CFilterOverviewCheck(CSorvaleApp& app, bool bReplace) : CFilterEditorSteps(app), m_bReplace(bReplace) {}

 private:
  void Start() override { OpenBlurEditor([this] { AddOffset([this] { UnBlur(); }); }); }

  // The rectangle's filter in the drawing is the edited one (blur and offset), the editor has
  // nothing left to hand over.
  bool Handed() {
    CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
    TComPtr<VIVectorObject> filter = pDoc ? GetElementFilter(pDoc->GetSourceElement()) : TComPtr<VIVectorObject>();
    return pDoc && !pDoc->IsModified() && filter && filter->GetChildCount() == 2;
  }

  void UnBlur() {
    const std::string strCommand = m_bReplace ? "Replace Effect" : "Apply Effect";
    LinkInput("SourceGraphic", NodeOfType(kTypeFeOffset), "the offset reads SourceGraphic", [this, strCommand] {
      Then({"key", "alt+c", "key", m_bReplace ? "r" : "a"}, [this] { return Handed(); },
           "Effect > " + strCommand + " gave the drawing the filter", [this, strCommand] {
             Back([this] { return CanvasOnScreen(m_pCanvas, 97, 120) == RGB(255, 255, 255); }, "after " + strCommand,
                  [this] { Close(); });
           });
    });
  }

  CFrameWnd* MDIActive() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    return pFrame ? pFrame->MDIGetActive() : nullptr;
  }

  // A click on the drawing's tab; once the canvas shows canvasDone() and the overview has
  // nothing left to render or paint, its screen is compared with the screen after a render of
  // its whole picture.
  void Back(std::function<bool()> canvasDone, const std::string& strAfter, std::function<void()> next) {
    CNavigatorWnd* pNav = OverviewNavigator(m_app);
    if (!pNav) {
      Check(false, "the main window has the overview");
      return Close();
    }
    auto settled = [pNav] { return OverviewOnScreenSettled(pNav); };
    Then(ClickDrawingTab(m_app, 0),
         [this, canvasDone, settled, pNav] {
           return m_pCanvas->GetParentFrame() == MDIActive() && pNav->GetView() == m_pCanvas && canvasDone() && ViewSettled(m_pCanvas) &&
                  settled();
         },
         "a click on the drawing's tab shows the canvas and the overview " + strAfter,
         [this, pNav, settled, strAfter, next] {
           const std::vector<COLORREF> before = ReadScreen(pNav);
           const int nRenders = pNav->GetRenderCount();
           pNav->Refresh();
           WaitFor([pNav, settled, nRenders] { return pNav->GetRenderCount() > nRenders && settled(); },
                   [this, pNav, before, strAfter, next](bool) {
                     const std::vector<COLORREF> after = ReadScreen(pNav);
                     int nDiffer = before.size() == after.size() ? 0 : -1;
                     for (size_t n = 0; nDiffer >= 0 && n < before.size(); ++n)
                       for (int nShift : {0, 8, 16})
                         if (std::abs(int((before[n] >> nShift) & 0xFF) - int((after[n] >> nShift) & 0xFF)) > 8) {
                           ++nDiffer;
                           break;
                         }
                     Check(nDiffer == 0, "the overview " + strAfter + " equals a fresh render of it (" + std::to_string(nDiffer) +
                                             " pixels differ)");
                     next();
                   });
         });
  }

  bool m_bReplace;
};

}  // namespace

int FilterOverviewWindowTest(int argc, char** argv) {
  const std::string strCase = argc > 1 ? argv[1] : "";
  if (strCase != "--apply" && strCase != "--replace") {
    std::fprintf(stderr, "filter overview window test: give --apply or --replace\n");
    return 1;
  }
  const bool bReplace = strCase == "--replace";
  return RunOnDrawing(1, argv, "feoverview", "filter overview window test", kBlurDrawing,
                      [bReplace](CSorvaleApp& app) { return std::make_unique<CFilterOverviewCheck>(app, bReplace); });
}

}  // namespace FilterOverviewWindowTest_cpp
