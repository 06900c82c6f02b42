// Under an X server, with real input through XTEST from the input helper's own process, the
// gradient page run modally: its drop list's grid takes the keyboard (Right and Return choose
// the next cell, Space drops the grid again and Escape closes it, the page staying); Create
// opens the file chooser and then the gradient editor, whose OK on a file that is no drawing
// brings a message; a click on the greyed page leaves the message above the editor and the
// editor above the page, as the X server stacks them; the message and the editor closed, the
// keyboard is the page's again; Cancel in Copy's Save As chooser gives it back to the page too,
// where Escape ends the page.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/GradientEditor.h"
#include "app/paint/PickerPages.h"
#include "app/paint/ResourceLibraries.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "PickerSteps.h"
#include "ScreenCheck.h"

#include <gtk/gtk.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ModalFocusWindowTest_cpp {

namespace {

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

// The top-level widget of a model window's toolkit window, or null.
GtkWidget* WidgetOf(CWnd* pWnd) {
  wxWindow* pNative = pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr;
  return pNative ? pNative->GetHandle() : nullptr;
}

// A left click at the window's client point, as helper words.
std::vector<std::string> Click(CWnd* pWnd, int x, int y) {
  return std::vector<std::string>{"move"} + ScreenWords(pWnd, x, y) + std::vector<std::string>{"click", "1"};
}
std::vector<std::string> ClickMiddle(CWnd* pWnd) {
  RECT rc{};
  if (pWnd) pWnd->GetClientRect(&rc);
  return Click(pWnd, rc.right / 2, rc.bottom / 2);
}

// A top-level widget's place on the screen with its window manager's frame.
GdkRectangle Extents(GtkWidget* pWidget) {
  GdkRectangle r{0, 0, 0, 0};
  if (GdkWindow* pWindow = pWidget ? gtk_widget_get_window(pWidget) : nullptr) gdk_window_get_frame_extents(pWindow, &r);
  return r;
}
bool Inside(const GdkRectangle& r, int x, int y, int nMargin) {
  return x >= r.x - nMargin && x < r.x + r.width + nMargin && y >= r.y - nMargin && y < r.y + r.height + nMargin;
}

class CModalFocusCheck {
 public:
  void OnPresent(CWnd* pWnd) {
    m_starter.OnPresent(pWnd);
    for (CWnd* p = pWnd; p; p = p->GetParent())
      if (dynamic_cast<VGradientSelect*>(p) && !EditorShows()) {
        m_pEditor = static_cast<VGradientSelect*>(p);
        m_editorWindow = CWxHost::GetNativeWindow(p);
      }
  }

