// Edits made straight after the command that made the shape, with real input through XTEST from
// the input helper's own process, on a drawing whose root has viewBox="0 0 200 200" and no size
// (2.5 pixels a user unit): a rectangle dragged, Object > Convert To Path, N and a drag of the
// bottom-right node move that node at once, five Rights move it on, one step each; a star drawn
// next has Group, Link and Convert To Path enabled in the Object menu, its points in user units
// (its transform only stretches it to the drag), and groups with the path into one g; five Rights
// and three Downs then add up in one translate of the group, eight steps, which eight Ctrl+Z take
// back exactly. Each step waits for what the input should bring; Ctrl+S and the saved file too.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/tools/CToolManager.h"
#include "app/view/CSorvaleView.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "Steps.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace EditsWindowTest_cpp {

namespace {

constexpr double kPixelsPerUnit = 2.5;

class CEditsCheck {
 public:
  CEditsCheck(CSorvaleApp& app, std::string strPath) : m_app(app), m_strPath(std::move(strPath)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    HideTimelineBar();
    WhenShown(m_pView, [this] { Run(); });
  }

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  VIVectorObject* Root() { return Doc()->GetRoot(); }
  int Steps() { return Doc()->GetHistory().GetCount(); }
  VIVectorObject* Selected() {
    VIVectorObject* pSelection = Doc()->GetSelection();
    return pSelection && pSelection->GetChildCount() == 1 ? KChildAt(pSelection, 0) : nullptr;
  }
  // The screen point, as helper words, of a point of the drawing in view pixels at 100 %.
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  std::vector<std::string> ToolButton(int nId) { return ToolButtonClick(m_app, nId); }
  static bool IsTool(int nId) { return CToolManager::GetInstance().GetCurrentToolId() == nId; }
  // The anchors of the element's d in user units, rounded to tenths.
  static std::vector<std::pair<long, long>> Tenths(VIVectorObject* pElement) {
    std::vector<std::pair<long, long>> out;
    TComPtr<VIVectorDValue> d = pElement ? KQueryPropertyValue<VIVectorDValue>(pElement->FindProperty(kAttrD, kPropertyKindAll).Get())
                                         : TComPtr<VIVectorDValue>();
    for (int i = 0; d && d->GetNodes() && i < d->GetNodes()->GetCount(); ++i)
      out.emplace_back(std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.x * 10), std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.y * 10));
    return out;
  }
  static bool Holds(const std::vector<std::pair<long, long>>& anchors, long x, long y) {
    for (const auto& [ax, ay] : anchors)
      if (ax == x && ay == y) return true;
    return false;
  }
  std::string DocText() {
    std::unique_ptr<VDocTransferData> data(Doc()->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  }
  std::string Saved() {
    std::ifstream in(m_strPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Input, then a wait for the state it should bring, checked under strWhat.
  void Step(std::vector<std::string> input, std::function<bool()> state, const std::string& strWhat) {
    m_steps.AddInput(std::move(input));
    m_steps.AddWhen(std::move(state), [strWhat](bool bHolds) { Check(bHolds, strWhat); });
  }
  // Alt+O opens Object; the item of the label, enabled, is clicked and brings state().
  void ObjectMenuItem(const std::string& strLabel, std::function<bool()> state, const std::string& strWhat) {
    m_steps.AddInput({"key", "alt+o"});
    m_steps.AddThen([this, strLabel, state, strWhat](std::function<void()> next) {
      WaitFor([strLabel] { return ShownPopupMenuItem(strLabel) && ServerShows(ShownPopupMenuItem(strLabel)); },
              [this, strLabel, state, strWhat, next](bool bShown) {
                GtkWidget* pItem = ShownPopupMenuItem(strLabel);
                Check(bShown && pItem && gtk_widget_is_sensitive(pItem), "Object > " + strLabel + " is enabled");
                if (!pItem || !gtk_widget_is_sensitive(pItem)) return SendInput({"key", "Escape"}, [next](bool) { next(); });
                SendInput(std::vector<std::string>{"move"} + WidgetMiddleWords(pItem) + std::vector<std::string>{"click", "1"},
                          [state, strWhat, next](bool) {
                            WaitFor(state, [strWhat, next](bool bHolds) {
                              Check(bHolds, strWhat);
                              next();
                            });
                          });
              });
    });
  }
  // Ctrl+S, then the file holds the drawing's text and the drawing is unmodified.
  void Save(const std::string& strWhen) {
    Step({"key", "ctrl+s"}, [this] { return !Doc()->IsModified() && Saved() == DocText(); }, "Ctrl+S saved the drawing " + strWhen);
  }

  void Run() {
    // The rectangle, converted to a path; its nodes move at once.
    Step(std::vector<std::string>{"move"} + At(380, 280) + std::vector<std::string>{"click", "1"} + ToolButton(3006),
         [] { return IsTool(3006); }, "the palette's button picked the rectangle tool");
    Step(std::vector<std::string>{"drag"} + At(100, 100) + At(200, 160) + std::vector<std::string>{"10"},
         [this] { return Root()->GetChildCount() == 1 && Selected() && Selected()->GetTypeId() == kTypeRect && !GetCapture(); },
         "the drag drew a rectangle");
    ObjectMenuItem("Convert To Path", [this] { return Selected() && Selected()->GetTypeId() == kTypePath && KChildAt(Root(), 0) == Selected(); },
                   "Convert To Path put a path in the rectangle's place, selected");
    Step({"key", "n"}, [] { return IsTool(3003); }, "N picked the node tool");
    m_steps.Add([this] { m_nSteps = Steps(); });
    Step(std::vector<std::string>{"drag"} + At(200, 160) + At(250, 230) + std::vector<std::string>{"10"},
         [this] { return Holds(Tenths(Selected()), 1000, 920) && !GetCapture(); },
         "the drag moved the path's bottom-right node 50 px right and 70 px down (to 100 92)");
    m_steps.Add([this] {
      Check(!Holds(Tenths(Selected()), 800, 640), "no node stays at the old corner");
      m_nSteps = Steps();
    });
    Step({"key", "Right", "key", "Right", "key", "Right", "key", "Right", "key", "Right"},
         [this] { return Steps() == m_nSteps + 5; }, "five Rights were five steps");
    m_steps.Add([this] {
      const auto anchors = Tenths(Selected());
      bool bMoved = false;
      for (const auto& [x, y] : anchors) bMoved = bMoved || (x > 1000 && y == 920);
      Check(bMoved, "the Rights moved the node on to the right");
    });
    Save("after the node edits");
    m_steps.Add([this] {
      Check(std::regex_search(Saved(), std::regex("<path[^>]* d=\"[^\"]*92")), "the saved path has the moved node");
    });

    // A star drawn next: Group, Link and Convert To Path are enabled; it is in user units and
    // groups with the path.
    Step(ToolButton(3009), [] { return IsTool(3009); }, "the palette's button picked the symmetric-shape tool");
    Step(std::vector<std::string>{"drag"} + At(260, 40) + At(360, 90) + std::vector<std::string>{"10"},
         [this] { return Root()->GetChildCount() == 2 && Selected() && Selected()->GetTypeId() == kTypeSymmetricShape && !GetCapture(); },
         "the drag drew a star");
    for (const char* pszItem : {"Group", "Link"}) {
      m_steps.AddInput({"key", "alt+o"});
      m_steps.AddWhen([pszItem] { return ShownPopupMenuItem(pszItem) != nullptr; }, [pszItem](bool) {
        GtkWidget* pItem = ShownPopupMenuItem(pszItem);
        Check(pItem && gtk_widget_is_sensitive(pItem), std::string("Object > ") + pszItem + " is enabled for the star");
      });
      m_steps.AddInput({"key", "Escape"});
      m_steps.AddWhen([] { int rect[4]; return !ShownPopupMenu(rect); }, [](bool) {});
    }
    m_steps.AddInput({"key", "alt+o"});
    m_steps.AddWhen([] { return ShownPopupMenuItem("Convert To Path") != nullptr; }, [](bool) {
      GtkWidget* pItem = ShownPopupMenuItem("Convert To Path");
      Check(pItem && gtk_widget_is_sensitive(pItem), "Object > Convert To Path is enabled for the star");
    });
    m_steps.AddInput({"key", "Escape"});
    m_steps.AddWhen([] { int rect[4]; return !ShownPopupMenu(rect); }, [](bool) {});
    Step(ToolButton(3002), [] { return IsTool(3002); }, "the palette's button picked the selection tool");
    Step({"key", "ctrl+a"}, [this] { return Doc()->GetSelectionCount() == 2; }, "Ctrl+A selected the path and the star");
    ObjectMenuItem("Group",
                   [this] { return Root()->GetChildCount() == 1 && KChildAt(Root(), 0)->GetTypeId() == kTypeG &&
                                   KChildAt(Root(), 0)->GetChildCount() == 2; },
                   "Group put the path and the star in one g");
    Save("after Group");
    m_steps.Add([this] { CheckTheStarInUserUnits(Saved()); });

    // Nudges of the group add up in one translate, one step a press, undone exactly.
    m_steps.Add([this] {
      m_nSteps = Steps();
      m_strBeforeNudges = DocText();
    });
    Step({"key", "Right", "key", "Right", "key", "Right", "key", "Right", "key", "Right", "key", "Down", "key", "Down", "key", "Down"},
         [this] { return Steps() == m_nSteps + 8; }, "five Rights and three Downs were eight steps");
    Save("after the nudges");
    m_steps.Add([this] {
      std::smatch match;
      const std::string strSaved = Saved();
      const bool bFound = std::regex_search(strSaved, match, std::regex("<g[^>]* transform=\"([^\"]*)\""));
      Check(bFound && std::regex_match(match[1].str(), std::regex(R"(translate\(2 1\.2\))")),
            "the group's saved transform is one translate(2 1.2): " + (bFound ? match[1].str() : std::string("none")));
    });
    Step({"key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+z", "key",
          "ctrl+z"},
         [this] { return Steps() == m_nSteps + 8 && Doc()->GetHistory().GetCurrentIndex() == m_nSteps - 1; },
         "eight Ctrl+Z undid the eight nudges");
    m_steps.Add([this] {
      Check(DocText() == m_strBeforeNudges, "the drawing is as before the nudges");
      CloseMainWindowUnchanged(m_app);
    });
    m_steps.Start();
  }

  // The star, saved as a polygon or path with a transform that only stretches it to the drag:
  // one of its scales is 1 (its stroke is the tool's width in user units), where a star in view
  // pixels under the viewBox's scale has 0.4.
  void CheckTheStarInUserUnits(const std::string& strSaved) {
    std::smatch match;
    const bool bFound = std::regex_search(strSaved, match, std::regex("<(polygon|path)[^>]* transform=\"matrix\\(([^)]*)\\)\""));
    std::vector<double> m;
    if (bFound) {
      std::istringstream in(std::regex_replace(match[2].str(), std::regex(","), " "));
      for (double v; in >> v;) m.push_back(v);
    }
    const bool bUnit = m.size() == 6 && std::fabs(m[1]) < 1e-6 && std::fabs(m[2]) < 1e-6 &&
                       std::fabs(std::min(std::fabs(m[0]), std::fabs(m[3])) - 1) < 1e-3;
    Check(bUnit, "the saved star's transform only stretches it, in user units: " + (bFound ? match[0].str() : std::string("none")));
  }

  CSorvaleApp& m_app;
  std::string m_strPath;
  CSorvaleView* m_pView = nullptr;
  CSteps m_steps;
  int m_nSteps = 0;
  std::string m_strBeforeNudges;
};

}  // namespace

int EditsWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("edits");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\">\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CEditsCheck check(app, strSvg);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "edits window test", folder);
}

}  // namespace EditsWindowTest_cpp
