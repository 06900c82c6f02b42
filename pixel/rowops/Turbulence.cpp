/*
 * Renders rows of lattice noise for an image of a given size. The row kernel passes the
 * destination's position and size to RenderRow, which has Setup build the gradients, the shuffled
 * selector and one lattice record per column and row of each octave whenever the size differs from
 * the cached one. Those tables and the two scratch rows are mutable members changed by const
 * methods, so calls on one object must not overlap. The parameters must be final before the first
 * row, because the cache is keyed by width and height alone.
 */
#include "pixel/rowops/Turbulence.h"

#include <cmath>
#include <new>

#include "pixel/rowops/LookupTable.h"
#include "pixel/rowops/SampleRowOps.h"

namespace {

// The 256 points are followed by a copy of the first 258, so a selector value plus a cell number,
// at most 255 + 255 = 510, can index without a mask.
constexpr int kPoints = 256 + 258;
// Moves coordinates above -4096 into the positive range, where truncation rounds down. As a
// multiple of 256 it does not alter the masked cell number.
constexpr double kLatticeOffset = 4096.0;

}  // namespace

std::int32_t TurbulenceRandom(std::int32_t nState) {
  // Splitting the state by 127773 keeps both products within 32 bits: state 127773 gives 0 - 2836,
  // which the next line lifts to 2147480811.
  std::int32_t r = 16807 * (nState % 127773) - 2836 * (nState / 127773);
  if (r <= 0) r += 2147483647;
  return r;
}

std::int32_t TurbulenceSetupSeed(std::int32_t nSeed) {
  // Seed 0 becomes 1 and -5 becomes 6. The result lies in 1..2147483646, since a state of 0 or
  // 2147483647 would leave the generator stuck at 2147483647.
  if (nSeed <= 0) nSeed = -(nSeed % 2147483646) + 1;
  if (nSeed > 2147483646) nSeed = 2147483646;
  return nSeed;
}

KTurbulenceLattice PrecomputeLattice(double t, std::int64_t nWrap, std::int64_t nPeriod) {
  KTurbulenceLattice l;
  double t1 = t + kLatticeOffset;
  // Far coordinates keep their lattice cell and fraction within a range an int holds.
  if (!(std::fabs(t1) < 1073741824.0)) t1 = std::isfinite(t1) ? std::fmod(t1, 65536.0) : 0.0;
  const int m = FastFloatToInt(static_cast<float>(t1));
  std::int64_t b0 = m, b1 = static_cast<std::int64_t>(m) + 1;
  // With period 10 and wrap 4106, coordinate 9.5 falls between cells 4105 and 4106; the second
  // goes back to 4096, so the last cell meets the first.
  if (nPeriod > 0) {
    if (b0 >= nWrap) b0 -= nPeriod;
    if (b1 >= nWrap) b1 -= nPeriod;
  }
  l.b0 = static_cast<std::int32_t>(b0 & 255);
  l.b1 = static_cast<std::int32_t>(b1 & 255);
  // r0 and r1 are the distances from the two neighbouring lattice points and s is the smoothed
  // blend weight. For t = 2.25 the cells are 2 and 3, r0 = 0.25, r1 = -0.75 and s = 0.15625.
  l.r0 = t1 - m;
  l.r1 = l.r0 - 1.0;
  l.s = l.r0 * l.r0 * (3.0 - 2.0 * l.r0);
  return l;
}

// The cached size of the copy starts at 0 x 0, so its first valid RenderRow builds its own tables.
CKRowOpTurbulence::CKRowOpTurbulence(const CKRowOpTurbulence& other)
    : CKRowOp(other),
      m_nSeed(other.m_nSeed),
      m_dBaseFrequencyX(other.m_dBaseFrequencyX),
      m_dBaseFrequencyY(other.m_dBaseFrequencyY),
      m_nNumOctaves(other.m_nNumOctaves),
      m_bFractalSum(other.m_bFractalSum),
      m_bStitch(other.m_bStitch) {}

// Setup sizes the tables and RenderRow indexes them by this same clamped count, so both must take
// it from here.
int CKRowOpTurbulence::Octaves() const {
  return m_nNumOctaves < 0 ? 0 : (m_nNumOctaves > kMaxTurbulenceOctaves ? kMaxTurbulenceOctaves : m_nNumOctaves);
}

