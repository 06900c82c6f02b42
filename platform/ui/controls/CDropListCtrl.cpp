#include "platform/ui/controls/CDropListCtrl.h"

#include <algorithm>
#include <cstring>

#include "platform/BitmapInfo.h"
#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/controls/CtlPopup.h"
#include "platform/ui/core/PopupAnchor.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CDropListGrid, CWnd)
IMPLEMENT_DYNAMIC(CDropListCtrl, CWnd)

namespace {
constexpr int kArrowWidth = 13;
constexpr int kFrame = 2;    // sunken frame of the closed control and of the grid
constexpr int kSpacing = 2;  // between cells
constexpr int kPending = -2;
}  // namespace

LRESULT KNewDropListText(const std::string& strText) {
  char* pszText = new char[strText.size() + 1];
  std::memcpy(pszText, strText.c_str(), strText.size() + 1);
  return reinterpret_cast<LRESULT>(pszText);
}

// The grid
// =============================================================================================

bool CDropListGrid::ItemExists(int nCell) const {
  return m_pOwner && nCell >= 0 && m_pOwner->SendMessage(kDropListItemExists, static_cast<WPARAM>(nCell)) != 0;
}

bool CDropListGrid::DrawItem(CDC* pDC, int nCell, const RECT& rc) const {
  if (!m_pOwner || nCell < 0) return false;
  int size[2] = {rc.right - rc.left, rc.bottom - rc.top};
  auto hDib = reinterpret_cast<HGLOBAL>(m_pOwner->SendMessage(kDropListItemPicture, static_cast<WPARAM>(nCell), reinterpret_cast<LPARAM>(size)));
  if (!hDib) return false;
  const bool bDrawn = KDrawPackedDib(pDC, hDib, rc);
  KML_GlobalFree(hDib, __FILE__, __LINE__);
  return bDrawn;
}

std::string CDropListGrid::ItemText(int nCell) const {
  if (!m_pOwner || nCell < 0) return {};
  char* pszText = reinterpret_cast<char*>(m_pOwner->SendMessage(kDropListItemText, static_cast<WPARAM>(nCell)));
  if (!pszText) return {};
  std::string strText(pszText);
  delete[] pszText;
  return strText;
}

RECT CDropListGrid::CellRect(int nCell) const {
  const int nRow = nCell / m_nColumns - m_nTopRow, nColumn = nCell % m_nColumns;
  const int x = kFrame + nColumn * (m_cell.cx + kSpacing), y = kFrame + nRow * (m_cell.cy + kSpacing);
  return RECT{x, y, x + m_cell.cx, y + m_cell.cy};
}

int CDropListGrid::CellFromPoint(POINT pt) const {
  for (int nRow = 0; nRow < m_nRows; ++nRow) {
    for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
      const int nCell = (m_nTopRow + nRow) * m_nColumns + nColumn;
      const RECT rc = CellRect(nCell);
      if (nCell < m_nItems && PtInRect(&rc, pt)) return ItemExists(nCell) ? nCell : -1;
    }
  }
  return -1;
}

int CDropListGrid::Run(CDropListCtrl* pList) {
  m_pList = pList;
  m_nColumns = pList->GetColumns();
  m_nRows = pList->GetRows();
  m_nItems = pList->GetItemCount();
  m_cell = pList->GetCellSize();
  m_nResult = kPending;
  m_nHot = pList->GetCurSel();
  m_bDraggingBar = false;
  m_nTipCell = -1;
  m_strTip.clear();
  const int nTotalRows = (m_nItems + m_nColumns - 1) / m_nColumns;
  const bool bScrolls = nTotalRows > m_nRows;
  const int nSelRow = pList->GetCurSel() >= 0 ? pList->GetCurSel() / m_nColumns : 0;
  m_nTopRow = std::clamp(nSelRow - m_nRows + 1, 0, std::max(0, nTotalRows - m_nRows));
  int cx = 2 * kFrame + m_nColumns * (m_cell.cx + kSpacing) - kSpacing;
  const int cy = 2 * kFrame + m_nRows * (m_cell.cy + kSpacing) - kSpacing;
  VUiHost* pHost = KGetUiHost();
  if (bScrolls) cx += pHost ? pHost->GetSystemMetrics(SM_CXVSCROLL) : 17;
  RECT rcList;
  pList->GetClientRect(&rcList);
  POINT pt{0, rcList.bottom};
  pList->ClientToScreen(&pt);
  KSetPopupAnchor(this, pList);
  if (!Create(nullptr, RECT{pt.x, pt.y, pt.x + cx, pt.y + cy}, 0, "", EPeerKind::kPopup)) return -1;
  if (bScrolls) {
    ModifyStyle(0, WS_VSCROLL);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nTotalRows - 1, static_cast<UINT>(m_nRows), m_nTopRow, 0};
    SetScrollInfo(SB_VERT, &info);
  }
  KRunPopup(this, [](CWnd* p) { return static_cast<CDropListGrid*>(p)->m_nResult != kPending; });
  m_pList = nullptr;
  return m_nResult == kPending ? -1 : m_nResult;
}

