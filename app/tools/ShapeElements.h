#pragma once
// The elements the rubber-band tools start a drag with, in their nominal geometry: the drag
// scales them into its rectangle later, so only proportions and orientation show. Each has one
// reference, or is null when the element cannot be made.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

// A line from (0, 0) to (100, 100).
TComPtr<VIVectorObject> CreateNominalLine();
// A rect of 100 x 100 at (0, 0) with corner radii rx / 2 and ry / 2.
TComPtr<VIVectorObject> CreateNominalRect(int nRx, int nRy);
// An ellipse in the box (0, 0)-(1000, 1000).
TComPtr<VIVectorObject> CreateNominalEllipse();
// A regular polygon about (x, y) with its first vertex 100 above; a star (more than 3 sides and
// bStar) adds inner vertices at dRatio x 100, turned by half a sector. Fewer than 3 sides make 3.
TComPtr<VIVectorObject> CreateNominalSymmetricShape(int x, int y, int nSides, bool bStar, double dRatio);
// A spiral about (x, y); without square corners it has 4 edges per turn.
TComPtr<VIVectorObject> CreateNominalSpiral(int x, int y, int nRevolutions, int nEdges, bool bSquareCorners,
                                            int nExpansion, double dGrowth);
// The circle of an ellipse (r from rx), or null when it cannot be made.
TComPtr<VIVectorObject> ConvertEllipseToCircle(VIVectorObject* pEllipse);
