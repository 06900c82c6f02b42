/*
 * Shows and edits the colour matrix, transfer function and convolution attributes of the primitive
 * in s_pPrimitive. UpdateFromPrimitive reads the attributes into the controls between BeginUpdate
 * and EndUpdate. In the other direction OnCommand, or WindowProc for the grids, sorts the
 * notifications and calls the writing methods, which are held back while s_bUpdating is set. Most
 * edits write only what the user touched, tracked by MarkChanged and IsChanged, so that numbers
 * the controls show rounded or cut stay exact in the document. The two grids are the working copy
 * of their lists: size and entries are read back from the cells.
 */
#include "app/filtereditor/FeMatrixPages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "app/controls/CMatrixEditDlgs.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/values/CVectorFeColorMatrixModeValue.h"
#include "svgdecode/values/CVectorFeConvolveMatrixEdgeModeValue.h"

namespace {

// "%1.2f", whatever the locale.
std::string FormatFixed2(double d) {
  // The conversion adds no terminating zero, so the string is built up to result.ptr. A number too
  // long for the buffer, such as 1e70 with its 71 digits, comes out as the fallback text.
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 2);
  return result.ec == std::errc() ? std::string(buf, result.ptr) : std::string("0.00");
}

// A cell's text as a number read from its front; 0 when it starts with none.
double LeadingNumber(const std::string& strText) {
  // Leading blanks are skipped and a result that is not finite counts as 0. Thus " 2.5" gives 2.5
  // and "abc" gives 0.
  std::string_view text(strText);
  KSkipRun(text, " \t");
  double d = 0;
  return KParseSvgNumber(text, d) == 0 && std::isfinite(d) ? d : 0;
}

// Accepts a null window, and calls EnableWindow only when the state really changes.
void EnableIf(CWnd* pWnd, bool bEnable) {
  if (pWnd && (pWnd->IsWindowEnabled() != FALSE) != bEnable) pWnd->EnableWindow(bEnable ? TRUE : FALSE);
}

// Makes the grid over the template's placeholder of the same id.
void CreateGrid(CGridCtrl& grid, UINT nID, CWnd* pPage) {
  if (!grid.SubclassDlgItem(nID, pPage)) return;
  grid.ModifyStyle(0, WS_TABSTOP | WS_BORDER);
  grid.SetEditable(TRUE);
  grid.SetGridLines(TRUE);
}

constexpr int kCellWidth = 50, kCellHeight = 24;

}  // namespace

// Only a change of the text counts; focus and other notifications of the edit are refused.
bool SFeNumericField::Take(UINT nCode) { return nCode == EN_CHANGE; }

void SFeNumericField::Show(double dValue) { edit.SetDValue(dValue); }

// Colour matrix
// ============================================================================================

CFeColorMatrixPPG::CFeColorMatrixPPG() : CFePropertyPage(474) {}

void CFeColorMatrixPPG::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_TYPE, m_type); }

BOOL CFeColorMatrixPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  // The selected index is used directly as the type code, here and in WriteValues, so the entries
  // must stay in the order of the codes.
  FillCombo(IDC_TYPE, {"Matrix", "Saturate", "Hue Rotate", "Luminance to Alpha"});
  // The ids of the entries run on from IDC_FIRST_ENTRY; OnCommand gets the index back by
  // subtracting it.
  for (UINT n = 0; n < kEntries; ++n) CreateRealEdit(m_entries[n].edit, IDC_FIRST_ENTRY + n, 0, 100, 1);
  return FinishInitDialog();
}

// A matrix uses all the entries, saturation and hue rotation just the first, and luminance to
// alpha none. A code outside the known ones, such as -1 for no selection, changes nothing.
void CFeColorMatrixPPG::ShowType(int nType) {
  if (nType < kMatrix || nType > kLuminanceToAlpha) return;
  // Saturation is a fraction, hue rotation an angle in degrees.
  const double dMax = nType == kSaturate ? 1 : nType == kHueRotate ? 360 : 100;
  for (size_t n = 0; n < m_entries.size(); ++n) {
    CDelayedNumEdit& edit = m_entries[n].edit;
    EnableIf(&edit, nType == kMatrix || (n == 0 && nType != kLuminanceToAlpha));
    if (nType != kLuminanceToAlpha) edit.SetDRange(0, dMax);
  }
  if (nType != kLuminanceToAlpha) m_entries[0].edit.SetMode(1);
}

