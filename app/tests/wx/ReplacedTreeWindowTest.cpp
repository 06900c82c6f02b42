// Under an X server, with real input through XTEST from the input helper's own process, what is
// left of a drawing once its tree is replaced or the drawing closes. One case per argument:
// --revert: a nudged circle, File > Revert and Yes: the DOM palette shows the reloaded tree's
//   rows, a click on the circle's row selects the new circle, a radius typed in the Properties
//   palette changes it and Ctrl+S writes it to the file.
// --pattern: Fill > Pattern... on a rectangle, File > Close and No, the file opened again from
//   File's recent files, the rectangle selected and Fill > Pattern... again: the program goes on and the fill
//   is a pattern.
// --close-all: a changed drawing and its untitled duplicate, File > Close All, Yes for each
//   (the duplicate through Save As): the overview and the Properties palette show nothing of
//   the closed drawings.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/COverviewBar.h"
#include "app/palettes/CNavigatorWnd.h"
#include "app/palettes/CPropPages.h"
#include "app/shell/AppAccessors.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ReplacedTreeWindowTest_cpp {

namespace {

// What every case shares: the active drawing's view (a new one after an open), the DOM
// palette's tree of a drawing, the circle page, the drawings open.
class CReplacedTreeSteps : public CPaletteSteps {
 public:
  CReplacedTreeSteps(CSorvaleApp& app, std::string strPath) : CPaletteSteps(app), m_strPath(std::move(strPath)) {}

 protected:
  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  CSorvaleDoc* Doc() { return m_pView ? m_pView->GetDocument() : nullptr; }
  CDOMTreeCtrl* Tree() { return Main() && Main()->GetDOMBar() && Doc() ? Main()->GetDOMBar()->GetDOMDlg().GetTreeOf(Doc()) : nullptr; }
  CPropLengthFieldsDlg* CirclePage() {
    CPropertiesDlg* pDlg = Palette();
    return pDlg ? dynamic_cast<CPropLengthFieldsDlg*>(pDlg->GetPageOfType(kTypeCircle)) : nullptr;
  }
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  // A click on the canvas at the drawing's point, checked once one element is selected.
  void SelectAt(int x, int y, const std::string& strWhat, std::function<void()> next) {
    Then(std::vector<std::string>{"move"} + At(x, y) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] { return SelectedElement() != nullptr; }, strWhat, std::move(next));
  }
  void ChooseFromMenu(const std::vector<std::string>& keys, const std::string& strLabel, std::function<bool()> state,
                      const std::string& strWhat, std::function<void()> next) {
    ChooseMenuItem(keys, strLabel, std::move(state), strWhat, std::move(next), [this] { Close(); });
  }
  // The drawing changed but unsaved: every case closes without a question.
  void CloseAll() {
    for (CDocument* pDoc : Documents()) pDoc->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  std::string m_strPath;
};

// Revert, then the palettes at work on the reloaded tree.
class CRevertCheck : public CReplacedTreeSteps {
 public:
  using CReplacedTreeSteps::CReplacedTreeSteps;

 private:
  void Start() override {
    SelectAt(100, 100, "a click selects the circle", [this] {
      Then({"key", "Right"}, [this] { return Doc()->IsModified(); }, "Right nudges the circle", [this] { Revert(); });
    });
  }

  void Revert() {
    m_pOldCircle = KHold(SelectedElement());
    ChooseFromMenu({"key", "alt+f"}, "_Revert", [] { return ServerShows(ShownMessageBox()); }, "File > Revert asks",
         [this] {
           Then({"key", "alt+y"},
                [this] {
                  CDOMTreeCtrl* pTree = Tree();
                  TComPtr<VIVectorObject> document;
                  document.QueryFrom(Doc()->GetSvgDocument().Get());
                  VIVectorObject* pCircle = KChildAt(Doc()->GetRoot(), 0);
                  return !ShownMessageBox() && !Doc()->IsModified() && pCircle && pCircle != m_pOldCircle.Get() && pTree &&
                         pTree->GetItemElement(pTree->GetRootItem()) == document.Get() && pTree->FindItem(pCircle) &&
                         !pTree->FindItem(m_pOldCircle.Get()) && GetPropertyContextSelection() &&
                         GetPropertyContextSelection()->GetChildCount() == 0;
                },
                "Yes reloads the drawing; the DOM palette shows the new tree's rows and the Properties palette no "
                "element",
                [this] { ClickTheRow(); });
         });
  }

  void ClickTheRow() {
    CDOMTreeCtrl* pTree = Tree();
    VIVectorObject* pCircle = KChildAt(Doc()->GetRoot(), 0);
    HTREEITEM hItem = pTree->FindItem(pCircle);
    pTree->EnsureVisible(hItem);
    pTree->UpdateWindow();
    RECT rc{};
    pTree->GetItemRect(hItem, &rc, TRUE);
    Then(std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this, pCircle] {
           CPropLengthFieldsDlg* pPage = CirclePage();
           return SelectedElement() == pCircle && pPage && Palette()->GetShownPage() == pPage && NativeShown(pPage) &&
                  pPage->GetEdit(1819)->IsWindowEnabled() && NativeText(pPage->GetEdit(1819)) == "20";
         },
         "a click on the circle's row selects the reloaded circle, shown by the Properties palette",
         [this] { TypeRadius(); });
  }

