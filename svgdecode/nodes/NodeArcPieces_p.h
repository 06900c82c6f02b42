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
// centre form is current: one cubic for each quarter of the unit circle the arc's angles cross,
// made for the part of the quarter the arc covers and mapped through the arc matrix and then
// pMatrix. The first piece starts exactly on ptStart, the last ends exactly on ptEnd, and an
// end on a quarter boundary adds no piece of no length. Answers the direction, +1 or -1.
int KArcPieces(const CDPolylineNode& arc, const CKPoint& ptStart, const CKPoint& ptEnd, const CKMatrix3x3* pMatrix,
               std::vector<SArcPiece>& pieces);
