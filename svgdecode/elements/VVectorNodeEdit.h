#pragma once
// The node-edit operations over an element's node list, written once: polygon and polyline use
// them as they stand, the path and the symmetric shape adjust the steps that differ (how a
// clicked node is inserted, which operations they offer, the copies of the symmetric shape).
// The element supplies its node list and the transform from node to document coordinates.

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"

class VVectorObject;
class VIVectorObject;

// How an operation finds the element's node list.
enum : int {
  kNodeListQuery = 0,   // the override set's copy, else the element's own (duplicated into the set)
  kNodeListEdit = 1,    // GetOrCreateProperty; a missing value becomes a new empty outline
  kNodeListSelect = 2,  // as edit, and an animated outline becomes the base outline
  kNodeListOwn = 3,     // the element's own, never the override set's
};

// The node list of the attribute's node value (path data or points) by the way above; null when
// there is none. nValueType is the value created where one is missing.
CVectorNodeCollection* KFindNodeList(VVectorObject* pElement, int nAttributeId, int nValueType, int nWay,
                                     VIVectorProperties* pOverrides);

// The node list's hit test at pt (node coordinates) with the handle sizes taken as pixels of
// the view for its duration; nCode is the list's hit code for the point.
CDPolylineNode* KHitTestNodesInView(CVectorNodeCollection& nodes, const CKPoint& pt, const CKMatrix3x3* pView,
                                    int& nIndex, int& nCode);

class VVectorNodeEdit : public virtual VIVectorNodeEdit {
 public:
  bool HitTestNodes(const CKPoint& pt, CDPolylineNode*& pNode, int& nPart, int& nIndex, bool bAllowOnPath,
                    const CKMatrix3x3* pView, bool bAllowNew, VIVectorProperties* pOverrides) override;
  bool IsSingleOpenStartSelected(VIVectorProperties* pOverrides) override;
  int TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer, int nPart,
                 bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView, VIVectorProperties* pOverrides,
                 bool bStart, const CKPoint* pClick, const CVectorNodeCollection* pExternal) override;
  bool IsDrawingMode() override;
  int EditNodes(int nOperation, VIVectorProperties* pOverrides, const CKPoint* pPoint, const CKPoint* pSecond,
                const int* pValue, const CKMatrix3x3* pView) override;
  bool CanEditNodes(int /*nOperation*/) override { return true; }
  bool HitTestOutline(const CKPoint& pt, double dTolerance, VIVectorProperties* pOverrides) override;
  void RefreshHandleMarks(VIVectorProperties* pOverrides) override;
  // The band stays in document coordinates and is compared with anchors mapped there.
  void SelectNodes(const CKRect& rect, bool bSubtract, bool bAdd, const CKMatrix3x3* pView,
                   VIVectorProperties* pOverrides) override;
  int GetSelectedNodeCount(VIVectorProperties* pOverrides, std::vector<int>* pIndices) override;
  // 17 always enabled, everything else while a node is selected (or without a list); with
  // bRestricted 13, 15, 16 and 24 are disabled. Never checked.
  void GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                         const CKPoint* pPoint) override;

 protected:
  VVectorNodeEdit() = default;
  ~VVectorNodeEdit() override = default;

  virtual CVectorNodeCollection* GetNodeList(int nWay, VIVectorProperties* pOverrides) = 0;
  // Node coordinates to document coordinates.
  virtual void GetNodeTransform(CKMatrix3x3& m) = 0;

  // Adds the node made at a drag's click point (node coordinates); nPart is the part to drag
  // afterwards. This base inserts it next to the selection, selecting the last node first when
  // nothing or no subpath start is selected; a node the list cannot take is freed.
  virtual void InsertClickedNode(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart,
                                 bool bConstrain);
  // Inserts the node next to the selection (freeing it when the list cannot take it); part 0
  // makes the selected node a line node, any other part becomes the insertion's result.
  static void InsertNextToSelection(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart);
  // Whether the point (node coordinates) lies on the editable outline.
  virtual bool IsOnOutline(CVectorNodeCollection& nodes, const CKPoint& pt, double dTolerance);
  // Called after every TrackNodes step and EditNodes operation that changed the list.
  virtual void AfterNodesChanged(CVectorNodeCollection& /*nodes*/) {}

  // Shared steps.
  // A document point in node coordinates.
  CKPoint ToNodeSpace(const CKPoint& pt);
  // view x node transform, or the node transform alone.
  CKMatrix3x3 CompositeMatrix(const CKMatrix3x3* pView);
  // The x of (2, 2) mapped by the view matrix without translation; 2 without one.
  static double OutlineTolerance(const CKMatrix3x3* pView);
  static CDPolylineNode* HitTestInView(CVectorNodeCollection& nodes, const CKPoint& pt, const CKMatrix3x3* pView,
                                       int& nIndex, int& nCode) {
    return KHitTestNodesInView(nodes, pt, pView, nIndex, nCode);
  }
  static void RenewMarks(CVectorNodeCollection& nodes, CDPolylineNode* pNode);
  static CDPolylineNode* FirstSelected(const CVectorNodeCollection& nodes);
  // A position in node coordinates moved by a document displacement.
  static CKPoint MovedBy(const CKMatrix3x3& t, const CKPoint& pt, const CKPoint& drag);
  // A document displacement as a displacement in node coordinates.
  static CKPoint LocalDisplacement(const CKMatrix3x3& t, const CKPoint& drag);
  // Moves the single selected node's part by drag, or every selected node by the displacement.
  void MoveSelection(CVectorNodeCollection& nodes, CDC* pDC, const CKPoint& drag, int nPart,
                     const CKMatrix3x3& t, const CKMatrix3x3& s, bool bEraseOnly, bool bSweep,
                     int nReserved);
  // What the operation states read: the own list's selection, the single selected node (its
  // handle marks renewed) and that node's shape. False without a list.
  struct SNodeState {
    CVectorNodeCollection* pNodes = nullptr;
    int nSelected = 0;
    CDPolylineNode* pNode = nullptr;  // when exactly one node is selected
    bool bIncomingStraight = false;
    bool bOutgoingRetracted = false;  // within 1e-6 of the anchor
    bool bSmooth = false;
    bool bSymmetric = false;
  };
  bool ReadNodeState(SNodeState& state);
  // The SetNodeType kind of operations 4 to 12.
  static int NodeTypeKind(int nOperation);
  // Whether Break applies to the node: in a closed subpath, or neither a start nor an open end.
  static bool CanBreakAt(const CVectorNodeCollection& nodes, const CDPolylineNode* pNode);
  // Whether operation 32 at pt (document coordinates) would select a subpath not wholly selected.
  bool CanSelectSubpathAt(CVectorNodeCollection& nodes, const CKPoint* pPoint);
  // The node tool's click selection at pt (node coordinates).
  static void ClickSelect(CVectorNodeCollection& nodes, const CKPoint& pt, bool bSubtract, bool bAdd,
                          const CKMatrix3x3* pView);
};