void CFeColorMatrixPPG::UpdateFromPrimitive() {
  BeginUpdate();
  std::vector<double> identity;
  CEditColorMatrixDlg::LoadIdentityMatrix(identity);
  // The identity matrix must have at least as many numbers as m_loaded, since that many are copied
  // without a check.
  std::copy_n(identity.begin(), m_loaded.size(), m_loaded.begin());
  int nType = kMatrix;
  // A missing or unknown type is shown as a matrix.
  if (!GetPrimitiveKeywordProperty(s_pPrimitive, kAttrType, nType) || nType < kMatrix || nType > kLuminanceToAlpha) nType = kMatrix;
  if (nType != kLuminanceToAlpha)
    if (TComPtr<VIVectorListOfNumbersValue> list = GetPrimitiveNumberListProperty(s_pPrimitive, kAttrValues)) {
      // Only the entries the list has; the rest keep the identity.
      const int nCount = std::min(list->GetCount(), nType == kMatrix ? static_cast<int>(kEntries) : 1);
      for (int n = 0; n < nCount; ++n) m_loaded[static_cast<size_t>(n)] = list->GetAt(n);
    }
  if (m_type.GetCurSel() != nType) m_type.SetCurSel(nType);
  ShowType(nType);
  for (size_t n = 0; n < m_entries.size(); ++n) m_entries[n].Show(m_loaded[n]);
  EndUpdate();
}

// Writes the whole list the type needs, since the attribute cannot be changed entry by entry. With
// luminance to alpha, or no selection, the values attribute is left alone.
void CFeColorMatrixPPG::WriteValues() {
  const int nType = m_type.GetCurSel();
  std::vector<double> values;
  if (nType == kMatrix) {
    // An entry the user has not touched is taken from m_loaded and not from its edit, so changing
    // one number does not round the others to the decimals shown.
    for (UINT n = 0; n < kEntries; ++n)
      values.push_back(IsChanged(IDC_FIRST_ENTRY + n) ? m_entries[n].edit.GetDValue() : m_loaded[n]);
  } else if (nType == kSaturate || nType == kHueRotate) {
    values.push_back(m_entries[0].edit.GetDValue());
  } else {
    return;
  }
  SetPrimitiveNumberListProperty(s_pPrimitive, kAttrValues, values);
}

BOOL CFeColorMatrixPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == IDC_TYPE && nCode == CBN_SELCHANGE) {
    const int nType = m_type.GetCurSel();
    ShowType(nType);
    if (!s_bUpdating && nType >= 0) {
      // Only the type is written here; the values attribute follows when an entry is edited.
      SetPrimitiveKeywordProperty(s_pPrimitive, kAttrType, CVectorFeColorMatrixModeValue::kTypeId, nType);
      SetModified(TRUE);
    }
    return TRUE;
  }
  if (nID >= IDC_FIRST_ENTRY && nID < IDC_FIRST_ENTRY + kEntries) {
    if (m_entries[nID - IDC_FIRST_ENTRY].Take(nCode) && !s_bUpdating) {
      MarkChanged(nID);
      WriteValues();
      SetModified(TRUE);
    }
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

// Transfer functions
// ============================================================================================

namespace {
// The parameter edits with their attributes, in the order they are written.
constexpr struct {
  // The positions matter: UpdateFromPrimitive takes 0 and 1 for a linear function and 2 to 4 for
  // gamma, and m_parameters runs parallel to this table. A new row has to respect both.
  UINT nID;
  int nAttributeId;
  double dDefault;
} kParameters[] = {
    {CFeComponentTransferPPG::IDC_SLOPE, kAttrSlope, 1},         {CFeComponentTransferPPG::IDC_INTERCEPT, kAttrIntercept, 0},
    {CFeComponentTransferPPG::IDC_AMPLITUDE, kAttrAmplitude, 1}, {CFeComponentTransferPPG::IDC_EXPONENT, kAttrExponent, 1},
    {CFeComponentTransferPPG::IDC_OFFSET, kAttrOffset, 0},
};
constexpr int kMaxTableCount = 256;
}  // namespace

// The four channel pages share the template and all the code; they differ in their caption and in
// the child type that FindFunction looks for.
CFeComponentTransferPPG::CFeComponentTransferPPG(UINT nIDCaption, int nChildType)
    : CFePropertyPage(475, nIDCaption), m_nChildType(nChildType) {}

CFeFuncRComponentTransferPPG::CFeFuncRComponentTransferPPG() : CFeComponentTransferPPG(34110, kTypeFeFuncR) {}
CFeFuncGComponentTransferPPG::CFeFuncGComponentTransferPPG() : CFeComponentTransferPPG(34111, kTypeFeFuncG) {}
CFeFuncBComponentTransferPPG::CFeFuncBComponentTransferPPG() : CFeComponentTransferPPG(34112, kTypeFeFuncB) {}
CFeFuncAComponentTransferPPG::CFeFuncAComponentTransferPPG() : CFeComponentTransferPPG(34113, kTypeFeFuncA) {}

void CFeComponentTransferPPG::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_TYPE, m_type); }

// An id that is not in the table gets the first edit, so that there is a reference to return.
CDelayedNumEdit& CFeComponentTransferPPG::ParameterEdit(UINT nID) {
  for (size_t n = 0; n < m_parameters.size(); ++n)
    if (kParameters[n].nID == nID) return m_parameters[n].edit;
  return m_parameters[0].edit;
}

