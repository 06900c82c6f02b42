#pragma once
// An SVG transform list: the ordered items as written and the matrix they combine to (the first
// item is the outermost transform). The items stand in one array that starts with 256 default
// items and grows by 256 when full; slots beyond the count always hold default items. An index
// outside the allowed range throws CKException(kResultOutOfMemory), the collections' memory
// exception, and leaves the list unchanged.

#include <memory>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKTransform.h"

class CKTransformList {
 public:
  enum { kInitialCapacity = 256, kGrowBy = 256 };

  CKTransformList();
  CKTransformList(const CKTransformList& other);
  CKTransformList& operator=(const CKTransformList& other);
  ~CKTransformList();

  const CKMatrix3x3& GetMatrix() const { return m_matrix; }
  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }

  // 0 <= index < count.
  CKTransform& GetAt(int index);
  const CKTransform& GetAt(int index) const;
  void SetAt(int index, const CKTransform& item);
  // 0 <= index <= count, -1 meaning the end; later items move up.
  void InsertAt(int index, const CKTransform& item);
  void Append(const CKTransform& item);
  // 0 <= index < count; later items move down and the freed slot is reset.
  void RemoveAt(int index);
  void Clear();
  // The list becomes this one item.
  void Initialize(const CKTransform& item);
  // Recomputes, then replaces all items by one matrix item holding the combined matrix.
  void Consolidate();
  void Recompute();

 private:
  void CheckIndex(int index, int limit) const;
  void Grow();

  std::unique_ptr<CKTransform[]> m_pItems;
  int m_nCount;
  int m_nCapacity;
  int m_nGrowBy;
  CKMatrix3x3 m_matrix;
};
