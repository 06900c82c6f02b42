#pragma once
// The interface of the marker element (id 127). The marker value holds an element through it
// and uses only what every object offers (Clone, Compare, references); shapes that draw markers
// hand the marker their stroke width before rendering it. The marker element overrides both
// operations; objects that only stand in for a marker may keep the defaults, which store nothing.

#include "svgdecode/base/VIVectorUnknown.h"

class CKLength;

class VIVectorMarker : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 127;
  // The angle, in degrees, that the marker's transform applies last.
  virtual void SetAngle(double /*dDegrees*/) {}
  // The stroke width that strokeWidth marker units multiply by.
  virtual void SetStrokeWidth(const CKLength& /*width*/) {}
};
