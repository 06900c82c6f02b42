/*
 * Implements the event trigger on top of the offset value: copying and comparing handle the
 * element id and event code here and leave the offset to the base. The two free functions
 * translate between event names and codes through one table, so both directions agree.
 */
#include "svgdecode/values/CVectorEventValue.h"

#include <iterator>
#include <new>

HRESULT CVectorEventValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorOffsetValue, VIVectorEventValue>(
      this, riid, ppv);
}

void CVectorEventValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorEventValue* pOther = AsSameKind<CVectorEventValue>(pSource);
  // A source of another kind leaves id, code and offset untouched.
  if (!pOther) return;
  CVectorOffsetValue::CopyValue(pSource);
  m_strElementId = pOther->m_strElementId;
  m_nEventCode = pOther->m_nEventCode;
}

VIVectorUnknown* CVectorEventValue::Clone() {
  CVectorEventValue* pClone = new (std::nothrow) CVectorEventValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorEventValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorEventValue* pValue = AsSameKind<CVectorEventValue>(pOther);
  if (!pValue) return -1;
  // The 1 says only that the two differ, so the result cannot be used for sorting.
  if (m_strElementId != pValue->m_strElementId || m_nEventCode != pValue->m_nEventCode) return 1;
  return CompareOffset(*pValue) != 0 ? 1 : 0;
}

namespace {

// SVG's event attributes without their "on", as SMIL timing names them; a code is the index + 1.
constexpr const char* kEventNames[] = {
    "focusin",   "focusout",  "activate",  "click",     "mousedown", "mouseup",   "mouseover",
    "mousemove", "mouseout",  "load",      "unload",    "abort",     "error",     "resize",
    "scroll",    "zoom",      "beginEvent", "endEvent", "repeatEvent", "SVGLoad", "SVGUnload",
    "SVGAbort",  "SVGError",  "SVGResize", "SVGScroll", "SVGZoom",   "keydown",   "keyup",
    "keypress",  "DOMFocusIn", "DOMFocusOut", "DOMActivate"};

}  // namespace

int KEventCodeOfName(const CString& strName) {
  // Position fixes the code: "click" at index 3 gives 4, so inserting a name before it would shift
  // the later codes.
  for (size_t i = 0; i < std::size(kEventNames); ++i)
    if (strName == kEventNames[i]) return static_cast<int>(i) + 1;
  return 0;
}

const char* KEventNameOfCode(int nCode) {
  // The range check keeps codes such as 0 or 33 from reading outside the 32 names.
  return nCode >= 1 && nCode <= static_cast<int>(std::size(kEventNames)) ? kEventNames[nCode - 1] : nullptr;
}
