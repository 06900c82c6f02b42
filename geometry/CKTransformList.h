#pragma once
// An SVG transform list: the ordered items as written and the matrix they combine to (the first
// item is the outermost transform). The capacity starts at 256 items and grows by 256 when the
// list is full; only the items in use are stored, so an empty or short list costs little to
// make, copy and free (animations make one per frame). An index outside the allowed range
// throws CKException(kResultOutOfMemory), the collections' memory exception, and leaves the
// list unchanged. Appending multiplies the new item into the matrix instead of recomputing it,
// unless an item was handed out for change (GetAt), so a list of n items is built in O(n).

#include <vector>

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
  int GetCount() const { return static_cast<int>(m_items.size()); }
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

  std::vector<CKTransform> m_items;  // exactly the items in use
  int m_nCapacity;
  int m_nGrowBy;
  CKMatrix3x3 m_matrix;
  bool m_bItemsHandedOut = false;  // an item may have changed behind the matrix's back
};
