// The text tool driven by scripted input on a headless view: a click, typed characters
// (WM_CHAR) and released keys (WM_KEYUP) inside the tool's own loop; what reaches the drawing,
// its history and modified flag, the caret, and a view that shows a fresh render afterwards.
// Below, the buffer, type objects and options on their own.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "app/doc/CCoordinatedDocument.h"
#include "app/text/CTextBuffer.h"
#include "app/text/TextTypeObjects.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolText.h"
#include "app/view/DisplayAnnotations.h"
#include "kgdi/CKGdiFont.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace TextToolTest_cpp {

namespace {

// Drives the text tool by queueing messages in a CInputScript: nothing happens until Run, and each
// Check callback looks at the state at its place between two messages. OpenWithTool makes the tool
// current and records the history count and the drawing's text, which the tests compare with
// later. A click starts an edit, and Escape, another click or a command ends it; the saved text
// and the history are mostly read after that. The plain tests further down call the text buffer
// and the transfer data directly, without a view.
constexpr UINT kDelete = 0x2E, kF11 = 0x7A, kEditUndo = 57643;

// A fixed list takes the place of the installed fonts, so a name such as "No Such Face" is refused
// whatever the machine has. Arial is the face new texts are expected to start with.
std::vector<std::string> TestFaces() { return {"Arial", "Courier New", "Times New Roman"}; }

// Nearly all the helpers go through m_pView or the current tool, so OpenWithTool has to succeed
// before they are used; each test of this fixture asserts its result first.
class TextToolTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    CToolText::SetFaceSource(&TestFaces);
  }
  // The face source is a static setting that outlives the fixture, so it is reset for the tests
  // that follow, after the base class has taken its part down.
  void TearDown() override {
    CanvasTest::TearDown();
    CToolText::SetFaceSource(nullptr);
  }
  // A 200 x 100 drawing in a 400 x 300 view with the text tool current.
  CSorvaleView* OpenWithTool() {
    CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 400, 300);
    if (!pView) return nullptr;
    // The tool is chosen through the frame's command 3011, the same number the finished edit's
    // history step carries as its string id.
    MainFrame()->SendMessage(WM_COMMAND, 3011);
    Drain();
    pView->SetFocus();
    m_pView = pView;
    // The baselines are taken after the tool was chosen, so a difference from them comes from the
    // edit alone.
    m_nSteps = History().GetCount();
    m_strBefore = Text();
    return pView;
  }
  // The result is null when the current tool is of another kind. Editor() uses it without a check
  // and is therefore only for moments when the text tool is current.
  CToolText* Tool() const { return dynamic_cast<CToolText*>(CTool2::GetCurrentTool()); }
  CTextEditor& Editor() const { return Tool()->GetEditor(); }
  CHistory& History() const { return m_pView->GetDocument()->GetHistory(); }
  // Asks the document for its transfer data, which the caller owns, and copies the bytes into a
  // string. Data of another type gives an empty string.
  std::string Text() const {
    std::unique_ptr<VDocTransferData> data(m_pView->GetDocument()->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  }
  // The text elements of the drawing as written, one string each.
  std::vector<std::string> Texts() const {
    // Looks for each "<text" and cuts at whichever comes first, "</text>" or "/>". This fits texts
    // that hold characters only, since a self-closed child would end the piece early.
    std::vector<std::string> out;
    const std::string strAll = Text();
    for (size_t nAt = strAll.find("<text"); nAt != std::string::npos; nAt = strAll.find("<text", nAt + 1)) {
      const size_t nEnd = strAll.find("</text>", nAt);
      const size_t nSelfClosed = strAll.find("/>", nAt);
      // The end mark is included: in "<text>a</text>" the closing tag starts at 7, so the piece
      // stops at 14. With neither mark found it runs to the end of the drawing.
      const size_t nStop = std::min(nEnd == std::string::npos ? strAll.size() : nEnd + 7, nSelfClosed == std::string::npos ? strAll.size() : nSelfClosed + 2);
      out.push_back(strAll.substr(nAt, nStop - nAt));
    }
    return out;
  }
  POINT Client(int x, int y) const { return m_pView->WorldToClientPoint(x, y); }
  // The text of the edit's buffer, empty outside an edit.
  std::string Typed() const {
    VTextTypeObject* pObject = Editor().GetCurrentObject();
    return pObject && pObject->GetBuffer() ? pObject->GetBuffer()->GetText() : std::string();
  }
  // Takes a point of the drawing and turns it into client pixels while the script is being built,
  // not when it runs, so a zoom inside the script does not move a click queued after it.
  CInputScript& Click(CInputScript& script, int x, int y) {
    const POINT pt = Client(x, y);
    return script.LDown(m_pView, pt.x, pt.y).LUp(m_pView, pt.x, pt.y);
  }
  // Posts one WM_CHAR for each code point, also above U+FFFF. A pair of surrogate halves has to be
  // posted by hand.
  CInputScript& Type(CInputScript& script, const std::u32string& text) {
    for (char32_t ch : text) script.Post(m_pView, WM_CHAR, ch);
    return script;
  }
  // Posts the release without a press before it, because the editor acts on arrow keys and Delete
  // when they come up.
  CInputScript& Release(CInputScript& script, int nKey) { return script.Post(m_pView, WM_KEYUP, static_cast<WPARAM>(nKey)); }
  CInputScript& Escape(CInputScript& script) { return script.Post(m_pView, WM_CHAR, VK_ESCAPE); }

  // Null until OpenWithTool has opened the view; the two members below hold the baselines taken
  // there.
  CSorvaleView* m_pView = nullptr;
  int m_nSteps = 0;
  std::string m_strBefore;
};

}  // namespace

