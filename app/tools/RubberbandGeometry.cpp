/*
 * Turns the two points of a drag into a rectangle and, for the rotated alignments, an angle, and
 * later fits a new element to them. ComputeDragRect chooses between the axis-aligned and the
 * rotated calculation. Corner-to-corner rectangles may have right below left or bottom above top,
 * because they keep the drag's direction until FitElementToDrag uses it.
 */
#include "app/tools/RubberbandGeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/tools/CRubberbandToolConfiguration.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorTransformableObject.h"

namespace {

// Brings an angle in degrees into [0, 360].
double WrapDegrees(double a) {
  while (a > 360) a -= 360;
  while (a < 0) a += 360;
  // Both ends are kept: 360 stays 360 and 0 stays 0.
  return a;
}

}  // namespace

bool IsSquareConstrained(const CRubberbandToolConfig& mode, bool bSquareAllowed) {
  return mode.m_nBoxShape == CRubberbandToolConfig::kSquare && bSquareAllowed;
}

void ComputeDragRect(const CRubberbandToolConfig& mode, bool bSquareAllowed, POINT anchor, POINT point, RECT& rect,
                     double& dAngle) {
  if (mode.m_nAlignment == CRubberbandToolConfig::kFreeRotation ||
      mode.m_nAlignment == CRubberbandToolConfig::kConstrainedRotation)
    ComputeRotatedSquare(mode, anchor, point, rect, dAngle);
  else
    ComputeAxisAlignedRect(mode, IsSquareConstrained(mode, bSquareAllowed), anchor, point, rect);
}

void ComputeAxisAlignedRect(const CRubberbandToolConfig& mode, bool bSquare, POINT a, POINT p, RECT& rect) {
  int dx = p.x - a.x, dy = p.y - a.y;
  if (mode.m_nDragOrigin == CRubberbandToolConfig::kCentreToCorner) {
    // The longer half extent shrinks to the shorter: a drag of (50, 30) gives 30 each way, a box
    // of 60 x 60.
    if (bSquare) {
      if (std::abs(dx) > std::abs(dy)) dx = std::abs(dy);
      else if (std::abs(dy) > std::abs(dx)) dy = std::abs(dx);
    }
    rect = RECT{a.x - dx, a.y - dy, a.x + dx, a.y + dy};
    return;
  }
  rect = RECT{a.x, a.y, p.x, p.y};
  if (!bSquare) return;
  // The longer side stays and the other grows in its own direction: a drag of (50, -20) puts
  // bottom at a.y - 50. A side with no movement grows towards smaller coordinates.
  if (std::abs(dx) > std::abs(dy)) rect.bottom = p.y > a.y ? a.y + std::abs(dx) : a.y - std::abs(dx);
  else rect.right = p.x > a.x ? a.x + std::abs(dy) : a.x - std::abs(dy);
}

void ComputeRotatedSquare(const CRubberbandToolConfig& mode, POINT a, POINT p, RECT& rect, double& dAngle) {
  const double dx = p.x - a.x, dy = p.y - a.y;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (mode.m_nDragOrigin == CRubberbandToolConfig::kCentreToCorner) {
    // Here r is half the diagonal, so c is half the side, cut to an integer: a drag of (30, 40)
    // has r = 50 and c = 35, a box of 70 x 70. In the other branch r is the whole diagonal and 35
    // is the full side.
    const int c = static_cast<int>(std::sqrt((2 * r) * (2 * r) * 0.5) * 0.5);
    rect = RECT{a.x - c, a.y - c, a.x + c, a.y + c};
  } else {
    const int c = static_cast<int>(std::sqrt(r * r * 0.5));
    rect = RECT{a.x, a.y, a.x + c, a.y + c};
  }
  const double a0 = WrapDegrees(std::atan2(dy, dx) * 180 / std::numbers::pi);
  // The diagonal of an unturned square already lies at 45 degrees, so only the rest is rotation. A
  // drag at 10 degrees gives -35, which free rotation keeps; with a step of 15 it rounds to -30
  // and wraps to 330.
  dAngle = a0 - 45;
  if (mode.m_nAlignment == CRubberbandToolConfig::kConstrainedRotation) {
    const double dStep = mode.m_dAngleStep;
    // nearbyint rounds halves to even in the default rounding mode.
    if (dStep != 0) dAngle = WrapDegrees(dStep * std::nearbyint((a0 - 45) / dStep));
  }
}

void RotationAbout(CKMatrix3x3& m, double cx, double cy, double dAngle) {
  // A point meets these steps in reverse order: centre to the origin, turn, then back, which
  // leaves (cx, cy) fixed.
  m.Translate(cx, cy);
  m.RotateDegrees(dAngle);
  m.Translate(-cx, -cy);
}

void GrowEmptyDragRect(RECT& rc) {
  if (rc.right == rc.left && rc.bottom == rc.top) {
    rc.right += 1;
    rc.bottom += 1;
  }
}

int FitElementToDrag(VIVectorObject* pElement, const RECT& rc, bool bShift, bool bSquare, double dAngle,
                     POINT anchorWorld) {
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(pElement);
  if (!transformable) return KMakeError(kResultBadArgument);
  CKRect target;
  target.left = rc.left;
  target.top = rc.top;
  target.right = rc.right;
  target.bottom = rc.bottom;
  if (!bShift) {
    // Only a copy is normalised, as the second fit needs the rectangle with its drag direction.
    CKRect normalised = target;
    normalised.Normalize();
    transformable->FitAndApply(normalised, nullptr, 1, true, 0, nullptr);
  }
  const int nResult = transformable->FitAndApply(target, nullptr, 1, bSquare, 0, nullptr);
  // The turn comes after the fit, because the rectangle describes the unturned shape. Its outcome
  // does not affect the returned code.
  if (std::abs(dAngle) >= 1e-6) {
    CKMatrix3x3 m;
    RotationAbout(m, anchorWorld.x, anchorWorld.y, dAngle);
    transformable->Transform(m, true, nullptr);
  }
  return nResult;
}
