#include "svgdecode/writer/WriterNodes_p.h"

#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorWStringValue.h"
#include "svgdecode/values/VIVectorName.h"

namespace {

// Properties that hold the text of the node kinds: the run of a source-text node, a comment and
// a processing instruction.
constexpr int kSourceTextProperty = 195;
constexpr int kCommentProperty = 282;
constexpr int kInstructionProperty = 283;

bool GetStringProperty(VIVectorObject* pNode, int nId, CString& out) {
  TComPtr<VIVectorStringValue> value = KQueryPropertyValue<VIVectorStringValue>(pNode->FindProperty(nId, 0).Get());
  if (!value) return false;
  out = value->GetString();
  return true;
}

}  // namespace

bool KGetSourceText(VIVectorObject* pNode, CString& out, bool& bCData) {
  bCData = false;
  TComPtr<VIVectorWStringValue> value =
      KQueryPropertyValue<VIVectorWStringValue>(pNode->FindProperty(kSourceTextProperty, 0).Get());
  if (!value) return false;
  out = value->GetString().ToCString();
  return true;
}

bool KGetCommentText(VIVectorObject* pNode, CString& out) { return GetStringProperty(pNode, kCommentProperty, out); }

bool KGetInstructionText(VIVectorObject* pNode, CString& out) {
  return GetStringProperty(pNode, kInstructionProperty, out);
}

bool KGetStubTagName(VIVectorObject* pNode, CString& out) {
  TComPtr<VIVectorName> name;
  name.QueryFrom(pNode);
  if (!name) return false;
  out = name->GetName();
  return !out.IsEmpty();
}
