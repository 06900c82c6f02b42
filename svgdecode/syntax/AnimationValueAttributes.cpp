/*
 * Reads animation values by lending the text to the animated attribute's own parser.
 * ParseTextAsTarget asks the owner element to parse, the element hands back a target attribute,
 * and the caller takes that target's value and then drops the target. If the target left a forward
 * reference, CFwdRef later delivers the resolved value through TakeResolvedValue. The
 * animateTransform forms only rewrite the text before passing it to the plain forms.
 */
#include "svgdecode/syntax/AnimationValueAttributes.h"

#include <new>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/sax/VVectorAnimBaseElement.h"
#include "svgdecode/syntax/TimingAttributes.h"
#include "svgdecode/values/VIVectorEnumValue.h"

namespace {

// An unresolved reference counts as parsed, because the value can still be replaced once the
// reference resolves.
bool IsParsed(int nResult) { return nResult == 0 || nResult == kResultUnresolvedReference; }

// The keyword of the animateTransform's type: 0, 579 without a type, 573 for a type without
// keyword.
int ReadTransformType(const CVectorXMLAttribute& attribute, CString& strKeyword) {
  CVectorXMLElement* pOwner = attribute.GetOwnerElement();
  VIVectorObject* pElement = pOwner ? pOwner->GetObjectPtr() : nullptr;
  TComPtr<VIVectorProperty> type;
  // The type must already be a property of the element when this runs; without it the text cannot
  // be wrapped.
  if (pElement) type = pElement->FindProperty(kAttrType, kPropertyKindAll);
  if (!type) return KMakeError(kResultMissingAttribute);
  TComPtr<VIVectorEnumValue> keyword = KQueryPropertyValue<VIVectorEnumValue>(type.Get());
  strKeyword = keyword ? keyword->GetKeyword() : CString();
  return strKeyword.IsEmpty() ? KMakeError(kResultMalformedValue) : 0;
}

CString Wrap(const CString& strFunction, const CString& strArguments) {
  CString text = strFunction;
  text += "(";
  text += strArguments;
  text += ")";
  return text;
}

}  // namespace

// ============================================================================
// VVectorAnimBaseAttribute
// ============================================================================

int VVectorAnimBaseAttribute::Parse(const CString&) { return KMakeError(kResultFailed); }

int VVectorAnimBaseAttribute::ParseTextAsTarget(const CString& strText) {
  // The cast gives null both for a missing owner and for an owner that is not an animation
  // element.
  auto* pOwner = dynamic_cast<VVectorAnimBaseElement*>(GetOwnerElement());
  if (!pOwner) return KMakeError(kResultFailed);
  return pOwner->ParseWithTarget(strText, this);
}

TComPtr<VIVectorValue> VVectorAnimBaseAttribute::ValueOf(CVectorXMLAttribute* pTarget) {
  TComPtr<VIVectorValue> value;
  if (!pTarget) return value;
  if (TComPtr<VIVectorProperty> property = pTarget->GetProperty()) property->GetValue(value);
  return value;
}

// Resolves the target attribute's reference, then hands its value to the animation attribute.
class VVectorAnimBaseAttribute::CFwdRef final : public VVectorXMLFwdRef {
 public:
  // Holds the target as well as the attribute, because ParseWithTarget lets go of the target long
  // before the reference resolves.
  CFwdRef(VVectorXMLFwdRef* pWrapped, CVectorXMLAttribute* pTarget, VVectorAnimBaseAttribute* pAttribute)
      : VVectorXMLFwdRef(pWrapped) {
    m_pWrapped = pWrapped;
    m_pTarget = pTarget;
    m_pAttribute = pAttribute;
  }
  int Resolve() override {
    // The wrapped reference must go first, since it gives the target its new value. If it fails,
    // the attribute keeps what it had.
    if (int nResult = m_pWrapped->Resolve()) return nResult;
    m_pAttribute->TakeResolvedValue(m_pTarget.Get(), ValueOf(m_pTarget.Get()).Get());
    return 0;
  }
  bool Describe(CString& strText) override { return m_pWrapped->Describe(strText); }

