// Under an X server, with real input through XTEST from the input helper's own process:
// - started with a file that parses with problems (an unclosed element), the program shows the
//   folding problem dialog under its own name, with the code and the file's name; a click on
//   the toggle folds the details away, a click on OK closes it, and no tab opens;
// - Help > About shows both of its buttons with their captions drawn; after System
//   Information was opened from it and closed, Escape closes the About box, and so does Return
//   the second time;
// - View > General Program Preferences: on every page each group of radio buttons shows exactly
//   one selected, also after a click on another one; the colour format reads "Hexadecimal"; a
//   field that shows its text selected after its page's tab is clicked takes the digit typed;
// - Save As on a drawing with a path starts in the drawing's folder with the drawing's name.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CAboutDlg.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/ui/controls/CPropertySheet.h"
#include "platform/ui/controls/CTabCtrl.h"
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ErrorMessage.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ShellDialogsWindowTest_cpp {

namespace {

// The shown toolkit dialog, or null.
wxDialog* ShownDialog() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShownOnScreen()) return pDialog;
  return nullptr;
}

// The dialog's button whose label holds strPart, or null.
wxButton* ButtonOf(wxWindow* pWindow, const std::string& strPart) {
  for (wxWindow* pChild : pWindow->GetChildren()) {
    if (auto* pButton = dynamic_cast<wxButton*>(pChild); pButton && pButton->GetLabel().utf8_string().find(strPart) != std::string::npos)
      return pButton;
    if (wxButton* pFound = ButtonOf(pChild, strPart)) return pFound;
  }
  return nullptr;
}

// The texts of the window's labels and fields, one a line.
std::string TextsOf(wxWindow* pWindow) {
  std::string strText;
  for (wxWindow* pChild : pWindow->GetChildren()) {
    if (auto* pLabel = dynamic_cast<wxStaticText*>(pChild)) strText += pLabel->GetLabel().utf8_string() + "\n";
    if (auto* pField = dynamic_cast<wxTextCtrl*>(pChild)) strText += pField->GetValue().utf8_string() + "\n";
    strText += TextsOf(pChild);
  }
  return strText;
}

std::vector<std::string> ClickOn(wxWindow* pWindow) {
  const wxPoint pt = pWindow->GetScreenRect().GetPosition() + pWindow->GetSize() / 2;
  return {"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"};
}

class CShellDialogsCheck {
 public:
  CShellDialogsCheck(CSorvaleApp& app, std::string strBroken, std::string strDrawing)
      : m_app(app), m_strBroken(std::move(strBroken)), m_strDrawing(std::move(strDrawing)) {}

  void Start() {
    if (m_bStarted) return;
    m_bStarted = true;
    WaitFor([] { return ShownDialog() != nullptr; }, [this](bool bShown) {
      Check(bShown, "the problem dialog shows");
      if (!bShown) return Close();
      CheckTheProblemDialog(ShownDialog());
    });
  }

  // The About box's parts present as they paint.
  void OnPresent(CWnd* pWnd) {
    for (CWnd* p = pWnd; p; p = p->GetParent()) {
      if (auto* pAbout = dynamic_cast<CAboutDlg*>(p); pAbout && !m_pAbout) m_pAbout = pAbout;
      if (auto* pSheet = dynamic_cast<CPropertySheet*>(p); pSheet && !m_pSheet) m_pSheet = pSheet;
    }
  }

 private:
  CMDIFrameWnd* Main() { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }
  int Tabs() { return Main() ? static_cast<int>(Main()->GetMDIChildren().size()) : -1; }

