#pragma once
// The gradients that a gradient's xlink:href leads to: a gradient without stops of its own
// takes them from the first gradient down the chain that has some, and an attribute it does
// not set comes from the first gradient down the chain that sets it. Geometry (x1, y1, x2, y2
// of a linear gradient; cx, cy, r, fx, fy of a radial one) comes only from gradients of the
// same kind; units, spread and transform from any gradient.

#include <vector>

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

// True when p offers T; the reference the question takes is given back.
template <class T>
bool KOffers(VIVectorUnknown* p) {
  TComPtr<T> answer;
  answer.QueryFrom(p);
  return answer.Get() != nullptr;
}

// The element of the tree under pRoot whose id is strId, first in document order, or null.
TComPtr<VIVectorObject> KFindElementById(VIVectorObject* pRoot, const CString& strId);

class CGradientChain {
 public:
  // A chain ends at a reference that is not a gradient or that leads back into the chain.
  explicit CGradientChain(VIVectorObject* pGradient);

  // The first property of the attribute along the chain, or null.
  TComPtr<VIVectorProperty> FindProperty(int nAttributeId) const;
  // The first gradient along the chain with a stop child, or null.
  VIVectorObject* GetStopOwner() const;
  int GetLength() const { return static_cast<int>(m_links.size()); }

 private:
  struct SLink {
    TComPtr<VIVectorObject> gradient;
    bool bLinear;
  };
  std::vector<SLink> m_links;
};
