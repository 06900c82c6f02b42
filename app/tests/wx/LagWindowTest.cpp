// What the screen shows right after an edit, read back from the X server while the program runs,
// with real input through XTEST from the input helper's own process:
// - the text tool picked on the palette, a click and "é漢ab" typed (characters no key of the
//   keyboard makes, each typed through a key the helper binds to it), then BackSpace: the caret
//   stands whole after "é漢a" on the screen, as in the view's bitmap, also where the selection's
//   dotted box now has its side on the caret's column;
// - the node tool on a path of three nodes in a row: the middle node dragged upwards in steps
//   with the button held; before the release, where the outline passed on its way the page is
//   white again and the outline shows only where the node is now.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/text/CTextBuffer.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolText.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/wx/CWxHost.h"
#include "Steps.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace LagWindowTest_cpp {

namespace {

// Where the text starts, in view pixels; the path's nodes, in drawing units (100 % zoom).
constexpr int kTextX = 60, kTextY = 80;
constexpr int kPathY = 250, kMiddleX = 200, kDragTo = 150;

bool IsDark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

class CLagCheck {
 public:
  explicit CLagCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    HideTimelineBar();
    WhenShown(m_pView, [this] { Run(); });
  }

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  static CToolText* TextTool() { return dynamic_cast<CToolText*>(CTool2::GetCurrentTool()); }
  static std::string Typed() {
    CToolText* pTool = TextTool();
    VTextTypeObject* pObject = pTool ? pTool->GetEditor().GetCurrentObject() : nullptr;
    return pObject && pObject->GetBuffer() ? pObject->GetBuffer()->GetText() : std::string();
  }
  void Step(std::vector<std::string> input, std::function<bool()> state, const std::string& strWhat) {
    m_steps.AddInput(std::move(input));
    m_steps.AddWhen(std::move(state), [strWhat](bool bHolds) { Check(bHolds, strWhat); });
  }

  // The caret's line on the screen and in the view's bitmap: its rows, the dark pixels of each
  // and the rows where they differ.
  struct SCaretColumn {
    int nScreenDark = 0, nBitmapDark = 0, nDiffer = 0, nRows = 0;
  };
  SCaretColumn CaretColumn() {
    SCaretColumn column;
    const VTextEditAnnotation* pCaret = CAnnotationSlots::GetTextEditAnnotation();
    CDib32* pDib = m_pView->GetBackingDib();
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    const RECT line = pCaret ? pCaret->GetCaretLine() : RECT{0, 0, 0, 0};
    if (IsRectEmpty(&line) || !pDib || line.left >= pDib->GetWidth() || screen.size() != size_t(pDib->GetWidth()) * pDib->GetHeight())
      return column;
    for (LONG y = std::max<LONG>(0, line.top); y < line.bottom && y < pDib->GetHeight(); ++y) {
      const COLORREF shown = screen[size_t(y) * size_t(pDib->GetWidth()) + size_t(line.left)], drawn = pDib->GetPixel(line.left, y);
      column.nScreenDark += IsDark(shown);
      column.nBitmapDark += IsDark(drawn);
      column.nDiffer += shown != drawn;
      ++column.nRows;
    }
    return column;
  }
  static std::string Text(const SCaretColumn& c) {
    return " (of " + std::to_string(c.nRows) + " rows " + std::to_string(c.nScreenDark) + " dark on the screen, " +
           std::to_string(c.nBitmapDark) + " in the bitmap, " + std::to_string(c.nDiffer) + " differ)";
  }
  // The caret's line on the screen equals the bitmap's and is dark all along: right of the last
  // letter's ink it inverts white page. Waits a little for the screen to catch up, as the program
  // presents after it paints.
  void CheckTheCaret(const std::string& strWhen) {
    m_steps.AddWhen([this] { return ViewSettled(m_pView) && CaretColumn().nDiffer == 0 && CaretColumn().nRows > 0; },
                    [this, strWhen](bool) {
                      const SCaretColumn column = CaretColumn();
                      Check(column.nRows > 0 && column.nDiffer == 0, strWhen + " the caret's column on the screen equals the bitmap's" + Text(column));
                      Check(column.nRows >= 12 && column.nScreenDark == column.nRows,
                            strWhen + " the caret shows whole on the screen" + Text(column));
                    },
                    3000);
  }

