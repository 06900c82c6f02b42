/*
 * Converts points, rectangles and whole views between client pixels, world units and one element's
 * user units. The element's total transform is the starting point: its inverse takes world to user
 * units, and combined with the view's screen-to-world matrix it takes pixels there. Nothing is
 * kept between calls.
 */
#include "app/view/ViewPortUserSpace.h"

#include "app/view/ViewPort.h"
#include "geometry/KMat3.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/core/VIVectorObject.h"

void KGetUserToWorldMatrix(VIVectorObject* pSpace, CKMatrix3x3& m) {
  m.SetIdentity();
  TComPtr<VIVectorTransformableObject> transformable;
  if (pSpace) transformable.QueryFrom(pSpace);
  if (transformable) transformable->GetTotalTransform(m, nullptr);
}

// A transform that flattens an axis, such as scale(0, 1), has no inverse; callers then get world
// units back, not an error.
void KGetWorldToUserMatrix(VIVectorObject* pSpace, CKMatrix3x3& m) {
  CKMatrix3x3 toWorld;
  KGetUserToWorldMatrix(pSpace, toWorld);
  // A viewBox that maps one unit to one unit gives the identity, known as such.
  if (KMat3IsIdentity(toWorld.GetElements()) || !toWorld.GetInverse(m)) m.SetIdentity();
}

void KGetScreenToUserMatrix(const ViewPort& view, VIVectorObject* pSpace, CKMatrix3x3& m) {
  KGetWorldToUserMatrix(pSpace, m);
  CKMatrix3x3 toWorld;
  view.GetScreenToWorldMatrix(toWorld);
  // A pixel has to pass through screen-to-world first and world-to-user second; matrix products do
  // not commute, so the two cannot change places.
  m.Multiply(toWorld);
}

CKPoint KScreenToUser(const ViewPort& view, VIVectorObject* pSpace, double x, double y) {
  CKMatrix3x3 m;
  KGetScreenToUserMatrix(view, pSpace, m);
  CKPoint p{x, y};
  m.TransformPoint(p);
  return p;
}

CKPoint KWorldToUser(VIVectorObject* pSpace, const CKPoint& world) {
  CKMatrix3x3 m;
  KGetWorldToUserMatrix(pSpace, m);
  CKPoint p = world;
  m.TransformPoint(p);
  return p;
}

CKRect KWorldRectToUser(VIVectorObject* pSpace, const CKRect& world) {
  CKMatrix3x3 m;
  KGetWorldToUserMatrix(pSpace, m);
  CKPoint a{world.left, world.top}, b{world.right, world.bottom};
  // With x scaled by -1, 10..30 becomes left -10 and right -30, so callers must accept left >
  // right.
  if (m.IsAxisAligned()) {
    m.TransformPoint(a);
    m.TransformPoint(b);
    return KMakeRect(a.x, a.y, b.x, b.y);
  }
  // Under a turn any corner can be outermost: a square turned by 45 degrees sends a and b to the
  // same x, and those two alone would give no width.
  CKPoint corners[4] = {a, {world.right, world.top}, {world.left, world.bottom}, b};
  m.TransformPoints(corners, 4);
  CKRect bounds;
  KCKRectFromPoints(bounds, corners, 4);
  return bounds;
}

ViewPort KUserSpaceViewPort(const ViewPort& view, VIVectorObject* pSpace) {
  CKMatrix3x3 m;
  KGetWorldToUserMatrix(pSpace, m);
  ViewPort user = view;
  if (m.IsIdentity()) return user;
  // The scale and offset of each axis (a turn or skew is left out).
  const double sx = m.Get(0, 0), ex = m.Get(0, 2), sy = m.Get(1, 1), ey = m.Get(1, 2);
  auto mapped = [&](const CKRect& r) { return KMakeRect(r.left * sx + ex, r.top * sy + ey, r.right * sx + ex, r.bottom * sy + ey); };
  user.world = mapped(view.world);
  user.scrollRange = mapped(view.scrollRange);
  user.documentRect = mapped(view.documentRect);
  const CKRect page = mapped(view.pageRect);
  // The subtraction cancels the offset: with sx 0.5 and ex 20, a page 0..200 maps to 20..120 and
  // is stored as 0..100. The other rectangles keep the offset.
  user.pageRect = KMakeRect(0, 0, page.right - page.left, page.bottom - page.top);
  user.unitsPerPixelX = view.unitsPerPixelX * sx;
  user.unitsPerPixelY = view.unitsPerPixelY * sy;
  return user;
}
