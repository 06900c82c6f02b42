// Under an X server, a seeded random journey through the program as a person makes one, every
// step real input through XTEST from the input helper's own process: clicks and drags on the
// canvas, nudges, Select All, Copy, Paste, Delete, Undo and Redo, clicks on the DOM and the
// Properties palettes, the fill picker's Gradient and Pattern, Apply Effect, File > Revert,
// Close and Close All (answered No or Yes), New, reopening the drawings through the Open dialog
// and switching tabs. A step waits until the program is calm again: no menu, box or dialog left
// (whatever is left is answered as the step asks, or with Escape). Drawings close and reopen
// while palettes, pickers, the clipboard, the effect and pattern caches and the other drawings'
// histories live on, so an element kept past its drawing is touched again; the sanitised build
// (`BUILD_DIR=build-asan SORVALE_SANITIZE=ON scripts/test`) turns such a touch into a report and
// a failed test, and the plain build into a crash.
// The seed is the first argument after --seed (or SORVALE_JOURNEY_SEED), the number of steps the
// one after --steps; each step is printed with its number, so a failure can be replayed.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "Steps.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace JourneyWindowTest_cpp {

namespace {

using Words = std::vector<std::string>;

// A drawing with what the journey's commands act on: a gradient, a filter, a text with a
// tspan, a group, a use and an animation.
constexpr const char* kFirst =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"400\" height=\"300\">\n"
    "<defs>\n"
    "<linearGradient id=\"sky\"><stop offset=\"0\" stop-color=\"#36c\"/><stop offset=\"1\" stop-color=\"#fc3\"/></linearGradient>\n"
    "<filter id=\"soft\"><feGaussianBlur in=\"SourceGraphic\" stdDeviation=\"2\"/></filter>\n"
    "</defs>\n"
    "<rect id=\"back\" x=\"20\" y=\"20\" width=\"160\" height=\"100\" fill=\"url(#sky)\"/>\n"
    "<g id=\"pair\"><circle cx=\"260\" cy=\"80\" r=\"50\" fill=\"teal\" filter=\"url(#soft)\"/>\n"
    "<ellipse cx=\"300\" cy=\"220\" rx=\"60\" ry=\"30\" fill=\"orange\" stroke=\"black\"/></g>\n"
    "<text x=\"40\" y=\"200\" font-size=\"24\">Two<tspan x=\"40\" dy=\"28\">lines</tspan></text>\n"
    "<use xlink:href=\"#back\" x=\"10\" y=\"150\"/>\n"
    "<rect x=\"200\" y=\"150\" width=\"40\" height=\"40\" fill=\"red\">"
    "<animate attributeName=\"x\" from=\"200\" to=\"340\" begin=\"0s\" dur=\"4s\"/></rect>\n"
    "</svg>\n";
constexpr const char* kSecond =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\">\n"
    "<path d=\"M 30 30 L 150 40 L 120 160 Z\" fill=\"purple\"/>\n"
    "<polygon points=\"180,40 260,60 220,140\" fill=\"green\"/>\n"
    "<text x=\"30\" y=\"240\">Alone</text>\n"
    "</svg>\n";

class CJourney {
 public:
  CJourney(CSorvaleApp& app, std::vector<std::string> files, unsigned nSeed, int nSteps)
      : m_app(app), m_files(std::move(files)), m_rng(nSeed), m_nSteps(nSteps) {}

  void OnPresent(CWnd* pWnd) {
    // Both drawings open in tabs first; the journey starts on the active one, drawn.
    if (!dynamic_cast<CSorvaleView*>(pWnd) || m_bStarted) return;
    m_bStarted = true;
    WaitFor([this] { return Tabs() == 2 && View() && ViewSettled(View()); }, [this](bool bOpen) {
      Check(bOpen, "both drawings opened in tabs");
      if (!bOpen) return Finish();
      WhenShown(View(), [this] { Next(); });
    });
  }

