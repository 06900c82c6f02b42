#pragma once
// The pattern paint server (id 117), whose tile the render engine draws through
// RenderContent, and the mark of the fill-colour paint server (id 116).

#include "svgdecode/base/VIVectorUnknown.h"

class VVectorRenderEngine;

class VIVectorFillPattern : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 117;

  // Renders the pattern's children as a group under its viewport transform (Render, mode 1);
  // answers what Render answers.
  virtual int RenderContent(VVectorRenderEngine* pEngine) = 0;
};

class VIVectorFillColor : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 116;
};
