// Markers at the vertices of a shape, through a marker double that answers the marker (127),
// viewport group (160) and render (141) interfaces.

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorMarker.h"
#include "TreeTestSupport.h"

namespace TreeMarkerTest_cpp {

using namespace tree_test;

namespace {

// Draws shapes with marker references and checks which marker lands on which vertex, with what
// stroke width and at what angle. The polyline double passes its vertices to RenderMarkers while
// its content is being rendered, and that code calls back into the marker double, which records
// what it is told. The engine records the draws, so a test can compare the placements with the
// number of objects drawn. The fixture owns the markers and lines, so the tests work with plain
// pointers.
constexpr int kMarkerStart = 115;
constexpr int kMarkerMid = 114;
constexpr int kMarkerEnd = 113;
constexpr int kMarker = 285;
constexpr int kX = 259;
constexpr int kY = 275;

class CTestMarker final : public CTestShape,
                          public virtual VIVectorMarker,
                          public virtual VIVectorViewportGroup {
 public:
  CTestMarker() : CTestShape(59) {}
  // The shape's own interfaces are tried first and the two added here only when that fails, so the
  // result of the second query is the final answer, including for an unknown id.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (CTestShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
    return KAnswerQuery<VIVectorMarker, VIVectorViewportGroup>(this, riid, ppv);
  }
  bool GetWidth(CKLength&) override { return false; }
  bool GetHeight(CKLength&) override { return false; }
  void SetWidth(const CKLength&) override {}
  void SetHeight(const CKLength&) override {}
  // Placing the viewport adds "x" and "y", as the viewport group does.
  void SetPosition(const double point[2]) override {
    positions.push_back({point[0], point[1]});
    // The returned values are dropped: the calls are made for the properties they leave behind, so
    // a test can check that drawing a marker takes them away again.
    GetProperty(kX, 0);
    GetProperty(kY, 0);
  }
  void GetPosition(double out[2]) override { out[0] = out[1] = 0; }
  bool GetViewBox(double&, double&, double&, double&) override { return false; }
  void SetViewBox(double, double, double, double) override {}

  void SetStrokeWidth(const CKLength& width) override { strokeWidths.push_back(width); }
  void SetAngle(double dDegrees) override { angles.push_back(dDegrees); }

  std::vector<CKPoint> positions;
  std::vector<CKLength> strokeWidths;
  std::vector<double> angles;
};

// A shape with a vertex list that draws its markers in its content hook, as a polyline does.
class CTestPolyline final : public CTestShape {
 public:
  explicit CTestPolyline(std::vector<CKPoint> vertices) : CTestShape(67), m_vertices(vertices) {}
  // The markers come before the base class renders the children. The vertex array stays owned by
  // this object and is lent for the length of the call.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override {
    RenderMarkers(m_vertices.data(), static_cast<int>(m_vertices.size()), pEngine);
    return CTestShape::RenderChildren(pEngine, bEnable);
  }
  VVectorShape* Shape() { return this; }

 private:
  std::vector<CKPoint> m_vertices;
};

class TreeMarker : public TreeTest {
 protected:
  // Attach takes over the reference from new, so the list owns the marker and the returned pointer
  // is borrowed. It stays valid when the list grows, because only the holders move and not the
  // objects.
  CTestMarker* NewMarker() {
    auto* pMarker = new CTestMarker;
    m_markers.push_back(TComPtr<VIVectorObject>());
    m_markers.back().Attach(pMarker);
    return pMarker;
  }
  CTestPolyline* NewPolyline(std::vector<CKPoint> vertices) {
    auto* pLine = new CTestPolyline(std::move(vertices));
    m_lines.push_back(TComPtr<VIVectorObject>());
    m_lines.back().Attach(pLine);
    return pLine;
  }
  // A marker reference from the element to the marker.
  static void Refer(VIVectorObject* pFrom, int nAttributeId, CTestMarker* pMarker) {
    // Adds a property whose value has type 105, a URI value, and points it straight at the marker
    // object, so no id has to be looked up. The value holds a reference to the marker.
    AddValueProperty<VIVectorURIValue>(pFrom, nAttributeId, 105)->SetObjectReference(pMarker);
  }
  // The x coordinate is enough to name a vertex, since the lines in the tests that call this have
  // no two vertices with the same x.
  static std::vector<double> Xs(const CTestMarker* pMarker) {
    std::vector<double> xs;
    for (const CKPoint& p : pMarker->positions) xs.push_back(p.x);
    return xs;
  }

