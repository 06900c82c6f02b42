#pragma once
// Node editing of the shapes that keep no node list (rect and line): each builds its outline
// for every hit test and drag and changes its own attributes through its setter. Only the hit
// test and the drag act; every other operation does nothing, answers 0 or false, and reports
// every operation disabled and unchecked.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"

class VIVectorProperty;

class VVectorOutlineNodeEdit : public virtual VIVectorNodeEdit {
 public:
  // True when a node of the outline is under the point; nIndex the node, nPart as the shape
  // reports it (ReportPart).
  bool HitTestNodes(const CKPoint& pt, CDPolylineNode*& pNode, int& nPart, int& nIndex, bool bAllowOnPath,
                    const CKMatrix3x3* pView, bool bAllowNew, VIVectorProperties* pOverrides) override;
  bool IsSingleOpenStartSelected(VIVectorProperties*) override { return false; }
  // Nothing for a drag vector under 1e-6 in both components; 101 without an outline. With a
  // device context the old and the new outline are drawn in exclusive-or mode.
  int TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer, int nPart,
                 bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView, VIVectorProperties* pOverrides,
                 bool bStart, const CKPoint* pClick, const CVectorNodeCollection* pExternal) override;
  bool IsDrawingMode() override { return false; }
  int EditNodes(int, VIVectorProperties*, const CKPoint*, const CKPoint*, const int*, const CKMatrix3x3*) override {
    return 0;
  }
  bool CanEditNodes(int) override { return false; }
  bool HitTestOutline(const CKPoint&, double, VIVectorProperties*) override { return false; }
  void RefreshHandleMarks(VIVectorProperties*) override {}
  void SelectNodes(const CKRect&, bool, bool, const CKMatrix3x3*, VIVectorProperties*) override {}
  int GetSelectedNodeCount(VIVectorProperties*, std::vector<int>*) override { return 0; }
  void GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                         const CKPoint* pPoint) override;

 protected:
  VVectorOutlineNodeEdit() = default;
  ~VVectorOutlineNodeEdit() override = default;

  virtual TComPtr<VIVectorProperty> BuildOutline(VIVectorProperties* pOverrides) = 0;
  virtual void GetOutlineTransform(CKMatrix3x3& m) = 0;
  // The part a hit on node nIndex reports; nCode is the list's hit code for the point.
  virtual int ReportPart(const CDPolylineNode& node, int nCode) = 0;
  // Changes the attributes for the grabbed node nIndex of an outline of nCount nodes, pointer
  // in local coordinates.
  virtual void DragOutlineNode(int nIndex, int nCount, const CKPoint& pointer, bool bConstrain,
                               VIVectorProperties* pOverrides) = 0;

 private:
  void DrawOutline(CDC* pDC, const CKMatrix3x3& m, VIVectorProperties* pOverrides);
};
