/*
 * Runs two modal editors, one for a 4 by 5 colour matrix and one for a convolution kernel, and
 * holds the kernel record's own arithmetic. The colour dialog shows its values in a grid and reads
 * the whole grid back when the data is saved. The kernel dialog works differently: a finished cell
 * edit goes into m_kernel at once, while orders, target, divisor and the other fields are
 * collected in OnOK. Until then the order fields, not m_kernel, give the current size, so grid,
 * target range and default divisor are all derived from OrderX and OrderY.
 */
#include "app/controls/CMatrixEditDlgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <string_view>

#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/ValueParse.h"

namespace {

// One tolerance serves three tests: whether a kernel sum or a divisor counts as zero, whether two
// kernels are equal, and whether a divisor is the default one.
constexpr double kTolerance = 1e-6;
constexpr int kColorRows = 4, kColorColumns = 5, kColorValues = kColorRows * kColorColumns;

// Controls of the two templates.
enum : UINT {
  IDC_MATRIX_GRID = 3110,
  IDC_ORDER_X = 3252,
  IDC_ORDER_Y = 3253,
  IDC_KERNEL_GRID = 3254,
  IDC_DIVISOR = 3256,
  IDC_BIAS = 3257,
  IDC_EDGE_MODE = 3258,
  IDC_UNIT_Y = 3259,
  IDC_UNIT_X = 3260,
  IDC_PRESERVE_ALPHA = 3261,
  IDC_TARGET_X = 3262,
  IDC_TARGET_Y = 3263,
  IDC_DIVISOR_DEFAULT = 3319,
  IDC_DIVISOR_SPECIFIED = 3320,
  IDC_DEFAULT_DIVISOR_TEXT = 3321,
};

// The highlighted target cell's colours.
constexpr COLORREF kTargetBack = 0xFFC0C0, kTargetText = 0x800000;

// Numbers as "%g" shows them, whatever the locale.
std::string FormatG(double d) {
  char buf[32];
  // Six significant digits are kept, so 0.2126729 shows as 0.212673 and 1234567 as 1.23457e+06.
  // The longest such text is far shorter than the buffer. The result is not null-terminated, hence
  // the end pointer.
  const auto result = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 6);
  return std::string(buf, result.ptr);
}

// A number read from the front of the text; false when it starts with none.
bool ReadLeadingNumber(const std::string& strText, double& dValue) {
  std::string_view text(strText);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // On false, dValue may still hold a rejected infinity, so a caller must not use it without
  // setting it again.
  return KParseSvgNumber(text, dValue) == 0 && std::isfinite(dValue);
}

// The width of the text at the GUI font, without its mnemonic marks.
LONG GuiTextWidth(const std::string& strText) {
  std::string strShown;
  for (char c : strText)
    if (c != '&') strShown += c;
  SIZE size{0, 0};
  CDC dc;
  return dc.GetTextExtentPoint32(strShown.c_str(), static_cast<int>(strShown.size()), &size) ? size.cx : 0;
}

