#pragma once
// One path segment record. Iterators hand out contiguous arrays of these.

#include <cstdint>

#include "kgdi/KGeometry.h"

enum KSegmentKind : int {
  keSegmentMove = 0,
  keSegmentLine = 1,
  keSegmentQuad = 2,   // a = control
  keSegmentCubic = 3,  // a, b = controls
  keSegmentArc = 4,    // a = radii, arc = rotation and flags; starts at the current point
  keSegmentClose = 5,  // back to the subpath start; end is zero
};

// An arc keeps its parameters in the bytes of the second control point: the rotation in
// degrees (a double), then the sweep flag and the large-arc flag (32-bit ints).
double KArcRotation(const CKPoint& b);
int KArcSweep(const CKPoint& b);
int KArcLargeArc(const CKPoint& b);
void KSetArcParams(CKPoint& b, double rotation, int sweep, int largeArc);

struct KPathSegment {
  CKPoint a;
  CKPoint b;
  CKPoint end;
  std::int32_t kind = 0;

  double ArcRotation() const { return KArcRotation(b); }
  int ArcSweep() const { return KArcSweep(b); }
  int ArcLargeArc() const { return KArcLargeArc(b); }
};

// A zeroed record of the given kind ending at p.
KPathSegment KMakeSegment(int kind, const CKPoint& end);
