#pragma once
// The selection of a drawing document (type 109, no element name, never in the document tree).
// The selected objects are its child list, in selection order; they stay children of their own
// parents, so the selection never sets their parent link. It measures them as one unit in
// document space, draws them in their places (drag feedback) and forwards the handle operations
// to the transform-handle control it owns. Objects inside defs, pattern or symbol are neither
// measured nor drawn.

#include <functional>
#include <memory>
#include <vector>

#include "geometry/CKRect.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"
#include "svgdecode/elements/VVectorDeformControl.h"

class CVectorShapeSelect final : public VVectorShape, public virtual VIVectorShapeSelect {
 public:
  static constexpr EVObjectType kTypeId = kTypeShapeSelect;

  EVObjectType GetType() override { return kTypeId; }

  // A clone selects the same objects (they are not copied) and has no control.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

  // VIVectorRender: the union of the selected objects' bounds in document space, each measured
  // with its ancestors' transform and inherited style; false when none has bounds. Measured once
  // for each drawing stamp the control reads (a click asks several times, and measuring strokes
  // every selected path).
  bool GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode, int nFlags) override;
  int RenderInMode(VVectorRenderEngine* pEngine, int nMode, int nEngineMode) override {
    return RenderSelection(pEngine, nMode, nEngineMode, nullptr);
  }
  bool IsPrimitive() override { return false; }

  // VIVectorTransformableObject
  VIVectorObject* ConvertToPath() override { return nullptr; }
  bool CanConvertToPath() override { return false; }

  // VIVectorShapeSelect
  bool ReservedQuery() override { return false; }
  bool SetHandleCursor(VViewPort* pView, POINT pt) override;
  void DrawSelectionHandles(VViewPort* pView, CDC* pDC, VVectorRenderEngine* pEngine) override;
  int TrackHandles(VViewPort* pView, VVectorRenderEngine* pEngine, POINT pt, int nCode,
                   const CKMatrix3x3* pPreview, CKPoint* pRelease, int* pResult) override;
  int RenderSelection(VVectorRenderEngine* pEngine, int nIgnored, int nMode,
                      const CKMatrix3x3* pExtra) override;
  int HitTestHandle(VViewPort* pView, POINT pt) override;
  void ToggleHandleMode() override;
  void SetHandleMode(int nMode) override;
  int GetHandleMode() override;
  void SetReferencePoint(double x, double y) override;
  void ClearReferencePoint() override;
  void GetReferencePoint(CKPoint& pt) override;
  void GetTrackState(CKDeformOp& op) override;
  void SetDeformControl(VVectorDeformControl* pControl) override;
  VVectorDeformControl* GetDeformControl() override { return m_pControl.get(); }
  bool HaveCommonParent() override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorShapeSelect.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 private:
  // Calls fn for each selected object that is measured and drawn (not inside defs, pattern or
  // symbol, and transformable and renderable).
  void ForEachShown(const std::function<void(VIVectorObject*, VIVectorTransformableObject*, VIVectorRender*)>& fn);

  // The selected objects, in order, for the bounds cache.
  std::vector<const void*> SelectedObjects();

  std::unique_ptr<VVectorDeformControl> m_pControl;
  // The last bounds measured and what they were measured of.
  struct SBoundsCache {
    bool bKnown = false;
    SDrawingStamp stamp;
    int nFlags = 0;
    std::vector<const void*> selected;
    bool bAny = false;
    CKRect bounds;
  } m_boundsCache;
};

using CVectorShapeSelectConstructor = TVectorObjectConstructor<CVectorShapeSelect>;
