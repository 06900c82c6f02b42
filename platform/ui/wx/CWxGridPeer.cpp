// The grid control's peer: a toolkit grid. The model's fixed row and column become the grid's
// column and row labels (their texts and sizes, the shared first cell the corner's label); the
// other cells are the toolkit's cells. The model is re-read, lazily, whenever it changed; a cell
// edit asks the model before the editor opens and gives it the text when the user ends the edit.
// Tab and Shift+Tab go from cell to cell, row after row, and leave the grid for the dialog's next
// or previous control past the last or first cell; Ctrl+Tab and Ctrl+Shift+Tab leave it at once.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/controls/CGridCtrl.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/grid.h>

namespace {

wxColour ColourOf(COLORREF cr) { return wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

class CWxGridPeer : public CWxPeerBase {
 public:
  CWxGridPeer(CGridCtrl* pGrid, wxWindow* pParent) : m_pModel(pGrid) {
    const long nBorder = (pGrid->GetStyle() & WS_BORDER) ? wxBORDER_SUNKEN : wxBORDER_NONE;
    m_pGrid = new wxGrid(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | nBorder);
    m_pGrid->CreateGrid(0, 0);
    m_pGrid->DisableDragGridSize();
    m_pGrid->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pGrid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
      if (!m_pModel->OnUserBeginEdit(event.GetRow() + m_pModel->GetFixedRowCount(), event.GetCol() + m_pModel->GetFixedColumnCount()))
        event.Veto();
    });
    m_pGrid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
      const int nRow = event.GetRow(), nColumn = event.GetCol();
      m_pModel->OnUserEndEdit(nRow + m_pModel->GetFixedRowCount(), nColumn + m_pModel->GetFixedColumnCount(),
                              m_pGrid->GetCellValue(nRow, nColumn).utf8_string());
    });
    m_pGrid->SetTabBehaviour(wxGrid::Tab_Wrap);
    m_pGrid->Bind(wxEVT_GRID_TABBING, [this](wxGridEvent& event) { OnTabbing(event); });
    m_pGrid->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      if (m_pModel && ::GetFocus() != m_pModel) ::SetFocus(m_pModel);
    });
    m_pGrid->Enable(pGrid->IsWindowEnabled() != FALSE);
    Sync();
  }
  ~CWxGridPeer() override {
    m_pModel = nullptr;
    m_pGrid->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pGrid; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT& rc) override { m_pGrid->SetSize(wxRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top)); }
  void Show(bool bShow) override { m_pGrid->Show(bShow); }
  void Enable(bool bEnable) override { m_pGrid->Enable(bEnable); }
  // A run of model changes is shown once, when the loop next runs.
  void ModelChanged() override {
    if (m_bPending) return;
    m_bPending = true;
    m_pGrid->CallAfter([this] {
      m_bPending = false;
      if (m_pModel) Sync();
    });
  }

 private:
  // Inside the cells the grid moves on itself; the edit of the cell left ends as a move between
  // cells ends it, then the dialog's order goes on from the grid.
  void OnTabbing(wxGridEvent& event) {
    const bool bBack = event.ShiftDown();
    const int nRow = event.GetRow(), nColumn = event.GetCol();
    const bool bAtEnd = bBack ? nRow <= 0 && nColumn <= 0
                              : nRow >= m_pGrid->GetNumberRows() - 1 && nColumn >= m_pGrid->GetNumberCols() - 1;
    if (!bAtEnd && !event.ControlDown()) {
      event.Skip();
      return;
    }
    if (m_pGrid->IsCellEditControlEnabled()) m_pGrid->DisableCellEditControl();
    if (!m_pModel) return;
    if (::GetFocus() != m_pModel) ::SetFocus(m_pModel);
    KMoveFocusInDialog(bBack);
  }

  void Sync() {
    const int nFixedRows = m_pModel->GetFixedRowCount(), nFixedColumns = m_pModel->GetFixedColumnCount();
    const int nRows = m_pModel->GetRowCount() - nFixedRows, nColumns = m_pModel->GetColumnCount() - nFixedColumns;
    m_pGrid->BeginBatch();
    if (m_pGrid->GetNumberRows() > nRows) m_pGrid->DeleteRows(nRows, m_pGrid->GetNumberRows() - nRows);
    if (m_pGrid->GetNumberRows() < nRows) m_pGrid->AppendRows(nRows - m_pGrid->GetNumberRows());
    if (m_pGrid->GetNumberCols() > nColumns) m_pGrid->DeleteCols(nColumns, m_pGrid->GetNumberCols() - nColumns);
    if (m_pGrid->GetNumberCols() < nColumns) m_pGrid->AppendCols(nColumns - m_pGrid->GetNumberCols());
    m_pGrid->SetColLabelSize(nFixedRows > 0 ? m_pModel->GetRowHeight(0) : 0);
    m_pGrid->SetRowLabelSize(nFixedColumns > 0 ? m_pModel->GetColumnWidth(0) : 0);
    // The cell where the fixed row and column meet is the corner's label.
    if (nFixedRows > 0 && nFixedColumns > 0)
      SetIfDifferent(m_pGrid->GetCornerLabelValue(), m_pModel->GetItemText(0, 0),
                     [&](const wxString& s) { m_pGrid->SetCornerLabelValue(s); });
    m_pGrid->EnableGridLines(m_pModel->GetGridLines() != FALSE);
    const bool bEditable = m_pModel->IsEditable() != FALSE;
    if (m_pGrid->IsEditable() != bEditable) m_pGrid->EnableEditing(bEditable);
    const wxColour crBack = m_pGrid->GetDefaultCellBackgroundColour(), crText = m_pGrid->GetDefaultCellTextColour();
    for (int c = 0; c < nColumns; ++c) {
      const int nModelColumn = c + nFixedColumns;
      if (nFixedRows > 0) SetIfDifferent(m_pGrid->GetColLabelValue(c), m_pModel->GetItemText(0, nModelColumn),
                                         [&](const wxString& s) { m_pGrid->SetColLabelValue(c, s); });
      if (m_pGrid->GetColSize(c) != m_pModel->GetColumnWidth(nModelColumn)) m_pGrid->SetColSize(c, m_pModel->GetColumnWidth(nModelColumn));
    }
    for (int r = 0; r < nRows; ++r) {
      const int nModelRow = r + nFixedRows;
      if (nFixedColumns > 0) SetIfDifferent(m_pGrid->GetRowLabelValue(r), m_pModel->GetItemText(nModelRow, 0),
                                            [&](const wxString& s) { m_pGrid->SetRowLabelValue(r, s); });
      if (m_pGrid->GetRowSize(r) != m_pModel->GetRowHeight(nModelRow)) m_pGrid->SetRowSize(r, m_pModel->GetRowHeight(nModelRow));
      for (int c = 0; c < nColumns; ++c) {
        const int nModelColumn = c + nFixedColumns;
        // The cell being edited keeps the user's text until the edit ends.
        if (!(m_pGrid->IsCellEditControlShown() && m_pGrid->GetGridCursorRow() == r && m_pGrid->GetGridCursorCol() == c))
          SetIfDifferent(m_pGrid->GetCellValue(r, c), m_pModel->GetItemText(nModelRow, nModelColumn),
                         [&](const wxString& s) { m_pGrid->SetCellValue(r, c, s); });
        const COLORREF crCellBack = m_pModel->GetItemBkColour(nModelRow, nModelColumn);
        const COLORREF crCellText = m_pModel->GetItemFgColour(nModelRow, nModelColumn);
        m_pGrid->SetCellBackgroundColour(r, c, crCellBack == CLR_DEFAULT ? crBack : ColourOf(crCellBack));
        m_pGrid->SetCellTextColour(r, c, crCellText == CLR_DEFAULT ? crText : ColourOf(crCellText));
        m_pGrid->SetReadOnly(r, c, !m_pModel->IsCellEditable(nModelRow, nModelColumn));
      }
    }
    m_pGrid->EndBatch();
    m_pGrid->ForceRefresh();
  }
  template <class FSet>
  static void SetIfDifferent(const wxString& shown, const std::string& strModel, FSet set) {
    const wxString text = KToWx(strModel);
    if (shown != text) set(text);
  }

  CGridCtrl* m_pModel;
  wxGrid* m_pGrid;
  bool m_bPending = false;
};

}  // namespace

CWxPeerBase* KCreateWxGridPeer(CWnd* pControl, wxWindow* pParent) {
  auto* pGrid = dynamic_cast<CGridCtrl*>(pControl);
  return pGrid && pParent ? new CWxGridPeer(pGrid, pParent) : nullptr;
}
