#pragma once
// The editable outline behind path data, polyline and polygon points, the editor's own shapes,
// freehand strokes and the node tool's working copy: an owning, ordered list of nodes.
// Subpaths start at nodes of type 0 (the first node of a list is always a start) and are closed
// by the closes-subpath flag of their last node. Selection and shown handles live in node flags.
// A point lies on an anchor when it is within 1e-6 of it in both coordinates.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/WinTypes.h"
#include "svgdecode/nodes/CDPolylineNodeArray.h"
#include "svgdecode/nodes/SNodeSegment.h"

class CArchive;
class CDC;
class CKMatrix3x3;
class CVectorNodeCollection;

// Role codes of NodeKind, also answered by HitTestCode (64: nothing hit).
enum : int {
  kNodeRoleInterior = 0,
  kNodeRoleStart = 8,
  kNodeRoleClosing = 16,
  kNodeRoleOpenEnd = 32,
  kNodeRoleNone = 64,
};

// Kinds of SetNodeType and IsNodeTypeApplicable (9 only asks whether a subpath can be closed).
enum : int {
  kSetNodeCusp = 0,
  kSetNodeAsymmetric = 1,
  kSetNodeSymmetric = 2,
  kSetNodeLineBefore = 3,
  kSetNodeLineAfter = 4,
  kSetNodeConvertToLine = 5,
  kSetNodeCurveBefore = 6,
  kSetNodeCurveAfter = 7,
  kSetNodeSmoothTangent = 8,
  kSetNodeClosable = 9,
};

// Marker kinds of DrawMarker.
enum : int {
  kMarkerSquare = 0,        // with the context's current brush
  kMarkerCircle = 1,
  kMarkerCircleOutgoing = 2,
  kMarkerNone = 3,
  kMarkerFilledSquare = 4,  // filled with the handle colour
};

// Sides of AlignHandle.
enum : int { kHandleIncoming = 0, kHandleOutgoing = 1 };

// The selection stream's transfer record (SerializeSelection).
struct SNodeSelectionTransfer {
  CArchive* pArchive = nullptr;
  CKPoint ptOffset;             // loading: added to every node read
  bool bWholeSubpaths = false;  // storing: every subpath that holds a selected node goes whole
  bool bStartsAsNodes = false;  // loading: a start (type 0) comes back as type 2
};

// Lists that only borrow their nodes (GetSelectedNodeList) hand them back before they go.
struct SDetachingDelete {
  void operator()(CVectorNodeCollection* pList) const;
};
using TBorrowedNodeList = std::unique_ptr<CVectorNodeCollection, SDetachingDelete>;

class CVectorNodeCollection : public CDPolylineNodeArray {
 public:
  // Capacity 32, growth 32, at most 0x7fffffff nodes.
  CVectorNodeCollection();
  ~CVectorNodeCollection() override = default;

  // Node access and queries
  CDPolylineNode* GetNode(int nIndex) const { return GetAt(nIndex); }
  CDPolylineNode* GetLastNode() const { return GetAt(GetCount() - 1); }
  CDPolylineNode* NodeBefore(int nIndex) const { return nIndex > 0 ? GetAt(nIndex - 1) : nullptr; }
  // The number of selected nodes; their indices are appended to pIndices when given.
  int GetSelectedNodes(std::vector<int>* pIndices) const;
  int NodeKind(const CDPolylineNode* pNode) const;
  bool IsIsolatedNode(const CDPolylineNode* pNode) const;
  int FindSubpathStart(int nIndex) const;
  // The nearest start at or before nIndex - 1; 0 when there is none.
  int SubpathStartBefore(int nIndex) const;
  int FindSubpathEnd(int nIndex) const;
  bool IsSubpathClosed(int nIndex) const;
  bool IsNodeInClosedSubpath(const CDPolylineNode* pNode) const;
  bool AreSubpathEnds(const CDPolylineNode* pStart, const CDPolylineNode* pNode) const;
  bool IsWholeSubpathSelected(const CDPolylineNode* pNode) const;
  // 1 when InsertNode would put a new node in front of the selected node, 2 otherwise.
  int GetInsertPosition() const;

