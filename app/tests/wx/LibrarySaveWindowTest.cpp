// Under an X server, by real input from the input helper's own process (XTEST): Copy on the
// gradient picker page opens the library's save dialog, the toolkit's file chooser titled
// "Save As" (the helper finds it by that name) whose Object Name field shows the proposed
// "Copy_Of_" name whole. A file name typed, a library gradient's name typed into the field and
// Return: the name is refused with its message, and the chooser asks again in the library's
// folder with the file name typed; a free name and Return write the copy under it to that file.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/PickerPages.h"
#include "app/paint/ResourceLibraries.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "PickerSteps.h"
#include "ScreenCheck.h"
#include "TextFit.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace LibrarySaveWindowTest_cpp {

namespace {

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

// The entry in the shown chooser's extra widget (the Object Name field), or null.
GtkWidget* ExtraEntry() {
  GtkWidget* pChooser = ShownFileChooser();
  GtkWidget* pExtra = pChooser ? gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(pChooser)) : nullptr;
  std::function<GtkWidget*(GtkWidget*)> find = [&find](GtkWidget* p) -> GtkWidget* {
    if (GTK_IS_ENTRY(p)) return p;
    GtkWidget* pFound = nullptr;
    if (GTK_IS_CONTAINER(p)) {
      GList* pChildren = gtk_container_get_children(GTK_CONTAINER(p));
      for (GList* q = pChildren; q && !pFound; q = q->next) pFound = find(GTK_WIDGET(q->data));
      g_list_free(pChildren);
    }
    return pFound;
  };
  GtkWidget* pEntry = pExtra ? find(pExtra) : nullptr;
  return pEntry && gtk_widget_get_mapped(pEntry) ? pEntry : nullptr;
}

// A click into the chooser's Object Name field, its text selected.
std::vector<std::string> ClickIntoField() {
  return std::vector<std::string>{"move"} + WidgetMiddleWords(ExtraEntry()) +
         std::vector<std::string>{"click", "1", "wait", "200", "key", "ctrl+a"};
}

// The toolkit's field that has the keyboard, or null.
wxTextCtrl* FocusedField() { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()); }

