#pragma once
// Operators that make or move pixels without reading neighbourhoods: flood and turbulence make
// an image from parameters, the image source supplies a picture rendered elsewhere, offset
// shifts its input, tile repeats it, and resample scales it to a size.

#include <cstdint>

#include "pixel/rowops/Turbulence.h"
#include "raster/filter/CKImageOp.h"

// Fills the whole output with a colour 0xAABBGGRR, straight (the graph keeps the subregion).
class CKFloodOp final : public CKImageOp {
 public:
  explicit CKFloodOp(std::uint32_t nColor) : CKImageOp(keOpFlood, 60.0), m_nColor(nColor) {}
  int GetInputCount() const override { return 0; }
  int Apply(CKImageOpContext& context) override;
  std::uint32_t GetColor() const { return m_nColor; }

 private:
  std::uint32_t m_nColor;
};

// A copy of a picture, resampled to the filter rectangle's size when it differs.
class CKImageSourceOp final : public CKImageOp {
 public:
  CKImageSourceOp() : CKImageOp(keOpImage, 30.0) {}
  // Copies the picture; false when that fails.
  bool SetImage(CRowIterator& image);
  const CRowIterator& GetImage() const { return m_image; }
  int GetInputCount() const override { return 0; }
  int Apply(CKImageOpContext& context) override;

 private:
  CRowIterator m_image;
};

// Shifts the input by (dx, dy) user units; uncovered pixels are transparent.
class CKOffsetOp final : public CKImageOp {
 public:
  CKOffsetOp(double dx, double dy) : CKImageOp(keOpOffset, 80.0), m_dDx(dx), m_dDy(dy) {}
  bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) override;
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;

 private:
  double m_dDx, m_dDy;
};

// Repeats the input's subregion from where it stands over the output's subregion; an input
// whose subregion is its whole image (or that a factor other than 1 scales first) repeats
// from the output's origin.
class CKTileOp final : public CKImageOp {
 public:
  explicit CKTileOp(double dFactor = 1.0) : CKImageOp(keOpTile, 24.0), m_dFactor(dFactor) {}
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;

 private:
  double m_dFactor;
};

// Perlin noise over the filter rectangle (frequencies per user unit).
class CKTurbulenceOp final : public CKImageOp {
 public:
  CKTurbulenceOp(double dBaseFrequencyX, double dBaseFrequencyY, int nNumOctaves, bool bFractalNoise, int nSeed,
                 bool bStitch);
  double EstimateCost(int nWidth, int nHeight, const double scale[2]) override;
  int GetInputCount() const override { return 0; }
  int Apply(CKImageOpContext& context) override;

 private:
  double m_dBaseFrequencyX, m_dBaseFrequencyY;
  int m_nNumOctaves;
  bool m_bFractalNoise;
  int m_nSeed;
  bool m_bStitch;
};

// A stitched frequency: the frequency f moved to a whole number of periods over n pixels, the
// lower one when it lies nearer in ratio.
double StitchFrequency(double f, int n);

// Scales its input to a fixed size.
class CKResampleOp final : public CKImageOp {
 public:
  CKResampleOp(int nWidth, int nHeight) : CKImageOp(keOpResample), m_nWidth(nWidth), m_nHeight(nHeight) {}
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;

 private:
  int m_nWidth, m_nHeight;
};
