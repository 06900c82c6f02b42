// Under an X server, with real input from the input helper's own process: the A key picks the
// path tool, three clicks and Escape draw a path through the three points, and the window reads
// back equal to the view's bitmap, the bar showing the path's dialog and, after a click on the
// rectangle button, the rectangle's with its Rectangle and Rounded Rectangle buttons; a click on
// Rounded Rectangle, then a drag draws a rectangle with rounded corners; the N key picks the
// node tool, a click selects the path and a drag of one of its nodes moves that node, leaving
// the window equal to a fresh render; Alt+F opens File and leaves the tool, F picks Freehand.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolShapes.h"
#include "app/tools/ShapeToolDialogs.h"
#include "app/view/CSorvaleView.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>
#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NodeWindowTest_cpp {

namespace {

class CNodeCheck {
 public:
  explicit CNodeCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    HideTimelineBar();
    WhenShown(m_pView, [this] { DrawPath(); });
  }

 private:
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  std::vector<std::string> ClickAt(int x, int y) { return std::vector<std::string>{"move"} + At(x, y) + std::vector<std::string>{"click", "1", "wait", "300"}; }
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  // The anchors of the drawing's last element, rounded.
  std::vector<std::pair<long, long>> Anchors() {
    std::vector<std::pair<long, long>> out;
    VIVectorObject* pRoot = Doc()->GetRoot();
    if (pRoot->GetChildCount() < 2) return out;
    TComPtr<VIVectorObject> last;
    pRoot->GetChildAt(last, pRoot->GetChildCount() - 1);
    TComPtr<VIVectorDValue> d = KQueryPropertyValue<VIVectorDValue>(last->FindProperty(kAttrD, kPropertyKindAll).Get());
    for (int i = 0; d && d->GetNodes() && i < d->GetNodes()->GetCount(); ++i)
      out.emplace_back(std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.x), std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.y));
    return out;
  }
  static std::string Text(const std::vector<std::pair<long, long>>& anchors) {
    std::string s;
    for (const auto& [x, y] : anchors) s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return s;
  }
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  // A click on empty canvas gives the view the keyboard, then A, three clicks and Escape.
  void DrawPath() {
    const auto expected = std::vector<std::pair<long, long>>{{100, 100}, {200, 80}, {250, 150}};
    Then(ClickAt(350, 250) + std::vector<std::string>{"key", "a", "wait", "200"} + ClickAt(100, 100) + ClickAt(200, 80) +
             ClickAt(250, 150) + std::vector<std::string>{"key", "Escape"},
         [this, expected] { return Anchors() == expected && Doc()->GetSelectionCount() == 0 && GetCapture() == nullptr; },
         "A, three clicks and Escape drew a path through the three points", [this, expected] {
           Check(CToolManager::GetInstance().GetCurrentToolId() == 2992, "A picked the path tool");
           Check(Anchors() == expected, "the path's nodes are " + Text(Anchors()));
           Check(Doc()->GetRoot()->GetChildCount() == 2, "one path was added");
           Check(PathFill() == "none", "the path took the path tool's default style: fill " + PathFill());
           CToolDlg2* pDlg = ToolDialog();
           Check(dynamic_cast<CToolPathDlg*>(pDlg) && pDlg->IsWindowVisible(), "after A the bar shows the path dialog");
           Check(::GetFocus() == m_pView, std::string("after A the drawing keeps the keyboard, not ") +
                                              (::GetFocus() ? typeid(*::GetFocus()).name() : "nothing"));
           // The path dialog's line button, drawn with its picture, is on the screen.
           CWnd* pLine = pDlg ? pDlg->GetDlgItem(IDC_SEGMENT_LINE) : nullptr;
           Check(pLine && DarkPixels(pLine) > 5, "the line button shows its picture");
           ReadBack([this, pLine] { ReadBack([this] { ShowRectangleDialog(); }, pLine); });
         });
  }

  // The window on the server (the view unless named) equals its bitmap.
  void ReadBack(std::function<void()> next, CWnd* pWnd = nullptr) {
    if (!pWnd) return WhenOnScreen(m_pView, "the view on the screen equals its bitmap", next);
    WhenOnScreen(pWnd, "the tool dialog's button on the screen equals its bitmap", next);
  }

  CToolDlg2* ToolDialog() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    return pFrame && pFrame->GetToolOptionsBar() ? pFrame->GetToolOptionsBar()->GetToolOptionsDlg()->GetToolDialog() : nullptr;
  }
  // Pixels of the window's bitmap darker than mid grey.
  static int DarkPixels(CWnd* pWnd) {
    CDib32* pDib = pWnd->GetBackingDib();
    if (!pDib || pDib->IsEmpty()) return 0;
    int nDark = 0;
    for (size_t i = 0; i < size_t(pDib->GetWidth()) * pDib->GetHeight(); ++i) {
      const DWORD c = pDib->GetBits()[i];
      nDark += ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) < 3 * 96;
    }
    return nDark;
  }
  // The fill the path's style gives, as the drawing's text writes it.
  std::string PathFill() {
    std::unique_ptr<VDocTransferData> data(Doc()->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    if (!pText) return "(no text)";
    const std::string strText(pText->GetText().begin(), pText->GetText().end());
    const size_t nPath = strText.rfind("<path");
    const size_t nFill = nPath == std::string::npos ? nPath : strText.find("fill:", nPath);
    if (nFill == std::string::npos || nFill > strText.find('>', nPath)) return "(not set)";
    return strText.substr(nFill + 5, strText.find_first_of(";\"", nFill) - nFill - 5);
  }

  // A click on the tool palette's rectangle button shows the rectangle's dialog, whose default
  // style row reads back from the screen; then the node tool takes over.
  void ShowRectangleDialog() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
    Check(pBar != nullptr, "the tool palette is a toolkit bar");
    if (!pBar) return Close();
    const wxRect button = pBar->GetToolRect(pFrame->GetToolPalette().CommandToIndex(3006) + 1);
    const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    Then(std::vector<std::string>{"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1", "wait", "300"},
         [this] { return CToolManager::GetInstance().GetCurrentToolId() == 3006 && ToolDialog(); },
         "the rectangle button picked the rectangle tool", [this] {
           CToolDlg2* pDlg = ToolDialog();
           Check(dynamic_cast<CToolRectDlg3*>(pDlg) && pDlg->GetDlgItem(IDC_TOOL_FILL_CHECK),
                 "the bar shows the rectangle's dialog");
           Check(::GetFocus() == m_pView, std::string("the drawing keeps the keyboard, not ") +
                                              (::GetFocus() ? typeid(*::GetFocus()).name() : "nothing"));
           CWnd* pPlain = pDlg ? pDlg->GetDlgItem(IDC_RECT_PLAIN) : nullptr;
           CWnd* pRounded = pDlg ? pDlg->GetDlgItem(IDC_RECT_ROUNDED) : nullptr;
           Check(pPlain && pRounded && pPlain->IsWindowVisible() && pRounded->IsWindowVisible(),
                 "the rectangle's dialog shows its Rectangle and Rounded Rectangle buttons");
           Check(pRounded && DarkPixels(pRounded) > 5, "the Rounded Rectangle button shows its picture");
           // The fill swatch, blue by default, is on the screen.
           auto* pVector = dynamic_cast<CToolVectorDlg3*>(pDlg);
           CWnd* pSwatch = pVector ? &pVector->GetFillPicker().GetStyleButton() : nullptr;
           ReadBack([this, pRounded] { if (pRounded) DrawRoundedRectangle(pRounded); else Close(); }, pSwatch);
         });
  }

  static bool IsChecked(CWnd* pButton) {
    auto* p = dynamic_cast<CButton*>(pButton);
    return p && p->GetCheck() == BST_CHECKED;
  }
  // The drawing's text.
  std::string DocText() {
    std::unique_ptr<VDocTransferData> data(Doc()->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  }

  // A click on Rounded Rectangle checks it (read back from the screen); a drag on the canvas
  // then draws a rectangle with rounded corners, which Ctrl+Z takes away again.
  void DrawRoundedRectangle(CWnd* pRounded) {
    RECT rc;
    pRounded->GetClientRect(&rc);
    auto* pTool = dynamic_cast<CToolRectangle*>(CToolManager::GetInstance().GetCurrentTool());
    Then(std::vector<std::string>{"move"} + ScreenWords(pRounded, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "wait", "300"},
         [pRounded, pTool] { return IsChecked(pRounded) && pTool && pTool->m_bRounded; },
         "a click on Rounded Rectangle checked it", [this, pRounded] {
           Check(!IsChecked(ToolDialog()->GetDlgItem(IDC_RECT_PLAIN)), "Rectangle is no longer checked");
           ReadBack([this] {
             Then(std::vector<std::string>{"drag"} + At(40, 200) + At(140, 260) + std::vector<std::string>{"10", "wait", "300"},
                  [this] { return Doc()->GetRoot()->GetChildCount() == 3 && GetCapture() == nullptr; },
                  "the drag drew a rectangle", [this] {
                    const std::string strText = DocText();
                    const size_t nRect = strText.rfind("<rect");
                    const std::string strRect =
                        nRect == std::string::npos ? std::string() : strText.substr(nRect, strText.find('>', nRect) - nRect);
                    Check(strRect.find("width=\"100\" height=\"60\"") != std::string::npos &&
                              strRect.find(" rx=\"") != std::string::npos && strRect.find(" ry=\"") != std::string::npos,
                          "the rectangle has rounded corners: " + strRect);
                    ReadBack([this] {
                      Then({"key", "ctrl+z", "wait", "300"}, [this] { return Doc()->GetRoot()->GetChildCount() == 2; },
                           "Ctrl+Z took the rectangle away", [this] { MoveNode(); });
                    });
                  });
           }, pRounded);
         });
  }

  // N, a click on the path's first segment selects it (the path has no fill: its inside is not
  // the path), a drag moves its middle node.
  void MoveNode() {
    const auto expected = std::vector<std::pair<long, long>>{{100, 100}, {230, 50}, {250, 150}};
    Then(std::vector<std::string>{"key", "n", "wait", "200"} + ClickAt(150, 90),
         [this] { return CToolManager::GetInstance().GetCurrentToolId() == 3003 && Doc()->GetSelectionCount() == 1; },
         "N and a click on the path selected it", [this, expected] {
           Then(std::vector<std::string>{"drag"} + At(200, 80) + At(230, 50) + std::vector<std::string>{"10", "wait", "300"},
                [this, expected] { return Anchors() == expected && GetCapture() == nullptr; },
                "the drag moved the middle node", [this, expected] {
                  Check(Anchors() == expected, "the path's nodes are " + Text(Anchors()));
                  ReadBack([this] { CompareWithFreshRender(); });
                });
         });
  }

  // Nothing of the drag's inverted feedback stays: the bitmap equals a render of the whole view.
  void CompareWithFreshRender() {
    CDib32* pDib = m_pView->GetBackingDib();
    const std::vector<DWORD> before(pDib->GetBits(), pDib->GetBits() + size_t(pDib->GetWidth()) * pDib->GetHeight());
    const int nRenders = m_pView->GetRenderCount();
    m_pView->InvalidateViewRect(m_pView->GetViewPort().client);
    m_pView->Invalidate(FALSE);
    WaitFor([this, nRenders] { return m_pView->GetRenderCount() > nRenders && ShowsItsBitmap(m_pView); }, [this, before](bool bRendered) {
      Check(bRendered, "the view rendered afresh");
      CDib32* pFresh = m_pView->GetBackingDib();
      const std::vector<DWORD> after(pFresh->GetBits(), pFresh->GetBits() + size_t(pFresh->GetWidth()) * pFresh->GetHeight());
      size_t nDiffer = 0;
      for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) nDiffer += before[i] != after[i];
      Check(before.size() == after.size() && nDiffer == 0,
            "the view after the drag equals a fresh render (" + std::to_string(nDiffer) + " pixels differ)");
      FileMenuAndFreehandKey();
    });
  }

  // Alt+F opens File and picks no tool; after Escape, F picks the freehand tool.
  void FileMenuAndFreehandKey() {
    SendInput({"key", "alt+f"}, [this](bool) {
      WaitFor([] { int rect[4]; return ShownPopupMenu(rect); }, [this](bool bShown) {
        Check(bShown, "Alt+F opens File");
        Check(CToolManager::GetInstance().GetCurrentToolId() == 3003, "Alt+F leaves the node tool current");
        SendInput({"key", "Escape"}, [this](bool) {
          WaitFor([] { int rect[4]; return !ShownPopupMenu(rect); }, [this](bool) {
            Then({"key", "f", "wait", "200"}, [] { return CToolManager::GetInstance().GetCurrentToolId() == 2993; },
                 "F picked the freehand tool", [this] { Close(); });
          });
        });
      });
    });
  }

  void Close() {
    Doc()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int NodeWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("node");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<circle cx=\"350\" cy=\"50\" r=\"20\" fill=\"orange\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CNodeCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "node window test", folder);
}

}  // namespace NodeWindowTest_cpp
