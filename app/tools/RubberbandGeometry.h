#pragma once
// The geometry of a rubber-band drag: the rectangle a drag from an anchor to a point gives
// under one drag behaviour (client pixels, integers, not normalised), and how a finished drag
// fits a new element into its rectangle in world units.
//
// Axis aligned: corner to corner runs from the anchor to the point; a square lengthens the
// shorter side to the longer one in its own direction. Centre to corner mirrors the point about
// the anchor; a square takes the shorter half extent. Rotated (free or constrained): always a
// square whose far corner (corner to corner) or corner (centre to corner) lies on the point,
// turned about the anchor by the angle of the drag less 45 degrees; constrained rotation
// rounds that angle to the behaviour's step (ties to even) and brings it into [0, 360].

#include "platform/WinTypes.h"

class CRubberbandToolConfig;
class CKMatrix3x3;
class VIVectorObject;

// The square applies when the behaviour asks for it and the tool allows it (bSquareAllowed).
bool IsSquareConstrained(const CRubberbandToolConfig& mode, bool bSquareAllowed);

// Rotated alignments (1, 2) give a rotated square and set dAngle; every other alignment gives an
// axis-aligned rectangle and leaves dAngle as it is.
void ComputeDragRect(const CRubberbandToolConfig& mode, bool bSquareAllowed, POINT anchor, POINT point, RECT& rect,
                     double& dAngle);
void ComputeAxisAlignedRect(const CRubberbandToolConfig& mode, bool bSquare, POINT anchor, POINT point, RECT& rect);
void ComputeRotatedSquare(const CRubberbandToolConfig& mode, POINT anchor, POINT point, RECT& rect, double& dAngle);

// Translate(centre) x RotateDegrees(dAngle) x Translate(-centre).
void RotationAbout(CKMatrix3x3& m, double cx, double cy, double dAngle);

// A drag that moved neither way becomes the 1 x 1 box at its corner; a drag that is zero in
// only one direction stays as it is.
void GrowEmptyDragRect(RECT& rcWorld);

// Fits the element (not yet in a drawing) into the finished drag's world rectangle: first,
// unless Shift is held, into the normalised rectangle keeping its aspect; then into the
// rectangle as dragged, keeping the aspect only for a square; then turns it by dAngle about
// the anchor (world units) when |dAngle| >= 1e-6. The fit's result (0, or 101 for an element
// without bounds).
int FitElementToDrag(VIVectorObject* pElement, const RECT& rcWorld, bool bShift, bool bSquare, double dAngle,
                     POINT anchorWorld);
