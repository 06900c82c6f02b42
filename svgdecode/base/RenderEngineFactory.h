#pragma once
// The current render-engine factory: the one that elements and views ask for an engine.
// The render layer declares the factory class, makes the default factory at start-up and
// registers it here; this layer only holds the pointer.

class VVectorRenderEngineFactory;

// Not owned; null until start-up sets one.
VVectorRenderEngineFactory* GetRenderEngineFactory();
void SetRenderEngineFactory(VVectorRenderEngineFactory* pFactory);