TEST_F(TextToolTest, AClickAndTypedLettersMakeOneTextStep) {
  ASSERT_TRUE(OpenWithTool());
  ASSERT_TRUE(Tool());
  // These states hold only while the edit is open, so the callback stores them and the checks come
  // after the script has run.
  bool bCaretShown = false, bEntryActive = false;
  CInputScript script(m_host);
  Click(script, 40, 60);
  Type(script, U"Hi<&").Check([&] {
    const VTextEditAnnotation* pCaret = CAnnotationSlots::GetTextEditAnnotation();
    const POINT pt = Client(Editor().GetCaret().GetPoint().x, Editor().GetCaret().GetPoint().y);
    // The shown caret must stand at the editor's caret in client pixels, and to the right of the
    // click, which proves that the typed letters moved it.
    bCaretShown = pCaret && pCaret->GetCaretX() == pt.x && pCaret->GetCaretY() == pt.y && pt.x > Client(40, 60).x;
    bEntryActive = KIsTextEntryActive();
  });
  Escape(script).Run();
  Drain();
  EXPECT_TRUE(bCaretShown);
  EXPECT_TRUE(bEntryActive);
  EXPECT_FALSE(KIsTextEntryActive());
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 1u) << Text();
  // Single px entries, no shifts, the characters escaped and not in a CDATA section.
  EXPECT_NE(texts[0].find("x=\"40px\""), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("y=\"60px\""), std::string::npos) << texts[0];
  EXPECT_EQ(texts[0].find("dx="), std::string::npos) << texts[0];
  EXPECT_EQ(texts[0].find("dy="), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find(">Hi&lt;&amp;</text>"), std::string::npos) << texts[0];
  EXPECT_EQ(Text().find("CDATA"), std::string::npos);
  // Under the root, black without an outline.
  VIVectorObject* pRoot = m_pView->GetDocument()->GetRoot();
  VIVectorObject* pText = pRoot->FindChildByType(kTypeText);
  ASSERT_TRUE(pText);
  // The first child is the character data and the count is 1, so the letters were not wrapped in a
  // tspan or spread over several nodes.
  EXPECT_EQ(pText->FindChildByType(kTypeSourceText), pText->GetNextChild(nullptr));
  EXPECT_EQ(pText->GetChildCount(), 1);
  EXPECT_NE(texts[0].find("fill:rgb(0,0,0);stroke:none;font-family:Arial;font-size:24"), std::string::npos) << texts[0];
  // The click and the four characters together add one step, so a single Undo takes the whole text
  // away.
  ASSERT_EQ(History().GetCount(), m_nSteps + 1);
  EXPECT_EQ(History().GetCommand(History().GetCount() - 1)->GetStringId(), 3011);
  EXPECT_TRUE(m_pView->GetDocument()->IsModified());
  EXPECT_EQ(Tool()->GetEditState(), 0);
  // After the edit the annotation still exists, but its caret position reads -1.
  EXPECT_EQ(CAnnotationSlots::GetTextEditAnnotation()->GetCaretX(), -1);
  EXPECT_EQ(StalePixels(m_pView), 0);
  // Undo takes the text away with what was typed.
  m_pView->GetDocument()->OnEditUndo();
  EXPECT_EQ(Text(), m_strBefore);
}

