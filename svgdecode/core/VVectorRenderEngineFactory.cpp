/*
 * Holds the owned default factory in a file-local pointer, null until one is set, and drops the
 * current-factory slot's reference before deleting it.
 */
#include "svgdecode/core/VVectorRenderEngineFactory.h"

namespace {
VVectorRenderEngineFactory* g_pDefaultFactory = nullptr;
}  // namespace

VVectorRenderEngine* VVectorRenderEngineFactory::CreateEngine() { return nullptr; }

VVectorRenderEngineFactory* GetDefaultRenderEngineFactory() { return g_pDefaultFactory; }

void SetDefaultRenderEngineFactory(VVectorRenderEngineFactory* pFactory) {
  // Without this return, storing the same factory again would delete it and keep the dangling
  // pointer.
  if (pFactory == g_pDefaultFactory) return;
  DestroyDefaultRenderEngineFactory();
  g_pDefaultFactory = pFactory;
}

void DestroyDefaultRenderEngineFactory() {
  if (GetRenderEngineFactory() == g_pDefaultFactory) SetRenderEngineFactory(nullptr);
  delete g_pDefaultFactory;
  g_pDefaultFactory = nullptr;
}
