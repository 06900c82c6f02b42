/*
 * Holds the model of a grid: cell texts, colours and states, row heights, column widths, and how
 * many leading rows and columns are fixed. The native peer displays it, and changes reach the peer
 * through one function that raises a version number and tells it the model changed. Edits come the
 * other way: the peer asks before an edit begins and hands over the text at its end, and the
 * parent is notified of both. Row, column and size arrays are resized together, so a valid index
 * fits them all.
 */
#include "platform/ui/controls/CGridCtrl.h"

#include <algorithm>

#include "platform/ui/controls/CtlDraw.h"

IMPLEMENT_DYNAMIC(CGridCtrl, CWnd)

namespace {
// Room around a cell's text when the grid fits its sizes to the texts.
constexpr int kMarginX = 8, kMarginY = 6;
}  // namespace

CGridCtrl::CGridCtrl() = default;
CGridCtrl::~CGridCtrl() = default;

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle) {
  return CreateControl(dwStyle | WS_CHILD, rect, pParent, nID, "");
}

// New rows get the present number of cells and the default height; rows beyond the new count are
// lost with their contents. The fixed count is cut to fit: 2 fixed rows in a grid shrunk to 1 row
// become 1.
BOOL CGridCtrl::SetRowCount(int nRows) {
  if (nRows < 0) return FALSE;
  const size_t nOld = m_rows.size();
  m_rows.resize(static_cast<size_t>(nRows));
  for (size_t n = nOld; n < m_rows.size(); ++n) m_rows[n].resize(static_cast<size_t>(m_nColumns));
  m_heights.resize(static_cast<size_t>(nRows), m_nDefaultHeight);
  m_nFixedRows = std::min(m_nFixedRows, nRows);
  Changed();
  return TRUE;
}

// Each existing row is resized as well, so the cells stay a full rectangle. Shrinking discards the
// texts of the dropped columns, and growing again brings back empty cells.
BOOL CGridCtrl::SetColumnCount(int nColumns) {
  if (nColumns < 0) return FALSE;
  m_nColumns = nColumns;
  for (auto& row : m_rows) row.resize(static_cast<size_t>(nColumns));
  m_widths.resize(static_cast<size_t>(nColumns), m_nDefaultWidth);
  m_nFixedColumns = std::min(m_nFixedColumns, nColumns);
  Changed();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  // Asking for more fixed rows than there are grows the grid. This comes before the assignment so
  // that m_nFixedRows never exceeds the row count.
  if (nFixedRows > GetRowCount()) SetRowCount(nFixedRows);
  m_nFixedRows = nFixedRows;
  Changed();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedColumns) {
  if (nFixedColumns < 0) return FALSE;
  if (nFixedColumns > m_nColumns) SetColumnCount(nFixedColumns);
  m_nFixedColumns = nFixedColumns;
  Changed();
  return TRUE;
}

BOOL CGridCtrl::IsValid(int nRow, int nColumn) const {
  return nRow >= 0 && nColumn >= 0 && nRow < GetRowCount() && nColumn < m_nColumns ? TRUE : FALSE;
}

// Null for an index outside the grid, which the callers turn into FALSE or a default value. The
// pointer is good only until the rows or columns are next resized.
CGridCtrl::SCell* CGridCtrl::Cell(int nRow, int nColumn) {
  return IsValid(nRow, nColumn) ? &m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)] : nullptr;
}

const CGridCtrl::SCell* CGridCtrl::Cell(int nRow, int nColumn) const {
  return IsValid(nRow, nColumn) ? &m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)] : nullptr;
}

BOOL CGridCtrl::SetItemText(int nRow, int nColumn, const std::string& strText) {
  SCell* pCell = Cell(nRow, nColumn);
  if (!pCell) return FALSE;
  if (pCell->strText != strText) {
    pCell->strText = strText;
    Changed();
  }
  return TRUE;
}

std::string CGridCtrl::GetItemText(int nRow, int nColumn) const {
  const SCell* pCell = Cell(nRow, nColumn);
  return pCell ? pCell->strText : std::string();
}

// One path for the colours and the state, with the member pointer choosing the field. Setting the
// value already held succeeds without telling the peer, so repeated calls cause no needless
// refresh.
BOOL CGridCtrl::SetCellField(int nRow, int nColumn, DWORD SCell::*pField, DWORD dwValue) {
  SCell* pCell = Cell(nRow, nColumn);
  if (!pCell) return FALSE;
  if (pCell->*pField != dwValue) {
    pCell->*pField = dwValue;
    Changed();
  }
  return TRUE;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nColumn, COLORREF cr) { return SetCellField(nRow, nColumn, &SCell::crBack, cr); }

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nColumn) const {
  const SCell* pCell = Cell(nRow, nColumn);
  return pCell ? pCell->crBack : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nColumn, COLORREF cr) { return SetCellField(nRow, nColumn, &SCell::crText, cr); }

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nColumn) const {
  const SCell* pCell = Cell(nRow, nColumn);
  return pCell ? pCell->crText : CLR_DEFAULT;
}

// Replaces the whole state; to add one bit, combine it with the present state first.
BOOL CGridCtrl::SetItemState(int nRow, int nColumn, UINT nState) { return SetCellField(nRow, nColumn, &SCell::nState, nState); }

