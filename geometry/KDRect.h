#pragma once
// Helpers on double rectangles (SKRECT): intersection and union, containment, conversion to and
// from integer rectangles (outward rounding), scaling, tolerant equality, and fitting a rectangle
// to the aspect ratio of another. Comparisons use an absolute tolerance of 1e-6.

#include "platform/WinTypes.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "geometry/CKSize.h"

void KDRectSet(SKRECT& r, double left, double top, double right, double bottom);
void KDRectFromRect(SKRECT& out, const RECT& r);
// Rounds outward: floor of left and top, ceiling of right and bottom.
void KRectFromDRect(RECT& out, const SKRECT& r);

// A null a or b is unlimited (the other is copied to out; both null: out untouched; true).
// Disjoint rectangles give an all-zero out and false; rectangles that only touch intersect.
// out may be null or alias an input.
bool KDRectIntersect(SKRECT* out, const SKRECT* a, const SKRECT* b);
bool KDRectIntersectRect(SKRECT* out, const RECT* a, const SKRECT* b);

// Edges inclusive.
bool KDRectContainsPoint(const SKRECT& r, const CKPoint& p);
// left and right times s[0], top and bottom times s[1].
void KDRectScale(SKRECT& r, const double s[2]);
void KDRectInflate(SKRECT& r, double dx, double dy);
// Edge-by-edge sum.
void KDRectAdd(SKRECT& out, const SKRECT& a, const SKRECT& b);
// Normalises both inputs, then the smallest rectangle holding both. out may alias an input.
void KDRectUnion(SKRECT& out, const SKRECT& a, const SKRECT& b);
bool KDRectEqual(const SKRECT& a, const SKRECT& b);
// Bounding rectangle of n points; n <= 0 (or no points) gives an all-zero out and false.
bool KDRectFromPoints(SKRECT& out, const CKPoint* p, int n);

// Aspect operations. Each does nothing (and returns zeros) when a side of r or ref is below
// 1e-6. Shrink keeps r's shorter side, Grow its longer side, taking the other from ref's
// aspect ratio; the returned amounts are how much width and height were taken away (Shrink)
// or added (Grow). centred spreads the change over both sides, else the left/top corner stays.
SKSIZE KDRectShrinkToAspect(SKRECT& r, const SKRECT& ref, bool centred);
SKSIZE KDRectGrowToAspect(SKRECT& r, const SKRECT& ref, bool centred);
// Scales r to the largest size that fits inside ref and centres it there.
void KDRectFitCentered(SKRECT& r, const SKRECT& ref);
