/*
 * Keeps plain ints in a vector behind an index-checked interface. GetAt and SetAt share one range
 * test, so a bad index does not reach the vector.
 */
#include "svgdecode/values/CVectorListOfIntegersValue.h"

#include <cstddef>

namespace {

// The sign is tested before the cast, as -1 would turn into a huge unsigned number.
bool IsIndex(int nIndex, std::size_t nCount) { return nIndex >= 0 && static_cast<std::size_t>(nIndex) < nCount; }

}  // namespace

// Growing keeps the old items: {5, 6} sized to 3 becomes {5, 6, 0}. A negative count empties the
// list.
void CVectorListOfIntegersValue::SetSize(int nCount) { m_aItems.resize(nCount > 0 ? nCount : 0, 0); }

int CVectorListOfIntegersValue::GetAt(int nIndex) const {
  return IsIndex(nIndex, m_aItems.size()) ? m_aItems[nIndex] : 0;
}

void CVectorListOfIntegersValue::SetAt(int nIndex, int nValue) {
  if (IsIndex(nIndex, m_aItems.size())) m_aItems[nIndex] = nValue;
}

void CVectorListOfIntegersValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorListOfIntegersValue* p = AsSameKind<CVectorListOfIntegersValue>(pSource)) m_aItems = p->m_aItems;
}

int CVectorListOfIntegersValue::Compare(VIVectorUnknown* pOther) {
  const CVectorListOfIntegersValue* p = AsSameKind<CVectorListOfIntegersValue>(pOther);
  if (!p) return -1;
  if (m_aItems.size() != p->m_aItems.size()) return m_aItems.size() < p->m_aItems.size() ? -1 : 1;
  // The sizes are equal here, so one index serves both lists.
  for (std::size_t i = 0; i < m_aItems.size(); ++i)
    if (m_aItems[i] != p->m_aItems[i]) return m_aItems[i] < p->m_aItems[i] ? -1 : 1;
  return 0;
}
