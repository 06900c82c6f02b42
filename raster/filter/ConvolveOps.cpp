/*
 * Convolves four-byte pixels with a kernel matrix or a Gaussian, and supplies preset kernels for
 * the matrix. The blur alternates between the output and a scratch image of equal size: each pass
 * reads one plane and writes the other, and the two plane descriptors are then swapped, so the
 * result can end in either. The convolution instead reads a separate copy of its input while it
 * overwrites the output one channel at a time. The blur and the four-channel convolution
 * premultiply first and divide by alpha as their last step.
 */
#include "raster/filter/ConvolveOps.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "pixel/rowops/EdgeRowSource.h"
#include "platform/KResult.h"
#include "raster/filter/OpRows_p.h"

namespace {

// A 4-byte image held in memory: the first row and the distance between rows.
struct SPlane {
  std::uint8_t* pFirst;
  // Signed, so that Row also works for an image whose rows run backwards in memory.
  std::ptrdiff_t nStride;
  int w, h;
  std::uint8_t* Row(int y) const { return pFirst + y * nStride; }
};

// The plane only borrows the pixels: it must not outlive the image or a new Create on it.
SPlane PlaneOf(CRowIterator& image) {
  return SPlane{image.GetFirstRow(), image.GetStride(), image.GetWidth(), image.GetHeight()};
}

// Clamping an index to 0 .. w - 1 is what duplicates the edges in all four passes: index -2 reads
// pixel 0.
int Clamp(int i, int lo, int hi) { return i < lo ? lo : (i > hi ? hi : i); }

// inv is 2^24 / n rounded, so the division by the box width becomes a multiply and a shift; 2^23
// is the half that rounds. For n = 3, inv is 5592405 and a sum of 300 gives 100. The product is
// formed in 64 bits because it can exceed 32.
std::uint8_t Divide(std::uint32_t sum, std::uint64_t inv) {
  const std::uint64_t v = (sum * inv + (1u << 23)) >> 24;
  return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

// One box pass along rows: out(x) = mean of in(x + a) .. in(x + b), edges duplicated.
void BoxRows(const SPlane& in, const SPlane& out, int a, int b, std::uint32_t* pSum) {
  const int w = in.w;
  const std::uint64_t inv = static_cast<std::uint64_t>(std::llround(16777216.0 / (b - a + 1)));
  for (int y = 0; y < in.h; ++y) {
    const std::uint8_t* s = in.Row(y);
    std::uint8_t* d = out.Row(y);
    for (int c = 0; c < 4; ++c) pSum[c] = 0;
    for (int k = a; k <= b; ++k) {
      const std::uint8_t* p = s + 4 * Clamp(k, 0, w - 1);
      for (int c = 0; c < 4; ++c) pSum[c] += p[c];
    }
    // The window slides: pixel x + b + 1 enters and x + a leaves, so the cost per pixel does not
    // depend on the box width. With a = -1 and b = 1, the step from x = 0 adds pixel 2 and drops
    // pixel -1, which clamps to 0 just as it did when it was added.
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) d[4 * x + c] = Divide(pSum[c], inv);
      const std::uint8_t* pAdd = s + 4 * Clamp(x + b + 1, 0, w - 1);
      const std::uint8_t* pSub = s + 4 * Clamp(x + a, 0, w - 1);
      // The unsigned difference may wrap when the leaving pixel is brighter; the addition wraps
      // back, so the sum stays exact.
      for (int c = 0; c < 4; ++c) pSum[c] += static_cast<std::uint32_t>(pAdd[c]) - pSub[c];
    }
  }
}

