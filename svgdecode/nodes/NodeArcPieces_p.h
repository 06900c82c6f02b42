#pragma once
// The cubic pieces of an elliptical arc node, quarter by quarter of its unit circle, shared by
// the conversion to cubics, the drawing and the hit test of arcs.

#include <vector>

#include "svgdecode/nodes/CDPolylineNode.h"

class CKMatrix3x3;

// Two quadrant nodes of the arc's circle in increasing angle order: the cubic from a's anchor
// (control a's outgoing) to b's anchor (control b's incoming). The arc travels it from a to b
// when the direction is +1, from b to a when it is -1.
struct SArcPiece {
  CDPolylineNode a{CKPoint{}, CKPoint{}, CKPoint{}};
  CDPolylineNode b{CKPoint{}, CKPoint{}, CKPoint{}};
};

// The pieces from ptStart to ptEnd (both already mapped like the pieces) of an arc node whose
// centre form is current, each quadrant node mapped through the arc matrix and then pMatrix.
// The first and last quarter are cut at the curve parameter nearest to ptStart and ptEnd, the
// last piece ends exactly on ptEnd, and a piece of no length at a quadrant boundary is left
// out. Answers the direction, +1 or -1.
int KArcPieces(const CDPolylineNode& arc, const CKPoint& ptStart, const CKPoint& ptEnd, const CKMatrix3x3* pMatrix,
               std::vector<SArcPiece>& pieces);
