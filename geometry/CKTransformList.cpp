#include "geometry/CKTransformList.h"

#include <climits>
#include <new>
#include <utility>

#include "platform/KResult.h"

namespace {

[[noreturn]] void ThrowMemoryException() { throw CKException(KMakeError(kResultOutOfMemory)); }

std::unique_ptr<CKTransform[]> AllocateItems(int n) {
  if (n == 0) return nullptr;
  try {
    return std::make_unique<CKTransform[]>(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    ThrowMemoryException();
  }
}

}  // namespace

CKTransformList::CKTransformList()
    : m_pItems(AllocateItems(kInitialCapacity)), m_nCount(0), m_nCapacity(kInitialCapacity), m_nGrowBy(kGrowBy) {}

CKTransformList::CKTransformList(const CKTransformList& other) : CKTransformList() { *this = other; }

CKTransformList& CKTransformList::operator=(const CKTransformList& other) {
  if (this == &other) return *this;
  Clear();
  for (int i = 0; i < other.m_nCount; ++i) {
    if (m_nCount == m_nCapacity) Grow();
    m_pItems[m_nCount++] = other.m_pItems[i];
  }
  m_matrix = other.m_matrix;
  return *this;
}

CKTransformList::~CKTransformList() = default;

void CKTransformList::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) ThrowMemoryException();
}

CKTransform& CKTransformList::GetAt(int index) {
  CheckIndex(index, m_nCount);
  m_bItemsHandedOut = true;
  return m_pItems[index];
}

const CKTransform& CKTransformList::GetAt(int index) const {
  CheckIndex(index, m_nCount);
  return m_pItems[index];
}

void CKTransformList::SetAt(int index, const CKTransform& item) {
  CheckIndex(index, m_nCount);
  m_pItems[index] = item;
  Recompute();
}

void CKTransformList::Grow() {
  const int step = m_nCapacity > m_nGrowBy ? m_nCapacity : m_nGrowBy;
  if (m_nCapacity > INT_MAX - step) ThrowMemoryException();
  const int capacity = m_nCapacity + step;
  std::unique_ptr<CKTransform[]> items = AllocateItems(capacity);
  for (int i = 0; i < m_nCount; ++i) items[i] = m_pItems[i];
  m_pItems = std::move(items);
  m_nCapacity = capacity;
}

void CKTransformList::InsertAt(int index, const CKTransform& item) {
  if (index == -1) index = m_nCount;
  CheckIndex(index, m_nCount + 1);
  const CKTransform copy = item;  // item may be one of this list's own slots
  if (m_nCount == m_nCapacity) Grow();
  for (int i = m_nCount; i > index; --i) m_pItems[i] = m_pItems[i - 1];
  m_pItems[index] = copy;
  ++m_nCount;
  if (index == m_nCount - 1 && !m_bItemsHandedOut) {
    // The matrix is the product of the items in order: the last one multiplies in last.
    CKMatrix3x3 matrix;
    copy.ToMatrix(matrix);
    m_matrix.Multiply(matrix);
  } else {
    Recompute();
  }
}

void CKTransformList::Append(const CKTransform& item) { InsertAt(-1, item); }

void CKTransformList::RemoveAt(int index) {
  CheckIndex(index, m_nCount);
  for (int i = index; i < m_nCount - 1; ++i) m_pItems[i] = m_pItems[i + 1];
  --m_nCount;
  m_pItems[m_nCount].Reset();
  Recompute();
}

void CKTransformList::Clear() {
  for (int i = 0; i < m_nCount; ++i) m_pItems[i].Reset();
  m_nCount = 0;
  m_matrix.SetIdentity();
}

void CKTransformList::Initialize(const CKTransform& item) {
  const CKTransform copy = item;
  Clear();
  if (m_nCapacity == 0) Grow();
  m_pItems[0] = copy;
  m_nCount = 1;
  Recompute();
}

void CKTransformList::Consolidate() {
  Recompute();
  const CKTransform combined(m_matrix);
  Clear();
  if (m_nCapacity == 0) Grow();
  m_pItems[0] = combined;
  m_nCount = 1;
  Recompute();
}

void CKTransformList::Recompute() {
  m_matrix.SetIdentity();
  for (int i = 0; i < m_nCount; ++i) {
    CKMatrix3x3 item;
    m_pItems[i].ToMatrix(item);
    m_matrix.Multiply(item);
  }
}