BOOL CFeComponentTransferPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  // Entry 0 stands for no function; the entries after it are one past their function code, which
  // both UpdateFromPrimitive and OnCommand count on.
  FillCombo(IDC_TYPE, {"None", "Identity", "Table", "Linear", "Gamma", "Table-Discrete"});
  CreateIntEdit(m_count.edit, IDC_COUNT, 0, kMaxTableCount);
  for (size_t n = 0; n < m_parameters.size(); ++n) CreateRealEdit(m_parameters[n].edit, kParameters[n].nID, 0, 100, 3);
  CreateGrid(m_table, IDC_TABLE, this);
  // The fixed row 0 carries the column numbers and row 1 the table values.
  m_table.SetRowCount(2);
  m_table.SetFixedRowCount(1);
  return FinishInitDialog();
}

// The attributes of a transfer function sit on a child of the primitive, not on the primitive
// itself. The result is empty without a primitive or a child of the channel's type, so callers
// test it before use.
TComPtr<VIVectorObject> CFeComponentTransferPPG::FindFunction() const {
  if (!s_pPrimitive) return {};
  for (int n = 0; n < s_pPrimitive->GetChildCount(); ++n) {
    TComPtr<VIVectorObject> child;
    s_pPrimitive->GetChildAt(child, n);
    if (child && child->GetTypeId() == m_nChildType) return child;
  }
  return {};
}

// With no function or the identity, no parameter applies and all these controls are disabled.
void CFeComponentTransferPPG::EnableByCode(int nCode) {
  for (UINT nID : {IDC_SLOPE, IDC_INTERCEPT}) EnableIf(GetDlgItem(nID), nCode == kLinear);
  for (UINT nID : {IDC_AMPLITUDE, IDC_EXPONENT, IDC_OFFSET}) EnableIf(GetDlgItem(nID), nCode == kGamma);
  for (UINT nID : {IDC_COUNT, IDC_TABLE}) EnableIf(GetDlgItem(nID), nCode == kTable || nCode == kDiscrete);
}

// Columns that stay keep their text, and added ones get a heading and a zero. Going from 2 to 4
// columns fills columns 2 and 3; going down just drops the last ones.
void CFeComponentTransferPPG::SetColumnCount(int nColumns) {
  const int nOld = m_table.GetColumnCount();
  if (nColumns == nOld) return;
  m_table.SetColumnCount(nColumns);
  for (int c = nOld; c < nColumns; ++c) {
    m_table.SetColumnWidth(c, kCellWidth);
    m_table.SetItemText(0, c, std::to_string(c));
    m_table.SetItemText(1, c, "0.00");
  }
}

void CFeComponentTransferPPG::UpdateFromPrimitive() {
  BeginUpdate();
  TComPtr<VIVectorObject> function = FindFunction();
  // A channel without a function, or a function without a type, shows "None".
  int nCode = kNone;
  if (function && (!GetPrimitiveKeywordProperty(function.Get(), kAttrType, nCode) || nCode < kIdentity || nCode > kDiscrete)) nCode = kNone;
  double parameters[std::size(kParameters)];
  for (size_t n = 0; n < std::size(kParameters); ++n) parameters[n] = kParameters[n].dDefault;
  TComPtr<VIVectorListOfNumbersValue> table;
  // Only the parameters the type uses are read; the others show their defaults even when the child
  // has such attributes.
  if (nCode == kLinear)
    for (size_t n : {0, 1}) GetPrimitiveRealProperty(function.Get(), kParameters[n].nAttributeId, parameters[n]);
  if (nCode == kGamma)
    for (size_t n : {2, 3, 4}) GetPrimitiveRealProperty(function.Get(), kParameters[n].nAttributeId, parameters[n]);
  if (nCode == kTable || nCode == kDiscrete) table = GetPrimitiveNumberListProperty(function.Get(), kAttrTableValues);
  const int nCount = table ? table->GetCount() : 0;

  // Emptied first, so that SetColumnCount takes all columns as new and sets their widths and
  // headings again.
  m_table.SetColumnCount(0);
  SetColumnCount(nCount);
  for (int r = 0; r < 2; ++r) m_table.SetRowHeight(r, kCellHeight);
  for (int c = 0; c < nCount; ++c) m_table.SetItemText(1, c, FormatFixed2(table->GetAt(c)));

  // A code of 3, for example, selects entry 4.
  const int nEntry = nCode == kNone ? 0 : nCode + 1;
  if (m_type.GetCurSel() != nEntry) m_type.SetCurSel(nEntry);
  for (size_t n = 0; n < m_parameters.size(); ++n) m_parameters[n].Show(parameters[n]);
  m_count.Show(nCount);
  EnableByCode(nCode);
  EndUpdate();
}

// Leaves untouched parameters out, so a number the edit shows with fewer decimals is not
// rewritten. Without a function child there is nothing to write to.
void CFeComponentTransferPPG::WriteParameters() {
  TComPtr<VIVectorObject> function = FindFunction();
  if (!function) return;
  for (size_t n = 0; n < m_parameters.size(); ++n)
    if (IsChanged(kParameters[n].nID))
      SetPrimitiveRealPropertyOr(function.Get(), kParameters[n].nAttributeId, m_parameters[n].edit.GetDValue(), kParameters[n].dDefault);
}

