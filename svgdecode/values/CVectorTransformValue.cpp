/*
 * Copies and orders transform values. Compare settles on the item count first, then walks both
 * lists in step through CompareItems, which reads out each pair's arguments and weighs them with
 * Order; the first nonzero result ends the walk.
 */
#include "svgdecode/values/CVectorTransformValue.h"

#include <cmath>
#include <vector>

namespace {

// The tolerance is absolute: 1.0 against 1.0000005 gives 0, 1.0 against 1.1 gives -1.
int Order(double a, double b) {
  if (std::fabs(a - b) < 1e-6) return 0;
  return a < b ? -1 : 1;
}

int CompareItems(const CKTransform& a, const CKTransform& b) {
  if (a.GetType() != b.GetType()) return a.GetType() < b.GetType() ? -1 : 1;
  std::vector<double> argsA, argsB;
  a.GetArguments(argsA);
  b.GetArguments(argsB);
  // Equal sizes from here on keep argsB[i] in range in the loop below.
  if (argsA.size() != argsB.size()) return argsA.size() < argsB.size() ? -1 : 1;
  for (size_t i = 0; i < argsA.size(); ++i)
    if (const int n = Order(argsA[i], argsB[i])) return n;
  return 0;
}

}  // namespace

void CVectorTransformValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const auto* pOther = AsSameKind<CVectorTransformValue>(pSource))
    if (pOther != this) m_list = pOther->m_list;
}

int CVectorTransformValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorTransformValue>(pOther);
  if (!pValue) return -1;
  const CKTransformList& other = pValue->m_list;
  if (m_list.GetCount() != other.GetCount()) return m_list.GetCount() < other.GetCount() ? -1 : 1;
  for (int i = 0; i < m_list.GetCount(); ++i)
    if (const int n = CompareItems(m_list.GetAt(i), other.GetAt(i))) return n;
  return 0;
}
