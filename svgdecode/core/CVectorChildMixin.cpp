/*
 * Keeps an element's children by passing most calls on to one collection, which holds the order
 * and one reference per stored child. The methods that store a child turn null away themselves,
 * because the collection would accept it. Null slots can still come from ClearRange, so the loops
 * here test for them. GetNextChild also remembers a slot between calls, while Assign and Compare
 * work through the children's own CloneObject and Compare.
 */
#include "svgdecode/core/CVectorChildMixin.h"

#include "svgdecode/core/VIVectorObject.h"

CVectorChildMixin::~CVectorChildMixin() = default;

void CVectorChildMixin::GetChildAt(TComPtr<VIVectorObject>& out, int nIndex) {
  out = m_children.GetAt(nIndex);
}

VIVectorObject* CVectorChildMixin::GetNextChild(VIVectorObject* pChild) {
  // A walk asks for the child after the one it was given last: that slot is checked first, so
  // a walk costs one step per child, and a child the list holds twice is passed once per slot.
  // Anything else is looked up; an unknown or null child gives the first child (IndexOf
  // answers -1).
  int nIndex = -1;
  // With children A, B, A, C the second A is answered from slot 2, so the next call matches there
  // and gives C; a lookup alone would find slot 0 and return B again without end. The pointer is
  // compared too, because the list may have changed since the slot was stored.
  if (pChild && m_nWalk >= 0 && m_nWalk < m_children.GetCount() && m_children.GetAt(m_nWalk) == pChild)
    nIndex = m_nWalk;
  else if (pChild)
    nIndex = m_children.IndexOf(pChild);
  // After the last child this equals the count, for which GetAt answers null; a call with null
  // then starts over at slot 0.
  m_nWalk = nIndex + 1;
  return m_children.GetAt(m_nWalk);
}

VIVectorObject* CVectorChildMixin::GetPreviousChild(VIVectorObject* pChild) {
  const int nIndex = m_children.IndexOf(pChild);
  // The first child and an unknown or null one (index -1) all give null.
  return nIndex > 0 ? m_children.GetAt(nIndex - 1) : nullptr;
}

VIVectorObject* CVectorChildMixin::FindChildByType(EVObjectType nType) {
  for (int i = 0; i < m_children.GetCount(); ++i) {
    VIVectorObject* pChild = m_children.GetAt(i);
    if (pChild && pChild->GetTypeId() == nType) return pChild;
  }
  return nullptr;
}

int CVectorChildMixin::AppendChild(VIVectorObject* pChild) {
  if (!pChild) return KMakeError(kResultBadArgument);
  return m_children.Append(pChild);
}

int CVectorChildMixin::InsertChildAt(int nIndex, VIVectorObject* pChild) {
  if (!pChild) return KMakeError(kResultBadArgument);
  return m_children.InsertAt(nIndex, pChild);
}

int CVectorChildMixin::ReplaceChildAt(int nIndex, VIVectorObject* pChild) {
  if (!pChild) return KMakeError(kResultBadArgument);
  return m_children.ReplaceAt(nIndex, pChild);
}

int CVectorChildMixin::RemoveChild(VIVectorObject* pChild) {
  const int nIndex = m_children.IndexOf(pChild);
  if (nIndex < 0) return KMakeError(kResultBadArgument);
  return RemoveChildAt(nIndex);
}

int CVectorChildMixin::RemoveChildAt(int nIndex) {
  m_children.RemoveAt(nIndex);
  return kResultOk;
}

int CVectorChildMixin::ClearRange(int nFirst, int nNumber) {
  return m_children.ClearRange(nFirst, nNumber);
}

TComPtr<VIVectorObject> CVectorChildMixin::DetachChildAt(int nIndex) {
  TComPtr<VIVectorObject> child;
  // Attach takes over the reference the list held, so nothing is added or released here.
  child.Attach(m_children.DetachAt(nIndex));
  return child;
}

VIVectorUnknown* CVectorChildMixin::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorChildMixin> other;
  other.QueryFrom(pOther);
  // Without this test, assigning an object to itself would append a clone of each child and double
  // the list.
  if (!other || other.Get() == static_cast<VIVectorChildMixin*>(this)) return this;
  TComPtr<VIVectorObject> self;
  self.QueryFrom(this);
  const int nCount = other->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    other->GetChildAt(child, i);
    if (!child) continue;
    TComPtr<VIVectorObject> clone = child->CloneObject();
    // A child that cannot be cloned or stored is skipped and the rest are still copied; only
    // stored clones get a parent.
    if (!clone || AppendChild(clone.Get()) != kResultOk) continue;
    if (self) clone->SetParent(self.Get());
  }
  return this;
}

int CVectorChildMixin::Compare(VIVectorUnknown* pOther) {
  TComPtr<VIVectorChildMixin> other;
  other.QueryFrom(pOther);
  if (!other) return -1;  // not a parent of children: never equal
  const int nCount = GetChildCount();
  const int nOtherCount = other->GetChildCount();
  if (nCount != nOtherCount) return nCount < nOtherCount ? -1 : 1;
  for (int i = 0; i < nCount; ++i) {
    VIVectorObject* pChild = m_children.GetAt(i);
    TComPtr<VIVectorObject> otherChild;
    other->GetChildAt(otherChild, i);
    if (!pChild || !otherChild) {
      if (pChild || otherChild) return -1;
      continue;
    }
    // A child's result of 1 also becomes -1, so with equal counts the answer tells equal from
    // different but gives no order.
    if (pChild->Compare(otherChild.Get()) != 0) return -1;
  }
  return 0;
}
