/*
 * Keeps what render engines share: the world they draw with, whether they must delete it, and a
 * listener that can stop a render. By default no element is skipped.
 */
#include "svgdecode/core/VVectorRenderEngine.h"

#include "kgdi/KOutlineBudget.h"

#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VListener.h"

VVectorRenderEngine::VVectorRenderEngine()
    : m_bOwnsWorld(true), m_pWorld(new CVectorKelmWorld), m_pProgressListener(nullptr) {}

VVectorRenderEngine::VVectorRenderEngine(CVectorKelmWorld* pWorld, bool bOwnsWorld)
    : m_bOwnsWorld(bOwnsWorld && pWorld), m_pWorld(pWorld), m_pProgressListener(nullptr) {}

VVectorRenderEngine::~VVectorRenderEngine() {
  if (m_bOwnsWorld) delete m_pWorld;
  m_pWorld = nullptr;
}

bool VVectorRenderEngine::IsDrawingPass() { return true; }

bool VVectorRenderEngine::CanSkipElement(VIVectorObject* /*pElement*/) { return false; }

bool VVectorRenderEngine::CanSkipHitTest(VIVectorObject* /*pElement*/, const CKPoint& /*point*/) { return false; }

void VVectorRenderEngine::SetWorld(CVectorKelmWorld* pWorld, bool bOwnsWorld) {
  // Passing the current world again keeps it alive and only updates the ownership flag.
  if (pWorld != m_pWorld && m_bOwnsWorld) delete m_pWorld;
  m_pWorld = pWorld;
  m_bOwnsWorld = bOwnsWorld && pWorld;
}

bool VVectorRenderEngine::ShouldContinue() {
  // The stop poll comes first, so the listener is not asked once a stop is due; a listener ends
  // the walk by answering 0.
  if (KRenderStopPoll()) return false;
  return !m_pProgressListener || m_pProgressListener->OnBroadcast(0, 0) != 0;
}
