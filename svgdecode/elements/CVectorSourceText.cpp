/*
 * Stores a run of character data as a wide-string node property, which GetText and SetText reach
 * directly and AppendText and GetDisplayName reach through them. The CDATA flag is a plain member
 * outside the property set, so it needs its own step both in copying and in comparing.
 */
#include "svgdecode/elements/CVectorSourceText.h"

#include "svgdecode/elements/ElementStrings_p.h"
#include "svgdecode/elements/NodeCaption_p.h"
#include "svgdecode/elements/NodeText_p.h"

void CVectorSourceText::GetDisplayName(CString& out) {
  CKWString strText;
  GetText(strText);
  out = KMakeNodeCaption(strText.AsCString(), KElementString(kIdsEmptySource));
}

// An object that does not answer VIVectorSourceText leaves the flag as it was.
void CVectorSourceText::AssignProperties(VIVectorObject* pOther) {
  TComPtr<VIVectorSourceText> other;
  other.QueryFrom(pOther);
  if (other) m_bCData = other->IsCData();
}

void CVectorSourceText::AppendText(const CKWString& strText) {
  CKWString strAll;
  GetText(strAll);
  // The value lets go of the text first, so the append writes into the one buffer in place
  // instead of copying the text so far.
  SetText(CKWString());
  strAll += strText;
  SetText(strAll);
}

void CVectorSourceText::GetText(CKWString& out) {
  out = KGetNodeWString(this, kAttrSourceText);
}

void CVectorSourceText::SetText(const CKWString& strText) {
  KSetNodeWString(this, kAttrSourceText, strText);
}

HRESULT CVectorSourceText::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorSourceText>(this, riid, ppv);
}

// The flags count only when the base comparison finds no difference; an object without
// VIVectorSourceText then gives -1, whatever its flag would be.
int CVectorSourceText::Compare(VIVectorUnknown* pOther) {
  const int nResult = VVectorObject::Compare(pOther);
  if (nResult != 0) return nResult;
  TComPtr<VIVectorSourceText> other;
  other.QueryFrom(pOther);
  if (!other) return -1;
  const bool bOther = other->IsCData();
  if (m_bCData == bOther) return 0;
  return m_bCData ? 1 : -1;
}