// One box pass along columns, row by row with running column sums.
void BoxColumns(const SPlane& in, const SPlane& out, int a, int b, std::uint32_t* pSums) {
  const int n = 4 * in.w, h = in.h;
  const std::uint64_t inv = static_cast<std::uint64_t>(std::llround(16777216.0 / (b - a + 1)));
  std::memset(pSums, 0, sizeof(std::uint32_t) * n);
  for (int k = a; k <= b; ++k) {
    const std::uint8_t* s = in.Row(Clamp(k, 0, h - 1));
    for (int i = 0; i < n; ++i) pSums[i] += s[i];
  }
  // in and out must be different planes: row y + a is read again here, to be subtracted, after
  // output rows up to y have been written.
  for (int y = 0; y < h; ++y) {
    std::uint8_t* d = out.Row(y);
    for (int i = 0; i < n; ++i) d[i] = Divide(pSums[i], inv);
    const std::uint8_t* pAdd = in.Row(Clamp(y + b + 1, 0, h - 1));
    const std::uint8_t* pSub = in.Row(Clamp(y + a, 0, h - 1));
    for (int i = 0; i < n; ++i) pSums[i] += static_cast<std::uint32_t>(pAdd[i]) - pSub[i];
  }
}

// Integer Gaussian weights of 2r + 1 taps summing to 4096 (the remainder on the centre).
std::vector<std::int32_t> GaussianWeights(double s, int r) {
  std::vector<double> g(2 * static_cast<std::size_t>(r) + 1);
  double sum = 0.0;
  for (int i = -r; i <= r; ++i) sum += g[i + r] = std::exp(-(static_cast<double>(i) * i) / (2.0 * s * s));
  std::vector<std::int32_t> w(g.size());
  std::int32_t total = 0;
  for (std::size_t i = 0; i < g.size(); ++i) total += w[i] = static_cast<std::int32_t>(std::nearbyint(4096.0 * g[i] / sum));
  // Rounding each weight can miss 4096 by a little, which would brighten or darken flat areas. For
  // s = 1 and r = 2 the rounded weights 223, 1000, 1649, 1000, 223 sum to 4095, so the centre
  // becomes 1650.
  w[r] += 4096 - total;
  return w;
}

// Starting each sum at 2048, half of 4096, makes the shift by 12 round to nearest. As the weights
// sum to 4096, a flat area of value v comes out as exactly v.
void KernelRows(const SPlane& in, const SPlane& out, const std::vector<std::int32_t>& weights) {
  const int r = static_cast<int>(weights.size()) / 2, w = in.w;
  for (int y = 0; y < in.h; ++y) {
    const std::uint8_t* s = in.Row(y);
    std::uint8_t* d = out.Row(y);
    for (int x = 0; x < w; ++x) {
      std::int32_t sum[4] = {2048, 2048, 2048, 2048};
      for (int k = -r; k <= r; ++k) {
        const std::uint8_t* p = s + 4 * Clamp(x + k, 0, w - 1);
        const std::int32_t wk = weights[k + r];
        for (int c = 0; c < 4; ++c) sum[c] += wk * p[c];
      }
      for (int c = 0; c < 4; ++c) d[4 * x + c] = static_cast<std::uint8_t>(Clamp(sum[c] >> 12, 0, 255));
    }
  }
}

// Same arithmetic as KernelRows, but a whole image row is accumulated per weight, so pSums needs 4
// x width entries and memory is read along rows instead of down columns.
void KernelColumns(const SPlane& in, const SPlane& out, const std::vector<std::int32_t>& weights,
                   std::int32_t* pSums) {
  const int r = static_cast<int>(weights.size()) / 2, n = 4 * in.w, h = in.h;
  for (int y = 0; y < h; ++y) {
    for (int i = 0; i < n; ++i) pSums[i] = 2048;
    for (int k = -r; k <= r; ++k) {
      const std::uint8_t* s = in.Row(Clamp(y + k, 0, h - 1));
      const std::int32_t wk = weights[k + r];
      for (int i = 0; i < n; ++i) pSums[i] += wk * s[i];
    }
    std::uint8_t* d = out.Row(y);
    for (int i = 0; i < n; ++i) d[i] = static_cast<std::uint8_t>(Clamp(pSums[i] >> 12, 0, 255));
  }
}

