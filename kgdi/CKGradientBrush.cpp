/*
 * Colours spans of pixels with linear and radial gradients. The making functions turn the stops
 * into a ramp, reusing recent ones from a per-thread cache, and store the geometry. Begin then
 * combines the device and brush transforms into m_mapping, which GetSpanColours relies on, so a
 * span may be asked for only after Begin has succeeded. Each pixel is mapped to a parameter t, the
 * spread folds t into 0..1, and the result picks a ramp entry.
 */
#include "kgdi/CKGradientBrush.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "pixel/PixelFormat.h"

// ---------------------------------------------------------------------------------------------
// Ramps and spread
// =============================================================================================

void KClampStopOffsets(double* pOut, const double* pOffsets, int count) {
  // Keeps the offsets in ascending order, which the ramp intervals need: 0.2, 0.1, NaN, 1.5 become
  // 0.2, 0.2, 0.2, 1.
  double previous = 0;
  for (int i = 0; i < count; ++i) {
    double o = pOffsets[i];
    if (std::isnan(o)) o = 0;
    o = o < 0 ? 0 : (o > 1 ? 1 : o);
    if (i > 0 && o < previous) o = previous;
    pOut[i] = previous = o;
  }
}

bool KFillRampInterval(std::uint32_t* pRamp, double t0, double t1, COLORREF c0, COLORREF c1) {
  const long s = std::lround(std::nearbyint(t0 * 1024)), e = std::lround(std::nearbyint(t1 * 1024));
  // Stops that round to the same entry write nothing, which also avoids dividing by zero below.
  if (s == e) return true;
  if (s < 0 || e > 1024 || e < s) return false;
  if (c0 == c1) {
    // A COLORREF has red in its low byte, while the ramp words have blue there.
    for (long i = s; i <= e; ++i) pRamp[i] = KSwapRedBlue(c0);
    return true;
  }
  for (long j = 0; j <= e - s; ++j) {
    const double g = static_cast<double>(j) / (e - s);
    std::uint32_t word = 0;
    // Each of the four bytes is blended on its own, the top one included. Halfway from 0 to 255
    // gives 127.5, which rounds to 128 in the default rounding mode.
    for (int shift = 0; shift < 32; shift += 8) {
      const double v = ((c0 >> shift) & 0xFF) * (1 - g) + ((c1 >> shift) & 0xFF) * g;
      word |= static_cast<std::uint32_t>(std::nearbyint(v)) << shift;
    }
    pRamp[s + j] = KSwapRedBlue(word);
  }
  return true;
}

bool KBuildColorRamp(std::uint32_t* pRamp, const double* o, const COLORREF* c, int n) {
  if (n <= 0) return false;
  if (n == 1) return KFillRampInterval(pRamp, 0, 1, c[0], c[0]);
  // Before the first stop and after the last one the ramp is flat in that stop's colour.
  if (o[0] > 0 && !KFillRampInterval(pRamp, 0, o[0], c[0], c[0])) return false;
  // Neighbouring intervals share an entry and the later one wins. Offsets 0, 0.5, 0.5, 1 therefore
  // give a hard edge, with entry 512 in the third stop's colour.
  for (int i = 1; i < n; ++i)
    if (!KFillRampInterval(pRamp, o[i - 1], o[i], c[i - 1], c[i])) return false;
  if (o[n - 1] < 1 && !KFillRampInterval(pRamp, o[n - 1], 1, c[n - 1], c[n - 1])) return false;
  return true;
}

double KApplySpread(double t, int spread) {
  // Keeps the sign of v, hence the added 1 in the branches for negative t.
  auto frac = [](double v) { return v - std::trunc(v); };
  switch (spread) {
    case keSpreadReflect:
      // Folds t into one period of length 2, then mirrors the upper half: 1.25 gives 0.75, 2.25
      // gives 0.25, and -0.25 goes through 1.75 to 0.25.
      if (t > 1) t = 2 * frac(t / 2);
      else if (t < 0) t = (frac(t / 2) + 1) * 2;
      if (t > 1) t = 2 - t;
      return t;
    case keSpreadRepeat:
      // 1.25 gives 0.25 and -0.25 gives 0.75. Exactly 1 is left alone and so still reaches the
      // last entry.
      if (t > 1) t = frac(t);
      else if (t < 0) t = frac(t) + 1;
      return t;
    default: return t < 0 ? 0 : (t > 1 ? 1 : t);
  }
}

