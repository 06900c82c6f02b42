// Transformable elements: reading, composing and changing transforms, fitting into a rectangle.

#include <cmath>
#include <numbers>

#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "geometry/CKTransform.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "TreeTestSupport.h"

namespace TreeTransformTest_cpp {

using namespace tree_test;

namespace {

constexpr int kTransform = 235;

class TreeTransform : public TreeTest {
 protected:
  // The tests change and read the same two elements through two interfaces: the plain object for
  // properties, and the transformable one for matrices.
  void SetUp() override {
    TreeTest::SetUp();
    m_group = MakeElement(52);
    m_rect = MakeElement(69);
    Link(m_group.Get(), m_rect.Get());
    m_groupT = As<VIVectorTransformableObject>(m_group.Get());
    m_rectT = As<VIVectorTransformableObject>(m_rect.Get());
  }
  // Writes the property directly instead of calling SetTransform, so tests can set up a known
  // transform without relying on the method they check.
  static void SetTranslate(VIVectorObject* p, double dx, double dy) {
    CKTransform item;
    item.SetTranslate(dx, dy);
    AddValueProperty<VIVectorTransformValue>(p, kTransform, 103)->Initialize(item);
  }
  // Builds expected values; a new matrix starts as the identity.
  static CKMatrix3x3 Translation(double dx, double dy) {
    CKMatrix3x3 m;
    m.Translate(dx, dy);
    return m;
  }