// A drop list narrower than its longest item needs at the GUI font (the text, an average
// character's margin each side and the arrow, a square as tall as a field) widens to the left:
// its right edge stays in line with the fields above it, and its left edge goes no further than
// its label's text (the static before it on its row) and a character's gap.
void FitDropListToItems(CWnd& dialog, CComboBox& combo) {
  // For example, a widest item of 60 pixels, a character of 6 and a field height of 20 need 60 +
  // 12 + 20 = 92. A list spanning 200 to 260 would then start at 168. If its label starts at 120
  // with 50 pixels of text, the limit is 120 + 50 + 6 = 176, so the list ends up spanning 176 to
  // 260.
  LONG nText = 0;
  for (int n = 0; n < combo.GetCount(); ++n) {
    CString strItem;
    combo.GetLBText(n, strItem);
    nText = std::max(nText, GuiTextWidth(strItem));
  }
  const LONG cxChar = KGetDialogBaseUnits().cx;
  RECT rcField{0, 0, 0, 12};
  KMapDialogRect(&rcField);
  const LONG nNeed = nText + 2 * cxChar + rcField.bottom;
  RECT rc;
  combo.GetWindowRect(&rc);
  if (rc.right - rc.left >= nNeed) return;
  LONG nLeft = rc.right - nNeed;
  const std::vector<CWnd*>& children = dialog.GetChildren();
  // The label is found by position: it has to be the child directly before the list. Another kind
  // of control there, or a static on a different row, sets no limit.
  const auto it = std::find(children.begin(), children.end(), &combo);
  if (it != children.begin() && it != children.end())
    if (auto* pLabel = dynamic_cast<CStatic*>(*(it - 1))) {
      RECT rcLabel;
      pLabel->GetWindowRect(&rcLabel);
      if (rcLabel.bottom > rc.top && rcLabel.top < rc.top + rcField.bottom)
        nLeft = std::max(nLeft, rcLabel.left + GuiTextWidth(pLabel->GetWindowText()) + cxChar);
    }
  // The list is only ever widened. When the label's limit lies at or right of the present left
  // edge, the list stays as it is.
  if (nLeft < rc.left) combo.MoveWindow(RECT{nLeft, rc.top, rc.right, rc.bottom});
}

}  // namespace

// The kernel record
// ============================================================================================

void SConvolveKernel::Reset() {
  // Orders of 0 mean that there is no kernel: GetValueCount gives 0, and the default divisor of
  // such a record is 1, the same as the divisor set here.
  nOrderX = nOrderY = 0;
  std::fill(std::begin(kernel), std::end(kernel), 0.0);
  nTargetX = nTargetY = 0;
  dBias = 0;
  dDivisor = 1.0;
  nPreserveAlpha = 0;
  dUnitLengthX = dUnitLengthY = 0;
  nEdgeMode = kEdgeDuplicate;
}

// The loops over kernel take their bound from here, so an order outside 1 to kMaxOrder makes them
// read nothing instead of running past the values. Orders 3 and 2 give 6.
int SConvolveKernel::GetValueCount() const {
  if (nOrderX < 1 || nOrderY < 1 || nOrderX > kMaxOrder || nOrderY > kMaxOrder) return 0;
  return nOrderX * nOrderY;
}

double SConvolveKernel::GetDefaultDivisor() const {
  double dSum = 0;
  for (int n = 0; n < GetValueCount(); ++n) dSum += kernel[n];
  // A sum of zero cannot divide, so 1 takes its place. Nine ones give 9, while an edge kernel with
  // 4 in the middle and four times -1 around it sums to 0 and gives 1.
  return std::fabs(dSum) < kTolerance ? 1.0 : dSum;
}

bool SConvolveKernel::operator==(const SConvolveKernel& other) const {
  const auto near = [](double a, double b) { return std::fabs(a - b) < kTolerance; };
  if (nOrderX != other.nOrderX || nOrderY != other.nOrderY || nTargetX != other.nTargetX || nTargetY != other.nTargetY ||
      nPreserveAlpha != other.nPreserveAlpha || nEdgeMode != other.nEdgeMode)
    return false;
  if (!near(dBias, other.dBias) || !near(dDivisor, other.dDivisor) || !near(dUnitLengthX, other.dUnitLengthX) ||
      !near(dUnitLengthY, other.dUnitLengthY))
    return false;
  // The orders are known to be equal here, so one count fits both records. Values beyond that
  // count are leftovers and do not affect equality.
  for (int n = 0; n < GetValueCount(); ++n)
    if (!near(kernel[n], other.kernel[n])) return false;
  return true;
}

// The colour matrix
// ============================================================================================

CEditColorMatrixDlg::CEditColorMatrixDlg(CWnd* pParent) : CDialog(IDD_EDIT_COLOR_MATRIX, pParent) {}

void CEditColorMatrixDlg::LoadIdentityMatrix(std::vector<double>& values) {
  values.assign(kColorValues, 0.0);
  // The values run row by row, five to a row, so the diagonal cell of row r is at 5r + r: 0, 6, 12
  // and 18. The fifth column stays 0.
  for (int n : {0, 6, 12, 18}) values[static_cast<size_t>(n)] = 1.0;
}