void CFeComponentTransferPPG::WriteTable() {
  TComPtr<VIVectorObject> function = FindFunction();
  if (!function) return;
  // The grid holds the Value Count columns; a list longer than the count can show keeps its
  // entries as long as they are shown.
  std::vector<double> values(static_cast<size_t>(m_table.GetColumnCount()));
  // The length of the list is the number of columns, so a change of the count must resize the grid
  // before this runs.
  for (size_t c = 0; c < values.size(); ++c) values[c] = LeadingNumber(m_table.GetItemText(1, static_cast<int>(c)));
  SetPrimitiveNumberListProperty(function.Get(), kAttrTableValues, values);
  SetModified(TRUE);
}

// Works only on a function that already has a table, and does nothing when the count equals its
// length, as it does after loading a table the edit can show in full. Raising the count from 3 to
// 5 adds two columns of 0.00 and writes five values.
void CFeComponentTransferPPG::OnCountChanged() {
  const int nCount = m_count.edit.GetValue();
  TComPtr<VIVectorObject> function = FindFunction();
  if (!function) return;
  TComPtr<VIVectorListOfNumbersValue> table = GetPrimitiveNumberListProperty(function.Get(), kAttrTableValues);
  if (!table || table->GetCount() == nCount) return;
  SetColumnCount(nCount);
  if (!s_bUpdating) WriteTable();
}

BOOL CFeComponentTransferPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == IDC_TYPE && nCode == CBN_SELCHANGE) {
    const int nEntry = m_type.GetCurSel();
    // No selection (-1) is treated like entry 0. Entry 3 becomes code 2.
    const int nFunctionCode = nEntry <= 0 ? kNone : nEntry - 1;
    EnableByCode(nFunctionCode);
    if (!s_bUpdating) {
      // The controls are enabled for the new type in either case, but the primitive is changed
      // only outside a load.
      OnFunctionTypeChosen(nFunctionCode);
      SetModified(TRUE);
    }
    return TRUE;
  }
  if (nID == IDC_COUNT) {
    if (m_count.Take(nCode)) OnCountChanged();
    return TRUE;
  }
  for (size_t n = 0; n < m_parameters.size(); ++n)
    if (kParameters[n].nID == nID) {
      if (m_parameters[n].Take(nCode) && !s_bUpdating) {
        MarkChanged(nID);
        WriteParameters();
        SetModified(TRUE);
      }
      return TRUE;
    }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

LRESULT CFeComponentTransferPPG::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // The table's notifications end here with 0 and do not reach the base page. The end of a cell
  // edit is the one that writes, and it writes the whole table.
  if (nMsg == WM_NOTIFY && wParam == IDC_TABLE && lParam) {
    if (reinterpret_cast<const NMHDR*>(lParam)->code == GVN_ENDLABELEDIT && !s_bUpdating) WriteTable();
    return 0;
  }
  return CFePropertyPage::WindowProc(nMsg, wParam, lParam);
}

// Kernel matrix
// ============================================================================================

CFeConvolveMatrixPPG::CFeConvolveMatrixPPG() : CFePropertyPage(27047) {}

BOOL CFeConvolveMatrixPPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  CreateGrid(m_grid, IDC_GRID, this);
  CreateIntEdit(m_orderX.edit, IDC_ORDER_X, 1, kMaxOrder);
  CreateIntEdit(m_orderY.edit, IDC_ORDER_Y, 1, kMaxOrder);
  // The ranges of the two target edits are placeholders; they are set from the order when a
  // primitive is loaded or the order changes.
  CreateIntEdit(m_targetX.edit, IDC_TARGET_X, 0, 1);
  CreateIntEdit(m_targetY.edit, IDC_TARGET_Y, 0, 1);
  return FinishInitDialog();
}

// One value stands for both directions: "3" gives 3 by 3 with bTwoValues false, while "3 5" gives
// 3 columns and 5 rows. The numbers are returned as the document has them, so UpdateFromPrimitive
// limits them before it builds the grid.
CFeConvolveMatrixPPG::SOrder CFeConvolveMatrixPPG::ReadOrder() const {
  SOrder order;
  if (TComPtr<VIVectorListOfIntegersValue> list = GetPrimitiveIntListProperty(s_pPrimitive, kAttrOrder)) {
    if (list->GetCount() >= 1) order.nX = list->GetAt(0);
    order.bTwoValues = list->GetCount() == 2;
    order.nY = order.bTwoValues ? list->GetAt(1) : order.nX;
  }
  return order;
}

bool CFeConvolveMatrixPPG::IsLinked() const { return IsDlgButtonChecked(IDC_LINK) == BST_CHECKED; }

