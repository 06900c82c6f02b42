#pragma once
// An element's ordered child list (interface id 107). The list holds one reference per child.

#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;

class VIVectorChildMixin : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 107;

  virtual int GetChildCount() = 0;
  // The child with a reference; null for an index outside 0..count-1.
  virtual void GetChildAt(TComPtr<VIVectorObject>& out, int nIndex) = 0;
  // The child after pChild, without a reference; the first child for null or a child that is
  // not in the list; null after the last one.
  virtual VIVectorObject* GetNextChild(VIVectorObject* pChild) = 0;
  // The child before pChild, without a reference; null for the first one and for a child that
  // is not in the list.
  virtual VIVectorObject* GetPreviousChild(VIVectorObject* pChild) = 0;
  // The first child of that element type, without a reference, or null.
  virtual VIVectorObject* FindChildByType(EVObjectType nType) = 0;
  // The list takes a reference to a child it stores. pChild must not be null. 102 when full.
  virtual int AppendChild(VIVectorObject* pChild) = 0;
  // Inserts before the child at nIndex (count appends); 101 for an index outside 0..count.
  virtual int InsertChildAt(int nIndex, VIVectorObject* pChild) = 0;
  // Replaces an existing child and releases it; 101 for an index outside 0..count-1.
  virtual int ReplaceChildAt(int nIndex, VIVectorObject* pChild) = 0;
  // 101 when pChild is not a child.
  virtual int RemoveChild(VIVectorObject* pChild) = 0;
  // Removes and releases the child, closing the gap; an index outside the list changes nothing
  // and also answers 0.
  virtual int RemoveChildAt(int nIndex) = 0;
  // Nulls the slots without releasing or compacting (the caller took the references over);
  // 101 at the first index outside 0..count-1, where it stops.
  virtual int ClearRange(int nFirst, int nNumber) = 0;
  // As RemoveChildAt, but the child is handed out with the list's reference.
  virtual TComPtr<VIVectorObject> DetachChildAt(int nIndex) = 0;
  virtual void RemoveAllChildren() = 0;
  // Empties the list without releasing (the caller took the references over).
  virtual void ClearAll() = 0;
  // First slot holding exactly this pointer; -1 when absent or null.
  virtual int IndexOfChild(VIVectorObject* pChild) = 0;
  virtual bool IsWithinCapacity(int nIndex) = 0;
  // True for 0 <= index < count, also when ClearRange emptied that slot.
  virtual bool HasChildAt(int nIndex) = 0;
};