BOOL CEditColorMatrixDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_grid.SubclassDlgItem(IDC_MATRIX_GRID, this)) return FALSE;
  m_grid.SetEditable(TRUE);
  m_grid.SetGridLines(TRUE);
  try {
    // Without heading rows or columns, grid cell (r, c) is value 5r + c directly. The kernel grid
    // has headings and needs an offset of one.
    m_grid.SetFixedRowCount(0);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetRowCount(kColorRows + 1);
    m_grid.SetColumnCount(kColorColumns);
    for (int r = 0; r < kColorRows; ++r)
      for (int c = 0; c < kColorColumns; ++c) m_grid.SetItemText(r, c, "0.00");
    // The fixed last row of every colour matrix.
    const char* const lastRow[] = {"0", "0", "0", "0", "1"};
    for (int c = 0; c < kColorColumns; ++c) {
      m_grid.SetItemText(kColorRows, c, lastRow[c]);
      // The new flag is added to the cell's present state. This fifth row is for display only: it
      // is not part of m_values and DoDataExchange does not read it.
      m_grid.SetItemState(kColorRows, c, m_grid.GetItemState(kColorRows, c) | GVIS_READONLY);
      m_grid.SetItemBkColour(kColorRows, c, GetSysColor(COLOR_GRAYTEXT));
    }
    // The grid is sized while its cells still hold the placeholder texts; the real numbers are
    // filled in afterwards.
    m_grid.AutoSize();
    m_grid.ExpandToFit();
  } catch (const std::bad_alloc&) {
    AfxMessageBox("There is not enough memory to show the matrix.");
    return FALSE;
  }
  // The array itself changes only on OK, so that Cancel leaves it as the caller gave it.
  std::vector<double> shown = m_values;
  // An array of any other length, an empty one included, is shown as the identity matrix instead
  // of being read out of bounds.
  if (shown.size() != kColorValues) LoadIdentityMatrix(shown);
  for (int n = 0; n < kColorValues; ++n) m_grid.SetItemText(n / kColorColumns, n % kColorColumns, FormatG(shown[static_cast<size_t>(n)]));
  return TRUE;
}

void CEditColorMatrixDlg::DoDataExchange(CDataExchange* pDX) {
  // Only the saving direction does work, since OnInitDialog fills the grid itself. The window
  // check keeps m_values untouched when the grid was never attached.
  if (!pDX->m_bSaveAndValidate || !m_grid.m_hWnd) return;
  m_values.assign(kColorValues, 0.0);
  for (int n = 0; n < kColorValues; ++n) {
    double dValue = 0;
    // A cell that does not start with a number stays 0. Value 7, for instance, comes from row 1,
    // column 2. The values are read from the displayed text, so they carry its six digits.
    if (ReadLeadingNumber(m_grid.GetItemText(n / kColorColumns, n % kColorColumns), dValue))
      m_values[static_cast<size_t>(n)] = dValue;
  }
}

// The convolution kernel
// ============================================================================================

CEditConvolveMatrixDlg::CEditConvolveMatrixDlg(CWnd* pParent) : CDialog(IDD_EDIT_CONVOLVE_MATRIX, pParent) {}

// This only ties the controls to their members; OnOK reads their values. OnInitDialog has to call
// its base class first because the divisor, bias and unit fields are used right after it.
void CEditConvolveMatrixDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_EDGE_MODE, m_edgeMode);
  DDX_Control(pDX, IDC_DIVISOR, m_divisor);
  DDX_Control(pDX, IDC_BIAS, m_bias);
  DDX_Control(pDX, IDC_UNIT_X, m_unitX);
  DDX_Control(pDX, IDC_UNIT_Y, m_unitY);
}

int CEditConvolveMatrixDlg::OrderX() const {
  // A number being typed can be out of range, so it is clamped before it serves as a grid size or
  // an array index. Before the field exists the order counts as 1.
  return m_orderX.m_hWnd ? std::clamp(m_orderX.GetValue(), 1, SConvolveKernel::kMaxOrder) : 1;
}

int CEditConvolveMatrixDlg::OrderY() const {
  return m_orderY.m_hWnd ? std::clamp(m_orderY.GetValue(), 1, SConvolveKernel::kMaxOrder) : 1;
}