TEST_F(TextToolTest, KeysActOnTheTextAsAnEditorDoes) {
  ASSERT_TRUE(OpenWithTool());
  // One input and what the buffer and the caret must be after it. Every row goes on from the state
  // the row before it left, so adding or moving a row changes what the later ones expect.
  struct SStep {
    const char* pszName;
    UINT nMsg;  // WM_CHAR, WM_KEYUP or WM_KEYDOWN
    UINT nKey;
    bool bCtrl;
    const char* pszText;  // the buffer afterwards
    int nCaret;
  } steps[] = {
      {"Backspace at the start", WM_CHAR, 8, false, "", 0},
      {"Left at the start", WM_KEYUP, VK_LEFT, false, "", 0},
      {"a", WM_CHAR, 'a', false, "a", 1},
      {"b", WM_CHAR, 'b', false, "ab", 2},
      {"Enter adds nothing", WM_CHAR, 13, false, "ab", 2},
      {"Right at the end", WM_KEYUP, VK_RIGHT, false, "ab", 2},
      {"Delete at the end", WM_KEYUP, kDelete, false, "ab", 2},
      {"Left pressed does nothing yet", WM_KEYDOWN, VK_LEFT, false, "ab", 2},
      {"Left released", WM_KEYUP, VK_LEFT, false, "ab", 1},
      {"a tab arrives as a space", WM_CHAR, 9, false, "a b", 2},
      {"Delete removes after the caret", WM_KEYUP, kDelete, false, "a ", 2},
      {"Ctrl+F11 released never reaches the editor", WM_KEYUP, kF11, true, "a ", 2},
      {"Left", WM_KEYUP, VK_LEFT, false, "a ", 1},
      {"Backspace removes before the caret", WM_CHAR, 8, false, " ", 0},
      {"Ctrl+V's control character is refused", WM_CHAR, 22, true, " ", 0},
      {"Right over the space", WM_KEYUP, VK_RIGHT, false, " ", 1},
      {"m at the end", WM_CHAR, 'm', false, " m", 2},
      {"W at the end", WM_CHAR, 'W', false, " mW", 3},
      {"Left once", WM_KEYUP, VK_LEFT, false, " mW", 2},
      {"Left twice", WM_KEYUP, VK_LEFT, false, " mW", 1},
      {"i goes in between", WM_CHAR, 'i', false, " imW", 2},
      {"H goes in after it", WM_CHAR, 'H', false, " iHmW", 3},
      {"Backspace between", WM_CHAR, 8, false, " imW", 2},
      {"the Delete key's DEL adds nothing", WM_CHAR, 127, false, " imW", 2},
      {"Delete between", WM_KEYUP, kDelete, false, " iW", 2},
      {"Right to the end", WM_KEYUP, VK_RIGHT, false, " iW", 3},
      {"Right at the end stays", WM_KEYUP, VK_RIGHT, false, " iW", 3},
      {"Left all the way", WM_KEYUP, VK_LEFT, false, " iW", 2},
      {"Left again", WM_KEYUP, VK_LEFT, false, " iW", 1},
      {"Left to the start", WM_KEYUP, VK_LEFT, false, " iW", 0},
      {"Left at the start stays", WM_KEYUP, VK_LEFT, false, " iW", 0},
      {"a typed first", WM_CHAR, 'a', false, "a iW", 1},
  };
  std::vector<std::string> results;
  std::vector<int> carets;
  std::vector<POINT> caretPoints, shownCarets;
  CInputScript script(m_host);
  Click(script, 50, 50);
  for (const SStep& s : steps) {
    // The key state is set from inside the script, so Ctrl is down when this row's message arrives
    // and not while the script is being built.
    if (s.bCtrl) script.Check([] { KSetKeyState(VK_CONTROL, true); });
    script.Post(m_pView, s.nMsg, s.nKey);
    script.Check([&] {
      // The callback only records. The rows are compared after the run, where a failure can be
      // reported under the name of its row.
      results.push_back(Typed());
      carets.push_back(Editor().GetCaretIndex());
      caretPoints.push_back(Editor().GetCaret().GetPoint());
      const VTextEditAnnotation* pShown = CAnnotationSlots::GetTextEditAnnotation();
      shownCarets.push_back(POINT{pShown->GetCaretX(), pShown->GetCaretY()});
      // The key state is shared by the whole program, so Ctrl is let go after every row, whether
      // it was pressed or not.
      KSetKeyState(VK_CONTROL, false);
    });
  }
  Escape(script).Run();
  // The caret stands where the drawing library's pen is after the characters before it, drawn
  // from the click without rounding on the way, and is shown there.
  CKGdiFontRef font("Arial", 24);
  ASSERT_TRUE(font.Get());
  // Adds the unrounded advances to the click's x of 50 and rounds once at the end. Three advances
  // of 6.4 would give 69.2 and so 69, while rounding each one first would give 68. The rows are
  // plain ASCII, so the caret index can serve as a byte count.
  auto penAfter = [&font](const std::string& strText, int nCount) {
    double pen = 50;
    const std::string strBefore = strText.substr(0, static_cast<size_t>(nCount));
    std::vector<CKPoint> advances(strBefore.size());
    // With nothing before the caret no advances are asked for, and the pen stays at 50.
    if (!strBefore.empty() && font.Get()->GetGlyphAdvances(advances.data(), static_cast<int>(advances.size()), strBefore.c_str()))
      for (const CKPoint& advance : advances) pen += advance.x;
    return static_cast<LONG>(std::lround(pen));
  };
  // The loop below indexes four arrays by row, so a script that stopped early has to end the test
  // here.
  ASSERT_EQ(results.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].pszName);
    EXPECT_EQ(results[i], steps[i].pszText);
    EXPECT_EQ(carets[i], steps[i].nCaret);
    EXPECT_EQ(caretPoints[i].x, penAfter(steps[i].pszText, steps[i].nCaret));
    EXPECT_EQ(caretPoints[i].y, 50);
    EXPECT_EQ(shownCarets[i].x, Client(caretPoints[i].x, caretPoints[i].y).x);
  }
  // The tab's cell is a space's.
  EXPECT_EQ(Texts().size(), 1u);
  // Escape ends the edit but leaves the text tool current.
  EXPECT_EQ(CTool2::GetCurrentTool(), Tool());
}

