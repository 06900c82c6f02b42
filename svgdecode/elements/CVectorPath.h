#pragma once
// The path element (type 64): its outline is the node list of the path data value in its "d"
// attribute. It draws that list with markers at its vertices and bakes any transformation into
// the list while its total transform is the identity. The options of the next node drag are
// kept here, not copied or compared. The node and path tools edit the list through the shared
// node-edit operations, with the path tool's rules for adding a node and the path's own
// operation states.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorPath.h"
#include "svgdecode/elements/VVectorNodeEdit.h"

class CVectorPath final : public VVectorShape, public VVectorNodeEdit, public virtual VIVectorPath {
 public:
  static constexpr EVObjectType kTypeId = kTypePath;

  EVObjectType GetType() override { return kTypeId; }

  // VIVectorPath
  void SetInsertMode(int nMode) override { m_nInsertMode = nMode; }
  void SetAddBreak(bool bAddBreak) override { m_bAddBreak = bAddBreak; }
  void RequestCircularArc() override { m_bCircularArc = true; }
  int GetInsertMode() const { return m_nInsertMode; }
  bool GetAddBreak() const { return m_bAddBreak; }
  bool IsCircularArcRequested() const { return m_bCircularArc; }

  // VIVectorTransformableObject
  int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect,
                  int nFlags, VIVectorProperties* pOverrides) override;
  // Baked into "d" (a copy in the override set when one is given) while the element's total
  // transform is the identity, whatever the matrix; otherwise multiplied into the transform
  // attribute.
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  bool CanBakeTransform() override { return true; }

  // VIVectorRender: DrawPathData with the current "d", the markers in a drawing pass, then the
  // children when bEnable is set. Returns 0.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // VIVectorNodeEdit
  int TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer, int nPart,
                 bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView, VIVectorProperties* pOverrides,
                 bool bStart, const CKPoint* pClick, const CVectorNodeCollection* pExternal) override;
  // The enabled and checked state of each command for the selection of the path's own "d".
  void GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                         const CKPoint* pPoint) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // VIVectorPath, then VIVectorNodeEdit.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  CVectorNodeCollection* GetNodeList(int nWay, VIVectorProperties* pOverrides) override;
  void GetNodeTransform(CKMatrix3x3& m) override { GetTotalTransform(m, nullptr); }
  // Insert mode 2 straightens the segment into the node, add break starts a new subpath, modes
  // 3 and 5 make a quadratic or an arc segment (a new subpath where there is nothing to
  // continue, and mode 1 from then on), mode 1 a subpath start.
  void InsertClickedNode(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart,
                         bool bConstrain) override;

 private:
  int m_nInsertMode = 0;
  bool m_bAddBreak = false;
  bool m_bCircularArc = false;
};

using CVectorPathConstructor = TVectorObjectConstructor<CVectorPath>;
