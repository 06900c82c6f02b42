/*
 * Runs an elliptical minimum or maximum over four-byte pixels by brute force. Apply scales the
 * radii to pixels, turns the ellipse into one column span per mask row, and then scans those spans
 * around each pixel of the work rectangle. It reads the input through a raw pointer and stride,
 * which PrepareLikeInput makes valid, and writes to a separate output, so results do not feed into
 * later pixels.
 */
#include "raster/filter/MorphologyOps.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/KResult.h"
#include "raster/filter/OpRows_p.h"

CKMorphologyOp::CKMorphologyOp(bool bDilate, double dRadiusX, double dRadiusY)
    : CKImageOp(bDilate ? keOpDilate : keOpErode),
      m_bDilate(bDilate),
      m_dRadiusX(dRadiusX),
      m_dRadiusY(std::fabs(dRadiusY) < 1e-6 ? dRadiusX : dRadiusY) {}

// Dilation grows the rectangle by the whole part of the radius plus one, times the scale: radius
// 2.5 gives 3 at scale 1 and 6 at scale 2. Erosion cannot spread the shape, so a margin of one
// unit, or at least one pixel, is enough.
bool CKMorphologyOp::MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) {
  if (m_bDilate) {
    const double a = std::trunc(m_dRadiusX) + 1.0, b = std::trunc(m_dRadiusY) + 1.0;
    filter_p::GrowRect(out, in, -a, -b, a, b, scale);
  } else {
    const double sx = std::fmax(scale[0], 1.0), sy = std::fmax(scale[1], 1.0);
    out.left = in.left - sx;
    out.right = in.right + sx;
    out.top = in.top - sy;
    out.bottom = in.bottom + sy;
  }
  return true;
}

double CKMorphologyOp::EstimateCost(int nWidth, int nHeight, const double scale[2]) {
  const double dClock = GetImageOpCpuClock();
  if (dClock <= 0.0) return 0.0;
  return std::nearbyint(m_dRadiusY + 1.0) * std::nearbyint(m_dRadiusX + 1.0) * nWidth * nHeight * scale[0] *
         scale[1] * (m_bDilate ? 50.0 : 30.0) / (dClock * 1000000.0);
}

int CKMorphologyOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  // Premultiplied, so that a transparent pixel is 0 in every channel: its colour, whatever it
  // is, never enters the maximum or minimum.
  const int nResult = filter_p::PrepareLikeInput(c, context, keFormatBGRxA);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& out = *c.m_pOutput;
  const int w = in.GetWidth(), h = in.GetHeight();
  double rx = m_dRadiusX * c.m_dScale, ry = m_dRadiusY * c.m_dScale;
  // Tested again after scaling, since a small scale can bring a valid Y radius below the
  // threshold.
  if (std::fabs(ry) < 1e-6) ry = rx;
  // The negated form refuses NaN as well as negative radii, before the conversions to int.
  if (!(rx >= 0.0 && ry >= 0.0)) return c.Release(KMakeError(kResultBadArgument));
  // Radii past the image reach nothing more (dilate) or leave nothing (erode).
  const double dLimit = 2.0 * (w > h ? w : h) + 1.0;
  const int Rx = static_cast<int>(std::nearbyint(std::fmin(rx, dLimit)));
  const int Ry = static_cast<int>(std::nearbyint(std::fmin(ry, dLimit)));
  // Each mask row j is the span of columns -half[j] .. half[j] (-1: empty).
  std::vector<int> half;
  try {
    half.assign(2 * static_cast<std::size_t>(Ry) + 1, -1);
  } catch (const std::bad_alloc&) {
    return c.Release(KMakeError(kResultOutOfMemory));
  }
  // The ellipse uses the unrounded radii, while the loops run over the rounded ones. Searching i
  // downwards finds the widest column that fits. Radii of 2 give half widths 0, 1, 2, 1, 0; a row
  // with no fit keeps -1. A radius of about 0 admits only the centre line, without dividing by
  // zero.
  for (int j = -Ry; j <= Ry; ++j) {
    const double fy = ry > 1e-6 ? (j / ry) * (j / ry) : (j == 0 ? 0.0 : 2.0);
    for (int i = Rx; i >= 0; --i) {
      const double fx = rx > 1e-6 ? (i / rx) * (i / rx) : (i == 0 ? 0.0 : 2.0);
      if (fx + fy <= 1.0) {
        half[j + Ry] = i;
        break;
      }
    }
  }
  const std::uint8_t* pFirst = in.GetFirstRow();
  const std::ptrdiff_t nStride = in.GetStride();
  const RECT r = filter_p::ClippedWorkRect(c, in);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* pOut = nullptr;
    if (out.GetRow(&pOut, y) != kResultOk) continue;
    const std::uint8_t* pRow = pFirst + y * nStride;
    const bool bEdgeRow = y < Ry || y + Ry >= h;
    for (int x = r.left; x < r.right; ++x) {
      const std::uint8_t* p = pRow + 4 * x;
      std::uint8_t v[4] = {p[0], p[1], p[2], p[3]};
      std::uint32_t whole;
      std::memcpy(&whole, p, 4);
      if (m_bDilate) {
        // A pixel with 255 in all four channels cannot grow, so its scan is skipped.
        if (whole != 0xFFFFFFFFu) {
          for (int j = -Ry; j <= Ry; ++j) {
            const int yy = y + j, hw = half[j + Ry];
            if (yy < 0 || yy >= h || hw < 0) continue;
            const std::uint8_t* q = pFirst + yy * nStride;
            const int x0 = x - hw < 0 ? 0 : x - hw, x1 = x + hw >= w ? w - 1 : x + hw;
            for (int xx = x0; xx <= x1; ++xx)
              for (int ch = 0; ch < 4; ++ch)
                if (q[4 * xx + ch] > v[ch]) v[ch] = q[4 * xx + ch];
          }
        }
      } else if (whole == 0 || bEdgeRow || x < Rx || x + Rx >= w) {
        v[0] = v[1] = v[2] = v[3] = 0;
      } else {
        // The edge test above has ruled out a mask box that leaves the image, so rows and columns
        // need no clipping here. The scan ends once all four channels are 0, the lowest possible
        // value.
        for (int j = -Ry; j <= Ry && (v[0] | v[1] | v[2] | v[3]); ++j) {
          const int hw = half[j + Ry];
          if (hw < 0) continue;
          const std::uint8_t* q = pFirst + (y + j) * nStride;
          for (int xx = x - hw; xx <= x + hw; ++xx)
            for (int ch = 0; ch < 4; ++ch)
              if (q[4 * xx + ch] < v[ch]) v[ch] = q[4 * xx + ch];
        }
      }
      std::memcpy(pOut + 4 * x, v, 4);
    }
    out.ReleaseRow(y);
  }
  return c.Release(kResultOk);
}