// Takes the column first, counted without the headings, while the grid wants the row first and has
// its headings at 0; hence the swap and the added 1. A cell outside the grid is ignored.
void CFeConvolveMatrixPPG::ColourTarget(int nColumn, int nRow, bool bTarget) {
  if (!m_grid.IsValid(nRow + 1, nColumn + 1)) return;
  m_grid.SetItemBkColour(nRow + 1, nColumn + 1, bTarget ? kTargetColour : CLR_DEFAULT);
  m_grid.RedrawCell(nRow + 1, nColumn + 1);
}

void CFeConvolveMatrixPPG::UpdateFromPrimitive() {
  BeginUpdate();
  // Orders are kept to what the edits offer before the grid is made.
  const SOrder order = ReadOrder();
  const int nX = std::clamp(order.nX, 1, static_cast<int>(kMaxOrder)), nY = std::clamp(order.nY, 1, static_cast<int>(kMaxOrder));
  // Without target attributes the middle is used: an order of 3 gives 1, an order of 4 gives 2.
  int nTargetX = nX / 2, nTargetY = nY / 2;
  GetPrimitiveIntProperty(s_pPrimitive, kAttrTargetX, nTargetX);
  GetPrimitiveIntProperty(s_pPrimitive, kAttrTargetY, nTargetY);
  // Targets outside the order are shown at its nearest edge; the attribute itself is not changed
  // by loading.
  m_nTargetColumn = std::clamp(nTargetX, 0, nX - 1);
  m_nTargetRow = std::clamp(nTargetY, 0, nY - 1);

  TComPtr<VIVectorListOfNumbersValue> kernel = GetPrimitiveNumberListProperty(s_pPrimitive, kAttrKernelMatrix);
  const int nValues = kernel ? kernel->GetCount() : 0;
  // Made anew, so that no cell keeps an earlier target's colour.
  m_grid.SetRowCount(0);
  m_grid.SetColumnCount(0);
  m_grid.SetColumnCount(nX + 1);
  m_grid.SetRowCount(nY + 1);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetItemText(0, 0, "Y\\X");
  for (int c = 0; c <= nX; ++c) m_grid.SetColumnWidth(c, kCellWidth);
  for (int r = 0; r <= nY; ++r) m_grid.SetRowHeight(r, kCellHeight);
  for (int c = 0; c < nX; ++c) m_grid.SetItemText(0, c + 1, std::to_string(c));
  for (int r = 0; r < nY; ++r) {
    m_grid.SetItemText(r + 1, 0, std::to_string(r));
    for (int c = 0; c < nX; ++c) {
      // The kernel is stored row by row: with 3 columns, row 1 and column 2 is value 5. Cells
      // beyond the end of a short list show zero.
      const int nIndex = r * nX + c;
      m_grid.SetItemText(r + 1, c + 1, nIndex < nValues ? FormatFixed2(kernel->GetAt(nIndex)) : "0.00");
    }
  }
  // Can only follow the building of the grid, since ColourTarget passes over cells that do not
  // exist.
  ColourTarget(m_nTargetColumn, m_nTargetRow, true);

  m_targetX.edit.SetRange(0, nX - 1);
  m_targetX.Show(m_nTargetColumn);
  m_targetY.edit.SetRange(0, nY - 1);
  m_targetY.Show(m_nTargetRow);
  m_orderX.Show(nX);
  m_orderY.Show(nY);
  CheckDlgButton(IDC_LINK, order.bTwoValues ? BST_UNCHECKED : BST_CHECKED);
  // With one value for both directions the Y order follows X and cannot be typed.
  EnableIf(&m_orderY.edit, order.bTwoValues);
  EndUpdate();
}

// Brings the grid to the new order and keeps the text of the cells that remain. Columns are done
// before rows, so that the new rows are filled across the new width. The target cell is moved
// inside first, while its old cell still exists and can lose its colour.
void CFeConvolveMatrixPPG::ResizeGrid(int nColumns, int nRows) {
  if (m_grid.GetColumnCount() != nColumns + 1) {
    if (m_nTargetColumn >= nColumns) {
      ColourTarget(m_nTargetColumn, m_nTargetRow, false);
      // Going from 5 to 3 columns moves a target in column 4 to column 2. The member is set before
      // the edit shows it, so that OnTargetChanged finds no difference in the column if the edit
      // reports the change.
      m_nTargetColumn = nColumns - 1;
      ColourTarget(m_nTargetColumn, m_nTargetRow, true);
      m_targetX.Show(m_nTargetColumn);
    }
    const int nOld = m_grid.GetColumnCount();
    m_grid.SetColumnCount(nColumns + 1);
    for (int c = nOld; c <= nColumns; ++c) {
      m_grid.SetItemText(0, c, std::to_string(c - 1));
      m_grid.SetColumnWidth(c, kCellWidth);
      for (int r = 1; r < m_grid.GetRowCount(); ++r) m_grid.SetItemText(r, c, "0.00");
    }
  }
  if (m_grid.GetRowCount() != nRows + 1) {
    // The same for the rows; the column of the target is already inside the new width here.
    if (m_nTargetRow >= nRows) {
      ColourTarget(m_nTargetColumn, m_nTargetRow, false);
      m_nTargetRow = nRows - 1;
      ColourTarget(m_nTargetColumn, m_nTargetRow, true);
      m_targetY.Show(m_nTargetRow);
    }
    const int nOld = m_grid.GetRowCount();
    m_grid.SetRowCount(nRows + 1);
    for (int r = nOld; r <= nRows; ++r) {
      m_grid.SetItemText(r, 0, std::to_string(r - 1));
      m_grid.SetRowHeight(r, kCellHeight);
      for (int c = 1; c < m_grid.GetColumnCount(); ++c) m_grid.SetItemText(r, c, "0.00");
    }
  }
}

