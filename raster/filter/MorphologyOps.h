#pragma once
// Morphology: per channel, dilate takes the largest and erode the smallest value under an
// elliptical structuring element, the ellipse inscribed in the (2Rx + 1) x (2Ry + 1) box of
// the radii rounded to pixels (Rx = rint(rx)). Dilate skips offsets outside the image; erode
// makes every pixel within R of an edge transparent black, and every transparent black pixel
// stays so. Radii are user units, 0 or more; a Y below 1e-6 takes X.

#include "raster/filter/CKImageOp.h"

class CKMorphologyOp final : public CKImageOp {
 public:
  CKMorphologyOp(bool bDilate, double dRadiusX, double dRadiusY);
  bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) override;
  double EstimateCost(int nWidth, int nHeight, const double scale[2]) override;
  int GetInputCount() const override { return 1; }
  // 4-byte inputs (BGRA, BGRxA) only, else 101.
  int Apply(CKImageOpContext& context) override;

 private:
  bool m_bDilate;
  double m_dRadiusX, m_dRadiusY;
};
