#pragma once
// The geometry of the rect element (interface id 140): its rectangle in user units and its
// corner radii. An optional override set is searched before the element and receives what a
// setter changes, so the element itself stays as it is.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/VIVectorUnknown.h"

class CKRect;
class CVectorUnitContext;
class VIVectorObject;
class VIVectorProperties;
class VIVectorProperty;

class VIVectorRect : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 140;

  // Writes x, y, width and height from pRect when one is given; then rx and ry, each only when
  // it is above 0 or the attribute already exists. Without pUnits a context of the element is
  // used (its nearest font size).
  virtual void SetGeometry(const CKRect* pRect, double dRx, double dRy, CVectorUnitContext* pUnits,
                           VIVectorProperties* pOverrides) = 0;
  // The rectangle (right = x + width, bottom = y + height, not normalised) and the radii; a
  // missing attribute reads 0. A missing rx takes ry, then a missing ry takes rx. No clamping.
  virtual void GetGeometry(CKRect& rect, double& dRx, double& dRy, CVectorUnitContext* pUnits,
                           VIVectorProperties* pOverrides) = 0;
  // A new path element with the rectangle's outline and every other attribute (one reference
  // for the caller); null when no path can be made.
  virtual VIVectorObject* ConvertToPath() = 0;
  // A new "d" property holding the outline with rounded corners, the radii clamped to the
  // sides. The clamped radii go into the override set when one is given; the element never
  // changes. Null when no property can be made.
  virtual TComPtr<VIVectorProperty> GetOutlinePath(VIVectorProperties* pOverrides) = 0;
};
