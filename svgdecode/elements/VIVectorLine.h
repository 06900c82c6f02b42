#pragma once
// The geometry of the line element (interface id 125): its two end points in user units.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/VIVectorUnknown.h"

struct CKPoint;
class VIVectorObject;
class VIVectorProperties;
class VIVectorProperty;

class VIVectorLine : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 125;

  // (x1, y1) and (x2, y2), the override set searched first; a missing attribute reads 0.
  virtual void GetPoints(CKPoint& p1, CKPoint& p2, VIVectorProperties* pOverrides) = 0;
  // Writes all four coordinates, into the override set when one is given.
  virtual void SetPoints(const CKPoint& p1, const CKPoint& p2, VIVectorProperties* pOverrides) = 0;
  // A new path element with the segment and every other attribute, one reference; null when no
  // path can be made.
  virtual VIVectorObject* ConvertToPath() = 0;
  // A new "d" property with the two end points, open.
  virtual TComPtr<VIVectorProperty> GetOutlinePath(VIVectorProperties* pOverrides) = 0;
};
