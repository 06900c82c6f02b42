// Under an X server, with real input from the input helper's own process: a path of two arcs
// (M A a, each arc stored as curves; the first ends a hair past a quarter of its circle); N picks the node tool, a click on its row in the DOM palette
// selects the path and a drag of the node where the arcs meet moves that node alone: the path keeps its number
// of nodes, every other node stays, the view equals a fresh render, and the toolbar's Save button writes
// a path of as many segments through the moved node.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/tools/CToolManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "TextFit.h"

#include <wx/wx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ArcNodeWindowTest_cpp {

namespace {

using Anchors = std::vector<std::pair<long, long>>;

constexpr int kSaveCommand = 57603;  // File > Save

const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"320\">\n"
    "<path d=\"M43.76 81.88A138.74 138.74 0 0 0 20 160a140 140 0 0 0 280 0\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>\n"
    "</svg>\n";

class CArcNodeCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  Anchors PathAnchors() {
    Anchors out;
    VIVectorObject* pPath = KChildAt(Doc()->GetRoot(), 0);
    TComPtr<VIVectorDValue> d =
        pPath ? KQueryPropertyValue<VIVectorDValue>(pPath->FindProperty(kAttrD, kPropertyKindAll).Get()) : TComPtr<VIVectorDValue>();
    for (int i = 0; d && d->GetNodes() && i < d->GetNodes()->GetCount(); ++i)
      out.emplace_back(std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.x), std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.y));
    return out;
  }
  static std::string Text(const Anchors& anchors) {
    std::string s;
    for (const auto& [x, y] : anchors) s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return s;
  }

  void Start() override {
    HideTimelineBar();
    m_before = PathAnchors();
    const auto junction = std::find(m_before.begin(), m_before.end(), std::pair<long, long>{20, 160});
    Check(junction != m_before.end(), "the arcs meet in a node at 20,160: " + Text(m_before));
    if (junction == m_before.end()) return Close();
    m_expected = m_before;
    m_expected[static_cast<size_t>(junction - m_before.begin())] = {35, 190};
    // The path is selected by a click on its row in the DOM palette.
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    CDOMTreeCtrl* pTree = pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(Doc()) : nullptr;
    HTREEITEM hItem = pTree ? pTree->FindItem(KChildAt(Doc()->GetRoot(), 0)) : nullptr;
    RECT rc{};
    if (!hItem || !pTree->GetItemRect(hItem, &rc, TRUE)) {
      Check(false, "the DOM palette shows the path's row");
      return Close();
    }
    SendInput(std::vector<std::string>{"move"} + At(380, 280) + std::vector<std::string>{"click", "1", "key", "n", "wait", "200", "move"} +
                  ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) + std::vector<std::string>{"click", "1", "wait", "300"},
              [this](bool) {
                WaitFor([this] { return CToolManager::GetInstance().GetCurrentToolId() == 3003 && Doc()->GetSelectionCount() == 1; },
                        [this](bool bSelected) {
                          SaveShot(wxTheApp->GetTopWindow(), "arc-node");
                          Check(bSelected, "N and a click on the path's row select it (tool " +
                                               std::to_string(CToolManager::GetInstance().GetCurrentToolId()) + ", " +
                                               std::to_string(Doc()->GetSelectionCount()) + " selected)");
                          if (!bSelected) return Close();
                          Drag();
                        });
              });
  }

  void Drag() {
    Then(std::vector<std::string>{"drag"} + At(20, 160) + At(35, 190) + std::vector<std::string>{"10", "wait", "300"},
         [this] { return PathAnchors() != m_before && GetCapture() == nullptr; }, "the drag changed the path", [this] {
           Check(PathAnchors() == m_expected,
                 "the drag moved the node between the arcs alone: " + Text(PathAnchors()) + " for " + Text(m_expected));
           const Anchors after = PathAnchors();
           Check(std::none_of(after.begin(), after.end(), [](const auto& a) { return std::abs(a.first - 20) + std::abs(a.second - 160) <= 1; }),
                 "no node stays where the dragged one was (the first arc ends a hair past a quarter of its circle)");
           CompareWithFreshRender(m_pView, "the view after the drag", [this] { Save(); });
         });
  }

  // The d attribute of the saved file; empty before the save.
  std::string SavedD(const std::string& strPath) {
    const std::string strText = ReadFileText(strPath);
    const size_t nPath = strText.find("<path");
    const size_t nAt = nPath == std::string::npos ? nPath : strText.find("d=\"", nPath);
    if (Doc()->IsModified() || nAt == std::string::npos) return std::string();
    return strText.substr(nAt + 3, strText.find('"', nAt + 3) - nAt - 3);
  }

  // A click on the toolbar's Save button (the node tool's options hold the keyboard).
  void Save() {
    const std::string strPath = Doc()->GetPathName();
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    if (!pMain) return Close();
    ClickBarButton(pMain->GetToolBar(), kSaveCommand, [this, strPath] { return !SavedD(strPath).empty(); },
                   "the toolbar's Save button writes the file", [this, strPath] {
                     const std::string strD = SavedD(strPath);
                     const size_t nCommands = static_cast<size_t>(std::count_if(
                         strD.begin(), strD.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) && c != 'e'; }));
                     Check(nCommands == m_before.size() && strD.find("35") != std::string::npos &&
                               strD.find("190") != std::string::npos,
                           "the file holds a path of as many segments through the moved node: " + strD);
                     Close();
                   });
  }

  Anchors m_before, m_expected;
};

}  // namespace

int ArcNodeWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CArcNodeCheck>(argc, argv, "arc node", "arcs.svg", kDrawing);
}

}  // namespace ArcNodeWindowTest_cpp
