/*
 * Manages the pen's values and its one owned allocation, the dash array, which copying replaces
 * through SetDashes.
 */
#include "kgdi/KPenStyle.h"

#include <cmath>
#include <new>

// Overwrites pDashes without freeing it, since the constructor runs this on fields not yet set; a
// pen that holds dashes needs FreeDashes first.
void KPenStyle::Init() {
  join = keJoinMiter;
  for (KCapEntry& c : caps) c = KCapEntry{keCapButt, 1.0, 1.0};
  width = 1.0;
  miterLimit = 8.0;
  pDashes = nullptr;
  nDashes = 0;
  dashOffset = 0.0;
}

void KPenStyle::FreeDashes() {
  delete[] pDashes;
  pDashes = nullptr;
  nDashes = 0;
}

bool KPenStyle::SetDashes(const double* pLengths, int count, double offset) {
  // The old array goes before the new lengths are read, so pLengths must not point into this pen's
  // own dashes.
  FreeDashes();
  dashOffset = offset;
  if (!pLengths || count <= 0) return true;
  pDashes = new (std::nothrow) double[count];
  if (!pDashes) return false;
  for (int i = 0; i < count; ++i) pDashes[i] = pLengths[i];
  // Set only once the array is filled, so a failed allocation leaves a count of 0.
  nDashes = count;
  return true;
}

bool KPenStyle::CopyFrom(const KPenStyle& other) {
  join = other.join;
  for (int i = 0; i < 4; ++i) caps[i] = other.caps[i];
  width = other.width;
  miterLimit = other.miterLimit;
  return SetDashes(other.pDashes, other.nDashes, other.dashOffset);
}

bool KPenStyle::IsEqual(const KPenStyle& o) const {
  // A NaN matches nothing, not even itself.
  auto same = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  if (!same(width, o.width) || !same(miterLimit, o.miterLimit) || join != o.join || nDashes != o.nDashes)
    return false;
  for (int i = 0; i < nDashes; ++i)
    if (!same(pDashes[i], o.pDashes[i])) return false;
  if (!same(dashOffset, o.dashOffset)) return false;
  for (int i = 0; i < 4; ++i)
    if (caps[i].kind != o.caps[i].kind || !same(caps[i].xScale, o.caps[i].xScale) ||
        !same(caps[i].yScale, o.caps[i].yScale))
      return false;
  return true;
}

bool KPenStyle::HasDashPattern() const {
  if (nDashes <= 0 || !pDashes) return false;
  double sum = 0;
  for (int i = 0; i < nDashes; ++i) {
    // The negated comparison also rejects NaN. Lengths 4, 0 pass with sum 4; 0, 0 fail the sum
    // test below.
    if (!(pDashes[i] >= 0) || !std::isfinite(pDashes[i])) return false;
    sum += pDashes[i];
  }
  return sum > 0 && std::isfinite(dashOffset);
}
