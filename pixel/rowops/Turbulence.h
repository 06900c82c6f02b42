#pragma once
// Perlin lattice noise for the turbulence filter: four independent channels (red, green,
// blue, alpha) summed over octaves as a fractal sum or as turbulence (the sum of absolute
// values), written as straight BGRA pixels. The random generator, lattice, gradients and noise
// are those of the SVG turbulence reference, in double precision. With stitching the lattice
// wraps at the image's edges, so the noise tiles without a seam (the frequencies must then put
// a whole number of lattice cells across the image). Each operation keeps its own tables, built
// by its first row of each image size.

#include <cstdint>
#include <vector>

#include "pixel/rowops/CKRowOp.h"

// One coordinate of one octave, precomputed.
struct KTurbulenceLattice {
  std::int32_t b0 = 0, b1 = 0;
  double r0 = 0.0, r1 = 0.0, s = 0.0;
};

// The largest number of octaves summed: octave o adds at most 255 / 2^o, so octaves past this
// change no byte.
inline constexpr int kMaxTurbulenceOctaves = 10;

class CKRowOpTurbulence : public CKRowOp {
 public:
  CKRowOpTurbulence() : CKRowOp(keRoRowTurbulence) {}
  // Copies the parameters, not the tables.
  CKRowOpTurbulence(const CKRowOpTurbulence& other);
  CKRowOpTurbulence& operator=(const CKRowOpTurbulence&) = delete;
  KROWOP_CLONE(CKRowOpTurbulence)

  // Writes the BGRA pixels (x + k, y), k = 0 .. n - 1, of a width x height image; false (row
  // unchanged) when the tables cannot be built.
  bool RenderRow(std::uint8_t* pPixels, int x, int y, int n, int nWidth, int nHeight) const;

  std::int32_t m_nSeed = 0;
  double m_dBaseFrequencyX = 0.10000000149011612;
  double m_dBaseFrequencyY = 0.10000000149011612;
  int m_nNumOctaves = 1;  // taken in 0 .. kMaxTurbulenceOctaves
  std::uint8_t m_bFractalSum = 0;
  std::uint8_t m_bStitch = 0;  // the lattice wraps at the image's edges

 private:
  bool Setup(int nWidth, int nHeight) const;
  int Octaves() const;

  // Lattice selector (256 + 258) and gradients ((256 + 258) points x 4 channels x (x, y)).
  mutable std::vector<std::int32_t> m_selector;
  mutable std::vector<double> m_gradient;
  mutable std::vector<KTurbulenceLattice> m_columns, m_rows;
  mutable std::vector<double> m_octaveRow, m_sumRow;
  mutable int m_nCachedWidth = 0, m_nCachedHeight = 0;
};

// The random generator: Park-Miller minimal standard with Schrage's method.
std::int32_t TurbulenceRandom(std::int32_t nState);
// The first state of a seed: a seed of 0 or less becomes 1 - (seed mod 2147483646), 2147483647
// becomes 2147483646.
std::int32_t TurbulenceSetupSeed(std::int32_t nSeed);
// The lattice record of one coordinate. With nPeriod > 0, a lattice cell at or past nWrap is
// taken nPeriod cells back (tile stitching; the cells count from the lattice's offset of 4096).
KTurbulenceLattice PrecomputeLattice(double t, std::int64_t nWrap = 0, std::int64_t nPeriod = 0);

// The row kernel of keRoRowTurbulence (BGRA destinations, any source).
void TurbulenceKernel(const CKRowOp* pOp, const KRowArgs& args);
