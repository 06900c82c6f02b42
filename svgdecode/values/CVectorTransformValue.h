#pragma once
// The transform value (type 103): one transform list, its items as written and the matrix
// they combine to. Item operations are those of CKTransformList, with its index checks (an
// index out of range throws CKException(kResultOutOfMemory) and changes nothing).

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKTransform.h"
#include "geometry/CKTransformList.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTransformValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 98;
  // A copy of the combined matrix.
  virtual void GetMatrix(CKMatrix3x3& out) const = 0;
  virtual int GetCount() const = 0;
  virtual void Clear() = 0;
  // The list becomes this one item.
  virtual void Initialize(const CKTransform& item) = 0;
  virtual CKTransform& GetAt(int nIndex) = 0;
  virtual void InsertAt(int nIndex, const CKTransform& item) = 0;
  virtual void SetAt(int nIndex, const CKTransform& item) = 0;
  virtual void RemoveAt(int nIndex) = 0;
  virtual void Append(const CKTransform& item) = 0;
  // One matrix item holding the combined matrix.
  virtual void Consolidate() = 0;
};

class CVectorTransformValue final
    : public TVectorValueBase<CVectorTransformValue, VIVectorTransformValue> {
 public:
  static constexpr VectorValueType kTypeId = 103;

  void GetMatrix(CKMatrix3x3& out) const override { out = m_list.GetMatrix(); }
  int GetCount() const override { return m_list.GetCount(); }
  void Clear() override { m_list.Clear(); }
  void Initialize(const CKTransform& item) override { m_list.Initialize(item); }
  CKTransform& GetAt(int nIndex) override { return m_list.GetAt(nIndex); }
  void InsertAt(int nIndex, const CKTransform& item) override { m_list.InsertAt(nIndex, item); }
  void SetAt(int nIndex, const CKTransform& item) override { m_list.SetAt(nIndex, item); }
  void RemoveAt(int nIndex) override { m_list.RemoveAt(nIndex); }
  void Append(const CKTransform& item) override { m_list.Append(item); }
  void Consolidate() override { m_list.Consolidate(); }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; 0 when both lists hold the same items (same types, arguments within
  // 1e-6), so a value equals its copy. Otherwise -1 or 1 by the first difference: the count,
  // then item by item the type, the argument count and the arguments.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CKTransformList m_list;  // no items, identity matrix
};

using CVectorTransformValueConstructor = TVectorValueConstructor<CVectorTransformValue>;
