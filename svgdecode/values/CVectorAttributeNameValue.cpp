/*
 * Turns attribute names into ids and back through the attribute name table, so the value itself
 * stores just an integer. Copying and comparing work on that id, not on the text.
 */
#include "svgdecode/values/CVectorAttributeNameValue.h"

#include "svgdecode/base/AttributeNames.h"

#include <new>

CString CVectorAttributeNameValue::GetKeyword() const { return CString(GetAttributeName(m_nId)); }

bool CVectorAttributeNameValue::SetKeyword(const CString& strText) {
  // Stored before the check, so a failed call replaces the former id instead of keeping it.
  m_nId = LookupAttributeId(strText);
  return m_nId != kAttrUnknown;
}

HRESULT CVectorAttributeNameValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorAttributeNameValue, VIVectorEnumValue>(this, riid, ppv);
}

void CVectorAttributeNameValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorAttributeNameValue* pOther = AsSameKind<CVectorAttributeNameValue>(pSource))
    m_nId = pOther->m_nId;
}

VIVectorUnknown* CVectorAttributeNameValue::Clone() {
  CVectorAttributeNameValue* pClone = new (std::nothrow) CVectorAttributeNameValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorAttributeNameValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorAttributeNameValue* pValue = AsSameKind<CVectorAttributeNameValue>(pOther);
  if (!pValue) return -1;
  // Ids order by number, not by name; -1 can also mean another kind.
  if (m_nId == pValue->m_nId) return 0;
  return m_nId < pValue->m_nId ? -1 : 1;
}
