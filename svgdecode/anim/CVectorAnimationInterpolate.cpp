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

double Blend(double a, double b, double t, bool bAsOffset) {
  const double end = bAsOffset ? a + b : b;
  return (1.0 - t) * a + t * end;
}

// A blended integer: + 0.5 and the fraction dropped toward zero, kept within int.
int BlendInteger(double a, double b, double t, bool bAsOffset) {
  const double v = std::trunc(Blend(a, b, t, bAsOffset) + 0.5);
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

TComPtr<VIVectorValue> InterpolatePath(VIVectorValue* pFrom, VIVectorValue* pTo, double t, bool bAsOffset) {
  TComPtr<VIVectorDValue> from = As<VIVectorDValue>(pFrom), to = As<VIVectorDValue>(pTo);
  if (!from || !to) return {};
  CVectorNodeCollection* pA = from->GetNodes();
  CVectorNodeCollection* pB = to->GetNodes();
  if (!pA || !pB || pA->GetCount() != pB->GetCount()) return {};
  for (int i = 0; i < pA->GetCount(); ++i)
    if (pA->GetNode(i)->m_nType != pB->GetNode(i)->m_nType) return {};
  TComPtr<VIVectorValue> result = KCloneValue(pFrom);
  TComPtr<VIVectorDValue> clone = As<VIVectorDValue>(result.Get());
  if (!clone || !clone->GetNodes() || clone->GetNodes()->GetCount() != pA->GetCount()) return {};
  CVectorNodeCollection* pOut = clone->GetNodes();
  for (int i = 0; i < pA->GetCount(); ++i) {
    const CDPolylineNode& a = *pA->GetNode(i);
    const CDPolylineNode& b = *pB->GetNode(i);
    auto Mix = [&](const CKPoint& p, const CKPoint& q) {
      return CKPoint{Blend(p.x, q.x, t, bAsOffset), Blend(p.y, q.y, t, bAsOffset)};
    };
    pOut->GetNode(i)->SetPoints(Mix(a.m_ptAnchor, b.m_ptAnchor), Mix(a.m_ptIncoming, b.m_ptIncoming),
                                Mix(a.m_ptOutgoing, b.m_ptOutgoing));
  }
  return result;
}

}  // namespace

COLORREF CVectorAnimation::BlendColor(COLORREF from, COLORREF to, double t, bool bAsOffset) {
  COLORREF result = 0;
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const double start = static_cast<double>((from >> nShift) & 0xFF);
    const double end = static_cast<double>((to >> nShift) & 0xFF);
    const double c = std::clamp(Blend(start, end, t, bAsOffset), 0.0, 255.0);
    result |= static_cast<COLORREF>(static_cast<int>(c)) << nShift;
  }
  return result;
}

TComPtr<VIVectorValue> CVectorAnimation::Interpolate(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                     bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  if (!pFrom) {
    result = pTo;
    return result;
  }
  result = pFrom;
  if (!pTo || t <= 0.0) return result;
  if (t >= 1.0 && !bAsOffset) {
    result = pTo;
    return result;
  }
  int nCalcMode = 2;
  GetCalcMode(nCalcMode);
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
  if (blended) result = blended;
  return result;
}