 private:
  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  int Tabs() { return Main() ? static_cast<int>(Main()->GetMDIChildren().size()) : 0; }
  // The drawing's view of the active tab, or null (no drawing, or its source shows).
  CSorvaleView* View() {
    CMDIChildWnd* pChild = Main() ? Main()->MDIGetActive() : nullptr;
    return pChild ? dynamic_cast<CSorvaleView*>(pChild->GetActiveView()) : nullptr;
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
  // A point inside the window's client area, as words for the helper; empty when it does not show.
  Words Inside(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd || !pWnd->IsWindowVisible()) return {};
    RECT rc{};
    pWnd->GetClientRect(&rc);
    if (rc.right - rc.left < 8 || rc.bottom - rc.top < 8) return {};
    return ScreenWords(pWnd, rc.left + 4 + Pick(rc.right - rc.left - 8), rc.top + 4 + Pick(rc.bottom - rc.top - 8));
  }
  Words Click(CWnd* pWnd) {
    Words at = Inside(pWnd);
    return at.empty() ? Words{"wait", "1"} : Words{"move"} + at + Words{"click", "1"};
  }
  // A menu of the main window opened by its letter, then the item of the label clicked (Escape
  // when it is missing or disabled).
  void MenuItem(const std::string& strKey, const std::string& strLabel) {
    SendInput({"key", strKey}, [this, strLabel](bool) {
      WaitFor([strLabel] { return ShownPopupMenuItem(strLabel) && ServerShows(ShownPopupMenuItem(strLabel)); },
              [this, strLabel](bool bShown) {
                GtkWidget* pItem = bShown ? ShownPopupMenuItem(strLabel) : nullptr;
                if (!bShown) {
                  std::string strLabels;
                  for (const std::string& strItem : ShownPopupMenuLabels()) strLabels += " [" + strItem + "]";
                  std::fprintf(stderr, "journey step %d: no %s in the menu:%s\n", m_nStep, strLabel.c_str(), strLabels.c_str());
                }
                if (!pItem || !gtk_widget_is_sensitive(pItem)) return SendInput({"key", "Escape"}, [this](bool) { Settle(); });
                SendInput(Words{"move"} + WidgetMiddleWords(pItem) + Words{"click", "1"}, [this](bool) { Settle(); });
              },
              3000);
    });
  }
  // The fill picker's arrow on the Properties palette's Fill and Stroke page, then the item.
  void FillItem(const std::string& strLabel) {
    CPropertiesBar* pBar = Main() ? Main()->GetPropertiesBar() : nullptr;
    CPropertiesDlg* pDlg = pBar ? &pBar->GetPropertiesDlg() : nullptr;
    RECT rc{};
    if (!pDlg || !pDlg->GetTabs().GetItemRect(1, &rc)) return Settle();
    const Words tab = Words{"move"} + ScreenWords(&pDlg->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) + Words{"click", "1"};
    SendInput(tab, [this, pDlg, strLabel](bool) {
      CPropertiesDlg::SPageRecord* pRecord = pDlg->GetPageForTab(1);
      auto* pPage = pRecord ? dynamic_cast<CPropFillStrokeDlg*>(pRecord->pPage.get()) : nullptr;
      CWnd* pArrow = pPage ? &pPage->m_fillPicker.GetArrowButton() : nullptr;
      if (!pArrow || !pArrow->m_hWnd || !pArrow->IsWindowVisible() || !pArrow->IsWindowEnabled()) return Settle();
      RECT arrow{};
      pArrow->GetClientRect(&arrow);
      SendInput(Words{"move"} + ScreenWords(pArrow, arrow.right / 2, arrow.bottom / 2) + Words{"click", "1"}, [this, strLabel](bool) {
        WaitFor([strLabel] { return ShownPopupMenuItem(strLabel) && ServerShows(ShownPopupMenuItem(strLabel)); },
                [this, strLabel](bool bShown) {
                  GtkWidget* pItem = bShown ? ShownPopupMenuItem(strLabel) : nullptr;
                  if (!pItem || !gtk_widget_is_sensitive(pItem)) return SendInput({"key", "Escape"}, [this](bool) { Settle(); });
                  SendInput(Words{"move"} + WidgetMiddleWords(pItem) + Words{"click", "1"}, [this](bool) { Settle(); });
                },
                3000);
      });
    });
  }
  // Ctrl+O, the drawing's name typed into the Open dialog's location field, Return.
  void Reopen() {
    const std::string strPath = m_files[Pick(static_cast<int>(m_files.size()))];
    SendInput(Words{"key", "ctrl+o"}, [this, strPath](bool) {
      WaitFor([] { return ServerShows(ShownFileChooser()); },
              [this, strPath](bool bShown) {
                if (!bShown) return Settle();
                SendInput(Words{"key", "ctrl+l", "wait", "200", "type", std::filesystem::path(strPath).filename().string(), "key", "Return"}, [this](bool) { Settle(); });
              },
              10000);
    });
  }

