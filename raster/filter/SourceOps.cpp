/*
 * Produces images from a colour, a stored picture or noise, and moves, repeats or resizes an
 * input. The Apply methods that call Prepare work on a local context and pass their result through
 * its Release on each way out; the flood writes straight to the caller's context. Sources and
 * tiles take their size from the filter rectangle, the offset keeps the input's size, and the
 * resampler uses its own width and height. Offsets have two paths: whole shifts copy row pieces,
 * fractional ones run ShiftRows and then ShiftColumns over temporary buffers.
 */
#include "raster/filter/SourceOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "pixel/rowops/ImageRoutines.h"
#include "pixel/rowops/ImageSampler.h"
#include "platform/KResult.h"
#include "raster/filter/OpRows_p.h"

namespace {

bool NearInteger(double v) { return std::fabs(v - std::nearbyint(v)) < 1e-6; }

// A shift d split into its direction s (+1 or -1), whole places m and fraction g (of 65536).
struct SShift {
  int s = 1;
  long m = 0;
  std::uint32_t g = 0;
};

// -2.25 gives s = -1, m = 2 and g = 16384. The direction is kept apart from the size, so both
// callers can use one formula for either sign.
SShift SplitShift(double d) {
  SShift shift;
  shift.s = d < 0.0 ? -1 : 1;
  const double dAbs = std::fabs(d);
  shift.m = static_cast<long>(std::floor(dAbs));
  shift.g = static_cast<std::uint32_t>(std::nearbyint((dAbs - static_cast<double>(shift.m)) * 65536.0));
  // A fraction just under 1 can round up to 65536: 1.9999999 would leave m = 1 with a full
  // fraction, so it becomes m = 2, g = 0.
  if (shift.g >= 65536) {
    ++shift.m;
    shift.g = 0;
  }
  return shift;
}

// A fractional shift mixes two neighbours. The walk goes the way the values travel, each result
// is rounded down and its remainder carried to the next one, so every sum is kept exactly but for
// what leaves the image, and what trails a shape shrinks on every step: a long chain of small
// shifts leaves no residue behind. Values from outside the image are 0.

// Along x: each of the h rows of w four-byte pixels from pSrc to pDst.
void ShiftRows(const std::uint8_t* pSrc, std::uint8_t* pDst, int w, int h, double d) {
  const SShift k = SplitShift(d);
  const std::size_t nRow = 4 * static_cast<std::size_t>(w);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* pIn = pSrc + nRow * y;
    std::uint8_t* pOut = pDst + nRow * y;
    // Columns outside the row read as 0, so empty space enters from the side the shift leaves
    // behind.
    auto at = [&](long x, int ch) -> std::uint32_t { return x >= 0 && x < w ? pIn[4 * x + ch] : 0; };
    std::uint32_t carry[4] = {0, 0, 0, 0};
    for (long n = 0; n < w; ++n) {
      // Walks right for a positive shift and left for a negative one, so the remainder travels
      // with the values.
      const long x = k.s > 0 ? n : w - 1 - n;
      for (int ch = 0; ch < 4; ++ch) {
        // The weights add up to 65536 and the carry stays below that, so the sum is at most 255 *
        // 65536 + 65535 and its upper part fits a byte. Shifting a lone 101 by 0.25 gives 75.75,
        // stored as 75 with 0.75 carried; the next pixel gets 25.25 + 0.75 = 26, and the total is
        // still 101.
        const std::uint32_t acc = at(x - k.s * k.m, ch) * (65536 - k.g) + at(x - k.s * (k.m + 1), ch) * k.g + carry[ch];
        pOut[4 * x + ch] = static_cast<std::uint8_t>(acc >> 16);
        carry[ch] = acc & 0xffff;
      }
    }
  }
}

