#pragma once
// The grid: rows by columns of text cells, the first rows and columns optionally fixed (they
// label the others and take no edit), each cell with its own text, background, text colour and
// state (read-only among them), each column its width and each row its height. The model is
// the control: the toolkit's peer (a native grid) shows it and hands the user's cell edits
// back through OnUserBeginEdit and OnUserEndEdit, which tell the parent GVN_BEGINLABELEDIT and
// GVN_ENDLABELEDIT (WM_NOTIFY with an NM_GRIDVIEW). The parent may refuse the beginning and
// may rewrite the cell at the end; the peer then shows the model's text.

#include <string>
#include <vector>

#include "platform/ui/controls/UiNotify.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWnd.h"

// Cell states.
enum : UINT {
  GVIS_FOCUSED = 0x0001,
  GVIS_SELECTED = 0x0002,
  GVIS_DROPHILITED = 0x0004,
  GVIS_READONLY = 0x0008,
  GVIS_FIXED = 0x0010,
};

enum : UINT {
  GVN_BEGINLABELEDIT = static_cast<UINT>(-105),  // answer non-zero to refuse the edit
  GVN_ENDLABELEDIT = static_cast<UINT>(-106),
};

// "No colour of its own": the cell takes the grid's default.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow = -1;
  int iColumn = -1;
};

class CGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CGridCtrl)
 public:
  CGridCtrl();
  ~CGridCtrl() override;

  // A child control with the id and styles (WS_VISIBLE shows it).
  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  using CWnd::Create;
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }

  // Counts. Fixed counts never exceed the counts; lowering a count drops the cells beyond it,
  // raising it adds empty cells with default colours. FALSE for a negative count.
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return m_nColumns; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedColumns; }
  BOOL SetRowCount(int nRows);
  BOOL SetColumnCount(int nColumns);
  BOOL SetFixedRowCount(int nFixedRows);
  BOOL SetFixedColumnCount(int nFixedColumns);
  BOOL IsValid(int nRow, int nColumn) const;
  BOOL IsFixed(int nRow, int nColumn) const { return nRow < m_nFixedRows || nColumn < m_nFixedColumns; }

  // Cells; the setters give FALSE outside the grid and the getters an empty text, CLR_DEFAULT
  // or 0.
  BOOL SetItemText(int nRow, int nColumn, const std::string& strText);
  std::string GetItemText(int nRow, int nColumn) const;
  BOOL SetItemBkColour(int nRow, int nColumn, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemBkColour(int nRow, int nColumn) const;
  BOOL SetItemFgColour(int nRow, int nColumn, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemFgColour(int nRow, int nColumn) const;
  BOOL SetItemState(int nRow, int nColumn, UINT nState);
  UINT GetItemState(int nRow, int nColumn) const;
  // The user may edit the cell: the grid is editable and the cell neither fixed nor read-only.
  BOOL IsCellEditable(int nRow, int nColumn) const;
  // Shows the cell again as the model holds it.
  BOOL RedrawCell(int nRow, int nColumn);

  // Sizes in pixels (new columns and rows take the defaults).
  int GetColumnWidth(int nColumn) const;
  BOOL SetColumnWidth(int nColumn, int nWidth);
  int GetRowHeight(int nRow) const;
  BOOL SetRowHeight(int nRow, int nHeight);
  void SetDefaultCellSize(int nWidth, int nHeight) {
    m_nDefaultWidth = nWidth;
    m_nDefaultHeight = nHeight;
  }
  // Sum of the column widths and of the row heights.
  int GetVirtualWidth() const;
  int GetVirtualHeight() const;
  // Fits every column to its widest text and every row to its tallest (plus a margin).
  void AutoSize();
  // Widens the non-fixed columns and rows evenly so that the cells fill the client area; cells
  // wider than the client area keep their sizes.
  void ExpandToFit();

  // The grid as a whole.
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable != FALSE; }
  BOOL IsEditable() const { return m_bEditable ? TRUE : FALSE; }
  void SetGridLines(BOOL bLines = TRUE) {
    m_bGridLines = bLines != FALSE;
    Changed();
  }
  BOOL GetGridLines() const { return m_bGridLines ? TRUE : FALSE; }

  // The peer's side: the user starts editing a cell (FALSE: refused, the editor must not
  // open) and ends it with a text, which the model takes before telling the parent.
  BOOL OnUserBeginEdit(int nRow, int nColumn);
  void OnUserEndEdit(int nRow, int nColumn, const std::string& strText);

  // Counts how often the model changed (the peer re-reads it when this moved).
  unsigned GetVersion() const { return m_nVersion; }

 private:
  struct SCell {
    std::string strText;
    DWORD crBack = CLR_DEFAULT;  // COLORREFs
    DWORD crText = CLR_DEFAULT;
    DWORD nState = 0;
  };
  SCell* Cell(int nRow, int nColumn);
  const SCell* Cell(int nRow, int nColumn) const;
  BOOL SetCellField(int nRow, int nColumn, DWORD SCell::*pField, DWORD dwValue);
  LRESULT Notify(UINT nCode, int nRow, int nColumn);
  void Changed();

  std::vector<std::vector<SCell>> m_rows;
  std::vector<int> m_widths;
  std::vector<int> m_heights;
  int m_nColumns = 0;
  int m_nFixedRows = 0;
  int m_nFixedColumns = 0;
  int m_nDefaultWidth = 60;
  int m_nDefaultHeight = 20;
  bool m_bEditable = true;
  bool m_bGridLines = true;
  unsigned m_nVersion = 0;
};
