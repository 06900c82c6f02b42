/*
 * Keeps an ordered list of transforms together with their matrix product. Appending normally
 * multiplies one more matrix in, while replacing, removing or inserting earlier rebuilds the
 * product with Recompute. An item changed through the non-const GetAt does not update the product,
 * so call Recompute before reading GetMatrix.
 */
#include "geometry/CKTransformList.h"

#include <climits>
#include <new>
#include <utility>

#include "platform/KResult.h"

namespace {

[[noreturn]] void ThrowMemoryException() { throw CKException(KMakeError(kResultOutOfMemory)); }

}  // namespace

CKTransformList::CKTransformList() : m_nCapacity(kInitialCapacity), m_nGrowBy(kGrowBy) {}

// Delegating first sets m_nCapacity, which operator= reads.
CKTransformList::CKTransformList(const CKTransformList& other) : CKTransformList() { *this = other; }

CKTransformList& CKTransformList::operator=(const CKTransformList& other) {
  // Without this, Clear would empty the source as well.
  if (this == &other) return *this;
  Clear();
  while (m_nCapacity < other.GetCount()) Grow();
  try {
    m_items = other.m_items;
  } catch (const std::bad_alloc&) {
    ThrowMemoryException();
  }
  m_matrix = other.m_matrix;
  return *this;
}

CKTransformList::~CKTransformList() = default;

void CKTransformList::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) ThrowMemoryException();
}

CKTransform& CKTransformList::GetAt(int index) {
  CheckIndex(index, GetCount());
  m_bItemsHandedOut = true;
  return m_items[static_cast<size_t>(index)];
}

const CKTransform& CKTransformList::GetAt(int index) const {
  CheckIndex(index, GetCount());
  return m_items[static_cast<size_t>(index)];
}

void CKTransformList::SetAt(int index, const CKTransform& item) {
  CheckIndex(index, GetCount());
  m_items[static_cast<size_t>(index)] = item;
  Recompute();
}

void CKTransformList::Grow() {
  // Tested by subtraction, because adding first could overflow int.
  if (m_nCapacity > INT_MAX - m_nGrowBy) ThrowMemoryException();
  m_nCapacity += m_nGrowBy;
}

void CKTransformList::InsertAt(int index, const CKTransform& item) {
  if (index == -1) index = GetCount();
  CheckIndex(index, GetCount() + 1);
  // The copy is read again after the insert, when item could dangle if the vector moved its
  // storage.
  const CKTransform copy = item;  // item may be one of this list's own items
  if (GetCount() == m_nCapacity) Grow();
  try {
    m_items.insert(m_items.begin() + index, copy);
  } catch (const std::bad_alloc&) {
    ThrowMemoryException();
  }
  // The count already includes the new item here. After a hand-out the old product may be stale,
  // so it is rebuilt.
  if (index == GetCount() - 1 && !m_bItemsHandedOut) {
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
  CheckIndex(index, GetCount());
  m_items.erase(m_items.begin() + index);
  Recompute();
}

void CKTransformList::Clear() {
  m_items.clear();
  m_matrix.SetIdentity();
}

void CKTransformList::Initialize(const CKTransform& item) {
  // Clear would destroy item if it belongs to this list.
  const CKTransform copy = item;
  Clear();
  m_items.push_back(copy);
  Recompute();
}

void CKTransformList::Consolidate() {
  // Picks up edits made through GetAt before the items are replaced.
  Recompute();
  const CKTransform combined(m_matrix);
  Clear();
  m_items.push_back(combined);
  Recompute();
}

// For translate(10, 0) scale(2) the product is T x S: x = 1 scales to 2, then moves to 12.
void CKTransformList::Recompute() {
  m_matrix.SetIdentity();
  for (const CKTransform& transform : m_items) {
    CKMatrix3x3 item;
    transform.ToMatrix(item);
    m_matrix.Multiply(item);
  }
}