void CDropListGrid::ScrollTo(int nRow) {
  const int nTotalRows = (m_nItems + m_nColumns - 1) / m_nColumns;
  nRow = std::clamp(nRow, 0, std::max(0, nTotalRows - m_nRows));
  if (nRow == m_nTopRow) return;
  m_nTopRow = nRow;
  SetScrollPos(SB_VERT, nRow);
  Invalidate();
}

void CDropListGrid::MoveHot(int nCell) {
  if (nCell == m_nHot || nCell < 0 || nCell >= m_nItems) return;
  m_nHot = nCell;
  const int nRow = nCell / m_nColumns;
  if (nRow < m_nTopRow) ScrollTo(nRow);
  else if (nRow >= m_nTopRow + m_nRows) ScrollTo(nRow - m_nRows + 1);
  Invalidate();
}

void CDropListGrid::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  for (int nRow = 0; nRow < m_nRows; ++nRow) {
    for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
      const int nCell = (m_nTopRow + nRow) * m_nColumns + nColumn;
      if (nCell >= m_nItems) break;
      const RECT rcCell = CellRect(nCell);
      RECT rcClip;
      if (!IntersectRect(&rcClip, &rcCell, &dc.m_ps.rcPaint) || !ItemExists(nCell)) continue;
      DrawItem(&dc, nCell, rcCell);
      if (nCell == m_nHot) {
        RECT rcFrame = rcCell;
        InflateRect(&rcFrame, 1, 1);
        dc.Draw3dRect(&rcFrame, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
      }
    }
  }
}

bool CDropListGrid::InScrollStrip(POINT pt) const {
  if (!(GetStyle() & WS_VSCROLL)) return false;
  RECT rcClient, rcWindow;
  GetClientRect(&rcClient);
  GetWindowRect(&rcWindow);
  return pt.x >= rcClient.right && pt.x < rcWindow.right - rcWindow.left && pt.y >= 0 && pt.y < rcWindow.bottom - rcWindow.top;
}

// The thumb is as long against the strip as the rows shown against all rows; its middle goes
// to the point.
void CDropListGrid::ScrollToStripPoint(int y) {
  RECT rcWindow;
  GetWindowRect(&rcWindow);
  const int nHeight = rcWindow.bottom - rcWindow.top;
  const int nTotalRows = (m_nItems + m_nColumns - 1) / m_nColumns;
  const int nRange = nTotalRows - m_nRows;
  const int nThumb = std::max(8, nHeight * m_nRows / std::max(1, nTotalRows));
  if (nRange <= 0 || nHeight <= nThumb) return;
  const int nTravel = nHeight - nThumb;
  ScrollTo(((y - nThumb / 2) * nRange + nTravel / 2) / nTravel);
}

void CDropListGrid::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  if (InScrollStrip(pt)) {
    m_bDraggingBar = true;
    ScrollToStripPoint(pt.y);
    return;
  }
  RECT rc;
  GetClientRect(&rc);
  if (!PtInRect(&rc, pt)) {
    m_nResult = -1;
    return;
  }
  const int nCell = CellFromPoint(pt);
  if (nCell >= 0) m_nResult = nCell;
}

void CDropListGrid::OnLButtonUp(UINT /*nFlags*/, POINT /*pt*/) { m_bDraggingBar = false; }

void CDropListGrid::OnMouseMove(UINT nFlags, POINT pt) {
  if (m_bDraggingBar) {
    if (nFlags & MK_LBUTTON) ScrollToStripPoint(pt.y);
    else m_bDraggingBar = false;
    return;
  }
  const int nCell = CellFromPoint(pt);
  if (nCell == m_nTipCell) return;
  m_nTipCell = nCell;
  m_strTip = ItemText(nCell);
}

void CDropListGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_ESCAPE: m_nResult = -1; break;
    case VK_PRIOR: ScrollTo(m_nTopRow - m_nRows); break;
    case VK_NEXT: ScrollTo(m_nTopRow + m_nRows); break;
    case VK_RETURN:
    case VK_SPACE:
      if (ItemExists(m_nHot)) m_nResult = m_nHot;
      break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
      MoveHot(KMoveGridCell(m_nHot, nChar, m_nColumns, m_nItems));
      break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); break;
  }
}

void CDropListGrid::OnVScroll(UINT nSBCode, UINT nPos, CWnd* /*pScrollBar*/) {
  switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_nTopRow - 1); break;
    case SB_LINEDOWN: ScrollTo(m_nTopRow + 1); break;
    case SB_PAGEUP: ScrollTo(m_nTopRow - m_nRows); break;
    case SB_PAGEDOWN: ScrollTo(m_nTopRow + m_nRows); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(nPos)); break;
    default: break;
  }
}

