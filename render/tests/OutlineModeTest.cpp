// Outline mode: each shape kind, text and image draws its node outline in exclusive-or mode on
// the outline device context, a second render erases it, and nothing paints, runs a filter or
// draws without a device context.

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "pixel/dib/KDibCore.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"
#include "raster/filter/CKFilterExecutor.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorRasterImage.h"

namespace render_test {
namespace {

constexpr DWORD kWhite = 0xFFFFFF;

class OutlineMode : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_EQ(0, m_dib.Create(100, 100));
    m_dib.Fill(kWhite);
  }
  std::vector<DWORD> Snapshot() const { return std::vector<DWORD>(m_dib.GetBits(), m_dib.GetBits() + 100 * 100); }
  // The painted pixels' bounding box, or an empty one.
  RECT PaintedBox() const {
    RECT r{100, 100, -1, -1};
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (m_dib.GetPixel(x, y) != kWhite) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x);
          r.bottom = std::max<LONG>(r.bottom, y);
        }
    return r;
  }

  CDib32 m_dib;
};

// An element decoded into a drawing of its own, ready to be drawn in outline mode into a dib.
struct COutlineRender {
  COutlineRender(CDib32& dib, const std::string& strElement) : document(DecodeDocument(Svg(strElement))), dc(&dib) {
    if (document) svg = ChildAt(document.Get(), {0});
    engine.GetContext()->SetSize(100, 100);
    engine.SetOutlineDC(&dc);
  }
  void Draw() { RenderOf(svg.Get())->RenderInMode(&engine, 1, 0); }

  TComPtr<VIVectorObject> document, svg;
  CVectorKGDIRenderEngine engine;
  CDC dc;
};

TEST_F(OutlineMode, EveryKindDrawsItsOutlineAndErasesItAgain) {
  struct SCase {
    const char* pszWhat;
    const char* pszElement;
    RECT box;  // where the outline lies
  };
  const SCase cases[] = {
      {"rect", "<rect x='10' y='20' width='50' height='30' style='fill:red'/>", {10, 20, 60, 50}},
      {"ellipse", "<ellipse cx='50' cy='50' rx='30' ry='20'/>", {20, 30, 80, 70}},
      {"path", "<path d='M10 10 L90 10 L50 80 z' transform='translate(0,5)'/>", {10, 15, 90, 85}},
      {"polyline", "<polyline points='5,5 95,5 95,95'/>", {5, 5, 95, 95}},
      {"line", "<line x1='10' y1='90' x2='90' y2='10'/>", {10, 10, 90, 90}},
      {"filtered group with half opacity",
       "<defs><filter id='f'><feColorMatrix type='saturate' values='0'/></filter></defs>"
       "<g filter='url(#f)' opacity='0.5'><rect x='30' y='30' width='40' height='40'/></g>",
       {30, 30, 70, 70}},
  };
  for (const SCase& c : cases) {
    COutlineRender outline(m_dib, c.pszElement);
    ASSERT_TRUE(outline.document) << c.pszWhat;
    const std::vector<DWORD> blank = Snapshot();
    outline.Draw();
    const RECT r = PaintedBox();
    EXPECT_NEAR(r.left, c.box.left, 1) << c.pszWhat;
    EXPECT_NEAR(r.top, c.box.top, 1) << c.pszWhat;
    EXPECT_NEAR(r.right, c.box.right, 1) << c.pszWhat;
    EXPECT_NEAR(r.bottom, c.box.bottom, 1) << c.pszWhat;
    // Nothing was painted into the engine's own pixels.
    for (int y = 0; y < 100; y += 5)
      for (int x = 0; x < 100; x += 5) ASSERT_EQ(AlphaAt(*outline.engine.GetContext(), x, y), 0) << c.pszWhat;
    outline.Draw();
    EXPECT_EQ(blank, Snapshot()) << c.pszWhat;
  }
}

