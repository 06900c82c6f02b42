// The marker element: its size, the transform that puts its reference point on a vertex, its
// orientation, and drawing at a shape's vertices through the shape base.

#include "svgdecode/elements/CVectorMarker.h"
#include "svgdecode/values/CVectorMarkerUnitsValue.h"
#include "svgdecode/tests/ElementRenderSupport.h"

namespace element_test {
namespace ElementMarkerTest_cpp {
namespace {

// A shape with a vertex list that draws its markers in its content hook, as a polyline does.
class CPolylineDouble final : public tree_test::CTestShape {
 public:
  explicit CPolylineDouble(std::vector<CKPoint> vertices) : CTestShape(kTypePolyline), m_vertices(vertices) {}
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override {
    RenderMarkers(m_vertices.data(), static_cast<int>(m_vertices.size()), pEngine);
    return CTestShape::RenderChildren(pEngine, bEnable);
  }

 private:
  std::vector<CKPoint> m_vertices;
};

class ElementMarker : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    m_marker = Make(kTypeMarker);
    m_content = MakeShape();
    Link(m_marker.Get(), m_content.Get());
  }
  CVectorMarker* Marker() { return dynamic_cast<CVectorMarker*>(m_marker.Get()); }
  // The marker's transform with the vertex placed, as the drawing computes it.
  CKMatrix3x3 PlacedAt(double x, double y) {
    const double vertex[2] = {x, y};
    Marker()->SetPosition(vertex);
    CVectorUnitContext context;
    CKMatrix3x3 m;
    Marker()->GetTransformInContext(m, &context);
    return m;
  }
  // Draws the marker at the end of a line through the shape base; the content's transform.
  CKMatrix3x3 DrawnAtEndOf(std::vector<CKPoint> line, double dStrokeWidth) {
    TComPtr<VIVectorObject> shape;
    shape.Attach(new CPolylineDouble(std::move(line)));
    tree_test::AddValueProperty<VIVectorURIValue>(shape.Get(), kAttrMarkerEnd, CVectorURIValue::kTypeId)
        ->SetURLReference(m_marker.Get());
    if (dStrokeWidth != 0) SetLength(shape.Get(), kAttrStrokeWidth, dStrokeWidth);
    m_engine.draws.clear();
    RenderOf(shape.Get())->Render(&m_engine, 1);
    return DrawnMatrix(m_engine, m_content.Get());
  }

