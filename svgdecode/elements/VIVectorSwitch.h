#pragma once
// The switch element (id 147): draws the first child whose conditional attributes pass.

#include "svgdecode/base/VIVectorUnknown.h"

class VVectorRenderEngine;

class VIVectorSwitch : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 147;

  // Draws the selected child, whatever bEnable says (a hit on it is a hit on the switch);
  // nothing when the switch's own conditions fail or no child passes. Returns 0.
  virtual int RenderSelectedChild(VVectorRenderEngine* pEngine, bool bEnable) = 0;
};
