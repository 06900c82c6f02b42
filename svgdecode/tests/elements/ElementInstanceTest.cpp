// Instances: use draws its target live in its own coordinates, image scales a raster target to
// its size, symbol content is drawn only through them, and references that lead back end.

#include "svgdecode/base/RenderEngineFactory.h"
#include "svgdecode/elements/CVectorShapeInstance.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"
#include "svgdecode/tests/ElementRenderSupport.h"

namespace element_test {
namespace ElementInstanceTest_cpp {
namespace {

// Answers the raster image interface (139), as the raster image element does.
class VIRasterImageDouble : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 139;
};

class CRasterDouble final : public tree_test::CTestShape, public virtual VIRasterImageDouble {
 public:
  CRasterDouble() : CTestShape(kTypeRect) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (CTestShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
    return KAnswerQuery<VIRasterImageDouble>(this, riid, ppv);
  }
};

// svg > defs > target shape, svg > use.
class ElementInstance : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    m_svg = Make(kTypeSvg);
    TComPtr<VIVectorObject> defs = Make(kTypeDefs);
    m_target = MakeShape();
    m_use = Make(kTypeUse);
    Link(m_svg.Get(), defs.Get());
    Link(defs.Get(), m_target.Get());
    Link(m_svg.Get(), m_use.Get());
  }
  void Render() { RenderOf(m_svg.Get())->Render(&m_engine, 1); }

  TComPtr<VIVectorObject> m_svg, m_target, m_use;
  CRecordingEngine m_engine;
};

TEST_F(ElementInstance, UseDrawsItsTargetAtItsPositionInsideItsTransform) {
  SetHref(m_use.Get(), m_target.Get());
  SetCoordinate(m_use.Get(), kAttrX, 10);
  SetCoordinate(m_use.Get(), kAttrY, 20);
  // Width and height change nothing for an element target.
  SetLength(m_use.Get(), kAttrWidth, 500);
  SetLength(m_use.Get(), kAttrHeight, 5);
  Render();
  ASSERT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_svg.Get()), RenderOf(m_use.Get()),
                                                           RenderOf(m_target.Get())}));
  CKMatrix3x3 m = DrawnMatrix(m_engine, m_target.Get());
  ExpectPoint(Map(m, 0, 0), 10, 20, "origin");
  ExpectPoint(Map(m, 1, 1), 11, 21, "own size");

  SetScale(m_use.Get(), 2, 2);
  m_engine.draws.clear();
  Render();
  m = DrawnMatrix(m_engine, m_target.Get());
  ExpectPoint(Map(m, 0, 0), 20, 40, "scaled origin");
  ExpectPoint(Map(m, 1, 1), 22, 42, "twice the size");
  EXPECT_TRUE(m_engine.GetWorld()->GetMatrixStack().IsEmpty());
}

TEST_F(ElementInstance, DanglingReferencesDrawNothingButTheInstancesChildren) {
  TComPtr<VIVectorObject> own = MakeShape();
  Link(m_use.Get(), own.Get());
  // No href, and an href that names no element (unresolved).
  Render();
  tree_test::AddValueProperty<VIVectorURIValue>(m_use.Get(), kAttrXlinkHref, CVectorURIValue::kTypeId)
      ->SetWithSubKind(3, "", "missing");
  Render();
  const std::vector<VIVectorRender*> once = {RenderOf(m_svg.Get()), RenderOf(m_use.Get()), RenderOf(own.Get())};
  std::vector<VIVectorRender*> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Drawn(m_engine), twice);
}

TEST_F(ElementInstance, ReferencesBackOntoTheRenderPathEnd) {
  // A use of its own ancestor: the svg is not drawn again inside itself.
  SetHref(m_use.Get(), m_svg.Get());
  Render();
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_svg.Get()), RenderOf(m_use.Get())}));
  // Two instances naming each other: each is drawn once.
  TComPtr<VIVectorObject> other = Make(kTypeUse);
  Link(m_svg.Get(), other.Get());
  m_use->RemoveProperty(kAttrXlinkHref, kPropertyKindAttribute);
  SetHref(m_use.Get(), other.Get());
  SetHref(other.Get(), m_use.Get());
  m_engine.draws.clear();
  RenderOf(m_use.Get())->Render(&m_engine, 1);
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_use.Get()), RenderOf(other.Get())}));
  // The references hold each other: let go of them so both can be freed.
  m_use->RemoveProperty(kAttrXlinkHref, kPropertyKindAttribute);
}

