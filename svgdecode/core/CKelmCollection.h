#pragma once
// A growable array of object-model interface pointers that holds one reference per stored
// pointer. Property lists, child lists and path-node lists are instances. Slots from the count
// on are always null; ClearRange may leave null slots inside the used range until Compact.
// A collection made with capacity 0 allocates nothing until the first item arrives, and a full
// one grows by its growth step or by its capacity, whichever is larger, so appending n items
// copies O(n) pointers in all.

#include <climits>
#include <new>

#include "platform/KResult.h"
#include "svgdecode/base/SmallObjectPool.h"

template <class T>
class CKelmCollection {
 public:
  // A negative capacity is taken as 1. Throws KelmErrorCode 102 when the first slots cannot
  // be allocated.
  CKelmCollection(int nCapacity, int nMaximum, int nGrowth);
  ~CKelmCollection();
  CKelmCollection(const CKelmCollection&) = delete;
  CKelmCollection& operator=(const CKelmCollection&) = delete;

  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  int GetMaximum() const { return m_nMaximum; }
  int GetCurrent() const { return m_nCurrent; }
  void SetCurrent(int nIndex) { m_nCurrent = nIndex; }
  bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount; }
  bool IsWithinCapacity(int nIndex) const { return nIndex >= 0 && nIndex < m_nCapacity; }
  // The item without a reference; null for an index outside 0..count-1.
  T* GetAt(int nIndex) const { return IsValidIndex(nIndex) ? m_ppItems[nIndex] : nullptr; }
  T* const* GetData() const { return m_ppItems; }
  // First slot holding exactly this pointer; -1 when absent or null.
  int IndexOf(const T* pItem) const;

  // Stores after the last item and takes a reference; 102 when full or out of memory (nothing
  // stored, no reference taken).
  int Append(T* pItem);
  // Inserts before the item at the index (index == count appends); 101 for a bad index.
  int InsertAt(int nIndex, T* pItem);
  // Puts the item into an existing slot and releases what was there; 101 for a bad index.
  int ReplaceAt(int nIndex, T* pItem);
  // Empties the slot, closes the gap and hands the item out with the list's reference; null
  // for an index outside the list.
  T* DetachAt(int nIndex);
  // As DetachAt, then releases the item. An index outside the list changes nothing.
  void RemoveAt(int nIndex);
  // Nulls the slots without releasing or compacting (the caller took the references over).
  // 101 at the first index outside 0..count-1, where it stops.
  int ClearRange(int nFirst, int nNumber);
  // Releases and nulls the slots (101 as ClearRange), then compacts.
  int RemoveRange(int nFirst, int nNumber);
  // Removes the null slots, keeping the order; the current index follows its item.
  void Compact();
  // Releases every item; count 0, current -1.
  void RemoveAll();
  // Nulls every slot without releasing; count 0, current -1.
  void ClearAll();

 private:
  bool Grow();

  int m_nCount = 0;
  T** m_ppItems = nullptr;
  int m_nMaximum = 0;
  int m_nCapacity = 0;
  int m_nGrowth = 0;
  int m_nCurrent = -1;
};

// Items are object-model interfaces: AddRef and Release act on the object's one count.
template <class T>
inline void KCollectionRetain(T* p) {
  p->AddRef();
}
template <class T>
inline void KCollectionRelease(T* p) {
  p->Release();
}

template <class T>
CKelmCollection<T>::CKelmCollection(int nCapacity, int nMaximum, int nGrowth) {
  if (nCapacity < 0) nCapacity = 1;
  if (nMaximum < nCapacity) nMaximum = nCapacity;
  if (nCapacity > 0) {
    m_ppItems = reinterpret_cast<T**>(KPoolAllocatePointers(static_cast<size_t>(nCapacity)));
    if (!m_ppItems) throw static_cast<KelmErrorCode>(kResultOutOfMemory);
  }
  m_nCapacity = nCapacity;
  m_nMaximum = nMaximum;
  m_nGrowth = nGrowth > 0 ? nGrowth : 1;
}

template <class T>
CKelmCollection<T>::~CKelmCollection() {
  for (int i = m_nCount - 1; i >= 0; --i) {
    T* p = m_ppItems[i];
    m_ppItems[i] = nullptr;
    if (p) KCollectionRelease(p);
  }
  KPoolFreePointers(reinterpret_cast<void**>(m_ppItems), static_cast<size_t>(m_nCapacity));
}

template <class T>
int CKelmCollection<T>::IndexOf(const T* pItem) const {
  if (!pItem) return -1;
  for (int i = 0; i < m_nCount; ++i)
    if (m_ppItems[i] == pItem) return i;
  return -1;
}