  void CheckTheProblemDialog(wxDialog* pDialog) {
    Check(pDialog->GetTitle().utf8_string() == KGetApplicationName(),
          "the problem dialog's title is the program's name, not \"" + pDialog->GetTitle().utf8_string() + "\"");
    const std::string strTexts = TextsOf(pDialog);
    Check(strTexts.find("(571)") != std::string::npos && strTexts.find(std::filesystem::path(m_strBroken).filename().string()) != std::string::npos,
          "the problem dialog names the code and the file: " + strTexts);
    wxButton* pToggle = ButtonOf(pDialog, "Details");
    wxButton* pOk = ButtonOf(pDialog, "OK");
    Check(pToggle && pOk, "the problem dialog has its toggle and OK");
    if (!pToggle || !pOk) return Close();
    const int nOpen = pDialog->GetSize().GetHeight();
    SendInput(ClickOn(pToggle), [this, pDialog, pOk, nOpen](bool) {
      WaitFor([pDialog, nOpen] { return pDialog->GetSize().GetHeight() < nOpen; }, [this, pOk](bool bFolded) {
        Check(bFolded, "a click on the toggle folds the details away");
        SendInput(ClickOn(pOk), [this](bool) {
          WaitFor([] { return ShownDialog() == nullptr; }, [this](bool bClosed) {
            Check(bClosed, "a click on OK closes the problem dialog");
            WaitFor([this] { return Main() && Main()->IsWindowVisible(); }, [this](bool bShown) {
              Check(bShown && Tabs() == 0 && ShownDialogCount() == 0, "the main window shows with no tab and no second message");
              OpenTheAboutBox(0);
            });
          });
        });
      });
    });
  }

  // Help > About (its last item) typed; System Info clicked, its dialog closed by Escape; then the
  // key of this round closes the About box (Return on OK: System Info, which has the keyboard
  // back, would take it itself).
  void OpenTheAboutBox(int nRound) {
    static const char* const s_keys[] = {"Escape", "Return"};
    if (nRound == 2) return OpenThePreferences();
    m_pAbout = nullptr;
    SendInput({"wait", "300", "key", "alt+h", "key", "Up", "key", "Return"}, [this, nRound](bool) {
      WaitFor([this] { return m_pAbout && ShownDialog() && AboutButtonsShowCaptions(); }, [this, nRound](bool bShown) {
        Check(bShown, "Help > About shows both buttons with their captions");
        CWnd* pSysInfo = m_pAbout ? m_pAbout->GetDlgItem(IDC_ABOUT_SYSINFO) : nullptr;
        wxWindow* pNative = pSysInfo ? CWxHost::GetNativeWindow(pSysInfo) : nullptr;
        if (!bShown || !pNative) return Close();
        SendInput(ClickOn(pNative), [this, nRound](bool) {
          WaitFor([] { return ShownDialogCount() == 2; }, [this, nRound](bool bInfo) {
            Check(bInfo, "System Info opens its dialog over the About box");
            SendInput({"key", "Escape"}, [this, nRound](bool) {
              WaitFor([] { return ShownDialogCount() == 1; }, [this, nRound](bool bBack) {
                Check(bBack, "Escape closes System Information");
                std::vector<std::string> keys{"wait", "300"};
                if (std::string(s_keys[nRound]) == "Return") keys = keys + std::vector<std::string>{"key", "shift+Tab"};
                SendInput(keys + std::vector<std::string>{"key", s_keys[nRound]}, [this, nRound](bool) {
                  WaitFor([] { return ShownDialogCount() == 0; }, [this, nRound](bool bClosed) {
                    Check(bClosed, std::string(s_keys[nRound]) + " closes the About box after System Information");
                    if (!bClosed) return Close();
                    OpenTheAboutBox(nRound + 1);
                  });
                });
              });
            });
          });
        });
      });
    });
  }

  // Each button's caption is drawn: white ink on its dark face, read back from the screen.
  bool AboutButtonsShowCaptions() {
    for (UINT nId : {static_cast<UINT>(IDOK), static_cast<UINT>(IDC_ABOUT_SYSINFO)}) {
      CWnd* pButton = m_pAbout->GetDlgItem(nId);
      const std::vector<COLORREF> screen = ReadScreen(pButton);
      int nInk = 0;
      for (COLORREF c : screen) nInk += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200;
      if (nInk < 8) return false;
    }
    return true;
  }

  // View > General Program Preferences (its last item) typed; each page's tab clicked in turn.
  void OpenThePreferences() {
    m_pSheet = nullptr;
    SendInput({"wait", "300", "key", "alt+v", "key", "Up", "key", "Return"}, [this](bool) {
      WaitFor([this] { return m_pSheet && m_pSheet->GetTabControl() && ShownDialog(); }, [this](bool bShown) {
        Check(bShown, "View > General Program Preferences shows the sheet");
        if (!bShown) return Close();
        CheckPage(0);
      });
    });
  }