BOOL CDropListGrid::OnMouseWheel(UINT /*nFlags*/, short zDelta, POINT /*pt*/) {
  ScrollTo(m_nTopRow - zDelta / WHEEL_DELTA);
  return TRUE;
}

void CDropListGrid::OnCaptureChanged(CWnd* /*pWnd*/) {
  if (m_nResult == kPending) m_nResult = -1;
}

// The closed control
// =============================================================================================

void CDropListCtrl::SetDimensions(int nColumns, int nRows, int nItems) {
  m_nColumns = std::max(1, nColumns);
  m_nRows = std::max(1, nRows);
  m_nItems = std::max(1, nItems);
  if (m_nCurSel >= m_nItems) m_nCurSel = -1;
  Invalidate();
}

BOOL CDropListCtrl::Create(CDropListGrid* pGrid, UINT nID, CWnd* pParent) {
  if (!pGrid) return FALSE;
  m_pGrid = pGrid;
  return SubclassDlgItem(nID, pParent);
}

int CDropListCtrl::SetCurSel(int nCell) {
  if (nCell < -1 || nCell >= m_nItems) return -1;
  m_nCurSel = nCell;
  Invalidate();
  return nCell;
}

SIZE CDropListCtrl::GetCellSize() const {
  RECT rc;
  GetClientRect(&rc);
  return SIZE{std::max(1, static_cast<int>(rc.right) - kArrowWidth - 2 * kFrame), std::max(1, static_cast<int>(rc.bottom) - 2 * kFrame)};
}

int CDropListCtrl::DropDown() {
  if (!m_pGrid || !m_hWnd) return -1;
  const int nCell = m_pGrid->Run(this);
  if (nCell >= 0) Choose(nCell);
  return nCell;
}

void CDropListCtrl::Choose(int nCell) {
  SetCurSel(nCell);
  if (CWnd* pParent = GetParent()) {
    const WORD wID = static_cast<WORD>(GetDlgCtrlID());
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(wID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(this));
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(wID, CBN_SELENDOK), reinterpret_cast<LPARAM>(this));
  }
  if (CWnd* pOwner = m_pGrid ? m_pGrid->GetOwner() : nullptr) pOwner->SendMessage(kDropListSelChanged, static_cast<WPARAM>(nCell));
}

void CDropListCtrl::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  InflateRect(&rc, -1, -1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), crFace);
  InflateRect(&rc, -1, -1);
  RECT rcCell = rc;
  rcCell.right -= kArrowWidth;
  dc.FillSolidRect(&rcCell, GetSysColor(COLOR_WINDOW));
  if (m_pGrid && m_nCurSel >= 0 && m_pGrid->ItemExists(m_nCurSel)) m_pGrid->DrawItem(&dc, m_nCurSel, rcCell);
  // With the keyboard, a black and a white ring round the cell, seen on any picture.
  if (GetFocus() == this) {
    RECT rcRing = rcCell;
    dc.Draw3dRect(&rcRing, RGB(0, 0, 0), RGB(0, 0, 0));
    InflateRect(&rcRing, -1, -1);
    dc.Draw3dRect(&rcRing, RGB(255, 255, 255), RGB(255, 255, 255));
  }
  // The arrow button: a downward triangle on the button face.
  RECT rcArrow = rc;
  rcArrow.left = rcCell.right;
  dc.FillSolidRect(&rcArrow, crFace);
  dc.Draw3dRect(&rcArrow, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  const int xMid = (rcArrow.left + rcArrow.right) / 2, yTop = (rcArrow.top + rcArrow.bottom) / 2 - 2;
  for (int i = 0; i < 4; ++i) dc.FillSolidRect(xMid - 3 + i, yTop + i, 7 - 2 * i, 1, GetSysColor(COLOR_BTNTEXT));
}

void CDropListCtrl::OnLButtonDown(UINT /*nFlags*/, POINT /*pt*/) {
  SetFocus();
  DropDown();
}

void CDropListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool bAlt = GetKeyState(VK_MENU) < 0;
  if (nChar == VK_RETURN || nChar == VK_SPACE || (bAlt && (nChar == VK_DOWN || nChar == VK_UP))) {
    DropDown();
    return;
  }
  // The arrows, Home and End choose the neighbouring, first or last cell as a click on it does,
  // stopping at the ends.
  int nCell = -1;
  switch (nChar) {
    case VK_LEFT:
    case VK_UP: nCell = std::max(0, m_nCurSel - 1); break;
    case VK_RIGHT:
    case VK_DOWN: nCell = std::min(m_nItems - 1, m_nCurSel + 1); break;
    case VK_HOME: nCell = 0; break;
    case VK_END: nCell = m_nItems - 1; break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
  }
  if (nCell != m_nCurSel && m_pGrid && m_pGrid->ItemExists(nCell)) Choose(nCell);
}

void CDropListCtrl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  Invalidate();
}

void CDropListCtrl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  Invalidate();
}