bool CKRowOpTurbulence::Setup(int nWidth, int nHeight) const {
  // Clearing the size first means that a failed build is not mistaken for a finished one, and the
  // next row tries again.
  m_nCachedWidth = m_nCachedHeight = 0;
  const int nOctaves = Octaves();
  try {
    m_selector.assign(kPoints, 0);
    m_gradient.assign(static_cast<std::size_t>(kPoints) * 8, 0.0);
    m_columns.assign(static_cast<std::size_t>(nOctaves) * static_cast<std::size_t>(nWidth), KTurbulenceLattice());
    m_rows.assign(static_cast<std::size_t>(nOctaves) * static_cast<std::size_t>(nHeight), KTurbulenceLattice());
    m_octaveRow.assign(static_cast<std::size_t>(nWidth) * 4, 0.0);
    m_sumRow.assign(static_cast<std::size_t>(nWidth) * 4, 0.0);
  } catch (const std::bad_alloc&) {
    m_selector.clear();
    m_gradient.clear();
    m_columns.clear();
    m_rows.clear();
    m_octaveRow.clear();
    m_sumRow.clear();
    return false;
  }
  std::int32_t state = TurbulenceSetupSeed(m_nSeed);
  // The order of the draws, by channel, then point, then component, fixes the pattern a seed
  // produces, so these loops cannot be exchanged.
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 256; ++i) {
      m_selector[i] = i;
      double* g = &m_gradient[(static_cast<std::size_t>(i) * 4 + k) * 2];
      for (int j = 0; j < 2; ++j) {
        state = TurbulenceRandom(state);
        // Gives components from -1 to 255/256; a remainder of 384, for example, becomes 0.5.
        g[j] = static_cast<double>((state % 512) - 256) / 256.0;
      }
      const double len = std::sqrt(g[0] * g[0] + g[1] * g[1]);
      // A gradient drawn as (0, 0) has no direction and stays zero instead of being divided by 0.
      if (len > 0.0) {
        g[0] /= len;
        g[1] /= len;
      }
    }
  }
  // The shuffle goes on from the state the gradients left, so it must come after them.
  for (int i = 255; i > 0; --i) {
    state = TurbulenceRandom(state);
    const int j = state % 256;
    std::swap(m_selector[i], m_selector[j]);
  }
  // Must run upward: the last two steps read entries 256 and 257, which the first two have
  // written.
  for (int i = 0; i < 258; ++i) {
    m_selector[256 + i] = m_selector[i];
    for (int c = 0; c < 8; ++c) m_gradient[(static_cast<std::size_t>(256 + i)) * 8 + c] = m_gradient[static_cast<std::size_t>(i) * 8 + c];
  }
  // Stitching: the image spans a whole number of cells of the first octave, and the lattice
  // wraps past them back to the image's left (top) edge; each octave doubles both. Periods
  // too long to ever wrap inside the image leave the lattice as it is.
  std::int64_t nPeriodX = 0, nPeriodY = 0, nWrapX = 0, nWrapY = 0;
  const double dCells = 1073741824.0;
  // Negative frequencies (refused before here, but kept defined) have no period to stitch.
  const double dSpanX = nWidth * m_dBaseFrequencyX, dSpanY = nHeight * m_dBaseFrequencyY;
  if (m_bStitch && dSpanX >= 0.0 && dSpanX < dCells && dSpanY >= 0.0 && dSpanY < dCells) {
    nPeriodX = static_cast<std::int64_t>(nWidth * m_dBaseFrequencyX + 0.5);
    nPeriodY = static_cast<std::int64_t>(nHeight * m_dBaseFrequencyY + 0.5);
    nWrapX = static_cast<std::int64_t>(kLatticeOffset) + nPeriodX;
    nWrapY = static_cast<std::int64_t>(kLatticeOffset) + nPeriodY;
  }
  for (int o = 0; o < nOctaves; ++o) {
    const double fx = m_dBaseFrequencyX * std::ldexp(1.0, o), fy = m_dBaseFrequencyY * std::ldexp(1.0, o);
    for (int x = 0; x < nWidth; ++x)
      m_columns[static_cast<std::size_t>(o) * nWidth + x] = PrecomputeLattice(x * fx, nWrapX, nPeriodX);
    for (int y = 0; y < nHeight; ++y)
      m_rows[static_cast<std::size_t>(o) * nHeight + y] = PrecomputeLattice(y * fy, nWrapY, nPeriodY);
    nPeriodX *= 2;
    nPeriodY *= 2;
    // Doubles only the part beyond the offset: wrap 4106 with period 10 becomes 4116 with period
    // 20.
    nWrapX = 2 * nWrapX - static_cast<std::int64_t>(kLatticeOffset);
    nWrapY = 2 * nWrapY - static_cast<std::int64_t>(kLatticeOffset);
  }
  // Recorded last, once every table is complete for this size.
  m_nCachedWidth = nWidth;
  m_nCachedHeight = nHeight;
  return true;
}