  // Selection. Without a device context nothing is drawn.
  void DeselectAll();
  void ClearHandleMarks();
  void SelectLastOnly();
  void MarkHandles(CDPolylineNode* pNode);
  CDPolylineNode* MarkSelectedHandles();
  // Redraws the list around the change; Shift (read from the key state) adds to the selection.
  void SelectSubpath(CDC* pDC, CDPolylineNode* pNode);
  CDPolylineNode* SelectNext(CDC* pDC);
  CDPolylineNode* SelectPrevious(CDC* pDC);
  void SelectInRect(const CKMatrix3x3& m);
  void DeselectInRect(const CKMatrix3x3& m);

  // Hit tests on nodes; pt is replaced by the part hit.
  bool HitTestNode(CKPoint& pt, const CDPolylineNode& node, int& nPart) const;
  CDPolylineNode* HitTestNodes(CKPoint& pt, int& nPart, int& nIndex, const CKMatrix3x3* pMatrix) const;
  int HitTestCode(const CKPoint& pt) const;

  // Building and changing the list
  // Adds a caller-made node: -1 (appended), 1 (inserted in front of the selected start) or 2;
  // 102 when the list cannot take it, and the caller still owns it.
  int InsertNode(CDPolylineNode* pNode, bool bAppend, bool bQuadratic);
  // Appends copies of every node to target; the first copy becomes a start. 0 or 102.
  int CopyNodesInto(CVectorNodeCollection& target) const;
  // Replaces target's nodes by copies of this list's, with the drawing-mode and adjusting flags.
  // 0 or 102.
  int CopyNodesTo(CVectorNodeCollection& target) const;
  int Transform(const CKMatrix3x3& m);
  void TransformNode(const CKMatrix3x3& m, CDPolylineNode& node) const;
  // Erases the list, moves every node by v and draws it again.
  void OffsetAll(CDC* pDC, const CKPoint& v, const CKMatrix3x3* pMatrix);
  // Appends a copy of source (mapped by pMatrix) as a new piece: it continues or joins a selected
  // end node, else it is a subpath of its own; its last node ends selected. False when source
  // is empty.
  bool AppendCollection(const CVectorNodeCollection& source, const CKMatrix3x3* pMatrix);
  void ScaleSelected(double dFactor);
  static void ClassifyNodeHandles(CDPolylineNode& node);
  void ClassifyAllNodes();
  // Gives the last node the closes-subpath flag. When the subpath start lies on that node, with
  // the start's incoming and the last node's outgoing side straight, the last node only repeats
  // the start: the start takes its incoming control point and the node before closes instead.
  void CloseLastSubpath();
  // The same with the subpath's start already known: nStart is the nearest start before the
  // last node.
  void CloseLastSubpath(int nStart);