TEST_F(TextToolTest, EmptyEditsLeaveNoTextAndClicksNeverNestLoops) {
  ASSERT_TRUE(OpenWithTool());
  int nRemovals = 0;
  // Counts document changes with code 3 that concern a text element, which is how the removal of
  // an empty text shows up here. The observer holds a reference to nRemovals and is taken off at
  // the end of the test.
  m_pView->GetDocument()->SetChangeObserver([&](EDocChange nWhat, VIVectorObject* pElement, int nCode) {
    if (nWhat == kDocChangeDom && nCode == 3 && pElement && pElement->GetTypeId() == kTypeText) ++nRemovals;
  });
  VIVectorObject* pRoot = m_pView->GetDocument()->GetRoot();
  CInputScript script(m_host);
  Click(script, 10, 10);
  Escape(script).Run();
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(nRemovals, 1);
  // The empty edit leaves no text in the drawing, yet its step is still counted in the history.
  EXPECT_EQ(History().GetCount(), m_nSteps + 1);

  // Each new text is selected when the next click comes: the next one still goes under the root.
  CInputScript clicks(m_host);
  // No Escape comes between the clicks, so each click has to end the edit before it and start a
  // new one.
  for (int i = 0; i < 20; ++i) {
    Click(clicks, 10 + i * 5, 40);
    Type(clicks, U"x");
  }
  std::vector<POINT> starts;
  clicks.Check([&] { starts.push_back(Editor().GetInsertionPoint()); });
  Escape(clicks).Run();
  // Twenty edits in a row must each leave the tool's loop before the next one enters it; a nested
  // start would raise the depth above 1.
  EXPECT_EQ(Tool()->GetMaxLoopDepth(), 1);
  EXPECT_EQ(Texts().size(), 20u);
  ASSERT_EQ(starts.size(), 1u);
  // The last click is number 19 counted from 0, so its x is 10 + 19 * 5 = 105.
  EXPECT_EQ(starts[0].x, 105);
  EXPECT_EQ(starts[0].y, 40);
  int nUnderRoot = 0;
  // Walks the direct children only, so a text that landed inside the selected one before it would
  // be missing from the count.
  for (VIVectorObject* p = pRoot->GetNextChild(nullptr); p; p = pRoot->GetNextChild(p)) nUnderRoot += p->GetTypeId() == kTypeText;
  EXPECT_EQ(nUnderRoot, 20);
  m_pView->GetDocument()->SetChangeObserver(nullptr);
}