// Reads the size from the grid, so ResizeGrid has to come first. Linked orders are written as one
// number, which ReadOrder takes for both directions.
void CFeConvolveMatrixPPG::WriteOrder() {
  const int nColumns = m_grid.GetColumnCount() - 1, nRows = m_grid.GetRowCount() - 1;
  SetPrimitiveIntListProperty(s_pPrimitive, kAttrOrder, IsLinked() ? std::vector<int>{nColumns} : std::vector<int>{nColumns, nRows});
}

// Corrects only target attributes that exist and now lie outside the order; a missing one stays
// missing and goes on meaning the middle. The replacements come from the members that ResizeGrid
// has already moved inside, so this must run after it.
void CFeConvolveMatrixPPG::WriteTargetsInsideOrder() {
  const int nColumns = m_grid.GetColumnCount() - 1, nRows = m_grid.GetRowCount() - 1;
  int nTarget = 0;
  if (GetPrimitiveIntProperty(s_pPrimitive, kAttrTargetX, nTarget) && nTarget >= nColumns)
    SetPrimitiveIntProperty(s_pPrimitive, kAttrTargetX, m_nTargetColumn);
  if (GetPrimitiveIntProperty(s_pPrimitive, kAttrTargetY, nTarget) && nTarget >= nRows)
    SetPrimitiveIntProperty(s_pPrimitive, kAttrTargetY, m_nTargetRow);
}

void CFeConvolveMatrixPPG::OnOrderChanged() {
  const int nX = m_orderX.edit.GetValue();
  if (IsLinked()) m_orderY.Show(nX);
  const int nY = IsLinked() ? nX : m_orderY.edit.GetValue();
  const SOrder current = ReadOrder();
  // Nothing to do when the document already has this order. With a single value there, only X is
  // compared, as Y stands for the same number.
  if (nX == current.nX && (!current.bTwoValues || nY == current.nY)) return;
  // The targets are pulled inside before their ranges are narrowed: an order of 3 turns a target
  // of 4 into 2 and then allows 0 to 2.
  if (m_targetX.edit.GetValue() >= nX) m_targetX.Show(nX - 1);
  if (m_targetY.edit.GetValue() >= nY) m_targetY.Show(nY - 1);
  m_targetX.edit.SetRange(0, nX - 1);
  m_targetY.edit.SetRange(0, nY - 1);
  ResizeGrid(nX, nY);
  if (s_bUpdating) return;
  WriteOrder();
  WriteTargetsInsideOrder();
  SetModified(TRUE);
}

// Clicking the box either way makes the kernel square with X as its side. Linking a 3 by 5 kernel
// leaves 3 by 3 and writes "3"; unlinking then writes "3 3", from which Y can be changed alone. X
// keeps its count, so only the Y target needs a new range.
void CFeConvolveMatrixPPG::OnLinkClicked() {
  const bool bLinked = IsLinked();
  EnableIf(&m_orderY.edit, !bLinked);
  const int nX = m_orderX.edit.GetValue();
  m_orderY.Show(nX);
  if (m_targetY.edit.GetValue() >= nX) m_targetY.Show(nX - 1);
  m_targetY.edit.SetRange(0, nX - 1);
  ResizeGrid(nX, nX);
  if (s_bUpdating) return;
  WriteOrder();
  WriteTargetsInsideOrder();
  SetModified(TRUE);
}

void CFeConvolveMatrixPPG::OnTargetChanged(UINT nID) {
  const int nColumn = m_targetX.edit.GetValue(), nRow = m_targetY.edit.GetValue();
  // Stops here when the members already hold this target, for instance because ResizeGrid has set
  // them.
  if (nColumn == m_nTargetColumn && nRow == m_nTargetRow) return;
  ColourTarget(m_nTargetColumn, m_nTargetRow, false);
  ColourTarget(nColumn, nRow, true);
  m_nTargetColumn = nColumn;
  m_nTargetRow = nRow;
  // During a load the coloured cell still follows the edits, but nothing is written.
  if (s_bUpdating) return;
  MarkChanged(nID);
  // A missing target is the middle of the document's order.
  const SOrder order = ReadOrder();
  // Only the direction the user has edited is written, so the other one can stay missing from the
  // document.
  if (IsChanged(IDC_TARGET_X)) SetPrimitiveIntPropertyOr(s_pPrimitive, kAttrTargetX, nColumn, order.nX / 2);
  if (IsChanged(IDC_TARGET_Y)) SetPrimitiveIntPropertyOr(s_pPrimitive, kAttrTargetY, nRow, order.nY / 2);
  SetModified(TRUE);
}

