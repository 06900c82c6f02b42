#pragma once
// Scan routines of the software device context: one-pixel lines, flattened cubic Beziers and
// ellipse rows, all in 64-bit device coordinates and clipped to a w x h surface, so that a
// figure far outside the surface costs nothing and the pixels inside never depend on the clip.

#include <cstdint>
#include <vector>

#include "platform/dc/CDC.h"

namespace dc_p {

using SDevPoint = SDevicePoint;

// Calls plot(x, y) for every pixel of the line from a to b inside [0, w) x [0, h), one pixel per
// step along the longer axis, the other coordinate rounded (halves away from a). The pixel at b
// is left out unless bLast, so that the lines of a polyline meet without overlapping.
template <class F>
void KRasterLine(SDevPoint a, SDevPoint b, std::int64_t w, std::int64_t h, bool bLast, F&& plot) {
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool bXMajor = adx >= ady;
  const std::int64_t n = bXMajor ? adx : ady;
  if (n == 0) {
    if (bLast && a.x >= 0 && a.x < w && a.y >= 0 && a.y < h) plot(a.x, a.y);
    return;
  }
  const std::int64_t nMinor = bXMajor ? ady : adx;
  const std::int64_t major0 = bXMajor ? a.x : a.y, minor0 = bXMajor ? a.y : a.x;
  const int sMajor = (bXMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (bXMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t nMajorExtent = bXMajor ? w : h, nMinorExtent = bXMajor ? h : w;
  const std::int64_t iLast = bLast ? n : n - 1;
  // Steps whose major coordinate lies on the surface.
  std::int64_t lo, hi;
  if (sMajor > 0) {
    lo = major0 < 0 ? -major0 : 0;
    hi = nMajorExtent - 1 - major0;
  } else {
    lo = major0 > nMajorExtent - 1 ? major0 - (nMajorExtent - 1) : 0;
    hi = major0;
  }
  if (hi > iLast) hi = iLast;
  for (std::int64_t i = lo; i <= hi; ++i) {
    const __int128 num = static_cast<__int128>(2) * i * nMinor + n;
    const std::int64_t minor = minor0 + sMinor * static_cast<std::int64_t>(num / (2 * static_cast<__int128>(n)));
    if (minor < 0 || minor >= nMinorExtent) continue;
    const std::int64_t major = major0 + sMajor * i;
    if (bXMajor)
      plot(major, minor);
    else
      plot(minor, major);
  }
}

// Appends the points after p[0] of the cubic p[0..3] flattened to within a quarter pixel and
// rounded to whole pixels; repeats are dropped and the last point is p[3] exactly. A curve whose
// control points all lie off the w x h surface (by more than a pixel) is its chord.
void KFlattenCubic(const SDevPoint p[4], std::int64_t w, std::int64_t h, std::vector<SDevPoint>& out);

// The pixels of row y inside the ellipse inscribed in the pixel box [l, r] x [t, b] (inclusive):
// false when the row misses it, else its first and last pixel.
bool KEllipseRow(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t y,
                 std::int64_t& xFirst, std::int64_t& xLast);

}  // namespace dc_p