  // One step of the journey, drawn by the seed.
  void Next() {
    if (++m_nStep > m_nSteps) return Finish();
    CSorvaleView* pView = View();
    CWnd* pDom = Main() && Main()->GetDOMBar() ? &Main()->GetDOMBar()->GetDOMDlg() : nullptr;
    CWnd* pProps = Main() && Main()->GetPropertiesBar() ? &Main()->GetPropertiesBar()->GetPropertiesDlg() : nullptr;
    m_strAnswer = "Escape";
    const int nAction = Pick(100);
    auto say = [this](const char* pszWhat) {
      const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
      std::fprintf(stderr, "journey step %d at %.1f s: %s\n", m_nStep, dSeconds, pszWhat);
    };
    if (!pView && nAction < 70) {
      // Nothing to edit: open one of the drawings again, or a new one.
      if (Pick(4) == 0) {
        say("New");
        m_strAnswer = "Return";
        return SendInput({"key", "ctrl+n"}, [this](bool) { Settle(); });
      }
      say("reopen");
      return Reopen();
    }
    if (nAction < 14) {
      say("canvas click");
      return SendInput(Click(pView), [this](bool) { Settle(); });
    }
    if (nAction < 20) {
      say("canvas drag");
      Words from = Inside(pView), to = Inside(pView);
      if (from.empty() || to.empty()) return Settle();
      return SendInput(Words{"drag"} + from + to + Words{"6"}, [this](bool) { Settle(); });
    }
    if (nAction < 26) {
      static const char* const kArrows[] = {"Right", "Left", "Up", "Down"};
      say("nudge");
      return SendInput({"key", kArrows[Pick(4)], "key", kArrows[Pick(4)]}, [this](bool) { Settle(); });
    }
    if (nAction < 34) {
      say("undo");
      return SendInput({"key", "ctrl+z"}, [this](bool) { Settle(); });
    }
    if (nAction < 38) {
      say("redo");
      return SendInput({"key", "ctrl+alt+z"}, [this](bool) { Settle(); });
    }
    if (nAction < 44) {
      static const char* const kEdits[] = {"ctrl+a", "ctrl+c", "ctrl+v", "Delete", "ctrl+d"};
      const char* pszKey = kEdits[Pick(5)];
      say(pszKey);
      return SendInput({"key", pszKey}, [this](bool) { Settle(); });
    }
    if (nAction < 52) {
      say("DOM palette click");
      return SendInput(Click(pDom), [this](bool) { Settle(); });
    }
    if (nAction < 57) {
      say("Properties palette click and digits");
      return SendInput(Click(pProps) + Words{"type", std::to_string(Pick(90) + 5), "key", "Tab"}, [this](bool) { Settle(); });
    }
    if (nAction < 62) {
      say("fill Pattern...");
      return FillItem("_Pattern...");
    }
    if (nAction < 65) {
      say("fill Gradient...");
      m_strAnswer = "Return";
      return FillItem("_Gradient...");
    }
    if (nAction < 69) {
      say("Apply Effect");
      m_strAnswer = "Return";
      return SendInput({"key", "alt+o", "key", "e", "key", "a"}, [this](bool) { Settle(); });
    }
    if (nAction < 75) {
      say("Revert");
      m_strAnswer = "alt+y";
      return MenuItem("alt+f", "_Revert");
    }
    if (nAction < 80) {
      say("Close");
      m_strAnswer = Pick(3) == 0 ? "Escape" : "alt+n";
      return MenuItem("alt+f", "_Close");
    }
    if (nAction < 83) {
      say("Close All");
      m_strAnswer = "alt+n";
      return MenuItem("alt+f", "Clos_e All");
    }
    if (nAction < 88) {
      say("reopen");
      return Reopen();
    }
    if (nAction < 92) {
      say("New");
      m_strAnswer = "Return";
      return SendInput({"key", "ctrl+n"}, [this](bool) { Settle(); });
    }
    say("tab switch");
    return SendInput(Tabs() > 0 ? ClickDrawingTab(m_app, Pick(Tabs())) : Words{"wait", "1"}, [this](bool) { Settle(); });
  }

