#pragma once
// What tools and palettes read of a drawing view: its mapping between world units and client
// pixels, the drawing's root, and the window itself.

#include "app/view/ViewPort.h"
#include "geometry/CKMatrix3x3.h"

class CWnd;
class VIVectorObject;

class VViewPort {
 public:
  virtual ~VViewPort() = default;
  // The world point's client pixel, rounded.
  virtual POINT* WorldToScreen(POINT* pOut, const double world[2]) const = 0;
  virtual double* ScreenToWorld(double* pOut, int x, int y) const = 0;
  virtual void GetWorldToScreenMatrix(CKMatrix3x3& m) const = 0;
  virtual void GetScreenToWorldMatrix(CKMatrix3x3& m) const = 0;
  virtual const ViewPort& GetViewPort() const = 0;
  virtual CWnd* GetWnd() = 0;
  // The root svg element of the drawing shown, whose user units the status bar, the rulers and
  // the guides read (ViewPortUserSpace); null without a drawing.
  virtual VIVectorObject* GetDrawingRoot() const { return nullptr; }
};