 private:
  void Run() {
    m_style.LoadSettings("ModalFocusWindowTest");
    SetGradientPickerRunner(&RunWatchedGradientPage);
    WaitFor([] { return s_pPage && NativeShown(&s_pPage->List()) && CountScreenDifferences(&s_pPage->List()) == 0; },
            [this](bool bShown) {
              Check(bShown, "the gradient page shows its drop list");
              if (!bShown) return End();
              WhenSettled(s_pPage, [this] { OpenGrid(); });
            });
    m_style.EditStyle();  // runs the page until it ends
    SetGradientPickerRunner(nullptr);
    Check(s_pPage == nullptr, "the page ended");
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) ::PostMessage(pApp->m_pMainWnd, WM_CLOSE);
  }

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, std::move(state), strWhat, std::move(next), [this] { End(); });
  }

  static bool GridOpen() {
    CDropListGrid* pGrid = s_pPage ? s_pPage->List().GetGrid() : nullptr;
    return pGrid && pGrid->m_hWnd && NativeShown(pGrid);
  }
  static int Selection() { return s_pPage ? s_pPage->List().GetCurSel() : -2; }

  // The grid takes the arrows, Return, Space and Escape.
  void OpenGrid() {
    Check(Selection() == 0, "the list starts at the first gradient");
    Then(ClickMiddle(&s_pPage->List()), [] { return GridOpen() && CountScreenDifferences(s_pPage->List().GetGrid()) == 0; },
         "a click on the list drops its grid", [this] {
           Then({"key", "Right", "wait", "100", "key", "Return"}, [] { return !GridOpen() && Selection() == 1; },
                "Right and Return in the grid choose the second gradient", [this] {
                  Then({"key", "space"}, [] { return GridOpen(); }, "Space on the list drops the grid again", [this] {
                    Then({"key", "Escape"}, [] { return !GridOpen() && s_pPage && NativeShown(s_pPage); },
                         "Escape closes the grid and leaves the page open", [this] {
                           Check(Selection() == 1, "the grid closed by Escape leaves the choice");
                           CreateGradient();
                         });
                  });
                });
         });
  }

  bool EditorShows() const { return m_editorWindow && m_editorWindow->IsShownOnScreen(); }

  // Create asks for a file, then opens the editor; OK there on a file that is no drawing brings
  // a message.
  void CreateGradient() {
    // In the library's own folder, where the chooser opens.
    const std::filesystem::path folder(std::string(GetGradientCache().GetFolder()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream(folder / "broken.svg") << "not a drawing\n";
    Then(ClickMiddle(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_CREATE)), [] { return ShownFileChooser() != nullptr; },
         "Create opens the file chooser", [this] {
           // The chooser's name field has the keyboard; the file exists, and Return replaces it.
           Then(std::vector<std::string>{"wait", "500", "key", "ctrl+a"} + TypingOf("broken.svg") +
                    std::vector<std::string>{"wait", "200", "key", "Return"},
                [] { return ShownMessageBox() != nullptr; }, "the chooser asks whether to replace the file", [this] {
                  Then({"wait", "300", "key", "Return"}, [this] { return !ShownFileChooser() && EditorShows(); },
                       "the gradient editor opens", [this] {
                         WhenSettled(m_pEditor, [this] {
                           Then(ClickMiddle(m_pEditor->GetDlgItem(IDOK)), [] { return ServerShows(ShownMessageBox()); },
                                "OK on a file that is no drawing brings a message", [this] { ClickThePage(); });
                         });
                       });
                });
         });
  }

  // A click on a part of the page that neither the editor nor the message covers.
  void ClickThePage() {
    GtkWidget* pPage = WidgetOf(s_pPage);
    const GdkRectangle page = Extents(pPage), editor = Extents(m_editorWindow->GetHandle()), message = Extents(ShownMessageBox());
    int x = -1, y = -1;
    for (int yTry = page.y + 40; yTry < page.y + page.height - 10 && x < 0; yTry += 10)
      for (int xTry = page.x + 10; xTry < page.x + page.width - 10 && x < 0; xTry += 10)
        if (!Inside(editor, xTry, yTry, 10) && !Inside(message, xTry, yTry, 10)) x = xTry, y = yTry;
    if (x < 0) {
      Check(false, "the page shows beside the editor and the message");
      return End();
    }
    SendInput({"move", std::to_string(x), std::to_string(y), "click", "1", "wait", "500"}, [this, pPage](bool bSent) {
      if (!bSent) return End();
      GtkWidget* pMessage = ShownMessageBox();
      GtkWidget* pEditor = m_editorWindow->GetHandle();
      Check(pMessage && StackedAbove(pMessage, pEditor), "after a click on the page the message stays above the editor");
      Check(StackedAbove(pEditor, pPage), "after a click on the page the editor stays above the page");
      CloseEditor();
    });
  }

  // Whether the toolkit's keyboard focus is in the page.
  static bool PageHasKeyboard() {
    wxWindow* pFocus = wxWindow::FindFocus();
    return s_pPage && pFocus && wxGetTopLevelParent(pFocus) == CWxHost::GetNativeWindow(s_pPage);
  }

  // Return closes the message, Escape then the editor: the keyboard went back to each in turn.
  void CloseEditor() {
    Then({"key", "Return"}, [] { return ShownMessageBox() == nullptr; }, "Return closes the message", [this] {
      Then({"move", "2", "2", "wait", "300", "key", "Escape"}, [this] { return !EditorShows() && PageHasKeyboard(); },
           "Escape reaches the editor and closes it; the page has the keyboard again", [this] { CancelSaveAs(); });
    });
  }

  // Cancel in Copy's Save As chooser: the keyboard is the page's, where Escape ends it.
  void CancelSaveAs() {
    Then(ClickMiddle(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_COPY)), [] { return ShownFileChooser() != nullptr; },
         "Copy opens the Save As chooser", [this] {
           Then({"wait", "500", "key", "Escape"}, [] { return !ShownFileChooser() && PageHasKeyboard(); },
                "Escape cancels the chooser and the page has the keyboard again", [this] {
                  // Typed with the pointer away from the page: without a window manager the keys
                  // would go to the window under the pointer unless the page holds the keyboard.
                  Then({"move", "2", "2", "wait", "300", "key", "Escape"}, [] { return s_pPage == nullptr; },
                       "Escape typed next, the pointer away, ends the page", [] {});
                });
         });
  }

  // Ends the page from the program (the checks are over or cannot go on).
  void End() {
    if (GridOpen()) ReleaseCapture();
    if (GtkWidget* pMessage = ShownMessageBox()) gtk_dialog_response(GTK_DIALOG(pMessage), GTK_RESPONSE_CANCEL);
    if (GtkWidget* pChooser = ShownFileChooser()) gtk_dialog_response(GTK_DIALOG(pChooser), GTK_RESPONSE_CANCEL);
    if (EditorShows()) m_pEditor->EndDialog(IDCANCEL);
    if (s_pPage) s_pPage->EndDialog(IDCANCEL);
  }

  CFCStyleGradient m_style;
  CPageStarter m_starter{[this] { Run(); }};
  VGradientSelect* m_pEditor = nullptr;  // while m_editorWindow shows
  wxWeakRef<wxWindow> m_editorWindow;
};

}  // namespace

int ModalFocusWindowTest(int argc, char** argv) { return KRunPageTest<CModalFocusCheck>(argc, argv, "modal focus"); }

}  // namespace ModalFocusWindowTest_cpp
