#pragma once
// Displacement map: each output pixel is read from the first input at a position moved by two
// channels of the second (the map, straight BGRA). The step is quantised: S = rint(scale x
// resolution x 128 / 255) in 1/256 pixel per map unit, so a map byte X moves (2X - 255) S /
// 256 pixels; a scale of at most 0.996 px moves nothing.

#include "raster/filter/CKImageOp.h"

class CKDisplacementMapOp final : public CKImageOp {
 public:
  // Channels as byte positions of a BGRA pixel (B 0, G 1, R 2, A 3); scale in user units.
  CKDisplacementMapOp(int nXChannel, int nYChannel, double dScale)
      : CKImageOp(keOpDisplacementMap, 108.0), m_nXChannel(nXChannel), m_nYChannel(nYChannel), m_dScale(dScale) {}
  bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) override;
  int GetInputCount() const override { return 2; }
  int Apply(CKImageOpContext& context) override;

 private:
  int m_nXChannel, m_nYChannel;
  double m_dScale;
};
