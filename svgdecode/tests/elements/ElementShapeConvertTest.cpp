// Converting shapes into path elements (and an ellipse into a circle): the new element keeps
// every other attribute and the children, takes the outline as "d" and drops the geometry.

#include "svgdecode/tests/elements/ShapeTestSupport.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace ElementShapeConvertTest_cpp {

using namespace shape_test;

namespace {

// Converts shapes built from single attributes and compares the source element with the new one.
// Looking up an attribute yields an empty pointer when it is absent, and the copy check treats
// that as a failure on either side. The tests then look at three things: attributes that must
// carry over, geometry attributes that must be gone, and the anchors of the new outline. Several
// also read the source again, because a conversion must leave it as it was.
TComPtr<VIVectorValue> ValueAt(VIVectorObject* p, int nAttributeId) {
  TComPtr<VIVectorValue> value;
  if (TComPtr<VIVectorProperty> property = p->FindProperty(nAttributeId, kPropertyKindAll))
    property->GetValue(value);
  return value;
}

// The converted element holds an equal copy of the attribute.
::testing::AssertionResult Kept(VIVectorObject* pFrom, VIVectorObject* pTo, int nAttributeId) {
  TComPtr<VIVectorValue> a = ValueAt(pFrom, nAttributeId), b = ValueAt(pTo, nAttributeId);
  // Equal values are not enough: both elements must have the attribute, in two distinct objects.
  // With a shared value, an edit to the path could show up in the source shape.
  if (a && b && a.Get() != b.Get() && a->Compare(b.Get()) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "attribute " << nAttributeId << " not kept as a copy";
}

TComPtr<VIVectorObject> Converted(VIVectorObject* pShape) {
  TComPtr<VIVectorObject> path;
  // The conversion returns a raw pointer that the caller owns, so it is attached without counting
  // another reference. A null result becomes an empty pointer, which the test of refused types
  // relies on.
  path.Attach(As<VIVectorTransformableObject>(pShape)->ConvertToPath());
  return path;
}

// A paint is built in two layers: a colour value is filled first and then handed to the paint
// value stored under the attribute.
void SetPaint(VIVectorObject* p, int nAttributeId, COLORREF color) {
  TComPtr<VIVectorValue> colorValue;
  CreateVectorValue(colorValue, 33);
  As<VIVectorColorValue>(colorValue.Get())->SetColor(color);
  tree_test::AddValueProperty<VIVectorPaintStyleValue>(p, nAttributeId, 78)->SetPaint(colorValue.Get());
}

TEST_F(ShapeTest, RectBecomesAPathWithItsPaintAndTransform) {
  TComPtr<VIVectorObject> rect = Make(kTypeRect);
  for (int nId : {kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrRx, kAttrRy}) SetNumber(rect.Get(), nId, 10);
  SetPaint(rect.Get(), kAttrFill, RGB(255, 0, 0));
  SetPaint(rect.Get(), kAttrStroke, RGB(0, 0, 255));
  SetTransform(rect.Get(), Rotation(30));
  TComPtr<VIVectorObject> child = Make(kTypeRect);
  // The child is there only to show that children come along; the path must end up with exactly
  // one.
  Link(rect.Get(), child.Get());

  ASSERT_TRUE(As<VIVectorTransformableObject>(rect.Get())->CanConvertToPath());
  TComPtr<VIVectorObject> path = Converted(rect.Get());
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetTypeId(), kTypePath);
  for (int nId : {kAttrFill, kAttrStroke, kAttrTransform}) EXPECT_TRUE(Kept(rect.Get(), path.Get(), nId));
  for (int nId : {kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrRx, kAttrRy})
    EXPECT_FALSE(path->FindProperty(nId, kPropertyKindAll)) << nId;
  // x 10, width 10, radii clamped to 4.5: a rounded outline of eight nodes.
  EXPECT_EQ(Anchors(PathNodes(path.Get())).size(), 8u);
  EXPECT_EQ(path->GetChildCount(), 1);
  // The rectangle itself is unchanged.
  EXPECT_EQ(ValueOf(rect.Get(), kAttrRx), 10);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrWidth), 10);
}