 private:
  TTempRefPtr<VVectorXMLFwdRef> m_pWrapped;
  TTempRefPtr<CVectorXMLAttribute> m_pTarget;
  TTempRefPtr<VVectorAnimBaseAttribute> m_pAttribute;
};

TTempRefPtr<VVectorXMLFwdRef> VVectorAnimBaseAttribute::WrapForwardReference(VVectorXMLFwdRef* pReference) {
  TTempRefPtr<VVectorXMLFwdRef> wrapper;
  // Works only while a target is set, so the wrapping has to happen during the parse, before
  // SetTargetAttribute(nullptr).
  if (pReference && m_pTarget) wrapper.Attach(new (std::nothrow) CFwdRef(pReference, m_pTarget.Get(), this));
  return wrapper;
}

// ============================================================================
// CVectorAnimFromToByAttribute and CVectorAnimValuesAttribute
// ============================================================================

int CVectorAnimFromToByAttribute::ParseWithTarget(const CString& strText) {
  const int nResult = ParseTextAsTarget(strText);
  if (!IsParsed(nResult)) return nResult;
  if (!GetTargetAttribute()) return KMakeError(kResultFailed);
  // The value is read through the target, so it must be taken before the target is cleared on the
  // next line.
  SetValue(GetTargetValue().Get());
  SetTargetAttribute(nullptr);
  return nResult;
}

int CVectorAnimValuesAttribute::ParseWithTarget(const CString& strText) {
  std::vector<CString> items;
  if (int nResult = KSplitList(strText, ';', items)) return nResult;
  TComPtr<VIVectorValue> listValue;
  if (int nResult = CreateValue(CVectorValueListValue::kTypeId, listValue)) return nResult;
  TComPtr<VIVectorValueListValue> list;
  list.QueryFrom(listValue.Get());
  if (!list) return KMakeError(kResultNoValueClass);
  m_pList = list;
  // Entries from an earlier parse belong to a list that has just been replaced.
  m_items.clear();
  int nResult = 0;
  for (const CString& item : items) {
    nResult = ParseTextAsTarget(item);
    if (!IsParsed(nResult)) return nResult;
    CVectorXMLAttribute* pTarget = GetTargetAttribute();
    if (!pTarget) return KMakeError(kResultFailed);
    TComPtr<VIVectorValue> value = GetTargetValue();
    // Unlike from, to and by, an item without a value is an error here.
    if (!value) return KMakeError(kResultFailed);
    list->AddTail(value.Get());
    // The key is a bare pointer that keeps nothing alive. A target with a wrapped reference is
    // held by CFwdRef, so no later item can reuse its address while that reference exists.
    m_items[pTarget] = value;
    SetTargetAttribute(nullptr);
  }
  SetValue(listValue.Get());
  return nResult;
}

void CVectorAnimValuesAttribute::TakeResolvedValue(CVectorXMLAttribute* pTarget, VIVectorValue* pValue) {
  auto it = m_items.find(pTarget);
  if (!pValue || !m_pList || it == m_items.end()) return;
  if (ValueListPosition pos = m_pList->Find(it->second.Get())) m_pList->SetAt(pos, pValue);
  // The map must follow the list, or another resolution for this target would search for an item
  // that is no longer there.
  it->second = pValue;
}

// ============================================================================
// The animateTransform forms
// ============================================================================

int CVectorAnimTransformFromToByAttribute::ParseWithTarget(const CString& strText) {
  CString strType;
  if (int nResult = ReadTransformType(*this, strType)) return nResult;
  // The whole text becomes the argument of one function, so from, to and by each hold a single
  // transform.
  return CVectorAnimFromToByAttribute::ParseWithTarget(Wrap(strType, strText));
}

int CVectorAnimTransformValuesAttribute::ParseWithTarget(const CString& strText) {
  CString strType;
  if (int nResult = ReadTransformType(*this, strType)) return nResult;
  std::vector<CString> items;
  if (int nResult = KSplitList(strText, ';', items)) return nResult;
  CString joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += "; ";
    joined += Wrap(strType, items[i]);
  }
  // The base form splits the text again at ';'. For scale, "1;2" becomes "scale(1); scale(2)",
  // which gives the same two items.
  return CVectorAnimValuesAttribute::ParseWithTarget(joined);
}
