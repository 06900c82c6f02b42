#pragma once
// Node editing of an element by the node and path tools (interface id 129), without knowing the
// element's kind. Points in document coordinates unless said otherwise; the view matrix maps
// document coordinates to device pixels. An override set, when given, receives the changed
// outline so the element keeps its own until the command applies the set.
//
// Operation codes of EditNodes, GetOperationState and CanEditNodes:
//   2 add a node at point and drag its handle by the second point     26 add a node at point
//   4..12 node types (curve before, curve after, convert to line, line before, line after,
//         symmetric, asymmetric, cusp, smooth/tangent)
//   13 toggle drawing mode   14 set drawing mode from value   15 delete (opening the path)
//   16 merge (delete and refit)   17 select all   18 select none   21 close   22 reverse path
//   23 reverse contour   24 join   25 break   28 duplicate and offset (point, else (10, 10))
//   29 duplicate (point, else in place)   30 contract (x of point, else 0.9)
//   31 expand (x of point unless 0, else 1.1)   32 select the subpath at point
//   33 select next   34 select previous   35 move the selection by point
//   36, 37 reserved for the node tool's drawing mode

#include <vector>

#include "svgdecode/base/VIVectorUnknown.h"

struct CKPoint;
class CDC;
class CDPolylineNode;
class CKMatrix3x3;
class CKRect;
class CVectorNodeCollection;
class VIVectorProperties;

enum : int {
  kNodeEditAddAndDrag = 2,
  kNodeEditCurveBefore = 4,
  kNodeEditSmoothTangent = 12,
  kNodeEditToggleDrawingMode = 13,
  kNodeEditSetDrawingMode = 14,
  kNodeEditDelete = 15,
  kNodeEditMerge = 16,
  kNodeEditSelectAll = 17,
  kNodeEditSelectNone = 18,
  kNodeEditClose = 21,
  kNodeEditReversePath = 22,
  kNodeEditReverseContour = 23,
  kNodeEditJoin = 24,
  kNodeEditBreak = 25,
  kNodeEditAddNode = 26,
  kNodeEditDuplicateOffset = 28,
  kNodeEditDuplicate = 29,
  kNodeEditContract = 30,
  kNodeEditExpand = 31,
  kNodeEditSelectSubpath = 32,
  kNodeEditSelectNext = 33,
  kNodeEditSelectPrevious = 34,
  kNodeEditMoveSelection = 35,
  kNodeEditReserved36 = 36,
  kNodeEditReserved37 = 37,
};

class VIVectorNodeEdit : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 129;

  // True when a node part lies under the point (pNode, nPart, nIndex tell which). Otherwise,
  // with bAllowNew, in drawing mode or on the outline (and then only with bAllowOnPath), pNode
  // is a new node at the point that the caller owns, and nPart where it would go (1 in front
  // of a selected start, 2 after the selection); the result stays false.
  virtual bool HitTestNodes(const CKPoint& pt, CDPolylineNode*& pNode, int& nPart, int& nIndex,
                            bool bAllowOnPath, const CKMatrix3x3* pView, bool bAllowNew,
                            VIVectorProperties* pOverrides) = 0;
  // One selected node, a subpath start of an open subpath.
  virtual bool IsSingleOpenStartSelected(VIVectorProperties* pOverrides) = 0;
  // One step of a node drag. drag is the displacement in document coordinates since the drag
  // began. The first step (bStart) adds a node at pClick (node coordinates) or appends
  // pExternal (device coordinates with a view matrix); later steps move the selection, or the
  // whole outline with part 8. With a device context the change is drawn in exclusive-or
  // mode. grab and pointer are document points; bConstrain keeps shapes' proportions (and is
  // the sweep direction of arcs on paths).
  virtual int TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer,
                         int nPart, bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView,
                         VIVectorProperties* pOverrides, bool bStart, const CKPoint* pClick,
                         const CVectorNodeCollection* pExternal) = 0;
  virtual bool IsDrawingMode() = 0;
  // Runs one operation by code (above); always 0.
  virtual int EditNodes(int nOperation, VIVectorProperties* pOverrides, const CKPoint* pPoint,
                        const CKPoint* pSecond, const int* pValue, const CKMatrix3x3* pView) = 0;
  // False for the operations the element refuses.
  virtual bool CanEditNodes(int nOperation) = 0;
  virtual bool HitTestOutline(const CKPoint& pt, double dTolerance, VIVectorProperties* pOverrides) = 0;
  virtual void RefreshHandleMarks(VIVectorProperties* pOverrides) = 0;
  // A rubber band (with extent) or a click (without) in document coordinates.
  virtual void SelectNodes(const CKRect& rect, bool bSubtract, bool bAdd, const CKMatrix3x3* pView,
                           VIVectorProperties* pOverrides) = 0;
  virtual int GetSelectedNodeCount(VIVectorProperties* pOverrides, std::vector<int>* pIndices) = 0;
  // The menu state of an operation; with bRestricted the node tool's reduced set.
  virtual void GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                                 const CKPoint* pPoint) = 0;
};
