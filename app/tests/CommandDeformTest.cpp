// The deform command: deformations appended in each element's own coordinates, the fixed
// mirror, flip and turns about the selection's centre, and recording as animateTransform.

#include <regex>

#include "CommandTestSupport.h"
#include "app/commands/CCmdVectorDeform.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace CommandDeformTest_cpp {

namespace {

// Here x, y is the offset for a translation and the pivot for the other kinds. For a scale, a and
// b are the two factors; for a rotation or a skew, a is the angle in degrees and b is ignored. A
// kind without a case, such as kKindNone, leaves the op as it was constructed.
CKDeformOp Op(int nKind, double x, double y, double a = 0, double b = 0) {
  CKDeformOp op;
  switch (nKind) {
    case CKDeformOp::kKindTranslate: op.SetTranslate(x, y); break;
    case CKDeformOp::kKindScale: op.SetScale(CKPoint{x, y}, CKPoint{a, b}); break;
    case CKDeformOp::kKindRotate: op.SetRotate(CKPoint{x, y}, a); break;
    case CKDeformOp::kKindSkewX: op.SetSkewX(CKPoint{x, y}, a); break;
    case CKDeformOp::kKindSkewY: op.SetSkewY(CKPoint{x, y}, a); break;
    default: break;
  }
  return op;
}

// The values of one attribute of every animateTransform in the text, in order.
std::vector<std::string> AnimateTransformAttrs(const std::string& strText, const std::string& strName) {
  std::vector<std::string> out;
  // The [^>]* keeps a match within one tag, and the \s before the name stops a longer attribute
  // name that ends in strName from matching. Group 1 is the value between the quotes.
  const std::regex tag("<animateTransform[^>]*\\s" + strName + "=\"([^\"]*)\"");
  for (std::sregex_iterator it(strText.begin(), strText.end(), tag), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

// These bounds are in the drawing's coordinates, with the transforms of the parents included: the
// rect moved by translate(5 0) inside scale(2) is expected at left 10.
CKRect BoundsOf(VIVectorObject* pElement) {
  CKRect r;
  KGetElementBounds(pElement, r, 0);
  return r;
}

}  // namespace

TEST_F(CommandTest, DeformAppendsItemsInTheElementsOwnCoordinates) {
  Load(Svg("<g id=\"g\" transform=\"scale(2)\"><rect id=\"a\" width=\"5\" height=\"5\"/></g>"
           "<rect id=\"b\" x=\"10\" y=\"10\" width=\"5\" height=\"5\" transform=\"translate(20, 30)\"/>"
           "<rect id=\"c\" width=\"10\" height=\"10\"/>"));
  const std::string strBefore = Save();
  // pszTransform is the whole attribute after the command, so what the element had stays in front.
  // For b scaled about (10, 10), its own translate(20 30) turns the pivot into (-10, -20), which
  // gives the translations around the scale. Its left edge goes from 30 to 10 + 20 * 2 = 50 and
  // its top from 40 to 10 + 30 * 3 = 100. For c skewed in x about (0, 10), the top edge lies 10
  // above the pivot and slides to -10.
  const struct {
    const char* pszId;
    CKDeformOp op;
    const char* pszTransform;
    double dLeft, dTop;
  } cases[] = {
      // (10, 0) in the drawing is (5, 0) inside a group scaled by 2.
      {"a", Op(CKDeformOp::kKindTranslate, 10, 0), "translate(5 0)", 10, 0},
      // About the element's own origin: one scale, no translations.
      {"b", Op(CKDeformOp::kKindScale, 20, 30, 2, 3), "translate(20 30) scale(2 3)", 40, 60},
      {"b", Op(CKDeformOp::kKindScale, 10, 10, 2, 3), "translate(20 30) translate(-10 -20) scale(2 3) translate(10 20)",
       50, 100},
      {"c", Op(CKDeformOp::kKindRotate, 0, 0, 90), "rotate(90)", -10, 0},
      {"c", Op(CKDeformOp::kKindRotate, 5, 5, 90), "rotate(90 5 5)", 0, 0},
      {"c", Op(CKDeformOp::kKindSkewX, 0, 10, 45), "translate(0 10) skewX(45) translate(0 -10)", -10, 0},
      {"c", Op(CKDeformOp::kKindSkewY, 10, 0, 45), "translate(10 0) skewY(45) translate(-10 0)", 0, -10},
      {"b", Op(CKDeformOp::kKindNone, 0, 0), "translate(20 30)", 30, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pszId) + " " + c.pszTransform);
    auto* pDeform = new CCmdVectorDeform;
    pDeform->AddObject(ById(c.pszId).Get());
    pDeform->m_op = c.op;
    ASSERT_TRUE(m_pDoc->DoCommand(pDeform, false));
    EXPECT_EQ(Attr(ById(c.pszId).Get(), "transform"), c.pszTransform);
    const CKRect r = BoundsOf(ById(c.pszId).Get());
    EXPECT_NEAR(r.left, c.dLeft, 1e-9);
    EXPECT_NEAR(r.top, c.dTop, 1e-9);
    // Keeping the text after the command lets redo be compared exactly, not just by bounds.
    const std::string strAfter = Save();
    ASSERT_EQ(m_pDoc->OnEditUndo(), 0);
    EXPECT_EQ(Save(), strBefore);
    ASSERT_EQ(m_pDoc->OnEditRedo(), 0);
    EXPECT_EQ(Save(), strAfter);
    // The last undo puts the drawing back, since the cases share one document and each expects the
    // original transforms.
    ASSERT_EQ(m_pDoc->OnEditUndo(), 0);
  }
}

TEST_F(CommandTest, FixedDeformsTurnAboutTheCentreOfTheSelection) {
  Load(Svg("<rect id=\"a\" width=\"10\" height=\"10\"/><rect id=\"b\" x=\"90\" y=\"40\" width=\"10\" height=\"10\"/>"));
  const std::string strBefore = Save();
  // The pivot is the centre of 0..100 x 0..50: (50, 25). Right turns clockwise on screen.
  const struct {
    int nId, nMode;
    double aLeft, aTop, bLeft, bTop;
  } cases[] = {{ID_CMD_MIRROR, CCmdVectorDeform::kFixedMirror, 90, 0, 0, 40},
               {ID_CMD_FLIP, CCmdVectorDeform::kFixedFlip, 0, 40, 90, 0},
               {ID_CMD_ROTATE_RIGHT, CCmdVectorDeform::kFixedRotateRight, 65, -25, 25, 65},
               {ID_CMD_ROTATE_LEFT, CCmdVectorDeform::kFixedRotateLeft, 25, 65, 65, -25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMode);
    auto* pDeform = new CCmdVectorDeform(c.nId);
    pDeform->AddObject(ById("a").Get());
    pDeform->AddObject(ById("b").Get());
    // No pivot is passed in. The command works it out from its objects, so both must be added
    // before it runs.
    pDeform->m_nFixedOperation = c.nMode;
    ASSERT_TRUE(m_pDoc->DoCommand(pDeform, false));
    EXPECT_EQ(m_pDoc->GetHistory().GetCommand(m_pDoc->GetHistory().GetCurrentIndex())->GetName(), "");
    const CKRect a = BoundsOf(ById("a").Get()), b = BoundsOf(ById("b").Get());
    EXPECT_NEAR(a.left, c.aLeft, 1e-9);
    EXPECT_NEAR(a.top, c.aTop, 1e-9);
    EXPECT_NEAR(b.left, c.bLeft, 1e-9);
    EXPECT_NEAR(b.top, c.bTop, 1e-9);
    ASSERT_EQ(m_pDoc->OnEditUndo(), 0);
    EXPECT_EQ(Save(), strBefore);
  }
  // A handle drag is named "Deform".
  auto* pDeform = new CCmdVectorDeform;
  pDeform->AddObject(ById("a").Get());
  pDeform->m_op = Op(CKDeformOp::kKindTranslate, 1, 1);
  ASSERT_TRUE(m_pDoc->DoCommand(pDeform, false));
  EXPECT_EQ(m_pDoc->GetHistory().GetCommand(m_pDoc->GetHistory().GetCurrentIndex())->GetName(), "Deform");
}

TEST_F(CommandTest, RecordedDeformAddsOneAnimateTransformPerItem) {
  Load(Svg("<rect id=\"r\" x=\"10\" y=\"10\" width=\"10\" height=\"10\"/>"));
  const std::string strBefore = Save();
  m_pDoc->SetRecordingAnimation(true);
  m_pDoc->GetAnimationManager().SetCurrentTime(2, false);
  const struct {
    CKDeformOp op;
    std::vector<std::string> types;
    double dLeft, dRight;
  } cases[] = {{Op(CKDeformOp::kKindScale, 10, 10, 2, 2), {"translate", "scale", "translate"}, 10, 30},
               {Op(CKDeformOp::kKindScale, 0, 0, 2, 2), {"scale"}, 20, 40},
               {Op(CKDeformOp::kKindTranslate, 5, 0), {"translate"}, 15, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.types.size());
    auto* pDeform = new CCmdVectorDeform;
    // The recording flag and the time are set on the document first, because the command takes
    // them over from it here.
    pDeform->CopyAnimationState(m_pDoc.get());
    pDeform->AddObject(ById("r").Get());
    pDeform->m_op = c.op;
    ASSERT_TRUE(m_pDoc->DoCommand(pDeform, false));
    TComPtr<VIVectorObject> r = ById("r");
    EXPECT_EQ(Attr(r.Get(), "transform"), "");
    ASSERT_EQ(r->GetChildCount(), static_cast<int>(c.types.size()));
    for (int i = 0; i < r->GetChildCount(); ++i) EXPECT_EQ(At({0, i})->GetTypeId(), kTypeAnimateTransform);
    EXPECT_EQ(AnimateTransformAttrs(Save(), "type"), c.types);
    // With additive="sum" the items build on each other. If they replaced instead, only the last
    // translate would show, not the scale about the pivot.
    EXPECT_EQ(AnimateTransformAttrs(Save(), "additive"), std::vector<std::string>(c.types.size(), "sum"));
    // At the recorded time the drawing shows the deformation.
    EXPECT_NEAR(BoundsOf(r.Get()).left, c.dLeft, 1e-9);
    EXPECT_NEAR(BoundsOf(r.Get()).right, c.dRight, 1e-9);
    ASSERT_EQ(m_pDoc->OnEditUndo(), 0);
    EXPECT_EQ(Save(), strBefore);
    // The time is still 2 here, so the undo must also take the recorded effect off the element
    // that is shown.
    EXPECT_NEAR(BoundsOf(r.Get()).left, 10, 1e-9);
  }
}

}  // namespace CommandDeformTest_cpp
