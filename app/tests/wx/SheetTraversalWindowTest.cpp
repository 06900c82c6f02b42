// Under an X server, with real input through XTEST from the input helper's own process, the
// keyboard through the filter editor's sheets, where it used to be held or to blank the page:
// - Convolve Matrix, Kernel Matrix page: Shift+Tab from the grid's first cell leaves the grid
//   for the page tabs, and the page still shows its fields and labels on the screen once the tabs
//   show they have the keyboard; Tab from the tabs comes back into the grid, its page shown
//   still; Tab goes cell by cell, row after row, to the last cell, and one more Tab reaches the
//   Order X field, where a typed digit lands; Shift+Tab goes back into the grid, Shift+Tab there
//   to the cell before, and Ctrl+Tab from that cell inside the grid leaves it at once for Order X;
//   Ctrl+PageDown there shows the next page, the keyboard in its first field.
// - Diffuse and Specular Lighting: Tab from the last number field reaches the Color well, which
//   shows its ring; Space and Return there open its colours, Escape closes them.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

#include "FilterEditorSteps.h"
#include "app/filtereditor/FeMatrixPages.h"
#include "app/filtereditor/FePages.h"
#include "platform/ui/wx/CWxHost.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/grid.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace SheetTraversalWindowTest_cpp {

namespace {

const char kTraversalDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
    "<defs><filter id=\"f\">\n"
    "<feConvolveMatrix in=\"SourceGraphic\" order=\"3\" kernelMatrix=\"0 0 0 0 1 0 0 0 0\" result=\"conv\"/>\n"
    "<feDiffuseLighting in=\"SourceGraphic\" diffuseConstant=\"1\" result=\"dif\"><feDistantLight/></feDiffuseLighting>\n"
    "<feSpecularLighting in=\"SourceGraphic\" specularExponent=\"2\" result=\"spec\"><feDistantLight/></feSpecularLighting>\n"
    "</filter></defs>\n"
    "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";

class CTraversalCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void OnCanvas() override { PlaceSheetAt(620, 420); }

  void Start() override { EditShowingNodes(150, 130, {"conv", "dif", "spec"}, [this] { OpenKernel(); }); }

