#include "svgdecode/core/CVectorParentMixin.h"

#include "svgdecode/core/VIVectorObject.h"

void CVectorParentMixin::GetParent(TComPtr<VIVectorObject>& out) { out = m_pParent; }

VIVectorUnknown* CVectorParentMixin::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorParentMixin> other;
  other.QueryFrom(pOther);
  if (other) {
    TComPtr<VIVectorObject> parent;
    other->GetParent(parent);
    m_pParent = parent.Get();
  }
  return this;
}
