#pragma once
// A surface that draws nothing: it reports the bounds of what is filled and stroked into it
// and whether that touches a given rectangle. The render engine answers bounds and hit-test
// questions with it. Several draw calls accumulate: bounds unite, a hit stays set.
// A hit is taken from the outline's geometry under the non-zero rule, whatever the fill rule:
// an outline that comes within one sub-sample (a pixel over the render quality) of the
// rectangle or holds it touches it, so every pixel a render at the same or a larger scale inks
// in the rectangle is a hit, however thin the sliver that inks it.

#include "kgdi/CKSurface.h"

struct KMeasureRecord {
  std::uint8_t bWantPathBounds = 0;
  std::uint8_t bPathBoundsValid = 0;
  CKRect pathBounds;  // the points as drawn, before any matrix
  std::uint8_t bWantDrawnBounds = 0;
  std::uint8_t bDrawnBoundsValid = 0;
  CKRect drawnBounds;  // mapped to the device and back to surface coordinates
  std::uint8_t bWantHitTest = 0;
  std::uint8_t bHit = 0;
  CKRect hitRect;  // device coordinates
  void Clear() { *this = KMeasureRecord(); }
};

class CKMeasureSurface : public CKSurface {
 public:
  // The record is the caller's and must outlive the surface.
  explicit CKMeasureSurface(KMeasureRecord& record);
  ~CKMeasureSurface() override;

  bool Rasterize(VPathIterator* pIterator, CKBrush* pBrush, int mode, const double* pExtra) override;
  void FillRect(const RECT*) override {}
  bool PaintFillMask(CKMask*) override { return false; }
  bool PaintStrokeMask(CKMask*) override { return false; }
  int AttachImage(CRowIterator& image) override;
  int DetachImage() override { return 0; }

 private:
  class CMeasuringReceiver;
  KMeasureRecord& m_record;
  CMeasuringReceiver* m_pReceiver;
};

CKMeasureSurface* KNewMeasureSurface(KMeasureRecord& record);