std::string ChooserValue(gchar* (*get)(GtkFileChooser*)) {
  gchar* psz = get(GTK_FILE_CHOOSER(ShownFileChooser()));
  const std::string str = psz ? psz : "";
  g_free(psz);
  return str;
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

class CLibrarySaveCheck {
 public:
  void OnPresent(CWnd* pWnd) { m_starter.OnPresent(pWnd); }

 private:
  void Run() {
    m_style.LoadSettings("LibrarySaveWindowTest");
    TComPtr<VIVectorObject> first = GetGradientCache().GetItem(0), second = GetGradientCache().GetItem(1);
    Check(first && second, "the shipped gradients load");
    if (!first || !second) return Quit();
    m_strFirst = CFCStyleGradient::GetGradientId(first.Get());
    m_strTaken = CFCStyleGradient::GetGradientId(second.Get());
    m_strFolder = std::string(GetGradientCache().GetFolder());
    SetGradientPickerRunner(&RunWatchedGradientPage);
    WaitFor([] { return s_pPage && NativeShown(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_COPY)); },
            [this](bool bShown) {
              Check(bShown, "the gradient page shows its Copy button");
              if (!bShown) return End();
              WhenSettled(s_pPage, [this] { ClickCopy(); });
            });
    m_style.EditStyle();  // runs the page until it ends
    SetGradientPickerRunner(nullptr);
    Quit();
  }

  void ClickCopy() {
    CWnd* pCopy = s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_COPY);
    RECT rc;
    pCopy->GetClientRect(&rc);
    SendInput(std::vector<std::string>{"move"} + ScreenWords(pCopy, rc.right / 2, rc.bottom / 2) +
                  std::vector<std::string>{"click", "1"},
              [this](bool bSent) {
                if (!bSent) return End();
                // The chooser is modal: the rest of the input comes from the helper while it runs.
                SendInput({"window", "Save As", "20"}, [this](bool bFound) {
                  Check(bFound, "Copy opens a window named \"Save As\"");
                  WaitFor([] { return ExtraEntry() != nullptr; },
                          [this](bool bShown) {
                            Check(bShown, "Copy shows the file chooser with its Object Name field");
                            if (!bShown) return End();
                            CheckTheDialog();
                          });
                });
              });
  }

  void CheckTheDialog() {
    const char* pszTitle = gtk_window_get_title(GTK_WINDOW(ShownFileChooser()));
    Check(pszTitle && std::string(pszTitle) == "Save As", std::string("the chooser's title is \"Save As\", not \"") + (pszTitle ? pszTitle : "") + "\"");
    // The chooser's own name field has the keyboard: the file name typed, then a click into the
    // Object Name field.
    SendInput(std::vector<std::string>{"key", "ctrl+a"} + TypingOf("mine.svg") + ClickIntoField(), [this](bool bSent) {
      if (!bSent) return End();
      WaitFor([] { return FocusedField() != nullptr; }, [this](bool bFocused) {
        Check(bFocused, "a click puts the keyboard into the Object Name field");
        if (!bFocused) return End();
        wxTextCtrl* pField = FocusedField();
        Check(pField->GetValue().utf8_string() == "Copy_Of_" + m_strFirst, "the field proposes Copy_Of_" + m_strFirst + ": " + pField->GetValue().utf8_string());
        SaveShot(pField, "library-save");
        for (const std::string& strClipped : ClippedTexts(pField->GetParent())) Check(false, "the save dialog's field shows whole: " + strClipped);
        SendInput(TypingOf(m_strTaken) + std::vector<std::string>{"wait", "200", "key", "Return"}, [this](bool bTyped) {
          if (!bTyped) return End();
          WaitFor([] { return ServerShows(ShownMessageBox()); }, [this](bool bShown) {
            Check(bShown, "a library gradient's name is refused with a message");
            if (!bShown) return End();
            SendInput({"wait", "200", "key", "Return"}, [this](bool) { AskedAgain(); });
          });
        });
      });
    });
  }

  void AskedAgain() {
    WaitFor([] { return !ShownMessageBox() && ExtraEntry(); }, [this](bool bShown) {
      Check(bShown, "the chooser asks again after the message");
      if (!bShown) return End();
      const std::string strFolder = ChooserValue(gtk_file_chooser_get_current_folder);
      const std::string strName = ChooserValue(gtk_file_chooser_get_current_name);
      Check(SameFolder(strFolder, m_strFolder), "it asks again in the library's folder " + m_strFolder + ", not " + strFolder);
      Check(strName == "mine.svg", "it asks again with the file name typed, not \"" + strName + "\"");
      SendInput(ClickIntoField() + TypingOf("Mine") + std::vector<std::string>{"wait", "200", "key", "Return"}, [this](bool bSent) {
        if (!bSent) return End();
        const std::filesystem::path file = std::filesystem::path(m_strFolder) / "mine.svg";
        WaitFor([] { return !ShownFileChooser(); }, [this, file](bool bClosed) {
          Check(bClosed, "a free name and Return end the chooser");
          // The copy is written once the chooser has returned, which a busy machine may take a
          // moment to get to.
          auto read = [file] {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
          };
          WaitFor([read] { return read().find("id=\"Mine\"") != std::string::npos; }, [this, file, read](bool bWritten) {
            Check(bWritten, "the copy is written to " + file.string() + " as Mine:\n" + read());
            End();
          });
        });
      });
    });
  }

  // Ends the page (the checks are over or cannot go on).
  void End() {
    if (s_pPage) s_pPage->EndDialog(IDCANCEL);
  }

  void Quit() {
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) ::PostMessage(pApp->m_pMainWnd, WM_CLOSE);
  }

  CFCStyleGradient m_style;
  CPageStarter m_starter{[this] { Run(); }};
  std::string m_strFirst, m_strTaken, m_strFolder;
};

}  // namespace

int LibrarySaveWindowTest(int argc, char** argv) { return KRunPageTest<CLibrarySaveCheck>(argc, argv, "library save"); }

}  // namespace LibrarySaveWindowTest_cpp
