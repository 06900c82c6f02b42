#pragma once
// Curve and arc flattening by recursive midpoint subdivision. The tolerance is compared with
// squared device distances (0.25 allows 0.5 device units); a piece made at depth 10 is emitted
// untested, so one curve gives at most 1024 lines. Arcs use half the tolerance of Beziers; an
// arc whose test outcome is settled for every piece of a depth is split without the tests, to
// the same points.

#include "kgdi/KGeometry.h"

class VPathReceiver;

constexpr int kFlattenMaxDepth = 10;

// The process-wide tolerance (0.25 at start); answers the previous one.
double KSetFlatness(double tolerance);
double KGetFlatness();

// Each sends LineTo (piece end, matrix) for every piece; false when the receiver refused one.
// The matrix takes part only in the flatness tests.
bool KFlattenQuad(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& control,
                  const CKPoint& end, const double* pMatrix, double tolerance, int depth = 0);
bool KFlattenCubic(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& c1, const CKPoint& c2,
                   const CKPoint& end, const double* pMatrix, double tolerance, int depth = 0);
// An arc in the unit-circle parameterisation: angles in radians, pUnitToEllipse maps the unit
// circle onto the ellipse.
bool KFlattenArc(VPathReceiver* pReceiver, double startAngle, double sweepAngle,
                 const double* pUnitToEllipse, const double* pMatrix, double tolerance, int depth = 0);

// Flattens an SVG endpoint arc from start: a plain line when |rx * ry| < 1e-6, else the arc at
// the given (already halved) tolerance.
bool KFlattenSvgArc(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& radii, double rotation,
                    int largeArc, int sweep, const CKPoint& end, const double* pMatrix, double tolerance);