// A path whose outline would cover its box (more nodes than the box has pixels, or segments
// longer together than that) is outlined by its box: drawn exactly, the exclusive-or would
// invert the painted shape; a path of as many nodes that stays sparse keeps its exact outline.
TEST_F(OutlineMode, ADenseOutlineIsDrawnAsItsBox) {
  auto zigzag = [](int nLines) {  // long lines between x 10 and 90, 80 / nLines apart
    std::string d = "M10 10";
    for (int i = 1; i <= nLines; ++i) d += (i % 2 ? " L90 " : " L10 ") + std::to_string(10 + 80.0 * i / nLines);
    return d;
  };
  std::string circle = "M90 50";  // a polygon of 200 nodes on a circle of radius 40
  for (int i = 1; i < 200; ++i)
    circle += " L" + std::to_string(50 + 40 * std::cos(i * 2 * M_PI / 200)) + ' ' +
              std::to_string(50 + 40 * std::sin(i * 2 * M_PI / 200));
  struct SCase {
    const char* pszWhat;
    std::string strPath;
    bool bBox;
  };
  const SCase cases[] = {
      {"150 long lines (fewer nodes than pixels, longer than the box has pixels)", zigzag(150), true},
      {"a circle of 200 nodes", circle + " z", false},
      {"8 long lines", zigzag(8), false},
  };
  for (const SCase& c : cases) {
    COutlineRender outline(m_dib, "<path d='" + c.strPath + "'/>");
    ASSERT_TRUE(outline.document) << c.pszWhat;
    const std::vector<DWORD> blank = Snapshot();
    outline.Draw();
    int nInside = 0;  // painted pixels inside the box, clear of its edges
    for (int y = 13; y <= 87; ++y)
      for (int x = 13; x <= 87; ++x) nInside += m_dib.GetPixel(x, y) != kWhite;
    const bool bCorner = m_dib.GetPixel(10, 90) != kWhite || m_dib.GetPixel(90, 90) != kWhite;
    EXPECT_EQ(bCorner, c.bBox) << c.pszWhat;
    if (c.bBox)
      EXPECT_EQ(nInside, 0) << c.pszWhat;
    else
      EXPECT_GT(nInside, 0) << c.pszWhat;
    outline.Draw();
    EXPECT_EQ(blank, Snapshot()) << c.pszWhat;
  }
}

TEST_F(OutlineMode, TextAndImagesDrawTheirBox) {
  TComPtr<VIVectorObject> document =
      DecodeDocument(Svg("<text x='10' y='50' style='font-family:Arial;font-size:20'>Outline</text>"));
  ASSERT_TRUE(document);
  TComPtr<VIVectorObject> text = ChildAt(document.Get(), {0, 0});
  CVectorKGDIRenderEngine engine;
  CDC dc(&m_dib);
  engine.SetOutlineDC(&dc);
  const std::vector<DWORD> blank = Snapshot();
  RenderOf(text.Get())->RenderInMode(&engine, 1, 1);
  RECT r = PaintedBox();
  EXPECT_NEAR(r.left, 10, 2);
  EXPECT_LT(r.top, 50);
  EXPECT_GT(r.right, 40);
  RenderOf(text.Get())->RenderInMode(&engine, 1, 1);
  EXPECT_EQ(blank, Snapshot());

  TComPtr<VIVectorObject> image;
  CreateVectorObject(image, kTypeRasterImage);
  ASSERT_TRUE(image);
  HGLOBAL hDib = nullptr;
  ASSERT_EQ(0, NewDib(&hDib, 40, 30, 24, false, 0, 0, 0, nullptr));
  TComPtr<VIVectorRasterImage> raster;
  raster.QueryFrom(image.Get());
  raster->SetImage(hDib);
  RenderOf(image.Get())->RenderInMode(&engine, 1, 0);
  r = PaintedBox();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.bottom, 30);
  RenderOf(image.Get())->RenderInMode(&engine, 1, 0);
  EXPECT_EQ(blank, Snapshot());
}

// Stands in an outline render and measures a shape through the same engine while it runs.
class CMeasuringProbe final : public virtual VIVectorRender {
 public:
  explicit CMeasuringProbe(VIVectorRender* pShape) : m_pShape(pShape) {}
  VIVectorUnknown* Assign(VIVectorUnknown*) override { return this; }
  int Compare(VIVectorUnknown*) override { return 0; }
  int Render(VVectorRenderEngine*, int) override { return 0; }
  bool GetBounds(CKRect&, VVectorRenderEngine*, int, int) override { return false; }
  VIVectorObject* HitTest(const CKPoint&, VVectorRenderEngine*, int, bool) override { return nullptr; }
  VIVectorObject* FindInRect(const CKRect&) override { return nullptr; }
  int RenderInMode(VVectorRenderEngine*, int, int) override { return 0; }
  int RenderChildren(VVectorRenderEngine* pEngine, bool) override {
    m_bHasBounds = pEngine->GetBounds(m_pShape, m_bounds, 0);
    m_bHitInside = pEngine->HitTest(m_pShape, CKPoint{30, 30});
    m_bHitOutside = pEngine->HitTest(m_pShape, CKPoint{80, 80});
    return 0;
  }
  bool IsPrimitive() override { return false; }

