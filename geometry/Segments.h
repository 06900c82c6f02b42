#pragma once
// Line segments against each other, against a rectangle and against a horizontal band. Every
// tolerance is the absolute value 1e-6.

#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"

enum {
  kSegmentsDisjoint = 0,
  kSegmentsCross = 1,
  kSegmentsParallel = 2,  // parallel or collinear lines; out untouched
};

// An end point within 1e-6 of the other line counts as touching it. On kSegmentsCross out (when
// not null) receives the crossing.
int KIntersectSegments(const CKPoint& p0, const CKPoint& p1, const CKPoint& q0, const CKPoint& q1, CKPoint* out);
// Clips the segment to r in place, keeping its direction. False, with p0 and p1 unchanged, when
// nothing of it lies in r or when the crossings with r's edges cannot be found.
bool KClipSegmentToDRect(CKPoint& p0, CKPoint& p1, const SKRECT& r);
// 2 both ends inside r (edges inclusive), 1 one end inside or the segment crosses r, else 0.
int KClassifySegment(const CKPoint& p0, const CKPoint& p1, const SKRECT& r);
// The same after mapping both ends through the plain matrix m (null: as they are).
int KClassifyTransformedSegment(const CKPoint& p0, const CKPoint& p1, const SKRECT& r, const double* m);
// Clamps both ends into ymin..ymax along the segment's line. False when both lie below ymin or
// both above ymax. A segment within 1e-6 of horizontal is kept as it is.
bool KClipSegmentToYRange(CKPoint& p0, CKPoint& p1, double ymin, double ymax);