// Along y: whole rows at a time, with a remainder per column and channel.
void ShiftColumns(const std::uint8_t* pSrc, std::uint8_t* pDst, int w, int h, double d, std::vector<std::uint32_t>& carry) {
  const SShift k = SplitShift(d);
  const std::size_t nRow = 4 * static_cast<std::size_t>(w);
  // One remainder for each byte of a row, starting at 0. The caller has reserved this size, so no
  // allocation happens here, outside its try block.
  carry.assign(nRow, 0);
  // A null row stands for one above or below the image and counts as zeros in the sum.
  auto row = [&](long y) -> const std::uint8_t* { return y >= 0 && y < h ? pSrc + nRow * y : nullptr; };
  for (long n = 0; n < h; ++n) {
    const long y = k.s > 0 ? n : h - 1 - n;
    const std::uint8_t* pA = row(y - k.s * k.m);
    const std::uint8_t* pB = row(y - k.s * (k.m + 1));
    std::uint8_t* pOut = pDst + nRow * y;
    for (std::size_t i = 0; i < nRow; ++i) {
      const std::uint32_t acc = (pA ? pA[i] : 0u) * (65536 - k.g) + (pB ? pB[i] : 0u) * k.g + carry[i];
      pOut[i] = static_cast<std::uint8_t>(acc >> 16);
      carry[i] = acc & 0xffff;
    }
  }
}

int FilterWidth(const CKImageOpContext& c) { return c.m_rcFilter.right - c.m_rcFilter.left; }
int FilterHeight(const CKImageOpContext& c) { return c.m_rcFilter.bottom - c.m_rcFilter.top; }

}  // namespace

// Flood
// =====

int CKFloodOp::Apply(CKImageOpContext& context) {
  // There is no input to prepare, so the output pointer is checked here. The whole filter
  // rectangle is filled, whatever the subregion. Opaque red, 0xFF0000FF, is stored as the bytes 0,
  // 0, 255, 255.
  if (!context.m_pOutput) return KMakeError(kResultBadArgument);
  CRowIterator& out = *context.m_pOutput;
  const int w = FilterWidth(context), h = FilterHeight(context);
  int nResult = out.Create(w, h, keFormatBGRA);
  if (nResult != kResultOk) return nResult;
  // 0xAABBGGRR as a stored BGRA pixel.
  const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(m_nColor >> 16), static_cast<std::uint8_t>(m_nColor >> 8),
                                 static_cast<std::uint8_t>(m_nColor), static_cast<std::uint8_t>(m_nColor >> 24)};
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = nullptr;
    if (out.GetRow(&p, y) != kResultOk) return KMakeError(kResultBadArgument);
    for (int x = 0; x < w; ++x) std::memcpy(p + 4 * x, pixel, 4);
    out.ReleaseRow(y);
  }
  return kResultOk;
}

// Image
// =====

bool CKImageSourceOp::SetImage(CRowIterator& image) {
  if (image.IsEmpty()) return true;
  return m_image.CreateCopy(image) == kResultOk;
}

// Fits the held picture to the filter rectangle: a plain copy when the sizes match, otherwise a
// resample. Without a picture the output is created at that size and nothing is drawn.
int CKImageSourceOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 0, -1, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  const int w = FilterWidth(c), h = FilterHeight(c);
  if (m_image.IsEmpty()) return c.Release(c.m_pOutput->Create(w, h, keFormatBGRA));
  if (m_image.GetWidth() == w && m_image.GetHeight() == h) return c.Release(c.m_pOutput->CreateCopy(m_image));
  return c.Release(ResampleImage(*c.m_pOutput, m_image, w, h));
}

// Offset
// ======

bool CKOffsetOp::MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) {
  // A margin of the whole part plus one on the side the offset points to.
  auto margin = [](double d) { return std::copysign(std::trunc(std::fabs(d)) + 1.0, d == 0.0 ? 1.0 : d); };
  const double cx = margin(m_dDx), cy = margin(m_dDy);
  filter_p::GrowRect(out, in, cx < 0 ? cx : 0.0, cy < 0 ? cy : 0.0, cx > 0 ? cx : 0.0, cy > 0 ? cy : 0.0, scale);
  return true;
}

