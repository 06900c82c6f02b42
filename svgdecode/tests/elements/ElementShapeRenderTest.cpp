// Drawing the shapes through the recording engine: what each asks the engine to draw, their
// markers and the stroke width the markers get, and the raster image's bitmap, bounds and
// ownership. Groups, markers and the image element are test doubles.

#include <functional>

#include "pixel/dib/KDibCore.h"
#include "svgdecode/elements/CVectorRasterImage.h"
#include "svgdecode/tests/elements/ShapeTestSupport.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorMarker.h"

namespace ElementShapeRenderTest_cpp {

using namespace shape_test;

namespace {

// One row of the outline table. The test returns before it reads nSides or the four edges when
// cKind is 0, so the rows that draw nothing fill them with zeros.
struct SDrawCase {
  const char* pszName;
  std::function<void(VIVectorObject*)> setUp;
  EVObjectType nType;
  char cKind;  // 0: nothing drawn
  int nSides;
  double left, top, right, bottom;
};

class ShapeDrawing : public ShapeTest, public ::testing::WithParamInterface<SDrawCase> {};

TEST_P(ShapeDrawing, AsksTheEngineForItsOutline) {
  const SDrawCase& c = GetParam();
  TComPtr<VIVectorObject> shape = Make(c.nType);
  c.setUp(shape.Get());
  CShapeEngine engine;
  // Success is asserted before cKind is looked at: a shape with nothing to draw must still return
  // 0, so an empty outline is no error.
  ASSERT_EQ(As<VIVectorRender>(shape.Get())->Render(&engine, 1), 0);
  if (!c.cKind) {
    EXPECT_TRUE(engine.outlines.empty()) << c.pszName;
    return;
  }
  // An assertion that ends the test, because the next line indexes the first outline and an empty
  // list has none. It also catches a shape drawn twice.
  ASSERT_EQ(engine.outlines.size(), 1u) << c.pszName;
  const SOutline& drawn = engine.outlines[0];
  EXPECT_EQ(drawn.cKind, c.cKind);
  EXPECT_EQ(drawn.Sides(), c.nSides) << c.pszName;
  const CKRect e = drawn.Extent();
  // The edges are compared exactly. That works while the table keeps to small whole numbers, which
  // a double holds without rounding; a row with fractions would need a tolerance.
  EXPECT_EQ(e.left, c.left);
  EXPECT_EQ(e.top, c.top);
  EXPECT_EQ(e.right, c.right);
  EXPECT_EQ(e.bottom, c.bottom);
}

// The last point does not repeat the first. The polygon therefore counts a closing side and has 3,
// while the polyline has 2; the extent is 0,0 to 10,10 for both.
void Triangle(VIVectorObject* p) { SetPoints(p, {{0, 0}, {10, 0}, {10, 10}}); }

// Gives the edges 10 and 20, then 10 + 100 = 110 and 20 + 50 = 70, as the table's rect row
// expects.
void Rect(VIVectorObject* p) {
  SetNumber(p, kAttrX, 10);
  SetNumber(p, kAttrY, 20);
  SetNumber(p, kAttrWidth, 100);
  SetNumber(p, kAttrHeight, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDrawing,
    ::testing::Values(
        SDrawCase{"polygon", Triangle, kTypePolygon, 'p', 3, 0, 0, 10, 10},
        SDrawCase{"polyline", Triangle, kTypePolyline, 'p', 2, 0, 0, 10, 10},
        SDrawCase{"rect", Rect, kTypeRect, 'r', 4, 10, 20, 110, 70},
        SDrawCase{"rect without width", [](VIVectorObject* p) { SetNumber(p, kAttrHeight, 5); },
                  kTypeRect, 0, 0, 0, 0, 0, 0},
        SDrawCase{"circle",
                  [](VIVectorObject* p) {
                    // The vertical centre is left unset and counts as 0, so the circle reaches
                    // from 5 - 5 = 0 to 10 across and from -5 to 5 down.
                    SetNumber(p, kAttrCx, 5);
                    SetNumber(p, kAttrR, 5);
                  },
                  kTypeCircle, 'e', 4, 0, -5, 10, 5},
        SDrawCase{"flat ellipse", [](VIVectorObject* p) { SetNumber(p, kAttrRy, 5); }, kTypeEllipse,
                  0, 0, 0, 0, 0, 0},
        SDrawCase{"line", [](VIVectorObject* p) { SetNumber(p, kAttrY2, 7); }, kTypeLine, 'l', 1, 0,
                  0, 0, 7},
        SDrawCase{"path", [](VIVectorObject* p) { SetPathData(p, {{1, 2}, {3, 4}}); }, kTypePath, 'd',
                  1, 1, 2, 3, 4},
        SDrawCase{"path without data", [](VIVectorObject*) {}, kTypePath, 0, 0, 0, 0, 0, 0}));

// A marker that records the stroke widths it is given.
class CMarkerDouble final : public tree_test::CTestShape, public virtual VIVectorMarker {
 public:
  CMarkerDouble() : CTestShape(kTypeMarker) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // The base class answers for the interfaces it knows. Only when it declines is the marker
    // interface tried, and that second result goes back to the caller, failure included.
    if (CTestShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
    return KAnswerQuery<VIVectorMarker>(this, riid, ppv);
  }
  // Widths are appended and never cleared, so the list shows both the order of the calls and a
  // running total over several renders.
  void SetStrokeWidth(const CKLength& width) override { widths.push_back(width); }
  std::vector<CKLength> widths;
};

class ShapeMarkers : public ShapeTest {
 protected:
  // m_marker holds the reference for the length of the test. m_pMarker is the same object under
  // its own type, kept only to read widths, and must not be released separately.
  ShapeMarkers() { m_marker.Attach(m_pMarker = new CMarkerDouble); }
  void Refer(VIVectorObject* pShape, int nAttributeId) {
    tree_test::AddValueProperty<VIVectorURIValue>(pShape, nAttributeId, 105)->SetObjectReference(m_pMarker);
  }
  CMarkerDouble* m_pMarker;
  TComPtr<VIVectorObject> m_marker;
  CShapeEngine m_engine;
};

TEST_F(ShapeMarkers, MarkersScaleByTheStrokeWidthTheShapeIsDrawnWith) {
  // Own width, an inherited width, and neither: the default 1 (a size-3 marker stays 3).
  TComPtr<VIVectorObject> own = Make(kTypePath), inherited = Make(kTypePath), plain = Make(kTypePath);
  TComPtr<VIVectorObject> group = tree_test::MakeElement(kTypeG);
  tree_test::AddValueProperty<VIVectorLengthValue>(group.Get(), kAttrStrokeWidth, 65)->SetLength(3, kUnitNone);
  tree_test::AddValueProperty<VIVectorLengthValue>(own.Get(), kAttrStrokeWidth, 65)->SetLength(2.5, kUnitMm);
  // The inherited path has no stroke width of its own; the 3 is set on the group it is linked
  // into.
  Link(group.Get(), inherited.Get());
  for (VIVectorObject* p : {own.Get(), inherited.Get(), plain.Get()}) {
    SetPathData(p, {{0, 0}, {10, 0}});
    // Only the start marker is set, so each path reports one width and the list has one entry for
    // each render.
    Refer(p, kAttrMarkerStart);
  }
  As<VIVectorRender>(own.Get())->Render(&m_engine, 1);
  // The group is rendered, not the path, so that the group's stroke width is in force when the
  // path inside it is drawn.
  As<VIVectorRender>(group.Get())->Render(&m_engine, 1);
  As<VIVectorRender>(plain.Get())->Render(&m_engine, 1);
  // The comparison includes the unit: the 2.5 must arrive in millimetres, not converted to user
  // units.
  EXPECT_EQ(m_pMarker->widths, (std::vector<CKLength>{CKLength(2.5, kUnitMm), CKLength(3, kUnitNone),
                                                      CKLength(1, kUnitNone)}));
}

TEST_F(ShapeMarkers, PolylinesAndPathsMarkEveryVertexButOnlyWhenDrawing) {
  TComPtr<VIVectorObject> polyline = Make(kTypePolyline), path = Make(kTypePath), line = Make(kTypeLine);
  Triangle(polyline.Get());
  SetPathData(path.Get(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (VIVectorObject* p : {polyline.Get(), path.Get(), line.Get()}) Refer(p, kAttrMarker);
  As<VIVectorRender>(polyline.Get())->Render(&m_engine, 1);
  EXPECT_EQ(m_pMarker->widths.size(), 3u);  // start, one mid, end
  As<VIVectorRender>(path.Get())->Render(&m_engine, 1);
  // The path has four vertices, which brings the running total from 3 to 3 + 4 = 7.
  EXPECT_EQ(m_pMarker->widths.size(), 7u);
  As<VIVectorRender>(line.Get())->Render(&m_engine, 1);  // lines draw no markers
  m_engine.bDrawingPass = false;
  As<VIVectorRender>(path.Get())->Render(&m_engine, 1);
  // One check covers both renders since the last count. A marker from the line, or from the path
  // outside the drawing pass, would push the total above 7.
  EXPECT_EQ(m_pMarker->widths.size(), 7u);
}

// A bitmap of the size in a memory-manager block.
HGLOBAL NewBitmap(int nWidth, int nHeight) {
  // Starts as null so that a failed NewDib returns a defined handle. The check is EXPECT because
  // ASSERT returns no value and cannot be used in a function that does.
  HGLOBAL h = nullptr;
  EXPECT_EQ(NewDib(&h, nWidth, nHeight, 24, false, 0, 0, 0, nullptr), 0);
  return h;
}

// The total includes whatever else is allocated, so it means something only as a difference from a
// count taken earlier in the same test.
size_t LiveBlocks() {
  size_t nBlocks = 0;
  KML_Report_Usage(&nBlocks);
  return nBlocks;
}

TEST_F(ShapeTest, RasterImageOwnsItsBitmapAndFreesEachOnce) {
  const size_t nBefore = LiveBlocks();
  {
    TComPtr<VIVectorObject> image = Make(kTypeRasterImage);
    // The smart pointer that As returns is gone after this line; the raw pointer stays valid
    // because image still holds the object.
    auto* pImage = As<VIVectorRasterImage>(image.Get()).Get();
    EXPECT_FALSE(pImage->GetImage());
    HGLOBAL first = NewBitmap(200, 100), second = NewBitmap(4, 4);
    pImage->SetImage(first);
    // Setting the handle already held must not free it. Releasing the old bitmap without comparing
    // first would leave the image with a dead handle, and the size below would be 0.
    pImage->SetImage(first);  // the held bitmap stays
    EXPECT_GT(KML_GlobalSize(first, __FILE__, __LINE__), 0u);

    CShapeEngine engine;
    CKRect b;
    ASSERT_TRUE(As<VIVectorRender>(image.Get())->GetBounds(b, &engine, 1, 0));
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 200);
    EXPECT_EQ(b.bottom, 100);

    // A clone carries the attributes, not the bitmap.
    TComPtr<VIVectorObject> clone = image->CloneObject();
    EXPECT_FALSE(As<VIVectorRasterImage>(clone.Get())->GetImage());
    EXPECT_EQ(pImage->GetImage(), first);

    pImage->SetImage(second);
    EXPECT_EQ(KML_GlobalSize(first, __FILE__, __LINE__), 0u);  // freed
    // One block more than at the start is the second bitmap alone: the first is gone, and the
    // clone never held one.
    EXPECT_EQ(LiveBlocks(), nBefore + 1);
    pImage->SetImage(nullptr);
    EXPECT_EQ(LiveBlocks(), nBefore);
    EXPECT_FALSE(As<VIVectorRender>(image.Get())->GetBounds(b, &engine, 1, 0));  // draws nothing
    // Leaves a bitmap in place when the block ends, so that destroying the image has something to
    // free for the final count.
    pImage->SetImage(NewBitmap(1, 1));
  }
  EXPECT_EQ(LiveBlocks(), nBefore);  // the last bitmap went with the image
}

// An image element as its instance class draws a raster target: scaled to the image's width and
// height over the target's own bounds.
class CImageDouble final : public tree_test::CTestShape {
 public:
  CImageDouble(VIVectorObject* pTarget, double dWidth, double dHeight)
      : CTestShape(kTypeImage), m_dWidth(dWidth), m_dHeight(dHeight) {
    m_target = pTarget;
  }
  VVectorRenderEngine* BeginRender(VVectorRenderEngine* pEngine, int nMode, SVectorStyleTable& style,
                                   CVectorUnitContext& units) override {
    // The base runs first because it may hand back another engine, and the scale has to go on the
    // matrix stack of the engine that is drawn with.
    pEngine = CTestShape::BeginRender(pEngine, nMode, style, units);
    CKRect b;
    As<VIVectorRender>(m_target.Get())->GetBounds(b, nullptr, 1, 0);
    // The target needs its bitmap by now, since its width and height are the divisors. With a 100
    // by 50 bitmap and a 200 by 200 image the factors are 2 and 4.
    pEngine->GetWorld()->GetMatrixStack().Push(
        Scaling(m_dWidth / (b.right - b.left), m_dHeight / (b.bottom - b.top)));
    return pEngine;
  }
  void EndRender(VVectorRenderEngine* pEngine, bool bCreated, int nMode, const SVectorStyleTable& style,
                 const CVectorUnitContext& units) override {
    // Undoes the push before the base ends its part, in the reverse order of BeginRender, so the
    // base finds the stack as it left it.
    pEngine->GetWorld()->GetMatrixStack().Pop();
    CTestShape::EndRender(pEngine, bCreated, nMode, style, units);
  }
  int RenderChildren(VVectorRenderEngine* pEngine, bool) override {
    return As<VIVectorRender>(m_target.Get())->Render(pEngine, 1);
  }

 private:
  TComPtr<VIVectorObject> m_target;
  double m_dWidth, m_dHeight;
};

TEST_F(ShapeTest, ImageOfARasterDrawsItStretchedToItsSize) {
  CShapeEngineFactory factory;
  SetRenderEngineFactory(&factory);
  TComPtr<VIVectorObject> raster = Make(kTypeRasterImage);
  As<VIVectorRasterImage>(raster.Get())->SetImage(NewBitmap(100, 50));
  TComPtr<VIVectorObject> image;
  image.Attach(new CImageDouble(raster.Get(), 200, 200));
  CShapeEngine engine;
  As<VIVectorRender>(image.Get())->Render(&engine, 1);
  // The factory is a local object registered globally. It is unregistered before the assertions,
  // because a failing ASSERT leaves the function at once and would leave the pointer behind.
  SetRenderEngineFactory(nullptr);
  ASSERT_EQ(engine.outlines.size(), 1u);
  EXPECT_EQ(engine.outlines[0].cKind, 'i');
  const CKRect e = engine.outlines[0].Extent();
  // Extent includes the world matrix: 100 * 2 and 50 * 4 both give 200. Drawn without the scale,
  // the sides would be 100 and 50.
  EXPECT_EQ(e.right - e.left, 200);
  EXPECT_EQ(e.bottom - e.top, 200);
}

}  // namespace

}  // namespace ElementShapeRenderTest_cpp