  void CheckPage(int nPage) {
    if (nPage == m_pSheet->GetPageCount()) {
      Check(m_bHexadecimal, "a radio button reads \"Hexadecimal\"");
      Check(m_bFieldTyped, "a click on a tab gave a field of its page the keyboard, its text selected");
      return SendInput({"key", "Escape"}, [this](bool) {
        WaitFor([] { return ShownDialogCount() == 0; }, [this](bool bClosed) {
          Check(bClosed, "Escape closes the preferences");
          SaveAs();
        });
      });
    }
    CTabCtrl* pTabs = m_pSheet->GetTabControl();
    RECT rc{};
    pTabs->GetItemRect(nPage, &rc);
    SendInput(std::vector<std::string>{"move"} + ScreenWords(pTabs, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
                  std::vector<std::string>{"click", "1"},
              [this, nPage](bool) {
                WaitFor([this, nPage] { return m_pSheet->GetActiveIndex() == nPage && NativeShown(m_pSheet->GetActivePage()); },
                        [this, nPage](bool bActive) {
                          Check(bActive, "a click on tab " + std::to_string(nPage) + " shows its page");
                          CPropertyPage* pPage = m_pSheet->GetActivePage();
                          if (!bActive || !pPage) return CheckPage(nPage + 1);
                          const std::string strPage = pPage->GetCaption();
                          Check(RadioGroupsShowOneEach(pPage), "each radio group on \"" + strPage + "\" shows one selected");
                          TypeIntoSelectedField(pPage, [this, nPage, pPage, strPage] {
                            ClickAnUnselectedRadio(pPage, [this, nPage, pPage, strPage] {
                              Check(RadioGroupsShowOneEach(pPage), "after a click, each radio group on \"" + strPage + "\" shows one selected");
                              CheckPage(nPage + 1);
                            });
                          });
                        });
              });
  }

  // A field that shows its text selected right after the tab's click holds the keyboard: 2
  // typed replaces its text. then() after (at once when no field shows a selection).
  void TypeIntoSelectedField(CWnd* pPage, std::function<void()> then) {
    for (CWnd* pChild : pPage->GetChildren()) {
      auto* pField = dynamic_cast<wxTextCtrl*>(CWxHost::GetNativeWindow(pChild));
      long nFrom = 0, nTo = 0;
      if (!pField || !pField->IsShownOnScreen()) continue;
      pField->GetSelection(&nFrom, &nTo);
      if (nFrom == nTo) continue;
      const std::string strWas = pField->GetValue().utf8_string();
      return SendInput({"key", "2"}, [this, pField, strWas, then](bool) {
        WaitFor([pField] { return pField->GetValue() == "2"; }, [this, pField, strWas, then](bool bTyped) {
          m_bFieldTyped = m_bFieldTyped || bTyped;
          Check(bTyped, "the field shown selected (\"" + strWas + "\") takes 2 typed, not \"" + pField->GetValue().utf8_string() + "\"");
          then();
        }, 1500);
      });
    }
    then();
  }

  // The page's radio buttons in groups: a button with the group style, or any other control,
  // ends the group before it.
  std::vector<std::vector<CWnd*>> RadioGroups(CWnd* pPage) {
    std::vector<std::vector<CWnd*>> groups;
    bool bOpen = false;
    for (CWnd* pChild : pPage->GetChildren()) {
      const DWORD dwKind = pChild->GetStyle() & 0xF;
      const bool bRadio = dynamic_cast<CButton*>(pChild) && (dwKind == BS_RADIOBUTTON || dwKind == BS_AUTORADIOBUTTON);
      if (!bRadio) {
        bOpen = false;
        continue;
      }
      if (!bOpen || (pChild->GetStyle() & WS_GROUP)) groups.emplace_back();
      groups.back().push_back(pChild);
      bOpen = true;
    }
    return groups;
  }

  // Read from the toolkit's buttons, which is what shows.
  bool RadioGroupsShowOneEach(CWnd* pPage) {
    for (const auto& group : RadioGroups(pPage)) {
      int nSelected = 0;
      for (CWnd* pRadio : group) {
        auto* pNative = dynamic_cast<wxRadioButton*>(CWxHost::GetNativeWindow(pRadio));
        if (!pNative) return false;
        nSelected += pNative->GetValue();
        wxString label = pNative->GetLabel();
        label.Replace("&", "");
        m_bHexadecimal = m_bHexadecimal || label == "Hexadecimal";
      }
      if (nSelected != 1) return false;
    }
    return true;
  }

  // A real click on the first unselected radio button of a group of two or more; then() once it
  // shows selected (or at once when the page has none).
  void ClickAnUnselectedRadio(CWnd* pPage, std::function<void()> then) {
    for (const auto& group : RadioGroups(pPage)) {
      if (group.size() < 2) continue;
      for (CWnd* pRadio : group) {
        auto* pNative = dynamic_cast<wxRadioButton*>(CWxHost::GetNativeWindow(pRadio));
        if (!pNative || pNative->GetValue() || !pNative->IsShownOnScreen()) continue;
        const wxRect rc = pNative->GetScreenRect();
        const wxPoint pt(rc.x + std::min(8, rc.width / 2), rc.y + rc.height / 2);
        return SendInput({"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"}, [pNative, then](bool) {
          WaitFor([pNative] { return pNative->GetValue(); }, [then](bool bSelected) {
            Check(bSelected, "a click selects a radio button");
            then();
          });
        });
      }
    }
    then();
  }

  // A drawing opened from its path; File > Save As typed.
  void SaveAs() {
    Check(m_app.OpenDocumentFile(m_strDrawing.c_str()) != nullptr, "the drawing opens");
    SendInput({"wait", "300", "key", "alt+f", "key", "a"}, [this](bool) {
      WaitFor([] { return ShownFileChooser() != nullptr; }, [this](bool bShown) {
        Check(bShown, "Save As shows the file chooser");
        if (!bShown) return Close();
        GtkFileChooser* pChooser = GTK_FILE_CHOOSER(ShownFileChooser());
        gchar* pszName = gtk_file_chooser_get_current_name(pChooser);
        gchar* pszFolder = gtk_file_chooser_get_current_folder(pChooser);
        const std::filesystem::path drawing(m_strDrawing);
        Check(pszName && drawing.filename() == pszName, std::string("Save As starts with the drawing's name, not ") + (pszName ? pszName : "none"));
        Check(pszFolder && std::filesystem::equivalent(drawing.parent_path(), pszFolder),
              std::string("Save As starts in the drawing's folder, not ") + (pszFolder ? pszFolder : "none"));
        g_free(pszName);
        g_free(pszFolder);
        SendInput({"key", "Escape"}, [this](bool) {
          WaitFor([] { return ShownFileChooser() == nullptr; }, [this](bool bClosed) {
            Check(bClosed, "Escape closes the file chooser");
            Close();
          });
        });
      });
    });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  std::string m_strBroken;
  std::string m_strDrawing;
  CAboutDlg* m_pAbout = nullptr;
  CPropertySheet* m_pSheet = nullptr;
  bool m_bHexadecimal = false;
  bool m_bFieldTyped = false;
  bool m_bStarted = false;
};

}  // namespace

int ShellDialogsWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("shelldialogs");
  if (folder.empty()) return 1;
  const std::string strBroken = (folder / "unclosed.svg").string();
  std::ofstream(strBroken) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect></svg>\n";
  std::filesystem::create_directories(folder / "drawings");
  const std::string strDrawing = (folder / "drawings" / "kept.svg").string();
  std::ofstream(strDrawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">\n"
                               "<rect width=\"10\" height=\"10\" fill=\"blue\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strBroken.c_str()};
  app.SetCommandLine(1, args);
  CShellDialogsCheck check(app, strBroken, strDrawing);
  // The problem dialog shows while the program starts, before any window presents: a main-loop
  // source of its own starts the checks.
  g_timeout_add(200, [](gpointer pCheck) -> gboolean {
    static_cast<CShellDialogsCheck*>(pCheck)->Start();
    return G_SOURCE_REMOVE;
  }, &check);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "shell dialogs window test", folder);
}

}  // namespace ShellDialogsWindowTest_cpp