template <class T>
bool CKelmCollection<T>::Grow() {
  if (m_nCount < m_nCapacity) return true;
  if (m_nCount >= m_nMaximum) return false;
  long long nNew = static_cast<long long>(m_nCapacity) + (m_nCapacity > m_nGrowth ? m_nCapacity : m_nGrowth);
  if (nNew > m_nMaximum) nNew = m_nMaximum;
  T** ppNew = reinterpret_cast<T**>(KPoolAllocatePointers(static_cast<size_t>(nNew)));
  if (!ppNew) return false;
  for (int i = 0; i < m_nCount; ++i) ppNew[i] = m_ppItems[i];
  KPoolFreePointers(reinterpret_cast<void**>(m_ppItems), static_cast<size_t>(m_nCapacity));
  m_ppItems = ppNew;
  m_nCapacity = static_cast<int>(nNew);
  return true;
}

template <class T>
int CKelmCollection<T>::Append(T* pItem) {
  return InsertAt(m_nCount, pItem);
}

template <class T>
int CKelmCollection<T>::InsertAt(int nIndex, T* pItem) {
  if (nIndex < 0 || nIndex > m_nCount) return KMakeError(kResultBadArgument);
  if (m_nCount >= m_nMaximum || !Grow()) return KMakeError(kResultOutOfMemory);
  for (int i = m_nCount; i > nIndex; --i) m_ppItems[i] = m_ppItems[i - 1];
  m_ppItems[nIndex] = pItem;
  ++m_nCount;
  if (m_nCurrent >= nIndex) ++m_nCurrent;
  if (pItem) KCollectionRetain(pItem);
  return kResultOk;
}

template <class T>
int CKelmCollection<T>::ReplaceAt(int nIndex, T* pItem) {
  if (!IsValidIndex(nIndex)) return KMakeError(kResultBadArgument);
  T* pOld = m_ppItems[nIndex];
  if (pItem) KCollectionRetain(pItem);
  m_ppItems[nIndex] = pItem;
  if (pOld) KCollectionRelease(pOld);
  return kResultOk;
}

template <class T>
T* CKelmCollection<T>::DetachAt(int nIndex) {
  if (!IsValidIndex(nIndex)) return nullptr;
  T* p = m_ppItems[nIndex];
  m_ppItems[nIndex] = nullptr;
  Compact();
  return p;
}

template <class T>
void CKelmCollection<T>::RemoveAt(int nIndex) {
  T* p = DetachAt(nIndex);
  if (p) KCollectionRelease(p);
}

template <class T>
int CKelmCollection<T>::ClearRange(int nFirst, int nNumber) {
  for (int i = nFirst; i < nFirst + nNumber; ++i) {
    if (!IsValidIndex(i)) return KMakeError(kResultBadArgument);
    m_ppItems[i] = nullptr;
  }
  return kResultOk;
}

template <class T>
int CKelmCollection<T>::RemoveRange(int nFirst, int nNumber) {
  int nResult = kResultOk;
  for (int i = nFirst; i < nFirst + nNumber; ++i) {
    if (!IsValidIndex(i)) {
      nResult = KMakeError(kResultBadArgument);
      break;
    }
    T* p = m_ppItems[i];
    m_ppItems[i] = nullptr;
    if (p) KCollectionRelease(p);
  }
  Compact();
  return nResult;
}

template <class T>
void CKelmCollection<T>::Compact() {
  int nWrite = 0;
  int nNewCurrent = -1;
  for (int i = 0; i < m_nCount; ++i) {
    if (!m_ppItems[i]) continue;
    // The current index follows its item, or moves to the next item kept after it.
    if (nNewCurrent < 0 && m_nCurrent >= 0 && i >= m_nCurrent) nNewCurrent = nWrite;
    m_ppItems[nWrite++] = m_ppItems[i];
  }
  for (int i = nWrite; i < m_nCount; ++i) m_ppItems[i] = nullptr;
  m_nCount = nWrite;
  if (m_nCurrent >= 0) {
    if (nNewCurrent < 0) nNewCurrent = m_nCount - 1;
    m_nCurrent = nNewCurrent;
  }
}

template <class T>
void CKelmCollection<T>::RemoveAll() {
  for (int i = m_nCount - 1; i >= 0; --i) {
    T* p = m_ppItems[i];
    m_ppItems[i] = nullptr;
    if (p) KCollectionRelease(p);
  }
  m_nCount = 0;
  m_nCurrent = -1;
}

template <class T>
void CKelmCollection<T>::ClearAll() {
  for (int i = 0; i < m_nCount; ++i) m_ppItems[i] = nullptr;
  m_nCount = 0;
  m_nCurrent = -1;
}

// The extended collection adds only its constructor defaults: no slots until the first item,
// then 4, doubling from there.
template <class T>
class CKelmExtendedCollection : public CKelmCollection<T> {
 public:
  explicit CKelmExtendedCollection(int nCapacity = 0, int nMaximum = INT_MAX, int nGrowth = 4)
      : CKelmCollection<T>(nCapacity, nMaximum, nGrowth) {}
};
