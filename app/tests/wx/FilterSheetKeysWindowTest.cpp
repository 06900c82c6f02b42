// Under an X server, with real input through XTEST from the input helper's own process, the
// filter editor's property sheets and the keyboard:
// - Flood: 0.25 typed into the opacity field is committed a second later as one step, not one
//   per key, and the flood's result renders again. Ctrl+Z typed in the field takes that one
//   step back, in the field and the rendering too; a second Ctrl+Z leaves the sheet open (its
//   selection stays), and a digit typed after it lands in the field.
// - Offset: Tab from X reaches Y and Shift+Tab goes back; the digits typed after each land in
//   the field reached, and each field commits as the keyboard leaves it, or as a click on
//   another node closes the sheet within the second the last key waits.
// - Convolve Matrix: the edge mode list shows "Duplicate" whole on the screen, its descender
//   inside the list; Tab walks Divisor, Bias, Edge Mode, Preserve Alpha, Unit Length X and One
//   Value (Y is off) in the layout's order, then OK, Cancel, the page tabs and Divisor again,
//   Shift+Tab back the same way; a digit typed in Bias lands there.
// - Offset opened by a double click on its node: digits and BackSpace typed at once, before any
//   click, land in X, which shows its text selected, and Return (OK) stores them; opened so
//   again, Tab goes X, Y, OK, Cancel and X (one page: no tabs), Shift+Tab back.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

#include "FilterEditorSteps.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/AttributeNames.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace FilterSheetKeysWindowTest_cpp {

namespace {

const char kKeysDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
    "<defs><filter id=\"f\">\n"
    "<feFlood flood-color=\"red\" flood-opacity=\"0.5\" result=\"fl\"/>\n"
    "<feOffset in=\"SourceGraphic\" dx=\"2\" result=\"off\"/>\n"
    "<feConvolveMatrix in=\"SourceGraphic\" order=\"3\" kernelMatrix=\"0 0 0 0 1 0 0 0 0\" result=\"conv\"/>\n"
    "</filter></defs>\n"
    "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";

class CSheetKeysCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void OnCanvas() override { PlaceSheetAt(620, 420); }

  void Start() override { EditShowingNodes(150, 130, {"fl", "off", "conv"}, [this] { OpenFlood(); }); }

