#pragma once
// The transform handles of one drawing's selection: the box with eight scale handles (mode 1)
// or four rotate corners, four skew arrows and the rotation centre (mode 2), hit tests and
// cursors over them, and the drag that previews the selection's outline moved, scaled,
// rotated or skewed and leaves the deformation for the deform command. Handle points are in
// world units; hit tests and drawing in client pixels. Everything is drawn by inversion, so
// drawing twice erases.

#include <memory>

#include "app/tools/VToolContext.h"
#include "geometry/CKDeformOp.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/elements/VVectorDeformControl.h"

class CDC;

// A control with a context of its own, for a new document.
VVectorDeformControl* KCreateDeformControl();
class CPositionPane;
class VIVectorRender;

class CVectorDeformControlSorvale : public VVectorDeformControl {
 public:
  // Handle codes; the corners and edge middles are the indexes of their points (0 to 7).
  enum {
    kHitNone = -1, kHitCentre = 8, kHitRotate = 9, kHitElement = 10, kHitSideEdge = 20, kHitTopEdge = 21,
    kHitRotationCentre = 22
  };
  // Drag results.
  enum { kTrackNone = 0, kTrackMoved = 1, kTrackRotated = 2, kTrackScaled = 3, kTrackSkewed = 4, kTrackCentre = 6 };

  // Owns the context.
  explicit CVectorDeformControlSorvale(VToolContext* pContext);
  ~CVectorDeformControlSorvale() override;

  void Draw(VViewPort* pView, CDC* pDC) override;
  int SetBounds(const CKPoint& topLeft, const CKPoint& bottomRight) override;
  bool SetHandleCursor(VViewPort* pView, POINT pt, bool bFlag) override;
  int Track(VViewPort* pView, VVectorRenderEngine* pEngine, POINT pt, int nCode, bool bFlag,
            const CKMatrix3x3* pPreview, CKPoint* pRelease, int* pResult) override;
  int HitTest(VViewPort* pView, POINT pt) override;
  int ToggleMode() override;
  void SetMode(int nMode) override { m_nMode = nMode; }
  int GetMode() override { return m_nMode; }
  void SetCentre(double x, double y) override;
  void ResetCentre() override { m_bCentreMoved = false; }
  void GetCentre(CKPoint& centre) override { centre = m_p[8]; }
  void GetDeformOp(CKDeformOp& op) override { op = m_op; }
  void SetDocument(CSorvaleDoc* pDocument) override { m_pDoc = pDocument; }
  void SetTarget(VIVectorTransformableObject* pTarget) override;
  bool ReadDrawingStamp(SDrawingStamp& stamp) override;

  bool IsEmpty() const { return m_bEmpty; }
  const CKPoint& GetPoint(int nIndex) const { return m_p[nIndex]; }
  // The cursor resource for a handle code in the current mode.
  UINT CursorFor(int nCode) const;
  // The element that the last HitTest found under the world point, with groups selected as a
  // whole (null: nothing); false when that test asked about another point or asked nothing.
  // Answers once: the record is cleared, so that a later gesture tests again.
  bool TakeElementHit(const CKPoint& world, TComPtr<VIVectorObject>& hit);

 private:
  // The drag loop; the handle code is fixed for the whole drag.
  int RunDrag(VViewPort* pView, VVectorRenderEngine* pEngine, int nCode, POINT pt, CKPoint* pRelease, int* pResult);
  // One step at world point w: erases the old outline, computes the new matrix and record,
  // draws the new outline. 0 or the outline's error.
  int Step(const CKPoint& w, bool bErase, bool bDraw, bool bUpdateAngle, bool bFinal, int* pResult);
  void Scale(const CKPoint& w);
  void Skew(const CKPoint& w);
  void Rotate(const CKPoint& w, bool bUpdateAngle);
  // Draws the target's outline under the matrix; the outline's result.
  int DrawOutline(const CKMatrix3x3& m);
  CKPoint CentreOfBox() const;

  bool m_bEmpty = false;
  CKPoint m_p[9]{};
  CKPoint m_press{};
  double m_dInitialAngle = 0.0;
  int m_nDragKind = kTrackScaled;
  int m_nMode = 1;
  bool m_bCentreMoved = false;
  CKDeformOp m_op;
  std::unique_ptr<VToolContext> m_pContext;
  CSorvaleDoc* m_pDoc = nullptr;
  VIVectorTransformableObject* m_pTarget = nullptr;
  VIVectorRender* m_pTargetRender = nullptr;
  CPositionPane* m_pPane = nullptr;  // one reference, given back at destruction
  // The last element hit test: its world point and what it found.
  bool m_bElementHit = false;
  CKPoint m_elementHitPoint{};
  TComPtr<VIVectorObject> m_elementHit;
  // The drawing as the last element hit test read it. A test at the same point finds the same
  // element while none of it has changed (the cursor's test on a move serves the press there).
  bool m_bTested = false;
  CKPoint m_testedPoint{};
  SDrawingStamp m_tested;
  TComPtr<VIVectorObject> m_testedHit;

  // The drag in progress.
  int m_nCode = kHitNone;
  CKMatrix3x3 m_preview;
  double m_dAngle = 0.0;
  VVectorRenderEngine* m_pEngine = nullptr;
  CDC* m_pDC = nullptr;
};