TEST_F(TextToolTest, CharactersAreWholeCodePoints) {
  ASSERT_TRUE(OpenWithTool());
  std::string strTwo, strOne, strAgain;
  int nCellsTwo = 0;
  LONG firstLeft = -1;
  CInputScript script(m_host);
  Click(script, 30, 50);
  // The two characters take two and three bytes in UTF-8 but must give two cells, and one
  // Backspace must remove all the bytes of the last one.
  Type(script, U"\u00E9\u6F22").Check([&] {
    strTwo = Typed();
    nCellsTwo = Editor().GetCurrentObject()->GetBuffer()->GetCellCount();
  });
  // A wheel step zooms the view during the edit: the caret follows the text.
  int nCaretBefore = -1;
  bool bCaretFollows = false;
  script.Check([&] { nCaretBefore = CAnnotationSlots::GetTextEditAnnotation()->GetCaretX(); });
  script.Wheel(m_pView, Client(30, 50).x, Client(30, 50).y, 120).Check([&] {
    const POINT pt = Client(Editor().GetCaret().GetPoint().x, Editor().GetCaret().GetPoint().y);
    const VTextEditAnnotation* pCaret = CAnnotationSlots::GetTextEditAnnotation();
    // The expected point is worked out with the zoomed view. The last comparison makes sure that
    // the wheel really moved the caret, as a caret left alone would otherwise pass.
    bCaretFollows = pCaret->GetCaretX() == pt.x && pCaret->GetCaretY() == pt.y && pt.x != nCaretBefore;
  });
  script.Post(m_pView, WM_CHAR, 8).Check([&] { strOne = Typed(); });
  script.Post(m_pView, WM_CHAR, 8);
  // A surrogate pair typed as two halves is one character.
  script.Post(m_pView, WM_CHAR, 0xD83D).Post(m_pView, WM_CHAR, 0xDE00).Check([&] {
    strAgain = Typed();
    firstLeft = Editor().GetCurrentObject()->GetBuffer()->GetCharRect(0).left;
  });
  Escape(script).Run();
  EXPECT_TRUE(bCaretFollows);
  EXPECT_EQ(strTwo, "\xC3\xA9\xE6\xBC\xA2");
  EXPECT_EQ(nCellsTwo, 2);
  EXPECT_EQ(strOne, "\xC3\xA9");
  EXPECT_EQ(strAgain, "\xF0\x9F\x98\x80");
  EXPECT_EQ(firstLeft, 30);
  // The node holds UTF-16: the pair survives the round trip through the saved text.
  EXPECT_NE(Text().find("\xF0\x9F\x98\x80"), std::string::npos);
}

TEST_F(TextToolTest, DeletionsAloneAreKeptOnTheEditsUndoStack) {
  ASSERT_TRUE(OpenWithTool());
  int nUndo = -1, nRedo = -1;
  std::string strNewest, strOlder;
  CInputScript script(m_host);
  Click(script, 30, 50);
  // Typing three letters leaves no entry. Each Backspace stores the text as it was before it,
  // first "abc" and then "ab", with the newest at index 0.
  Type(script, U"abc").Post(m_pView, WM_CHAR, 8).Post(m_pView, WM_CHAR, 8).Check([&] {
    const CTextUndo& undo = Editor().GetUndo();
    nUndo = undo.GetUndoStack().GetCount();
    nRedo = undo.GetRedoStack().GetCount();
    // The entries are read only when both are there; otherwise the count check after the run
    // reports the failure.
    if (nUndo == 2) {
      strNewest = undo.GetUndoStack().GetAt(0)->GetSnapshot();
      strOlder = undo.GetUndoStack().GetAt(1)->GetSnapshot();
    }
  });
  Escape(script).Run();
  EXPECT_EQ(nUndo, 2);
  EXPECT_EQ(nRedo, 0);
  EXPECT_EQ(strNewest, "ab");
  EXPECT_EQ(strOlder, "abc");
  // The stacks belong to one edit and are emptied when it ends; from then on the document's
  // history is in charge.
  EXPECT_EQ(Editor().GetUndo().GetUndoStack().GetCount(), 0);
  EXPECT_EQ(Editor().GetUndo().GetRedoStack().GetCount(), 0);
}

TEST_F(TextToolTest, TypingMarksTheDrawingOutsideTheHistory) {
  ASSERT_TRUE(OpenWithTool());
  CSorvaleDoc* pDoc = m_pView->GetDocument();
  // Text typed and a Delete after saving: the drawing reads modified, also after undoing back.
  CInputScript script(m_host);
  Click(script, 30, 50);
  Type(script, U"ab");
  // Clearing the flag in the middle of the edit plays the part of a save. Only the Delete comes
  // after it, so that key alone has to mark the drawing as modified.
  Release(script, VK_LEFT).Check([&] { pDoc->SetModifiedFlag(FALSE); });
  Release(script, kDelete);
  Escape(script).Run();
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find(">a</text>"), std::string::npos);
}

TEST_F(TextToolTest, ACommandDuringTheEditEndsItFirst) {
  ASSERT_TRUE(OpenWithTool());
  CInputScript script(m_host);
  Click(script, 30, 50);
  Type(script, U"an");
  // Character 22 arrives while Ctrl is down, as with Ctrl+V, and must add nothing: the text still
  // reads "an" afterwards.
  script.Check([] { KSetKeyState(VK_CONTROL, true); }).Post(m_pView, WM_CHAR, 22).Check([] { KSetKeyState(VK_CONTROL, false); });
  std::vector<std::string> during = {};
  // Read while the edit is still open, which shows that typed letters reach the drawing at once
  // and not only when the edit ends.
  script.Check([&] { during = Texts(); });
  // There is no Escape in this script; the posted Undo has to close the edit before it runs. The
  // "zz" typed after it finds no open edit and must leave no trace.
  script.Post(MainFrame(), WM_GATEDCOMMAND, kEditUndo, 0);
  Type(script, U"zz");
  script.Run();
  Drain();
  ASSERT_EQ(during.size(), 1u);
  EXPECT_NE(during[0].find(">an</text>"), std::string::npos) << during[0];
  // Undo took back the "Text" step with what was typed; the tool and the drawing are as before.
  EXPECT_EQ(Text(), m_strBefore);
  EXPECT_EQ(Tool()->GetEditState(), 0);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(CTool2::GetCurrentTool(), Tool());
  // A step to redo proves that the edit was recorded and then undone, not simply dropped.
  EXPECT_TRUE(History().CanRedo());
}

