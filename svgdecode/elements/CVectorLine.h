#pragma once
// The line element (type 57): end points x1, y1, x2, y2 in its property set. It draws through
// the engine's DrawLine, gives a two-node open outline, converts into a path and takes any
// transformation into its end points. It draws no markers.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorLine.h"
#include "svgdecode/elements/VVectorGeometryShape.h"
#include "svgdecode/elements/VVectorOutlineNodeEdit.h"

// The node tool drags either end point.
class CVectorLine final : public VVectorGeometryShape, public VVectorOutlineNodeEdit, public virtual VIVectorLine {
 public:
  static constexpr EVObjectType kTypeId = kTypeLine;

  EVObjectType GetType() override { return kTypeId; }

  // VIVectorLine
  void GetPoints(CKPoint& p1, CKPoint& p2, VIVectorProperties* pOverrides) override;
  void SetPoints(const CKPoint& p1, const CKPoint& p2, VIVectorProperties* pOverrides) override;
  VIVectorObject* ConvertToPath() override;
  TComPtr<VIVectorProperty> GetOutlinePath(VIVectorProperties* pOverrides) override;

  // VIVectorRender: DrawLine, then the children when bEnable is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorLine and VIVectorNodeEdit.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  TComPtr<VIVectorProperty> BuildOutline(VIVectorProperties* pOverrides) override { return GetOutlinePath(pOverrides); }
  void GetOutlineTransform(CKMatrix3x3& m) override { GetTotalTransform(m, nullptr); }
  // The node list's hit code: 8 the start, 32 the end, 1 or 2 a control handle.
  int ReportPart(const CDPolylineNode&, int nCode) override { return nCode; }
  // Node 0 moves the first end point, any other the second.
  void DragOutlineNode(int nIndex, int nCount, const CKPoint& pointer, bool bConstrain,
                       VIVectorProperties* pOverrides) override;

  // Any matrix: the end points take it.
  bool CanBakeMatrix(const CKMatrix3x3&) override { return true; }
  // Maps both end points.
  void MapGeometry(const CKMatrix3x3& m, bool bBaking, VIVectorProperties* pOverrides) override;
  // A line fits the target as given.
  bool NormalizesFitTarget() const override { return false; }
};

using CVectorLineConstructor = TVectorObjectConstructor<CVectorLine>;