bool CKRowOpTurbulence::RenderRow(std::uint8_t* pPixels, int x, int y, int n, int nWidth, int nHeight) const {
  if (n <= 0 || nWidth <= 0 || nHeight <= 0 || x < 0 || y < 0 || x + n > nWidth || y >= nHeight) return false;
  if ((nWidth != m_nCachedWidth || nHeight != m_nCachedHeight) && !Setup(nWidth, nHeight)) return false;
  static const KSampleRowOpsDouble* const s_pOps = GetSampleOpsDouble();
  const int nOctaves = Octaves();
  if (nOctaves == 0) {
    for (int k = 0; k < 4 * n; ++k) pPixels[k] = 0;
    return true;
  }
  const double g = m_bFractalSum ? 127.0 : 255.0;
  // Each octave adds an equal share of the offset, so the fractal sum is centred on 127 whatever
  // the octave count.
  const double c = m_bFractalSum ? 127.0 / nOctaves : 0.0;
  double* pSum = m_sumRow.data();
  double* pOctave = m_octaveRow.data();
  // Channel k (red, green, blue, alpha) goes to byte 2, 1, 0, 3 of a pixel.
  static const int kByte[4] = {2, 1, 0, 3};
  for (int o = 0; o < nOctaves; ++o) {
    // Octave o weighs 1 / 2^o (the ratio of the base frequencies to the octave's, without
    // dividing zero by zero when a base frequency is 0).
    const double a = std::ldexp(g, -o);
    // The first octave writes straight into the sum, which therefore needs no clearing; later ones
    // go through the scratch row and are added.
    double* pOut = o == 0 ? pSum : pOctave;
    const KTurbulenceLattice& ly = m_rows[static_cast<std::size_t>(o) * nHeight + y];
    const KTurbulenceLattice* pColumns = &m_columns[static_cast<std::size_t>(o) * nWidth + x];
    for (int k = 0; k < n; ++k) {
      const KTurbulenceLattice& lx = pColumns[k];
      // The column's cell picks a selector entry, and adding the row's cell picks the gradient
      // point for each of the four corners.
      const int i = m_selector[lx.b0], j = m_selector[lx.b1];
      const int c00 = m_selector[i + ly.b0], c10 = m_selector[j + ly.b0];
      const int c01 = m_selector[i + ly.b1], c11 = m_selector[j + ly.b1];
      const double sx = lx.s, sy = ly.s;
      const double w00 = (1 - sx) * (1 - sy), w10 = sx * (1 - sy), w01 = (1 - sx) * sy, w11 = sx * sy;
      for (int ch = 0; ch < 4; ++ch) {
        const double* g00 = &m_gradient[(static_cast<std::size_t>(c00) * 4 + ch) * 2];
        const double* g10 = &m_gradient[(static_cast<std::size_t>(c10) * 4 + ch) * 2];
        const double* g01 = &m_gradient[(static_cast<std::size_t>(c01) * 4 + ch) * 2];
        const double* g11 = &m_gradient[(static_cast<std::size_t>(c11) * 4 + ch) * 2];
        // Each corner contributes the dot product of its gradient with the offset from that
        // corner; the four weights, which sum to 1, then blend them.
        const double u00 = lx.r0 * g00[0] + ly.r0 * g00[1], u10 = lx.r1 * g10[0] + ly.r0 * g10[1];
        const double u01 = lx.r0 * g01[0] + ly.r1 * g01[1], u11 = lx.r1 * g11[0] + ly.r1 * g11[1];
        const double noise = w00 * u00 + w10 * u10 + w01 * u01 + w11 * u11;
        pOut[4 * k + kByte[ch]] = m_bFractalSum ? a * noise + c : std::fabs(a * noise);
      }
    }
    if (o > 0) s_pOps->AddInPlace(pSum, pOctave, 4 * n);
  }
  s_pOps->PackToBytes(pPixels, pSum, 4 * n);
  return true;
}

void TurbulenceKernel(const CKRowOp* pOp, const KRowArgs& args) {
  // The cast is unchecked, so the kernel must be run only with a CKRowOpTurbulence. RenderRow's
  // answer is dropped: when it fails, the row keeps its old pixels.
  const auto* pTurbulence = static_cast<const CKRowOpTurbulence*>(pOp);
  pTurbulence->RenderRow(args.dst.pixels, args.dst.x, args.dst.y, args.count, args.dst.width, args.dst.height);
}