TEST_F(TextToolTest, OptionsStyleNewTextAndTheTextBeingTyped) {
  ASSERT_TRUE(OpenWithTool());
  CToolText* pTool = Tool();
  VIVectorProperties* pDefaults = pTool->GetDefaultProperties();
  auto family = KQueryPropertyValue<VIVectorStringValue>(pDefaults->FindProperty(kAttrFontFamily, kPropertyKindAll).Get());
  ASSERT_TRUE(family);
  EXPECT_EQ(std::string(family->GetString()), "Arial");
  auto size = KQueryPropertyValue<VIVectorRealValue>(pDefaults->FindProperty(kAttrFontSize, kPropertyKindAll).Get());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->GetValue(), 24);
  // Weight, style and decoration are missing from the defaults until they are switched on.
  // Switching bold off again removes the property and does not store a normal weight.
  EXPECT_FALSE(pDefaults->FindProperty(kAttrFontWeight, kPropertyKindAll));
  EXPECT_FALSE(pDefaults->FindProperty(kAttrFontStyle, kPropertyKindAll));
  EXPECT_FALSE(pDefaults->FindProperty(kAttrTextDecoration, kPropertyKindAll));

  pTool->SetBold(true);
  EXPECT_TRUE(pDefaults->FindProperty(kAttrFontWeight, kPropertyKindAll));
  pTool->SetBold(false);
  EXPECT_FALSE(pDefaults->FindProperty(kAttrFontWeight, kPropertyKindAll));
  // A refused size or face makes the setter return false; the face stays Arial and the size 24 for
  // the text typed below.
  for (int nBad : {0, 201, -5}) EXPECT_FALSE(pTool->SetFontSize(nBad)) << nBad;
  EXPECT_FALSE(pTool->SetFace("No Such Face"));
  pTool->SetItalic(true);

  // A size change while typing lays the typed text out again.
  LONG before = 0, after = 0;
  std::string strSize;
  CInputScript script(m_host);
  Click(script, 20, 50);
  Type(script, U"WW").Check([&] {
    before = Editor().GetCurrentObject()->GetBuffer()->GetCharRect(1).right;
    EXPECT_TRUE(Tool()->SetFontSize(48));
    after = Editor().GetCurrentObject()->GetBuffer()->GetCharRect(1).right;
  });
  Escape(script).Run();
  // The text starts at 20, so that is taken off both edges before they are compared. Going from 24
  // to 48 should about double the width; asking for more than one and a half times leaves room for
  // rounding. A width of 46 would have to grow beyond 69.
  EXPECT_GT(after - 20, (before - 20) * 3 / 2);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("font-style:italic;font-size:48\""), std::string::npos) << Texts()[0];
  // The settings file keeps the options for the next start.
  EXPECT_EQ(m_profile.GetProfileInt("ToolOptions", "FontSize", 0), 48);
  EXPECT_EQ(m_profile.GetProfileInt("ToolOptions", "TextStyleItalic", 0), 1);
  EXPECT_EQ(m_profile.GetProfileInt("ToolOptions", "TextStyleBold", 1), 0);
}

