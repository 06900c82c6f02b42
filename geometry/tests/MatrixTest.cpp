/*
 * Checks 3x3 matrices through two interfaces: the CKMatrix3x3 class, whose builders put the newest
 * step innermost, and the KMat3 functions on plain arrays of nine doubles, whose builders put it
 * outermost. Elements are stored by rows, with the translation at indices 2 and 5. The cases send
 * small points, vectors and rectangles through a matrix and compare them with hand-worked values.
 * They also pin down what happens to outputs when a matrix is singular, null or gives w = 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Takes the numbers column by column, so x' = a*x + c*y + e and y' = b*x + d*y + f, while
// SetElements reads rows; hence the reshuffled array.
CKMatrix3x3 General(double a, double b, double c, double d, double e, double f) {
  const double m[9] = {a, c, e, b, d, f, 0, 0, 1};
  CKMatrix3x3 r;
  r.SetElements(m);
  return r;
}

void ExpectPoint(double x, double y, const CKPoint& p) {
  EXPECT_NEAR(x, p.x, 1e-9);
  EXPECT_NEAR(y, p.y, 1e-9);
}

}  // namespace

TEST(CKMatrix3x3, MultiplyKeepsKindsAndComposesInOrder) {
  CKMatrix3x3 id;
  const CKMatrix3x3 g = General(2, 0, 0, 3, 4, 5);
  id.Multiply(g);
  EXPECT_EQ(CKMatrix3x3::kKindGeneral, id.GetKind());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g.GetElements()[i], id.GetElements()[i]);

  CKMatrix3x3 t;
  // Two translations add up to (4, 6) and keep the translation kind, which matters because integer
  // transforms round by kind.
  t.Translate(1, 2);
  t.Translate(3, 4);
  EXPECT_EQ(CKMatrix3x3::kKindTranslation, t.GetKind());
  EXPECT_EQ(4, t.Get(0, 2));
  EXPECT_EQ(6, t.Get(1, 2));

  // translate(10, 0) then scale(2): the scale acts first.
  CKMatrix3x3 m;
  m.Translate(10, 0);
  m.Scale(2, 2);
  CKPoint p{1, 1};
  m.TransformPoint(p);
  ExpectPoint(12, 2, p);
  EXPECT_EQ(CKMatrix3x3::kKindGeneral, m.GetKind());
}

TEST(CKMatrix3x3, DegreeAnglesAreReducedIntoOneTurn) {
  CKMatrix3x3 a, b;
  // -90 has to become 270 before the cosine is taken. Otherwise it would come out near 6e-17
  // instead of -1.8e-16, too far apart for EXPECT_DOUBLE_EQ.
  a.RotateDegrees(-90);
  b.Rotate(3 * kPi / 2);
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(b.GetElements()[i], a.GetElements()[i]);
  CKMatrix3x3 full, twoPi;
  // A full turn is not folded to 0: the sine of the double nearest 2 pi is about -2.4e-16, which
  // EXPECT_DOUBLE_EQ tells apart from zero.
  full.RotateDegrees(360);
  twoPi.Rotate(2 * kPi);
  EXPECT_DOUBLE_EQ(twoPi.Get(0, 1), full.Get(0, 1));

  CKMatrix3x3 huge;
  huge.RotateDegrees(1e300);  // finishes, and stays a rotation
  EXPECT_NEAR(1.0, huge.Determinant(), 1e-9);

  CKMatrix3x3 skew;
  skew.SkewX(45);
  CKPoint p{0, 2};
  skew.TransformPoint(p);
  ExpectPoint(2, 2, p);
  CKMatrix3x3 flip;
  flip.FlipVertical();
  flip.FlipHorizontal();
  p = CKPoint{3, 4};
  flip.TransformPoint(p);
  ExpectPoint(-3, -4, p);
}

TEST(CKMatrix3x3, InverseAndSingularMatrices) {
  CKMatrix3x3 id, inv;
  ASSERT_TRUE(id.GetInverse(inv));
  EXPECT_EQ(CKMatrix3x3::kKindGeneral, inv.GetKind());
  EXPECT_DOUBLE_EQ(1, inv.Get(1, 1));

  // The determinant is 2*3 - (-1)*1 = 7. The point (7, -2) goes to (20, 6) and back; the vector
  // (1, 1) goes to (1, 4) because vectors skip the translation (4, 5).
  CKMatrix3x3 m = General(2, 1, -1, 3, 4, 5);
  ASSERT_TRUE(m.GetInverse(inv));
  CKPoint p{7, -2};
  m.TransformPoint(p);
  inv.TransformPoint(p);
  ExpectPoint(7, -2, p);
  p = CKPoint{7, -2};
  m.TransformPoint(p);
  m.InverseTransformPoint(p);
  ExpectPoint(7, -2, p);
  CKPoint v{1, 1};
  m.TransformVector(v);
  ExpectPoint(1, 4, v);
  m.InverseTransformVector(v);
  ExpectPoint(1, 1, v);

  // The determinant is not zero but still counts as too small to invert. A refused inverse leaves
  // the target's old elements, and the inverse transforms leave their argument as it was.
  const CKMatrix3x3 singular = General(1e-33, 0, 0, 1, 0, 0);
  EXPECT_DOUBLE_EQ(1e-33, singular.Determinant());
  CKMatrix3x3 target = General(9, 8, 7, 6, 5, 4);
  EXPECT_FALSE(singular.GetInverse(target));
  EXPECT_EQ(9, target.Get(0, 0));
  EXPECT_EQ(4, target.Get(1, 2));
  CKPoint q{3, 4};
  singular.InverseTransformPoint(q);
  ExpectPoint(3, 4, q);
  singular.InverseTransformVector(q);
  ExpectPoint(3, 4, q);
}

TEST(CKMatrix3x3, IntegerTransformsRoundByKind) {
  CKMatrix3x3 t;
  // A pure translation rounds halves away from zero, so 0.5 gives 1 and -0.5 gives -1; the general
  // matrix below cuts 4.5 down to 4.
  t.Translate(0.5, -0.5);
  POINT p{0, 0};
  t.TransformIntPoint(p);
  EXPECT_EQ(1, p.x);
  EXPECT_EQ(-1, p.y);

  CKMatrix3x3 s = General(1.5, 0, 0, 1.5, 0, 0);
  POINT q{3, 3}, dst{};
  s.TransformIntPointTo(dst, q);
  EXPECT_EQ(4, dst.x);
  EXPECT_EQ(4, dst.y);
  q = POINT{-3, -3};
  s.TransformIntPoint(q);
  EXPECT_EQ(-4, q.x) << "truncation goes toward zero";

  CKMatrix3x3 big = General(1e12, 0, 0, 1e12, 0, 0);
  POINT far{5, -5};
  big.TransformIntPoint(far);
  EXPECT_EQ(INT32_MAX, far.x);
  EXPECT_EQ(INT32_MIN, far.y);

  // A third row that sends w to zero keeps the undivided result instead of infinity.
  const double m[9] = {1, 0, 0, 0, 1, 0, 1, 0, 0};
  CKMatrix3x3 proj;
  proj.SetElements(m);
  // With x = 0 the third row gives w = 1*0 + 0*7 + 0 = 0.
  double x = 0, y = 7;
  proj.TransformXY(x, y);
  EXPECT_EQ(0, x);
  EXPECT_EQ(7, y);
}

TEST(CKMatrix3x3, RectanglesBecomeBoundsOfTheirCorners) {
  CKMatrix3x3 t;
  // The corners move to 5 and 15, and the right and bottom edges end one past the largest corner,
  // at 16. The identity below adds no such extra unit.
  t.Translate(5, 5);
  RECT r{0, 0, 10, 10};
  t.TransformIntRect(r);
  EXPECT_EQ(5, r.left);
  EXPECT_EQ(5, r.top);
  EXPECT_EQ(16, r.right);
  EXPECT_EQ(16, r.bottom);

  CKMatrix3x3 id;
  RECT same{1, 2, 3, 4};
  id.TransformIntRect(same);
  EXPECT_EQ(3, same.right);

  CKMatrix3x3 rot;
  // A quarter turn maps (x, y) to (-y, x), so x spans -20 to 0 and y spans 0 to 10.
  rot.RotateDegrees(90);
  CKRect d;
  d.left = 0;
  d.top = 0;
  d.right = 10;
  d.bottom = 20;
  rot.TransformDRect(d);
  EXPECT_NEAR(-20, d.left, 1e-9);
  EXPECT_NEAR(0, d.right, 1e-9);
  EXPECT_NEAR(10, d.bottom, 1e-9);

  // A null point array fails even with a count of 3, and the output is zeroed rather than left at
  // its old value.
  RECT out{1, 1, 1, 1};
  EXPECT_FALSE(KRectFromIntPoints(&out, nullptr, 3));
  EXPECT_EQ(0, out.right);
  EXPECT_FALSE(KRectFromIntPoints(nullptr, nullptr, 0));
  CKRect c;
  c.right = 4;
  EXPECT_FALSE(KCKRectFromPoints(c, nullptr, 0));
  EXPECT_EQ(0, c.right);
}

TEST(CKMatrix3x3, AxisAlignment) {
  CKMatrix3x3 t;
  t.Translate(1, 1);
  EXPECT_TRUE(t.IsAxisAligned());
  EXPECT_TRUE(General(2, 0, 0, -3, 1, 1).IsAxisAligned());
  CKMatrix3x3 r;
  // The sine is 1e-20 and the cosine rounds to exactly 1, so the alignment test must look at the
  // off-diagonal elements without a tolerance.
  r.Rotate(1e-20);
  EXPECT_FALSE(r.IsAxisAligned());
}

TEST(KMat3, NullIsIdentityAndProductsAlias) {
  double m[9];
  KMat3SetIdentity(m);
  EXPECT_TRUE(KMat3IsIdentity(m));
  EXPECT_TRUE(KMat3IsIdentity(nullptr));
  EXPECT_EQ(nullptr, KMat3NullIfIdentity(m));
  EXPECT_TRUE(KMat3Equal(nullptr, m));
  // A deviation of 1e-7 lies within the identity tolerance; 3 does not, and KMat3NullIfIdentity
  // then hands back the pointer it was given.
  m[2] = 1e-7;
  EXPECT_TRUE(KMat3IsIdentity(m));
  m[2] = 3;
  EXPECT_FALSE(KMat3Equal(m, nullptr));
  EXPECT_EQ(m, KMat3NullIfIdentity(m));
  EXPECT_DOUBLE_EQ(1, KMat3Determinant(nullptr));

  double a[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  double expected[9];
  KMat3Multiply(expected, a, a);
  EXPECT_DOUBLE_EQ(1 + 8 + 21, expected[0]);
  // The output is also both operands, so no element may be overwritten while the product still
  // needs it.
  KMat3Multiply(a, a, a);
  EXPECT_TRUE(KMat3Equal(expected, a));
  double copy[9];
  KMat3Multiply(copy, nullptr, a);
  EXPECT_TRUE(KMat3Equal(copy, a));
}

TEST(KMat3, PreMultiplyingBuildersAndInverse) {
  // Pre-multiplication: translate then scale means the scale acts last.
  double m[9];
  KMat3SetIdentity(m);
  KMat3Translate(m, 10, 0);
  KMat3Scale(m, 2, 2);
  CKPoint p{1, 1};
  KMat3TransformPoint(m, p);
  ExpectPoint(22, 2, p);
  // The earlier steps gave (22, 2); the quarter turn acts last and sends that to (-2, 22).
  KMat3Rotate(m, kPi / 2);
  p = CKPoint{1, 1};
  KMat3TransformPoint(m, p);
  ExpectPoint(-2, 22, p);

  double inv[9];
  ASSERT_TRUE(KMat3Invert(m, inv));
  KMat3TransformPoint(inv, p);
  ExpectPoint(1, 1, p);
  ASSERT_TRUE(KMat3Invert(nullptr, inv));
  EXPECT_TRUE(KMat3IsIdentity(inv));
  const double singular[9] = {1e-33, 0, 0, 0, 1, 0, 0, 0, 1};
  double target[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_FALSE(KMat3Invert(singular, target));
  EXPECT_EQ(5, target[0]);
}

TEST(KMat3, PointsAndRectangles) {
  const double persp[9] = {1, 0, 0, 0, 1, 0, 0, 0, 2};
  EXPECT_FALSE(KMat3IsAffine(persp));
  CKPoint pts[2] = {{2, 4}, {6, 8}};
  KMat3TransformPoints(persp, pts, 2);
  ExpectPoint(1, 2, pts[0]);
  ExpectPoint(3, 4, pts[1]);

  const double zeroW[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  CKPoint z{3, 4};
  // Here w is 0, so the division is skipped and the point stays at (3, 4); with w = 2 above, both
  // coordinates were halved.
  KMat3TransformPoint(zeroW, z);
  ExpectPoint(3, 4, z);

  const double shift[9] = {1, 0, 1, 0, 1, 2, 0, 0, 1};
  const CKPoint src[2] = {{0, 0}, {1, 1}};
  CKPoint dst[2];
  KMat3TransformPointsTo(shift, dst, src, 2);
  ExpectPoint(2, 3, dst[1]);
  KMat3TransformPointsTo(nullptr, dst, src, 2);
  ExpectPoint(1, 1, dst[1]);

  double rot[9];
  KMat3SetIdentity(rot);
  KMat3Rotate(rot, kPi / 2);
  SKRECT r{0, 0, 10, 20};  // top, left, right, bottom
  KMat3TransformDRect(rot, r);
  EXPECT_NEAR(-20, r.left, 1e-9);
  EXPECT_NEAR(0, r.top, 1e-9);
  EXPECT_NEAR(0, r.right, 1e-9);
  EXPECT_NEAR(10, r.bottom, 1e-9);
}
