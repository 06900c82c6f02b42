// Under an X server, with real input through XTEST from the input helper's own process: the
// pointer resting on a Tool Options bar button shows a tooltip that names its command (the zoom
// tool's Zoom In and Fit Image To Window, the bar's own Tool Selector); a click outside a
// drop-list grid dropped again by the keyboard (so no button is down when it takes the pointer),
// the pointer going straight from the list to it without crossing the grid, closes the grid and
// still reaches what it clicks: with the preset-shape grid open, a click on the DOM palette's
// circle item selects the circle; with the gradient page's grid open, a click on the Angle field
// gives it the keys typed next.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "PickerSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/tools/ShapeToolDialogs.h"
#include "app/tools/ToolDialogs.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace GridClickWindowTest_cpp {

namespace {

constexpr int kZoomTool = 3001, kPresetShapeTool = 3005;

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

void CollectLabels(GtkWidget* pWidget, std::string& strText) {
  if (GTK_IS_LABEL(pWidget)) strText += gtk_label_get_text(GTK_LABEL(pWidget));
  if (GTK_IS_CONTAINER(pWidget))
    gtk_container_forall(GTK_CONTAINER(pWidget), [](GtkWidget* p, gpointer pData) { CollectLabels(p, *static_cast<std::string*>(pData)); },
                         &strText);
}

// The text of the tooltip window the X server shows, or empty.
std::string ShownTooltip() {
  std::string strText;
  GList* pList = gtk_window_list_toplevels();
  for (GList* p = pList; p; p = p->next) {
    auto* pWidget = static_cast<GtkWidget*>(p->data);
    if (gtk_window_get_window_type(GTK_WINDOW(pWidget)) == GTK_WINDOW_POPUP && gtk_widget_get_visible(pWidget) &&
        ServerShows(pWidget) && std::string(G_OBJECT_TYPE_NAME(pWidget)) == "GtkTooltipWindow")
      CollectLabels(pWidget, strText);
  }
  g_list_free(pList);
  return strText;
}

class CGridClickCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { PickTool(kZoomTool, [this] { return Magnify() != nullptr; }, "the zoom tool shows its options", [this] { RestOnZoomButtons(); }); }

  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  CToolOptionsDlg* Options() { return Main() && Main()->GetToolOptionsBar() ? Main()->GetToolOptionsBar()->GetToolOptionsDlg() : nullptr; }
  CToolMagnifyDlg3* Magnify() { return Options() ? dynamic_cast<CToolMagnifyDlg3*>(Options()->GetToolDialog()) : nullptr; }
  CToolPresetShapeDlg3* Preset() { return Options() ? dynamic_cast<CToolPresetShapeDlg3*>(Options()->GetToolDialog()) : nullptr; }
  VIVectorObject* Element(int nIndex) { return KChildAt(m_pView->GetDocument()->GetRoot(), nIndex); }
  static std::vector<std::string> Middle(CWnd* pWnd) {
    RECT rc{};
    if (pWnd) pWnd->GetClientRect(&rc);
    return std::vector<std::string>{"move"} + ScreenWords(pWnd, rc.right / 2, rc.bottom / 2);
  }
  static std::vector<std::string> ClickMiddle(CWnd* pWnd) { return Middle(pWnd) + std::vector<std::string>{"click", "1"}; }

  // The pointer moved onto the button and left there; the tooltip names the command.
  void RestOn(CWnd* pButton, const std::string& strName, std::function<void()> next) {
    if (!pButton || !NativeShown(pButton)) {
      Check(false, "the Tool Options bar shows the " + strName + " button");
      return Close();
    }
    Then(Middle(pButton) + std::vector<std::string>{"wait", "50"} + Middle(pButton),
         [strName] { return ShownTooltip() == strName; }, "resting on the button shows the tooltip \"" + strName + "\"",
         std::move(next));
  }

  void RestOnZoomButtons() {
    RestOn(Magnify()->GetDlgItem(IDC_TOOL_ZOOM_IN), "Zoom In", [this] {
      RestOn(Magnify()->GetDlgItem(32916), "Fit Image To Window", [this] {
        RestOn(Options()->GetDlgItem(IDC_TOOL_SELECTOR), "Tool Selector", [this] {
          PickTool(kPresetShapeTool, [this] { return Preset() && NativeShown(&Preset()->GetList()); },
                   "the preset-shape tool shows its list", [this] { OpenPresetGrid(); });
        });
      });
    });
  }

