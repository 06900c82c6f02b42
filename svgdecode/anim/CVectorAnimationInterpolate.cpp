// CVectorAnimation - blending two attribute values at a fraction t, by value kind. With the
// offset flag the end value is the sum of both operands, which makes the same routine the
// addition of additive and accumulated animations (t = 1 adds, t = k adds k times).

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorValueListValue.h"

namespace {

// Without the offset flag this runs from a at t = 0 to b at t = 1: 10 and 20 at t = 0.25 give
// 12.5. With it the formula reduces to a + t * b: a = 1, b = 3, t = 2 give -1 + 8 = 7. t is not
// clamped here because repeat counts go above 1; Interpolate returns before any blend when t <= 0.
double Blend(double a, double b, double t, bool bAsOffset) {
  const double end = bAsOffset ? a + b : b;
  return (1.0 - t) * a + t * end;
}

// A blended integer: + 0.5 and the fraction dropped toward zero, kept within int.
int BlendInteger(double a, double b, double t, bool bAsOffset) {
  // Positive halves go up, 2.5 to 3, while negative values move toward zero: -2.6 becomes -2.1 and
  // then -2.
  const double v = std::trunc(Blend(a, b, t, bAsOffset) + 0.5);
  // Both tests are negated so that a NaN, which fails any ordered comparison, ends here as
  // INT_MIN. Casting a NaN or an out-of-range double to int would be undefined.
  if (!(v > INT_MIN)) return INT_MIN;
  if (!(v < INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

template <class TInterface>
TComPtr<TInterface> As(VIVectorUnknown* p) {
  TComPtr<TInterface> typed;
  typed.QueryFrom(p);
  return typed;
}

// Lists of numbers or of integers, blended entry by entry; null when the lengths differ.
template <class TList, class TBlend>
TComPtr<VIVectorValue> BlendNumberList(VIVectorValue* pFrom, VIVectorValue* pTo, VectorValueType nType, TBlend blend) {
  TComPtr<VIVectorValue> result;
  TComPtr<TList> a = As<TList>(pFrom), b = As<TList>(pTo);
  // Entries are paired by index, so a shorter b would be read past its end.
  if (!a || !b || a->GetCount() != b->GetCount()) return result;
  TComPtr<TList> v = KNewValueAs<TList>(nType, result);
  if (!v) return result;
  v->SetSize(a->GetCount());
  for (int i = 0; i < a->GetCount(); ++i) v->SetAt(i, blend(a->GetAt(i), b->GetAt(i)));
  return result;
}

// Lists of coordinates or of lengths, blended item by item; null when the lengths differ or an
// item does not blend.
template <class TList, class TItem, class TBlendItem>
TComPtr<VIVectorValue> BlendLengthList(VIVectorValue* pFrom, VIVectorValue* pTo, VectorValueType nType,
                                       TBlendItem blendItem) {
  TComPtr<VIVectorValue> result;
  TComPtr<TList> a = As<TList>(pFrom), b = As<TList>(pTo);
  if (!a || !b || a->GetCount() != b->GetCount()) return result;
  // Blended items are collected first and the result list is made only after the loop, so a pair
  // that fails halfway gives null and not a partly filled list.
  std::vector<TComPtr<TItem>> items;
  for (int i = 0; i < a->GetCount(); ++i) {
    TComPtr<TItem> x, y;
    x.Attach(a->GetAt(i));
    y.Attach(b->GetAt(i));
    TComPtr<TItem> item = As<TItem>(blendItem(As<VIVectorValue>(x.Get()).Get(), As<VIVectorValue>(y.Get()).Get()).Get());
    if (!item) return result;
    items.push_back(item);
  }
  TComPtr<TList> v = KNewValueAs<TList>(nType, result);
  for (const TComPtr<TItem>& item : items)
    if (v) v->Add(item.Get());
  return result;
}

// Blends two paths point by point. Points are paired by node index, so both paths need the same
// number of nodes and the same node type at each index; otherwise the result is null.
TComPtr<VIVectorValue> InterpolatePath(VIVectorValue* pFrom, VIVectorValue* pTo, double t, bool bAsOffset) {
  TComPtr<VIVectorDValue> from = As<VIVectorDValue>(pFrom), to = As<VIVectorDValue>(pTo);
  if (!from || !to) return {};
  CVectorNodeCollection* pA = from->GetNodes();
  CVectorNodeCollection* pB = to->GetNodes();
  if (!pA || !pB || pA->GetCount() != pB->GetCount()) return {};
  for (int i = 0; i < pA->GetCount(); ++i)
    if (pA->GetNode(i)->m_nType != pB->GetNode(i)->m_nType) return {};
  // The clone supplies whatever SetPoints does not write, such as the node types, and keeps pFrom
  // itself unchanged.
  TComPtr<VIVectorValue> result = KCloneValue(pFrom);
  TComPtr<VIVectorDValue> clone = As<VIVectorDValue>(result.Get());
  if (!clone || !clone->GetNodes() || clone->GetNodes()->GetCount() != pA->GetCount()) return {};
  CVectorNodeCollection* pOut = clone->GetNodes();
  for (int i = 0; i < pA->GetCount(); ++i) {
    const CDPolylineNode& a = *pA->GetNode(i);
    const CDPolylineNode& b = *pB->GetNode(i);
    // x and y blend independently. With the offset flag b acts as a displacement: (10, 5) and (2,
    // 3) at t = 1 give (12, 8).
    auto Mix = [&](const CKPoint& p, const CKPoint& q) {
      return CKPoint{Blend(p.x, q.x, t, bAsOffset), Blend(p.y, q.y, t, bAsOffset)};
    };
    pOut->GetNode(i)->SetPoints(Mix(a.m_ptAnchor, b.m_ptAnchor), Mix(a.m_ptIncoming, b.m_ptIncoming),
                                Mix(a.m_ptOutgoing, b.m_ptOutgoing));
  }
  return result;
}

}  // namespace

// Blends the three low bytes of the colours one at a time. Bits above them are taken from neither
// operand and stay zero.
COLORREF CVectorAnimation::BlendColor(COLORREF from, COLORREF to, double t, bool bAsOffset) {
  COLORREF result = 0;
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const double start = static_cast<double>((from >> nShift) & 0xFF);
    const double end = static_cast<double>((to >> nShift) & 0xFF);
    // A sum can pass 255: 200 + 100 is 300, or 0x12C, and without the clamp its top bit would
    // spill into the next byte. The cast then drops the fraction, so 0 to 255 at t = 0.5 gives
    // 127.
    const double c = std::clamp(Blend(start, end, t, bAsOffset), 0.0, 255.0);
    result |= static_cast<COLORREF>(static_cast<int>(c)) << nShift;
  }
  return result;
}

// Blends two values, choosing the routine by the kind of pFrom. A missing operand yields the other
// one, and a pair that does not blend yields pFrom, paths excepted. In those cases the result is
// the operand itself and not a copy, so clone it before editing it.
TComPtr<VIVectorValue> CVectorAnimation::Interpolate(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                     bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  if (!pFrom) {
    result = pTo;
    return result;
  }
  result = pFrom;
  if (!pTo || t <= 0.0) return result;
  // With the offset flag t counts how often pTo is added, so t = 1 is a real addition and must not
  // be cut short to pTo.
  if (t >= 1.0 && !bAsOffset) {
    result = pTo;
    return result;
  }
  int nCalcMode = 2;
  GetCalcMode(nCalcMode);
  // Calc mode 1 does not blend: without the offset flag the start value stands until the t >= 1
  // test above picks the end value. The initial 2 keeps blending on if GetCalcMode leaves the
  // variable alone.
  if (nCalcMode == 1) return result;

  TComPtr<VIVectorValue> blended;
  switch (pFrom->GetValueType()) {
    case CVectorCoordinateValue::kTypeId:
    case CVectorLengthValue::kTypeId:
    case CVectorRealValue::kTypeId:
    case CVectorPercentValue::kTypeId:
      blended = InterpolateNumber(pFrom, pTo, t, bAsOffset);
      break;
    case CVectorIntValue::kTypeId: {
      TComPtr<VIVectorIntValue> a = As<VIVectorIntValue>(pFrom), b = As<VIVectorIntValue>(pTo);
      TComPtr<VIVectorIntValue> v;
      if (a && b) v = KNewValueAs<VIVectorIntValue>(CVectorIntValue::kTypeId, blended);
      if (v) v->SetValue(BlendInteger(a->GetValue(), b->GetValue(), t, bAsOffset));
      break;
    }
    case CVectorOpacityValue::kTypeId: {
      TComPtr<VIVectorRealValue> a = As<VIVectorRealValue>(pFrom), b = As<VIVectorRealValue>(pTo);
      TComPtr<VIVectorOpacityValue> v;
      if (a && b) v = KNewValueAs<VIVectorOpacityValue>(CVectorOpacityValue::kTypeId, blended);
      // The blend is handed over without a clamp at this step, so 0.8 with an offset of 0.6 at t =
      // 1 arrives as 1.4.
      if (v) v->SetUnclampedValue(Blend(a->GetValue(), b->GetValue(), t, bAsOffset));
      break;
    }
    case CVectorColorValue::kTypeId:
    case CVectorPaintStyleValue::kTypeId:
      blended = InterpolateColor(pFrom, pTo, t, bAsOffset);
      break;
    case CVectorDValue::kTypeId:
      // Paths whose nodes do not match give nothing, not the start value.
      return InterpolatePath(pFrom, pTo, t, bAsOffset);
    case CVectorListOfCoordinatesValue::kTypeId:
    case CVectorListOfLengthsValue::kTypeId:
    case CVectorListOfNumbersValue::kTypeId:
    case CVectorListOfIntegersValue::kTypeId:
    case CVectorValueListValue::kTypeId:
      blended = InterpolateList(pFrom, pTo, t, bAsOffset);
      break;
    default:
      break;
  }
  // A null means the pair did not blend, for example percentages or lists of different lengths;
  // the start value already in result then stands.
  if (blended) result = blended;
  return result;
}

// Blends one pair of coordinates, lengths or reals into a new value, and returns null for a
// missing operand, differing kinds or any other kind. InterpolateList takes that null as the
// reason to give up a whole list, Interpolate as the reason to keep the start value.
TComPtr<VIVectorValue> CVectorAnimation::InterpolateNumber(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                           bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  if (!pFrom || !pTo || pFrom->GetValueType() != pTo->GetValueType()) return result;
  switch (pFrom->GetValueType()) {
    case CVectorCoordinateValue::kTypeId: {
      TComPtr<VIVectorCoordinateValue> a = As<VIVectorCoordinateValue>(pFrom), b = As<VIVectorCoordinateValue>(pTo);
      TComPtr<VIVectorCoordinateValue> v;
      if (a && b) v = KNewValueAs<VIVectorCoordinateValue>(CVectorCoordinateValue::kTypeId, result);
      // The unit comes from the start value alone; b contributes only its number.
      if (v) v->SetLength(Blend(a->GetValue(), b->GetValue(), t, bAsOffset), a->GetUnit());
      break;
    }
    case CVectorLengthValue::kTypeId: {
      TComPtr<VIVectorLengthValue> a = As<VIVectorLengthValue>(pFrom), b = As<VIVectorLengthValue>(pTo);
      TComPtr<VIVectorLengthValue> v;
      if (a && b) v = KNewValueAs<VIVectorLengthValue>(CVectorLengthValue::kTypeId, result);
      if (v) v->SetLength(Blend(a->GetValue(), b->GetValue(), t, bAsOffset), a->GetUnit());
      break;
    }
    case CVectorRealValue::kTypeId: {
      TComPtr<VIVectorRealValue> a = As<VIVectorRealValue>(pFrom), b = As<VIVectorRealValue>(pTo);
      TComPtr<VIVectorRealValue> v;
      if (a && b) v = KNewValueAs<VIVectorRealValue>(CVectorRealValue::kTypeId, result);
      if (v) v->SetValue(Blend(a->GetValue(), b->GetValue(), t, bAsOffset));
      break;
    }
    default:
      break;  // percentages and every other kind keep their start value
  }
  return result;
}

// Blends two paints or two plain colours and answers in the form it was given. Paints are
// unwrapped to the colour inside only when both operands are paints; a mixed pair is tried as
// plain colours. Failing to create a value throws.
TComPtr<VIVectorValue> CVectorAnimation::InterpolateColor(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                          bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  TComPtr<VIVectorPaintStyleValue> paintFrom = As<VIVectorPaintStyleValue>(pFrom);
  TComPtr<VIVectorPaintStyleValue> paintTo = As<VIVectorPaintStyleValue>(pTo);
  TComPtr<VIVectorColorValue> a, b;
  if (paintFrom && paintTo) {
    a = As<VIVectorColorValue>(paintFrom->GetPaint());
    b = As<VIVectorColorValue>(paintTo->GetPaint());
  } else {
    a = As<VIVectorColorValue>(pFrom);
    b = As<VIVectorColorValue>(pTo);
  }
  // A paint whose content is not a colour ends here with null, and Interpolate then keeps the
  // start value.
  if (!a || !b) return result;

  TComPtr<VIVectorValue> colorValue = KNewValue(CVectorColorValue::kTypeId);
  if (!colorValue) throw KelmErrorCode(kResultOutOfMemory);
  TComPtr<VIVectorColorValue> color = As<VIVectorColorValue>(colorValue.Get());
  if (!color) throw KelmErrorCode(kResultFailed);
  color->SetColor(BlendColor(a->GetColor(), b->GetColor(), t, bAsOffset));
  if (!(paintFrom && paintTo)) return colorValue;

  result = KNewValue(CVectorPaintStyleValue::kTypeId);
  if (!result) throw KelmErrorCode(kResultOutOfMemory);
  TComPtr<VIVectorPaintStyleValue> paint = As<VIVectorPaintStyleValue>(result.Get());
  if (!paint) throw KelmErrorCode(kResultFailed);
  paint->SetPaint(colorValue.Get());
  return result;
}

// Both pointers must be non-null, which Interpolate has checked before the call. The lists must be
// of the same kind and length, and one pair that fails abandons the whole list.
TComPtr<VIVectorValue> CVectorAnimation::InterpolateList(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                         bool bAsOffset) {
  const VectorValueType nType = pFrom->GetValueType();
  if (pTo->GetValueType() != nType) return {};
  // Items go straight to InterpolateNumber, so a value list blends only if it holds coordinates,
  // lengths or reals; one colour in it makes the result null.
  auto BlendItems = [&](VIVectorValue* pA, VIVectorValue* pB) { return InterpolateNumber(pA, pB, t, bAsOffset); };
  switch (nType) {
    case CVectorListOfNumbersValue::kTypeId:
      return BlendNumberList<VIVectorListOfNumbersValue>(pFrom, pTo, nType,
                                                         [&](double a, double b) { return Blend(a, b, t, bAsOffset); });
    case CVectorListOfIntegersValue::kTypeId:
      return BlendNumberList<VIVectorListOfIntegersValue>(
          pFrom, pTo, nType, [&](double a, double b) { return BlendInteger(a, b, t, bAsOffset); });
    case CVectorListOfCoordinatesValue::kTypeId:
      return BlendLengthList<VIVectorListOfCoordinatesValue, VIVectorCoordinateValue>(pFrom, pTo, nType, BlendItems);
    case CVectorListOfLengthsValue::kTypeId:
      return BlendLengthList<VIVectorListOfLengthsValue, VIVectorLengthValue>(pFrom, pTo, nType, BlendItems);
    default:
      break;
  }
  // A list of values: each pair of items blends as numbers; a pair that does not abandons it.
  TComPtr<VIVectorValue> result;
  TComPtr<VIVectorValueListValue> a = As<VIVectorValueListValue>(pFrom);
  TComPtr<VIVectorValueListValue> b = As<VIVectorValueListValue>(pTo);
  if (!a || !b || a->GetCount() != b->GetCount()) return result;
  std::vector<TComPtr<VIVectorValue>> items;
  ValueListPosition posA = a->GetHeadPosition(), posB = b->GetHeadPosition();
  while (posA && posB) {
    TComPtr<VIVectorValue> x, y;
    x.Attach(a->GetNext(posA));
    y.Attach(b->GetNext(posB));
    items.push_back(BlendItems(x.Get(), y.Get()));
    if (!items.back()) return result;
  }
  // Reached only after each pair has blended, so the new list is as long as the operands.
  TComPtr<VIVectorValueListValue> v = KNewValueAs<VIVectorValueListValue>(nType, result);
  for (const TComPtr<VIVectorValue>& item : items)
    if (v) v->AddTail(item.Get());
  return result;
}
