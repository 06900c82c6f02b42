/*
 * Reads and writes the instruction's text through one node property, so the caption built by
 * GetDisplayName follows whatever SetData last stored.
 */
#include "svgdecode/elements/CVectorProcessingInstruction.h"

#include "svgdecode/elements/ElementStrings_p.h"
#include "svgdecode/elements/NodeCaption_p.h"
#include "svgdecode/elements/NodeText_p.h"

void CVectorProcessingInstruction::GetDisplayName(CString& out) {
  CString strText;
  GetData(strText);
  // The placeholder string is handed over with the text, so that an empty instruction still gets a
  // caption.
  out = KMakeNodeCaption(strText, KElementString(kIdsEmptyPI));
}

void CVectorProcessingInstruction::GetData(CString& out) {
  out = KGetNodeString(this, kAttrProcessingInstructionText);
}

void CVectorProcessingInstruction::SetData(const CString& strText) {
  KSetNodeString(this, kAttrProcessingInstructionText, strText);
}

HRESULT CVectorProcessingInstruction::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorProcessingInstruction>(this, riid, ppv);
}
