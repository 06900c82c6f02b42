// Blending two values by kind: numbers with their units, integers, opacities, colours and
// paints, lists and path data, the offset (addition) form and the discrete mode.

#include "AnimTestSupport.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorAnimCalcModeValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorEnumValue.h"

namespace anim_test {
namespace AnimInterpolateTest_cpp {
namespace {

// Creates a real animate element through the object factory and calls its blending methods
// directly, with no document or timeline. The helpers build operands of one value type each and
// read results back as plain numbers or colours.
class AnimInterpolate : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    CreateVectorObject(m_element, kTypeAnimate);
    // A borrowed pointer to the same object; m_element holds the reference that keeps it alive.
    m_pAnimation = dynamic_cast<CVectorAnimation*>(m_element.Get());
    ASSERT_NE(m_pAnimation, nullptr);
  }

  // Creates a value by type and gives back two views of the same object: the returned one to pass
  // to Interpolate, and typed for setting its content.
  template <class TInterface>
  TComPtr<VIVectorValue> Make(VectorValueType nType, TComPtr<TInterface>& typed) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, nType);
    typed.QueryFrom(value.Get());
    EXPECT_TRUE(typed) << nType;
    return value;
  }
  TComPtr<VIVectorValue> Int(int n) {
    TComPtr<VIVectorIntValue> v;
    TComPtr<VIVectorValue> value = Make(CVectorIntValue::kTypeId, v);
    v->SetValue(n);
    return value;
  }
  TComPtr<VIVectorValue> Real(VectorValueType nType, double d) {
    TComPtr<VIVectorRealValue> v;
    TComPtr<VIVectorValue> value = Make(nType, v);
    v->SetValue(d);
    return value;
  }
  TComPtr<VIVectorValue> Length(double d, int nUnit) {
    TComPtr<VIVectorLengthValue> v;
    TComPtr<VIVectorValue> value = Make(CVectorLengthValue::kTypeId, v);
    v->SetLength(d, nUnit);
    return value;
  }
  // A COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. With bPaint the
  // colour is wrapped in a paint value, which takes the blend through the paint case.
  TComPtr<VIVectorValue> Color(COLORREF color, bool bPaint = false) {
    TComPtr<VIVectorColorValue> v;
    TComPtr<VIVectorValue> value = Make(CVectorColorValue::kTypeId, v);
    v->SetColor(color);
    if (!bPaint) return value;
    TComPtr<VIVectorPaintStyleValue> paint;
    TComPtr<VIVectorValue> paintValue = Make(CVectorPaintStyleValue::kTypeId, paint);
    paint->SetPaint(value.Get());
    return paintValue;
  }
  TComPtr<VIVectorValue> Numbers(std::initializer_list<double> numbers) {
    TComPtr<VIVectorListOfNumbersValue> v;
    TComPtr<VIVectorValue> value = Make(CVectorListOfNumbersValue::kTypeId, v);
    // Inserting at the current count appends, which keeps the order of the initializer list.
    for (double d : numbers) v->InsertAt(v->GetCount(), d);
    return value;
  }
  // A path of a move and then a line, or a second move (a node of another type).
  TComPtr<VIVectorValue> Path(double x, bool bMove) {
    TComPtr<VIVectorDValue> v;
    TComPtr<VIVectorValue> value = Make(CVectorDValue::kTypeId, v);
    v->SetNodes(new CVectorNodeCollection);  // the value owns the list
    v->MoveTo(CKPoint{0, 0}, false);
    if (bMove)
      v->MoveTo(CKPoint{x, x}, false);
    else
      v->LineTo(CKPoint{x, x}, false);
    return value;
  }
  static int IntOf(VIVectorValue* p) {
    TComPtr<VIVectorIntValue> v;
    v.QueryFrom(p);
    // No case expects -999, so a result that is not an integer value shows up as a failed
    // comparison.
    return v ? v->GetValue() : -999;
  }
  static COLORREF ColorOf(VIVectorValue* p) {
    TComPtr<VIVectorColorValue> v;
    v.QueryFrom(p);
    // The expected colours have a zero top byte, so this marker cannot be mistaken for one of
    // them.
    return v ? v->GetColor() : 0xFFFFFFFFu;
  }
  // Sets calcMode on the element as an attribute property. The discrete test calls this twice and
  // relies on the later mode taking effect.
  void SetCalcMode(const char* pszMode) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, CVectorAnimCalcModeValue::kTypeId);
    TComPtr<VIVectorEnumValue> keyword;
    keyword.QueryFrom(value.Get());
    ASSERT_TRUE(keyword->SetKeyword(pszMode));
    TComPtr<VIVectorProperty> property;
    CreateVectorProperty(property, kAttrCalcMode);
    property->SetValue(value.Get());
    m_element->AddProperty(property.Get(), kPropertyKindAttribute);
  }

  TComPtr<VIVectorObject> m_element;
  CVectorAnimation* m_pAnimation = nullptr;
};