int CKOffsetOp::Apply(CKImageOpContext& context) {
  // The scale comes from the caller's context because the kind of shift decides the pixel format,
  // which must be known before the local context is prepared.
  const double dx = m_dDx * context.m_dScale, dy = m_dDy * context.m_dScale;
  const bool bWhole = NearInteger(dx) && NearInteger(dy);
  CKImageOpContext c;
  // A fractional shift interpolates, which needs premultiplied pixels.
  const int nResult = filter_p::PrepareLikeInput(c, context, bWhole ? -1 : keFormatBGRxA);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& out = *c.m_pOutput;
  const int w = in.GetWidth(), h = in.GetHeight();
  // A shift past the image leaves nothing of it.
  if (!(std::fabs(dx) < w + 1.0 && std::fabs(dy) < h + 1.0)) return c.Release(kResultOk);
  if (bWhole) {
    const double cx = std::nearbyint(dx), cy = std::nearbyint(dy);
    const RECT r = filter_p::ClippedWorkRect(c, in);
    // The target: the image moved by the shift, within the work rectangle.
    RECT target;
    // In an image 100 wide with a full work rectangle, a shift of 30 fills columns 30 to 99 from
    // source column 0, and a shift of -30 fills columns 0 to 69 from source column 30.
    target.left = static_cast<LONG>(std::fmax(static_cast<double>(r.left), cx));
    target.top = static_cast<LONG>(std::fmax(static_cast<double>(r.top), cy));
    target.right = static_cast<LONG>(std::fmin(static_cast<double>(r.right), cx + w));
    target.bottom = static_cast<LONG>(std::fmin(static_cast<double>(r.bottom), cy + h));
    if (target.left >= target.right || target.top >= target.bottom) return c.Release(kResultOk);
    const int sx = target.left - static_cast<int>(cx), n = target.right - target.left;
    for (int y = target.top; y < target.bottom; ++y) {
      const int sy = y - static_cast<int>(cy);
      std::uint8_t *pIn = nullptr, *pOut = nullptr;
      if (in.GetRow(&pIn, sy) != kResultOk) continue;
      if (out.GetRow(&pOut, y) == kResultOk) {
        std::memcpy(pOut + 4 * target.left, pIn + 4 * sx, 4 * static_cast<std::size_t>(n));
        out.ReleaseRow(y);
      }
      in.ReleaseRow(sy);
    }
    return c.Release(kResultOk);
  }
  // A fractional shift: one pass along x, one along y, each keeping the sum of every channel.
  std::vector<std::uint8_t> a, b;
  std::vector<std::uint32_t> carry;
  try {
    a.resize(4 * static_cast<std::size_t>(w) * h);
    b.resize(a.size());
    // Reserved inside the try block so that ShiftColumns can size the vector without throwing.
    carry.reserve(4 * static_cast<std::size_t>(w));
  } catch (const std::bad_alloc&) {
    return c.Release(KMakeError(kResultOutOfMemory));
  }
  const std::size_t nRow = 4 * static_cast<std::size_t>(w);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* pIn = nullptr;
    if (in.GetRow(&pIn, y) != kResultOk) continue;
    std::memcpy(a.data() + nRow * y, pIn, nRow);
    in.ReleaseRow(y);
  }
  // Each pass reads neighbours of the pixel it writes, so source and target must differ: a goes to
  // b along x, then b back to a along y. Both passes cover the whole image, not just the work
  // rectangle.
  ShiftRows(a.data(), b.data(), w, h, dx);
  ShiftColumns(b.data(), a.data(), w, h, dy, carry);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* pOut = nullptr;
    if (out.GetRow(&pOut, y) != kResultOk) continue;
    std::memcpy(pOut, a.data() + nRow * y, nRow);
    // Each channel kept its own remainder: a colour may stand one above its alpha.
    for (int x = 0; x < w; ++x)
      for (int ch = 0; ch < 3; ++ch) pOut[4 * x + ch] = std::min(pOut[4 * x + ch], pOut[4 * x + 3]);
    out.ReleaseRow(y);
  }
  return c.Release(kResultOk);
}

