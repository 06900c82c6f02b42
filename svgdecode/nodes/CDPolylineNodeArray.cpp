/*
 * Holds an ordered run of owned node pointers in one block from the small-object pool, with a
 * current index that insertions and compaction keep on its node. Insertion goes through Reserve,
 * which makes room before any slot is touched, so a refused call changes neither the order nor the
 * ownership. Removal has two steps: slots are set to null first, then Compact closes the gaps and
 * lowers the count. Between those steps the list may hold null slots below its count.
 */
#include "svgdecode/nodes/CDPolylineNodeArray.h"

#include <algorithm>
#include <new>

#include "platform/KResult.h"
#include "svgdecode/base/SmallObjectPool.h"

CDPolylineNodeArray::CDPolylineNodeArray(int nCapacity, int nMaximum, int nGrowth) {
  if (nCapacity < 0) nCapacity = 1;
  m_nMaximum = nMaximum > nCapacity ? nMaximum : nCapacity;
  m_nGrowth = nGrowth > 0 ? nGrowth : 1;
  // A capacity of 0 still gets one slot. The size passed here must equal m_nCapacity, because the
  // block is later released with that number.
  m_ppNodes = reinterpret_cast<CDPolylineNode**>(KPoolAllocatePointers(static_cast<size_t>(nCapacity > 0 ? nCapacity : 1)));
  if (!m_ppNodes) throw static_cast<KelmErrorCode>(kResultOutOfMemory);
  m_nCapacity = nCapacity > 0 ? nCapacity : 1;
}

CDPolylineNodeArray::~CDPolylineNodeArray() {
  for (int i = m_nCount - 1; i >= 0; --i) delete m_ppNodes[i];
  KPoolFreePointers(reinterpret_cast<void**>(m_ppNodes), static_cast<size_t>(m_nCapacity));
  m_nCount = 0;
  m_nCurrent = -1;
}

int CDPolylineNodeArray::IndexOf(const CDPolylineNode* pNode) const {
  // Slots emptied by DeleteRange hold null until Compact runs, so a search for null would
  // otherwise match one of them.
  if (!pNode) return -1;
  for (int i = 0; i < m_nCount; ++i)
    if (m_ppNodes[i] == pNode) return i;
  return -1;
}

// Grows geometrically (by the growth step at least, never beyond the maximum), so that a list
// built by appending costs linear time.
bool CDPolylineNodeArray::Reserve(long long nCount) {
  if (nCount <= m_nCapacity) return true;
  if (nCount > m_nMaximum) return false;
  // The block doubles unless the growth step is larger: capacity 10 with step 4 gives 20, capacity
  // 3 with step 8 gives 11. A maximum of 15 would cut the 20 to 15.
  long long nNew = m_nCapacity + (m_nCapacity > m_nGrowth ? m_nCapacity : m_nGrowth);
  if (nNew < nCount) nNew = nCount;
  if (nNew > m_nMaximum) nNew = m_nMaximum;
  // The new block is obtained before the old one is released, so a failed allocation leaves the
  // array as it was.
  auto** ppNew = reinterpret_cast<CDPolylineNode**>(KPoolAllocatePointers(static_cast<size_t>(nNew)));
  if (!ppNew) return false;
  std::copy(m_ppNodes, m_ppNodes + m_nCapacity, ppNew);
  KPoolFreePointers(reinterpret_cast<void**>(m_ppNodes), static_cast<size_t>(m_nCapacity));
  m_ppNodes = ppNew;
  m_nCapacity = static_cast<int>(nNew);
  return true;
}

int CDPolylineNodeArray::Add(CDPolylineNode* pNode) { return InsertAt(m_nCount, pNode); }

int CDPolylineNodeArray::InsertAt(int nIndex, CDPolylineNode* pNode) {
  if (nIndex < 0 || nIndex > m_nCount) return KMakeError(kResultBadArgument);
  if (m_nCount >= m_nMaximum || !Reserve(static_cast<long long>(m_nCount) + 1))
    return KMakeError(kResultOutOfMemory);
  // Shifting starts at the top so that no pointer is overwritten before it has moved.
  for (int i = m_nCount; i > nIndex; --i) m_ppNodes[i] = m_ppNodes[i - 1];
  m_ppNodes[nIndex] = pNode;
  ++m_nCount;
  if (m_nCurrent >= nIndex) ++m_nCurrent;
  return kResultOk;
}

