/*
 * Owns one global memory block with the bitmap, frees it on replacement or destruction, and hands
 * drawing to the engine.
 */
#include "svgdecode/elements/CVectorRasterImage.h"

#include "svgdecode/core/VVectorRenderEngine.h"

CVectorRasterImage::~CVectorRasterImage() {
  if (m_hImage) KML_GlobalFree(m_hImage, __FILE__, __LINE__);
}

HRESULT CVectorRasterImage::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorRasterImage>(this, riid, ppv);
}

void CVectorRasterImage::SetImage(HGLOBAL hImage) {
  // Setting the block already held must not free it; null just drops the old one.
  if (hImage == m_hImage) return;
  if (m_hImage) KML_GlobalFree(m_hImage, __FILE__, __LINE__);
  m_hImage = hImage;
}

int CVectorRasterImage::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (pEngine) pEngine->DrawRasterImage(this);
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}
