/*
 * Holds one process-wide pointer that the setter overwrites and the getter returns, without
 * locking or deleting.
 */
#include "svgdecode/base/RenderEngineFactory.h"

namespace {

VVectorRenderEngineFactory* g_pRenderEngineFactory = nullptr;

}  // namespace

VVectorRenderEngineFactory* GetRenderEngineFactory() { return g_pRenderEngineFactory; }

void SetRenderEngineFactory(VVectorRenderEngineFactory* pFactory) { g_pRenderEngineFactory = pFactory; }