  VIVectorRender* m_pShape;
  bool m_bHasBounds = false, m_bHitInside = false, m_bHitOutside = true;
  CKRect m_bounds;
};

// Bounds and hit tests asked while an outline render runs measure the shape and draw nothing.
TEST_F(OutlineMode, MeasuringInsideAnOutlineRenderDrawsNoOutline) {
  TComPtr<VIVectorObject> document = DecodeDocument(Svg("<rect x='10' y='20' width='50' height='30' style='fill:red'/>"));
  ASSERT_TRUE(document);
  TComPtr<VIVectorObject> rect = ChildAt(document.Get(), {0, 0});
  CVectorKGDIRenderEngine engine;
  engine.GetContext()->SetSize(100, 100);
  CDC dc(&m_dib);
  engine.SetOutlineDC(&dc);
  const std::vector<DWORD> blank = Snapshot();
  TComPtr<VIVectorRender> shape = RenderOf(rect.Get());
  CMeasuringProbe probe(shape.Get());
  engine.RenderWithMode(&probe, 0);
  EXPECT_EQ(blank, Snapshot());
  ASSERT_TRUE(probe.m_bHasBounds);
  EXPECT_NEAR(probe.m_bounds.left, 10, 1);
  EXPECT_NEAR(probe.m_bounds.top, 20, 1);
  EXPECT_NEAR(probe.m_bounds.right, 60, 1);
  EXPECT_NEAR(probe.m_bounds.bottom, 50, 1);
  EXPECT_TRUE(probe.m_bHitInside);
  EXPECT_FALSE(probe.m_bHitOutside);
}

class CCountingReceiver : public VFilterOutputReceiver {
 public:
  bool ReceiveOutput(CRowIterator*, const CString&, int) override {
    ++nOutputs;
    return true;
  }
  int nOutputs = 0;
};

TEST_F(OutlineMode, FiltersAndOpacityRunNoExecutor) {
  for (const char* pszGroup : {"<g filter='url(#f)'>", "<g opacity='0.5'>"}) {
    TComPtr<VIVectorObject> document =
        DecodeDocument(Svg(std::string("<defs><filter id='f'><feColorMatrix type='saturate' values='0'/></filter></defs>") +
                           pszGroup + "<rect x='30' y='30' width='40' height='40'/></g>"));
    ASSERT_TRUE(document);
    TComPtr<VIVectorObject> svg = ChildAt(document.Get(), {0});
    CCountingReceiver receiver;
    CVectorKGDIRenderEngine engine;
    engine.SetFilterOutputReceiver(&receiver);
    RenderInto(engine, svg.Get(), 100, 100);
    EXPECT_GT(receiver.nOutputs, 0) << pszGroup << ": a normal render runs the executor";
    receiver.nOutputs = 0;
    CDC dc(&m_dib);
    engine.SetOutlineDC(&dc);
    RenderOf(svg.Get())->RenderInMode(&engine, 1, 0);
    EXPECT_EQ(receiver.nOutputs, 0) << pszGroup;
    EXPECT_NE(m_dib.GetPixel(30, 30), kWhite) << pszGroup;
    RenderOf(svg.Get())->RenderInMode(&engine, 1, 0);
  }
}

TEST_F(OutlineMode, WithoutADeviceContextNothingIsDrawn) {
  TComPtr<VIVectorObject> document = DecodeDocument(Svg("<rect x='10' y='10' width='50' height='50'/>"));
  TComPtr<VIVectorObject> svg = ChildAt(document.Get(), {0});
  CVectorKGDIRenderEngine engine;
  engine.GetContext()->SetSize(100, 100);
  EXPECT_EQ(0, RenderOf(svg.Get())->RenderInMode(&engine, 1, 0));
  EXPECT_EQ(AlphaAt(*engine.GetContext(), 30, 10), 0);
  // The mode ends with the call: a normal render paints again.
  EXPECT_TRUE(engine.IsDrawingPass());
}

}  // namespace
}  // namespace render_test
