/*
 * Reads the text of tree nodes that are not elements: each function asks the node for the one
 * interface it needs through QueryFrom and answers false, with out left untouched, when the node
 * does not have it.
 */
#include "svgdecode/writer/WriterNodes_p.h"

#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/elements/VIVectorComment.h"
#include "svgdecode/elements/VIVectorProcessingInstruction.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/values/VIVectorName.h"

bool KGetSourceText(VIVectorObject* pNode, CString& out, bool& bCData) {
  bCData = false;
  TComPtr<VIVectorSourceText> text;
  text.QueryFrom(pNode);
  if (!text) return false;
  CKWString strText;
  text->GetText(strText);
  out = strText.ToCString();
  bCData = text->IsCData();
  return true;
}

bool KGetCommentText(VIVectorObject* pNode, CString& out) {
  TComPtr<VIVectorComment> comment;
  comment.QueryFrom(pNode);
  if (!comment) return false;
  comment->GetText(out);
  return true;
}

bool KGetInstructionText(VIVectorObject* pNode, CString& out) {
  TComPtr<VIVectorProcessingInstruction> instruction;
  instruction.QueryFrom(pNode);
  if (!instruction) return false;
  instruction->GetData(out);
  return true;
}

bool KGetStubTagName(VIVectorObject* pNode, CString& out) {
  TComPtr<VIVectorName> name;
  name.QueryFrom(pNode);
  if (!name) return false;
  out = name->GetName();
  // A node that has the interface but an empty name also gives false; out is by then overwritten
  // with the empty string.
  return !out.IsEmpty();
}
