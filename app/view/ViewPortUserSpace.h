#pragma once
// The one mapping of every point a tool takes from the pointer: a drawing view's client pixels
// to the user units of an element's own coordinate system. The view maps client pixels to world
// units (its zoom and scroll, ViewPort); an element's total transform maps its user units to
// world units: the root svg's viewBox onto its size, every ancestor's transform and the
// element's own, as the renderer draws it (the node editor, the deform command and the create
// command read the same total transform). New elements are made in the user units of the group
// they go into; the status bar, the rulers and the guides' values read the root's user units.

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"

class VIVectorObject;
struct ViewPort;

// pSpace's user units to world units; the identity for null or an element without transforms.
void KGetUserToWorldMatrix(VIVectorObject* pSpace, CKMatrix3x3& m);
// World units to pSpace's user units (the identity where that mapping is singular).
void KGetWorldToUserMatrix(VIVectorObject* pSpace, CKMatrix3x3& m);
// Client pixels of the view to pSpace's user units.
void KGetScreenToUserMatrix(const ViewPort& view, VIVectorObject* pSpace, CKMatrix3x3& m);
CKPoint KScreenToUser(const ViewPort& view, VIVectorObject* pSpace, double x, double y);
CKPoint KWorldToUser(VIVectorObject* pSpace, const CKPoint& world);
// The rectangle's four corners in pSpace's user units, bounded; not normalised when the
// mapping keeps the axes (a mirrored axis keeps the corners' order).
CKRect KWorldRectToUser(VIVectorObject* pSpace, const CKRect& world);
// A copy of the view whose world is pSpace's user space, for what reads the view's extent in
// units (the rulers): its world and scroll range in user units, the page's corner at the
// user-space origin so that values read as user coordinates. Only the mapping's scale and offset
// along each axis carry over (rulers cannot show a turn).
ViewPort KUserSpaceViewPort(const ViewPort& view, VIVectorObject* pSpace);
