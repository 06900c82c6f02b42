/*
 * Divides a window into rows and columns of panes and lets the user drag the bars between them.
 * CreateStatic has to come first, because it sizes the row and column tables that CreateView and
 * the layout index. RecalcLayout turns ideal sizes into current ones through Lay and moves the
 * panes to match. A drag starts with HitTestBar on button down; each move then has MoveBar rewrite
 * ideal sizes and lay out again, until the button is released or the capture is lost.
 */
#include "platform/ui/controls/CSplitterWnd.h"

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CView.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BOOL CSplitterWnd::CreateStatic(CWnd* pParent, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  // Pane ids step by 16 per row, so a seventeenth column would share its id with the first column
  // of the next row.
  if (!pParent || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16) return FALSE;
  m_rows.assign(static_cast<size_t>(nRows), SInfo{});
  m_cols.assign(static_cast<size_t>(nCols), SInfo{});
  RECT rc;
  pParent->GetClientRect(&rc);
  return CreateControl(dwStyle, rc, pParent, nID, "");
}

BOOL CSplitterWnd::CreateView(int nRow, int nCol, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  if (!m_hWnd || nRow < 0 || nCol < 0 || nRow >= GetRowCount() || nCol >= GetColumnCount() || !pViewClass) return FALSE;
  // An occupied cell is refused, since GetPane finds a pane by its id and two in one cell could
  // not be told apart.
  if (GetPane(nRow, nCol)) return FALSE;
  CObject* pObject = pViewClass->CreateObject();
  if (!pObject) return FALSE;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CView))) {
    delete pObject;
    return FALSE;
  }
  auto* pView = static_cast<CView*>(pObject);
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(pView);
  // These sizes belong to the whole row and column, so the pane created last in a row or column
  // decides its ideal size.
  m_rows[static_cast<size_t>(nRow)].nIdeal = std::max(0, static_cast<int>(sizeInit.cy));
  m_cols[static_cast<size_t>(nCol)].nIdeal = std::max(0, static_cast<int>(sizeInit.cx));
  const RECT rc{0, 0, std::max(0, static_cast<int>(sizeInit.cx)), std::max(0, static_cast<int>(sizeInit.cy))};
  const EPeerKind kind = pView->GetNativePeerName() ? EPeerKind::kNativeView : EPeerKind::kSelfPainted;
  if (!pView->Create(this, rc, IdFromRowCol(nRow, nCol), "", kind)) return FALSE;  // deleted itself
  pView->ShowWindow(SW_SHOW);
  RecalcLayout();
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int nRow, int nCol) const { return GetDlgItem(IdFromRowCol(nRow, nCol)); }

// Only stores the values; the panes move at the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int nRow, int cyIdeal, int cyMin) {
  if (nRow < 0 || nRow >= GetRowCount()) return;
  m_rows[static_cast<size_t>(nRow)].nIdeal = std::max(0, cyIdeal);
  m_rows[static_cast<size_t>(nRow)].nMin = std::max(0, cyMin);
}

void CSplitterWnd::GetRowInfo(int nRow, int& cyCur, int& cyMin) const {
  cyCur = cyMin = 0;
  if (nRow < 0 || nRow >= GetRowCount()) return;
  cyCur = m_rows[static_cast<size_t>(nRow)].nCur;
  cyMin = m_rows[static_cast<size_t>(nRow)].nMin;
}

void CSplitterWnd::SetColumnInfo(int nCol, int cxIdeal, int cxMin) {
  if (nCol < 0 || nCol >= GetColumnCount()) return;
  m_cols[static_cast<size_t>(nCol)].nIdeal = std::max(0, cxIdeal);
  m_cols[static_cast<size_t>(nCol)].nMin = std::max(0, cxMin);
}

void CSplitterWnd::GetColumnInfo(int nCol, int& cxCur, int& cxMin) const {
  cxCur = cxMin = 0;
  if (nCol < 0 || nCol >= GetColumnCount()) return;
  cxCur = m_cols[static_cast<size_t>(nCol)].nCur;
  cxMin = m_cols[static_cast<size_t>(nCol)].nMin;
}