double CEditConvolveMatrixDlg::GetDefaultDivisor() const {
  // The work is done on a copy because m_kernel keeps its old orders until OnOK, while the sum has
  // to cover the cells now shown.
  SConvolveKernel shown = m_kernel;
  shown.nOrderX = OrderX();
  shown.nOrderY = OrderY();
  return shown.GetDefaultDivisor();
}

BOOL CEditConvolveMatrixDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const int nMax = SConvolveKernel::kMaxOrder;
  m_orderX.Create(IDC_ORDER_X, this, 1, nMax, std::clamp(m_kernel.nOrderX, 1, nMax));
  m_orderY.Create(IDC_ORDER_Y, this, 1, nMax, std::clamp(m_kernel.nOrderY, 1, nMax));
  // The targets are created in their widest range, so that a target of 0 is not clamped up
  // before the orders narrow the range.
  m_targetX.Create(IDC_TARGET_X, this, 0, nMax - 1, m_kernel.nTargetX);
  m_targetY.Create(IDC_TARGET_Y, this, 0, nMax - 1, m_kernel.nTargetY);
  m_targetX.SetRange(0, OrderX() - 1);
  m_targetY.SetRange(0, OrderY() - 1);

  m_divisor.SetValue(m_kernel.dDivisor);
  // The record does not store which choice was made, so it is inferred: nine ones with divisor 9
  // open as default, with divisor 8 as specified. The order fields must exist by now, since the
  // default is summed over their size.
  ShowDivisorChoice(std::fabs(m_kernel.dDivisor - GetDefaultDivisor()) >= kTolerance);
  m_bias.SetValue(m_kernel.dBias);
  m_unitX.SetRange(0, false);
  m_unitY.SetRange(0, false);
  m_unitX.SetValue(m_kernel.dUnitLengthX);
  m_unitY.SetValue(m_kernel.dUnitLengthY);

  const struct {
    const char* pszName;
    int nCode;
  } modes[] = {{"duplicate", SConvolveKernel::kEdgeDuplicate}, {"wrap", SConvolveKernel::kEdgeWrap}, {"none", SConvolveKernel::kEdgeNone}};
  m_edgeMode.ResetContent();
  int nSelect = 0;
  for (const auto& mode : modes) {
    const int nItem = m_edgeMode.AddString(mode.pszName);
    // Each item carries its mode code, so OnOK does not depend on the item's position. A code that
    // matches none of the three leaves the first item selected.
    m_edgeMode.SetItemData(nItem, static_cast<std::uintptr_t>(mode.nCode));
    if (mode.nCode == m_kernel.nEdgeMode) nSelect = nItem;
  }
  m_edgeMode.SetCurSel(nSelect);
  FitDropListToItems(*this, m_edgeMode);
  CheckDlgButton(IDC_PRESERVE_ALPHA, m_kernel.nPreserveAlpha ? BST_CHECKED : BST_UNCHECKED);

  if (!m_grid.SubclassDlgItem(IDC_KERNEL_GRID, this)) return FALSE;
  m_grid.SetEditable(TRUE);
  m_grid.SetGridLines(TRUE);
  // The grid starts as a single heading cell. RebuildGrid then sees a count of 1 in both
  // directions and labels every heading it adds.
  m_grid.SetRowCount(1);
  m_grid.SetColumnCount(1);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetColumnWidth(0, 20);
  RebuildGrid();
  UpdateTargetHighlight();
  ShowDefaultDivisor();
  return TRUE;
}

void CEditConvolveMatrixDlg::ShowDivisorChoice(bool bSpecified) {
  CheckRadioButton(IDC_DIVISOR_DEFAULT, IDC_DIVISOR_SPECIFIED, bSpecified ? IDC_DIVISOR_SPECIFIED : IDC_DIVISOR_DEFAULT);
  m_divisor.ShowWindow(bSpecified ? SW_SHOW : SW_HIDE);
  if (CWnd* pText = GetDlgItem(IDC_DEFAULT_DIVISOR_TEXT)) pText->ShowWindow(bSpecified ? SW_HIDE : SW_SHOW);
}

