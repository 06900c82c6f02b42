// Under an X server, with and without a window manager, with real input through XTEST from the
// input helper's own process: a new ID typed into the properties palette with Return, then File >
// Close and No. With no drawing open the Tool Options' Zoom field is disabled, and the main
// window's keys work at once: Ctrl+N opens the New Image dialog, Ctrl+O the file chooser, and
// Ctrl+O again after a click on the empty frame and after File > New from the menu.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CPropPages.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/tools/ToolDialogs.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace NoDrawingKeysWindowTest_cpp {

namespace {

class CNoDrawingKeysCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { TypeAnId(); }

  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  CXMLIDEdit* IdField() {
    CPropertiesDlg* pDlg = Palette();
    auto* pStrip = pDlg ? dynamic_cast<CPropCommonAttributesDlg*>(pDlg->GetIdStrip()) : nullptr;
    return pStrip ? &pStrip->m_edit : nullptr;
  }
  // The Tool Options' Zoom field (the selection tool's options), or null.
  CWnd* ZoomField() {
    CToolOptionsDlg* pOptions = Main() && Main()->GetToolOptionsBar() ? Main()->GetToolOptionsBar()->GetToolOptionsDlg() : nullptr;
    auto* pToolDlg = dynamic_cast<CToolMagnifyDlg3*>(pOptions ? pOptions->GetToolDialog() : nullptr);
    return pToolDlg ? pToolDlg->GetZoomEdit().GetField() : nullptr;
  }
  // Whether the toolkit shows the Zoom field enabled (white, taking keys).
  bool ZoomShownEnabled() {
    wxWindow* pNative = ZoomField() ? CWxHost::GetNativeWindow(ZoomField()) : nullptr;
    return pNative && gtk_widget_is_sensitive(pNative->GetHandle());
  }
  std::string SelectedId() {
    VIVectorObject* pSelected = m_pView ? SelectedElement() : nullptr;
    return pSelected ? std::string(CVectorPropertyUtility().GetIdString(pSelected)) : std::string();
  }

  // A click selects the circle; a double click on the ID field's text, "hub" and Return rename it.
  void TypeAnId() {
    const POINT pt = m_pView->WorldToClientPoint(100, 100);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return SelectedId() == "c1" && IdField() && NativeShown(IdField()) && NativeText(IdField()) == "c1"; },
         "a click shows the circle's id in the ID field", [this] {
           Check(ZoomShownEnabled(), "the Zoom field is enabled while a drawing is open");
           RECT rc{};
           IdField()->GetClientRect(&rc);
           Then(std::vector<std::string>{"move"} + ScreenWords(IdField(), 12, rc.bottom / 2) +
                    std::vector<std::string>{"click", "1", "click", "1", "key", "h", "key", "u", "key", "b", "key", "Return"},
                [this] { return SelectedId() == "hub"; }, "hub typed with Return becomes the circle's id",
                [this] { CloseTheDrawing(); });
         });
  }

  // File > Close, No: nothing is open, the Zoom field greys.
  void CloseTheDrawing() {
    Then({"key", "alt+f", "wait", "300", "key", "c"}, [] { return ServerShows(ShownMessageBox()); },
         "File > Close asks about the changed drawing", [this] {
           Then({"key", "alt+n"}, [] { return !ShownMessageBox() && OpenDrawings() == 0; }, "No closes it unsaved", [this] {
             m_pView = nullptr;
             WaitFor([this] { return ZoomField() && !ZoomShownEnabled(); }, [this](bool bGrey) {
               Check(bGrey, "the Zoom field is disabled with no drawing open");
               NewByKey();
             });
           });
         });
  }

  void NewByKey() {
    Then({"key", "ctrl+n"}, [] { return ShownDialogCount() > 0; }, "Ctrl+N with no drawing open shows the New Image dialog", [this] {
      Then({"key", "Escape"}, [] { return ShownDialogCount() == 0; }, "Escape closes the New Image dialog",
           [this] { OpenByKey({}, " after the New Image dialog", [this] { ClickTheFrame(); }); });
    });
  }

  // The keys first, then Ctrl+O: the file chooser shows; Escape closes it.
  void OpenByKey(const std::vector<std::string>& before, const std::string& strWhen, std::function<void()> next) {
    Then(before + std::vector<std::string>{"key", "ctrl+o"}, [] { return ServerShows(ShownFileChooser()); },
         "Ctrl+O with no drawing open shows the file chooser" + strWhen, [this, next] {
           Then({"key", "Escape"}, [] { return !ShownFileChooser(); }, "Escape closes the file chooser", next);
         });
  }

  void ClickTheFrame() {
    RECT rc{};
    m_app.m_pMainWnd->GetClientRect(&rc);
    OpenByKey(std::vector<std::string>{"move"} + ScreenWords(m_app.m_pMainWnd, rc.right / 2, rc.bottom / 2) +
                  std::vector<std::string>{"click", "1"},
              " after a click on the empty frame", [this] { NewFromTheMenu(); });
  }

  void NewFromTheMenu() {
    Then({"key", "alt+f", "wait", "300", "key", "n"}, [] { return ShownDialogCount() > 0; },
         "File > New from the menu shows the New Image dialog", [this] {
           Then({"key", "Escape"}, [] { return ShownDialogCount() == 0; }, "Escape closes the New Image dialog",
                [this] { OpenByKey({}, " after File > New from the menu", [this] { Close(); }); });
         });
  }
};

}  // namespace

int NoDrawingKeysWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CNoDrawingKeysCheck>(argc, argv, "no drawing keys", "keys.svg",
                                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                              "<circle id=\"c1\" cx=\"100\" cy=\"100\" r=\"20\" fill=\"blue\"/>\n</svg>\n");
}

}  // namespace NoDrawingKeysWindowTest_cpp
