#pragma once
// The selection element's own part (interface id 143): handle operations forwarded to its
// transform-handle control, the selection drawing, and whether the selected objects share a
// parent. Without a control the forwarded operations do nothing and answer their "none" value.

#include "platform/WinTypes.h"
#include "svgdecode/base/VIVectorUnknown.h"

struct CKPoint;
class CDC;
class CKDeformOp;
class CKMatrix3x3;
class VVectorDeformControl;
class VVectorRenderEngine;
class VViewPort;

class VIVectorShapeSelect : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 143;

  // Always false.
  virtual bool ReservedQuery() = 0;
  virtual bool SetHandleCursor(VViewPort* pView, POINT pt) = 0;
  // Hands the selection's bounds (mode 2, through pEngine) to the control and lets it draw.
  virtual void DrawSelectionHandles(VViewPort* pView, CDC* pDC, VVectorRenderEngine* pEngine) = 0;
  // The control's drag with this selection as its target; *pResult is 0 without a control.
  virtual int TrackHandles(VViewPort* pView, VVectorRenderEngine* pEngine, POINT pt, int nCode,
                           const CKMatrix3x3* pPreview, CKPoint* pRelease, int* pResult) = 0;
  // Draws each selected object in its own place, moved by pExtra (document coordinates) when
  // given; answers the last object's result.
  virtual int RenderSelection(VVectorRenderEngine* pEngine, int nIgnored, int nMode,
                              const CKMatrix3x3* pExtra) = 0;
  virtual int HitTestHandle(VViewPort* pView, POINT pt) = 0;
  virtual void ToggleHandleMode() = 0;
  virtual void SetHandleMode(int nMode) = 0;
  // 0 without a control.
  virtual int GetHandleMode() = 0;
  virtual void SetReferencePoint(double x, double y) = 0;
  virtual void ClearReferencePoint() = 0;
  // Leaves the point unchanged without a control.
  virtual void GetReferencePoint(CKPoint& pt) = 0;
  virtual void GetTrackState(CKDeformOp& op) = 0;
  // The selection owns the control from here on and deletes a control it replaces.
  virtual void SetDeformControl(VVectorDeformControl* pControl) = 0;
  virtual VVectorDeformControl* GetDeformControl() = 0;
  // False for no selected object, true for one; else whether all share the first's parent.
  virtual bool HaveCommonParent() = 0;
};