  double Radius() {
    VIVectorObject* pCircle = SelectedElement();
    auto value = pCircle ? KQueryPropertyValue<VIVectorLengthValue>(pCircle->FindProperty(kAttrR, kPropertyKindAll).Get())
                         : TComPtr<VIVectorLengthValue>();
    return value ? value->GetValue() : -1;
  }

  void TypeRadius() {
    CSVGLengthEdit* pEdit = CirclePage()->GetEdit(1819);
    RECT rc{};
    pEdit->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pEdit, 10, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "click", "1", "key", "4", "key", "0"},
         [this] { return Radius() == 40 && Doc()->IsModified() && CanvasAt(135, 100) == RGB(0, 0, 255); },
         "a radius of 40 typed in the palette reaches the circle, marks the drawing changed and shows",
         [this] {
           Then({"key", "ctrl+s"}, [this] { return !Doc()->IsModified() && ReadFileText(m_strPath).find("r=\"40\"") != std::string::npos; },
                "Ctrl+S writes the radius to the file", [this] {
                  m_pOldCircle.Release();
                  CloseAll();
                });
         });
  }

  TComPtr<VIVectorObject> m_pOldCircle;
};

// Fill > Pattern... on the rectangle, before and after the drawing closed and opened again.
class CPatternCheck : public CReplacedTreeSteps {
 public:
  using CReplacedTreeSteps::CReplacedTreeSteps;

 private:
  void Start() override { ChoosePattern(false); }

  bool FillIsPattern() {
    VIVectorObject* pRect = SelectedElement();
    auto paint = pRect ? KQueryPropertyValue<VIVectorPaintStyleValue>(pRect->FindProperty(kAttrFill, kPropertyKindAll).Get())
                       : TComPtr<VIVectorPaintStyleValue>();
    TComPtr<VIVectorObject> server;
    if (paint && paint->GetPaint()) server.QueryFrom(paint->GetPaint());
    return server && server->GetTypeId() == kTypePattern;
  }

  // Selected, the Fill and Stroke tab, the fill's arrow, and Pattern... from its menu.
  void ChoosePattern(bool bAgain) {
    const std::string strWhen = bAgain ? " (opened again)" : "";
    SelectAt(140, 100, "a click selects the rectangle" + strWhen, [this, bAgain, strWhen] {
      ClickFillStrokeTab([] { return true; }, "the Fill and Stroke tab shows" + strWhen, [this, bAgain, strWhen] {
        CPSCArrowButton& arrow = FillStrokePage()->m_fillPicker.GetArrowButton();
        RECT rc{};
        arrow.GetClientRect(&rc);
        ChooseFromMenu(std::vector<std::string>{"move"} + ScreenWords(&arrow, rc.right / 2, rc.bottom / 2) +
                           std::vector<std::string>{"click", "1", "wait", "300"},
                       "_Pattern...", [this] { return !ShownItemWith("_Pattern...") && FillIsPattern(); },
                       "Pattern... from the fill's arrow fills the rectangle with a pattern" + strWhen, [this, bAgain] {
                         if (bAgain) return CloseAll();
                         CloseAndOpen();
                       });
      });
    });
  }

  // File > Close, No; the same file from File's recent files.
  void CloseAndOpen() {
    Then({"key", "alt+f", "wait", "300", "key", "c"}, [] { return ServerShows(ShownMessageBox()); },
         "File > Close asks about the changed drawing", [this] {
           Then({"key", "alt+n"}, [this] { return !ShownMessageBox() && OpenDrawings() == 0; }, "No closes it unsaved",
                [this] {
                  m_pView = nullptr;
                  // The file chooser would only add its own slow start: the recent file opens the
                  // drawing the same way.
                  ChooseFromMenu({"wait", "300", "key", "alt+f"}, std::filesystem::path(m_strPath).filename().string(),
                                 [] {
                                   CSorvaleView* pView = GetActiveSvgView();
                                   return pView && ViewSettled(pView);
                                 },
                                 "the file opens again from the recent files", [this] {
                                   m_pView = GetActiveSvgView();
                                   ChoosePattern(true);
                                 });
                });
         });
  }
};

// Close All over a saved drawing and an untitled duplicate saved through Save As.
class CCloseAllCheck : public CReplacedTreeSteps {
 public:
  using CReplacedTreeSteps::CReplacedTreeSteps;

 private:
  void Start() override {
    SelectAt(100, 100, "a click selects the circle", [this] {
      Then({"key", "Right"}, [this] { return Doc()->IsModified() && CirclePage() && NativeText(CirclePage()->GetEdit(1819)) == "20"; },
           "Right nudges the circle, shown by the Properties palette", [this] { Duplicate(); });
    });
  }