  // Segment iteration
  static void BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node);
  bool BeginSegments(SNodeSegmentCursor& cursor) const;
  // Fills the next segment; answers whether the cursor is still inside the list.
  bool NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) const;

  // Curve conversions and shape outlines
  void QuadraticToCubic(CDPolylineNode& previous, CDPolylineNode& node);
  // Appends cubic nodes replacing the arc from previous to the arc node's anchor; the arc node
  // itself is not stored. False when a node could not be added.
  bool ArcToCubics(CDPolylineNode& previous, CDPolylineNode& arc);
  // Appends the quarter of the ellipse inscribed in the rectangle P, Q (nKind 0..3) as two
  // cubic nodes, merging with a last node that lies on the start. Returns 0 (102 when full).
  int AppendQuarterEllipse(const CKPoint& p, const CKPoint& q, int nKind, bool bForward);
  // Where the 5000-unit pieces from p1 towards p2 and from p3 towards p4 cross.
  static bool LineIntersection(const CKPoint& p1, const CKPoint& p2, const CKPoint& p3, const CKPoint& p4,
                               CKPoint& out);

  // Geometry helpers
  static CKPoint PointTowards(const CKPoint& from, const CKPoint& to, double dDistance);
  static CKPoint PointDifference(const CKPoint& a, const CKPoint& b) { return {a.x - b.x, a.y - b.y}; }
  static CKPoint AddPoint(const CKPoint& a, const CKPoint& b) { return {a.x + b.x, a.y + b.y}; }
  static CKPoint DividePoint(const CKPoint& a, double x) { return {a.x / x, a.y / x}; }
  static double FindClosestParameter(const CDPolylineNode& a, const CDPolylineNode& b, const CKPoint& pt,
                                     double dTolerance);
  static void SplitCubic(CDPolylineNode& a, CDPolylineNode& b, CDPolylineNode& m, double t);
  static CKPoint RotateOffset(const CKPoint& centre, double dx, double dy, double dDegrees);

  // Drawing: exclusive-or feedback on a device context, erased by drawing it again. Every call
  // with a null context draws nothing (Draw then also leaves the handle marks alone).
  // pMatrix maps node coordinates to device pixels; null is the identity.
  // Draws the outline, then (show-nodes flag) the markers and the selected node's handles.
  // 0, or 102 when the outline pen cannot be created.
  int Draw(CDC* pDC, bool bShowHandles, const CKMatrix3x3* pMatrix);
  void DrawMarker(CDC* pDC, const CKPoint& pt, int nKind, const CKMatrix3x3* pMatrix) const;
  // The handles of a node already in device coordinates.
  void DrawNodeHandles(CDC* pDC, const CDPolylineNode* pNode, bool bIncoming, bool bOutgoing) const;
  // One segment between nodes already in device coordinates, stroked on its own; answers the
  // context's previous raster mode.
  int DrawSegment(CDC* pDC, const CDPolylineNode& previous, const CDPolylineNode& node, const CKMatrix3x3* pMatrix);
  // Appends the arc ending at arc to the context's open path; the current position ends on the
  // arc's end.
  void DrawArcSegment(CDC* pDC, const CDPolylineNode& previous, CDPolylineNode& arc, const CKMatrix3x3* pMatrix);
  // The cubic Bezier points of a quadratic in device pixels: controls truncated, end rounded.
  static void QuadraticToCubicPoints(const CKPoint& p0, const CKPoint& q, const CKPoint& p3, POINT out[3]);
  void RefreshHandleMarks();
  // A line from `from` to an arrow head at `to` with the current pen (kind 1 points back at
  // `from`, kind 2 away from it, its tip one control handle size beyond `to`).
  void DrawArrow(CDC* pDC, const CKPoint& from, const CKPoint& to, int nKind) const;
  // Toggle the node's handles-drawn state (hide only when set, show only when clear) and draw
  // the marked handles of the node and its neighbours.
  void HideHandles(CDC* pDC, CDPolylineNode* pNode, CDPolylineNode* pPrevious, CDPolylineNode* pNext) const;
  void ShowHandles(CDC* pDC, CDPolylineNode* pNode, CDPolylineNode* pPrevious, CDPolylineNode* pNext) const;
  // The node's handles, previous's outgoing and next's incoming handle, each when marked.
  void DrawMarkedHandles(CDC* pDC, const CDPolylineNode* pNode, const CDPolylineNode* pPrevious,
                         const CDPolylineNode* pNext) const;

  // Node types and handle constraints
  void SetNodeType(int nKind);
  bool IsNodeTypeApplicable(int nKind) const;
  void MakeSmooth(CDPolylineNode* pNode);
  void MakeSymmetric(CDPolylineNode* pNode);
  void MakeSmoothTangent(CDPolylineNode* pNode);
  void RetractIncoming(CDPolylineNode* pNode);
  void RetractOutgoing(CDPolylineNode* pNode);
  void LineBefore(CDPolylineNode* pNode);
  void LineAfter(CDPolylineNode* pNode);
  void ConvertToLine(CDPolylineNode* pNode);
  void CurveBefore(CDPolylineNode* pNode);
  void CurveAfter(CDPolylineNode* pNode);
  void CurveBeforeAt(int nIndex);
  void CurveAfterAt(int nIndex);
  // Turns one handle of a smooth node opposite the other (or, for a retracted handle that
  // depends on a neighbour, the other one opposite that neighbour's facing control point).
  void AlignHandle(int nIndex, int nSide);
  // Re-establishes the smooth constraint of the node and of the smooth neighbours that take
  // their tangent from it.
  void ReapplySmooth(CDPolylineNode* pNode);
  // The neighbours a node's segments run to, wrapping round a closed subpath; null at an open end.
  CDPolylineNode* IncomingNeighbour(int nIndex) const;
  CDPolylineNode* OutgoingNeighbour(int nIndex) const;

  // Dragging. With a device context the old state around the node is erased and the new one
  // drawn; pMatrix maps node coordinates to device pixels.
  // One selected node goes to pt (the drag variant, bEraseOnly, moves an arc end as any other
  // node); several move by pt.
  void MoveSelected(CDC* pDC, const CKPoint& pt, int nPart, const CKMatrix3x3* pMatrix, bool bEraseOnly,
                    bool bSweep, int nReserved);
  void MoveNodePart(CDC* pDC, CDPolylineNode* pNode, const CKPoint& pt, int nPart, const CKMatrix3x3* pMatrix,
                    bool bSweep, int nReserved);
  // Radius handle drag (nHandle 0 radius x, 1 radius y) against the arc's other end node.
  void DragArcRadius(CDPolylineNode& arc, const CKPoint& pt, int nHandle, const CDPolylineNode& neighbour);
  // Moves the arc's end node along its ellipse towards pt.
  void SlideArcEnd(CDPolylineNode& arc, const CKPoint& pt, const CDPolylineNode& neighbour, bool bSweep);
  // Semi-axes along the ellipse's own x and y axes and its centre, from the arc matrix.
  static void MeasureEllipse(const CDPolylineNode& arc, double& dAxisX, double& dAxisY, CKPoint& centre);

  // Outline hit tests and insertion. A point hits when its squared distance is strictly below
  // the squared tolerance.
  static CKPoint ClosestPointOnSegment(const CKPoint& pt, const CDPolylineNode& a, const CDPolylineNode& b);
  // A point of the curve from a to b within the tolerance of pt; false for a miss.
  static bool CubicSegmentHit(const CDPolylineNode& a, const CDPolylineNode& b, const CKPoint& pt, double dTolerance,
                              CKPoint& out);
  // A point of the arc from a to the arc node b (whose centre form is current) within the
  // tolerance, or b's anchor.
  static CKPoint ArcSegmentHit(const CDPolylineNode& a, const CDPolylineNode& b, const CKPoint& pt, double dTolerance);
  // Whether a segment of the nodes *pFirst..*pLast (the whole list for null) passes near pt.
  bool IsPointOnPath(const CKPoint& pt, double dTolerance, const int* pFirst, const int* pLast);
  // Inserts a selected node on the first segment that passes near pt.
  void InsertNodeAtPoint(CDC* pDC, const CKPoint& pt, double dTolerance);

  // Restructuring
  void BreakAtSelected(CDC* pDC);
  // The break without drawing or deselecting; the new node when an interior node of a closed
  // subpath was broken, else null.
  CDPolylineNode* BreakAtNode(CDPolylineNode* pNode);
  bool CanJoin() const;
  void Join();
  bool MergeNearbyEnd(CDPolylineNode* pNode);
  void CloseSelectedSubpaths();
  // Moves the node's subpath out into a new list (reversed as a whole with bReverse); the index
  // where it started goes to pStartIndex. Null for a node not in the list.
  std::unique_ptr<CVectorNodeCollection> ExtractSubpath(CDPolylineNode* pNode, bool bReverse, int* pStartIndex = nullptr);
  // Moves the subpath out reversed, keeping its node types and its closed state.
  std::unique_ptr<CVectorNodeCollection> ExtractSubpathReversed(CDPolylineNode* pNode, int* pStartIndex = nullptr);
  // Reverses the whole list as one subpath.
  void ReverseNodes();
  void ReversePath();
  void ReverseContour(CDPolylineNode* pNode);
  // Moves n nodes from nIndex to the end of target: 0, or 102 when target is full.
  int MoveNodesTo(int nIndex, CVectorNodeCollection& target, int n);
  void DeleteSelectedOpening(CDC* pDC);
  void DeleteSelectedNodes(CDC* pDC);
  void DeleteNode(CDPolylineNode* pNode);
  void RemoveNodeWithFit(CDPolylineNode* pNode, CDPolylineNode* pPrevious, CDPolylineNode* pNext);
  void RemoveNodePlain(CDPolylineNode* pNode);
  static bool EstimateHandlesAfterRemoval(CDPolylineNode& previous, const CDPolylineNode& node, CDPolylineNode& next);
  static CKPoint WeightedHandlePoint(const CDPolylineNode& a, const CDPolylineNode& b, double dWeightA,
                                     double dWeightB);

  // Serialisation and duplication
  // Stores the selected nodes as a count and 196-byte records, or loads such a stream as new
  // selected nodes at the end. Archive errors propagate as CArchiveException.
  bool SerializeSelection(SNodeSelectionTransfer& transfer);
  // A list that borrows the selected nodes in list order.
  TBorrowedNodeList GetSelectedNodeList();
  void SelectSubpathFrom(CDPolylineNode* pNode);
  // Appends copies of the selected nodes moved by offset; they become the selection.
  void DuplicateSelected(const CKPoint& offset, bool bWholeSubpaths, bool bStartsAsNodes);

  std::uint8_t m_bAdjusting = 0;
  int m_nDeviceOriginX = 0;
  int m_nDeviceOriginY = 0;
  double m_dAnchorHandleSize = 4.0;
  double m_dControlHandleSize = 4.0;
  std::uint8_t m_bWidenOutline = 0;
  std::uint8_t m_bShowNodes = 0;
  std::uint8_t m_bDrawingMode = 0;
  COLORREF m_crOutline = 0x1F1F1F;
  COLORREF m_crHandle = 0x1F1F1F;
  double m_dSelLeft = 0.0;  // rubber-band rectangle of SelectInRect and DeselectInRect
  double m_dSelTop = 0.0;
  double m_dSelRight = 0.0;
  double m_dSelBottom = 0.0;
  std::uint8_t m_bShowHandles = 1;
  std::uint8_t m_bCircularArcs = 0;

 private:
  int IndexOfNode(const CDPolylineNode* pNode) const { return IndexOf(pNode); }
  bool IsClosedFrom(int nIndex) const;
  // HitTestNode with the number of selected nodes counted once by the caller.
  bool HitTestNodeWith(CKPoint& pt, const CDPolylineNode& node, int& nPart, int nSelected) const;
  void MarkHandlesAt(int nIndex);
  void SpreadToDependents(int nIndex, bool bIncomingStraight, const std::function<void(CDPolylineNode&)>& fn);
  void MarkAllSelected();
  static void Select(CDPolylineNode& node);
  // Selected nodes in list order, taken once before an operation changes the list.
  std::vector<CDPolylineNode*> SelectedNodes() const;
  // Drawing helpers
  void DrawClosingSegment(CDC* pDC, const CDPolylineNode& node, const CDPolylineNode& start,
                          const CKMatrix3x3* pMatrix) const;
  void ReapplySmoothAt(int nIndex);
  void RetractSide(CDPolylineNode* pNode, int nSide);
  void CurveSideAt(int nIndex, int nSide);
  void JoinSelected();
  bool MergeNearbyEndOf(CDPolylineNode* pNode);
  void DropInnerCloseFlags();
  void MoveNodePartAt(CDC* pDC, int nIndex, const CKPoint& pt, int nPart, const CKMatrix3x3* pMatrix, bool bSweep,
                      int nReserved, bool bEraseOnly);
  // The segment test of the outline hit tests: the hit point and whether it lies within the
  // tolerance. nKind: 0 line, 1 arc, 2 cubic.
  bool TestSegment(CDPolylineNode& previous, CDPolylineNode& node, const CKPoint& pt, double dTolerance,
                   bool bLineFirst, CKPoint& hit, int& nKind);
  bool TestClosingSegment(CDPolylineNode& node, CDPolylineNode& start, const CKPoint& pt, double dTolerance,
                          CKPoint& hit, int& nKind);
  // Appends; false when the list cannot grow (the caller keeps the node).
  bool Append(CDPolylineNode* pNode) { return Add(pNode) == 0; }
};
