#pragma once
// Helpers on integer device rectangles (RECT, right and bottom exclusive): intersection,
// scaling with fixed rounding rules, strips of a rectangle outside another, fitting a size
// into a box.

#include "platform/WinTypes.h"
#include "geometry/CKRect.h"

// One edge of a quadrilateral as two integer points.
struct SKIntSegment {
  POINT p0;
  POINT p1;
};

// A null a or b is unlimited: the other is copied to out (both null: out untouched) and the
// answer is true. Disjoint rectangles set out to (0, 0, 0, 0) and answer false. out may be null.
bool KIntersectRects(RECT* out, const RECT* a, const RECT* b);

// Each edge times f, rounded to nearest with ties to even.
void KRectScale(RECT& r, double f);
void KRectMultiply(RECT& r, int f);
// Each edge through MulDiv(edge, numerator, denominator).
void KRectMulDiv(RECT& r, int numerator, int denominator);
bool KRectSameSize(const RECT& a, const RECT& b);
// out's edges are r's origin plus r's width/height times the fractions, rounded ties to even.
void KRectFromFractions(RECT& out, const RECT& r, const SKRECT& fractions);
// The non-empty strips of outer around inner, in the order left, top, right, bottom; the count.
int KRectSubtract(const RECT& outer, const RECT& inner, RECT out[4]);
// For n >= 4: the edges (p1, p0), (p2, p0), (p2, p3), (p1, p3) of a quadrilateral whose corners
// come in two rows (p0 p1 above, p2 p3 below). Nothing for n < 4.
void KQuadToEdges(SKIntSegment out[4], int n, const POINT p[4]);
// Scales (w, h) to fit (boxW, boxH), keeping the aspect ratio and taking the box's signs.
// A zero dimension on either side gives out = (w, h) and false.
bool KFitSizeInBox(POINT& out, int w, int h, int boxW, int boxH);
