/*
 * Copies and compares document type records through the VIVectorDocumentType interface, not
 * through another object's fields. The inherited comparison decides first, then the four texts,
 * then the status number, so a field added to the record has to be added to both AssignProperties
 * and Compare.
 */
#include "svgdecode/elements/CVectorDocumentType.h"

#include <string_view>

namespace {

int CompareTexts(const CKWString& a, const CKWString& b) {
  const std::u16string_view va(static_cast<const char16_t*>(a), a.GetLength());
  const std::u16string_view vb(static_cast<const char16_t*>(b), b.GetLength());
  // The views carry explicit lengths, so a zero unit inside a text does not end it.
  const int n = va.compare(vb);
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

}  // namespace

void CVectorDocumentType::AssignProperties(VIVectorObject* pOther) {
  TComPtr<VIVectorDocumentType> other;
  other.QueryFrom(pOther);
  // A node of another kind leaves this record as it was.
  if (!other) return;
  m_strName = other->GetName();
  m_strPublicId = other->GetPublicId();
  m_strSystemId = other->GetSystemId();
  m_strInternalSubset = other->GetInternalSubset();
  m_nDtdStatus = other->GetDtdStatus();
}

HRESULT CVectorDocumentType::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorDocumentType>(this, riid, ppv);
}

int CVectorDocumentType::Compare(VIVectorUnknown* pOther) {
  int nResult = VVectorObject::Compare(pOther);
  if (nResult != 0) return nResult;
  TComPtr<VIVectorDocumentType> other;
  other.QueryFrom(pOther);
  if (!other) return -1;
  // The assignment inside the condition is intended: the first non-zero difference is the answer,
  // and later fields are not looked at.
  if ((nResult = CompareTexts(m_strName, other->GetName()))) return nResult;
  if ((nResult = CompareTexts(m_strPublicId, other->GetPublicId()))) return nResult;
  if ((nResult = CompareTexts(m_strSystemId, other->GetSystemId()))) return nResult;
  if ((nResult = CompareTexts(m_strInternalSubset, other->GetInternalSubset()))) return nResult;
  const int nStatus = other->GetDtdStatus();
  return m_nDtdStatus == nStatus ? 0 : (m_nDtdStatus < nStatus ? -1 : 1);
}
