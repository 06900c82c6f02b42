/*
 * Holds one counted reference to a brush and swaps it as paints change. The setters that build a
 * brush hand the new object straight to Adopt, while Set and copying first take a reference of
 * their own, so copies share one brush object.
 */
#include "kgdi/CKBrushRef.h"

#include "kgdi/CKBrush.h"
#include "kgdi/CKGradientBrush.h"
#include "kgdi/CKImageBrush.h"

const CKBrushRef KNullBrushRef;

CKBrushRef::CKBrushRef(const CKBrushRef& other) { Set(other.m_pBrush); }

CKBrushRef& CKBrushRef::operator=(const CKBrushRef& other) {
  if (this != &other) Set(other.m_pBrush);
  return *this;
}

CKBrushRef::~CKBrushRef() { Release(); }

bool CKBrushRef::Set(CKBrush* pBrush) {
  // The new reference is taken before Adopt drops the old one; setting the brush already held
  // would otherwise risk destroying it in between.
  if (pBrush) pBrush->AddRef();
  return Adopt(pBrush);
}

// Takes over the caller's reference without adding one. A null brush, such as a failed creation,
// still releases the old one and leaves the holder empty.
bool CKBrushRef::Adopt(CKBrush* pBrush) {
  Release();
  m_pBrush = pBrush;
  return m_pBrush != nullptr;
}

void CKBrushRef::Release() {
  if (m_pBrush) m_pBrush->Release();
  m_pBrush = nullptr;
}

// A new brush starts with count 1, which becomes the holder's reference; going through Set would
// leak it.
bool CKBrushRef::SetSolidColor(COLORREF colour) { return Adopt(KNewSolidBrush(colour)); }

bool CKBrushRef::SetLinearGradient(const SKRECT& bounds, const CKPoint& p1, const CKPoint& p2, bool bBoundingBoxUnits,
                                   const COLORREF* pColours, const double* pOffsets, int count, int spread,
                                   const double* pTransform) {
  return Adopt(
      KNewLinearGradientBrush(bounds, p1, p2, bBoundingBoxUnits, pColours, pOffsets, count, spread, pTransform));
}

bool CKBrushRef::SetRadialGradient(const SKRECT& circleBounds, const CKPoint& focus, double radiusFactor,
                                   const COLORREF* pColours, const double* pOffsets, int count, int spread,
                                   const double* pTransform) {
  return Adopt(
      KNewRadialGradientBrush(circleBounds, focus, radiusFactor, pColours, pOffsets, count, spread, pTransform));
}

bool CKBrushRef::SetImage(HGLOBAL hBitmap, HGLOBAL hAlpha, double x, double y, double tileWidth, double tileHeight,
                          const double* pTransform) {
  return Adopt(KNewImageBrush(hBitmap, hAlpha, x, y, tileWidth, tileHeight, pTransform));
}