// Tile
// ====

int CKTileOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, -1, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator* pIn = c.m_pInput1;
  CRowIterator& out = *c.m_pOutput;
  // A filter rectangle without width or height falls back to the input's size in that direction.
  nResult = out.Create(FilterWidth(c) > 0 ? FilterWidth(c) : pIn->GetWidth(),
                       FilterHeight(c) > 0 ? FilterHeight(c) : pIn->GetHeight(), pIn->GetFormat());
  if (nResult != kResultOk) return c.Release(nResult);
  // The input is already at the run's resolution; only a factor of its own scales it.
  CRowIterator resampled;
  if (std::fabs(m_dFactor - 1.0) >= 1e-6) {
    const double w = std::nearbyint(m_dFactor * pIn->GetWidth()), h = std::nearbyint(m_dFactor * pIn->GetHeight());
    // Checked as doubles, before the conversion to int; NaN fails as well.
    if (!(w >= 1.0 && h >= 1.0 && w <= 65536.0 && h <= 65536.0)) return c.Release(KMakeError(kResultBadArgument));
    nResult = ResampleImage(resampled, *pIn, static_cast<int>(w), static_cast<int>(h));
    if (nResult != kResultOk) return c.Release(nResult);
    pIn = &resampled;
  }
  const RECT r = filter_p::ClippedWorkRect(c, out);
  if (IsRectEmpty(&r)) return c.Release(kResultOk);
  // The tile is the input's subregion, repeated from where it stands; an input that covers its
  // whole image repeats from the output's origin.
  const RECT& t = c.m_rcInputSubregion;
  const bool bWholeInput = IsRectEmpty(&t) || (t.left == 0 && t.top == 0 && t.right >= pIn->GetWidth() &&
                                               t.bottom >= pIn->GetHeight());
  // The subregion is measured in the unscaled input and does not fit a resampled one, so that is
  // tiled whole.
  if (bWholeInput || pIn != c.m_pInput1) return c.Release(TileImage(out, *pIn, &r));
  // The loop copies four bytes per pixel and indexes the rows by the subregion, so both the format
  // and the bounds must hold.
  if (t.left < 0 || t.top < 0 || t.right > pIn->GetWidth() || t.bottom > pIn->GetHeight() ||
      !filter_p::IsColorWithAlpha(pIn->GetFormat()))
    return c.Release(KMakeError(kResultBadArgument));
  const int tw = t.right - t.left, th = t.bottom - t.top;
  // % takes the sign of its left side, so n is added and the remainder taken again for positions
  // before the tile. For v = 3, from = 10, n = 4: -7 % 4 = -3, then 1, giving 11. n is above 0
  // because an empty tile went to TileImage.
  auto wrap = [](int v, int from, int n) { return from + ((v - from) % n + n) % n; };
  for (int y = r.top; y < r.bottom; ++y) {
    const int sy = wrap(y, t.top, th);
    std::uint8_t *pSrc = nullptr, *pDst = nullptr;
    if (pIn->GetRow(&pSrc, sy) != kResultOk) continue;
    if (out.GetRow(&pDst, y) == kResultOk) {
      // Copies runs that end at the tile's right edge or the work rectangle's. With a tile of
      // columns 4 to 6, output column 0 takes column 6 alone, and whole runs of three follow. As
      // sx lies inside the tile, n is at least 1 and the loop moves on.
      for (int x = r.left; x < r.right;) {
        const int sx = wrap(x, t.left, tw);
        const int n = std::min(r.right - x, t.right - sx);
        std::memcpy(pDst + 4 * x, pSrc + 4 * sx, 4 * static_cast<std::size_t>(n));
        x += n;
      }
      out.ReleaseRow(y);
    }
    pIn->ReleaseRow(sy);
  }
  return c.Release(kResultOk);
}

