#pragma once
// The editable outline behind path data, polyline and polygon points, the editor's own shapes,
// freehand strokes and the node tool's working copy: an owning, ordered list of nodes.
// Subpaths start at nodes of type 0 (the first node of a list is always a start) and are closed
// by the closes-subpath flag of their last node. Selection and shown handles live in node flags.
// A point lies on an anchor when it is within 1e-6 of it in both coordinates.

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"
#include "svgdecode/nodes/CDPolylineNodeArray.h"
#include "svgdecode/nodes/SNodeSegment.h"

class CDC;
class CKMatrix3x3;

// Role codes of NodeKind, also answered by HitTestCode (64: nothing hit).
enum : int {
  kNodeRoleInterior = 0,
  kNodeRoleStart = 8,
  kNodeRoleClosing = 16,
  kNodeRoleOpenEnd = 32,
  kNodeRoleNone = 64,
};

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
  void SelectSubpath(CDC* pDC, CDPolylineNode* pNode, bool bShiftDown = false);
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
  void OffsetAll(CDC* pDC, const CKPoint& v, const CKMatrix3x3* pMatrix);
  void ScaleSelected(double dFactor);
  static void ClassifyNodeHandles(CDPolylineNode& node);
  void ClassifyAllNodes();
  // Gives the last node the closes-subpath flag. When the subpath start lies on that node, with
  // the start's incoming and the last node's outgoing side straight, the last node only repeats
  // the start: the start takes its incoming control point and the node before closes instead.
  void CloseLastSubpath();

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
  void MarkAllSelected();
  static void Select(CDPolylineNode& node);
  // Appends; false when the list cannot grow (the caller keeps the node).
  bool Append(CDPolylineNode* pNode) { return Add(pNode) == 0; }
};