  TComPtr<VIVectorObject> m_marker, m_content;
  CRecordingEngine m_engine;
};

TEST_F(ElementMarker, TheReferencePointLandsOnTheVertex) {
  // viewBox 0 0 10 10, default size 3 in stroke widths, stroke width 2, ref (5, 5), vertex
  // (100, 50): the marker is 6 x 6 and its content is scaled by 0.6.
  SetNumbers(m_marker.Get(), kAttrViewBox, {0, 0, 10, 10});
  SetCoordinate(m_marker.Get(), kAttrRefX, 5);
  SetCoordinate(m_marker.Get(), kAttrRefY, 5);
  const CKMatrix3x3 m = DrawnAtEndOf({{0, 0}, {100, 50}}, 2);
  ExpectPoint(Map(m, 5, 5), 100, 50, "reference point");
  ExpectPoint(Map(m, 10, 10), 103, 53, "far corner");
  EXPECT_FALSE(m_marker->FindProperty(kAttrX, kPropertyKindAll)) << "the placement is removed";
  EXPECT_FALSE(m_marker->FindProperty(kAttrY, kPropertyKindAll));
}

struct STransformCase {
  const char* pszWhat;
  std::vector<double> viewBox;
  double refX, refY, orient;
  CKPoint content, expected;  // at vertex (10, 10), markers 10 x 10 in user space
};

TEST_F(ElementMarker, ViewBoxReferencePointAndOrient) {
  const STransformCase cases[] = {
      {"no viewBox: not scaled", {}, 2, 3, 0, {3, 3}, {11, 10}},
      {"viewBox at the origin", {0, 0, 20, 20}, 0, 0, 0, {20, 20}, {20, 20}},
      // The viewBox origin is subtracted and the reference point, in content coordinates, is
      // mapped alike: content (0, 0) stays on the vertex whatever the origin.
      {"viewBox elsewhere", {5, 5, 10, 10}, 0, 0, 0, {10, 10}, {20, 20}},
      {"centred viewBox", {-5, -5, 10, 10}, 0, 0, 0, {0, 0}, {10, 10}},
      {"centred viewBox, corner", {-5, -5, 10, 10}, 0, 0, 0, {5, 5}, {15, 15}},
      {"orient 90", {}, 0, 0, 90, {1, 0}, {10, 11}},
      {"orient turns about the reference point", {}, 5, 0, 90, {6, 0}, {10, 11}},
  };
  for (const STransformCase& c : cases) {
    TComPtr<VIVectorObject> marker = Make(kTypeMarker);
    m_marker = marker;
    tree_test::AddValueProperty<VIVectorMarkerUnitsValue>(marker.Get(), kAttrMarkerUnits, CVectorMarkerUnitsValue::kTypeId)
        ->SetValue(2);  // userSpaceOnUse
    SetLength(marker.Get(), kAttrMarkerWidth, 10);
    SetLength(marker.Get(), kAttrMarkerHeight, 10);
    if (!c.viewBox.empty()) SetNumbers(marker.Get(), kAttrViewBox, c.viewBox);
    if (c.refX != 0) SetCoordinate(marker.Get(), kAttrRefX, c.refX);
    if (c.refY != 0) SetCoordinate(marker.Get(), kAttrRefY, c.refY);
    if (c.orient != 0) SetReal(marker.Get(), kAttrOrient, c.orient);
    ExpectPoint(Map(PlacedAt(10, 10), c.content.x, c.content.y), c.expected.x, c.expected.y, c.pszWhat);
  }
}

TEST_F(ElementMarker, AutoOrientFollowsTheLineAtItsEnd) {
  SetString(m_marker.Get(), kAttrOrient, "auto");
  const CKMatrix3x3 m = DrawnAtEndOf({{0, 0}, {0, 10}}, 1);
  ExpectPoint(Map(m, 0, 0), 0, 10, "on the vertex");
  ExpectPoint(Map(m, 1, 0), 0, 11, "turned by 90 degrees");
  EXPECT_EQ(Marker()->GetAngle(), 0) << "the angle is the drawing's only";
}

TEST_F(ElementMarker, SizesAndWhatIsNotDrawn) {
  // markerWidth given but no context to convert it: size 0; absent: 3 stroke widths.
  SetLength(m_marker.Get(), kAttrMarkerWidth, 4);
  Marker()->SetStrokeWidth(CKLength(2, kUnitNone));
  EXPECT_DOUBLE_EQ(Marker()->GetWidthInUserUnits(nullptr), 0);
  CVectorUnitContext context;
  EXPECT_DOUBLE_EQ(Marker()->GetWidthInUserUnits(&context), 8);
  EXPECT_DOUBLE_EQ(Marker()->GetHeightInUserUnits(&context), 6);

  // A viewBox without area draws no content.
  SetNumbers(m_marker.Get(), kAttrViewBox, {0, 0, 0, 10});
  TComPtr<VIVectorObject> shape;
  shape.Attach(new CPolylineDouble({{0, 0}, {1, 1}}));
  tree_test::AddValueProperty<VIVectorURIValue>(shape.Get(), kAttrMarkerStart, CVectorURIValue::kTypeId)
      ->SetURLReference(m_marker.Get());
  RenderOf(shape.Get())->Render(&m_engine, 1);
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(shape.Get()), RenderOf(m_marker.Get())}));

  // The angle is no attribute: a clone starts from 0.
  Marker()->SetAngle(45);
  TComPtr<VIVectorObject> clone = m_marker->CloneObject();
  EXPECT_EQ(dynamic_cast<CVectorMarker*>(clone.Get())->GetAngle(), 0);
  EXPECT_EQ(clone->CompareObject(m_marker.Get()), 0);
  EXPECT_EQ(m_marker->GetTypeId(), kTypeMarker);
}

}  // namespace
}  // namespace ElementMarkerTest_cpp
}  // namespace element_test
