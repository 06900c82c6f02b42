/*
 * Copies, clones and orders triggers by their clock offset.
 */
#include "svgdecode/values/CVectorOffsetValue.h"

#include <new>

HRESULT CVectorOffsetValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorOffsetValue>(this, riid, ppv);
}

void CVectorOffsetValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorOffsetValue* pOther = AsSameKind<CVectorOffsetValue>(pSource))
    m_offset = pOther->m_offset;
}

VIVectorUnknown* CVectorOffsetValue::Clone() {
  // Creates exactly this class, so a derived kind needs a Clone of its own.
  CVectorOffsetValue* pClone = new (std::nothrow) CVectorOffsetValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorOffsetValue::Compare(VIVectorUnknown* pOther) {
  // Any difference in the base part answers -1; offsets are ordered only after it matches.
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorOffsetValue* pValue = AsSameKind<CVectorOffsetValue>(pOther);
  return pValue ? CompareOffset(*pValue) : -1;
}

int CVectorOffsetValue::CompareOffset(const CVectorOffsetValue& other) const {
  // Equality is asked first, so offsets within the tolerance answer 0 before the order is looked
  // at. 2 s against 3 s falls through and gives -1.
  if (m_offset == other.m_offset) return 0;
  return m_offset < other.m_offset ? -1 : 1;
}