// Writes the cells row by row, the order in which UpdateFromPrimitive reads them: with 3 columns,
// the first cell of the second row is value 3. The heading row and column are left out, and a grid
// with nothing else in it writes nothing.
void CFeConvolveMatrixPPG::WriteKernel() {
  const int nColumns = m_grid.GetColumnCount() - 1, nRows = m_grid.GetRowCount() - 1;
  if (nColumns < 1 || nRows < 1) return;
  std::vector<double> values(static_cast<size_t>(nColumns * nRows));
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nColumns; ++c) values[static_cast<size_t>(r * nColumns + c)] = LeadingNumber(m_grid.GetItemText(r + 1, c + 1));
  SetPrimitiveNumberListProperty(s_pPrimitive, kAttrKernelMatrix, values);
  SetModified(TRUE);
}

BOOL CFeConvolveMatrixPPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // Other notifications of these edits are not taken here and go on to the base page.
  if ((nID == IDC_ORDER_X && m_orderX.Take(nCode)) || (nID == IDC_ORDER_Y && m_orderY.Take(nCode))) {
    OnOrderChanged();
    return TRUE;
  }
  if ((nID == IDC_TARGET_X && m_targetX.Take(nCode)) || (nID == IDC_TARGET_Y && m_targetY.Take(nCode))) {
    OnTargetChanged(nID);
    return TRUE;
  }
  if (nID == IDC_LINK && nCode == BN_CLICKED) {
    OnLinkClicked();
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}

LRESULT CFeConvolveMatrixPPG::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_NOTIFY && wParam == IDC_GRID && lParam) {
    // As with the transfer table, the end of one cell's edit writes the complete list.
    if (reinterpret_cast<const NMHDR*>(lParam)->code == GVN_ENDLABELEDIT && !s_bUpdating) WriteKernel();
    return 0;
  }
  return CFePropertyPage::WindowProc(nMsg, wParam, lParam);
}

// Convolve settings
// ============================================================================================

namespace {
// The edge-mode codes of the combo's entries: Duplicate, Wrap, None.
constexpr int kEdgeModes[] = {SConvolveKernel::kEdgeDuplicate, SConvolveKernel::kEdgeWrap, SConvolveKernel::kEdgeNone};
}  // namespace

CFeConvolveMatrix2PPG::CFeConvolveMatrix2PPG() : CFePropertyPage(27055) {}

void CFeConvolveMatrix2PPG::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_EDGE_MODE, m_edgeMode); }

BOOL CFeConvolveMatrix2PPG::OnInitDialog() {
  CFePropertyPage::OnInitDialog();
  // The entries must match kEdgeModes position by position, since the index is translated through
  // that array both ways.
  FillCombo(IDC_EDGE_MODE, {"Duplicate", "Wrap", "None"});
  CreateIntEdit(m_divisor.edit, IDC_DIVISOR, 1, 100);
  CreateRealEdit(m_bias.edit, IDC_BIAS, -20, 20, 3);
  CreateIntEdit(m_unitX.edit, IDC_UNIT_X, 1, 20);
  CreateIntEdit(m_unitY.edit, IDC_UNIT_Y, 1, 20);
  return FinishInitDialog();
}

bool CFeConvolveMatrix2PPG::IsOneValue() const { return IsDlgButtonChecked(IDC_ONE_VALUE) == BST_CHECKED; }

void CFeConvolveMatrix2PPG::UpdateFromPrimitive() {
  BeginUpdate();
  const double dSum = KernelSum();
  // Shown when there is no divisor attribute: the kernel's sum, or 1 when the sum is smaller,
  // which is the least the edit accepts. A kernel of 1 2 1 shows 4.
  double dDivisor = dSum < 1 ? 1 : dSum, dBias = 0;
  GetPrimitiveRealProperty(s_pPrimitive, kAttrDivisor, dDivisor);
  GetPrimitiveRealProperty(s_pPrimitive, kAttrBias, dBias);
  BYTE bPreserveAlpha = 0;
  GetPrimitiveBoolProperty(s_pPrimitive, kAttrPreserveAlpha, bPreserveAlpha);
  int nEdgeMode = SConvolveKernel::kEdgeDuplicate;
  GetPrimitiveKeywordProperty(s_pPrimitive, kAttrEdgeMode, nEdgeMode);
  double dUnitX = 1, dUnitY = 1;
  bool bTwoValues = false;
  if (TComPtr<VIVectorListOfNumbersValue> unit = GetPrimitiveNumberListProperty(s_pPrimitive, kAttrKernelUnitLength)) {
    if (unit->GetCount() >= 1) dUnitX = unit->GetAt(0);
    // Any count other than 2 is treated as one value for both directions, as with the order.
    bTwoValues = unit->GetCount() == 2;
    dUnitY = bTwoValues ? unit->GetAt(1) : dUnitX;
  }

  // The integer edits show 2.7 as 2. The document keeps 2.7 until the user edits that field.
  m_divisor.Show(std::trunc(dDivisor));
  m_bias.Show(dBias);
  m_unitX.Show(std::trunc(dUnitX));
  m_unitY.Show(std::trunc(dUnitY));
  // An edge mode that is not in the array gives an index past its end and selects the first entry
  // instead.
  const int nEntry = static_cast<int>(std::find(std::begin(kEdgeModes), std::end(kEdgeModes), nEdgeMode) - std::begin(kEdgeModes));
  m_edgeMode.SetCurSel(nEntry < static_cast<int>(std::size(kEdgeModes)) ? nEntry : 0);
  CheckDlgButton(IDC_PRESERVE_ALPHA, bPreserveAlpha ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ONE_VALUE, bTwoValues ? BST_UNCHECKED : BST_CHECKED);
  EnableIf(&m_unitY.edit, bTwoValues);
  EndUpdate();
}

