#pragma once
// The render-engine factory and the slot of the application's own default factory, which
// start-up installs and makes current (the current factory is reached through
// svgdecode/base/RenderEngineFactory.h).

#include "svgdecode/base/RenderEngineFactory.h"

class VVectorRenderEngine;

class VVectorRenderEngineFactory {
 public:
  virtual ~VVectorRenderEngineFactory() = default;
  // A new engine with a world of its own, owned by the caller; null in the base and when
  // memory runs out.
  virtual VVectorRenderEngine* CreateEngine();
};

// The default factory is owned by its slot; storing a new one deletes the old one.
VVectorRenderEngineFactory* GetDefaultRenderEngineFactory();
void SetDefaultRenderEngineFactory(VVectorRenderEngineFactory* pFactory);
// Deletes the default factory and clears its slot; the current slot is cleared only when it
// held that same factory, so it never points at a deleted one.
void DestroyDefaultRenderEngineFactory();