TEST_F(ElementInstance, SymbolsAreDrawnOnlyThroughInstances) {
  TComPtr<VIVectorObject> symbol = Make(kTypeSymbol), inside = MakeShape();
  Link(m_svg.Get(), symbol.Get());
  Link(symbol.Get(), inside.Get());
  Render();
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_svg.Get()), RenderOf(m_use.Get())}));
  SetHref(m_use.Get(), symbol.Get());
  m_engine.draws.clear();
  Render();
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_svg.Get()), RenderOf(m_use.Get()),
                                                           RenderOf(symbol.Get()), RenderOf(inside.Get())}));
}

TEST_F(ElementInstance, ImagesStretchARasterTargetToTheirSize) {
  tree_test::CRecordingFactory factory;
  SetRenderEngineFactory(&factory);
  TComPtr<VIVectorObject> raster;
  raster.Attach(new CRasterDouble);
  CRecordingEngine::s_sharedBounds[RenderOf(raster.Get())] = CKRect(SKRECT{0, 0, 100, 50});
  TComPtr<VIVectorObject> image = Make(kTypeImage);
  Link(m_svg.Get(), image.Get());
  tree_test::AddValueProperty<VIVectorURIValue>(image.Get(), kAttrXlinkHref, CVectorURIValue::kTypeId)
      ->SetWithReference("pic.png", "", raster.Get());
  SetCoordinate(image.Get(), kAttrX, 5);
  SetLength(image.Get(), kAttrWidth, 200);
  SetLength(image.Get(), kAttrHeight, 200);
  Render();
  const CKMatrix3x3 m = DrawnMatrix(m_engine, raster.Get());
  ExpectPoint(Map(m, 0, 0), 5, 0, "placed at x");
  ExpectPoint(Map(m, 100, 50), 205, 200, "scaled 2 and 4");
  SetRenderEngineFactory(nullptr);
  CRecordingEngine::s_sharedBounds.clear();
}

TEST_F(ElementInstance, ImagesFitADocumentIntoTheirViewportByPreserveAspectRatio) {
  // A drawing with a 50 x 50 viewBox and no size of its own, shown in a 200 x 100 image at
  // (10, 20): where the drawing's corners (0, 0) and (50, 50) land.
  struct SCase {
    const char* pszAspect;  // null: no attribute
    double x0, y0, x1, y1;
  };
  const SCase cases[] = {
      {nullptr, 60, 20, 160, 120},             // xMidYMid meet
      {"xMidYMid", 60, 20, 160, 120},
      {"none", 10, 20, 210, 120},              // stretched
      {"xMinYMin meet", 10, 20, 110, 120},
      {"defer xMaxYMax meet", 110, 20, 210, 120},
      {"xMinYMax slice", 10, -80, 210, 120},   // scale 4, bottoms aligned
      {"xMidYMid bogus", 60, 20, 160, 120},    // unreadable: the default
  };
  for (const SCase& c : cases) {
    TComPtr<VIVectorObject> drawing = Make(kTypeSvg), content = MakeShape();
    Link(drawing.Get(), content.Get());
    TComPtr<VIVectorViewportGroup> viewport;
    viewport.QueryFrom(drawing.Get());
    viewport->SetViewBox(0, 0, 50, 50);
    TComPtr<VIVectorObject> image = Make(kTypeImage);
    Link(m_svg.Get(), image.Get());
    tree_test::AddValueProperty<VIVectorURIValue>(image.Get(), kAttrXlinkHref, CVectorURIValue::kTypeId)
        ->SetWithReference("drawing.svg", "", drawing.Get());
    SetCoordinate(image.Get(), kAttrX, 10);
    SetCoordinate(image.Get(), kAttrY, 20);
    SetLength(image.Get(), kAttrWidth, 200);
    SetLength(image.Get(), kAttrHeight, 100);
    if (c.pszAspect)
      tree_test::AddValueProperty<VIVectorPreserveAspectRatioValue>(image.Get(), kAttrPreserveAspectRatio,
                                                                    CVectorPreserveAspectRatioValue::kTypeId)
          ->SetText(c.pszAspect);
    m_engine.draws.clear();
    RenderOf(image.Get())->Render(&m_engine, 1);
    const CKMatrix3x3 m = DrawnMatrix(m_engine, content.Get());
    const std::string name = c.pszAspect ? c.pszAspect : "(none)";
    ExpectPoint(Map(m, 0, 0), c.x0, c.y0, (name + " origin").c_str());
    ExpectPoint(Map(m, 50, 50), c.x1, c.y1, (name + " far corner").c_str());
    m_svg->RemoveChild(image.Get());
  }
}

}  // namespace
}  // namespace ElementInstanceTest_cpp
}  // namespace element_test
