/*
 * Computes destination pixels by reading a 32-bit image at fractional positions. RenderSpan turns
 * a run of destination pixels into 24.8 positions with the transform, and RenderSamples fetches
 * four neighbours for each and mixes them by the low 8 bits of the position. Positions well inside
 * the image take a short path without edge handling; the rest go through the edge mode.
 * ResampleImage drives this row by row with a pure scaling transform. The sample buffer belongs to
 * the sampler and is reused from span to span.
 */
#include "pixel/rowops/ImageSampler.h"

#include <cmath>
#include <cstring>
#include <new>

#include "platform/KResult.h"

namespace {

// A double position in 1/256 pixel as a 24.8 value, rounded half to even and kept inside the
// range the arithmetic below can carry.
std::int32_t ToFixed(double v) {
  constexpr double kLimit = 1073741824.0;  // 2^30
  // Written as a negated comparison so that NaN, which fails every comparison, also ends here and
  // never reaches the cast.
  if (!(v > -kLimit)) return static_cast<std::int32_t>(-kLimit);
  if (v > kLimit) return static_cast<std::int32_t>(kLimit);
  return static_cast<std::int32_t>(std::nearbyint(v));
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Null, or within 1e-6 of the identity.
bool IsIdentity(const double* m) {
  // Entries 0, 4 and 8 are the diagonal.
  if (!m) return true;
  for (int i = 0; i < 9; ++i)
    if (!Near(m[i], i % 4 == 0 ? 1.0 : 0.0)) return false;
  return true;
}

// The last row must be (0, 0, 1) itself; a multiple such as (0, 0, 2) is handled by the dividing
// path.
bool IsAffine(const double* m) { return Near(m[6], 0.0) && Near(m[7], 0.0) && Near(m[8], 1.0); }

// i modulo n in 0..n-1.
int Wrap(int i, int n) {
  // The remainder takes the sign of i: -1 % 5 is -1, which becomes 4.
  const int r = i % n;
  return r < 0 ? r + n : r;
}

// Bilinear mix of four pixels, byte by byte; the weights of a row sum to 256, so a uniform
// neighbourhood keeps its value exactly.
std::uint32_t Interpolate(const KSpanSample& s) {
  // Masking also works for negative positions: -64 is pixel -1 with fraction 192, three quarters
  // of the way to pixel 0. This matches the shift by 8, which rounds down.
  const std::uint32_t fx = static_cast<std::uint32_t>(s.sx) & 255u, fy = static_cast<std::uint32_t>(s.sy) & 255u;
  if ((fx | fy) == 0) return s.p00;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t a = (s.p00 >> shift) & 255u, b = (s.p10 >> shift) & 255u;
    const std::uint32_t c = (s.p01 >> shift) & 255u, d = (s.p11 >> shift) & 255u;
    const std::uint32_t top = a * (256 - fx) + b * fx, bottom = c * (256 - fx) + d * fx;
    // The weights total 65536, so adding 32768 before the shift rounds to nearest. With fx 128, fy
    // 0 and pixels 10 and 20, top is 3840 and the result is 15. The largest sum still fits 32
    // bits.
    const std::uint32_t v = (top * (256 - fy) + bottom * fy + 32768u) >> 16;
    out |= v << shift;
  }
  return out;
}

}  // namespace

CKImageSpanSampler::CKImageSpanSampler(CRowIterator& image, int nEdgeMode, std::uint32_t nBackground)
    : m_pFirst(image.GetFirstRow()),
      m_nStride(image.GetStride()),
      m_nWidth(image.GetWidth()),
      m_nHeight(image.GetHeight()),
      m_nEdgeMode(nEdgeMode),
      m_nBackground(nBackground) {
  // Only stored 32-bit pixels are read directly; anything else samples as the background.
  m_bUsable = !image.IsEmpty() && image.GetBitsPerPixel() == 32 && image.GetFormat() == image.GetImageFormat() &&
              m_pFirst && m_nWidth > 0 && m_nHeight > 0;
  // Clamp and wrap read pixels without looking at m_bUsable; only the background mode checks it,
  // so an unusable image must be switched to that mode.
  if (!m_bUsable) m_nEdgeMode = keSamplerBackground;
}