// Blurs one axis of the premultiplied image a (b is a scratch image of the same size); the
// result ends in a. False when memory runs out.
bool BlurAxis(SPlane& a, SPlane& b, double s, bool bRows) {
  // An axis without blur leaves a untouched and does no swap, which the caller has to allow for
  // when it looks for the result.
  if (s < 1e-6) return true;
  std::vector<std::uint32_t> sums;
  try {
    // The column passes need one sum per byte of a row; BoxRows uses only the first four.
    sums.resize(4 * static_cast<std::size_t>(a.w) + 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (s < 2.0) {
    const int r = GaussianRadius(s);
    // Deviations up to about 0.2 px round to a radius of 0, so the axis stays as it is.
    if (r == 0) return true;
    const std::vector<std::int32_t> weights = GaussianWeights(s, r);
    // The column kernel uses the sums buffer as signed integers, which the language allows for the
    // signed and unsigned forms of one type.
    if (bRows) KernelRows(a, b, weights);
    else KernelColumns(a, b, weights, reinterpret_cast<std::int32_t*>(sums.data()));
    std::swap(a, b);
    return true;
  }
  // Three boxes of d pixels: centred when d is odd; when even, two boxes leaning left and right
  // and a third of d + 1 centred.
  const int d = static_cast<int>(std::floor(s * 3.0 * std::sqrt(2.0 * 3.141592653589793) / 4.0 + 0.5));
  int lo[3], hi[3];
  if (d % 2 == 1) {
    for (int i = 0; i < 3; ++i) lo[i] = -(d / 2), hi[i] = d / 2;
  } else {
    // The half-pixel shifts of the first two boxes cancel. For s = 2, d is 4 and the boxes span
    // -2..1, -1..2 and -2..2, together -5..5, so the image does not drift.
    lo[0] = -(d / 2), hi[0] = d / 2 - 1;
    lo[1] = -(d / 2) + 1, hi[1] = d / 2;
    lo[2] = -(d / 2), hi[2] = d / 2;
  }
  // Each pass reads the result of the one before through the swap. Three passes are an odd number,
  // so the result lies in the plane that was b on entry.
  for (int i = 0; i < 3; ++i) {
    if (bRows) BoxRows(a, b, lo[i], hi[i], sums.data());
    else BoxColumns(a, b, lo[i], hi[i], sums.data());
    std::swap(a, b);
  }
  return true;
}

}  // namespace

// NaN and negative deviations fail r > 0 and give 0; the cap keeps the conversion to int in range.
int GaussianRadius(double s) {
  const double r = std::nearbyint(2.5 * s);
  return r > 0.0 ? (r < 1e8 ? static_cast<int>(r) : 100000000) : 0;
}

// Gaussian blur
// =============

CKGaussianBlurOp::CKGaussianBlurOp(double dStdDeviationX, double dStdDeviationY)
    : CKImageOp(keOpGaussianBlur),
      m_dStdDeviationX(dStdDeviationX),
      m_dStdDeviationY(std::fabs(dStdDeviationY) < 1e-6 ? dStdDeviationX : dStdDeviationY) {}

// The reach is the kernel radius plus one unit of margin: a deviation of 2 has radius 5 and grows
// the rectangle by 6 on each side.
bool CKGaussianBlurOp::MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) {
  const double rx = GaussianRadius(m_dStdDeviationX) + 1.0, ry = GaussianRadius(m_dStdDeviationY) + 1.0;
  filter_p::GrowRect(out, in, -rx, -ry, rx, ry, scale);
  return true;
}

// Unequal deviations are charged by their product, equal ones by a single deviation: 10000 pixels
// cost 4 million cycles at 2 and 2, but 21 million at 2 and 3. An unknown clock (0 or less) gives
// 0 instead of a division by zero.
double CKGaussianBlurOp::EstimateCost(int nWidth, int nHeight, const double scale[2]) {
  const double dClock = GetImageOpCpuClock();
  if (dClock <= 0.0) return 0.0;
  const double sx = m_dStdDeviationX * scale[0], sy = m_dStdDeviationY * scale[1];
  const double dPixels = static_cast<double>(nWidth) * nHeight;
  const double dCycles = std::fabs(sx - sy) >= 1e-6 ? dPixels * 350.0 * sx * sy : dPixels * 200.0 * sx;
  return dCycles / (dClock * 1000000.0);
}

int CKGaussianBlurOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, keFormatBGRA, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& out = *c.m_pOutput;
  double sx = m_dStdDeviationX * c.m_dScale, sy = m_dStdDeviationY * c.m_dScale;
  // The product is tested, so one deviation of 0 is enough to return a plain copy, whatever the
  // other is. The negated comparison also catches NaN.
  if (std::fabs(sx * sy) < 1e-6 || !(sx >= 0.0 && sy >= 0.0)) return c.Release(out.CreateCopy(in));
  // Past a few image sides a wider blur changes nothing more.
  const double dLimit = 4.0 * (in.GetWidth() > in.GetHeight() ? in.GetWidth() : in.GetHeight()) + 4.0;
  // The limit also bounds the box width in BlurAxis, and with it the cost of summing the first
  // window.
  sx = std::fmin(sx, dLimit);
  sy = std::fmin(sy, dLimit);
  CRowIterator scratch;
  // Premultiplied, so that the hidden colour of transparent pixels does not bleed into their
  // neighbours.
  nResult = filter_p::MakePremultipliedCopy(out, in);
  if (nResult == kResultOk) nResult = scratch.Create(in.GetWidth(), in.GetHeight(), keFormatBGRxA);
  if (nResult != kResultOk) return c.Release(nResult);
  // The passes address pixels through raw row pointers, so both images must have directly
  // addressable four-byte rows before PlaneOf is used.
  if (!filter_p::IsDirectFourByte(out) || !filter_p::IsDirectFourByte(scratch))
    return c.Release(KMakeError(kResultBadArgument));
  SPlane a = PlaneOf(out), b = PlaneOf(scratch);
  const SPlane outPlane = a;
  if (!BlurAxis(a, b, sx, true) || !BlurAxis(a, b, sy, false)) return c.Release(KMakeError(kResultOutOfMemory));
  // A kernel axis swaps once and a box axis three times, so two blurred axes end back in the
  // output. If one axis was skipped for its radius of 0, the result lies in the scratch image and
  // is copied over.
  if (a.pFirst != outPlane.pFirst)
    for (int y = 0; y < a.h; ++y) std::memcpy(outPlane.Row(y), a.Row(y), 4 * static_cast<std::size_t>(a.w));
  filter_p::UnpremultiplyInPlace(out);
  return c.Release(kResultOk);
}

// Convolution
// ===========

CKConvolveOp::CKConvolveOp(const double* pKernel, int nOrderX, int nOrderY, double dDivisor, int nTargetX,
                           int nTargetY, int nEdgeRule, int nChannels, double dBias)
    : CKImageOp(keOpConvolveMatrix, 168.0),
      m_kernel(pKernel, pKernel + static_cast<std::ptrdiff_t>(nOrderX) * nOrderY),
      m_nOrderX(nOrderX),
      m_nOrderY(nOrderY),
      m_dDivisor(std::fabs(dDivisor) < 1e-6 ? 1.0 : dDivisor),
      m_nTargetX(nTargetX),
      m_nTargetY(nTargetY),
      m_nEdgeRule(nEdgeRule),
      m_nChannels(nChannels),
      m_dBias(dBias) {}

// The growth follows the kernel's reach around its target: order 5 with target 1 passes -1 on one
// side and 3 on the other.
bool CKConvolveOp::MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) {
  filter_p::GrowRect(out, in, -m_nTargetX, -m_nTargetY, m_nOrderX - m_nTargetX - 1, m_nOrderY - m_nTargetY - 1, scale);
  return true;
}

double CKConvolveOp::EstimateCost(int nWidth, int nHeight, const double scale[2]) {
  const double dClock = GetImageOpCpuClock();
  if (dClock <= 0.0) return 0.0;
  return static_cast<double>(m_nOrderX) * m_nOrderY * nWidth * nHeight * 15.0 * scale[0] * scale[1] /
         (dClock * 1000000.0);
}

int CKConvolveOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, keFormatBGRA, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& out = *c.m_pOutput;
  const bool bAll = m_nChannels == keChannelAll;
  // Four channels are convolved premultiplied; colour alone (alpha kept) is convolved straight.
  nResult = bAll ? filter_p::MakePremultipliedCopy(out, *c.m_pInput1) : out.CreateCopy(*c.m_pInput1);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator source;
  // The kernel window must see unfiltered pixels, while out is overwritten row by row.
  nResult = source.CreateCopy(out);
  if (nResult != kResultOk) return c.Release(nResult);
  const int w = out.GetWidth(), h = out.GetHeight();
  const RECT r = filter_p::ClippedWorkRect(c, out);
  if (IsRectEmpty(&r)) return c.Release(kResultOk);

  // Whole weights over a whole divisor divide truncating toward zero, others round.
  bool bWhole = std::fabs(m_dDivisor - std::nearbyint(m_dDivisor)) < 1e-9;
  // A single fractional weight is enough to switch the whole operation to rounding.
  for (double k : m_kernel) bWhole = bWhole && std::fabs(k - std::nearbyint(k)) < 1e-9;
  const double dBias = std::nearbyint(m_dBias * 255.0);
  std::vector<double> acc;
  try {
    // Indexed by absolute x, hence the full width even for a narrow work rectangle.
    acc.resize(static_cast<std::size_t>(w));
  } catch (const std::bad_alloc&) {
    return c.Release(KMakeError(kResultOutOfMemory));
  }
  // Bytes 0 to 2 are colour and 3 is alpha; when alpha is preserved, it keeps the value copied
  // from the input.
  const int nLast = bAll ? 3 : 2;
  for (int ch = 0; ch <= nLast; ++ch) {
    CKEdgeRowSource rows(source, m_nOrderX, m_nOrderY, m_nTargetX, m_nTargetY, m_nEdgeRule, ch);
    if (!rows.IsValid()) return c.Release(KMakeError(kResultOutOfMemory));
    // Advance sits in the loop header so that rows skipped by continue still move the window;
    // otherwise it would fall behind y.
    for (int y = 0; y < h; ++y, rows.Advance()) {
      if (y < r.top || y >= r.bottom) continue;
      for (int x = r.left; x < r.right; ++x) acc[x] = 0.0;
      for (int ky = 0; ky < m_nOrderY; ++ky) {
        const std::int32_t* pRow = rows.GetWindowRow(ky);
        const double* pWeights = &m_kernel[static_cast<std::size_t>(ky) * m_nOrderX];
        for (int kx = 0; kx < m_nOrderX; ++kx) {
          const double wk = pWeights[kx];
          // Sparse kernels gain from this: the first preset has two non-zero weights and makes two
          // passes over the row instead of nine.
          if (wk == 0.0) continue;
          const std::int32_t* p = pRow + kx;
          for (int x = r.left; x < r.right; ++x) acc[x] += wk * p[x];
        }
      }
      std::uint8_t* pOut = nullptr;
      if (out.GetRow(&pOut, y) != kResultOk) continue;
      for (int x = r.left; x < r.right; ++x) {
        // A sum of 500 over a divisor of 3 gives 166 when bWhole is set and 167 when not. The bias
        // is already whole and is added after this step, so it cannot change the rounding.
        const double q = acc[x] / m_dDivisor;
        const double v = (bWhole ? std::trunc(q) : std::nearbyint(q)) + dBias;
        pOut[4 * x + ch] = static_cast<std::uint8_t>(v > 0.0 ? (v < 255.0 ? v : 255.0) : 0.0);
      }
      out.ReleaseRow(y);
    }
  }
  if (bAll) {
    // Colour beyond alpha is no premultiplied colour: clamped before the one division.
    for (int y = r.top; y < r.bottom; ++y) {
      std::uint8_t* p = nullptr;
      if (out.GetRow(&p, y) != kResultOk) continue;
      // Each channel was clamped to 0..255 on its own, so a sharpening kernel can leave colour 200
      // over alpha 150; it is cut to 150 here.
      for (int x = 0; x < w; ++x, p += 4)
        for (int ch = 0; ch < 3; ++ch)
          if (p[ch] > p[3]) p[ch] = p[3];
      out.ReleaseRow(y);
    }
    filter_p::UnpremultiplyInPlace(out);
  }
  return c.Release(kResultOk);
}