  void TypeAndBackSpace() {
    Step(std::vector<std::string>{"move"} + ScreenWords(m_pView, 380, 290) + std::vector<std::string>{"click", "1"} +
             ToolButtonClick(m_app, 3011),
         [] { return TextTool() != nullptr; }, "the palette's button picked the text tool");
    // Types once the click has started the edit and the drawing has the keyboard, as a hand
    // waits for the caret: keys read before then go where the keyboard was.
    Step(std::vector<std::string>{"move"} + ScreenWords(m_pView, kTextX, kTextY) + std::vector<std::string>{"click", "1"},
         [this] { return TextTool() && TextTool()->GetEditState() == 1 && wxWindow::FindFocus() == CWxHost::GetNativeWindow(m_pView); },
         "a click on the drawing started a text edit and gave the drawing the keyboard");
    Step({"type", "é漢ab"}, [] { return Typed() == "é漢ab"; }, "\"é漢ab\" was typed into the text");
    CheckTheCaret("after \"é漢ab\"");
    m_steps.Add([this] { m_nCaretBefore = CAnnotationSlots::GetTextEditAnnotation()->GetCaretX(); });
    Step({"key", "BackSpace"},
         [this] { return Typed() == "é漢a" && CAnnotationSlots::GetTextEditAnnotation()->GetCaretX() < m_nCaretBefore; },
         "BackSpace took the \"b\" away and the caret back");
    CheckTheCaret("after BackSpace");
    Step({"key", "Escape"}, [] { return TextTool() && TextTool()->GetEditState() == 0; }, "Escape ended the edit");
  }

  // How many drawing points of the column x from y0 to y1 the screen does not show page white.
  int NotWhite(int x, int y0, int y1) {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    const int cx = m_pView->GetBackingDib()->GetWidth();
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      const POINT pt = m_pView->WorldToClientPoint(x, y);
      const size_t i = size_t(pt.y) * size_t(cx) + size_t(pt.x);
      n += i >= screen.size() || screen[i] != RGB(255, 255, 255);
    }
    return n;
  }

  // The path's two segments meet at the middle node: halfway to the first node, the outline of
  // the segment stands halfway between the path and the node.
  void DragTheMiddleNode() {
    Step({"key", "n"}, [] { return CToolManager::GetInstance().GetCurrentToolId() == 3003; }, "N picked the node tool");
    Step(std::vector<std::string>{"move"} + At((100 + kMiddleX) / 2, kPathY) + std::vector<std::string>{"click", "1"},
         [this] { return Doc()->GetSelectionCount() == 1 && ViewSettled(m_pView); }, "a click on the path selected it");
    std::vector<std::string> drag = std::vector<std::string>{"move"} + At(kMiddleX, kPathY) + std::vector<std::string>{"down", "1"};
    for (int y = kPathY - 10; y >= kDragTo; y -= 10) drag = drag + std::vector<std::string>{"move"} + At(kMiddleX, y) + std::vector<std::string>{"wait", "60"};
    constexpr int kHalf = (100 + kMiddleX) / 2;
    const int yNow = (kPathY + kDragTo) / 2;
    // Mid-drag, the button still held: the outline shows where the node is now, and nothing of it
    // is left between there and the path.
    m_steps.Add([this] { m_pTicks = std::make_unique<CDisplayTicks>(m_pView); });
    Step(drag, [this, yNow] { return NotWhite(kHalf, yNow - 1, yNow + 1) > 0; },
         "the dragged outline shows where the node is now");
    m_steps.AddWhen([this, yNow] { return NotWhite(kHalf, yNow + 3, kPathY - 3) == 0; },
                    [this, yNow](bool) {
                      Check(NotWhite(kHalf, yNow + 3, kPathY - 3) == 0,
                            "mid-drag the page is white where the outline was on the way (" +
                                std::to_string(NotWhite(kHalf, yNow + 3, kPathY - 3)) + " pixels are not)");
                    },
                    3000);
    Step(std::vector<std::string>{"up", "1"}, [] { return GetCapture() == nullptr; }, "the release ended the drag");
    m_steps.Add([this] { m_pTicks.reset(); });
    m_steps.AddThen([this](std::function<void()> next) { CompareWithFreshRender(m_pView, "after the drag", next); });
  }

  void Run() {
    TypeAndBackSpace();
    DragTheMiddleNode();
    m_steps.Add([this] { CloseMainWindowUnchanged(m_app); });
    m_steps.Start();
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CSteps m_steps;
  int m_nCaretBefore = -1;
  std::unique_ptr<CDisplayTicks> m_pTicks;
};

}  // namespace

int LagWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("lag");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                        << "<path d=\"M100 " << kPathY << " L" << kMiddleX << " " << kPathY << " L300 " << kPathY
                        << "\" fill=\"none\" stroke=\"black\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CLagCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "lag window test", folder);
}

}  // namespace LagWindowTest_cpp
