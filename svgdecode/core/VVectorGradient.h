#pragma once
// The base of the linear and radial gradients.

#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/core/VVectorPaintStyle.h"

class VVectorGradient : public VVectorPaintStyle, public virtual VIVectorGradient {
 public:
  int GetStopCount() override;

  // The paint-server interfaces, then VIVectorGradient.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 protected:
  VVectorGradient();
  ~VVectorGradient() override;
};
