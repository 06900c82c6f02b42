#pragma once
// The growable array of node pointers under a node list. It owns the nodes it holds: removing
// a node deletes it, detaching hands it back to the caller. Slots from the count on are null.
// Result codes: 0, 101 bad index, 102 full or out of memory.

#include <cstddef>
#include <new>

#include "svgdecode/nodes/CDPolylineNode.h"

class CDPolylineNodeArray {
 public:
  // A negative capacity is taken as 1 and the maximum is at least the capacity. Throws
  // KelmErrorCode 102 when the slots cannot be allocated.
  CDPolylineNodeArray(int nCapacity, int nMaximum, int nGrowth);
  CDPolylineNodeArray(const CDPolylineNodeArray&) = delete;
  CDPolylineNodeArray& operator=(const CDPolylineNodeArray&) = delete;
  // Deletes the nodes from the last to the first.
  virtual ~CDPolylineNodeArray();

  // A document holds a node list per path: the lists come from the small-object pool.
  static void* operator new(std::size_t nBytes);
  static void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, std::size_t nBytes) noexcept;
  // Frees what a nothrow new took when the constructor threw.
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

  int GetCount() const { return m_nCount; }
  int GetMaximum() const { return m_nMaximum; }
  int GetCurrent() const { return m_nCurrent; }
  void SetCurrent(int nIndex) { m_nCurrent = nIndex; }
  bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount; }
  // Null for an index outside 0..count-1.
  CDPolylineNode* GetAt(int nIndex) const { return IsValidIndex(nIndex) ? m_ppNodes[nIndex] : nullptr; }
  // -1 when absent or null.
  int IndexOf(const CDPolylineNode* pNode) const;

  // Takes the node over on success; on failure the caller keeps it.
  int Add(CDPolylineNode* pNode);
  // Inserts before index (index == count appends); the current index moves up when at or after.
  int InsertAt(int nIndex, CDPolylineNode* pNode);
  // Moves every node of source to the end (or to nIndex); source ends empty. 102, nothing moved,
  // when the total would exceed the maximum.
  int AppendAll(CDPolylineNodeArray& source);
  int InsertAll(int nIndex, CDPolylineNodeArray& source);
  // Deletes the nodes nFirst..nFirst+nNumber-1 and leaves their slots null (101 at the first
  // bad index, where it stops). RemoveRange also compacts.
  int DeleteRange(int nFirst, int nNumber);
  int RemoveRange(int nFirst, int nNumber);
  // Takes the node out without deleting it and compacts; null for a bad index.
  CDPolylineNode* DetachAt(int nIndex);
  // Closes the null slots keeping order; the current index follows its node.
  void Compact();
  void RemoveAll();
  // Forgets every node without deleting it; returns the old count.
  int DetachAll();

 private:
  bool Reserve(long long nCount);

  int m_nCount = 0;
  CDPolylineNode** m_ppNodes = nullptr;
  int m_nMaximum = 0;
  int m_nCapacity = 0;
  int m_nGrowth = 1;
  int m_nCurrent = -1;
};