// Growing the buffer can move it, so a pointer from an earlier call must not be used after asking
// for more. Entries may still hold old samples; the caller has to set sx and sy of each.
KSpanSample* CKImageSpanSampler::GetSampleBuffer(int n) {
  if (n <= 0) n = 1;
  if (static_cast<int>(m_samples.size()) < n) {
    try {
      m_samples.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return m_samples.data();
}

// Does no range check: i and j must already be inside the image. The signed stride allows rows
// stored in either direction.
std::uint32_t CKImageSpanSampler::At(int i, int j) const {
  std::uint32_t v;
  std::memcpy(&v, m_pFirst + j * m_nStride + 4 * static_cast<std::ptrdiff_t>(i), 4);
  return v;
}

void CKImageSpanSampler::FetchInterior(KSpanSample& s) const {
  const int i = s.sx >> 8, j = s.sy >> 8;
  s.p00 = At(i, j);
  s.p10 = At(i + 1, j);
  s.p01 = At(i, j + 1);
  s.p11 = At(i + 1, j + 1);
}

void CKImageSpanSampler::Fetch(KSpanSample& s) const {
  const int w = m_nWidth, h = m_nHeight;
  switch (m_nEdgeMode) {
    case keSamplerClamp: {
      // The position itself is changed, so the later mix sees the clamped fraction. With width 4,
      // 1000 becomes 768, which is column 3 with fraction 0.
      const std::int32_t maxX = (w - 1) * 256, maxY = (h - 1) * 256;
      if (s.sx < 0) s.sx = 0;
      if (s.sx > maxX) s.sx = maxX;
      if (s.sy < 0) s.sy = 0;
      if (s.sy > maxY) s.sy = maxY;
      const int i = s.sx >> 8, j = s.sy >> 8;
      // In the last column or row the next neighbour would lie outside, so the pixel stands in for
      // it.
      const int i1 = i + 1 < w ? i + 1 : i, j1 = j + 1 < h ? j + 1 : j;
      s.p00 = At(i, j);
      s.p10 = At(i1, j);
      s.p01 = At(i, j1);
      s.p11 = At(i1, j1);
      return;
    }
    case keSamplerWrap: {
      const int i = s.sx >> 8, j = s.sy >> 8;
      // Each neighbour wraps by itself: with width 4, position -64 mixes column 3 with column 0.
      const int i0 = Wrap(i, w), i1 = Wrap(i + 1, w), j0 = Wrap(j, h), j1 = Wrap(j + 1, h);
      s.p00 = At(i0, j0);
      s.p10 = At(i1, j0);
      s.p01 = At(i0, j1);
      s.p11 = At(i1, j1);
      return;
    }
    default: {
      const int i = s.sx >> 8, j = s.sy >> 8;
      // Column -1 is still let through because its right neighbour is column 0; the edge therefore
      // fades into the background over one pixel. Testing m_bUsable first keeps an unusable image
      // from being read.
      if (!m_bUsable || i < -1 || j < -1 || i > w - 1 || j > h - 1) {
        s.p00 = s.p10 = s.p01 = s.p11 = m_nBackground;
        return;
      }
      auto read = [&](int a, int b) { return (a >= 0 && b >= 0 && a < w && b < h) ? At(a, b) : m_nBackground; };
      s.p00 = read(i, j);
      s.p10 = read(i + 1, j);
      s.p01 = read(i, j + 1);
      s.p11 = read(i + 1, j + 1);
      return;
    }
  }
}

void CKImageSpanSampler::RenderSamples(std::uint8_t* pDst, KSpanSample* pSamples, int n) const {
  for (int k = 0; k < n; ++k) {
    KSpanSample& s = pSamples[k];
    const int i = s.sx >> 8, j = s.sy >> 8;
    // The limits are one short of the size because the short path also reads i + 1 and j + 1. An
    // image one pixel wide or high always takes the other path.
    if (m_bUsable && i >= 0 && j >= 0 && i < m_nWidth - 1 && j < m_nHeight - 1) FetchInterior(s);
    else Fetch(s);
    const std::uint32_t v = Interpolate(s);
    std::memcpy(pDst + 4 * static_cast<std::ptrdiff_t>(k), &v, 4);
  }
}

bool CKImageSpanSampler::RenderSpan(std::uint8_t* pDst, int x, int y, int n, const double* m) {
  if (n <= 0) return true;
  KSpanSample* pSamples = GetSampleBuffer(n);
  if (!pSamples) return false;
  if (IsIdentity(m)) {
    for (int k = 0; k < n; ++k) {
      pSamples[k].sx = ToFixed(256.0 * (static_cast<double>(x) + k));
      pSamples[k].sy = ToFixed(256.0 * y);
    }
  } else if (IsAffine(m)) {
    double u = 256.0 * (m[0] * x + m[1] * y + m[2]), v = 256.0 * (m[3] * x + m[4] * y + m[5]);
    for (int k = 0; k < n; ++k, u += 256.0 * m[0], v += 256.0 * m[3]) {
      pSamples[k].sx = ToFixed(u);
      pSamples[k].sy = ToFixed(v);
    }
  } else {
    // The numerators carry the factor 256 and w does not, so each quotient is already in 24.8
    // form. All three are linear in x and can be stepped by addition.
    double u = 256.0 * (m[0] * x + m[1] * y + m[2]), v = 256.0 * (m[3] * x + m[4] * y + m[5]);
    double w = m[6] * x + m[7] * y + m[8];
    for (int k = 0; k < n; ++k, u += 256.0 * m[0], v += 256.0 * m[3], w += m[6]) {
      // Where w is exactly 0 there is no finite position, and 0 is used instead of dividing.
      pSamples[k].sx = w != 0.0 ? ToFixed(u / w) : 0;
      pSamples[k].sy = w != 0.0 ? ToFixed(v / w) : 0;
    }
  }
  RenderSamples(pDst, pSamples, n);
  return true;
}

int ResampleImage(CRowIterator& destination, CRowIterator& source, int nWidth, int nHeight) {
  // The current size has to be read before Create replaces it.
  if (nWidth == 0) nWidth = destination.GetWidth();
  if (nHeight == 0) nHeight = destination.GetHeight();
  const int sw = source.GetWidth(), sh = source.GetHeight();
  if (nWidth <= 0 || nHeight <= 0 || sw <= 0 || sh <= 0 || source.IsEmpty() || source.GetBitsPerPixel() != 32 ||
      source.GetFormat() != source.GetImageFormat())
    return KMakeError(kResultBadArgument);
  const int nResult = destination.Create(nWidth, nHeight, source.GetFormat());
  if (nResult != kResultOk) return nResult;
  CKImageSpanSampler sampler(source, keSamplerClamp, 0);
  // Pixel centres onto pixel centres: x maps to (x + 0.5) sw / width - 0.5.
  const double kx = static_cast<double>(sw) / nWidth, ky = static_cast<double>(sh) / nHeight;
  // Halving 4 columns to 2 gives kx 2 and offset 0.5, so pixel 0 samples 0.5 and averages columns
  // 0 and 1. Doubling 2 to 4 starts at -0.25, which the clamp mode moves to 0.
  const double m[9] = {kx, 0.0, 0.5 * kx - 0.5, 0.0, ky, 0.5 * ky - 0.5, 0.0, 0.0, 1.0};
  for (int y = 0; y < nHeight; ++y) {
    std::uint8_t* pRow = nullptr;
    if (destination.GetRow(&pRow, y) != kResultOk) return KMakeError(kResultBadArgument);
    const bool bOk = sampler.RenderSpan(pRow, 0, y, nWidth, m);
    destination.ReleaseRow(y);
    if (!bOk) return KMakeError(kResultOutOfMemory);
  }
  return kResultOk;
}