// Serves the entries from the last down to the second, and entry 0 gets what remains. With nSpace
// 206 and two entries, one 6 pixel bar leaves 200: an ideal of 80 gives 80 and entry 0 gets 120.
// With an ideal of 10 and a least size of 20, entry 1 closes to 0 and entry 0 gets all 200. The
// list must not be empty.
void CSplitterWnd::Lay(std::vector<SInfo>& infos, int nSpace) {
  int nLeft = nSpace - kBarSize * (static_cast<int>(infos.size()) - 1);
  for (size_t i = infos.size() - 1; i > 0; --i) {
    // nLeft is negative when the window is smaller than its bars; the inner max keeps the clamp
    // bounds in order.
    int nCur = std::clamp(infos[i].nIdeal, 0, std::max(0, nLeft));
    if (nCur < infos[i].nMin) nCur = 0;
    infos[i].nCur = nCur;
    nLeft -= nCur;
  }
  infos[0].nCur = std::max(0, nLeft);
}

void CSplitterWnd::RecalcLayout() {
  // CreateStatic fills both tables together, so testing the rows is enough to protect Lay, which
  // reads entry 0 of each.
  if (!m_hWnd || m_rows.empty()) return;
  RECT rc;
  GetClientRect(&rc);
  Lay(m_rows, rc.bottom - rc.top);
  Lay(m_cols, rc.right - rc.left);
  int y = 0;
  for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
    const int cy = m_rows[static_cast<size_t>(nRow)].nCur;
    int x = 0;
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
      const int cx = m_cols[static_cast<size_t>(nCol)].nCur;
      if (CWnd* pPane = GetPane(nRow, nCol)) pPane->MoveWindow(RECT{x, y, x + cx, y + cy});
      x += cx + kBarSize;
    }
    y += cy + kBarSize;
  }
  Invalidate();
}

// Row bars are tried first, so the point where two bars cross counts as the row bar. With a first
// row 100 high, y from 100 to 105 answers 1.
int CSplitterWnd::HitTestBar(POINT pt) const {
  int y = 0;
  for (int nRow = 0; nRow + 1 < GetRowCount(); ++nRow) {
    y += m_rows[static_cast<size_t>(nRow)].nCur;
    if (pt.y >= y && pt.y < y + kBarSize) return nRow + 1;
    y += kBarSize;
  }
  int x = 0;
  for (int nCol = 0; nCol + 1 < GetColumnCount(); ++nCol) {
    x += m_cols[static_cast<size_t>(nCol)].nCur;
    if (pt.x >= x && pt.x < x + kBarSize) return -(nCol + 1);
    x += kBarSize;
  }
  return 0;
}

// Shares the space of the two entries beside the bar without changing their sum. For columns of
// 120 and 80, moving bar -1 to 150 gives k = 0 and nNew = 150, so column 1 gets an ideal of 50 and
// Lay leaves 150 to column 0.
void CSplitterWnd::MoveBar(int nBar, int nPos) {
  std::vector<SInfo>& infos = nBar > 0 ? m_rows : m_cols;
  const size_t k = static_cast<size_t>((nBar > 0 ? nBar : -nBar) - 1);
  int nStart = 0;
  for (size_t i = 0; i < k; ++i) nStart += infos[i].nCur + kBarSize;
  const int nNew = std::clamp(nPos - nStart, 0, infos[k].nCur + infos[k + 1].nCur);
  infos[k + 1].nIdeal = infos[k + 1].nCur + infos[k].nCur - nNew;
  // Entry 0 needs no ideal size, as Lay gives it the remainder.
  if (k > 0) infos[k].nIdeal = nNew;
  RecalcLayout();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

void CSplitterWnd::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  m_nTracking = HitTestBar(pt);
  if (m_nTracking) SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT /*nFlags*/, POINT pt) {
  if (m_nTracking && GetCapture() == this) MoveBar(m_nTracking, m_nTracking > 0 ? pt.y : pt.x);
}

void CSplitterWnd::OnLButtonUp(UINT /*nFlags*/, POINT pt) {
  if (!m_nTracking) return;
  MoveBar(m_nTracking, m_nTracking > 0 ? pt.y : pt.x);
  m_nTracking = 0;
  if (GetCapture() == this) ReleaseCapture();
}

// Losing the capture ends the drag where it stands; the sizes set by the last move stay.
void CSplitterWnd::OnCaptureChanged(CWnd* /*pWnd*/) { m_nTracking = 0; }
