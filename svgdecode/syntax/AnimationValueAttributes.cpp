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

bool IsParsed(int nResult) { return nResult == 0 || nResult == kResultUnresolvedReference; }

// The keyword of the animateTransform's type: 0, 579 without a type, 573 for a type without
// keyword.
int ReadTransformType(const CVectorXMLAttribute& attribute, CString& strKeyword) {
  CVectorXMLElement* pOwner = attribute.GetOwnerElement();
  VIVectorObject* pElement = pOwner ? pOwner->GetObjectPtr() : nullptr;
  TComPtr<VIVectorProperty> type;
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
  auto* pOwner = dynamic_cast<VVectorAnimBaseElement*>(GetOwnerElement());
  if (!pOwner) return KMakeError(kResultFailed);
  return pOwner->ParseWithTarget(strText, this);
}

TComPtr<VIVectorValue> VVectorAnimBaseAttribute::GetTargetValue() const {
  TComPtr<VIVectorValue> value;
  if (!m_pTarget) return value;
  if (TComPtr<VIVectorProperty> property = m_pTarget->GetProperty()) property->GetValue(value);
  return value;
}

// ============================================================================
// CVectorAnimFromToByAttribute
// ============================================================================

// Resolves the target attribute's reference, then gives its value to the animation attribute.
class CVectorAnimFromToByAttribute::CFwdRef final : public VVectorXMLFwdRef {
 public:
  CFwdRef(VVectorXMLFwdRef* pWrapped, CVectorXMLAttribute* pTarget, CVectorAnimFromToByAttribute* pAttribute)
      : VVectorXMLFwdRef(pWrapped) {
    m_pWrapped = pWrapped;
    m_pTarget = pTarget;
    m_pAttribute = pAttribute;
  }
  int Resolve() override {
    if (int nResult = m_pWrapped->Resolve()) return nResult;
    TComPtr<VIVectorValue> value;
    if (TComPtr<VIVectorProperty> property = m_pTarget->GetProperty()) property->GetValue(value);
    m_pAttribute->SetResolvedValue(value.Get());
    return 0;
  }
  bool Describe(CString& strText) override { return m_pWrapped->Describe(strText); }

 private:
  TTempRefPtr<VVectorXMLFwdRef> m_pWrapped;
  TTempRefPtr<CVectorXMLAttribute> m_pTarget;
  TTempRefPtr<CVectorAnimFromToByAttribute> m_pAttribute;
};

int CVectorAnimFromToByAttribute::ParseWithTarget(const CString& strText) {
  const int nResult = ParseTextAsTarget(strText);
  if (!IsParsed(nResult)) return nResult;
  if (!GetTargetAttribute()) return KMakeError(kResultFailed);
  SetValue(GetTargetValue().Get());
  SetTargetAttribute(nullptr);
  return nResult;
}

TTempRefPtr<VVectorXMLFwdRef> CVectorAnimFromToByAttribute::WrapForwardReference(VVectorXMLFwdRef* pReference) {
  TTempRefPtr<VVectorXMLFwdRef> wrapper;
  if (pReference && GetTargetAttribute())
    wrapper.Attach(new (std::nothrow) CFwdRef(pReference, GetTargetAttribute(), this));
  return wrapper;
}

// ============================================================================
// CVectorAnimValuesAttribute
// ============================================================================

// Resolves the target attribute's reference, then replaces the list item it produced.
class CVectorAnimValuesAttribute::CFwdRef final : public VVectorXMLFwdRef {
 public:
  CFwdRef(VVectorXMLFwdRef* pWrapped, CVectorXMLAttribute* pTarget, CVectorAnimValuesAttribute* pAttribute)
      : VVectorXMLFwdRef(pWrapped) {
    m_pWrapped = pWrapped;
    m_pTarget = pTarget;
    m_pAttribute = pAttribute;
  }
  int Resolve() override {
    if (int nResult = m_pWrapped->Resolve()) return nResult;
    TComPtr<VIVectorValue> value;
    if (TComPtr<VIVectorProperty> property = m_pTarget->GetProperty()) property->GetValue(value);
    auto it = m_pAttribute->m_items.find(m_pTarget.Get());
    VIVectorValueListValue* pList = m_pAttribute->m_pList.Get();
    if (!value || !pList || it == m_pAttribute->m_items.end()) return 0;
    if (ValueListPosition pos = pList->Find(it->second.Get())) pList->SetAt(pos, value.Get());
    it->second = value;
    return 0;
  }
  bool Describe(CString& strText) override { return m_pWrapped->Describe(strText); }

 private:
  TTempRefPtr<VVectorXMLFwdRef> m_pWrapped;
  TTempRefPtr<CVectorXMLAttribute> m_pTarget;
  TTempRefPtr<CVectorAnimValuesAttribute> m_pAttribute;
};

int CVectorAnimValuesAttribute::ParseWithTarget(const CString& strText) {
  std::vector<CString> items;
  if (int nResult = KSplitList(strText, ';', items)) return nResult;
  TComPtr<VIVectorValue> listValue;
  if (int nResult = CreateValue(CVectorValueListValue::kTypeId, listValue)) return nResult;
  TComPtr<VIVectorValueListValue> list;
  list.QueryFrom(listValue.Get());
  if (!list) return KMakeError(kResultNoValueClass);
  m_pList = list;
  m_items.clear();
  int nResult = 0;
  for (const CString& item : items) {
    nResult = ParseTextAsTarget(item);
    if (!IsParsed(nResult)) return nResult;
    CVectorXMLAttribute* pTarget = GetTargetAttribute();
    if (!pTarget) return KMakeError(kResultFailed);
    TComPtr<VIVectorValue> value = GetTargetValue();
    if (!value) return KMakeError(kResultFailed);
    list->AddTail(value.Get());
    m_items[pTarget] = value;
    SetTargetAttribute(nullptr);
  }
  SetValue(listValue.Get());
  return nResult;
}

TTempRefPtr<VVectorXMLFwdRef> CVectorAnimValuesAttribute::WrapForwardReference(VVectorXMLFwdRef* pReference) {
  TTempRefPtr<VVectorXMLFwdRef> wrapper;
  if (pReference && GetTargetAttribute())
    wrapper.Attach(new (std::nothrow) CFwdRef(pReference, GetTargetAttribute(), this));
  return wrapper;
}

// ============================================================================
// The animateTransform forms
// ============================================================================

int CVectorAnimTransformFromToByAttribute::ParseWithTarget(const CString& strText) {
  CString strType;
  if (int nResult = ReadTransformType(*this, strType)) return nResult;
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
  return CVectorAnimValuesAttribute::ParseWithTarget(joined);
}
