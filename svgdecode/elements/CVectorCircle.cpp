/*
 * Narrows the ellipse to one radius: the inherited bounds code calls the two radius overrides
 * here, so it reads equal radii and stores a single r.
 */
#include "svgdecode/elements/CVectorCircle.h"

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/elements/ShapeGeometry_p.h"

namespace {

constexpr int kCircleGeometry[] = {kAttrCx, kAttrCy, kAttrR};

}  // namespace

bool CVectorCircle::CanBakeMatrix(const CKMatrix3x3& m) {
  // The comparison is exact and keeps the sign: scales 2 and 2 pass, 2 and -2 do not.
  return m.IsAxisAligned() && m.Get(0, 0) == m.Get(1, 1);
}

void CVectorCircle::ReadRadii(CElementUnits& units, double& dRx, double& dRy) {
  KReadUserValue(this, kAttrR, kAxisDiagonal, units, nullptr, dRx);
  dRy = dRx;
}

void CVectorCircle::WriteRadii(const CKRect& box, const CVectorUnitContext& units,
                               VIVectorProperties* pOverrides) {
  KWriteUserValue(this, kAttrR, kLengthValueType, kAxisDiagonal, (box.right - box.left) * 0.5,
                  units, pOverrides);
}

std::span<const int> CVectorCircle::GeometryAttributes() const { return kCircleGeometry; }
