// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a blurred rectangle and Object > Effect > Edit Effect typed on the keyboard opens the
// filter editor's tab; back on the drawing's tab, a click on the rectangle and Right nudge it, and
// File > Revert chosen from the menu with Yes reloads the drawing. The editor's tab then works on
// the reloaded tree: the Offset button and a click on its canvas add an offset node, and
// Effect > Replace Effect typed on the keyboard gives the reloaded rectangle the edited filter,
// which Ctrl+S on the drawing's tab writes to the file.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

#include "FilterEditorSteps.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/filtereditor/FilterAccess.h"

#include <wx/wx.h>

#include <string>
#include <vector>

namespace EffectEditorRevertWindowTest_cpp {

namespace {

class CEffectEditorRevertCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  CSorvaleDoc* Drawing() { return m_pCanvas->GetDocument(); }
  VIVectorObject* Rect() { return KChildAt(Drawing()->GetRoot(), 1); }
  std::vector<std::string> ClickAt(int x, int y) {
    const POINT pt = m_pCanvas->WorldToClientPoint(x, y);
    return std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, pt.x, pt.y) + std::vector<std::string>{"click", "1"};
  }

  void Start() override {
    SelectAndEdit(150, 130, [this] { return CountScreenDifferences(m_pEditor) == 0; }, "Edit Effect opened the editor's tab",
                  [this] { NudgeOnTheDrawing(); });
  }

  void NudgeOnTheDrawing() {
    m_pCanvas->GetParentFrame()->ActivateFrame();
    Then(ClickAt(150, 130) + std::vector<std::string>{"key", "Right"}, [this] { return Drawing()->IsModified(); },
         "on the drawing's tab a click and Right nudge the rectangle", [this] { Revert(); });
  }

  void Revert() {
    m_pOldRect = KHold(Rect());
    ChooseMenuItem({"key", "alt+f"}, "_Revert", [] { return ServerShows(ShownMessageBox()); }, "File > Revert asks",
                   [this] {
                     Then({"key", "alt+y"},
                          [this] { return !ShownMessageBox() && !Drawing()->IsModified() && Rect() && Rect() != m_pOldRect.Get(); },
                          "Yes reloads the drawing", [this] { EditAfterRevert(); });
                   },
                   [this] { Close(); });
  }

  // The editor's tab again: an offset node added, then Effect > Replace Effect.
  void EditAfterRevert() {
    m_pEditor->GetParentFrame()->ActivateFrame();
    WaitFor([this] { return CountScreenDifferences(m_pEditor) == 0; }, [this](bool bShown) {
      Check(bShown, "the editor's tab shows its diagram again");
      AddOffset([this] {
        Then({"key", "alt+c", "key", "r"},
             [this] {
               TComPtr<VIVectorObject> filter = GetElementFilter(Rect());
               return !m_pEditor->GetEditorDoc()->IsModified() && filter && filter->GetChildCount() == 2;
             },
             "Replace Effect gave the reloaded rectangle the edited filter", [this] { Save(); });
      });
    });
  }

  void Save() {
    m_pCanvas->GetParentFrame()->ActivateFrame();
    const std::string strPath = Drawing()->GetPathName();
    Then(ClickAt(150, 130) + std::vector<std::string>{"key", "ctrl+s"},
         [this, strPath] {
           const std::string strText = ReadFileText(strPath);
           return !Drawing()->IsModified() && strText.find("<feOffset") != std::string::npos &&
                  strText.find("<feGaussianBlur") != std::string::npos;
         },
         "Ctrl+S writes the edited filter, the blur and the offset, to the file", [this] {
           m_pOldRect.Release();
           Close();
         });
  }

  TComPtr<VIVectorObject> m_pOldRect;
};

}  // namespace

int EffectEditorRevertWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "ferevert", "effect editor revert window test", kBlurDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CEffectEditorRevertCheck>(app); });
}

}  // namespace EffectEditorRevertWindowTest_cpp
