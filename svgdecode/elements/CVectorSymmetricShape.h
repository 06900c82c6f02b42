#pragma once
// The editor's regular polygon and star (type 113). Its "d" holds the base nodes (the leading
// nodes without the not-hit-testable flag), then count - 1 copies of them turned about the
// centre by 360 / count degrees each; the last copy closes the one subpath. The node tool edits
// only the base nodes, and every change rebuilds the copies, so an edit repeats all round.
// Clones and Assign carry the centre and the count, so a clone keeps its symmetry. The writer
// saves a straight outline as a polygon and a curved one as a path.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorSymmetricShape.h"
#include "svgdecode/elements/VVectorGeneratedShape.h"
#include "svgdecode/elements/VVectorNodeEdit.h"

class CVectorSymmetricShape final : public VVectorGeneratedShape,
                                    public VVectorNodeEdit,
                                    public virtual VIVectorSymmetricShape {
 public:
  static constexpr EVObjectType kTypeId = kTypeSymmetricShape;

  EVObjectType GetType() override { return kTypeId; }
  void GetDisplayName(CString& out) override { out = "symmetricShape"; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

  // VIVectorSymmetricShape
  int InitPolygon(int nCount, const CKPoint& centre, const CKPoint& vertex) override;
  int InitStar(int nCount, const CKPoint& centre, const CKPoint& outer, const CKPoint& inner) override;
  VIVectorObject* ConvertToPath() override { return VVectorGeneratedShape::ConvertToPath(); }
  bool IsStraight() override { return ClassifyOutline() != 0; }
  int ClassifyOutline() override;
  void SetCount(int nCount) override { m_nCount = nCount; }
  int GetCount() override { return m_nCount; }
  void SetCentre(const CKPoint& centre) override { m_centre = centre; }
  CKPoint* GetCentre(CKPoint& out) override;

  // Removes the copies and appends them anew from the base nodes.
  void RebuildCopies(CVectorNodeCollection& nodes) const;
  // The same on the shape's own "d".
  void UpdateCopies();

  // VIVectorNodeEdit
  int TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer, int nPart,
                 bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView, VIVectorProperties* pOverrides,
                 bool bStart, const CKPoint* pClick, const CVectorNodeCollection* pExternal) override;
  int EditNodes(int nOperation, VIVectorProperties* pOverrides, const CKPoint* pPoint, const CKPoint* pSecond,
                const int* pValue, const CKMatrix3x3* pView) override;
  // False for 13, 22, 23, 25, 29, 36 and 37.
  bool CanEditNodes(int nOperation) override;
  void GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                         const CKPoint* pPoint) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorSymmetricShape and VIVectorNodeEdit.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 protected:
  // The centre and the count come along with the properties.
  void AssignProperties(VIVectorObject* pOther) override;
  bool BakesIntoOverrides() const override { return false; }
  void BeforeConvert() override;
  CVectorNodeCollection* GetNodeList(int nWay, VIVectorProperties* pOverrides) override;
  void GetNodeTransform(CKMatrix3x3& m) override { GetTotalTransform(m, nullptr); }
  void InsertClickedNode(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart, bool bConstrain) override;
  // The base segments and the one into the first copy.
  bool IsOnOutline(CVectorNodeCollection& nodes, const CKPoint& pt, double dTolerance) override;
  void AfterNodesChanged(CVectorNodeCollection& nodes) override { RebuildCopies(nodes); }

 private:
  static int BaseCount(const CVectorNodeCollection& nodes);
  static void RemoveCopies(CVectorNodeCollection& nodes);
  int Init(int nCount, const CKPoint& centre, const CKPoint* pVertices, int nVertices);

  int m_nCount = 0;
};

// What the writer saves in place of the object: a new polygon with the shape's attributes and
// children and its anchors as "points" when the object is a symmetric shape with a straight
// outline; null otherwise (the object itself is written, a symmetric shape as a path).
TComPtr<VIVectorObject> KSymmetricShapeAsPolygon(VIVectorObject* pObject);

using CVectorSymmetricShapeConstructor = TVectorObjectConstructor<CVectorSymmetricShape>;