void CEditConvolveMatrixDlg::ShowDefaultDivisor() {
  SetDlgItemText(IDC_DEFAULT_DIVISOR_TEXT, FormatG(GetDefaultDivisor()).c_str());
}

void CEditConvolveMatrixDlg::RebuildGrid() {
  const int nOrderX = OrderX(), nOrderY = OrderY();
  if (m_grid.GetRowCount() != nOrderY + 1) {
    const int nOld = m_grid.GetRowCount();
    m_grid.SetRowCount(nOrderY + 1);
    // Only headings that are new get a text, and the corner cell is skipped. They count from 0 as
    // the target fields do: growing from 1 row to 4 labels rows 1 to 3 as 0, 1 and 2.
    for (int r = std::max(nOld, 1); r <= nOrderY; ++r) m_grid.SetItemText(r, 0, FormatG(r - 1));
  }
  if (m_grid.GetColumnCount() != nOrderX + 1) {
    const int nOld = m_grid.GetColumnCount();
    m_grid.SetColumnCount(nOrderX + 1);
    for (int c = std::max(nOld, 1); c <= nOrderX; ++c) m_grid.SetItemText(0, c, FormatG(c - 1));
  }
  for (int c = 1; c <= nOrderX; ++c) m_grid.SetColumnWidth(c, 38);
  // Values are laid out row by row at the current width, with the same index formula as in
  // CommitCell; the two have to stay in step. At width 3, value 3 is in grid row 2, column 1; at
  // width 2 the same value moves to row 2, column 2.
  for (int r = 1; r <= nOrderY; ++r)
    for (int c = 1; c <= nOrderX; ++c) m_grid.SetItemText(r, c, FormatG(m_kernel.kernel[(r - 1) * nOrderX + (c - 1)]));
}

void CEditConvolveMatrixDlg::UpdateTargetHighlight() {
  // The added 1 steps over the headings, so target (0, 0) is grid cell (1, 1).
  const int nColumn = m_targetX.GetValue() + 1, nRow = m_targetY.GetValue() + 1;
  if (nColumn == m_nHighlightColumn && nRow == m_nHighlightRow) return;
  // The cell highlighted before may have gone when the grid shrank, so it is checked before its
  // colours are reset.
  if (m_grid.IsValid(m_nHighlightRow, m_nHighlightColumn)) {
    m_grid.SetItemBkColour(m_nHighlightRow, m_nHighlightColumn, CLR_DEFAULT);
    m_grid.SetItemFgColour(m_nHighlightRow, m_nHighlightColumn, CLR_DEFAULT);
    m_grid.RedrawCell(m_nHighlightRow, m_nHighlightColumn);
  }
  m_grid.SetItemBkColour(nRow, nColumn, kTargetBack);
  m_grid.SetItemFgColour(nRow, nColumn, kTargetText);
  m_grid.RedrawCell(nRow, nColumn);
  m_nHighlightColumn = nColumn;
  m_nHighlightRow = nRow;
}

void CEditConvolveMatrixDlg::CommitCell() {
  const int nRow = m_nEditRow, nColumn = m_nEditColumn;
  const int nOrderX = OrderX();
  // Headings have no value behind them, and a cell outside the current orders would give an index
  // belonging to another cell.
  if (nRow < 1 || nColumn < 1 || nColumn > nOrderX || nRow > OrderY()) return;
  double dValue = 0;
  // Text that is no number falls back to the text the cell had when its edit began, and to 0 if
  // that is no number either. The cell is then rewritten in the standard form, so 1.50 becomes
  // 1.5.
  if (!ReadLeadingNumber(m_grid.GetItemText(nRow, nColumn), dValue) && !ReadLeadingNumber(m_strEditText, dValue)) dValue = 0;
  m_grid.SetItemText(nRow, nColumn, FormatG(dValue));
  m_kernel.kernel[(nRow - 1) * nOrderX + (nColumn - 1)] = dValue;
  ShowDefaultDivisor();
}