  // Whether nothing waits for an answer: no menu, box, chooser or dialog shows.
  static bool MenuShown() {
    int rect[4];
    return ShownPopupMenu(rect);
  }
  static bool Quiet() { return !MenuShown() && !ShownMessageBox() && !ShownFileChooser() && ShownDialogCount() == 0 && !GetCapture(); }
  // After a step's input: a step that brings a box or dialog waits for it to show first.
  void Settle() {
    if (m_strAnswer == "Escape") return Calm(0);
    WaitFor([] { return !Quiet(); }, [this](bool) { Calm(0); }, 2500);
  }
  // Waits for the program to be quiet, answering what is left up: a menu with Escape, a box or
  // dialog with the step's answer (Escape after a few); a step that leaves something up that no
  // key puts away fails the journey.
  void Calm(int nTries) {
    const int nWaitMs = nTries == 0 && m_strAnswer == "Escape" ? 1500 : !Quiet() && nTries < 4 ? 0 : 800;
    WaitFor([] { return Quiet(); },
            [this, nTries](bool bQuiet) {
              if (bQuiet) {
                CSorvaleView* pView = View();
                if (!pView) return Next();
                return WaitFor([pView, this] { return View() != pView || ViewSettled(pView); }, [this](bool) { Next(); }, 10000);
              }
              if (nTries >= 10) {
                Check(false, "step " + std::to_string(m_nStep) + " left a menu, box or dialog that no key put away");
                return Finish();
              }
              const std::string strKey = MenuShown() || nTries >= 4 ? "Escape" : m_strAnswer;
              std::fprintf(stderr, "journey step %d: left up (menu %d, box %d, chooser %d, dialogs %d), answered %s\n", m_nStep,
                           MenuShown() ? 1 : 0, ShownMessageBox() ? 1 : 0, ShownFileChooser() ? 1 : 0, ShownDialogCount(),
                           strKey.c_str());
              SendInput({"key", strKey, "wait", "200"}, [this, nTries](bool) { Calm(nTries + 1); });
            },
            nWaitMs);
  }

  void Finish() {
    std::fprintf(stderr, "journey: %d steps, %d drawings open at the end\n", m_nStep - 1, Tabs());
    CloseMainWindowUnchanged(m_app);
  }

  CSorvaleApp& m_app;
  std::vector<std::string> m_files;
  std::mt19937 m_rng;
  int m_nSteps;
  int m_nStep = 0;
  bool m_bStarted = false;
  std::string m_strAnswer = "Escape";
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace

int JourneyWindowTest(int argc, char** argv) {
  unsigned nSeed = 20261217;
  int nSteps = 250;
  if (const char* pszSeed = std::getenv("SORVALE_JOURNEY_SEED")) nSeed = static_cast<unsigned>(std::strtoul(pszSeed, nullptr, 10));
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0) nSeed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    if (std::strcmp(argv[i], "--steps") == 0) nSteps = std::atoi(argv[i + 1]);
  }
  std::fprintf(stderr, "journey: seed %u, %d steps\n", nSeed, nSteps);
  const std::filesystem::path folder = MakeQuietTestFolder("journey");
  if (folder.empty()) return 1;
  const std::string strFirst = (folder / "a.svg").string(), strSecond = (folder / "b.svg").string();
  std::ofstream(strFirst) << kFirst;
  std::ofstream(strSecond) << kSecond;
  // The Open dialog starts in the working folder: the journey types only the drawings' names.
  std::filesystem::current_path(folder);
  CSorvaleApp app;
  const char* args[] = {strFirst.c_str(), strSecond.c_str()};
  app.SetCommandLine(2, args);
  CJourney journey(app, {strFirst, strSecond}, nSeed, nSteps);
  return RunWindowTest(app, argc, argv, [&journey](CWnd* pWnd) { journey.OnPresent(pWnd); }, "journey window test", folder, 1500);
}

}  // namespace JourneyWindowTest_cpp
