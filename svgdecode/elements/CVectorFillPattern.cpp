/*
 * Answers the interface queries of the pattern and fill-colour paint objects, and measures a
 * pattern's tile so that its preview swatch can be painted at that size. Each query tries the base
 * class first and adds its own interfaces only when that does not return S_OK.
 */
#include "svgdecode/elements/CVectorFillPattern.h"

#include "geometry/CKRect.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VVectorRenderEngine.h"

HRESULT CVectorFillPattern::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorTransformableObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorPaintStyle, VIVectorRenderPreview, VIVectorRender, VIVectorViewportGroup,
                      VIVectorFillPattern>(this, riid, ppv);
}

bool CVectorFillPattern::GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int, int) {
  // Without an engine or its world the size getters get a null unit context, so they must accept
  // one.
  CVectorKelmWorld* pWorld = pEngine ? pEngine->GetWorld() : nullptr;
  CVectorUnitContext* pUnits = pWorld ? &pWorld->GetUnitContext() : nullptr;
  bounds.top = 0;
  bounds.left = 0;
  bounds.right = GetWidthInUserUnits(pUnits);
  bounds.bottom = GetHeightInUserUnits(pUnits);
  return true;
}

int CVectorFillPattern::RenderPreview(VVectorRenderEngine* pEngine) {
  CKRect bounds;
  GetPreviewBounds(bounds, pEngine, 2, 1);
  return KRenderPaintSwatch(this, bounds, pEngine);
}

HRESULT CVectorFillColor::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorPaintStyle::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorFillColor>(this, riid, ppv);
}
