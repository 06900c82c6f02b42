#include "svgdecode/anim/CVectorAnimateTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorAnimAdditiveModeValue.h"
#include "svgdecode/values/CVectorAnimTransformTypeValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorTransformValue.h"

namespace {

TComPtr<VIVectorTransformValue> AsTransform(VIVectorUnknown* p) {
  TComPtr<VIVectorTransformValue> transform;
  transform.QueryFrom(p);
  return transform;
}

// The first begin offset of an animation, or false.
bool FirstBegin(VIVectorAnimation* pAnimation, TComPtr<VIVectorOffsetValue>& out) {
  CTriggerCollection begins;
  pAnimation->GetBeginList(begins, CVectorOffsetValue::kTypeId);
  if (begins.GetCount() == 0) return false;
  out.QueryFrom(begins.GetAt(0));
  return static_cast<bool>(out);
}

// The transform list the last evaluation of the current pass made and stored as an animated
// value; held, so that its address cannot be taken by another value while it is remembered.
TComPtr<VIVectorValue>& PassList() {
  static TComPtr<VIVectorValue> s_list;
  return s_list;
}

}  // namespace

void CVectorAnimateTransform::EndPass() { PassList().Release(); }

int CVectorAnimateTransform::GetTransformType(int& nKind) {
  nKind = 0;
  return KRunGuarded([&]() {
    TComPtr<VIVectorAnimTransformTypeValue> type =
        KQueryPropertyValue<VIVectorAnimTransformTypeValue>(FindProperty(kAttrType, kPropertyKindAll).Get());
    if (type) nKind = type->GetValue();
    return 0;
  });
}

bool CVectorAnimateTransform::ApplyAtTime(const CClockValue& time) {
  return ApplyValueAtTime(time, kEndpointsTransform);
}

TComPtr<VIVectorValue> CVectorAnimateTransform::Interpolate(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                            bool bAsOffset) {
  TComPtr<VIVectorValue> result;
  if (!pFrom && !pTo) return result;
  int nCalcMode = 2, nAdditive = 1;
  GetCalcMode(nCalcMode);
  GetAdditive(nAdditive);
  if (nAdditive == 0) nAdditive = 1;
  if (!pFrom) return KCloneValue(pTo);
  const bool bSum = nAdditive == 2;
  if ((t >= 1.0 || nCalcMode == 1) && !bSum) return KCloneValue(pTo);
  if (!pTo) return KCloneValue(pFrom);
  if (t <= 0.0 && !bSum) return KCloneValue(pFrom);

  // Between the ends (or for a sum): the blended item goes after the element's current
  // transform, which is stored as the animated value at once.
  TComPtr<VIVectorObject> target = GetTargetObject();
  if (!target) return result;
  TComPtr<VIVectorProperty> property = target->FindProperty(kAttrTransform, kPropertyKindAll);
  if (!property) {
    CreateVectorProperty(property, kAttrTransform);
    if (!property) return result;
    target->AddProperty(property.Get(), kPropertyKindAnimation);
  }
  TComPtr<VIVectorValue> current;
  property->GetAnimatedValue(current, true);
  // The list this evaluation appends to. Every animateTransform of an element adds one item,
  // so copying the list each time would make n animations cost n^2: the list the previous
  // evaluation of this pass made is appended to in place. Any other current value (the base
  // value, a set's own to) is copied first.
  TComPtr<VIVectorValue>& passList = PassList();
  TComPtr<VIVectorValue> working;
  if (current && current.Get() == passList.Get())
    working = current;
  else
    working = current ? KCloneValue(current.Get()) : KNewValue(CVectorTransformValue::kTypeId);
  passList = working;
  property->SetAnimatedValue(working.Get());

  TComPtr<VIVectorTransformValue> list = AsTransform(working.Get());
  TComPtr<VIVectorTransformValue> from = AsTransform(pFrom), to = AsTransform(pTo);
  if (!list || !from || !to) return result;
  std::vector<double> a, b;
  from->GetAt(0).GetArguments(a);
  to->GetAt(0).GetArguments(b);
  const size_t n = std::min(a.size(), b.size());
  std::vector<double> blended(n);
  for (size_t i = 0; i < n; ++i) {
    const double end = bAsOffset ? b[i] + a[i] : b[i];
    blended[i] = (1.0 - t) * a[i] + t * end;
  }
  CKTransform item;
  if (!item.Set(from->GetAt(0).GetType(), blended)) item.Reset();
  list->Append(item);
  return working;
}