// Turbulence
// ==========

CKTurbulenceOp::CKTurbulenceOp(double dBaseFrequencyX, double dBaseFrequencyY, int nNumOctaves, bool bFractalNoise,
                               int nSeed, bool bStitch)
    : CKImageOp(keOpTurbulence),
      m_dBaseFrequencyX(dBaseFrequencyX),
      m_dBaseFrequencyY(dBaseFrequencyY),
      m_nNumOctaves(nNumOctaves < 0 ? 0 : (nNumOctaves > kMaxTurbulenceOctaves ? kMaxTurbulenceOctaves : nNumOctaves)),
      m_bFractalNoise(bFractalNoise),
      m_nSeed(nSeed),
      m_bStitch(bStitch) {}

// Cost grows with octaves times pixels; the scale is not used. A clock that is not positive gives
// 0 instead of a division by zero.
double CKTurbulenceOp::EstimateCost(int nWidth, int nHeight, const double[2]) {
  const double dClock = GetImageOpCpuClock();
  if (dClock <= 0.0) return 0.0;
  return static_cast<double>(m_nNumOctaves) * nWidth * nHeight * 300.0 / (dClock * 1000000.0);
}

// Moves f to a frequency with a whole number of periods in n pixels, picking the neighbour nearer
// by ratio. For n = 100, 0.023 lies between 0.02 and 0.03; 0.03 / 0.023 = 1.30 exceeds 0.023 /
// 0.02 = 1.15, so 0.02 wins. Below one period the lower choice would be 0, so the upper one, 1 /
// n, is taken.
double StitchFrequency(double f, int n) {
  if (n <= 0 || !(f > 0.0)) return f;
  const double lo = std::floor(n * f) / n, hi = std::ceil(n * f) / n;
  if (lo <= 0.0) return hi;
  return hi / f > f / lo ? lo : hi;
}

int CKTurbulenceOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 0, -1, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  const int w = FilterWidth(c), h = FilterHeight(c);
  CRowIterator& out = *c.m_pOutput;
  nResult = out.Create(w, h, keFormatBGRA);
  if (nResult != kResultOk) return c.Release(nResult);
  const double dScale = c.m_dScale > 0.0 ? c.m_dScale : 1.0;
  // Frequencies are given per user unit; dividing by the scale makes them per pixel. This must
  // come before stitching, which counts periods over a width and height in pixels.
  double fx = m_dBaseFrequencyX / dScale;
  double fy = (std::fabs(m_dBaseFrequencyY) >= 1e-6 ? m_dBaseFrequencyY : m_dBaseFrequencyX) / dScale;
  if (m_bStitch) {
    fx = StitchFrequency(fx, w);
    fy = StitchFrequency(fy, h);
  }
  CKRowOpTurbulence noise;
  noise.m_nSeed = m_nSeed;
  noise.m_dBaseFrequencyX = fx;
  noise.m_dBaseFrequencyY = fy;
  noise.m_nNumOctaves = m_nNumOctaves;
  noise.m_bFractalSum = m_bFractalNoise ? 1 : 0;
  noise.m_bStitch = m_bStitch ? 1 : 0;
  const RECT r = filter_p::ClippedWorkRect(c, out);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* p = nullptr;
    // The row is requested from r.left on, so p stands at the first pixel to render and RenderRow
    // gets the matching x.
    if (out.GetRow(&p, y, r.left, r.right - r.left) != kResultOk) continue;
    const bool bOk = noise.RenderRow(p, r.left, y, r.right - r.left, w, h);
    // Released before the result is looked at, so a failed render does not leave the row held.
    out.ReleaseRow(y);
    if (!bOk) return c.Release(KMakeError(kResultOutOfMemory));
  }
  return c.Release(kResultOk);
}

// Resample
// ========

int CKResampleOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, -1, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  return c.Release(ResampleImage(*c.m_pOutput, *c.m_pInput1, m_nWidth, m_nHeight));
}
