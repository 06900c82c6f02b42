#pragma once
// The geometry of the ellipse and circle elements (interface id 115), exchanged as the
// bounding box in user units: left = cx - rx, right = cx + rx, top = cy - ry, bottom = cy + ry
// (a circle's r serves as both radii).

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/VIVectorUnknown.h"

class CKRect;
class VIVectorObject;
class VIVectorProperties;
class VIVectorProperty;

class VIVectorEllipse : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 115;

  // Centre and radii from the box (a circle takes half the width as r and ignores the height),
  // written into the override set when one is given.
  virtual void SetBounds(const CKRect& box, VIVectorProperties* pOverrides) = 0;
  // The box from the element's own attributes; missing ones read 0.
  virtual void GetBounds(CKRect& box) = 0;
  // A new path element with the outline and every other attribute, one reference; null when
  // no path can be made.
  virtual VIVectorObject* ConvertToPath() = 0;
  // A new circle with every attribute of this element, r taken from rx and rx, ry dropped; one
  // reference, null when no circle can be made.
  virtual VIVectorObject* ConvertToCircle() = 0;
  // A new "d" property: four smooth, symmetric nodes from the top clockwise, closed.
  virtual TComPtr<VIVectorProperty> GetOutlinePath() = 0;
};
