/*
 * Keeps the values in a doubly linked list, with a hash set of the live nodes beside it.
 * Insertions go through Link and removals through RemoveAt, and these two keep the links, head,
 * tail, count and set in step. A position is a plain node pointer, so the operations that take one
 * look it up in the set before they read through it. Values are reference counted: the list holds
 * one reference per non-null entry, and GetAt and GetNext add another for the caller.
 */
#include "svgdecode/values/CVectorValueListValue.h"

#include "svgdecode/base/TComPtr.h"

#include <new>

struct SValueListNode {
  SValueListNode* pPrev;
  SValueListNode* pNext;
  VIVectorValue* pValue;  // one reference, or null
};

CVectorValueListValue::~CVectorValueListValue() { RemoveAll(); }

bool CVectorValueListValue::Contains(ValueListPosition pos) const {
  // Only the address is looked up and pos is not dereferenced, so the pointer of an already
  // deleted node can be asked about.
  return pos && m_entries.count(pos) != 0;
}

// The two neighbours must be adjacent nodes of this list. A null pPrev makes the new node the
// head, a null pNext makes it the tail, and in an empty list both are null.
ValueListPosition CVectorValueListValue::Link(SValueListNode* pPrev, SValueListNode* pNext,
                                              VIVectorValue* pValue) {
  SValueListNode* pNode = new SValueListNode{pPrev, pNext, pValue};
  m_entries.insert(pNode);
  if (pValue) pValue->AddRef();
  (pPrev ? pPrev->pNext : m_pHead) = pNode;
  (pNext ? pNext->pPrev : m_pTail) = pNode;
  ++m_nCount;
  return pNode;
}

ValueListPosition CVectorValueListValue::AddTail(VIVectorValue* pValue) {
  return Link(m_pTail, nullptr, pValue);
}

ValueListPosition CVectorValueListValue::InsertAfter(ValueListPosition pos, VIVectorValue* pValue) {
  if (!pos) return Link(m_pTail, nullptr, pValue);
  if (!Contains(pos)) return nullptr;
  return Link(pos, pos->pNext, pValue);
}

ValueListPosition CVectorValueListValue::InsertBefore(ValueListPosition pos, VIVectorValue* pValue) {
  if (!pos) return Link(nullptr, m_pHead, pValue);
  if (!Contains(pos)) return nullptr;
  return Link(pos->pPrev, pos, pValue);
}

VIVectorValue* CVectorValueListValue::GetAt(ValueListPosition pos) const {
  if (!Contains(pos) || !pos->pValue) return nullptr;
  pos->pValue->AddRef();
  return pos->pValue;
}

void CVectorValueListValue::SetAt(ValueListPosition pos, VIVectorValue* pValue) {
  if (!pValue || !Contains(pos)) return;
  // The new reference is taken first because pValue may be the value already stored here;
  // releasing that first could destroy it.
  pValue->AddRef();
  VIVectorValue* pOld = pos->pValue;
  pos->pValue = pValue;
  if (pOld) pOld->Release();
}

VIVectorValue* CVectorValueListValue::GetNext(ValueListPosition& pos) const {
  if (!Contains(pos)) {
    pos = nullptr;
    return nullptr;
  }
  VIVectorValue* pValue = pos->pValue;
  if (pValue) pValue->AddRef();
  // A null entry also returns null, so a loop has to test pos for the end of the list, not the
  // returned value.
  pos = pos->pNext;
  return pValue;
}

VIVectorValue* CVectorValueListValue::RemoveAt(ValueListPosition pos) {
  if (!Contains(pos)) return nullptr;
  (pos->pPrev ? pos->pPrev->pNext : m_pHead) = pos->pNext;
  (pos->pNext ? pos->pNext->pPrev : m_pTail) = pos->pPrev;
  --m_nCount;
  // There is no Release here: the list's reference passes to the caller with the pointer.
  VIVectorValue* pValue = pos->pValue;
  // The node leaves the set before it is deleted, so Contains refuses this position from now on.
  m_entries.erase(pos);
  delete pos;
  return pValue;
}

void CVectorValueListValue::RemoveAll() {
  // The loop tests the head and not the returned value, since RemoveAt also returns null for a
  // null entry.
  while (m_pHead) {
    if (VIVectorValue* pValue = RemoveAt(m_pHead)) pValue->Release();
  }
}

ValueListPosition CVectorValueListValue::FindIndex(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  // The range check above guarantees enough nodes: index 2 takes two steps from the head, which a
  // count of at least 3 allows.
  SValueListNode* p = m_pHead;
  while (nIndex-- > 0) p = p->pNext;
  return p;
}

ValueListPosition CVectorValueListValue::Find(const VIVectorValue* pValue) const {
  for (SValueListNode* p = m_pHead; p; p = p->pNext)
    if (p->pValue == pValue) return p;
  return nullptr;
}

HRESULT CVectorValueListValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorValueListValue>(this, riid, ppv);
}

void CVectorValueListValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorValueListValue* pOther = AsSameKind<CVectorValueListValue>(pSource);
  // Copying a list onto itself would empty it before its entries were read.
  if (!pOther || pOther == this) return;
  RemoveAll();
  for (const SValueListNode* p = pOther->m_pHead; p; p = p->pNext) {
    if (!p->pValue) continue;
    TComPtr<VIVectorUnknown> pClone;
    pClone.Attach(p->pValue->Clone());
    TComPtr<VIVectorValue> pCopy;
    pCopy.QueryFrom(pClone.Get());
    // AddTail adds the list's own reference, so one remains after pClone and pCopy let go of
    // theirs. Null entries were skipped above: a source of A, null, B yields two entries.
    if (pCopy) AddTail(pCopy.Get());
  }
}

VIVectorUnknown* CVectorValueListValue::Clone() {
  CVectorValueListValue* pClone = new (std::nothrow) CVectorValueListValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorValueListValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorValueListValue* pList = AsSameKind<CVectorValueListValue>(pOther);
  if (!pList) return -1;
  if (m_nCount != pList->m_nCount) return m_nCount < pList->m_nCount ? -1 : 1;
  for (const SValueListNode *pMine = m_pHead, *pTheirs = pList->m_pHead; pMine && pTheirs;
       pMine = pMine->pNext, pTheirs = pTheirs->pNext) {
    // Two null entries count as equal and the walk goes on.
    if (!pMine->pValue || !pTheirs->pValue) {
      if (pMine->pValue != pTheirs->pValue) return -1;
      continue;
    }
    if (int nResult = pTheirs->pValue->Compare(pMine->pValue)) return nResult;
  }
  return 0;
}
