// Under an X server, with real input through XTEST from the input helper's own process: the
// drawing's source tab and the views around it, walked in one run.
// - The drawing's tab left on its source, the filter tab edits the blur (its title marks the
//   change) and Effect > Replace Effect applies it: back on the drawing, the source shows the
//   new deviation.
// - A double-click on a word of the last, partly shown line of the source selects that word
//   alone, with the toolkit's scroll bars as it sets them by default: the digits typed then
//   replace it, and the canvas takes the text.
// - Command History opened with Shift+Ctrl+Z while the canvas renders, polling for input, lists
//   the drawing's steps, and its Cancel button, pressed from the keyboard, closes it.
// - A tag left open on a square's line is listed in the output at that line, not the next, and a
//   double-click on that line of the output puts the source's caret at the tag.
// Exit status 0 on success, 1 on a failure (each printed).

#include "FilterEditorSteps.h"
#include "app/filtereditor/CFePropertyPage.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/AttributeNames.h"

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SourceViewsWindowTest_cpp {

namespace {

// The drawing's lines from the fourth on: small squares, one a line, that give the source more
// lines than its tab shows.
constexpr int kSquares = 90;

std::string SquareLine(int n) { return "<rect x=\"20\" y=\"" + std::to_string(n) + "\" width=\"5\" height=\"5\"/>"; }

std::string DrawingText() {
  std::string strText = std::string(kBlurDrawing).substr(0, std::string(kBlurDrawing).rfind("</svg>"));
  for (int n = 0; n < kSquares; ++n) strText += SquareLine(n) + "\n";
  return strText + "</svg>\n";
}

class CSourceViewsCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void OnCanvas() override { PlaceSheetAt(620, 420); }

  CChildFrame* Child() const { return m_pCanvas ? dynamic_cast<CChildFrame*>(m_pCanvas->GetParentFrame()) : nullptr; }
  CMDIChildWnd* ActiveTab() const {
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd);
    return pMain ? pMain->MDIGetActive() : nullptr;
  }
  CView* SourceView() const { return Child() ? Child()->GetTabView(1) : nullptr; }
  wxStyledTextCtrl* Stc() const { return SourceEditorOf(SourceView()); }
  std::string SourceText() const {
    CSorvaleSourceDoc* pSource = Child() ? Child()->GetSourceDocument() : nullptr;
    return pSource ? pSource->GetEditModel().GetText() : std::string();
  }
  // What the editor shows of the source's text.
  std::string ShownText() const { return Stc() ? Stc()->GetText().utf8_string() : std::string(); }
  // The drawing's own text, encoded afresh from its tree.
  std::string DrawingNow() const {
    CSorvaleDoc* pDrawing = Child() ? Child()->GetDrawingDocument() : nullptr;
    std::unique_ptr<VDocTransferData> pData(pDrawing ? pDrawing->CreateTransferData(0) : nullptr);
    auto* pText = dynamic_cast<CTextBufferTransferData*>(pData.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  }
  std::string EditorTitle() const {
    CFrameWnd* pFrame = m_pEditor ? m_pEditor->GetParentFrame() : nullptr;
    return pFrame ? pFrame->GetWindowText() : std::string();
  }

  void Start() override {
    OpenBlurEditor([this] { ShowSource(); });
  }

  // A click on its tab brings the drawing back; Ctrl+8 shows its source.
  void ShowSource() {
    Then(ClickDrawingTab(m_app, 0) + std::vector<std::string>{"wait", "300", "key", "ctrl+8"},
         [this] {
           return ActiveTab() == Child() && Child()->GetCurrentTab() == 1 &&
                  ShownText().find("stdDeviation=\"3\"") != std::string::npos;
         },
         "A click on the drawing's tab and Ctrl+8 showed the drawing's source", [this] { ShowEditor(); });
  }

  // The editor's tab again; a click on the blur's node opens its sheet.
  void ShowEditor() {
    m_strTitle = EditorTitle();
    Check(m_strTitle.find('*') == std::string::npos, "the unchanged editor's title has no mark (\"" + m_strTitle + "\")");
    Then(ClickDrawingTab(m_app, 1), [this] { return ActiveTab() == m_pEditor->GetParentFrame(); },
         "a click on the editor's tab showed it", [this] { WhenSettled(m_pEditor, [this] { ClickNode(); }); });
  }

  CFePairPage* BlurPage() const {
    CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
    return pSheet ? dynamic_cast<CFePairPage*>(pSheet->GetActivePage()) : nullptr;
  }

  void ClickNode() {
    const POINT pt = NodeCentre(m_pEditor->GetDiagram().FindNodeByName("b"));
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] {
           CFePairPage* pPage = BlurPage();
           return pPage && pPage->m_x.m_hWnd && NativeShown(pPage->m_x.GetField()) && NativeText(pPage->m_x.GetField()) == "3.000";
         },
         "a click on the blur's node opened its sheet", [this] { TypeDeviation(); });
  }

  // 6 typed into the X field, and Return: the sheet's OK.
  void TypeDeviation() {
    CEdit* pField = BlurPage()->m_x.GetField();
    RECT rc;
    pField->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pField, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "key", "ctrl+a", "key", "6", "key", "Return"},
         [this] {
           return !CFeEditorDoc::GetPropertySheet() || !CFeEditorDoc::GetPropertySheet()->IsWindowVisible();
         },
         "6 and Return in the sheet's X field closed the sheet", [this] {
           CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
           Check(pDoc->IsModified(), "the sheet's value changed the editor's filter");
           Check(EditorTitle() == m_strTitle + "*", "the changed editor's title is marked (\"" + EditorTitle() + "\")");
           ReplaceEffect();
         });
  }

  // Effect > Replace Effect: the drawing takes the filter, the mark goes.
  void ReplaceEffect() {
    Then({"key", "alt+c", "wait", "500", "key", "r"},
         [this] { return !m_pEditor->GetEditorDoc()->IsModified() && DrawingNow().find("stdDeviation=\"6\"") != std::string::npos; },
         "Effect > Replace Effect gave the drawing the new deviation", [this] {
           Check(EditorTitle() == m_strTitle, "the applied editor's title lost its mark (\"" + EditorTitle() + "\")");
           BackToSource();
         });
  }

  // The drawing's tab, still on its source, shows the filter as it now is.
  void BackToSource() {
    Then(ClickDrawingTab(m_app, 0),
         [this] {
           return ActiveTab() == Child() && Child()->GetCurrentTab() == 1 && Stc() && Stc()->IsShownOnScreen() &&
                  ShownText().find("stdDeviation=\"6\"") != std::string::npos;
         },
         "back on the drawing, its source shows the replaced deviation", [this] {
           Check(SourceText().find("stdDeviation=\"3\"") == std::string::npos, "the source holds the old deviation no more");
           HistoryInRender();
         });
  }

  // The line at the editor's foot, of which only a part shows: a few pixel rows of it, the
  // window made a little lower until so.
  int PartShown() const {
    wxStyledTextCtrl* pStc = Stc();
    return pStc->GetClientSize().GetHeight() - pStc->LinesOnScreen() * pStc->TextHeight(0);
  }
  void PartlyShownLine(int nTries = 0) {
    if (PartShown() >= 4) return DoubleClickWord();
    if (nTries == 16) {
      Check(false, "the source's last line shows in part (" + std::to_string(PartShown()) + " pixel rows)");
      return Close();
    }
    wxWindow* pTop = wxGetTopLevelParent(Stc());
    const int nHeight = Stc()->GetClientSize().GetHeight();
    pTop->SetSize(pTop->GetSize().GetWidth(), pTop->GetSize().GetHeight() - 3);
    WaitFor([this, nHeight] { return Stc()->GetClientSize().GetHeight() != nHeight; },
            [this, nTries](bool) { PartlyShownLine(nTries + 1); }, 3000);
  }

  // A double-click on the "20" of the partly shown line, then 37 typed: only that word changes.
  void DoubleClickWord() {
    wxStyledTextCtrl* pStc = Stc();
    const int nLine = pStc->GetFirstVisibleLine() + pStc->LinesOnScreen();
    const std::string strLine = pStc->GetLine(nLine).utf8_string();
    const size_t nAt = strLine.find("\"20\"");
    Check(nAt != std::string::npos && nLine + 1 < pStc->GetLineCount(), "the partly shown line is a square's");
    if (nAt == std::string::npos) return Close();
    const int nPos = pStc->PositionFromLine(nLine) + static_cast<int>(nAt) + 1;
    const wxPoint from = pStc->PointFromPosition(nPos), to = pStc->PointFromPosition(nPos + 2);
    const int y = from.y + 2;
    std::string strExpected = m_strSource;
    const size_t nLineStart = [&] {
      size_t n = 0;
      for (int i = 0; i < nLine; ++i) n = strExpected.find('\n', n) + 1;
      return n;
    }();
    strExpected.replace(nLineStart + nAt + 1, 2, "37");
    Then(std::vector<std::string>{"move"} + ScreenWords(SourceView(), (from.x + to.x) / 2, y) +
             std::vector<std::string>{"click", "1", "click", "1", "key", "3", "key", "7"},
         [this] { return SourceText() != m_strSource && ShownText() == SourceText(); },
         "the typed digits reached the source", [this, strExpected] {
           Check(SourceText() == strExpected, "a double-click on the partly shown line selected its word alone, which the digits replaced");
           Decode();
         });
  }

  // Ctrl+7: the canvas takes the text, every square with it.
  void Decode() {
    Then({"key", "ctrl+7"}, [this] { return Child()->GetCurrentTab() == 0; }, "Ctrl+7 showed the canvas with the edited text",
         [this] {
           const std::string strDrawing = DrawingNow();
           Check(strDrawing.find("x=\"37\"") != std::string::npos, "the drawing holds the typed value");
           int nRects = 0;
           for (size_t n = strDrawing.find("<rect"); n != std::string::npos; n = strDrawing.find("<rect", n + 1)) ++nRects;
           Check(nRects == kSquares + 1, "the drawing keeps all its squares (" + std::to_string(nRects) + " rectangles)");
           OpenTag();
         });
  }

  // Ctrl+7 shows the canvas, which renders it again, polling for input as it goes: Shift+Ctrl+Z
  // typed meanwhile opens the history from the render's poll.
  void HistoryInRender() {
    m_nSteps = m_pCanvas->GetDocument()->GetHistory().GetCount();
    Then({"key", "ctrl+7", "wait", "100", "key", "shift+ctrl+z"},
         [this] {
           // The toolkit's main loop still yields to the render's poll while the box shows.
           wxEventLoopBase* pMain = wxTheApp->GetMainLoop();
           m_bInPoll = pMain && pMain->IsYielding();
           return ShownDialogList() != nullptr;
         },
         "Ctrl+7 then Shift+Ctrl+Z opened the command history", [this] {
           Check(m_bInPoll, "the history opened from the render's poll for input");
           WaitFor([this] { return ShownDialogList() && static_cast<int>(ShownDialogList()->GetCount()) == m_nSteps; }, [this](bool bListed) {
             Check(bListed, "the history lists the drawing's " + std::to_string(m_nSteps) + " steps (it shows " +
                                std::to_string(ShownDialogList() ? ShownDialogList()->GetCount() : 0) + ")");
             FocusCancel(0);
           });
         });
  }

  static wxButton* FocusedButton() { return dynamic_cast<wxButton*>(wxWindow::FindFocus()); }

  // Tab until the Cancel button has the keyboard, then Space presses it.
  void FocusCancel(int nTabs) {
    if (FocusedButton() && FocusedButton()->GetLabel() == "Cancel") return PressCancel();
    if (nTabs == 4) {
      Check(false, "Tab reached the history's Cancel button");
      return SendInput({"key", "Escape"}, [this](bool) { Close(); });
    }
    SendInput({"key", "Tab"}, [this, nTabs](bool) {
      WaitFor([] { return FocusedButton() != nullptr; }, [this, nTabs](bool) { FocusCancel(nTabs + 1); }, 3000);
    });
  }

  void PressCancel() {
    SendInput({"key", "space"}, [this](bool) {
      WaitFor([] { return ShownDialogList() == nullptr; }, [this](bool bClosed) {
        Check(bClosed, "the history's Cancel button, pressed with Space, closed it");
        if (bClosed) return WhenShown(m_pCanvas, [this] { SourceAgain(); });
        SendInput({"key", "Escape"}, [this](bool) { Close(); });
      }, 5000);
    });
  }

  // Ctrl+8: the source again, as the drawing now writes it.
  void SourceAgain() {
    Then({"key", "ctrl+8"}, [this] { return Child()->GetCurrentTab() == 1 && Stc() && Stc()->IsShownOnScreen(); },
         "Ctrl+8 showed the source again", [this] {
           m_strSource = SourceText();
           ShowSquaresFirst();
           WhenSettled(SourceView(), [this] { PartlyShownLine(); });
         });
  }

  // How many lines the view holds depends on the monospace font's height: the first square's
  // line is put at the view's top, so that the line shown in part at its foot is a square's
  // whatever the font (the squares outnumber the lines any view shows).
  void ShowSquaresFirst() {
    wxStyledTextCtrl* pStc = Stc();
    int nFirst = 0;
    while (nFirst < pStc->GetLineCount() && pStc->GetLine(nFirst).utf8_string().find("<rect x=\"20\"") == std::string::npos) ++nFirst;
    pStc->SetFirstVisibleLine(nFirst);
  }

  void OpenTag() {
    Then({"key", "ctrl+8"}, [this] { return Child()->GetCurrentTab() == 1 && Stc() && Stc()->IsShownOnScreen(); },
         "Ctrl+8 showed the source again", [this] { WhenSettled(SourceView(), [this] { BreakTag(); }); });
  }

  // A square's line from the 16th on loses its "/>": a click into the text, the caret moved there
  // with the keys, two BackSpaces, Ctrl+End, and Ctrl+7 lists the problem at that line.
  void BreakTag() {
    wxStyledTextCtrl* pStc = Stc();
    m_nOpenLine = 15;
    auto squareAt = [pStc](int nLine) {
      const std::string strLine = pStc->GetLine(nLine).utf8_string();
      return strLine.find("<rect x=\"20\"") != std::string::npos && strLine.find("/>") != std::string::npos;
    };
    while (m_nOpenLine + 1 < pStc->GetLineCount() && !(squareAt(m_nOpenLine) && squareAt(m_nOpenLine + 1))) ++m_nOpenLine;
    const std::string strLine = pStc->GetLine(m_nOpenLine).utf8_string();
    if (m_nOpenLine + 1 >= pStc->GetLineCount() || strLine.find_last_not_of("\r\n") != strLine.rfind('>')) {
      Check(false, "the source has two squares' lines one after the other, each ending its tag");
      return Close();
    }
    m_nOpenColumn = static_cast<int>(strLine.find('<')) + 1;
    const wxPoint first = pStc->PointFromPosition(pStc->PositionFromLine(pStc->GetFirstVisibleLine()) + 1);
    std::vector<std::string> keys = std::vector<std::string>{"move"} + ScreenWords(SourceView(), first.x, first.y + 4) +
                                    std::vector<std::string>{"click", "1", "key", "ctrl+Home"};
    for (int n = 0; n < m_nOpenLine; ++n) keys = keys + std::vector<std::string>{"key", "Down"};
    keys = keys + std::vector<std::string>{"key", "End", "key", "BackSpace", "key", "BackSpace", "key", "ctrl+End", "wait", "300",
                                           "key", "ctrl+7"};
    Then(keys, [] { return ShownDialogCount() > 0; }, "Ctrl+7 on the broken text listed its problems in a box", [this] {
      Then({"key", "Return"},
           [this] {
             return ShownDialogCount() == 0 && Child()->GetCurrentTab() == 1 && Child()->IsOutputShown() &&
                    !Child()->GetOutputText().empty() && Stc()->GetCurrentLine() + 1 == Stc()->GetLineCount();
           },
           "the box answered, the source tab stayed with its problem in the output", [this] {
             const std::string strOutput = Child()->GetOutputText();
             const std::string strWhere = "Line " + std::to_string(m_nOpenLine + 1) + ", Column " + std::to_string(m_nOpenColumn) + ": ";
             Check(strOutput.rfind(strWhere, 0) == 0, "the output names the open tag's line (" + strWhere + "): " + strOutput);
             DoubleClickProblem();
           });
    });
  }

  // A double-click on the output's first line: the source's caret goes to line 16.
  void DoubleClickProblem() {
    CWnd* pText = Child()->GetOutputBar().GetDlgItem(IDC_OUTPUT_TEXT);
    auto* pNative = dynamic_cast<wxTextCtrl*>(CWxHost::GetNativeWindow(pText));
    if (!pNative) {
      Check(false, "the output is a text field");
      return Close();
    }
    const wxPoint at = pNative->PositionToCoords(6);
    Then(std::vector<std::string>{"move"} + ScreenWords(pText, at.x, at.y + pNative->GetCharHeight() / 2) +
             std::vector<std::string>{"click", "1", "click", "1"},
         [this] { return Stc()->GetCurrentLine() == m_nOpenLine; }, "a double-click on the output's line put the caret on the open tag's line",
         [this] {
           Check(Stc()->GetCurrentPos() == Stc()->PositionFromLine(m_nOpenLine) + m_nOpenColumn - 1, "the caret stands at the tag");
           Check(Stc()->GetFirstVisibleLine() <= m_nOpenLine && Stc()->GetFirstVisibleLine() + Stc()->LinesOnScreen() > m_nOpenLine,
                 "the caret's line shows");
           Close();
         });
  }

  std::string m_strTitle, m_strSource;
  int m_nSteps = 0;
  bool m_bInPoll = false;
  int m_nOpenLine = 0, m_nOpenColumn = 0;  // of the tag left open: line from 0, column from 1
};

}  // namespace

int SourceViewsWindowTest(int argc, char** argv) {
  const std::string strDrawing = DrawingText();
  return RunOnDrawing(argc, argv, "sourceviews", "source views window test", strDrawing.c_str(),
                      [](CSorvaleApp& app) { return std::make_unique<CSourceViewsCheck>(app); });
}

}  // namespace SourceViewsWindowTest_cpp