  VIVectorObject* Primitive(const char* pszResult) const {
    CDiagNodeWithPreview* pNode = m_pEditor->GetDiagram().FindNodeByName(pszResult);
    return pNode ? pNode->GetPrimitive() : nullptr;
  }
  double Real(const char* pszResult, int nAttr) const {
    double d = -999;
    CFePropertyPage::GetPrimitiveRealProperty(Primitive(pszResult), nAttr, d);
    return d;
  }
  CHistory& History() const { return m_pEditor->GetEditorDoc()->GetHistory(); }
  // A click on the node opens its sheet: next() once its page shows on the screen.
  void ClickNode(const char* pszResult, std::function<bool()> shown, std::function<void()> next) {
    const POINT pt = NodeCentre(m_pEditor->GetDiagram().FindNodeByName(pszResult));
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this, pszResult, shown] {
           return Sheet() && CFePropertyPage::s_pPrimitive == Primitive(pszResult) && Sheet()->GetActivePage() &&
                  NativeShown(Sheet()->GetActivePage()) && shown();
         },
         std::string("a click on the ") + pszResult + " node opened its sheet", next);
  }
  // A click in the numeric field, all its text selected by Ctrl+A.
  static std::vector<std::string> ClickInto(CKNumEdit& edit) {
    RECT rc;
    edit.GetField()->GetClientRect(&rc);
    return std::vector<std::string>{"move"} + ScreenWords(edit.GetField(), rc.right / 2, rc.bottom / 2) +
           std::vector<std::string>{"click", "1", "key", "ctrl+a"};
  }

  // Flood: one typed value, one step
  // ==========================================================================================

  void OpenFlood() {
    ClickNode("fl", [] { return ActivePage<CFeFloodPPG>() && NativeText(ActivePage<CFeFloodPPG>()->m_opacity.GetField()) == "0.500"; },
              [this] { TypeOpacity(); });
  }

  void TypeOpacity() {
    m_nSteps = History().GetCount();
    m_preview = PreviewBytes("fl");
    CFeFloodPPG* pPage = ActivePage<CFeFloodPPG>();
    Then(ClickInto(pPage->m_opacity) + TypingOf("0.25"),
         [this, pPage] {
           return Real("fl", kAttrFloodOpacity) == 0.25 && NativeText(pPage->m_opacity.GetField()) == "0.250" &&
                  !PreviewBytes("fl").empty() && PreviewBytes("fl") != m_preview;
         },
         "0.25 typed into the flood's opacity is committed a second later, and the flood renders again",
         [this] {
           Check(History().GetCount() == m_nSteps + 1 && History().GetCurrentIndex() == m_nSteps,
                 "the typed 0.25 is one step, not one per key (" + std::to_string(History().GetCount() - m_nSteps) + ")");
           UndoOnce();
         });
  }

  void UndoOnce() {
    CFeFloodPPG* pPage = ActivePage<CFeFloodPPG>();
    Then({"key", "ctrl+z"},
         [this, pPage] {
           return Real("fl", kAttrFloodOpacity) == 0.5 && History().GetCurrentIndex() == m_nSteps - 1 &&
                  NativeText(pPage->m_opacity.GetField()) == "0.500" && PreviewBytes("fl") == m_preview;
         },
         "one Ctrl+Z in the field brought back the old opacity, in the field and in the flood's rendering",
         [this] { UndoAgain(); });
  }

  // The digit typed after the second Ctrl+Z tells that the key has been handled.
  void UndoAgain() {
    CFeFloodPPG* pPage = ActivePage<CFeFloodPPG>();
    VIVectorObject* pFlood = Primitive("fl");
    Then({"key", "ctrl+z", "key", "3"},
         [pPage, pFlood] {
           return NativeText(pPage->m_opacity.GetField()).find('3') != std::string::npos && Sheet() &&
                  ActivePage<CFeFloodPPG>() == pPage && NativeShown(pPage) && CFePropertyPage::s_pPrimitive == pFlood;
         },
         "a second Ctrl+Z left the sheet open on the flood, and the digit typed after it landed in its field",
         [this] { OpenOffset(); });
  }

  // Offset: Tab and Shift+Tab between X and Y
  // ==========================================================================================

  void OpenOffset() {
    ClickNode("off", [] { return ActivePage<CFeOffsetPPG>() && NativeText(ActivePage<CFeOffsetPPG>()->m_dx.GetField()) == "2"; },
              [this] { TabToY(); });
  }

  void TabToY() {
    CFeOffsetPPG* pPage = ActivePage<CFeOffsetPPG>();
    Then(ClickInto(pPage->m_dx) + std::vector<std::string>{"key", "7", "key", "Tab", "key", "9"},
         [this, pPage] {
           return Real("off", kAttrDx) == 7 && GetFocus() == pPage->m_dy.GetField() && NativeText(pPage->m_dy.GetField()) == "9" &&
                  NativeText(pPage->m_dx.GetField()) == "7";
         },
         "Tab from the offset's X reached Y: X committed 7, the 9 typed after it landed in Y", [this] { TabBackToX(); });
  }

  void TabBackToX() {
    CFeOffsetPPG* pPage = ActivePage<CFeOffsetPPG>();
    Then({"key", "shift+Tab", "key", "5"},
         [this, pPage] {
           return Real("off", kAttrDy) == 9 && GetFocus() == pPage->m_dx.GetField() && NativeText(pPage->m_dx.GetField()) == "5" &&
                  NativeText(pPage->m_dy.GetField()) == "9";
         },
         "Shift+Tab from Y went back to X: Y committed 9, the 5 typed after it landed in X", [this] { OpenConvolve(); });
  }

  // Convolve Matrix: the layout's order
  // ==========================================================================================

  // The 5 typed in the offset's X waits for its commit as the click on another node closes the
  // sheet: it is committed, not lost with the sheet.
  void OpenConvolve() {
    ClickNode("conv", [] { return Sheet()->GetPageCount() == 2; }, [this] {
      Check(Real("off", kAttrDx) == 5, "the 5 typed in the offset's X was committed as a click on another node closed its sheet");
      CTabCtrl* pTab = Sheet()->GetTabControl();
      RECT rc{};
      pTab->GetItemRect(1, &rc);
      Then(std::vector<std::string>{"move"} + ScreenWords(pTab, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
               std::vector<std::string>{"click", "1"},
           [] { return ActivePage<CFeConvolveMatrix2PPG>() && NativeShown(ActivePage<CFeConvolveMatrix2PPG>()); },
           "a click on the Convolve Matrix tab shows its page", [this] {
             WaitFor([] { return DescenderRows(&ActivePage<CFeConvolveMatrix2PPG>()->EdgeMode()) >= 2; },
                     [this](bool bWhole) {
                       Check(bWhole, "the edge mode list shows \"Duplicate\" whole, its descender inside the list (" +
                                         std::to_string(DescenderRows(&ActivePage<CFeConvolveMatrix2PPG>()->EdgeMode())) +
                                         " rows)");
                       WalkConvolve();
                     },
                     3000);
           });
    });
  }

  void WalkConvolve() {
    CFeConvolveMatrix2PPG* pPage = ActivePage<CFeConvolveMatrix2PPG>();
    CWnd* pPreserveAlpha = pPage->GetDlgItem(CFeConvolveMatrix2PPG::IDC_PRESERVE_ALPHA);
    CWnd* pOneValue = pPage->GetDlgItem(CFeConvolveMatrix2PPG::IDC_ONE_VALUE);
    CWnd* pOk = Sheet()->GetDlgItem(IDOK);
    CWnd* pCancel = Sheet()->GetDlgItem(IDCANCEL);
    CWnd* pTabs = Sheet()->GetTabControl();
    m_walk = {{"Tab", pPage->Bias().GetField(), "Bias"},
              {"Tab", &pPage->EdgeMode(), "Edge Mode"},
              {"Tab", pPreserveAlpha, "Preserve Alpha"},
              {"Tab", pPage->UnitX().GetField(), "Unit Length X"},
              {"Tab", pOneValue, "One Value"},
              {"Tab", pOk, "OK"},
              {"Tab", pCancel, "Cancel"},
              {"Tab", pTabs, "the page tabs"},
              {"Tab", pPage->Divisor().GetField(), "Divisor"},
              {"shift+Tab", pTabs, "the page tabs"},
              {"shift+Tab", pCancel, "Cancel"},
              {"shift+Tab", pOk, "OK"},
              {"shift+Tab", pOneValue, "One Value"},
              {"shift+Tab", pPage->UnitX().GetField(), "Unit Length X"},
              {"shift+Tab", pPreserveAlpha, "Preserve Alpha"},
              {"shift+Tab", &pPage->EdgeMode(), "Edge Mode"},
              {"shift+Tab", pPage->Bias().GetField(), "Bias"},
              {"shift+Tab", pPage->Divisor().GetField(), "Divisor"}};
    Then(ClickInto(pPage->Divisor()), [pPage] { return GetFocus() == pPage->Divisor().GetField(); },
         "a click puts the keyboard in the divisor", [this] { Walk(0, "Divisor", [this] { TypeInBias(); }); });
  }

  // The rows of a drop list's text the screen shows below the text's baseline (the foot of its
  // first letter's stem) and above the list's bottom edge: the descenders' rows; 0 when the
  // text runs into the edge, cut there. The text is the ink darker than mid grey, left of the
  // arrow.
  static int DescenderRows(CWnd* pCombo) {
    wxWindow* pNative = pCombo ? CWxHost::GetNativeWindow(pCombo) : nullptr;
    GtkWidget* pWidget = pNative ? pNative->GetHandle() : nullptr;
    if (!pWidget || !gtk_widget_get_mapped(pWidget)) return 0;
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &x, &y);
    const int w = gtk_widget_get_allocated_width(pWidget), h = gtk_widget_get_allocated_height(pWidget);
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(pTop), x, y, w, h);
    if (!pPixbuf) return 0;
    const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
    const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
    const auto ink = [&](int col, int row) {
      const guchar* p = pPixels + row * nStride + col * nChannels;
      return p[0] + p[1] + p[2] < 3 * 128;
    };
    const int nTextRight = w - h - 4;  // the arrow stands in the last square
    int nStem = -1;
    for (int col = 2; col < nTextRight && nStem < 0; ++col)
      for (int row = 2; row < h - 2; ++row)
        if (ink(col, row)) nStem = col;
    int nBaseline = -1;
    for (int row = 0; nStem >= 0 && row < h; ++row)
      if (ink(nStem, row)) nBaseline = row;
    int nRows = 0;
    bool bAtEdge = false;
    for (int row = nBaseline + 1; nBaseline >= 0 && row < h; ++row) {
      bool bInk = false;
      for (int col = nStem; col < nTextRight && !bInk; ++col) bInk = ink(col, row);
      if (bInk) ++nRows;
      bAtEdge = bAtEdge || (bInk && row >= h - 2);
    }
    g_object_unref(pPixbuf);
    return bAtEdge ? 0 : nRows;
  }

  struct SStop {
    const char* pszKey;
    CWnd* pFocus;
    const char* pszName;
  };

  // Each key of m_walk in turn, from the stop named strStart; then() after the last.
  void Walk(size_t nStop, const std::string& strStart, std::function<void()> then) {
    if (nStop == m_walk.size()) return then();
    const SStop stop = m_walk[nStop];
    const std::string strFrom = nStop ? m_walk[nStop - 1].pszName : strStart;
    Then({"key", stop.pszKey}, [stop] { return GetFocus() == stop.pFocus; },
         std::string(stop.pszKey) + " from " + strFrom + " reached " + stop.pszName,
         [this, nStop, strStart, then] { Walk(nStop + 1, strStart, then); });
  }

  void TypeInBias() {
    CFeConvolveMatrix2PPG* pPage = ActivePage<CFeConvolveMatrix2PPG>();
    Then({"key", "Tab", "key", "3", "key", "shift+Tab"},
         [this, pPage] {
           return GetFocus() == pPage->Divisor().GetField() && NativeText(pPage->Bias().GetField()) == "3.0" &&
                  Real("conv", kAttrBias) == 3;
         },
         "3 typed in the bias, reached by Tab, landed there and was committed on Shift+Tab", [this] { TypeAsOffsetOpens(); });
  }

  // Offset opened by a double click: typing at once, Tab round the sheet
  // ==========================================================================================

  // A double click on the offset node opens its sheet afresh: next() once its page shows on the
  // screen with X's text selected.
  void DoubleClickOffset(const std::string& strWhat, std::function<void()> next) {
    const POINT pt = NodeCentre(m_pEditor->GetDiagram().FindNodeByName("off"));
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1", "click", "1"},
         [this] {
           CFeOffsetPPG* pPage = ActivePage<CFeOffsetPPG>();
           return Sheet() && CFePropertyPage::s_pPrimitive == Primitive("off") && pPage &&
                  NativeShown(pPage) && NativeTextSelected(pPage->m_dx.GetField());
         },
         strWhat, next);
  }

  void TypeAsOffsetOpens() {
    DoubleClickOffset("a double click on the offset node opened its sheet with X's text selected", [this] {
      Then({"key", "BackSpace", "key", "1", "key", "2", "key", "Return"},
           [this] { return Real("off", kAttrDx) == 12 && !NativeShown(Sheet()); },
           "BackSpace, 1 and 2 typed as the offset's sheet opened, before any click, landed in X, and Return (OK) stored 12",
           [this] { TabRoundOffset(); });
    });
  }

  void TabRoundOffset() {
    DoubleClickOffset("a second double click opened the offset's sheet again", [this] {
      CFeOffsetPPG* pPage = ActivePage<CFeOffsetPPG>();
      CWnd* pOk = Sheet()->GetDlgItem(IDOK);
      CWnd* pCancel = Sheet()->GetDlgItem(IDCANCEL);
      CWnd* pX = pPage->m_dx.GetField();
      CWnd* pY = pPage->m_dy.GetField();
      m_walk = {{"Tab", pY, "Y"},         {"Tab", pOk, "OK"},          {"Tab", pCancel, "Cancel"}, {"Tab", pX, "X"},
                {"shift+Tab", pCancel, "Cancel"}, {"shift+Tab", pOk, "OK"}, {"shift+Tab", pY, "Y"},  {"shift+Tab", pX, "X"}};
      Check(GetFocus() == pX, "the offset's sheet opened with the keyboard in X");
      Walk(0, "X", [this] { Close(); });
    });
  }

  // Whether the native text field shows all its text selected.
  static bool NativeTextSelected(CWnd* pField) {
    auto* pText = dynamic_cast<wxTextCtrl*>(pField ? CWxHost::GetNativeWindow(pField) : nullptr);
    if (!pText || pText->GetValue().empty()) return false;
    long nFrom = 0, nTo = 0;
    pText->GetSelection(&nFrom, &nTo);
    return nFrom == 0 && nTo == pText->GetLastPosition();
  }

  int m_nSteps = 0;
  std::vector<unsigned char> m_preview;
  std::vector<SStop> m_walk;
};

}  // namespace

int FilterSheetKeysWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "fesheetkeys", "filter sheet keys window test", kKeysDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CSheetKeysCheck>(app); });
}

}  // namespace FilterSheetKeysWindowTest_cpp
