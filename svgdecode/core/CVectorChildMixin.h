#pragma once
// The child-list part of every element. Children are held in document order with one reference
// each; linking a child also means setting its parent, which the caller does.

#include "svgdecode/core/CVectorObjectCollection.h"
#include "svgdecode/core/VIVectorChildMixin.h"

class CVectorChildMixin : public virtual VIVectorChildMixin {
 public:
  int GetChildCount() override { return m_children.GetCount(); }
  void GetChildAt(TComPtr<VIVectorObject>& out, int nIndex) override;
  VIVectorObject* GetNextChild(VIVectorObject* pChild) override;
  VIVectorObject* GetPreviousChild(VIVectorObject* pChild) override;
  VIVectorObject* FindChildByType(EVObjectType nType) override;
  int AppendChild(VIVectorObject* pChild) override;
  int InsertChildAt(int nIndex, VIVectorObject* pChild) override;
  int ReplaceChildAt(int nIndex, VIVectorObject* pChild) override;
  int RemoveChild(VIVectorObject* pChild) override;
  int RemoveChildAt(int nIndex) override;
  int ClearRange(int nFirst, int nNumber) override;
  TComPtr<VIVectorObject> DetachChildAt(int nIndex) override;
  void RemoveAllChildren() override { m_children.RemoveAll(); }
  void ClearAll() override { m_children.ClearAll(); }
  int IndexOfChild(VIVectorObject* pChild) override { return m_children.IndexOf(pChild); }
  bool IsWithinCapacity(int nIndex) override { return m_children.IsWithinCapacity(nIndex); }
  bool HasChildAt(int nIndex) override { return m_children.IsValidIndex(nIndex); }

  // Appends clones of the other list's children; when this object is an element, each clone's
  // parent is set to it. Existing children stay in front.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  // 0 when the other has no child list; -1 for fewer children, 1 for more; otherwise the
  // first pair of children that differs gives -1.
  int Compare(VIVectorUnknown* pOther) override;
  // Never cloned alone.
  VIVectorUnknown* Clone() override { return nullptr; }

  const CVectorObjectCollection& GetChildList() const { return m_children; }

 protected:
  CVectorChildMixin() = default;
  ~CVectorChildMixin() override;

 private:
  CVectorObjectCollection m_children;
  int m_nWalk = -1;  // the slot GetNextChild answered last
};