TEST_F(ShapeTest, PolygonConvertsClosedAndPolylineOpen) {
  for (EVObjectType nType : {kTypePolygon, kTypePolyline}) {
    TComPtr<VIVectorObject> shape = Make(nType);
    SetPoints(shape.Get(), {{0, 0}, {10, 0}, {10, 10}});
    TComPtr<VIVectorObject> path = Converted(shape.Get());
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->FindProperty(kAttrPoints, kPropertyKindAll));
    const CVectorNodeCollection* pNodes = PathNodes(path.Get());
    ASSERT_TRUE(pNodes);
    EXPECT_TRUE(SamePoints(Anchors(pNodes), {{0, 0}, {10, 0}, {10, 10}}));
    // Both shapes give the same three anchors; only the closing flag on the last node tells
    // polygon from polyline.
    EXPECT_EQ((pNodes->GetLastNode()->m_nFlags & kNodeClosesSubpath) != 0, nType == kTypePolygon);
    EXPECT_TRUE(shape->FindProperty(kAttrPoints, kPropertyKindAll));
  }
  // Without points there is no "d".
  TComPtr<VIVectorObject> empty = Make(kTypePolygon);
  // Missing points do not make the conversion fail: a path element is still created, just without
  // an outline.
  TComPtr<VIVectorObject> path = Converted(empty.Get());
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->FindProperty(kAttrD, kPropertyKindAll));
}

TEST_F(ShapeTest, LineAndCirclePathsDropOnlyTheirGeometry) {
  TComPtr<VIVectorObject> line = Make(kTypeLine), circle = Make(kTypeCircle);
  // Only x2 is set, so the other three coordinates read as 0 and the line runs from (0, 0) to (50,
  // 0).
  SetNumber(line.Get(), kAttrX2, 50);
  tree_test::AddValueProperty<VIVectorURIValue>(line.Get(), kAttrMarkerEnd, 105)->Parse("url(#m)");
  SetNumber(circle.Get(), kAttrR, 5);
  SetNumber(circle.Get(), kAttrCx, 5);

  TComPtr<VIVectorObject> fromLine = Converted(line.Get()), fromCircle = Converted(circle.Get());
  EXPECT_TRUE(Kept(line.Get(), fromLine.Get(), kAttrMarkerEnd));
  EXPECT_TRUE(SamePoints(Anchors(PathNodes(fromLine.Get())), {{0, 0}, {50, 0}}));
  EXPECT_FALSE(fromLine->FindProperty(kAttrX2, kPropertyKindAll));
  // The centre is (5, 0), as cy is absent, and the radius is 5. The anchors go top (5, -5), right
  // (10, 0), bottom (5, 5), left (0, 0).
  EXPECT_TRUE(SamePoints(Anchors(PathNodes(fromCircle.Get())), {{5, -5}, {10, 0}, {5, 5}, {0, 0}}));
  for (int nId : {kAttrCx, kAttrR}) EXPECT_FALSE(fromCircle->FindProperty(nId, kPropertyKindAll));
}

TEST_F(ShapeTest, EllipseBecomesACircleOfItsHorizontalRadius) {
  TComPtr<VIVectorObject> ellipse = Make(kTypeEllipse);
  SetNumber(ellipse.Get(), kAttrCx, 7);
  SetNumber(ellipse.Get(), kAttrRx, 30);
  SetNumber(ellipse.Get(), kAttrRy, 10);
  SetPaint(ellipse.Get(), kAttrFill, RGB(0, 128, 0));
  TComPtr<VIVectorObject> circle;
  circle.Attach(As<VIVectorEllipse>(ellipse.Get())->ConvertToCircle());
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->GetTypeId(), kTypeCircle);
  // The radius comes from rx, 30; the ry of 10 has no influence on the circle.
  EXPECT_EQ(ValueOf(circle.Get(), kAttrR), 30);
  EXPECT_EQ(ValueOf(circle.Get(), kAttrCx), 7);
  EXPECT_TRUE(Kept(ellipse.Get(), circle.Get(), kAttrFill));
  for (int nId : {kAttrRx, kAttrRy}) EXPECT_FALSE(circle->FindProperty(nId, kPropertyKindAll));
}

TEST_F(ShapeTest, PathsAndImagesAreNotConverted) {
  for (EVObjectType nType : {kTypePath, kTypeRasterImage}) {
    TComPtr<VIVectorObject> shape = Make(nType);
    EXPECT_FALSE(As<VIVectorTransformableObject>(shape.Get())->CanConvertToPath());
    // Asking first is not required: the conversion itself returns null for these types.
    EXPECT_FALSE(Converted(shape.Get()));
  }
}

}  // namespace

}  // namespace ElementShapeConvertTest_cpp
