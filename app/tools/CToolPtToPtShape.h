#pragma once
// The tools that draw node by node on the node tool's logic: Path (2992), Polygon (2991, a
// polygon or a polyline) and Freehand (2993). The first press of a shape inserts an empty
// element in drawing mode (one undoable step, which also holds the first node); every press
// then adds a node, a drag shapes the new curve or, with Freehand, records a stroke that is
// fitted with curves at release. Esc, a double click that runs no node operation, or a change
// of kind ends the shape; the next press starts a new one. Each Freehand stroke is a shape.

#include "app/tools/CToolNodeEdit.h"

enum : int { ID_TOOL_POLYGON = 2991, ID_TOOL_PATH = 2992, ID_TOOL_FREEHAND = 2993 };

class CToolPtToPtShapeDlg;

class CToolPtToPtShape : public CToolNodeEdit {
 public:
  enum : int { kKindPolyline = 1, kKindPolygon = 2, kKindPath = 3, kKindFreehand = 4 };
  CToolPtToPtShape(int nToolId, VToolContext* pContext);
  ~CToolPtToPtShape() override;

  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnLButtonDblClk(UINT nFlags, int x, int y) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Inserts the empty element of the kind, selected and in drawing mode.
  virtual void StartNewShape(UINT nFlags, int x, int y);

  // Ends the shape, then takes the kind.
  void SetShapeKind(int nKind);
  int GetShapeKind() const { return m_nShapeKind; }
  void EndShape();
  bool IsNewShapePending() const { return m_bNewShapePending; }
  // The options bar told after a new shape, each press and the end of a shape (not owned).
  void SetOptionBar(CToolPtToPtShapeDlg* pBar) { m_pOptionBar = pBar; }
  CToolPtToPtShapeDlg* GetOptionBar() const { return m_pOptionBar; }

 protected:
  // Selects nothing, outside the history.
  void Deselect();

  bool m_bNewShapePending = true;
  bool m_bShapeCurveFit = false;
  int m_nShapeKind = kKindPath;
  int m_nShapeFreehandStep = 10;
  CToolPtToPtShapeDlg* m_pOptionBar = nullptr;
};

class CToolPath : public CToolPtToPtShape {
 public:
  explicit CToolPath(VToolContext* pContext);
};

class CToolPolygon : public CToolPtToPtShape {
 public:
  explicit CToolPolygon(VToolContext* pContext);
};

class CToolFreehand : public CToolPtToPtShape {
 public:
  explicit CToolFreehand(VToolContext* pContext);
  // Every stroke is a shape of its own.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
};
