#pragma once
// The node tool (3003): edits the nodes of the one selected element. A click or a band selects
// nodes (Shift adds, Ctrl removes), a drag moves anchors, handles or the whole outline, a press
// on the outline with Ctrl inserts a node, in drawing mode a press appends a node (a line, a
// curve shaped by the drag, or a fitted freehand stroke), the arrow keys nudge, a double click
// runs the element's double-click operation, the right button opens the Node Edit menu (174).
// A press beside the edited element selects the element under the pointer. Every change is one
// undoable node command; the element's node-edit interface computes it.

#include <vector>

#include "app/tools/CToolVector.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"

class CCommand;
class CNodeEditAnnotation;
class CSorvaleView;
class VIVectorNodeEdit;

enum : int {
  ID_TOOL_NODE_EDIT = 3003,
  kMenuNodeEdit = 174,
  // The node tool's cursors.
  IDC_NODE_ANCHOR = 11002,
  IDC_NODE_INSERT = 11004,
  IDC_NODE_DRAW = 11006,
  IDC_NODE_HANDLE = 11008,
  IDC_NODE_SPARE = 11012,
  IDC_NODE_FIRST = 11014,
  IDC_NODE_LAST = 11016,
  IDC_NODE_CLOSING = 11018,
  IDC_NODE_OUTLINE = 11020,
  IDC_NODE_MERGE = 11026,
  IDC_NODE_OFF = 257,
};

class CToolNodeEdit : public CToolVector {
 public:
  // Owns the context. Reads NodeEditTool's step and offsets, switches the selected element's
  // drawing mode off.
  explicit CToolNodeEdit(VToolContext* pContext);
  ~CToolNodeEdit() override;

  bool Activate() override;
  bool Deactivate() override;
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnLButtonDblClk(UINT nFlags, int x, int y) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  double GetExpandContractScale() const { return m_dExpandStep; }
  void SetExpandContractScale(double d) { m_dExpandStep = d; }
  int GetDuplicateOffsetX() const { return m_nDupOffsetX; }
  void SetDuplicateOffsetX(int n) { m_nDupOffsetX = n; }
  int GetDuplicateOffsetY() const { return m_nDupOffsetY; }
  void SetDuplicateOffsetY(int n) { m_nDupOffsetY = n; }

  // 1 off, 2 on, for the single selected element, outside the history.
  void SetDrawingMode(int nRequest);
  void UpdateCursor();
  // Closes the selected subpaths of the selected element (one undoable step).
  void CloseSelectedSubpaths();
  // One element selected and its outline animated (running animation, or an animation of d
  // or points among its children).
  bool IsGeometryAnimated();
  // The cursor id UpdateCursor last chose, 0 before the first.
  UINT GetCursorId() const { return m_nCursorId; }
  bool IsDoubleClickUnhandled() const { return m_bDblClickUnhandled; }
  bool IsDrawingModeAvailable() const { return m_bDrawingModeAvailable; }
  // Whether the element selected now takes drawing mode (none selected: no); kept as the flag.
  bool RefreshDrawingModeAvailable();

  // Segment choice of the option bar: type 0 line, 1 cubic, 2 quadratic, 3 arc, 4 freehand;
  // kind 2 line, 3 quadratic, 4 cubic, 5 arc (0 with freehand).
  void SetSegment(int nType, int nKind) {
    m_nSegmentType = nType;
    m_nSegmentKind = nKind;
  }
  int GetSegmentType() const { return m_nSegmentType; }
  void SetSegmentOption(bool b) { m_bSegmentOption = b; }
  bool GetSegmentOption() const { return m_bSegmentOption; }

 protected:
  // The element the gesture works on: exactly one selected element with a node-edit interface.
  VIVectorObject* EditedElement(TComPtr<VIVectorNodeEdit>* pEdit);
  bool GetViewMatrix(CKMatrix3x3& m);
  CKPoint ToWorld(const CKMatrix3x3& m, int x, int y);
  // Runs the command with history, or once outside it.
  bool Run(CCommand* pCommand, bool bHistory);
  void SelectObjectAt(int x, int y);
  RECT TrackRubberBand(int x, int y);
  // Node selection with the band (client pixels) or, without, at the press point.
  void SelectNodes(VIVectorNodeEdit* pEdit, const RECT* pBand);
  // A rubber band from the press, then the node selection with it; no drag follows.
  void BandSelect(VIVectorNodeEdit* pEdit, int x, int y);
  void TrackNodeDrag();
  void ExecuteNodeOperation(VIVectorNodeEdit* pEdit, int nOperation, const CKPoint* pPoint);
  void ShowCursor(UINT nId);

  CNodeEditAnnotation* m_pAnnotation = nullptr;
  CKMatrix3x3 m_view;  // world to screen, taken at each gesture
  CKPoint m_ptCurrent{-1, -1};
  CKPoint m_ptStart{-1, -1};
  POINT m_pressClient{0, 0};
  CKPoint m_recordedAnchor{0, 0};
  bool m_bAnchorRecorded = false;
  CKPoint m_ptDblClick{0, 0};
  bool m_bHitFound = false;
  int m_nHitCode = -1;
  int m_nHitIndex = -1;
  bool m_bClickHandled = false;
  bool m_bFirstDraw = false;
  bool m_bDirectExecute = false;
  bool m_bRubberBand = false;
  int m_nDragKind = 0;  // 0 line, 1 freehand, 2 curve
  bool m_bCtrl = false;
  bool m_bShift = false;
  bool m_bFreehandCollecting = false;
  bool m_bNewNodeOnLine = false;
  bool m_bCurveFit = false;
  double m_dCurveFitParameter = 25.0;
  bool m_bPointToPoint = false;
  int m_nDrawingModeRequest = 1;
  int m_nFreehandStep = 10;
  bool m_bDblClickUnhandled = false;
  double m_dExpandStep = 0.1;
  int m_nDupOffsetX = 10;
  int m_nDupOffsetY = 10;
  bool m_bSegmentOption = false;
  int m_nSegmentKind = 2;
  int m_nSegmentType = 0;
  bool m_bDrawingModeAvailable = false;
  UINT m_nCursorId = 0;
};