// Presets
// =======

void GetConvolveKernelPreset(int nIndex, SConvolvePreset& preset) {
  struct SRow {
    int nOrder;
    double kernel[25];
    double dDivisor;
    double dBias;  // 0..255
    bool bPreserveAlpha;
  };
  // Kernels meant to keep brightness have weights that sum to the divisor, as with nine ones over
  // 9. The first two sum to 0, so a flat area becomes their bias of 128.
  static const SRow kPresets[25] = {
      {3, {-1, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 128, true},
      {3, {1, 0, 0, 0, 0, 0, 0, 0, -1}, 1, 128, true},
      {3, {1, 0, 0, 1, 1, -1, 0, 0, -1}, 1, 0, true},
      {3, {-1, 0, 0, -1, 1, 1, 0, 0, 1}, 1, 0, true},
      {3, {2, 1, 0, 1, 1, -1, 0, -1, -2}, 1, 0, true},
      {3, {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 0, true},
      {3, {3, 1, -1, 2, 1, -2, 1, -1, -3}, 1, 0, true},
      {3, {-3, -1, 1, -2, 1, 2, -1, 1, 3}, 1, 0, true},
      {5, {1, 1, 2, 1, 1, 1, 2, 2, 2, 1, 2, 2, 8, 2, 2, 1, 2, 2, 2, 1, 1, 1, 2, 1, 1}, 44, 0, false},
      {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 25, 0, false},
      {3, {0, -1, 0, -1, 10, -1, 0, -1, 0}, 6, 0, true},
      {5, {-1, -1, -1, -1, -1, -1, -2, -2, -2, -1, -1, -2, 64, -2, -1, -1, -2, -2, -2, -1, -1, -1, -1, -1, -1},
       32, 0, true},
      {5, {-1, 0, -1, 0, -1, 0, 0, -1, 0, 0, -1, -1, 13, -1, -1, 0, 0, -1, 0, 0, -1, 0, -1, 0, -1}, 1, 0, true},
      {3, {6, 12, 6, 12, 25, 12, 6, 12, 6}, 97, 0, false},
      {3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0, false},
      {3, {-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1, 1, true},
      {3, {0, 1, 0, 1, -5, 1, 0, 1, 0}, -1, 0, true},
      {3, {-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1, 0, true},
      {3, {-1, -1, -1, 0, 1, 0, 1, 1, 1}, 1, 0, true},
      {3, {-1, 0, 1, -1, 1, 1, -1, 0, 1}, 1, 0, true},
      {3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0, true},
      {3, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, 1, 0, true},
      {3, {-1, -1, -1, 0, 0, 0, 1, 1, 1}, 1, 0, true},
      {5, {-1, -2, -1, -2, -1, 2, -1, 2, -1, 2, -1, -2, 5, -2, -1, 2, -1, 2, -1, 2, -1, -2, -1, -2, -1}, -7, 0, false},
      {5, {9, 0, 3, 0, 9, 0, 0, 0, 0, 0, 3, 0, 1, 0, 3, 0, 0, 0, 0, 0, 9, 0, 3, 0, 9}, 49, 0, false},
  };
  if (nIndex >= 0 && nIndex < 25) {
    const SRow& row = kPresets[nIndex];
    // All 25 entries are copied; for order 3 the first nine are the kernel, packed row by row, and
    // the rest are 0.
    std::memcpy(preset.kernel, row.kernel, sizeof(row.kernel));
    preset.nOrder = row.nOrder;
    preset.dDivisor = row.dDivisor;
    preset.dBias = row.dBias;
    preset.bPreserveAlpha = row.bPreserveAlpha;
  }
  // These two lines run for an unknown index too and then use the order and bias already in
  // preset, so the caller must have set them.
  preset.nTargetX = preset.nTargetY = preset.nOrder / 2;
  // From 0..255 to the 0..1 scale: 128 becomes about 0.502, which CKConvolveOp::Apply turns back
  // into 128.
  preset.dBias /= 255.0;
}