  static CWnd* Tabs() { return Sheet() ? Sheet()->GetTabControl() : nullptr; }
  static std::vector<std::string> ClickAt(CWnd* pWnd, int x, int y) {
    return std::vector<std::string>{"move"} + ScreenWords(pWnd, x, y) + std::vector<std::string>{"click", "1"};
  }
  // A click on the node opens its sheet; a click on the tab shows the page: next() once the page
  // shows on the screen and shown() holds.
  void OpenPage(const char* pszResult, int nTab, std::function<bool()> shown, const std::string& strWhat,
                std::function<void()> next) {
    const POINT pt = NodeCentre(m_pEditor->GetDiagram().FindNodeByName(pszResult));
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [] { return Sheet() && Sheet()->GetActivePage() && NativeShown(Sheet()->GetActivePage()) && Tabs(); },
         std::string("a click on the ") + pszResult + " node opened its sheet", [nTab, shown, strWhat, next, this] {
           RECT rc{};
           Sheet()->GetTabControl()->GetItemRect(nTab, &rc);
           Then(ClickAt(Tabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2),
                [shown] { return NativeShown(Sheet()->GetActivePage()) && shown(); }, strWhat, next);
         });
  }

  // Screen pixels darker than mid grey inside the window's native widget, as the X server shows
  // it: a field's or a label's text; none where the page went blank.
  static int InkOnScreen(CWnd* pWnd) {
    wxWindow* pNative = pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr;
    GtkWidget* pWidget = pNative ? pNative->GetHandle() : nullptr;
    if (!pWidget || !gtk_widget_get_mapped(pWidget)) return 0;
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &x, &y);
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(pTop), x, y, gtk_widget_get_allocated_width(pWidget),
                                                    gtk_widget_get_allocated_height(pWidget));
    if (!pPixbuf) return 0;
    const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
    const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
    int nInk = 0;
    for (int row = 0; row < gdk_pixbuf_get_height(pPixbuf); ++row)
      for (int col = 0; col < gdk_pixbuf_get_width(pPixbuf); ++col) {
        const guchar* p = pPixels + row * nStride + col * nChannels;
        nInk += p[0] + p[1] + p[2] < 3 * 128;
      }
    g_object_unref(pPixbuf);
    return nInk;
  }
  // Whether the screen shows the tab strip's row of tabs as its bitmap has it (with the ring of
  // the keyboard when the strip has it): the strip has painted since the keyboard came or went.
  static bool TabRowOnScreen() {
    auto* pTabs = dynamic_cast<CTabCtrl*>(Tabs());
    const CDib32* pDib = pTabs ? pTabs->GetBackingDib() : nullptr;
    const std::vector<COLORREF> screen = pTabs ? ReadScreen(pTabs) : std::vector<COLORREF>();
    if (!pDib || pDib->IsEmpty() || screen.size() != static_cast<size_t>(pDib->GetWidth()) * pDib->GetHeight()) return false;
    for (int y = 0; y < pTabs->GetRowHeight() && y < pDib->GetHeight(); ++y)
      for (int x = 0; x < pDib->GetWidth(); ++x)
        if (screen[static_cast<size_t>(y) * pDib->GetWidth() + x] != pDib->GetPixel(x, y)) return false;
    return true;
  }
  // The Kernel Matrix page shows its fields' numbers and its labels on the screen.
  static bool KernelPageDrawn() {
    CFeConvolveMatrixPPG* pPage = ActivePage<CFeConvolveMatrixPPG>();
    if (!pPage) return false;
    CWnd* pLink = pPage->GetDlgItem(CFeConvolveMatrixPPG::IDC_LINK);
    return InkOnScreen(pPage->OrderX().GetField()) > 0 && InkOnScreen(pPage->TargetY().GetField()) > 0 && InkOnScreen(pLink) > 0;
  }

  static wxGrid* GridOf(CFeConvolveMatrixPPG* pPage) {
    return pPage ? dynamic_cast<wxGrid*>(CWxHost::GetNativeWindow(&pPage->Grid())) : nullptr;
  }
  // The keyboard is in the grid (its cells' window or a cell's editor), at the cell.
  static bool InGrid() {
    wxGrid* pGrid = GridOf(ActivePage<CFeConvolveMatrixPPG>());
    bool bInside = false;
    for (wxWindow* p = wxWindow::FindFocus(); p && pGrid && !bInside; p = p->GetParent()) bInside = p == pGrid;
    return bInside;
  }
  static bool InGridAt(int nRow, int nColumn) {
    wxGrid* pGrid = GridOf(ActivePage<CFeConvolveMatrixPPG>());
    return InGrid() && pGrid->GetGridCursorRow() == nRow && pGrid->GetGridCursorCol() == nColumn;
  }
  static bool Focused(CWnd* pWnd) { return pWnd && GetFocus() == pWnd && wxWindow::FindFocus() == CWxHost::GetNativeWindow(pWnd); }

  // Convolve Matrix: out of the grid and back
  // ==========================================================================================

  void OpenKernel() {
    OpenPage("conv", 0, [] { return GridOf(ActivePage<CFeConvolveMatrixPPG>()) && KernelPageDrawn(); },
             "the Kernel Matrix tab shows its grid and its fields", [this] { ShiftTabToTabs(); });
  }

  void ShiftTabToTabs() {
    CFeConvolveMatrixPPG* pPage = ActivePage<CFeConvolveMatrixPPG>();
    wxGrid* pGrid = GridOf(pPage);
    const wxRect rc = pGrid->CellToRect(0, 0);
    const wxPoint pt = pGrid->GetGridWindow()->ClientToScreen(wxPoint(rc.x + rc.width / 2, rc.y + rc.height / 2));
    Then({"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"}, [] { return InGridAt(0, 0); },
         "a click put the keyboard in the grid's first cell", [this] {
           Then({"key", "shift+Tab"}, [] { return Focused(Tabs()) && TabRowOnScreen() && KernelPageDrawn(); },
                "Shift+Tab from the grid's first cell reached the page tabs, the page still drawn on the screen",
                [this] { TabIntoGrid(); });
         });
  }

  void TabIntoGrid() {
    Then({"key", "Tab"}, [] { return InGridAt(0, 0) && TabRowOnScreen() && KernelPageDrawn(); },
         "Tab from the page tabs came back to the grid's first cell, the page still drawn on the screen",
         [this] { TabThroughCells(); });
  }

  void TabThroughCells() {
    std::vector<std::string> keys;
    for (int n = 0; n < 8; ++n) keys = keys + std::vector<std::string>{"key", "Tab"};
    Then(keys, [] { return InGridAt(2, 2); }, "eight Tabs went cell by cell, row after row, to the grid's last cell",
         [this] { TabOutOfGrid(); });
  }

  void TabOutOfGrid() {
    CFeConvolveMatrixPPG* pPage = ActivePage<CFeConvolveMatrixPPG>();
    Then({"key", "Tab", "key", "4"},
         [pPage] { return Focused(pPage->OrderX().GetField()) && NativeText(pPage->OrderX().GetField()) == "4"; },
         "Tab from the last cell left the grid for Order X, where the 4 typed after it landed", [this] { CtrlTabOut(); });
  }

  void CtrlTabOut() {
    CFeConvolveMatrixPPG* pPage = ActivePage<CFeConvolveMatrixPPG>();
    Then({"key", "shift+Tab"}, [] { return InGrid(); }, "Shift+Tab from Order X went back into the grid", [this, pPage] {
      wxGrid* pGrid = GridOf(pPage);
      const int nRow = pGrid->GetGridCursorRow(), nColumn = pGrid->GetGridCursorCol();
      Check(nRow > 0 || nColumn > 0, "the grid took the keyboard back past its first cell");
      Then({"key", "shift+Tab"},
           [pGrid, nRow, nColumn] { return InGrid() && pGrid->GetGridCursorRow() * 100 + pGrid->GetGridCursorCol() < nRow * 100 + nColumn; },
           "Shift+Tab there moved to the cell before, inside the grid", [this, pPage] {
             Then({"key", "ctrl+Tab"}, [pPage] { return Focused(pPage->OrderX().GetField()); },
                  "Ctrl+Tab from a cell inside the grid left it at once for Order X", [this] { NextPage(); });
           });
    });
  }

  void NextPage() {
    Then({"key", "ctrl+Page_Down"},
         [] {
           CFeConvolveMatrix2PPG* pPage = ActivePage<CFeConvolveMatrix2PPG>();
           return pPage && NativeShown(pPage) && Focused(pPage->Divisor().GetField());
         },
         "Ctrl+PageDown from Order X showed the next page, the keyboard in its first field", [this] { OpenDiffuse(); });
  }

  // Lighting: the colour well
  // ==========================================================================================

  // From the page's last number field, Tab reaches the well, which shows its ring; each key
  // opens its colours (they hold the pointer) and Escape closes them, the well keeping the
  // keyboard; then next().
  void TabToWell(CFeLightingPage* pPage, UINT nLastField, const std::string& strField, std::vector<const char*> openKeys,
                 std::function<void()> next) {
    CWnd* pField = pPage->GetEdit(nLastField)->GetField();
    RECT rc{};
    pField->GetClientRect(&rc);
    CFC* pWell = &pPage->m_colour;
    Then(ClickAt(pField, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"key", "Tab"},
         [pWell] {
           const CDib32* pDib = pWell->GetBackingDib();
           return Focused(pWell) && ShowsItsBitmap(pWell) && pDib && pDib->GetPixel(2, 2) == RGB(0, 0, 0) &&
                  pDib->GetPixel(3, 3) == RGB(255, 255, 255);
         },
         "Tab from " + strField + " reached the Color well, which shows its ring", [this, pWell, openKeys, next] {
           OpenColours(pWell, openKeys, 0, next);
         });
  }
  void OpenColours(CFC* pWell, std::vector<const char*> keys, size_t nKey, std::function<void()> next) {
    if (nKey == keys.size()) return next();
    const std::string strKey = keys[nKey];
    Then({"key", strKey}, [pWell] { return GetCapture() && GetCapture() != pWell && NativeShown(GetCapture()); },
         strKey + " on the well opened its colours", [this, pWell, keys, nKey, next] {
           Then({"key", "Escape"}, [pWell] { return !GetCapture() && Focused(pWell); },
                "Escape closed the colours, the well keeping the keyboard",
                [this, pWell, keys, nKey, next] { OpenColours(pWell, keys, nKey + 1, next); });
         });
  }

  void OpenDiffuse() {
    OpenPage("dif", 1, [] { return ActivePage<CFeDiffuseLightingPPG>() != nullptr; }, "the Diffuse Lighting tab shows its page",
             [this] {
               TabToWell(ActivePage<CFeDiffuseLightingPPG>(), 2104, "Diffuse Constant", {"space", "Return"},
                         [this] { OpenSpecular(); });
             });
  }

  void OpenSpecular() {
    OpenPage("spec", 1, [] { return ActivePage<CFeSpecularLightingPPG>() != nullptr; },
             "the Specular Lighting tab shows its page", [this] {
               TabToWell(ActivePage<CFeSpecularLightingPPG>(), 2011, "Specular Exponent", {"Return"}, [this] { Close(); });
             });
  }
};

}  // namespace

int SheetTraversalWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "sheettraversal", "sheet traversal window test", kTraversalDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CTraversalCheck>(app); });
}

}  // namespace SheetTraversalWindowTest_cpp