  bool PresetGridOpen() {
    CDropListGrid* pGrid = Preset() ? Preset()->GetList().GetGrid() : nullptr;
    return pGrid && pGrid->m_hWnd && NativeShown(pGrid);
  }

  // With the preset-shape grid open, a click on the circle's DOM item closes it and selects the circle.
  void OpenPresetGrid() {
    CDOMTreeCtrl* pTree = Main()->GetDOMBar() ? Main()->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pView->GetDocument()) : nullptr;
    HTREEITEM hCircle = pTree ? pTree->FindItem(Element(1)) : nullptr;
    RECT rc{};
    if (!hCircle || !NativeShown(pTree) || !pTree->GetItemRect(hCircle, &rc, TRUE)) {
      Check(false, "the DOM palette shows the circle's item");
      return Close();
    }
    const std::vector<std::string> item = ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2);
    Then(ClickMiddle(&Preset()->GetList()), [this] { return PresetGridOpen(); }, "a click on the preset list drops its grid", [this, item] {
      Then({"key", "Escape"}, [this] { return !PresetGridOpen(); }, "Escape closes the preset grid", [this, item] {
        // Dropped by the keyboard, the grid holds the pointer with no button down.
        Then({"key", "space"}, [this] { return PresetGridOpen(); }, "Space drops the preset grid again", [this, item] {
          Then(std::vector<std::string>{"wait", "300", "move"} + item + std::vector<std::string>{"click", "1"},
               [this] { return !PresetGridOpen() && SelectedElement() == Element(1); },
               "a click on the circle's DOM item closes the preset grid and selects the circle", [this] { m_starter.OnPresent(m_pView); });
        });
      });
    });
  }

  // The gradient page, run as its style runs it.
  void RunGradientPage() {
    SetGradientPickerRunner(&RunWatchedGradientPage);
    WaitFor([] { return s_pPage && NativeShown(&s_pPage->List()) && CountScreenDifferences(&s_pPage->List()) == 0; },
            [this](bool bShown) {
              Check(bShown, "the gradient page shows its drop list");
              if (!bShown) return EndPage();
              WhenSettled(s_pPage, [this] { ClickTheAngle(); });
            });
    m_style.EditStyle();  // runs the page until it ends
    SetGradientPickerRunner(nullptr);
    Close();
  }

  static bool GradientGridOpen() {
    CDropListGrid* pGrid = s_pPage ? s_pPage->List().GetGrid() : nullptr;
    return pGrid && pGrid->m_hWnd && NativeShown(pGrid);
  }

  // With the gradient grid open, a click on the Angle field closes it, and the field takes 45.
  void ClickTheAngle() {
    CWnd* pField = s_pPage->AngleEdit().GetField();
    Then(ClickMiddle(&s_pPage->List()), [] { return GradientGridOpen(); }, "a click on the gradient list drops its grid", [this, pField] {
      Then({"key", "Escape"}, [] { return !GradientGridOpen(); }, "Escape closes the gradient grid", [this, pField] {
        Then({"key", "alt+Down"}, [] { return GradientGridOpen(); }, "Alt+Down drops the gradient grid again", [this, pField] {
          Then(std::vector<std::string>{"wait", "300"} + ClickMiddle(pField), [] { return !GradientGridOpen(); }, "a click on the Angle field closes the gradient grid", [this, pField] {
            Then(std::vector<std::string>{"key", "ctrl+a"} + TypingOf("45"), [pField] { return NativeText(pField) == "45"; },
                 "the Angle field clicked takes 45 typed next", [this] { EndPage(); });
          });
        });
      });
    });
  }

  void EndPage() {
    if (GradientGridOpen()) ReleaseCapture();
    if (s_pPage) s_pPage->EndDialog(IDCANCEL);
  }

  CFCStyleGradient m_style;
  CPageStarter m_starter{[this] { RunGradientPage(); }};
};

}  // namespace

int GridClickWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CGridClickCheck>(argc, argv, "grid click", "grids.svg",
                                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                          "<rect x=\"30\" y=\"30\" width=\"60\" height=\"60\" fill=\"#ff8000\"/>\n"
                                          "<circle cx=\"200\" cy=\"100\" r=\"30\" fill=\"blue\"/>\n</svg>\n");
}

}  // namespace GridClickWindowTest_cpp
