#pragma once
// The parent-link part of every element.

#include "svgdecode/core/VIVectorParentMixin.h"

struct SParentAnchor;

class CVectorParentMixin : public virtual VIVectorParentMixin {
 public:
  // The parent, or null when it has none or it has gone.
  void GetParent(TComPtr<VIVectorObject>& out) override;
  // Stores the link without a reference to the parent; it reads null once the parent is
  // deleted.
  VIVectorObject* SetParent(VIVectorObject* pParent) override;
  // The parent without a reference; valid while the tree holds it, null once it is gone.
  VIVectorObject* GetParentPointer() const;

  // Takes the other link's parent pointer.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  // Parent links never make two objects differ.
  int Compare(VIVectorUnknown*) override { return 0; }
  VIVectorUnknown* Clone() override { return nullptr; }

 protected:
  CVectorParentMixin() = default;
  ~CVectorParentMixin() override;
  // Every link naming this element as parent reads null from here on; the element's own
  // destructor calls it first, before its children and properties go.
  void ForgetAsParent();

  // What links to this element as their parent go through, with one hold added for the
  // link.
  SParentAnchor* HoldAnchor();

 private:
  // The link is not retained: it goes through the parent's anchor, which the parent empties
  // when it is deleted. A child that outlives its tree (held by a palette, a cache, the
  // clipboard, another drawing's history, or a copy that took the original's parent) then
  // reads as a root instead of naming freed memory.
  SParentAnchor* m_pParentLink = nullptr;
  SParentAnchor* m_pOwnAnchor = nullptr;  // made when the element first becomes a parent
};