int CVectorAnimateTransform::InitializeFromProperty(VIVectorObject* pElement, VIVectorProperty* pProperty,
                                                    double dBegin) {
  return KRunGuarded([&]() {
    if (!pProperty || pProperty->GetId() != kAttrTransform) return KMakeError(kResultBadArgument);
    if (int nResult = CVectorAnimation::InitializeFromProperty(pElement, pProperty, dBegin)) return nResult;

    TComPtr<VIVectorValue> current, base;
    pProperty->GetAnimatedValue(current, true);
    pProperty->GetValue(base);
    TComPtr<VIVectorValue> from = KCloneValue(current.Get()), to = KCloneValue(base.Get());
    if (!from || !to) return KMakeError(kResultOutOfMemory);
    AddProperty(KNewValueProperty(kAttrFrom, from.Get()).Get(), kPropertyKindAttribute);
    AddProperty(KNewValueProperty(kAttrTo, to.Get()).Get(), kPropertyKindAttribute);
    // A matrix has no transform type: type is left out then.
    TComPtr<VIVectorTransformValue> items = AsTransform(base.Get());
    if (items && items->GetCount() > 0 && items->GetAt(0).GetType() != CKTransform::kTypeMatrix) {
      TComPtr<VIVectorValue> value;
      TComPtr<VIVectorAnimTransformTypeValue> type =
          KNewValueAs<VIVectorAnimTransformTypeValue>(CVectorAnimTransformTypeValue::kTypeId, value);
      if (!type) return KMakeError(kResultOutOfMemory);
      type->SetValue(items->GetAt(0).GetType() - 1);
      AddProperty(KNewValueProperty(kAttrType, value.Get()).Get(), kPropertyKindAttribute);
    }
    TComPtr<VIVectorValue> value;
    TComPtr<VIVectorAnimAdditiveModeValue> additive =
        KNewValueAs<VIVectorAnimAdditiveModeValue>(CVectorAnimAdditiveModeValue::kTypeId, value);
    if (!additive) return KMakeError(kResultOutOfMemory);
    additive->SetValue(2);
    AddProperty(KNewValueProperty(kAttrAdditive, value.Get()).Get(), kPropertyKindAttribute);

    // Re-time: begin where the latest other transform animation of pElement that ends before
    // this one's end ends, keeping the end.
    TComPtr<VIVectorOffsetValue> dur =
        KQueryPropertyValue<VIVectorOffsetValue>(FindProperty(kAttrDur, kPropertyKindAll).Get());
    TComPtr<VIVectorOffsetValue> begin;
    if (!dur || !FirstBegin(this, begin)) return 0;
    const double end = begin->GetOffset().GetValueIn(kClockUnitSeconds) + dur->GetOffset().GetValueIn(kClockUnitSeconds);
    double latest = 0.0;
    for (int i = 0; pElement && i < pElement->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pElement->GetChildAt(child, i);
      if (!child || child->GetTypeId() != kTypeAnimateTransform) continue;
      TComPtr<VIVectorAnimation> other;
      other.QueryFrom(child.Get());
      TComPtr<VIVectorOffsetValue> otherBegin;
      CClockValue active;
      bool bIndefinite = true;
      if (!other || !FirstBegin(other.Get(), otherBegin) || other->GetActiveDuration(active, bIndefinite, 0) != 0 ||
          bIndefinite)
        continue;
      const double E = otherBegin->GetOffset().GetValueIn(kClockUnitSeconds) + active.GetValueIn(kClockUnitSeconds);
      if (std::fabs(E - end) >= 1e-6 && E < end && E >= latest) latest = E;
    }
    // The begin list is this element's own (made above), so its first offset changes in place.
    CClockValue clock;
    clock.Set(latest, kClockUnitSeconds);
    begin->SetOffset(clock);
    clock.Set(end - latest, kClockUnitSeconds);
    dur->SetOffset(clock);
    return 0;
  });
}