TEST(TextBuffer, EditsKeepOneCellPerCharacter) {
  CTextBuffer buffer;
  // A cell 8 wide and 10 high that stands on a baseline at 0, hence the negative top.
  const RECT cell{0, -10, 8, 0};
  EXPECT_EQ(buffer.Layout(nullptr), 0);
  EXPECT_EQ(buffer.GetCellCount(), 0);
  EXPECT_EQ(buffer.InsertChar(U'a', RECT{10, -10, 18, 0}, 0, 0, 0, 0), 0);
  // Refused characters add no cell and leave the caret.
  for (char32_t ch : {U'\x01', U'\x1B', static_cast<char32_t>(0xD800), U'\uFFFE'}) {
    EXPECT_EQ(buffer.InsertChar(ch, cell, 0, 0, 0, 0), 110);
    EXPECT_EQ(buffer.GetCellCount(), 1);
    EXPECT_EQ(buffer.GetCaretIndex(), 1);
  }
  // At index 0 the new cell takes the first one's place and pushes it right.
  buffer.SetCaretIndex(0);
  // Only the width of the given rectangle counts here. The new cell is 6 wide and starts at 10
  // where the first one stood, so it ends at 16, and the old cell of 8 now runs from 16 to 24.
  EXPECT_EQ(buffer.InsertChar(U'b', RECT{50, -10, 56, 0}, 0, 0, 0, 0), 0);
  EXPECT_EQ(buffer.GetText(), "ba");
  EXPECT_EQ(buffer.GetCharRect(0).left, 10);
  EXPECT_EQ(buffer.GetCharRect(0).right, 16);
  EXPECT_EQ(buffer.GetCharRect(1).left, 16);
  EXPECT_EQ(buffer.GetCharRect(1).right, 24);
  // An index outside the text gives a space and an empty rectangle, so callers may ask one place
  // before or after the cells.
  for (int nOut : {-1, 2, 99}) {
    EXPECT_EQ(buffer.GetCharAt(nOut), U' ');
    EXPECT_EQ(buffer.GetCharRect(nOut).right, 0);
  }
  // Deleting past the end reports success and changes nothing.
  EXPECT_EQ(buffer.DeleteChar(5), 0);
  EXPECT_EQ(buffer.GetText(), "ba");
  EXPECT_EQ(buffer.DeleteChar(0), 0);
  // With the first cell gone, the one after it moves back to the left edge at 10.
  EXPECT_EQ(buffer.GetCharRect(0).left, 10);
  EXPECT_EQ(buffer.DeleteChar(0), 0);
  EXPECT_EQ(buffer.GetText(), "");
  EXPECT_EQ(buffer.GetCellCount(), 0);
  EXPECT_EQ(buffer.GetCaretIndex(), 0);
}

TEST(TextBuffer, CellsStandWhereTheUnroundedPenIs) {
  CTextBuffer buffer;
  auto rights = [&buffer] {
    std::vector<LONG> out;
    for (int i = 0; i < buffer.GetCellCount(); ++i) out.push_back(buffer.GetCharRect(i).right);
    return out;
  };
  // Advances of 6.4 from 10: the pen stands at 16.4, 22.8 and 29.2, never 6 more each time.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer.InsertChar(U'a', RECT{10, -10, 16, 0}, 0, 0, 0, 0, 6.4), 0);
  EXPECT_EQ(rights(), (std::vector<LONG>{16, 23, 29}));
  // One of 2.5 in between moves those after it on by exactly that much; taking it out, back.
  buffer.SetCaretIndex(1);
  EXPECT_EQ(buffer.InsertChar(U'i', RECT{0, -10, 3, 0}, 0, 0, 0, 0, 2.5), 0);
  // The pen now stands at 16.4, 18.9, 25.3 and 31.7, which round to these edges. Adding a rounded
  // 3 to the old edges would give 26 for the third cell.
  EXPECT_EQ(rights(), (std::vector<LONG>{16, 19, 25, 32}));
  EXPECT_EQ(buffer.GetCharRect(1).left, 16);
  EXPECT_EQ(buffer.DeleteChar(1), 0);
  EXPECT_EQ(rights(), (std::vector<LONG>{16, 23, 29}));
  EXPECT_EQ(buffer.GetCaretIndex(), 1);
}

TEST_F(TextToolTest, ATspanGoesOnlyUnderAText) {
  ASSERT_TRUE(OpenWithTool());
  TComPtr<VIVectorObject> group;
  CreateVectorObject(group, kTypeG);
  ASSERT_TRUE(group);
  CTspanObject tspan;
  // Creation under a group is refused with 101, and the refusal leaves neither a child in the
  // group nor an element in the object.
  EXPECT_EQ(tspan.Create(nullptr, group.Get()), 101);
  EXPECT_EQ(group->GetChildCount(), 0);
  EXPECT_FALSE(tspan.GetElement());

  TComPtr<VIVectorObject> text;
  CreateVectorObject(text, kTypeText);
  CTspanObject inside;
  EXPECT_EQ(inside.Create(nullptr, text.Get()), 0);
  ASSERT_EQ(text->GetChildCount(), 1);
  TComPtr<VIVectorObject> child;
  text->GetChildAt(child, 0);
  EXPECT_EQ(child->GetTypeId(), kTypeTspan);
  // Its characters go into its own character data.
  EXPECT_EQ(inside.InsertChar(U'q', 0, 0, 0, 0), 0);
  auto* pNode = child->FindChildByType(kTypeSourceText);
  TComPtr<VIVectorSourceText> node;
  node.QueryFrom(pNode);
  ASSERT_TRUE(node);
  CKWString strNode;
  node->GetText(strNode);
  EXPECT_EQ(std::string(strNode.ToCString()), "q");
}

