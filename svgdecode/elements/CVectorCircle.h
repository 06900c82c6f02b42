#pragma once
// The circle element (type 12): an ellipse whose one radius r (a length on the normalised
// diagonal) serves both axes. It takes half the width of a box as r, and bakes only matrices
// that scale both axes alike.

#include "svgdecode/elements/CVectorEllipse.h"

class CVectorCircle final : public CVectorEllipse {
 public:
  static constexpr EVObjectType kTypeId = kTypeCircle;

  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  // Keeps the axes and scales both alike (m00 = m11 exactly).
  bool CanBakeMatrix(const CKMatrix3x3& m) override;
  void ReadRadii(CElementUnits& units, double& dRx, double& dRy) override;
  // r is half the box's width; the height is not used.
  void WriteRadii(const CKRect& box, const CVectorUnitContext& units,
                  VIVectorProperties* pOverrides) override;
  std::span<const int> GeometryAttributes() const override;
};

using CVectorCircleConstructor = TVectorObjectConstructor<CVectorCircle>;