// Both edits lead here, so each is tested for a change of its own; otherwise typing a bias would
// also write the divisor in its cut form.
void CFeConvolveMatrix2PPG::WriteDivisorAndBias() {
  // A missing divisor divides by the kernel's sum (1 for a sum of 0).
  const double dSum = KernelSum();
  if (IsChanged(IDC_DIVISOR)) SetPrimitiveRealPropertyOr(s_pPrimitive, kAttrDivisor, m_divisor.edit.GetValue(), dSum == 0 ? 1 : dSum);
  if (IsChanged(IDC_BIAS)) SetPrimitiveRealPropertyOr(s_pPrimitive, kAttrBias, m_bias.edit.GetDValue(), 0);
}

// Gives 0 when there is no kernel; the callers turn that into a divisor of 1.
double CFeConvolveMatrix2PPG::KernelSum() const {
  double dSum = 0;
  if (TComPtr<VIVectorListOfNumbersValue> kernel = GetPrimitiveNumberListProperty(s_pPrimitive, kAttrKernelMatrix))
    for (int n = 0; n < kernel->GetCount(); ++n) dSum += kernel->GetAt(n);
  return dSum;
}

// Writes one number when the box is checked and both otherwise. The numbers come from integer
// edits, so a fraction in the document is replaced by a whole number.
void CFeConvolveMatrix2PPG::WriteUnitLength() {
  const double dX = m_unitX.edit.GetValue(), dY = m_unitY.edit.GetValue();
  SetPrimitiveNumberListProperty(s_pPrimitive, kAttrKernelUnitLength, IsOneValue() ? std::vector<double>{dX} : std::vector<double>{dX, dY});
}

BOOL CFeConvolveMatrix2PPG::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if ((nID == IDC_DIVISOR && m_divisor.Take(nCode)) || (nID == IDC_BIAS && m_bias.Take(nCode))) {
    if (!s_bUpdating) {
      MarkChanged(nID);
      WriteDivisorAndBias();
      SetModified(TRUE);
    }
    return TRUE;
  }
  if ((nID == IDC_UNIT_X && m_unitX.Take(nCode)) || (nID == IDC_UNIT_Y && m_unitY.Take(nCode))) {
    if (!s_bUpdating) {
      WriteUnitLength();
      SetModified(TRUE);
    }
    return TRUE;
  }
  if (nID == IDC_ONE_VALUE && nCode == BN_CLICKED) {
    const bool bOneValue = IsOneValue();
    EnableIf(&m_unitY.edit, !bOneValue);
    // Y starts from the value it had while it was tied to X, so unchecking the box at 2 writes "2
    // 2". It must be shown before WriteUnitLength reads it.
    if (!bOneValue) m_unitY.Show(m_unitX.edit.GetValue());
    if (!s_bUpdating) {
      WriteUnitLength();
      SetModified(TRUE);
    }
    return TRUE;
  }
  if (nID == IDC_PRESERVE_ALPHA && nCode == BN_CLICKED) {
    if (!s_bUpdating) {
      SetPrimitiveBoolProperty(s_pPrimitive, kAttrPreserveAlpha, IsDlgButtonChecked(IDC_PRESERVE_ALPHA) == BST_CHECKED);
      SetModified(TRUE);
    }
    return TRUE;
  }
  if (nID == IDC_EDGE_MODE && nCode == CBN_SELCHANGE) {
    const int nEntry = m_edgeMode.GetCurSel();
    // The index is checked because the combo answers -1 without a selection.
    if (!s_bUpdating && nEntry >= 0 && nEntry < static_cast<int>(std::size(kEdgeModes))) {
      SetPrimitiveKeywordProperty(s_pPrimitive, kAttrEdgeMode, CVectorFeConvolveMatrixEdgeModeValue::kTypeId, kEdgeModes[nEntry]);
      SetModified(TRUE);
    }
    return TRUE;
  }
  return CFePropertyPage::OnCommand(wParam, lParam);
}
