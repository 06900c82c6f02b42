#pragma once
// The rect element (type 69): x, y, width, height and the corner radii rx and ry, all in its
// property set. It draws through the engine's DrawRect, builds a rounded outline, converts into
// a path and takes axis-aligned transformations into its attributes.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorRect.h"
#include "svgdecode/elements/VVectorGeometryShape.h"
#include "svgdecode/elements/VVectorOutlineNodeEdit.h"

// The node tool drags the corner radii: a corner of a square-cornered rectangle changes both
// radii together, as does any handle with the constrain flag.
class CVectorRect final : public VVectorGeometryShape, public VVectorOutlineNodeEdit, public virtual VIVectorRect {
 public:
  static constexpr EVObjectType kTypeId = kTypeRect;

  EVObjectType GetType() override { return kTypeId; }

  // VIVectorRect
  void SetGeometry(const CKRect* pRect, double dRx, double dRy, CVectorUnitContext* pUnits,
                   VIVectorProperties* pOverrides) override;
  void GetGeometry(CKRect& rect, double& dRx, double& dRy, CVectorUnitContext* pUnits,
                   VIVectorProperties* pOverrides) override;
  VIVectorObject* ConvertToPath() override;
  TComPtr<VIVectorProperty> GetOutlinePath(VIVectorProperties* pOverrides) override;

  // The geometry with each radius clamped into [0, half its side - 0.5) when it reaches half the
  // side. Positive clamped radii are written into the override set when one is given; the
  // element itself never changes.
  void ClampCornerRadii(CKRect& rect, double& dRx, double& dRy, VIVectorProperties* pOverrides);

  // VIVectorRender: DrawRect, then the children when bEnable is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorRect and VIVectorNodeEdit.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  TComPtr<VIVectorProperty> BuildOutline(VIVectorProperties* pOverrides) override { return GetOutlinePath(pOverrides); }
  void GetOutlineTransform(CKMatrix3x3& m) override { GetTotalTransform(m, nullptr); }
  // A control handle reports 64, an anchor 0.
  int ReportPart(const CDPolylineNode& node, int nCode) override;
  void DragOutlineNode(int nIndex, int nCount, const CKPoint& pointer, bool bConstrain,
                       VIVectorProperties* pOverrides) override;

  // Transform bakes when the matrix keeps the axes. The corners and the radius point
  // (left + rx, top + ry) are mapped; a baked rectangle is normalised.
  void MapGeometry(const CKMatrix3x3& m, bool bBaking, VIVectorProperties* pOverrides) override;
  // Clamps the radii (into the override set only).
  void AfterTransform(VIVectorProperties* pOverrides) override;
};

using CVectorRectConstructor = TVectorObjectConstructor<CVectorRect>;
