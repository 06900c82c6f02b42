/*
 * Finds the parts of an effect tree by child position or type and lets the dialog's controls edit
 * filter attributes. Binding checks that a value offers the interface the control needs and then
 * keeps a pointer to it. Later reads and writes query that pointer again, so a control has no copy
 * of its own, and it must be bound before either can succeed.
 */
#include "svgdecode/filter/EffectDocument.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorControlTypeValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VIVectorValue.h"

namespace {

// A bad index, a null child and a child without the interface all give a null pointer, so callers
// need a single test.
template <class TInterface>
TComPtr<TInterface> ChildAs(VIVectorObject* pParent, int i) {
  TComPtr<TInterface> answer;
  if (i < 0 || i >= pParent->GetChildCount()) return answer;
  TComPtr<VIVectorObject> child;
  pParent->GetChildAt(child, i);
  if (child) answer.QueryFrom(child.Get());
  return answer;
}

// An unbound control and one whose value lacks the interface look the same here: both give null.
template <class TInterface>
TComPtr<TInterface> BoundAs(const TComPtr<VIVectorUnknown>& bound) {
  TComPtr<TInterface> answer;
  if (bound) answer.QueryFrom(bound.Get());
  return answer;
}

// ReadCode leaves the preset 1 alone when the attribute is absent, and a code other than 2 also
// becomes 1, so a stored 3 answers 1.
int ControlType(VIVectorObject* pControl) {
  int nType = 1;
  filter_p::ReadCode<VIVectorControlTypeValue>(pControl, kAttrType, nType);
  return nType == 2 ? 2 : 1;
}

// Holds the value when it offers TInterface; 573 otherwise (the binding stays as it was).
template <class TInterface>
int Hold(TComPtr<VIVectorUnknown>& bound, VIVectorValue* pValue) {
  TComPtr<TInterface> typed;
  if (pValue) typed.QueryFrom(pValue);
  if (!typed) return KMakeError(kResultMalformedValue);
  bound = pValue;
  return kResultOk;
}

}  // namespace

// The type id picks the child, and the search ends at the first match even if that child then
// fails the interface query.
TComPtr<VIVectorEffect> CVectorEffectDocument::GetEffect() {
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeEffect) return ChildAs<VIVectorEffect>(this, i);
  }
  return {};
}

TComPtr<VIVectorDialog> CVectorEffect::GetDialog() { return ChildAs<VIVectorDialog>(this, 1); }

// Goes down by position alone, so a filter that is the second child of the svg is not found.
TComPtr<VIVectorFilter> CVectorEffect::GetFilter() {
  TComPtr<VIVectorObject> svg = ChildAs<VIVectorObject>(this, 0);
  return svg ? ChildAs<VIVectorFilter>(svg.Get(), 0) : TComPtr<VIVectorFilter>();
}

CString CVectorLabel::GetCaption() { return filter_p::ReadString(this, kAttrCaption); }

// Number control
// ==============

int CVectorNumberControl::GetControlType() { return ControlType(this); }

// The index is checked against the list again on each read, so a list shortened since binding
// gives an error instead of a read past its end. On an error dValue is untouched.
int CVectorNumberControl::GetValue(double& dValue) {
  if (m_nListIndex > 0) {
    TComPtr<VIVectorListOfNumbersValue> list = BoundAs<VIVectorListOfNumbersValue>(m_bound);
    if (!list || m_nListIndex > list->GetCount()) return KMakeError(kResultBadArgument);
    dValue = list->GetAt(m_nListIndex - 1);
    return kResultOk;
  }
  TComPtr<VIVectorRealValue> real = BoundAs<VIVectorRealValue>(m_bound);
  if (!real) return KMakeError(kResultBadArgument);
  dValue = real->GetValue();
  return kResultOk;
}

// Writes into the value object that was bound, after the same checks as GetValue.
int CVectorNumberControl::SetValue(double dValue) {
  if (m_nListIndex > 0) {
    TComPtr<VIVectorListOfNumbersValue> list = BoundAs<VIVectorListOfNumbersValue>(m_bound);
    if (!list || m_nListIndex > list->GetCount()) return KMakeError(kResultBadArgument);
    list->SetAt(m_nListIndex - 1, dValue);
    return kResultOk;
  }
  TComPtr<VIVectorRealValue> real = BoundAs<VIVectorRealValue>(m_bound);
  if (!real) return KMakeError(kResultBadArgument);
  real->SetValue(dValue);
  return kResultOk;
}

// Positions count from 1 while GetAt counts from 0: in a list of three, 1 to 3 are accepted and 3
// reads GetAt(2). Pointer and index are set together after the checks, so a refused call keeps the
// earlier binding whole.
int CVectorNumberControl::BindListItem(VIVectorValue* pValue, int nIndex) {
  TComPtr<VIVectorListOfNumbersValue> list;
  if (pValue) list.QueryFrom(pValue);
  if (!list || nIndex < 1 || nIndex > list->GetCount()) return KMakeError(kResultMalformedValue);
  m_bound = pValue;
  m_nListIndex = nIndex;
  return kResultOk;
}

int CVectorNumberControl::BindValue(VIVectorValue* pValue) {
  const int nResult = Hold<VIVectorRealValue>(m_bound, pValue);
  // The index must go back to 0, or a control once bound to a list item would look for a list in
  // the new real value and fail. After a refusal it stays, because it still belongs to the old
  // pointer.
  if (nResult == kResultOk) m_nListIndex = 0;
  return nResult;
}

// Integer and colour controls
// ===========================

int CVectorIntegerControl::GetControlType() { return ControlType(this); }

int CVectorIntegerControl::GetValue(int& nValue) {
  TComPtr<VIVectorIntValue> value = BoundAs<VIVectorIntValue>(m_bound);
  if (!value) return KMakeError(kResultBadArgument);
  nValue = value->GetValue();
  return kResultOk;
}

int CVectorIntegerControl::SetValue(int nValue) {
  TComPtr<VIVectorIntValue> value = BoundAs<VIVectorIntValue>(m_bound);
  if (!value) return KMakeError(kResultBadArgument);
  value->SetValue(nValue);
  return kResultOk;
}

int CVectorIntegerControl::BindValue(VIVectorValue* pValue) { return Hold<VIVectorIntValue>(m_bound, pValue); }

int CVectorColorControl::GetColor(COLORREF& color) {
  TComPtr<VIVectorColorValue> value = BoundAs<VIVectorColorValue>(m_bound);
  if (!value) return KMakeError(kResultBadArgument);
  // The colour passes through as the value gives it; no bits are masked here, unlike in
  // filter_p::ReadColor.
  color = value->GetColor();
  return kResultOk;
}

int CVectorColorControl::SetColor(COLORREF color) {
  TComPtr<VIVectorColorValue> value = BoundAs<VIVectorColorValue>(m_bound);
  if (!value) return KMakeError(kResultBadArgument);
  value->SetColor(color);
  return kResultOk;
}

int CVectorColorControl::BindValue(VIVectorValue* pValue) { return Hold<VIVectorColorValue>(m_bound, pValue); }