namespace {

// The ramps built last on this thread, by their stops. A drawing paints many fills with few
// gradients, and a ramp depends on nothing but the stops, so each is built once.
struct SRampEntry {
  std::vector<double> offsets;
  std::vector<COLORREF> colours;
  std::uint32_t ramp[kRampSize];
};

constexpr size_t kRampCacheSize = 32;

struct SRampCache {
  std::vector<std::unique_ptr<SRampEntry>> entries;
  size_t nNext = 0;  // the entry replaced next once the cache is full

  const SRampEntry* Find(const std::vector<double>& offsets, const COLORREF* pColours, int count) const {
    for (const auto& p : entries)
      if (p->offsets == offsets && std::equal(pColours, pColours + count, p->colours.begin(), p->colours.end()))
        return p.get();
    return nullptr;
  }
  // Grows to 32 entries, then replaces them in turn, the oldest first, however often they were
  // found.
  SRampEntry* Slot() {
    if (entries.size() < kRampCacheSize) return entries.emplace_back(std::make_unique<SRampEntry>()).get();
    SRampEntry* p = entries[nNext].get();
    nNext = (nNext + 1) % kRampCacheSize;
    return p;
  }
};

bool MakeRamp(std::uint32_t* pRamp, const COLORREF* pColours, const double* pOffsets, int count) {
  if (count <= 0) return false;
  std::vector<double> clamped(count);
  // The cache compares clamped offsets, so stops that differ only before clamping share a ramp.
  KClampStopOffsets(clamped.data(), pOffsets, count);
  thread_local SRampCache cache;
  if (const SRampEntry* pFound = cache.Find(clamped, pColours, count)) {
    std::copy(pFound->ramp, pFound->ramp + kRampSize, pRamp);
    return true;
  }
  for (int i = 0; i < kRampSize; ++i) pRamp[i] = 0;
  if (!KBuildColorRamp(pRamp, clamped.data(), pColours, count)) return false;
  // A slot is taken only once the ramp is complete, so a failed build neither evicts an entry nor
  // is found later.
  SRampEntry* pEntry = cache.Slot();
  pEntry->offsets = std::move(clamped);
  pEntry->colours.assign(pColours, pColours + count);
  std::copy(pRamp, pRamp + kRampSize, pEntry->ramp);
  return true;
}

// Pixel coordinates to gradient space: the inverse of device x brush transform. False when
// that product cannot be inverted: the brush then draws nothing.
bool InverseOfProduct(double* pOut, const double* pDevice, const double* pBrush) {
  double m[9];
  KMat3Multiply(m, pDevice, pBrush);
  return KMat3Invert(m, pOut);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CKLinearGradientBrush
// =============================================================================================

CKLinearGradientBrush::CKLinearGradientBrush() : CKBrush(keBrushLinear) {
  KMat3SetIdentity(m_transform);
  KMat3SetIdentity(m_mapping);
}

bool CKLinearGradientBrush::Begin(const KBrushTarget& target) {
  if (!CKBrush::Begin(target)) return false;
  double inverse[9];
  if (!InverseOfProduct(inverse, target.transform, m_transform)) return false;
  CKPoint d{m_p2.x - m_p1.x, m_p2.y - m_p1.y};
  double angle = 0;
  if (!KVectorAngle(angle, d)) return false;  // no direction: nothing to draw
  if (!m_bBoundingBox) {
    // Each step acts on the result of the one before: pixel to gradient space, p1 to the origin,
    // the direction onto the x axis, its length to 1. The mapped x is then t. With p1 = (10, 0)
    // and p2 = (30, 0), a point at x = 20 gets t = 0.5.
    KMat3Copy(m_mapping, inverse);
    KMat3Translate(m_mapping, -m_p1.x, -m_p1.y);
    KMat3Rotate(m_mapping, -angle);
    const double len = std::hypot(d.x, d.y);
    KMat3Scale(m_mapping, 1 / len, 1 / len);
    return true;
  }
  double b[9];
  KMat3SetIdentity(b);
  KMat3Translate(b, -m_p1.x, -m_p1.y);
  double sx = 1 / (m_bounds.right - m_bounds.left), sy = 1 / (m_bounds.bottom - m_bounds.top);
  d.x *= sx;
  d.y *= sy;
  // A component close to zero keeps the plain box scale, as dividing by it would blow the scale
  // up.
  if (std::fabs(d.x) >= 1e-6) sx /= std::fabs(d.x);
  if (std::fabs(d.y) >= 1e-6) sy /= std::fabs(d.y);
  KMat3Scale(b, sx, sy);
  KMat3Rotate(b, -angle);
  KMat3Multiply(m_mapping, b, inverse);
  // A box without width or height divides by zero above, and the infinities or NaNs reach the
  // mapping; the brush then draws nothing.
  for (double v : m_mapping)
    if (!std::isfinite(v)) return false;
  return true;
}

void CKLinearGradientBrush::GetSpanColours(std::uint32_t* pColours, int x0, int y, int n) {
  // Only the mapped x matters, so the first matrix row is enough, and t grows by the same dt from
  // pixel to pixel.
  const double t0 = m_mapping[1] * y + m_mapping[2], dt = m_mapping[0];
  for (int i = 0; i < n; ++i) {
    const double t = t0 + (x0 + i) * dt;
    long entry = 0;
    if (m_nSpread == keSpreadPad && t < 0) entry = 0;
    else if (m_nSpread == keSpreadPad && t > 1) entry = 1024;
    else entry = std::lround(std::nearbyint(KApplySpread(t, m_nSpread) * 1024));
    pColours[i] = m_ramp[entry < 0 ? 0 : (entry > 1024 ? 1024 : entry)];
  }
}

CKBrush* KNewLinearGradientBrush(const SKRECT& bounds, const CKPoint& p1, const CKPoint& p2, bool bBoundingBoxUnits,
                                 const COLORREF* pColours, const double* pOffsets, int count, int spread,
                                 const double* pTransform) {
  if (count <= 0 || !pColours || !pOffsets) return nullptr;
  if (count == 1) return KNewSolidBrush(pColours[0]);
  CKLinearGradientBrush* p = new (std::nothrow) CKLinearGradientBrush;
  if (!p) return nullptr;
  if (!MakeRamp(p->m_ramp, pColours, pOffsets, count)) {
    p->Release();
    return nullptr;
  }
  p->m_nSpread = spread;
  p->m_bounds = bounds;
  p->m_p1 = p1;
  p->m_p2 = p2;
  p->m_bBoundingBox = bBoundingBoxUnits;
  KMat3Copy(p->m_transform, pTransform);
  return p;
}

// ---------------------------------------------------------------------------------------------
// CKRadialGradientBrush
// =============================================================================================

CKRadialGradientBrush::CKRadialGradientBrush() : CKBrush(keBrushRadial) {
  KMat3SetIdentity(m_transform);
  KMat3SetIdentity(m_mapping);
}

bool CKRadialGradientBrush::Begin(const KBrushTarget& target) {
  if (!CKBrush::Begin(target)) return false;
  if (!InverseOfProduct(m_mapping, target.transform, m_transform)) return false;
  // After the inverse, these map the circle's box to -1..1 in both directions, the space in which
  // m_focus is stored.
  KMat3Scale(m_mapping, m_sx, m_sy);
  KMat3Translate(m_mapping, m_tx, m_ty);
  return true;
}

void CKRadialGradientBrush::GetSpanColours(std::uint32_t* pColours, int x0, int y, int n) {
  CKPoint first{static_cast<double>(x0), static_cast<double>(y)};
  CKPoint last{static_cast<double>(x0 + n - 1), static_cast<double>(y)};
  KMat3TransformPoint(m_mapping, first);
  KMat3TransformPoint(m_mapping, last);
  // The mapping is affine, so transforming the two end pixels and stepping evenly between them is
  // enough. A single pixel has no step and must not divide by zero.
  const double stepX = n > 1 ? (last.x - first.x) / (n - 1) : 0;
  const double stepY = n > 1 ? (last.y - first.y) / (n - 1) : 0;
  const double f2 = m_focus.x * m_focus.x + m_focus.y * m_focus.y;
  for (int i = 0; i < n; ++i) {
    const CKPoint p{first.x + stepX * i, first.y + stepY * i};
    double t;
    if (m_bCentred) {
      // m_dK is 1 / (2r), so a radius factor of 0.5 puts t = 1 on the circle touching the box, and
      // 0.25 puts it halfway out.
      t = std::hypot(p.x, p.y) * m_dK;
    } else {
      const double vx = p.x - m_focus.x, vy = p.y - m_focus.y;
      const double w = vx * vx + vy * vy;
      const double u = 2 * (vx * m_focus.x + vy * m_focus.y);
      // On the ray from the focus through p, s with s²w + su + f2 - 1 = 0 is where the unit circle
      // is met, and t is 1 / s times m_dK. For focus (0.5, 0), p = (0.75, 0) and m_dK = 1, w =
      // 0.0625 and u = 0.25, the root is 0.5, and t = 0.125 / 0.25 = 0.5: halfway to the edge.
      // This form avoids dividing by w.
      t = m_dK * 2 * w / (std::sqrt(u * u - 4 * (f2 - 1) * w) - u);
      // At the focus itself the ratio is 0/0: it takes the first stop.
      if (!std::isfinite(t)) t = w < 1e-24 ? 0 : 1;
    }
    t = KApplySpread(t, m_nSpread);
    long entry = static_cast<long>(t * 1024);
    pColours[i] = m_ramp[entry < 0 ? 0 : (entry > 1024 ? 1024 : entry)];
  }
}

CKBrush* KNewRadialGradientBrush(const SKRECT& b, const CKPoint& focus, double r, const COLORREF* pColours,
                                 const double* pOffsets, int count, int spread, const double* pTransform) {
  // Unlike in the linear brush, the geometry is tested before the single-stop case, so one stop
  // with an empty box gives null and not a solid brush.
  if (count <= 0 || !pColours || !pOffsets || std::fabs(r) < 1e-6) return nullptr;
  const double width = b.right - b.left, height = b.bottom - b.top;
  if (std::fabs(width) < 1e-12 || std::fabs(height) < 1e-12) return nullptr;
  if (count == 1) return KNewSolidBrush(pColours[0]);
  CKRadialGradientBrush* p = new (std::nothrow) CKRadialGradientBrush;
  if (!p) return nullptr;
  if (!MakeRamp(p->m_ramp, pColours, pOffsets, count)) {
    p->Release();
    return nullptr;
  }
  p->m_nSpread = spread;
  p->m_dK = 1 / (2 * r);
  // For left = 10 and right = 30 the scale is 0.1 and the shift -2, taking 10 to -1 and 30 to 1.
  p->m_sx = 2 / width;
  p->m_tx = -p->m_sx * (b.left + b.right) / 2;
  p->m_sy = 2 / height;
  p->m_ty = -p->m_sy * (b.top + b.bottom) / 2;
  CKPoint f{p->m_sx * focus.x + p->m_tx, p->m_sy * focus.y + p->m_ty};
  const double len2 = f.x * f.x + f.y * f.y;
  // A focus outside the circle is pulled onto it along the line from the centre, (3, 4) becoming
  // (0.6, 0.8). With f2 at most 1, up to rounding, the root in GetSpanColours has no negative
  // argument.
  if (len2 > 1) {
    const double len = std::sqrt(len2);
    f = CKPoint{f.x / len, f.y / len};
  }
  p->m_focus = f;
  p->m_bCentred = std::fabs(f.x) < 1e-6 && std::fabs(f.y) < 1e-6;
  KMat3Copy(p->m_transform, pTransform);
  return p;
}