  TComPtr<VIVectorObject> m_group, m_rect;
  TComPtr<VIVectorTransformableObject> m_groupT, m_rectT;
};

// Without a transform property the rect's own matrix reads as the identity, so its total equals
// the group's. The parent total leaves out the rect's own (1, 0) and stays at (10, 20).
TEST_F(TreeTransform, TotalTransformComposesTheAncestors) {
  SetTranslate(m_group.Get(), 10, 20);
  CKMatrix3x3 own, total;
  m_rectT->GetTransform(own);
  EXPECT_TRUE(own.IsIdentity());
  m_rectT->GetTotalTransform(total, nullptr);
  EXPECT_TRUE(SameMatrix(total, Translation(10, 20)));
  // The rect's own transform acts first: total = group x rect.
  SetTranslate(m_rect.Get(), 1, 0);
  m_rectT->GetTotalTransform(total, nullptr);
  EXPECT_TRUE(SameMatrix(total, Translation(11, 20)));
  CKMatrix3x3 parent;
  m_rectT->GetParentTotalTransform(parent, nullptr);
  EXPECT_TRUE(SameMatrix(parent, Translation(10, 20)));
}

// The element starts without a transform property, so SetTransform has to create one in the
// attribute list, kind 0, holding a single item that reads back as the given matrix.
TEST_F(TreeTransform, SetTransformCreatesOneMatrixItem) {
  CKMatrix3x3 m;
  m.Scale(2, 3);
  m_rectT->SetTransform(m, nullptr);
  TComPtr<VIVectorTransformValue> value =
      KQueryPropertyValue<VIVectorTransformValue>(m_rect->FindProperty(kTransform, 0).Get());
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetCount(), 1);
  EXPECT_EQ(value->GetAt(0).GetType(), 1);
  CKMatrix3x3 read;
  m_rectT->GetTransform(read);
  EXPECT_TRUE(SameMatrix(read, m));
}

struct SRotateCase {
  double dDegrees;
  double dExpectedRadians;
};

class TreeRotate : public TreeTransform, public ::testing::WithParamInterface<SRotateCase> {};

// The angle goes in as degrees and is compared in radians, reduced to one turn.
TEST_P(TreeRotate, RotateAboutReducesTheAngle) {
  const SRotateCase& c = GetParam();
  m_rectT->RotateAbout(c.dDegrees, 5, 5, nullptr);
  CKMatrix3x3 m, expected;
  m_rectT->GetTransform(m);
  // Each call multiplies on the right, so the last one acts first on a point: move (5, 5) to the
  // origin, rotate, move back. The centre therefore maps to itself.
  expected.Translate(5, 5);
  expected.Rotate(c.dExpectedRadians);
  expected.Translate(-5, -5);
  EXPECT_TRUE(SameMatrix(m, expected));
  const CKPoint centre = Map(m, 5, 5);
  EXPECT_NEAR(centre.x, 5, 1e-9);
  EXPECT_NEAR(centre.y, 5, 1e-9);
}

// 450 degrees loses one full turn and leaves 90; -90 gains one and becomes 270. For 1e300 the
// order of steps matters: rounding at that size is far larger than a turn, so the expected value
// converts to radians first and then takes the remainder.
INSTANTIATE_TEST_SUITE_P(Angles, TreeRotate,
                         ::testing::Values(SRotateCase{450, std::numbers::pi / 2},
                                           SRotateCase{-90, 3 * std::numbers::pi / 2},
                                           SRotateCase{90, std::numbers::pi / 2},
                                           SRotateCase{1e300, std::fmod(1e300 * std::numbers::pi / 180,
                                                                        2 * std::numbers::pi)}));

// A world matrix M has to act after the whole chain. With group P and rect T the total must become
// M x P x T, although only the rect's own transform may change.
TEST_F(TreeTransform, ApplyMatrixInWorldCoordinatesLandsOnTheTotal) {
  CKMatrix3x3 p;
  p.Scale(2, 2);
  m_groupT->SetTransform(p, nullptr);
  SetTranslate(m_rect.Get(), 3, 4);
  CKMatrix3x3 m;
  m.RotateDegrees(30);
  m_rectT->ApplyMatrix(m, true, nullptr);
  CKMatrix3x3 total, expected = m;
  m_rectT->GetTotalTransform(total, nullptr);
  expected.Multiply(p);
  expected.Multiply(Translation(3, 4));
  EXPECT_TRUE(SameMatrix(total, expected));
  // Flips are applied in world coordinates about the point.
  m_rectT->SetTransform(CKMatrix3x3(), nullptr);
  m_rectT->FlipHorizontalAbout(10, 0, nullptr);
  m_rectT->GetTotalTransform(total, nullptr);
  const CKPoint flipped = Map(total, 2, 1);  // world (4, 2) mirrored about x = 10
  // Mirroring world x = 4 about 10 gives 2 x 10 - 4 = 16, in world units and not in the rect's
  // own.
  EXPECT_NEAR(flipped.x, 16, 1e-9);
  EXPECT_NEAR(flipped.y, 2, 1e-9);
}

TEST_F(TreeTransform, FitToRectKeepsTheAspectAndCentres) {
  CRecordingEngine engine;
  // Bounds are registered per render object, 50 wide and 100 high for the rect.
  engine.bounds[RenderOf(m_rect.Get())] = CKRect(SKRECT{0, 0, 50, 100});
  CKMatrix3x3 m;
  const CKRect target(SKRECT{0, 0, 100, 100});
  // The width would allow a scale of 2 and the height only 1, so the smaller is used for both.
  // That leaves 100 - 50 = 50 units of width, half of it on each side: an x offset of 25.
  ASSERT_EQ(m_rectT->FitToRect(m, target, &engine, 5, true, 0), 0);
  EXPECT_NEAR(m.Get(0, 0), 1, 1e-12);
  EXPECT_NEAR(m.Get(1, 1), 1, 1e-12);
  EXPECT_NEAR(m.Get(0, 2), 25, 1e-12);
  EXPECT_NEAR(m.Get(1, 2), 0, 1e-12);
  // Without keeping the aspect the bounds fill the target.
  ASSERT_EQ(m_rectT->FitToRect(m, target, &engine, 5, false, 0), 0);
  EXPECT_NEAR(m.Get(0, 0), 2, 1e-12);
  EXPECT_NEAR(m.Get(1, 1), 1, 1e-12);
  // No bounds: the matrix is left alone and nothing is applied.
  engine.bounds.clear();
  // A recognisable value, so that a failing call which wrote to the matrix would be noticed.
  m = Translation(7, 7);
  EXPECT_NE(m_rectT->FitToRect(m, target, &engine, 5, true, 0), 0);
  EXPECT_TRUE(SameMatrix(m, Translation(7, 7)));
  EXPECT_NE(m_groupT->FitAndApply(target, &engine, 5, true, 0, nullptr), 0);
  // The successful calls above only filled in the matrix; FitToRect itself stores nothing on the
  // element.
  EXPECT_FALSE(m_rect->FindProperty(kTransform, 2));
}

// When a property set is passed, the changed transform is written there and the element keeps its
// own, or keeps having none.
TEST_F(TreeTransform, OverrideSetsKeepTheElementUnchanged) {
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  m_rectT->SetTransform(Translation(5, 0), overrides.Get());
  EXPECT_FALSE(m_rect->FindProperty(kTransform, 2));
  ASSERT_TRUE(overrides->FindProperty(kTransform, 0));

  SetTranslate(m_rect.Get(), 1, 2);
  CKMatrix3x3 scale;
  scale.Scale(2, 2);
  TComPtr<VIVectorProperties> conjugated;
  CVectorProperties::Create(conjugated);
  // The source transform is read from the element, while the result goes to the set.
  m_rectT->ConjugateTransform(scale, conjugated.Get());
  CKMatrix3x3 own;
  m_rectT->GetTransform(own);
  EXPECT_TRUE(SameMatrix(own, Translation(1, 2)));
  TComPtr<VIVectorTransformValue> copy =
      KQueryPropertyValue<VIVectorTransformValue>(conjugated->FindProperty(kTransform, 0).Get());
  ASSERT_TRUE(copy);
  CKMatrix3x3 changed;
  copy->GetMatrix(changed);
  // Followed from the origin: halving leaves (0, 0), the translation gives (1, 2), and doubling
  // gives (2, 4).
  EXPECT_TRUE(SameMatrix(changed, Translation(2, 4)));  // S x T x S⁻¹
  // Without a transform there is nothing to conjugate, override set or not.
  m_groupT->ConjugateTransform(scale, conjugated.Get());
  // The one property is the rect's from the earlier call; the group's call neither added to it nor
  // replaced it.
  EXPECT_EQ(conjugated->GetPropertyCount(2), 1);
}

}  // namespace

}  // namespace TreeTransformTest_cpp
