#pragma once
// Holder of one brush reference, with setters that make the brush kinds.

#include <cstdint>

#include "kgdi/KGeometry.h"
#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"

class CKBrush;
class CRowIterator;

class CKBrushRef {
 public:
  CKBrushRef() = default;
  CKBrushRef(const CKBrushRef& other);
  CKBrushRef& operator=(const CKBrushRef& other);
  ~CKBrushRef();

  // Releases the held brush and holds the new one with a reference; true when one is held.
  bool Set(CKBrush* pBrush);
  bool SetSolidColor(COLORREF colour);
  // The gradient and image brushes of KNewLinearGradientBrush, KNewRadialGradientBrush and
  // KNewImageBrush.
  bool SetLinearGradient(const SKRECT& bounds, const CKPoint& p1, const CKPoint& p2, bool bBoundingBoxUnits,
                         const COLORREF* pColours, const double* pOffsets, int count, int spread,
                         const double* pTransform);
  bool SetRadialGradient(const SKRECT& circleBounds, const CKPoint& focus, double radiusFactor,
                         const COLORREF* pColours, const double* pOffsets, int count, int spread,
                         const double* pTransform);
  bool SetImage(HGLOBAL hBitmap, HGLOBAL hAlpha, double x, double y, double tileWidth, double tileHeight,
                const double* pTransform);
  void Release();
  CKBrush* Get() const { return m_pBrush; }

 private:
  bool Adopt(CKBrush* pBrush);
  CKBrush* m_pBrush = nullptr;
};

// The empty holder: set as fill or stroke it turns that paint off.
extern const CKBrushRef KNullBrushRef;
