/*
 * Holds no text of its own: reading, writing and the caption all go through one string property of
 * the node, so there is no second copy to keep in step.
 */
#include "svgdecode/elements/CVectorComment.h"

#include "svgdecode/elements/ElementStrings_p.h"
#include "svgdecode/elements/NodeCaption_p.h"
#include "svgdecode/elements/NodeText_p.h"

void CVectorComment::GetDisplayName(CString& out) {
  CString strText;
  GetText(strText);
  out = KMakeNodeCaption(strText, KElementString(kIdsEmptyComment));
}

void CVectorComment::GetText(CString& out) { out = KGetNodeString(this, kAttrComment); }

void CVectorComment::SetText(const CString& strText) {
  KSetNodeString(this, kAttrComment, strText);
}

HRESULT CVectorComment::QueryInterface(REFIID riid, void** ppv) {
  // VIVectorComment is tried after the base has declined.
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorComment>(this, riid, ppv);
}