BOOL CEditConvolveMatrixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // Typing tells EN_UPDATE, a spin step only EN_CHANGE: both re-read the numbers.
  const bool bNumber = nCode == EN_UPDATE || nCode == EN_CHANGE;
  // The window check lets notices that arrive before the grid is attached go to the base class, as
  // there is nothing to rebuild yet.
  if (bNumber && (nID == IDC_ORDER_X || nID == IDC_ORDER_Y) && m_grid.m_hWnd) {
    RebuildGrid();
    // The target ranges follow the new orders before the highlight is updated, because the
    // highlight needs a target that lies inside the rebuilt grid.
    m_targetX.SetRange(0, OrderX() - 1);
    m_targetY.SetRange(0, OrderY() - 1);
    UpdateTargetHighlight();
    ShowDefaultDivisor();
    return TRUE;
  }
  if (bNumber && (nID == IDC_TARGET_X || nID == IDC_TARGET_Y) && m_grid.m_hWnd) {
    UpdateTargetHighlight();
    return TRUE;
  }
  if (nCode == BN_CLICKED && nID == IDC_DIVISOR_SPECIFIED) {
    // The field starts from the current default, so switching to a specified divisor does not
    // change the result until another number is typed. A number specified earlier is replaced.
    m_divisor.SetValue(GetDefaultDivisor());
    ShowDivisorChoice(true);
    return TRUE;
  }
  if (nCode == BN_CLICKED && nID == IDC_DIVISOR_DEFAULT) {
    ShowDivisorChoice(false);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CEditConvolveMatrixDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_NOTIFY && wParam == IDC_KERNEL_GRID) {
    const auto* pInfo = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (pInfo->hdr.code == GVN_BEGINLABELEDIT) {
      m_nEditRow = pInfo->iRow;
      m_nEditColumn = pInfo->iColumn;
      // The old text is kept because the grid already holds the new one when the edit ends;
      // CommitCell needs it as its fallback.
      m_strEditText = m_grid.GetItemText(pInfo->iRow, pInfo->iColumn);
      return 0;
    }
    if (pInfo->hdr.code == GVN_ENDLABELEDIT) {
      // Only the cell whose edit began is committed.
      if (pInfo->iRow == m_nEditRow && pInfo->iColumn == m_nEditColumn) CommitCell();
      return 0;
    }
  }
  return CDialog::WindowProc(nMsg, wParam, lParam);
}

void CEditConvolveMatrixDlg::OnOK() {
  // The orders are stored first, since the target limits below use them. The cell values need no
  // step here: CommitCell has already written them.
  m_kernel.nOrderX = OrderX();
  m_kernel.nOrderY = OrderY();
  m_kernel.nTargetX = std::clamp(m_targetX.GetValue(), 0, m_kernel.nOrderX - 1);
  m_kernel.nTargetY = std::clamp(m_targetY.GetValue(), 0, m_kernel.nOrderY - 1);
  // A divisor of 0 is an error in a kernel: the default divides instead.
  const bool bSpecified = IsDlgButtonChecked(IDC_DIVISOR_SPECIFIED) == BST_CHECKED && m_divisor.IsTextValid() &&
                          std::fabs(m_divisor.m_dValue) >= kTolerance;
  m_kernel.dDivisor = bSpecified ? m_divisor.m_dValue : GetDefaultDivisor();
  // A field whose text is not valid leaves the value the kernel came with. The same goes for the
  // two unit lengths, and for the edge mode when nothing is selected.
  if (m_bias.IsTextValid()) m_kernel.dBias = m_bias.m_dValue;
  if (m_unitX.IsTextValid()) m_kernel.dUnitLengthX = m_unitX.m_dValue;
  if (m_unitY.IsTextValid()) m_kernel.dUnitLengthY = m_unitY.m_dValue;
  const int nSel = m_edgeMode.GetCurSel();
  if (nSel >= 0) m_kernel.nEdgeMode = static_cast<int>(m_edgeMode.GetItemData(nSel));
  m_kernel.nPreserveAlpha = IsDlgButtonChecked(IDC_PRESERVE_ALPHA) == BST_CHECKED ? 1 : 0;
  CDialog::OnOK();
}
