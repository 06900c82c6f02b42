#include "platform/dc/DcRaster_p.h"

#include <cmath>

namespace dc_p {

namespace {

struct SPt {
  double x, y;
};

SPt Mid(const SPt& a, const SPt& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Distance of p from the line through a and b (from a when they coincide).
double DistanceFromChord(const SPt& p, const SPt& a, const SPt& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (len == 0.0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// Halves round up, so that shifting a curve by whole pixels shifts its points alike.
std::int64_t RoundCoordinate(double v) { return static_cast<std::int64_t>(std::floor(v + 0.5)); }

// Collects the rounded points of one curve, dropping repeats (the first against the start).
struct SCollector {
  std::vector<SDevPoint>& out;
  size_t nFirst;
  SDevPoint start;
  void Push(const SDevPoint& pt) {
    const SDevPoint& last = out.size() > nFirst ? out.back() : start;
    if (!(last == pt)) out.push_back(pt);
  }
};

// De Casteljau halves until flat; depth 12 bounds a curve to 4096 pieces. The last piece ends on
// p3 exactly, since the control points are whole numbers.
void Subdivide(const SPt& p0, const SPt& p1, const SPt& p2, const SPt& p3, int nDepth, SCollector& out) {
  if (nDepth >= 12 || (DistanceFromChord(p1, p0, p3) <= 0.25 && DistanceFromChord(p2, p0, p3) <= 0.25)) {
    out.Push(SDevPoint{RoundCoordinate(p3.x), RoundCoordinate(p3.y)});
    return;
  }
  const SPt a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
  const SPt d = Mid(a, b), e = Mid(b, c);
  const SPt m = Mid(d, e);
  Subdivide(p0, a, d, m, nDepth + 1, out);
  Subdivide(m, e, c, p3, nDepth + 1, out);
}

}  // namespace

void KFlattenCubic(const SDevPoint p[4], std::int64_t w, std::int64_t h, std::vector<SDevPoint>& out) {
  std::int64_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = p[i].x < minX ? p[i].x : minX;
    maxX = p[i].x > maxX ? p[i].x : maxX;
    minY = p[i].y < minY ? p[i].y : minY;
    maxY = p[i].y > maxY ? p[i].y : maxY;
  }
  SCollector collector{out, out.size(), p[0]};
  if (maxX >= -1 && minX <= w && maxY >= -1 && minY <= h) {
    SPt q[4];
    for (int i = 0; i < 4; ++i) q[i] = {static_cast<double>(p[i].x), static_cast<double>(p[i].y)};
    Subdivide(q[0], q[1], q[2], q[3], 0, collector);
  } else {
    collector.Push(p[3]);
  }
}

bool KEllipseRow(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t y,
                 std::int64_t& xFirst, std::int64_t& xLast) {
  if (y < t || y > b || r < l) return false;
  const double cx = (static_cast<double>(l) + static_cast<double>(r)) / 2;
  const double cy = (static_cast<double>(t) + static_cast<double>(b)) / 2;
  const double a = (static_cast<double>(r) - static_cast<double>(l) + 1) / 2;
  const double bb = (static_cast<double>(b) - static_cast<double>(t) + 1) / 2;
  const double v = (static_cast<double>(y) - cy) / bb;
  const double s = 1 - v * v;
  if (s < 0) return false;
  const double hw = a * std::sqrt(s);
  xFirst = static_cast<std::int64_t>(std::ceil(cx - hw));
  xLast = static_cast<std::int64_t>(std::floor(cx + hw));
  return xFirst <= xLast;
}

}  // namespace dc_p
