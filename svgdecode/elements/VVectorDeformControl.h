#pragma once
// The transform-handle control that a selection element forwards its handle operations to: it
// keeps the handle geometry of the selection, draws the handles, finds the handle under the
// mouse, sets the matching cursor and runs a handle drag. The application implements it; the
// object model only calls it. Handle points are in world units, client points in view pixels.

#include "platform/WinTypes.h"

struct CKPoint;
class CDC;
class CKDeformOp;
class CKMatrix3x3;
class CSorvaleDoc;
class VIVectorTransformableObject;
class VVectorRenderEngine;
class VViewPort;

// What a drawing holds at one moment, as far as measuring it goes: while the stamp stays equal,
// bounds read of the drawing still hold (every change notice and history step changes it, and
// so does the animation time).
struct SDrawingStamp {
  const void* pRoot = nullptr;
  unsigned nChanges = 0;
  int nHistory = 0;
  double dTime = 0.0;
  bool operator==(const SDrawingStamp&) const = default;
};

class VVectorDeformControl {
 public:
  virtual ~VVectorDeformControl() = default;

  // Draws the box and the handles of the current mode.
  virtual void Draw(VViewPort* pView, CDC* pDC) = 0;
  // Recomputes the handle points from the selection's world bounds; returns 0.
  virtual int SetBounds(const CKPoint& topLeft, const CKPoint& bottomRight) = 0;
  // Sets the cursor for the handle under the point; false when it set none.
  virtual bool SetHandleCursor(VViewPort* pView, POINT pt, bool bFlag) = 0;
  // Runs a handle drag; the result code (0 nothing, 1 moved, 2 rotated, 3 scaled, 4 skewed,
  // 6 rotation centre moved) goes to pResult.
  virtual int Track(VViewPort* pView, VVectorRenderEngine* pEngine, POINT pt, int nCode, bool bFlag,
                    const CKMatrix3x3* pPreview, CKPoint* pRelease, int* pResult) = 0;
  // The handle code at the point, -1 for nothing.
  virtual int HitTest(VViewPort* pView, POINT pt) = 0;
  virtual int ToggleMode() = 0;
  virtual void SetMode(int nMode) = 0;
  virtual int GetMode() = 0;
  virtual void SetCentre(double x, double y) = 0;
  virtual void ResetCentre() = 0;
  virtual void GetCentre(CKPoint& centre) = 0;
  virtual void GetDeformOp(CKDeformOp& op) = 0;
  virtual void SetDocument(CSorvaleDoc* pDocument) = 0;
  virtual void SetTarget(VIVectorTransformableObject* pTarget) = 0;
  // The stamp of the document's drawing now; false when there is none to trust (no document,
  // or an animation runs and the drawing may change at any time).
  virtual bool ReadDrawingStamp(SDrawingStamp& stamp) = 0;
};
