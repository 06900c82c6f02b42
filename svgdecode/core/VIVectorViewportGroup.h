#pragma once
// The viewport operations of the elements that establish a viewport (interface id 160): svg,
// symbol, use, image, marker, pattern. Declared here because the shape base places markers
// through it; the viewport group element implements it.

#include "svgdecode/base/VIVectorUnknown.h"

class CKLength;

class VIVectorViewportGroup : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 160;

  virtual bool GetWidth(CKLength& out) = 0;
  virtual bool GetHeight(CKLength& out) = 0;
  virtual void SetWidth(const CKLength& width) = 0;
  virtual void SetHeight(const CKLength& height) = 0;
  // Places the viewport at a point in user units, adding "x" and "y" (kind 0).
  virtual void SetPosition(const double point[2]) = 0;
  virtual void GetPosition(double out[2]) = 0;
  virtual bool GetViewBox(double& x, double& y, double& width, double& height) = 0;
  virtual void SetViewBox(double x, double y, double width, double height) = 0;
};
