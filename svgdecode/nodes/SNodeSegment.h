#pragma once
// One segment of a node list as the segment iteration hands it out, and the iteration cursor.

#include <cstdint>

#include "geometry/CKPoint.h"

enum : std::int32_t {
  kNodeSegmentNone = 0,
  kNodeSegmentMove = 1,
  kNodeSegmentLine = 2,
  kNodeSegmentQuadratic = 3,
  kNodeSegmentCubic = 4,
  kNodeSegmentArc = 5,
};

// Fields a kind does not use are zero.
struct SNodeSegment {
  std::int32_t nKind = kNodeSegmentNone;
  CKPoint ptEnd;       // for a move, the point moved to
  CKPoint ptControl1;  // quadratic control point, or first cubic control point
  CKPoint ptControl2;  // second cubic control point
  double dRadiusX = 0.0;
  double dRadiusY = 0.0;
  double dRotation = 0.0;  // degrees
  std::uint8_t bSweep = 0;
  std::uint8_t bLargeArc = 0;
  std::uint8_t bClosing = 0;  // a close-path follows this segment
};

struct SNodeSegmentCursor {
  std::int32_t nIndex = 0;         // node whose segment comes next
  std::int32_t nPendingClose = 0;  // the closing segment of the current node is still due
  std::int32_t nSubpathStart = 0;  // first node of the current subpath
};