// Compares pointers, not contents: at t = 0 or 1 the operand itself comes back rather than a copy,
// and when one operand is null the other is returned whatever t is. The addition form does not
// take that shortcut at t = 1, since it has to compute 1 + 1 * 5 = 6.
TEST_F(AnimInterpolate, EndsAreTheOperandsThemselves) {
  TComPtr<VIVectorValue> a = Int(1), b = Int(5);
  EXPECT_EQ(m_pAnimation->Interpolate(a.Get(), b.Get(), 0, false).Get(), a.Get());
  EXPECT_EQ(m_pAnimation->Interpolate(a.Get(), b.Get(), 1, false).Get(), b.Get());
  EXPECT_EQ(m_pAnimation->Interpolate(nullptr, b.Get(), 0.5, false).Get(), b.Get());
  EXPECT_EQ(m_pAnimation->Interpolate(a.Get(), nullptr, 0.5, false).Get(), a.Get());
  EXPECT_FALSE(m_pAnimation->Interpolate(nullptr, nullptr, 0.5, false));
  EXPECT_EQ(IntOf(m_pAnimation->Interpolate(a.Get(), b.Get(), 1, true).Get()), 6) << "the addition form";
}

// The blend adds 0.5 and then drops the fraction toward zero. From 0 to 10 at 0.25 that is 2.5 +
// 0.5 = 3. Below zero it differs from rounding to the nearest: -3 to -1 at 0.3 gives -2.4, then
// -1.9, which is cut to -1 and not -2.
TEST_F(AnimInterpolate, IntegersRoundHalfUpThenTowardZero) {
  const struct {
    int a, b;
    double t;
    int nExpected;
  } cases[] = {{1, 2, 0.5, 2}, {-3, -2, 0.5, -2}, {-3, -1, 0.3, -1}, {0, 10, 0.25, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(IntOf(m_pAnimation->Interpolate(Int(c.a).Get(), Int(c.b).Get(), c.t, false).Get()), c.nExpected)
        << c.a << " to " << c.b << " at " << c.t;
}

TEST_F(AnimInterpolate, NumbersKeepTheStartUnitAndOpacitiesAreNotClamped) {
  // The numbers are blended without converting units: 10 and 1 meet at 5.5, and unit 8 of the end
  // value is dropped.
  TComPtr<VIVectorValue> v = m_pAnimation->Interpolate(Length(10, 3).Get(), Length(1, 8).Get(), 0.5, false);
  TComPtr<VIVectorLengthValue> length;
  length.QueryFrom(v.Get());
  ASSERT_TRUE(length);
  EXPECT_DOUBLE_EQ(length->GetValue(), 5.5);
  EXPECT_EQ(length->GetUnit(), 3);
  // The sum 0.8 + 0.5 stays 1.3, so whoever uses a blended opacity has to expect values above 1.
  EXPECT_DOUBLE_EQ(Number(m_pAnimation->Interpolate(Real(CVectorOpacityValue::kTypeId, 0.8).Get(),
                                                    Real(CVectorOpacityValue::kTypeId, 0.5).Get(), 1, true).Get()),
                   1.3);
  TComPtr<VIVectorValue> percent = Real(CVectorPercentValue::kTypeId, 10);
  EXPECT_EQ(m_pAnimation->Interpolate(percent.Get(), Real(CVectorPercentValue::kTypeId, 50).Get(), 0.5, false).Get(),
            percent.Get())
      << "percentages keep their start value";
  // With the offset flag t is a multiplier and may exceed 1: 2 + 3 * 1 = 5.
  EXPECT_DOUBLE_EQ(Number(m_pAnimation->Interpolate(Real(CVectorRealValue::kTypeId, 2).Get(),
                                                    Real(CVectorRealValue::kTypeId, 1).Get(), 3, true).Get()),
                   5)
      << "t = 3 with the offset flag adds three times";
}

TEST_F(AnimInterpolate, ColoursBlendPerChannelAndClamp) {
  // Each channel meets at 127.5 and becomes 0x7F, so colour channels drop the fraction where
  // integer values would round up to 0x80.
  EXPECT_EQ(ColorOf(m_pAnimation->Interpolate(Color(0x0000FF).Get(), Color(0xFF0000).Get(), 0.5, false).Get()),
            0x7F007Fu);
  // In the low channel 0xC0 + 0x80 is 0x140, which is held at 0xFF and does not carry into the
  // next channel. The top byte of the first colour does not reach the result.
  EXPECT_EQ(m_pAnimation->BlendColor(0xFF0000C0, 0x00000080, 1, true), 0x000000FFu) << "sum clamps, alpha is lost";
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(m_pAnimation->Interpolate(Color(0x0000FF, true).Get(), Color(0xFF0000, true).Get(), 0.5, false).Get());
  ASSERT_TRUE(paint) << "paints blend into a paint";
  TComPtr<VIVectorValue> inner;
  inner.QueryFrom(paint->GetPaint());
  EXPECT_EQ(ColorOf(inner.Get()), 0x7F007Fu);
}

TEST_F(AnimInterpolate, ShapesMustMatch) {
  TComPtr<VIVectorValue> numbers = Numbers({0, 10, 20});
  // Three numbers against two cannot be paired, so the start value itself comes back unchanged.
  EXPECT_EQ(m_pAnimation->Interpolate(numbers.Get(), Numbers({10, 20}).Get(), 0.5, false).Get(), numbers.Get());
  TComPtr<VIVectorListOfNumbersValue> blended;
  blended.QueryFrom(m_pAnimation->Interpolate(numbers.Get(), Numbers({10, 20, 40}).Get(), 0.5, false).Get());
  ASSERT_TRUE(blended && blended->GetCount() == 3);
  EXPECT_DOUBLE_EQ(blended->GetAt(2), 30);

  TComPtr<VIVectorListOfCoordinatesValue> xs, ys;
  TComPtr<VIVectorValue> x = Make(CVectorListOfCoordinatesValue::kTypeId, xs);
  TComPtr<VIVectorValue> y = Make(CVectorListOfCoordinatesValue::kTypeId, ys);
  // The two lists differ in unit as well as in numbers, to show that a mismatch of units does not
  // prevent the blend: 10 and 30 give 20 in the start's unit 3.
  for (double d : {0.0, 10.0}) xs->AppendLength(CKLength(d, 3));
  for (double d : {10.0, 30.0}) ys->AppendLength(CKLength(d, 0));
  TComPtr<VIVectorListOfCoordinatesValue> mid;
  mid.QueryFrom(m_pAnimation->Interpolate(x.Get(), y.Get(), 0.5, false).Get());
  // The result must be a new list. Writing into the start list would change an operand that later
  // blends still need.
  ASSERT_TRUE(mid && mid->GetCount() == 2 && mid.Get() != xs.Get());
  TComPtr<VIVectorCoordinateValue> second;
  second.Attach(mid->GetAt(1));
  EXPECT_DOUBLE_EQ(second->GetValue(), 20);
  EXPECT_EQ(second->GetUnit(), 3) << "the start's unit";

  TComPtr<VIVectorDValue> path;
  path.QueryFrom(m_pAnimation->Interpolate(Path(10, false).Get(), Path(20, false).Get(), 0.5, false).Get());
  ASSERT_TRUE(path && path->GetNodes());
  // Node 0 is the move to the origin and node 1 is the line, whose end lies halfway between 10 and
  // 20.
  EXPECT_DOUBLE_EQ(path->GetNodes()->GetNode(1)->m_ptAnchor.x, 15);
  // Both paths have two nodes, so only the type of the second differs. Unlike number lists of
  // unequal length, which keep the start, this gives null, and callers must be ready for it.
  EXPECT_FALSE(m_pAnimation->Interpolate(Path(10, false).Get(), Path(20, true).Get(), 0.5, false))
      << "different node types give no value";
}

// In discrete mode the start value itself comes back even at t = 0.9, and the addition form
// returns it too, where a linear sum would give 6.
TEST_F(AnimInterpolate, DiscreteKeepsTheStart) {
  SetCalcMode("discrete");
  TComPtr<VIVectorValue> a = Int(1);
  EXPECT_EQ(m_pAnimation->Interpolate(a.Get(), Int(5).Get(), 0.9, false).Get(), a.Get());
  EXPECT_EQ(m_pAnimation->Interpolate(a.Get(), Int(5).Get(), 1, true).Get(), a.Get()) << "a sum adds nothing";
  SetCalcMode("paced");
  // 1 + 0.5 * 4 = 3, the same result as a linear blend.
  EXPECT_EQ(IntOf(m_pAnimation->Interpolate(a.Get(), Int(5).Get(), 0.5, false).Get()), 3) << "paced blends as linear";
}

}  // namespace
}  // namespace AnimInterpolateTest_cpp
}  // namespace anim_test