UINT CGridCtrl::GetItemState(int nRow, int nColumn) const {
  const SCell* pCell = Cell(nRow, nColumn);
  if (!pCell) return 0;
  // GVIS_FIXED is worked out from the cell's position, so it follows a change of the fixed counts
  // without any cell being updated.
  return pCell->nState | (IsFixed(nRow, nColumn) ? static_cast<UINT>(GVIS_FIXED) : 0u);
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nColumn) const {
  const SCell* pCell = Cell(nRow, nColumn);
  return pCell && m_bEditable && !IsFixed(nRow, nColumn) && !(pCell->nState & GVIS_READONLY) ? TRUE : FALSE;
}

// There is no refresh of a single cell: the peer is told that the model as a whole changed.
BOOL CGridCtrl::RedrawCell(int nRow, int nColumn) {
  if (!IsValid(nRow, nColumn)) return FALSE;
  Changed();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int nColumn) const {
  return nColumn >= 0 && nColumn < m_nColumns ? m_widths[static_cast<size_t>(nColumn)] : 0;
}

BOOL CGridCtrl::SetColumnWidth(int nColumn, int nWidth) {
  if (nColumn < 0 || nColumn >= m_nColumns || nWidth < 0) return FALSE;
  if (m_widths[static_cast<size_t>(nColumn)] != nWidth) {
    m_widths[static_cast<size_t>(nColumn)] = nWidth;
    Changed();
  }
  return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const {
  return nRow >= 0 && nRow < GetRowCount() ? m_heights[static_cast<size_t>(nRow)] : 0;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight) {
  if (nRow < 0 || nRow >= GetRowCount() || nHeight < 0) return FALSE;
  if (m_heights[static_cast<size_t>(nRow)] != nHeight) {
    m_heights[static_cast<size_t>(nRow)] = nHeight;
    Changed();
  }
  return TRUE;
}

int CGridCtrl::GetVirtualWidth() const {
  int n = 0;
  for (int w : m_widths) n += w;
  return n;
}

int CGridCtrl::GetVirtualHeight() const {
  int n = 0;
  for (int h : m_heights) n += h;
  return n;
}

// Fits every row and column, the fixed ones too, to its largest text and overwrites sizes set by
// hand. A column whose widest text is 40 pixels becomes 40 + 8 = 48; a column of empty texts
// becomes 8.
void CGridCtrl::AutoSize() {
  // An empty text still takes the height of a line.
  const int nLine = KMeasureControlText("0").cy;
  std::vector<int> widths(static_cast<size_t>(m_nColumns), 0);
  for (size_t r = 0; r < m_rows.size(); ++r) {
    int nHeight = nLine;
    for (size_t c = 0; c < m_rows[r].size(); ++c) {
      const SIZE size = KMeasureControlText(m_rows[r][c].strText);
      widths[c] = std::max(widths[c], static_cast<int>(size.cx));
      nHeight = std::max(nHeight, static_cast<int>(size.cy));
    }
    m_heights[r] = nHeight + kMarginY;
  }
  for (size_t c = 0; c < widths.size(); ++c) m_widths[c] = widths[c] + kMarginX;
  Changed();
}

// Widens columns and rows to fill the client area and never shrinks them. Fixed ones keep their
// size but count as used room. The client size is read here, so the window must exist and have its
// final size.
void CGridCtrl::ExpandToFit() {
  RECT rc;
  GetClientRect(&rc);
  const auto spread = [](std::vector<int>& sizes, int nFixed, int nRoom) {
    const int nCount = static_cast<int>(sizes.size()) - nFixed;
    int nUsed = 0;
    for (int s : sizes) nUsed += s;
    // Also keeps the divisions below from dividing by zero when every row or column is fixed.
    if (nCount <= 0 || nUsed >= nRoom) return;
    const int nMore = nRoom - nUsed;
    for (int n = 0; n < nCount; ++n)
      // The remainder goes one pixel each to the first ones, so the sizes fill the room exactly.
      sizes[static_cast<size_t>(nFixed + n)] += nMore / nCount + (n < nMore % nCount ? 1 : 0);
  };
  spread(m_widths, m_nFixedColumns, rc.right - rc.left);
  spread(m_heights, m_nFixedRows, rc.bottom - rc.top);
  Changed();
}

BOOL CGridCtrl::OnUserBeginEdit(int nRow, int nColumn) {
  if (!IsCellEditable(nRow, nColumn)) return FALSE;
  // The parent can veto the edit: any answer other than 0 refuses it.
  return Notify(GVN_BEGINLABELEDIT, nRow, nColumn) == 0 ? TRUE : FALSE;
}

void CGridCtrl::OnUserEndEdit(int nRow, int nColumn, const std::string& strText) {
  // Checked again at the end, since the cell may have been removed or made read-only while the
  // edit was open.
  if (!IsCellEditable(nRow, nColumn)) {
    Changed();  // the peer shows the model's text again
    return;
  }
  SCell* pCell = Cell(nRow, nColumn);
  pCell->strText = strText;
  Changed();
  // Sent after the text is stored, so a parent that calls GetItemText in its handler reads the new
  // text.
  Notify(GVN_ENDLABELEDIT, nRow, nColumn);
}

LRESULT CGridCtrl::Notify(UINT nCode, int nRow, int nColumn) {
  NM_GRIDVIEW info;
  info.hdr.code = nCode;
  info.iRow = nRow;
  info.iColumn = nColumn;
  return KSendNotify(this, &info.hdr);
}

// The version rises even without a peer, so changes made before the window exists are counted too.
void CGridCtrl::Changed() {
  ++m_nVersion;
  if (VWndPeer* pPeer = GetPeer()) pPeer->ModelChanged();
}
