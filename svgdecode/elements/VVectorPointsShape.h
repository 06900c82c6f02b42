#pragma once
// What the polygon and polyline elements share: the "points" attribute, whose value keeps the
// vertices as a node list. They draw it through the engine's DrawPoints with markers at the
// vertices, bake any transformation into it while the total transform is the identity, and
// convert into a path. The two differ only in their type and whether the outline is closed.
// The node tool edits the points list through the shared node-edit operations; the operations
// that would give the outline curves, subpaths or a closing side are refused.

#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/VVectorNodeEdit.h"

class VVectorPointsShape : public VVectorShape, public VVectorNodeEdit {
 public:
  // VIVectorNodeEdit: false for the node types (4 to 12), delete (15), close, reverse path and
  // contour (21 to 23), break (25), duplicate, contract, expand and subpath selection (28 to
  // 32) and 36 and 37.
  bool CanEditNodes(int nOperation) override;

  // The shape's interfaces, then VIVectorNodeEdit.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

  // VIVectorTransformableObject
  int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect,
                  int nFlags, VIVectorProperties* pOverrides) override;
  // Baked into the points (a copy in the override set when one is given) while the element's
  // total transform is the identity, whatever the matrix; otherwise multiplied into the
  // transform attribute.
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  bool CanBakeTransform() override { return true; }
  // A new path element with every attribute but "points", the vertices as its "d" (closed for
  // the polygon); one reference, null when the factory gives no path.
  VIVectorObject* ConvertToPath() override;
  bool CanConvertToPath() override { return true; }

  // VIVectorRender: DrawPoints, the markers in a drawing pass, then the children when bEnable
  // is set (their result; else 0).
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

 protected:
  VVectorPointsShape() = default;
  ~VVectorPointsShape() override = default;

  // The polygon's outline has a closing side, the polyline's not.
  virtual bool IsClosedOutline() const = 0;

  CVectorNodeCollection* GetNodeList(int nWay, VIVectorProperties* pOverrides) override;
  void GetNodeTransform(CKMatrix3x3& m) override { GetTotalTransform(m, nullptr); }
};
