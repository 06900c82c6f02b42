// The paint-server bases: preview bounds, the preview rectangle and the stop count.

#include "svgdecode/core/VVectorGradient.h"
#include "svgdecode/elements/CVectorRect.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "TreeTestSupport.h"

namespace TreePaintStyleTest_cpp {

using namespace tree_test;

namespace {

// Checks that a gradient can preview itself by filling a rectangle with its own paint, and that it
// counts its stops. The preview gets its rectangle from the object factory, so the fixture swaps
// the real rectangle constructor for one that remembers what it built. A recording engine then
// shows what was drawn and with which fill. The real constructor has to be back in place after
// each test, since the factory is shared.
class CTestGradient final : public VVectorGradient {
 public:
  EVObjectType GetType() override { return 58; }
};

class CTestStop final : public CTestShape, public virtual VIVectorGradientStop {
 public:
  CTestStop() : CTestShape(72) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (CTestShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
    return KAnswerQuery<VIVectorGradientStop>(this, riid, ppv);
  }
};

// Builds the preview's "rect" and keeps the last one for inspection.
class CTestRectConstructor : public VVectorObjectConstructor {
 public:
  // The double answers type 69 alone and gives null for other types. The caller receives the
  // reference from new, while s_last takes another, so the rectangle outlives the preview that
  // asked for it.
  VIVectorUnknown* Create(EVObjectType nType) const override {
    if (nType != 69) return nullptr;
    auto* pRect = new CTestShape(69);
    s_last = pRect;
    return pRect;
  }
  // Static because Create is const and the registered constructor is a const global, so there is
  // no member it could write to.
  static inline TComPtr<VIVectorObject> s_last;
};
const CTestRectConstructor s_rectConstructor;

class TreePaintStyle : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // The double stands in for the rect class, so the preview's rectangle can be inspected.
    CVectorObjectFactory::UnregisterConstructor(&CVectorRectConstructor::s_instance);
    CVectorObjectFactory::RegisterConstructor(&s_rectConstructor);
    m_gradient.Attach(new CTestGradient);
    // A second reference to the same gradient, seen through its preview interface.
    m_preview = As<VIVectorRenderPreview>(m_gradient.Get());
  }
  void TearDown() override {
    CVectorObjectFactory::UnregisterConstructor(&s_rectConstructor);
    CVectorObjectFactory::RegisterConstructor(&CVectorRectConstructor::s_instance);
    // A static pointer would otherwise keep the rectangle alive beyond the test that made it.
    CTestRectConstructor::s_last.Release();
    // The factory set in a test is a local variable of that test and is gone by now, so its
    // pointer must not stay set.
    SetRenderEngineFactory(nullptr);
  }
  // The property must exist and hold a length value, because the query result is used without a
  // check.
  static double Length(VIVectorObject* p, int nAttributeId) {
    return KQueryPropertyValue<VIVectorLengthValue>(p->FindProperty(nAttributeId, 0).Get())
        ->GetValue();
  }

  TComPtr<VIVectorObject> m_gradient;
  TComPtr<VIVectorRenderPreview> m_preview;
};

TEST_F(TreePaintStyle, PreviewBoundsFollowTheEnginesViewport) {
  CKRect bounds;
  // Without an engine there is no viewport to read, and the bounds fall back to 100 by 100.
  ASSERT_TRUE(m_preview->GetPreviewBounds(bounds, nullptr, 2, 1));
  EXPECT_DOUBLE_EQ(bounds.right, 100);
  EXPECT_DOUBLE_EQ(bounds.bottom, 100);
  CRecordingEngine engine;
  engine.GetWorld()->SetViewportSize(200, 50);
  ASSERT_TRUE(m_preview->GetPreviewBounds(bounds, &engine, 2, 1));
  EXPECT_DOUBLE_EQ(bounds.left, 0);
  EXPECT_DOUBLE_EQ(bounds.right, 200);
  EXPECT_DOUBLE_EQ(bounds.bottom, 50);
}

TEST_F(TreePaintStyle, PreviewPaintsARectangleWithItself) {
  CRecordingEngine engine;
  engine.GetWorld()->SetViewportSize(40, 30);
  EXPECT_EQ(m_preview->RenderPreview(&engine), 0);
  // Keeps a reference of its own, because the second preview below replaces s_last with a new
  // rectangle.
  TComPtr<VIVectorObject> rect = CTestRectConstructor::s_last;
  ASSERT_TRUE(rect);
  ASSERT_EQ(engine.draws.size(), 1u);
  EXPECT_EQ(engine.draws[0].pObject, RenderOf(rect.Get()));
  // Attribute 255 carries the width and 86 the height, taken from the 40 by 30 viewport.
  EXPECT_DOUBLE_EQ(Length(rect.Get(), 255), 40);
  EXPECT_DOUBLE_EQ(Length(rect.Get(), 86), 30);
  TComPtr<VIVectorPaintStyleValue> fill =
      KQueryPropertyValue<VIVectorPaintStyleValue>(engine.draws[0].pFill);
  ASSERT_TRUE(fill);
  TComPtr<VIVectorObject> server;
  server.QueryFrom(fill->GetPaint());
  // The rectangle's fill leads back to the gradient being previewed, so the preview shows this
  // very object and not a copy.
  EXPECT_EQ(server.Get(), m_gradient.Get());
  // Without an engine, a factory engine paints 100 by 100.
  CRecordingFactory factory;
  SetRenderEngineFactory(&factory);
  m_preview->RenderPreview(nullptr);
  EXPECT_EQ(factory.nCreated, 1);
  EXPECT_DOUBLE_EQ(Length(CTestRectConstructor::s_last.Get(), 255), 100);
  EXPECT_FALSE(m_preview->IsPrimitive());
  EXPECT_EQ(m_preview->RenderPreviewChildren(&engine, true), 0);
}

TEST_F(TreePaintStyle, CountsOnlyStopChildrenAndIsNeverDrawnInPlace) {
  TComPtr<VIVectorObject> stop1, stop2;
  stop1.Attach(new CTestStop);
  stop2.Attach(new CTestStop);
  Link(m_gradient.Get(), stop1.Get());
  Link(m_gradient.Get(), MakeElement(18).Get());
  Link(m_gradient.Get(), stop2.Get());
  // The list holds three children, but the one of type 18 does not answer the stop interface, so
  // two are counted.
  EXPECT_EQ(As<VIVectorGradient>(m_gradient.Get())->GetStopCount(), 2);
  for (VectorInterfaceId nId : {120, 130, 131, 142, 159}) {
    void* p = m_gradient->QueryInterfaceById(nId);
    EXPECT_NE(p, nullptr) << nId;
    if (p) m_gradient->Release();
  }
  // Id 141 is the render interface. The gradient does not offer it, so code that looks for
  // drawable children passes it over.
  EXPECT_EQ(m_gradient->QueryInterfaceById(141), nullptr);
}

}  // namespace

}  // namespace TreePaintStyleTest_cpp