TComPtr<VIVectorValue> CVectorAnimation::InterpolateNumber(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                           bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  if (!pFrom || !pTo || pFrom->GetValueType() != pTo->GetValueType()) return result;
  switch (pFrom->GetValueType()) {
    case CVectorCoordinateValue::kTypeId: {
      TComPtr<VIVectorCoordinateValue> a = As<VIVectorCoordinateValue>(pFrom), b = As<VIVectorCoordinateValue>(pTo);
      TComPtr<VIVectorCoordinateValue> v;
      if (a && b) v = KNewValueAs<VIVectorCoordinateValue>(CVectorCoordinateValue::kTypeId, result);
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

TComPtr<VIVectorValue> CVectorAnimation::InterpolateList(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                         bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  const VectorValueType nType = pFrom->GetValueType();
  if (pTo->GetValueType() != nType) return result;

  if (nType == CVectorListOfNumbersValue::kTypeId) {
    TComPtr<VIVectorListOfNumbersValue> a = As<VIVectorListOfNumbersValue>(pFrom);
    TComPtr<VIVectorListOfNumbersValue> b = As<VIVectorListOfNumbersValue>(pTo);
    if (!a || !b || a->GetCount() != b->GetCount()) return result;
    TComPtr<VIVectorListOfNumbersValue> v = KNewValueAs<VIVectorListOfNumbersValue>(nType, result);
    if (!v) return result;
    v->SetSize(a->GetCount());
    for (int i = 0; i < a->GetCount(); ++i) v->SetAt(i, Blend(a->GetAt(i), b->GetAt(i), t, bAsOffset));
    return result;
  }
  if (nType == CVectorListOfIntegersValue::kTypeId) {
    TComPtr<VIVectorListOfIntegersValue> a = As<VIVectorListOfIntegersValue>(pFrom);
    TComPtr<VIVectorListOfIntegersValue> b = As<VIVectorListOfIntegersValue>(pTo);
    if (!a || !b || a->GetCount() != b->GetCount()) return result;
    TComPtr<VIVectorListOfIntegersValue> v = KNewValueAs<VIVectorListOfIntegersValue>(nType, result);
    if (!v) return result;
    v->SetSize(a->GetCount());
    for (int i = 0; i < a->GetCount(); ++i) v->SetAt(i, BlendInteger(a->GetAt(i), b->GetAt(i), t, bAsOffset));
    return result;
  }

  // Lists whose items are values: each pair of items blends as numbers; the first pair that
  // does not abandons the list.
  std::vector<TComPtr<VIVectorValue>> items;
  auto BlendItems = [&](VIVectorValue* pA, VIVectorValue* pB) {
    TComPtr<VIVectorValue> item = InterpolateNumber(pA, pB, t, bAsOffset);
    if (!item) return false;
    items.push_back(item);
    return true;
  };
  if (nType == CVectorListOfCoordinatesValue::kTypeId) {
    TComPtr<VIVectorListOfCoordinatesValue> a = As<VIVectorListOfCoordinatesValue>(pFrom);
    TComPtr<VIVectorListOfCoordinatesValue> b = As<VIVectorListOfCoordinatesValue>(pTo);
    if (!a || !b || a->GetCount() != b->GetCount()) return result;
    for (int i = 0; i < a->GetCount(); ++i) {
      TComPtr<VIVectorCoordinateValue> x, y;
      x.Attach(a->GetAt(i));
      y.Attach(b->GetAt(i));
      if (!BlendItems(As<VIVectorValue>(x.Get()).Get(), As<VIVectorValue>(y.Get()).Get())) return result;
    }
    TComPtr<VIVectorListOfCoordinatesValue> v = KNewValueAs<VIVectorListOfCoordinatesValue>(nType, result);
    for (const TComPtr<VIVectorValue>& item : items)
      if (v) v->Add(As<VIVectorCoordinateValue>(item.Get()).Get());
    return result;
  }
  if (nType == CVectorListOfLengthsValue::kTypeId) {
    TComPtr<VIVectorListOfLengthsValue> a = As<VIVectorListOfLengthsValue>(pFrom);
    TComPtr<VIVectorListOfLengthsValue> b = As<VIVectorListOfLengthsValue>(pTo);
    if (!a || !b || a->GetCount() != b->GetCount()) return result;
    for (int i = 0; i < a->GetCount(); ++i) {
      TComPtr<VIVectorLengthValue> x, y;
      x.Attach(a->GetAt(i));
      y.Attach(b->GetAt(i));
      if (!BlendItems(As<VIVectorValue>(x.Get()).Get(), As<VIVectorValue>(y.Get()).Get())) return result;
    }
    TComPtr<VIVectorListOfLengthsValue> v = KNewValueAs<VIVectorListOfLengthsValue>(nType, result);
    for (const TComPtr<VIVectorValue>& item : items)
      if (v) v->Add(As<VIVectorLengthValue>(item.Get()).Get());
    return result;
  }
  TComPtr<VIVectorValueListValue> a = As<VIVectorValueListValue>(pFrom);
  TComPtr<VIVectorValueListValue> b = As<VIVectorValueListValue>(pTo);
  if (!a || !b || a->GetCount() != b->GetCount()) return result;
  ValueListPosition posA = a->GetHeadPosition(), posB = b->GetHeadPosition();
  while (posA && posB) {
    TComPtr<VIVectorValue> x, y;
    x.Attach(a->GetNext(posA));
    y.Attach(b->GetNext(posB));
    if (!BlendItems(x.Get(), y.Get())) return result;
  }
  TComPtr<VIVectorValueListValue> v = KNewValueAs<VIVectorValueListValue>(nType, result);
  for (const TComPtr<VIVectorValue>& item : items)
    if (v) v->AddTail(item.Get());
  return result;
}
