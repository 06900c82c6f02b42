#pragma once
// One path segment record. Iterators hand out contiguous arrays of these.

#include <cstdint>

#include "graphics/kgdi/KGeometry.h"

enum KSegmentKind : int {
  keSegmentMove = 0,
  keSegmentLine = 1,
  keSegmentQuad = 2,   // a = control
  keSegmentCubic = 3,  // a, b = controls
  keSegmentArc = 4,    // a = radii, arc = rotation and flags; starts at the current point
  keSegmentClose = 5,  // back to the subpath start; end is zero
};

// The arc parameters share the bytes of the second control point.
struct KArcParams {
  double rotation;  // degrees
  std::int32_t sweep;
  std::int32_t largeArc;
};

struct KPathSegment {
  CKPoint a;
  union {
    CKPoint b;
    KArcParams arc;
  };
  CKPoint end;
  std::int32_t kind;
};

// A zeroed record of the given kind ending at p.
KPathSegment KMakeSegment(int kind, const CKPoint& end);