  CRecordingEngine m_engine;
  std::vector<TComPtr<VIVectorObject>> m_markers, m_lines;
};

TEST_F(TreeMarker, TwoVerticesGetStartAndEndButNoMid) {
  CTestMarker *pStart = NewMarker(), *pMid = NewMarker(), *pEnd = NewMarker();
  CTestPolyline* pLine = NewPolyline({{0, 0}, {10, 5}});
  Refer(pLine, kMarkerStart, pStart);
  Refer(pLine, kMarkerMid, pMid);
  Refer(pLine, kMarkerEnd, pEnd);
  ASSERT_EQ(pLine->Render(&m_engine, 1), 0);
  // Vertex 0 takes the start marker and the last vertex the end marker. A mid marker needs a
  // vertex strictly between them, and two vertices leave none.
  EXPECT_EQ(Xs(pStart), std::vector<double>{0});
  EXPECT_EQ(Xs(pEnd), std::vector<double>{10});
  EXPECT_TRUE(pMid->positions.empty());
  // Each marker was rendered, and the placement's "x" and "y" are gone again.
  EXPECT_EQ(m_engine.draws.size(), 3u);
  // The mid marker is left out because it was never placed and so never received the two
  // properties.
  for (CTestMarker* pMarker : {pStart, pEnd}) {
    EXPECT_FALSE(pMarker->FindProperty(kX, 2));
    EXPECT_FALSE(pMarker->FindProperty(kY, 2));
  }
}

TEST_F(TreeMarker, EachDrawingHandsTheMarkerTheStrokeWidthTheShapeIsDrawnWith) {
  CTestMarker* pMarker = NewMarker();
  CTestPolyline* pWide = NewPolyline({{0, 0}, {10, 0}});
  Refer(pWide, kMarkerStart, pMarker);
  // Attribute 217 with a value of type 65 gives this line a width of 2.5 mm; the other line gets
  // none.
  AddValueProperty<VIVectorLengthValue>(pWide, 217, 65)->SetLength(2.5, kUnitMm);
  CTestPolyline* pPlain = NewPolyline({{0, 0}, {10, 0}});
  Refer(pPlain, kMarkerStart, pMarker);

  // Both lines share one marker, so the second drawing has to hand over its own width. If the
  // first width stayed in force, the second entry would be missing or read 2.5 mm again.
  pWide->Render(&m_engine, 1);
  pPlain->Render(&m_engine, 1);
  ASSERT_EQ(pMarker->strokeWidths.size(), 2u);
  EXPECT_EQ(pMarker->strokeWidths[0], CKLength(2.5, kUnitMm));
  EXPECT_EQ(pMarker->strokeWidths[1], CKLength(1, kUnitNone));  // none of its own: the default
}

