/*
 * Keeps doubles in a vector behind index checks. InsertAt is the one call that accepts an index
 * past the end, and it grows the list to reach it.
 */
#include "svgdecode/values/CVectorListOfNumbersValue.h"

#include <cmath>
#include <cstddef>

namespace {

bool IsIndex(int nIndex, std::size_t nCount) { return nIndex >= 0 && static_cast<std::size_t>(nIndex) < nCount; }

}  // namespace

void CVectorListOfNumbersValue::SetSize(int nCount) { m_aItems.resize(nCount > 0 ? nCount : 0, 0.0); }

double CVectorListOfNumbersValue::GetAt(int nIndex) const {
  return IsIndex(nIndex, m_aItems.size()) ? m_aItems[nIndex] : 0.0;
}

void CVectorListOfNumbersValue::SetAt(int nIndex, double dValue) {
  if (IsIndex(nIndex, m_aItems.size())) m_aItems[nIndex] = dValue;
}

void CVectorListOfNumbersValue::InsertAt(int nIndex, double dValue) {
  if (nIndex < 0) return;
  // Inserting 7 at index 4 of {1, 2} gives {1, 2, 0, 0, 7}. An index equal to the size simply
  // appends.
  if (static_cast<std::size_t>(nIndex) >= m_aItems.size()) {
    // The cast comes before the + 1, so the largest int index cannot overflow.
    m_aItems.resize(static_cast<std::size_t>(nIndex) + 1, 0.0);
    m_aItems[nIndex] = dValue;
    return;
  }
  m_aItems.insert(m_aItems.begin() + nIndex, dValue);
}

double CVectorListOfNumbersValue::RemoveAt(int nIndex) {
  // A caller cannot tell this 0 from a removed 0 and must check the index itself if that matters.
  if (!IsIndex(nIndex, m_aItems.size())) return 0.0;
  const double d = m_aItems[nIndex];
  m_aItems.erase(m_aItems.begin() + nIndex);
  return d;
}

void CVectorListOfNumbersValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorListOfNumbersValue* p = AsSameKind<CVectorListOfNumbersValue>(pSource)) m_aItems = p->m_aItems;
}

int CVectorListOfNumbersValue::Compare(VIVectorUnknown* pOther) {
  const CVectorListOfNumbersValue* p = AsSameKind<CVectorListOfNumbersValue>(pOther);
  if (!p) return -1;
  if (m_aItems.size() != p->m_aItems.size()) return m_aItems.size() < p->m_aItems.size() ? -1 : 1;
  for (std::size_t i = 0; i < m_aItems.size(); ++i) {
    // Close numbers do not decide the order: 1.0 and 1.0000005 count as equal, and the next pair
    // is looked at.
    if (std::fabs(m_aItems[i] - p->m_aItems[i]) < 1e-6) continue;
    return m_aItems[i] < p->m_aItems[i] ? -1 : 1;
  }
  return 0;
}