  void Duplicate() {
    ChooseFromMenu({"key", "alt+w"}, "_Duplicate",
         [this] {
           CSorvaleView* pView = GetActiveSvgView();
           return OpenDrawings() == 2 && pView && pView != m_pView && ViewSettled(pView);
         },
         "Window > Duplicate opens an untitled copy", [this] {
           m_pView = GetActiveSvgView();
           SelectAt(100, 100, "a click selects the copy's circle", [this] { CloseEverything(); });
         });
  }

  void CloseEverything() {
    const std::string strCopy = (std::filesystem::path(m_strPath).parent_path() / "copy.svg").string();
    ChooseFromMenu({"key", "alt+f"}, "Clos_e All", [] { return ServerShows(ShownMessageBox()); }, "File > Close All asks",
         [this, strCopy] {
           // The untitled copy, shown, is asked about first or second: each Yes saves its drawing.
           AnswerYes(strCopy, 0);
         });
  }

  void AnswerYes(const std::string& strCopy, int nAnswered) {
    Then({"key", "alt+y"},
         [] { return ServerShows(ShownFileChooser()) || ServerShows(ShownMessageBox()) || OpenDrawings() == 0; },
         "Yes saves", [this, strCopy, nAnswered] {
           if (ShownFileChooser()) {
             Then(std::vector<std::string>{"key", "ctrl+a"} + TypingOf(std::filesystem::path(strCopy).filename().string()) + std::vector<std::string>{"wait", "300", "key", "Return"},
                  [] { return !ShownFileChooser(); }, "Save As takes the copy's name", [this, strCopy, nAnswered] {
                    WaitFor([] { return ServerShows(ShownMessageBox()) || OpenDrawings() == 0; },
                            [this, strCopy, nAnswered](bool) { Next(strCopy, nAnswered + 1); });
                  });
             return;
           }
           Next(strCopy, nAnswered + 1);
         });
  }

  void Next(const std::string& strCopy, int nAnswered) {
    if (ShownMessageBox() && nAnswered < 2) return AnswerYes(strCopy, nAnswered);
    CheckNothingShown(strCopy);
  }

  void CheckNothingShown(const std::string& strCopy) {
    m_pView = nullptr;
    WaitFor(
        [this] {
          CNavigatorWnd* pNavigator = Main() && Main()->GetOverviewBar() ? &Main()->GetOverviewBar()->GetOverviewDlg().GetNavigator() : nullptr;
          CPropLengthFieldsDlg* pPage = CirclePage();
          // The closed circle's radius was 20; the navigator on the screen is one plain colour.
          const std::vector<COLORREF> overview = pNavigator ? ReadScreen(pNavigator) : std::vector<COLORREF>();
          return OpenDrawings() == 0 && pNavigator && pNavigator->GetView() == nullptr && !overview.empty() &&
                 std::count(overview.begin(), overview.end(), overview.front()) == static_cast<long>(overview.size()) &&
                 (!pPage || Palette()->GetShownPage() != pPage || NativeText(pPage->GetEdit(1819)) != "20") &&
                 GetPropertyContextDocument() == nullptr &&
                 GetPropertyContextSelection() == nullptr;
        },
        [this, strCopy](bool bEmpty) {
          Check(bEmpty, "with every drawing closed the overview shows none and the Properties palette no field of them");
          Check(ReadFileText(strCopy).find("<circle") != std::string::npos, "the copy was saved through Save As");
          CloseAll();
        });
  }
};

template <class TCheck>
int Run(int argc, char** argv, const std::string& strName, const std::string& strFile, const std::string& strSvg) {
  const std::filesystem::path folder = MakeQuietTestFolder(strName);
  if (folder.empty()) return 1;
  const std::string strPath = (folder / strFile).string();
  std::ofstream(strPath) << strSvg;
  // An untitled drawing's Save As starts in the working folder: the test's own, so that the
  // name alone is typed (a whole path typed into the chooser takes it many seconds).
  std::error_code ec;
  std::filesystem::current_path(folder, ec);
  CSorvaleApp app;
  const char* args[] = {strPath.c_str()};
  app.SetCommandLine(1, args);
  TCheck check(app, strPath);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, strName + " window test", folder);
}

const char* const kCircle =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
    "<circle cx=\"100\" cy=\"100\" r=\"20\" fill=\"blue\"/>\n</svg>\n";

}  // namespace

int ReplacedTreeWindowTest(int argc, char** argv) {
  const std::string strCase = argc > 1 ? argv[1] : "";
  if (strCase == "--revert") return Run<CRevertCheck>(1, argv, "revert", "circle.svg", kCircle);
  if (strCase == "--pattern")
    return Run<CPatternCheck>(1, argv, "pattern", "orange.svg",
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                              "<rect x=\"100\" y=\"60\" width=\"80\" height=\"80\" fill=\"#ff8000\"/>\n</svg>\n");
  if (strCase == "--close-all") return Run<CCloseAllCheck>(1, argv, "close-all", "circle.svg", kCircle);
  std::fprintf(stderr, "replaced tree window test: give --revert, --pattern or --close-all\n");
  return 1;
}

}  // namespace ReplacedTreeWindowTest_cpp