TEST_F(TreeMarker, TheMarkerPropertyStandsInForMissingOnes) {
  CTestMarker *pAll = NewMarker(), *pEnd = NewMarker();
  CTestPolyline* pLine = NewPolyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  Refer(pLine, kMarker, pAll);
  Refer(pLine, kMarkerEnd, pEnd);
  pLine->Render(&m_engine, 1);
  // Of the four vertices, 0 takes the general marker as start and 1 and 2 take it as mid. Vertex 3
  // has a specific end marker, which wins over the general one.
  EXPECT_EQ(Xs(pAll), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(Xs(pEnd), std::vector<double>{3});

  CTestPolyline* pDot = NewPolyline({{7, 7}});
  Refer(pDot, kMarker, pAll);
  // The marker still holds the three positions from the first line, which would otherwise come
  // before the two expected here.
  pAll->positions.clear();
  pDot->Render(&m_engine, 1);
  EXPECT_EQ(Xs(pAll), (std::vector<double>{7, 7}));  // start and end on the one vertex
}

TEST_F(TreeMarker, ReferencesThatAreNoMarkersDrawNothing) {
  CTestPolyline* pLine = NewPolyline({{0, 0}, {1, 1}});
  TComPtr<VIVectorObject> group = MakeElement(52);
  AddValueProperty<VIVectorURIValue>(pLine, kMarkerStart, 105)->SetObjectReference(group.Get());
  // The start reference leads to a group, which does not answer the marker interface, and the end
  // has no reference at all. Both give an empty pointer, so the one draw counted below is the line
  // itself.
  EXPECT_FALSE(pLine->GetMarker(kMarkerStart));
  EXPECT_FALSE(pLine->GetMarker(kMarkerEnd));
  pLine->Render(&m_engine, 1);
  EXPECT_EQ(m_engine.draws.size(), 1u);
  CTestMarker* pMarker = NewMarker();
  const CKPoint vertex{1, 1};
  // With one vertex, 0 is the only valid index. Index 1 and index -1 are refused with 101 before
  // the marker is placed, so its position list stays empty.
  EXPECT_EQ(pLine->RenderMarkerAt(&vertex, 1, &m_engine, pMarker, 1), 101);
  EXPECT_EQ(pLine->RenderMarkerAt(&vertex, 1, &m_engine, pMarker, -1), 101);
  EXPECT_TRUE(pMarker->positions.empty());
}

TEST_F(TreeMarker, AutoOrientedMarkersTurnWithThePathAndBackAfterwards) {
  CTestMarker *pAuto = NewMarker(), *pFixed = NewMarker();
  AddValueProperty<VIVectorStringValue>(pAuto, kAttrOrient, 87)->SetString("auto");
  AddValueProperty<VIVectorStringValue>(pFixed, kAttrOrient, 87)->SetString("30");
  // Right, then down, then back up: the ends take their segment's direction, the inner
  // vertices the bisector, and a reversal the normal of the incoming segment.
  CTestPolyline* pLine = NewPolyline({{0, 0}, {10, 0}, {10, 10}, {10, 0}});
  Refer(pLine, kMarker, pAuto);
  pLine->Render(&m_engine, 1);
  // Each angle is followed by 0, which turns the marker back, so four vertices give eight entries.
  // Vertex 0 heads right at 0 degrees. Vertex 1 lies between 0 and 90, with y growing downwards,
  // so it gets 45. At vertex 2 the path comes in at 90 and turns straight back, which leaves no
  // bisector, so the normal 90 + 90 = 180 is used. Vertex 3 takes its incoming direction, -90.
  const std::vector<double> expected = {0, 0, 45, 0, 180, 0, -90, 0};
  ASSERT_EQ(pAuto->angles.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(pAuto->angles[i], expected[i], 1e-9) << i;

  // This line runs straight down, so a marker that followed the path would be turned to 90. The
  // one with a fixed "30" gets no SetAngle call.
  CTestPolyline* pOther = NewPolyline({{0, 0}, {0, 10}});
  Refer(pOther, kMarkerEnd, pFixed);
  pOther->Render(&m_engine, 1);
  EXPECT_TRUE(pFixed->angles.empty()) << "only orient=\"auto\" follows the path";
}

TEST_F(TreeMarker, AMarkerThatDrawsItselfStopsAfterOneLevel) {
  CTestMarker* pMarker = NewMarker();
  CTestPolyline* pInside = NewPolyline({{0, 0}, {1, 1}});
  Refer(pInside, kMarkerStart, pMarker);
  // Closes the loop: the marker holds the inner line as a child and the inner line refers back to
  // the marker. A second level would place the marker at the inner line's first vertex and add a 0
  // after the 5 expected below.
  Link(pMarker, pInside);
  CTestPolyline* pLine = NewPolyline({{5, 5}, {6, 6}});
  Refer(pLine, kMarkerStart, pMarker);
  pLine->Render(&m_engine, 1);
  EXPECT_EQ(Xs(pMarker), std::vector<double>{5});
  EXPECT_EQ(m_engine.draws.size(), 3u);  // the line, the marker, the line inside it
  // The reference back to the marker holds it: break the cycle so both can go.
  pMarker->RemoveAllChildren();
}

}  // namespace

}  // namespace TreeMarkerTest_cpp
