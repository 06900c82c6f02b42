#pragma once
// The value of `values`: an ordered list of attribute values of any kind through which an
// animation runs. Each non-null entry holds one reference; entries may be null. Positions stay
// valid until their entry is removed; a position that is not an entry of this list is refused.

#include <unordered_set>

#include "svgdecode/values/VVectorValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

struct SValueListNode;
// An entry of a value list, or null (before the head, after the tail, or not found).
using ValueListPosition = SValueListNode*;

class VIVectorValueListValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 102;
  // The Add and Insert operations add a reference to a non-null value and return its position.
  virtual ValueListPosition AddTail(VIVectorValue* pValue) = 0;
  // A null position appends at the tail.
  virtual ValueListPosition InsertAfter(ValueListPosition pos, VIVectorValue* pValue) = 0;
  // A null position inserts at the head.
  virtual ValueListPosition InsertBefore(ValueListPosition pos, VIVectorValue* pValue) = 0;
  // The entry with a reference for the caller; null for a null entry.
  virtual VIVectorValue* GetAt(ValueListPosition pos) const = 0;
  // Stores pValue (not null) with a reference and releases the entry's old value.
  virtual void SetAt(ValueListPosition pos, VIVectorValue* pValue) = 0;
  virtual int GetCount() const = 0;
  virtual ValueListPosition GetHeadPosition() const = 0;
  // The entry at pos with a reference for the caller; pos moves on (null after the tail).
  virtual VIVectorValue* GetNext(ValueListPosition& pos) const = 0;
  // Unlinks the entry and hands its reference to the caller, who releases it.
  virtual VIVectorValue* RemoveAt(ValueListPosition pos) = 0;
  // Removes every entry, releasing each.
  virtual void RemoveAll() = 0;
  // The position of the zero-based index; null outside 0..count-1.
  virtual ValueListPosition FindIndex(int nIndex) const = 0;
  // The first entry holding this very pointer (identity, not Compare), or null.
  virtual ValueListPosition Find(const VIVectorValue* pValue) const = 0;
};

class CVectorValueListValue final : public VVectorValue, public virtual VIVectorValueListValue {
 public:
  static constexpr VectorValueType kTypeId = 106;
  CVectorValueListValue() = default;
  ~CVectorValueListValue() override;

  ValueListPosition AddTail(VIVectorValue* pValue) override;
  ValueListPosition InsertAfter(ValueListPosition pos, VIVectorValue* pValue) override;
  ValueListPosition InsertBefore(ValueListPosition pos, VIVectorValue* pValue) override;
  VIVectorValue* GetAt(ValueListPosition pos) const override;
  void SetAt(ValueListPosition pos, VIVectorValue* pValue) override;
  int GetCount() const override { return m_nCount; }
  ValueListPosition GetHeadPosition() const override { return m_pHead; }
  VIVectorValue* GetNext(ValueListPosition& pos) const override;
  VIVectorValue* RemoveAt(ValueListPosition pos) override;
  void RemoveAll() override;
  ValueListPosition FindIndex(int nIndex) const override;
  ValueListPosition Find(const VIVectorValue* pValue) const override;

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // A deep copy of another value list: the old entries are released, the source's non-null
  // entries cloned. Anything else copies nothing.
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // -1 for another kind. By count first (fewer -1, more 1); then entry by entry, the other
  // list's entry compared with this one's; a null against a value -1.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  bool Contains(ValueListPosition pos) const;
  ValueListPosition Link(SValueListNode* pPrev, SValueListNode* pNext, VIVectorValue* pValue);

  SValueListNode* m_pHead = nullptr;
  SValueListNode* m_pTail = nullptr;
  int m_nCount = 0;
  // The entries, so that a position is checked without walking the list.
  std::unordered_set<const SValueListNode*> m_entries;
};

using CVectorValueListValueConstructor = TVectorValueConstructor<CVectorValueListValue>;
