#pragma once
// The parent-link part of every element.

#include "svgdecode/core/VIVectorParentMixin.h"

class CVectorParentMixin : public virtual VIVectorParentMixin {
 public:
  void GetParent(TComPtr<VIVectorObject>& out) override;
  VIVectorObject* SetParent(VIVectorObject* pParent) override { return m_pParent = pParent; }
  // The parent without a reference; valid while the tree holds it.
  VIVectorObject* GetParentPointer() const { return m_pParent; }

  // Takes the other link's parent pointer.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  // Parent links never make two objects differ.
  int Compare(VIVectorUnknown*) override { return 0; }
  VIVectorUnknown* Clone() override { return nullptr; }

 protected:
  CVectorParentMixin() = default;
  ~CVectorParentMixin() override { m_pParent = nullptr; }

 private:
  VIVectorObject* m_pParent = nullptr;  // not retained: the parent outlives its children
};
