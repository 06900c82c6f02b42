// Under an X server, with and without a window manager, with real input through XTEST: over a
// selected rectangle that has no effect, Object > Effect offers Effect Editor enabled where Edit
// Effect is disabled, and the selection's context menu offers it too: E, T typed in the context
// menu open the filter editor's tab on a new filter. Exit status 0 on success, 1 on a failure
// (each printed), 77 without a display.

#include "FilterEditorSteps.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace EffectEditorMenuWindowTest_cpp {

namespace {

const char kPlainDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
    "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";

bool ItemEnabled(const char* pszLabel) {
  GtkWidget* pItem = ShownMenuItem(pszLabel);
  return pItem && gtk_widget_is_sensitive(pItem);
}

bool NoMenu() {
  int rect[4];
  return !ShownPopupMenu(rect);
}

class CEffectEditorMenuCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void Start() override {
    m_pt = m_pCanvas->WorldToClientPoint(150, 130);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, m_pt.x, m_pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pCanvas->GetDocument()->GetSelectionCount() == 1; }, "a click selects the rectangle",
         [this] { FromTheMenuBar(); });
  }

  void FromTheMenuBar() {
    Then({"key", "alt+o", "key", "e"}, [] { return ShownMenuItem("Effect Editor...") != nullptr; },
         "Object > Effect holds Effect Editor", [this] {
           Check(ItemEnabled("Effect Editor..."), "Effect Editor is enabled over an element without an effect");
           Check(ShownMenuItem("Edit Effect...") && !ItemEnabled("Edit Effect..."),
                 "Edit Effect is disabled there, as it needs an effect");
           Then({"key", "Escape", "key", "Escape"}, NoMenu, "Escape closes the menus", [this] { FromTheContextMenu(); });
         });
  }

  void FromTheContextMenu() {
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, m_pt.x, m_pt.y) + std::vector<std::string>{"click", "3"},
         [] { return ShownMenuItem("Effect") != nullptr; }, "a right click shows the selection's menu", [this] {
           Then({"key", "e"}, [] { return ItemEnabled("Effect Editor..."); }, "the context menu's Effect offers Effect Editor",
                [this] {
                  Then({"key", "t"}, [this] { return m_pEditor && m_pEditor->GetEditorDoc(); },
                       "Effect Editor opens the filter editor's tab", [this] {
                         Check(!m_pEditor->GetDiagram().Nodes().empty(), "the editor shows a new filter's diagram");
                         Close();
                       });
                });
         });
  }

  POINT m_pt{0, 0};
};

}  // namespace

int EffectEditorMenuWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "effect-editor-menu", "effect editor menu window test", kPlainDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CEffectEditorMenuCheck>(app); });
}

}  // namespace EffectEditorMenuWindowTest_cpp
