#pragma once
// A static splitter: a window divided into rows x columns of panes (views made by runtime class
// in its cells, pane ids AFX_IDW_PANE_FIRST + 16 * row + column) with a bar between neighbours
// that the user drags to share the space anew. Every row but the first keeps its ideal height
// and the first takes what they leave (the same for columns), so a pane made at height 0 stays
// closed until the user drags its bar.

#include <vector>

#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CFrameWnd.h"

class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  enum : int { kBarSize = 6 };
  // The splitter under pParent filling its rectangle; FALSE for fewer than one row or column
  // or more than 16.
  BOOL CreateStatic(CWnd* pParent, int nRows, int nCols, DWORD dwStyle = 0x50000000, UINT nID = AFX_IDW_PANE_FIRST);
  // A view of the class in the cell, joined to the context's document, its ideal size the
  // one given; FALSE when the class makes no view or the window fails.
  BOOL CreateView(int nRow, int nCol, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
  static UINT IdFromRowCol(int nRow, int nCol) { return AFX_IDW_PANE_FIRST + 16 * nRow + nCol; }
  CWnd* GetPane(int nRow, int nCol) const;
  // The current and least size of a row or column; a row smaller than its least size closes.
  void SetRowInfo(int nRow, int cyIdeal, int cyMin);
  void GetRowInfo(int nRow, int& cyCur, int& cyMin) const;
  void SetColumnInfo(int nCol, int cxIdeal, int cxMin);
  void GetColumnInfo(int nCol, int& cxCur, int& cxMin) const;
  // Places the panes and bars over the client area.
  void RecalcLayout();
  // The bar under the point (client pixels): 0 none, else 1 + the index of the row (or
  // column, negative) above (left of) it.
  int HitTestBar(POINT pt) const;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;

 private:
  struct SInfo {
    int nIdeal = 0, nMin = 0, nCur = 0;
  };
  static void Lay(std::vector<SInfo>& infos, int nSpace);
  // Moves the bar after track entry nBar (1-based, negative for columns) to the position.
  void MoveBar(int nBar, int nPos);
  std::vector<SInfo> m_rows, m_cols;
  int m_nTracking = 0;  // the bar being dragged
};
