// The drawing view keeps what its renders found of each shape's extent between renders. A
// shape changed while it lies outside the view is found afresh when a scroll brings it in:
// the band the scroll renders shows it as a fresh render of the canvas does. An element taken
// out of the drawing leaves nothing kept behind.

#include <functional>
#include <string>

#include "CanvasFixture.h"
#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/view/SelectionCommands.h"
#include "svgdecode/base/AttributeNames.h"

namespace ViewShapeBoundsTest_cpp {

namespace {

// A 3000-wide page in a 600 x 400 view: what lies right of x = 600 is off the view until a
// scroll of 100 brings in the band up to 700. The last four elements only lend their values.
const char* const kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"400\">"
    "<rect id=\"moved\" x=\"2000\" y=\"50\" width=\"40\" height=\"40\" fill=\"red\"/>"
    "<g id=\"group\" transform=\"translate(1400 0)\"><circle cx=\"1240\" cy=\"200\" r=\"20\" fill=\"blue\"/></g>"
    "<g id=\"stroked\" stroke=\"black\" stroke-width=\"1\"><rect x=\"730\" y=\"300\" width=\"40\" height=\"40\" "
    "fill=\"green\"/></g>"
    "<rect id=\"outer\" x=\"2500\" y=\"150\" width=\"20\" height=\"20\" fill=\"orange\" stroke=\"purple\"/>"
    "<rect x=\"640\" width=\"0\" height=\"0\" transform=\"translate(-600 0)\" stroke-width=\"90\"/>"
    "</svg>";

class ViewShapeBoundsTest : public CanvasTest {
 protected:
  CSorvaleView* OpenDrawing() {
    if (!Open("width=\"100\" height=\"100\"", 600, 400)) return nullptr;
    const std::string strPath = WriteFile("bounds.svg", kDrawing);
    if (!m_pApp->OpenDocumentFile(strPath.c_str())) return nullptr;
    Drain();
    return ViewOf(Tabs().back());
  }
  // Sets the attribute of the target to the value the lender holds, as one command.
  static bool Lend(CSorvaleDoc* pDoc, VIVectorObject* pTarget, VIVectorObject* pLender, int nAttributeId) {
    if (!pTarget || !pLender) return false;
    TComPtr<VIVectorProperty> property = pLender->FindProperty(nAttributeId, kPropertyKindAll);
    if (!property) return false;
    auto* pSet = new CCmdVectorPropertySet;
    pSet->AddObject(pTarget);
    pSet->AddProperty(property->Duplicate().Get());
    return pDoc->DoCommand(pSet, true);
  }
};

// Each change brings a shape into the band from off the view: its geometry, its parent's
// transform, the stroke it inherits. Each is also undone and redone off the view before the
// scroll.
TEST_F(ViewShapeBoundsTest, ShapesChangedOffTheViewShowWhenAScrollBringsThemIn) {
  struct SCase {
    const char* pszName;
    int nTarget;  // index of the changed element among the root's children
    int nAttributeId;
    bool bStepHistory;
  };
  const SCase cases[] = {
      {"a rectangle's x", 0, kAttrX, false},
      {"a rectangle's x, undone and redone", 0, kAttrX, true},
      {"the transform of a circle's group", 1, kAttrTransform, false},
      {"the transform of a circle's group, undone and redone", 1, kAttrTransform, true},
      {"the stroke width a rectangle inherits", 2, kAttrStrokeWidth, false},
      {"the stroke width a rectangle inherits, undone and redone", 2, kAttrStrokeWidth, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CSorvaleView* pView = OpenDrawing();
    ASSERT_NE(pView, nullptr);
    CSorvaleDoc* pDoc = pView->GetDocument();
    VIVectorObject* pRoot = pDoc->GetRoot();
    ASSERT_EQ(StalePixels(pView), 0);
    // The whole render found every shape.
    EXPECT_GE(pView->GetKnownShapeCount(), 5u);
    ASSERT_TRUE(Lend(pDoc, KChildAt(pRoot, c.nTarget), KChildAt(pRoot, 4), c.nAttributeId));
    if (c.bStepHistory) {
      ASSERT_EQ(pDoc->OnEditUndo(), 0);
      Drain();
      ASSERT_EQ(pDoc->OnEditRedo(), 0);
    }
    Drain();
    const int nRenders = pView->GetRenderCount();
    ASSERT_TRUE(pView->ScrollWorldBy(100, 0, true));
    Drain();
    // Only the band was rendered, reading what the earlier renders found.
    ASSERT_GT(pView->GetRenderCount(), nRenders);
    const RECT& band = pView->GetLastRenderRect();
    EXPECT_LE(band.right - band.left, 110);
    EXPECT_EQ(StalePixels(pView), 0);
    pDoc->OnCloseDocument();
    Drain();
  }
}

// Elements taken out of the drawing leave nothing behind in what the view keeps of its shapes
// (a freed element's address may be given to another), and put back are found afresh: by a
// delete and its undo and redo, and by a grouping and its undo.
TEST_F(ViewShapeBoundsTest, ElementsTakenOutLeaveNothingKeptAndPutBackAreFoundAfresh) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_NE(pView, nullptr);
  CSorvaleDoc* pDoc = pView->GetDocument();
  VIVectorObject* pRoot = pDoc->GetRoot();
  ASSERT_EQ(StalePixels(pView), 0);
  const size_t nAll = pView->GetHeldShapeCount();
  ASSERT_GE(nAll, 5u);
  auto selectFirst = [&](int nCount) {
    auto* pSelect = new CCmdVectorShapeSelect();
    for (int i = 0; i < nCount; ++i) pSelect->AddObject(KChildAt(pRoot, i));
    return pDoc->DoAction(pSelect, true);
  };
  // The rectangle, the group and its circle; the stroked group and its rectangle.
  ASSERT_TRUE(selectFirst(3));
  ASSERT_TRUE(KRunSelectionCommand(*pDoc, 57632));
  Drain();
  EXPECT_LE(pView->GetHeldShapeCount(), nAll - 5);
  EXPECT_EQ(StalePixels(pView), 0) << "delete";
  const std::pair<const char*, std::function<bool()>> steps[] = {
      {"undo of the delete", [&] { return pDoc->OnEditUndo() == 0; }},
      {"redo of the delete", [&] { return pDoc->OnEditRedo() == 0; }},
      {"undo again", [&] { return pDoc->OnEditUndo() == 0; }},
      {"grouping", [&] { return selectFirst(2) && KRunSelectionCommand(*pDoc, ID_CMD_GROUP); }},
      {"undo of the grouping", [&] { return pDoc->OnEditUndo() == 0; }},
  };
  for (const auto& [pszStep, run] : steps) {
    SCOPED_TRACE(pszStep);
    // Found by a whole render, then dropped or kept as the step changes the drawing.
    pView->InvalidateViewRect(pView->GetViewPort().client, true);
    pView->Invalidate(FALSE);
    Drain();
    const size_t nBefore = pView->GetHeldShapeCount();
    const int nBeforeChildren = pRoot->GetChildCount();
    ASSERT_TRUE(run());
    Drain();
    if (pRoot->GetChildCount() < nBeforeChildren) {
      EXPECT_LT(pView->GetHeldShapeCount(), nBefore);
    }
    // Whatever a render of part of the view reads of the elements put back holds.
    const int nRenders = pView->GetRenderCount();
    ASSERT_TRUE(pView->ScrollWorldBy(100, 0, true));
    Drain();
    EXPECT_GT(pView->GetRenderCount(), nRenders);
    EXPECT_EQ(StalePixels(pView), 0);
    ASSERT_TRUE(pView->ScrollWorldBy(-100, 0, true));
  }
  // Taken out for good: the history that held them is cleared.
  ASSERT_TRUE(selectFirst(pRoot->GetChildCount()));
  ASSERT_TRUE(KRunSelectionCommand(*pDoc, 57632));
  pDoc->GetHistory().Clear();
  Drain();
  const size_t nKept = pView->GetHeldShapeCount();
  // As much as a fresh whole render of what is left finds (the root alone).
  EXPECT_EQ(StalePixels(pView), 0);
  EXPECT_EQ(nKept, pView->GetHeldShapeCount());
  pDoc->SetModifiedFlag(FALSE);
  pDoc->OnCloseDocument();
  Drain();
}

}  // namespace

}  // namespace ViewShapeBoundsTest_cpp