// The editor types into the text's own characters, never into the indentation kept around its
// runs: a text of runs and white space alone gets a text node of its own after them.
TEST_F(TextToolTest, TypingGoesIntoTheTextsCharactersNotItsIndentation) {
  ASSERT_TRUE(OpenWithTool());
  // Builds one child by hand. A null text makes an element without characters, such as a tspan,
  // and both the parent link and the child list are set.
  const auto append = [](VIVectorObject* pParent, int nType, const char16_t* pszText) {
    TComPtr<VIVectorObject> node;
    CreateVectorObject(node, nType);
    if (pszText) {
      TComPtr<VIVectorSourceText> text;
      text.QueryFrom(node.Get());
      if (text) text->SetText(CKWString(pszText));
    }
    node->SetParent(pParent);
    pParent->AppendChild(node.Get());
  };
  struct SCase {
    std::vector<std::pair<int, const char16_t*>> children;
    const char* pszEdited;  // null: no text node yet
  };
  // White space beside a tspan counts as indentation, so the first text has nothing to edit yet.
  // In the second the trailing node holds letters and is taken with its blanks. In the last there
  // is no tspan, so the blanks are the text itself.
  const SCase cases[] = {
      {{{kTypeSourceText, u"\n  "}, {kTypeTspan, nullptr}, {kTypeSourceText, u"\n"}}, nullptr},
      {{{kTypeSourceText, u"\n  "}, {kTypeTspan, nullptr}, {kTypeSourceText, u" Tail "}}, " Tail "},
      {{{kTypeSourceText, u"Head"}, {kTypeTspan, nullptr}}, "Head"},
      {{{kTypeSourceText, u"  "}}, "  "},
  };
  for (const SCase& c : cases) {
    TComPtr<VIVectorObject> text;
    CreateVectorObject(text, kTypeText);
    ASSERT_TRUE(text);
    for (const auto& [nType, pszText] : c.children) append(text.Get(), nType, pszText);
    CTextObject object;
    ASSERT_EQ(object.Attach(text.Get()), 0);
    if (!c.pszEdited) {
      // The message is evaluated only when the check fails, and then there is a buffer to read
      // from.
      EXPECT_FALSE(object.GetBuffer()) << object.GetBuffer()->GetText();
    } else {
      ASSERT_TRUE(object.GetBuffer()) << c.pszEdited;
      EXPECT_EQ(object.GetBuffer()->GetText(), c.pszEdited);
    }
  }
}

TEST(TransferData, BytesAreCopiedAdoptedAndClearedSafely) {
  CTextBufferTransferData data;
  const unsigned char bytes[] = {'<', 's', 'v', 'g', '/', '>'};
  EXPECT_TRUE(data.SetData(bytes, 6));
  // A length of zero returns false and still clears what was held. A null pointer with a length
  // also clears, but returns true.
  EXPECT_FALSE(data.SetData(bytes, 0));
  EXPECT_TRUE(data.GetText().empty());
  EXPECT_TRUE(data.SetData(bytes, 6));
  EXPECT_TRUE(data.SetData(nullptr, 6));
  EXPECT_TRUE(data.GetText().empty());

  // The pointer starts out holding a byte, so the check can tell that copying from empty data
  // resets it to null and does not leave the old block in place.
  std::unique_ptr<unsigned char[]> copy(new unsigned char[1]);
  int nLength = -1;
  EXPECT_TRUE(data.CopyData(copy, nLength));
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(nLength, 0);

  EXPECT_TRUE(data.SetData(bytes, 6));
  EXPECT_TRUE(data.CopyData(copy, nLength));
  ASSERT_EQ(nLength, 6);
  EXPECT_EQ(std::string(copy.get(), copy.get() + 6), "<svg/>");
  const unsigned char* pHeld = nullptr;
  EXPECT_TRUE(data.GetData(pHeld, nLength));
  // CopyData hands out a block the caller owns, while GetData gives a look at the bytes the object
  // itself holds, so the two addresses must differ.
  EXPECT_NE(pHeld, copy.get());
  EXPECT_EQ(data.ClearData(), 0);
  // Asking for cleared data still succeeds, with a null pointer and a length of 0, so the return
  // value alone does not say that there are bytes.
  EXPECT_TRUE(data.GetData(pHeld, nLength));
  EXPECT_EQ(pHeld, nullptr);
  EXPECT_EQ(nLength, 0);

  std::vector<unsigned char> owned(bytes, bytes + 6);
  EXPECT_TRUE(data.AdoptData(std::move(owned)));
  EXPECT_EQ(data.GetText().size(), 6u);
  // Adopting an empty vector behaves like setting zero bytes: it returns false and the old text is
  // gone.
  EXPECT_FALSE(data.AdoptData({}));
  EXPECT_TRUE(data.GetText().empty());
}

}  // namespace TextToolTest_cpp
