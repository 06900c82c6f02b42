#include "svgdecode/core/CVectorParentMixin.h"

#include "svgdecode/core/VIVectorObject.h"

// One anchor per element that is someone's parent: the element holds it, and so does each
// link that names the element; the last to let go deletes it.
struct SParentAnchor {
  VIVectorObject* pElement;
  int nHolds;
};

namespace {

void LetGo(SParentAnchor*& pAnchor) {
  if (pAnchor && --pAnchor->nHolds == 0) delete pAnchor;
  pAnchor = nullptr;
}

}  // namespace

CVectorParentMixin::~CVectorParentMixin() {
  ForgetAsParent();
  LetGo(m_pParentLink);
}

void CVectorParentMixin::ForgetAsParent() {
  if (!m_pOwnAnchor) return;
  m_pOwnAnchor->pElement = nullptr;
  LetGo(m_pOwnAnchor);
}

SParentAnchor* CVectorParentMixin::HoldAnchor() {
  if (!m_pOwnAnchor) {
    // No query: the element may be on its way out, with no reference left to add.
    auto* pSelf = dynamic_cast<VIVectorObject*>(this);
    if (!pSelf) return nullptr;
    m_pOwnAnchor = new SParentAnchor{pSelf, 1};
  }
  ++m_pOwnAnchor->nHolds;
  return m_pOwnAnchor;
}

VIVectorObject* CVectorParentMixin::SetParent(VIVectorObject* pParent) {
  if (GetParentPointer() == pParent) return pParent;
  // Every element is one of these; a parent of another kind would be linked as a root.
  auto* pParentLink = dynamic_cast<CVectorParentMixin*>(pParent);
  SParentAnchor* pLink = pParentLink ? pParentLink->HoldAnchor() : nullptr;
  LetGo(m_pParentLink);
  m_pParentLink = pLink;
  return pParent;
}

VIVectorObject* CVectorParentMixin::GetParentPointer() const { return m_pParentLink ? m_pParentLink->pElement : nullptr; }

void CVectorParentMixin::GetParent(TComPtr<VIVectorObject>& out) { out = GetParentPointer(); }

VIVectorUnknown* CVectorParentMixin::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorParentMixin> other;
  other.QueryFrom(pOther);
  if (other) {
    TComPtr<VIVectorObject> parent;
    other->GetParent(parent);
    SetParent(parent.Get());
  }
  return this;
}