int CDPolylineNodeArray::AppendAll(CDPolylineNodeArray& source) { return InsertAll(m_nCount, source); }

int CDPolylineNodeArray::InsertAll(int nIndex, CDPolylineNodeArray& source) {
  // Inserting a list into itself would end with DetachAll forgetting the very nodes just placed.
  if (&source == this) return KMakeError(kResultBadArgument);
  if (nIndex < 0 || nIndex > m_nCount) return KMakeError(kResultBadArgument);
  const int n = source.m_nCount;
  const long long nTotal = static_cast<long long>(m_nCount) + n;
  if (nTotal > m_nMaximum || !Reserve(nTotal)) return KMakeError(kResultOutOfMemory);
  // With 3 nodes, 2 new ones and index 1, slot 2 moves to 4 and slot 1 to 3, which frees slots 1
  // and 2.
  for (int i = m_nCount - 1; i >= nIndex; --i) m_ppNodes[i + n] = m_ppNodes[i];
  for (int i = 0; i < n; ++i) m_ppNodes[nIndex + i] = source.m_ppNodes[i];
  m_nCount += n;
  if (m_nCurrent >= nIndex) m_nCurrent += n;
  // Both arrays point at the same nodes until this call; without it each destructor would delete
  // them.
  source.DetachAll();
  return kResultOk;
}

int CDPolylineNodeArray::DeleteRange(int nFirst, int nNumber) {
  // The 64-bit counter keeps nFirst + nNumber from overflowing. Nodes ahead of a bad index stay
  // deleted, and a number of 0 or less does nothing and succeeds.
  for (long long i = nFirst; i < static_cast<long long>(nFirst) + nNumber; ++i) {
    if (!IsValidIndex(static_cast<int>(i))) return KMakeError(kResultBadArgument);
    delete m_ppNodes[i];
    m_ppNodes[i] = nullptr;
  }
  return kResultOk;
}

int CDPolylineNodeArray::RemoveRange(int nFirst, int nNumber) {
  // Compaction also follows a failed range, since some slots may already have been emptied.
  const int nResult = DeleteRange(nFirst, nNumber);
  Compact();
  return nResult;
}

CDPolylineNode* CDPolylineNodeArray::DetachAt(int nIndex) {
  if (!IsValidIndex(nIndex)) return nullptr;
  CDPolylineNode* p = m_ppNodes[nIndex];
  m_ppNodes[nIndex] = nullptr;
  Compact();
  return p;
}

void CDPolylineNodeArray::Compact() {
  int nWrite = 0;
  int nNewCurrent = -1;
  for (int i = 0; i < m_nCount; ++i) {
    if (!m_ppNodes[i]) continue;
    // The current index follows its node, or the next node kept after a removed one.
    if (nNewCurrent < 0 && m_nCurrent >= 0 && i >= m_nCurrent) nNewCurrent = nWrite;
    m_ppNodes[nWrite++] = m_ppNodes[i];
  }
  for (int i = nWrite; i < m_nCount; ++i) m_ppNodes[i] = nullptr;
  m_nCount = nWrite;
  // With slots A, null, C, null and current 3, no node is kept at or after 3, so the current index
  // becomes 1, the last node. An emptied list gives -1.
  if (m_nCurrent >= 0) m_nCurrent = nNewCurrent >= 0 ? nNewCurrent : m_nCount - 1;
}

void CDPolylineNodeArray::RemoveAll() {
  for (int i = m_nCount - 1; i >= 0; --i) {
    delete m_ppNodes[i];
    m_ppNodes[i] = nullptr;
  }
  m_nCount = 0;
  m_nCurrent = -1;
}

int CDPolylineNodeArray::DetachAll() {
  const int n = m_nCount;
  for (int i = 0; i < m_nCount; ++i) m_ppNodes[i] = nullptr;
  m_nCount = 0;
  m_nCurrent = -1;
  return n;
}

void* CDPolylineNodeArray::operator new(std::size_t nBytes) { return KPoolAllocate(nBytes); }

void* CDPolylineNodeArray::operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
  // As this operator is noexcept, a null result makes the new expression yield null without
  // running the constructor.
  return KPoolTryAllocate(nBytes);
}

void CDPolylineNodeArray::operator delete(void* p, std::size_t nBytes) noexcept { KPoolFree(p, nBytes); }

void CDPolylineNodeArray::operator delete(void* p, const std::nothrow_t&) noexcept { KPoolFreeUnsized(p); }
