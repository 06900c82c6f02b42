// Under an X server, with real input through XTEST from the input helper's own process: the
// toolkit's colour dialog, opened from the fill picker's colour grid (Other...) on a fresh
// profile, takes #123456 typed into its colour name, and the current-colour swatch dragged onto
// its sixteenth palette cell; Select leaves that colour among the host's custom colours. The
// program then stores its custom colours as at exit and loads them as at start, with the host's
// colours and the toolkit's own palette setting cleared between: the dialog opened again shows
// the colour in that cell on the screen.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "platform/ui/core/VUiHost.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace CustomColoursWindowTest_cpp {

namespace {

constexpr COLORREF kOrange = RGB(255, 128, 0), kChosen = RGB(0x12, 0x34, 0x56);
// The palette cell the colour goes to: the host keeps the dialog's first sixteen.
constexpr size_t kCell = 15;

std::string Hex(COLORREF cr) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "#%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
  return cr == CLR_INVALID ? "nothing" : sz;
}

// The shown widgets under pWidget that pass the test, depth first.
void CollectShown(GtkWidget* pWidget, const std::function<bool(GtkWidget*)>& test, std::vector<GtkWidget*>& found) {
  if (!gtk_widget_get_mapped(pWidget)) return;
  if (test(pWidget)) found.push_back(pWidget);
  if (!GTK_IS_CONTAINER(pWidget)) return;
  GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
  for (GList* p = pChildren; p; p = p->next) CollectShown(GTK_WIDGET(p->data), test, found);
  g_list_free(pChildren);
}

// The parts of the shown dialog a person uses, found by kind and place: the colour name field
// (the one field that is no spin button), the palette's cells (the drawing areas in a grid) in
// reading order, the current-colour swatch (the right one of the two other drawing areas), and
// the Select and Cancel buttons. Complete() says whether they all show.
struct SDialogParts {
  GtkWidget* pName = nullptr;
  std::vector<GtkWidget*> cells;
  GtkWidget* pSwatch = nullptr;
  GtkWidget* pSelect = nullptr;
  GtkWidget* pCancel = nullptr;

  SDialogParts() {
    GtkWidget* pDialog = ShownColourDialog();
    if (!ServerShows(pDialog)) return;
    std::vector<GtkWidget*> fields, areas;
    CollectShown(pDialog, [](GtkWidget* p) { return GTK_IS_ENTRY(p) && !GTK_IS_SPIN_BUTTON(p); }, fields);
    CollectShown(pDialog, [](GtkWidget* p) { return GTK_IS_DRAWING_AREA(p); }, areas);
    if (fields.size() == 1) pName = fields[0];
    auto place = [pDialog](GtkWidget* p) {
      int x = 0, y = 0;
      gtk_widget_translate_coordinates(p, pDialog, 0, 0, &x, &y);
      return std::pair(y, x);
    };
    std::vector<GtkWidget*> swatches;
    for (GtkWidget* p : areas) {
      GtkWidget* pFrame = gtk_widget_get_parent(p);
      (pFrame && GTK_IS_GRID(gtk_widget_get_parent(pFrame)) ? cells : swatches).push_back(p);
    }
    std::sort(cells.begin(), cells.end(), [&place](GtkWidget* a, GtkWidget* b) { return place(a) < place(b); });
    if (swatches.size() == 2) pSwatch = place(swatches[0]).second > place(swatches[1]).second ? swatches[0] : swatches[1];
    g_object_get(pDialog, "ok-button", &pSelect, "cancel-button", &pCancel, nullptr);
    // The dialog holds the buttons: the references g_object_get added are not needed.
    if (pSelect) g_object_unref(pSelect);
    if (pCancel) g_object_unref(pCancel);
  }
  bool Complete() const {
    return pName && cells.size() > kCell && pSwatch && pSelect && gtk_widget_get_mapped(pSelect) && pCancel &&
           gtk_widget_get_mapped(pCancel);
  }
};

using Words = std::vector<std::string>;

class CCustomColoursCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override {
    bool bNone = true;
    for (COLORREF cr : KGetUiHost()->GetCustomColors()) bNone = bNone && cr == VUiHost::kNoCustomColor;
    Check(bNone, "a fresh profile gives the colour dialog no custom colours");
    SelectTheRectangle();
  }

  static Words ClickAt(GtkWidget* pWidget) { return Words{"move"} + WidgetMiddleWords(pWidget) + Words{"click", "1"}; }
  static COLORREF CellOnScreen() {
    SDialogParts parts;
    return parts.Complete() ? WidgetMiddleOnScreen(parts.cells[kCell]) : CLR_INVALID;
  }

  void SelectTheRectangle() {
    const POINT pt = m_pView->WorldToClientPoint(60, 60);
    Then(Words{"move"} + ScreenWords(m_pView, pt.x, pt.y) + Words{"click", "1"},
         [this] { return SelectedElement() && CanvasAt(60, 60) == kOrange; }, "a click selects the orange rectangle", [this] {
           ClickFillStrokeTab([this] { return NativeShown(&FillStrokePage()->m_fillPicker.GetStyleButton()); },
                              "the Fill and Stroke tab shows the fill picker", [this] { OpenDialog([this] { AddTheColour(); }); });
         });
  }

  // The fill's swatch opens the colour grid; End and Return choose its Other... button, which
  // opens the colour dialog.
  void OpenDialog(std::function<void()> next) {
    CPSCStyleButton& swatch = FillStrokePage()->m_fillPicker.GetStyleButton();
    RECT rc{};
    swatch.GetClientRect(&rc);
    Then(Words{"move"} + ScreenWords(&swatch, rc.right / 2, rc.bottom / 2) + Words{"click", "1"}, [this] { return ColourGrid() != nullptr; },
         "a click on the fill's swatch opens the colour grid", [this, next] {
           Then({"key", "End", "wait", "100", "key", "Return"}, [] { return SDialogParts().Complete(); },
                "the grid's Other... opens the colour dialog with its name field, palette, swatch and buttons", next);
         });
  }

  // Within the dialog: a step that does not come lets the button go and closes the dialog with
  // Escape before the run ends, so that its modal run does not hold the program open.
  void InDialog(const Words& input, std::function<bool()> state, const std::string& strWhat, std::function<void()> next) {
    SendAndCheck(input, std::move(state), strWhat, std::move(next), [this] {
      SendInput({"up", "1", "key", "Escape"}, [this](bool) { WaitFor([] { return !ShownColourDialog(); }, [this](bool) { Close(); }); });
    });
  }
  // Steps nFirst to nLast of the pointer's path in nSteps from the middle of one widget to the
  // middle of another.
  static Words Path(GtkWidget* pFrom, GtkWidget* pTo, int nSteps, int nFirst, int nLast) {
    const Words from = WidgetMiddleWords(pFrom), to = WidgetMiddleWords(pTo);
    Words words;
    if (from.size() != 2 || to.size() != 2) return words;
    const int x0 = std::stoi(from[0]), y0 = std::stoi(from[1]), x1 = std::stoi(to[0]), y1 = std::stoi(to[1]);
    for (int i = nFirst; i <= nLast; ++i)
      words = words + Words{"move", std::to_string(x0 + (x1 - x0) * i / nSteps), std::to_string(y0 + (y1 - y0) * i / nSteps), "wait", "30"};
    return words;
  }

  // #123456 typed into the colour name, the swatch dragged onto the cell, then Select. The drag
  // goes as a hand's does, each part once the toolkit has seen the one before: the button down on
  // the swatch and a few steps until the drag begins, on to the cell until the drag hovers there,
  // and the button up.
  void AddTheColour() {
    InDialog(ClickAt(SDialogParts().pName) + Words{"wait", "200", "key", "ctrl+a", "type", "#123456", "key", "Tab"},
             [] { return WidgetMiddleOnScreen(SDialogParts().pSwatch) == kChosen; }, "the typed colour name shows in the swatch", [this] {
               const SDialogParts parts;
               g_signal_connect(parts.pSwatch, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer p) {
                                  *static_cast<bool*>(p) = true;
                                }),
                                &m_bDragging);
               g_signal_connect(parts.cells[kCell], "drag-motion", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint, gint, guint, gpointer p) {
                                  *static_cast<bool*>(p) = true;
                                  return FALSE;
                                }),
                                &m_bOverCell);
               InDialog(Words{"move"} + WidgetMiddleWords(parts.pSwatch) + Words{"wait", "100", "down", "1"} +
                            Path(parts.pSwatch, parts.cells[kCell], 20, 1, 4),
                        [this] { return m_bDragging; }, "the swatch held and moved begins a drag", [this] {
                          const SDialogParts now;
                          InDialog(Path(now.pSwatch, now.cells[kCell], 20, 5, 20), [this] { return m_bOverCell; },
                                   "the drag reaches the palette cell", [this] {
                                     InDialog({"up", "1"}, [] { return CellOnScreen() == kChosen; },
                                              "the swatch dropped on a palette cell shows its colour there", [this] { Select(); });
                                   });
                        });
             });
  }

  void Select() {
    InDialog(ClickAt(SDialogParts().pSelect), [] { return !ShownColourDialog(); }, "Select closes the dialog", [this] {
      const COLORREF cr = KGetUiHost()->GetCustomColors()[kCell];
      Check(cr == kChosen, "the host keeps the dropped colour among its custom colours, not " + Hex(cr));
      Restart();
    });
  }

  // What an exit and a new start do with the custom colours; nothing else carries them over.
  void Restart() {
    m_app.SaveHostCustomColors();
    VUiHost::CustomColors none;
    none.fill(VUiHost::kNoCustomColor);
    KGetUiHost()->SetCustomColors(none);
    gtk_settings_reset_property(gtk_settings_get_default(), "gtk-color-palette");
    m_app.LoadHostCustomColors();
    OpenDialog([this] {
      WaitFor([] { return CellOnScreen() == kChosen; }, [this](bool bShown) {
        Check(bShown, "after the restart the palette cell shows " + Hex(kChosen) + ", not " + Hex(CellOnScreen()));
        InDialog(ClickAt(SDialogParts().pCancel), [] { return !ShownColourDialog(); }, "Cancel closes the dialog", [this] { Close(); });
      });
    });
  }

  bool m_bDragging = false, m_bOverCell = false;
};

}  // namespace

int CustomColoursWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CCustomColoursCheck>(argc, argv, "custom colours", "colours.svg",
                                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">\n"
                                              "<rect x=\"30\" y=\"30\" width=\"60\" height=\"60\" fill=\"#ff8000\"/>\n</svg>\n");
}

}  // namespace CustomColoursWindowTest_cpp
