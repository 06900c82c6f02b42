/*
 * Three pages move settings between dialog controls and the objects that own them. The Source
 * Format page is driven by tables that tie control ids to fields, and copies its values to the
 * options record on OK. The Rulers and Units page hands units and spacings to the frame as they
 * change, but the colours to the application only on OK. The File Locations page sends its line
 * changes to an edit object made when the page opens, then redraws the list from it; OK saves that
 * object and destroying the page drops it.
 */
#include "app/shell/CPreferencePages.h"

#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/VUiHost.h"
#include "svgdecode/writer/CEncodeOptions.h"

#include <algorithm>
#include <vector>

namespace {

// Each radio group of the Source Format page: its first and last id and the page's field.
struct SGroup {
  int nFirst;
  int nLast;
  int SEncodePageValues::*pnId;
};
// Checking and reading a group both cover every id from the first to the last, so the ids of a
// group must be consecutive, with no other button's id between them.
constexpr SGroup kGroups[] = {
    {IDC_ENCODE_COLOR_HEX, IDC_ENCODE_COLOR_RGB, &SEncodePageValues::nColorId},
    {IDC_ENCODE_SPACES_ONLY, IDC_ENCODE_TABS_AND_SPACES, &SEncodePageValues::nIndentId},
    {IDC_ENCODE_NEWLINE_LF, IDC_ENCODE_NEWLINE_CRLF, &SEncodePageValues::nNewlineId},
    {IDC_ENCODE_CSS, IDC_ENCODE_XML_AND_CSS, &SEncodePageValues::nStylingId},
};
// The numbers: the edit, the field and the range the page offers.
struct SNumber {
  int nId;
  int SEncodePageValues::*pnValue;
  int nMin;
  int nMax;
};
constexpr SNumber kNumbers[] = {
    {IDC_ENCODE_COLBREAK, &SEncodePageValues::nColBreak, 40, 120},
    {IDC_ENCODE_TABS, &SEncodePageValues::nTabSpacing, 1, 12},
    {IDC_ENCODE_SPACES, &SEncodePageValues::nSpacing, 0, 12},
};

// The unit names of codes 0 to 5: inch, centimetre, pixel, point, millimetre, pica.
constexpr UINT kUnitNames[] = {15107, 15105, 15108, 15109, 15106, 15104};

// Null when there is no application object or it is of another class; callers must test for it.
CSorvaleApp* SorvaleApp() { return dynamic_cast<CSorvaleApp*>(AfxGetApp()); }

COLORREF GridColor(const CSorvaleApp& app) { return RGB(app.GetGridRed(), app.GetGridGreen(), app.GetGridBlue()); }
COLORREF GuideColor(const CSorvaleApp& app) { return RGB(app.GetGuideRed(), app.GetGuideGreen(), app.GetGuideBlue()); }

void FillUnits(CWnd& page, UINT nID, int nSelect) {
  auto* pCombo = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
  if (!pCombo) return;
  pCombo->ResetContent();
  // The position of a name in the combo is its unit code, and the selection is later passed on as
  // that code. The names must therefore be added in code order and the combo must not sort them.
  for (UINT nName : kUnitNames) pCombo->AddString(KLoadString(nName).c_str());
  pCombo->SetCurSel(nSelect);
}

int SelectionOf(const CWnd& page, UINT nID) {
  auto* pCombo = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
  // A missing combo answers the same negative value as one with nothing selected, so the unit
  // handlers need a single test.
  return pCombo ? pCombo->GetCurSel() : CB_ERR;
}

}  // namespace

// Source Format
// ============================================================================================

void CEncodePreferences::SetOptions(CEncodeOptions* pOptions) {
  // The pointer is kept until OK writes through it, so the record must outlive the page's use. The
  // values are copied now, and later changes to the record are not seen. Null leaves the values as
  // they were and makes OK store nothing.
  m_pOptions = pOptions;
  if (pOptions) m_values.FromOptions(*pOptions);
}

BOOL CEncodePreferences::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Show();
  // Reading back at once brings the values into line with the controls: a number outside the
  // page's range, such as a column break of 200, is held as 120 from here on.
  Read();
  return TRUE;
}

void CEncodePreferences::Show() {
  for (const SGroup& g : kGroups) {
    const int nId = m_values.*g.pnId;
    // Zero means that no button of the group is chosen. It lies outside the group's ids, so the
    // buttons are cleared one by one; Read gets 0 back for such a group, and the state survives
    // the round trip.
    if (nId == 0) {
      for (int n = g.nFirst; n <= g.nLast; ++n) CheckDlgButton(n, BST_UNCHECKED);
    } else {
      CheckRadioButton(g.nFirst, g.nLast, nId);
    }
  }
  for (const SNumber& n : kNumbers) SetDlgItemText(n.nId, std::to_string(m_values.*n.pnValue).c_str());
}

void CEncodePreferences::Read() {
  // Before the page has a window there are no controls to ask, and the values taken from the
  // options stand.
  if (!m_hWnd) return;
  for (const SGroup& g : kGroups) m_values.*g.pnId = GetCheckedRadioButton(g.nFirst, g.nLast);
  for (const SNumber& n : kNumbers) {
    BOOL bRead = FALSE;
    const int nValue = static_cast<int>(GetDlgItemInt(n.nId, &bRead, TRUE));
    // Text that is no number leaves the earlier value alone, while a number out of range is moved
    // to the nearest limit: 0 typed for the tab spacing becomes 1. The edit itself is not
    // rewritten.
    if (bRead) m_values.*n.pnValue = std::clamp(nValue, n.nMin, n.nMax);
  }
}

void CEncodePreferences::OnOK() {
  Read();
  // The options are written before the views are updated, so an update that reads them finds the
  // new values.
  if (m_pOptions) m_values.ToOptions(*m_pOptions);
  if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr))
    pFrame->UpdateAllDrawingViews(false, true);
  CPropertyPage::OnOK();
}

// Rulers and Units
// ============================================================================================

BEGIN_MESSAGE_MAP(CRulerGridPreferences, CPropertyPage)
  ON_CBN_SELCHANGE(IDC_RULER_UNITS, OnRulerUnits)
  ON_CBN_SELCHANGE(IDC_GRID_UNITS, OnGridUnits)
  ON_EN_KILLFOCUS(IDC_GRID_SPACE_X, OnSpacingX)
  ON_EN_KILLFOCUS(IDC_GRID_SPACE_Y, OnSpacingY)
END_MESSAGE_MAP()

BOOL CRulerGridPreferences::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (m_pFrame) {
    FillUnits(*this, IDC_RULER_UNITS, m_pFrame->GetRulerUnits());
    FillUnits(*this, IDC_GRID_UNITS, m_pFrame->GetGridUnits());
    SetDlgItemText(IDC_GRID_SPACE_X, std::to_string(m_pFrame->GetGridSpaceX()).c_str());
    SetDlgItemText(IDC_GRID_SPACE_Y, std::to_string(m_pFrame->GetGridSpaceY()).c_str());
  }
  CSorvaleApp* pApp = SorvaleApp();
  // Each row ties a colour well to its style, control, settings name and starting colour. The
  // wells and styles are references to the page's members, which must live as long as the controls
  // do. The fixed colours are used only without the application object.
  const struct {
    CFC& well;
    CFCStyleSolid24& style;
    UINT nID;
    const char* pszSettings;
    COLORREF cr;
  } wells[] = {
      {m_guideWell, m_guideStyle, IDC_GUIDE_COLOR, "GuideSettings", pApp ? GuideColor(*pApp) : RGB(0, 0, 0)},
      {m_gridWell, m_gridStyle, IDC_GRID_COLOR, "GridSettings", pApp ? GridColor(*pApp) : RGB(128, 128, 128)},
  };
  for (const auto& w : wells) {
    // A well whose control cannot be subclassed is skipped and keeps no window, which OnOK checks
    // before it reads a colour.
    if (!w.well.SubclassDlgItem(w.nID, this)) continue;
    w.well.Register(0, &w.style, 0);
    w.well.LoadSettings(w.pszSettings, -1);
    // The colour is set after the settings are loaded, so nothing loaded can replace the
    // application's current one.
    w.well.SetData(w.cr);
    w.well.EnableToolTips(TRUE);
  }
  return TRUE;
}

void CRulerGridPreferences::OnRulerUnits() {
  const int nSel = SelectionOf(*this, IDC_RULER_UNITS);
  // No selection is a negative index and is ignored, so the frame keeps its unit.
  if (m_pFrame && nSel >= 0) m_pFrame->SetRulerUnits(nSel);
}

void CRulerGridPreferences::OnGridUnits() {
  const int nSel = SelectionOf(*this, IDC_GRID_UNITS);
  if (m_pFrame && nSel >= 0) m_pFrame->SetGridUnits(nSel);
}

void CRulerGridPreferences::StoreSpacing(UINT nID) {
  if (!m_pFrame) return;
  // No success flag is asked for, so text that is no number counts as 0 and goes through the same
  // correction as a typed 0.
  const int nTyped = static_cast<int>(GetDlgItemInt(static_cast<int>(nID), nullptr, TRUE));
  // The correction depends on the grid unit, which is asked of the frame; this works because
  // OnGridUnits passes a new unit on at once. The edit is rewritten only when the correction
  // changed the number.
  const int nSpacing = CorrectGridSpacing(m_pFrame->GetGridUnits(), nTyped);
  if (nSpacing != nTyped) SetDlgItemText(static_cast<int>(nID), std::to_string(nSpacing).c_str());
  if (nID == IDC_GRID_SPACE_X)
    m_pFrame->SetGridSpaceX(nSpacing);
  else
    m_pFrame->SetGridSpaceY(nSpacing);
}

void CRulerGridPreferences::OnOK() {
  if (CSorvaleApp* pApp = SorvaleApp()) {
    // A well without a window holds no choice of the user, so the application's colour is left as
    // it is.
    if (m_gridWell.m_hWnd) {
      const COLORREF cr = m_gridWell.GetData();
      pApp->SetGridRed(GetRValue(cr));
      pApp->SetGridGreen(GetGValue(cr));
      pApp->SetGridBlue(GetBValue(cr));
    }
    if (m_guideWell.m_hWnd) {
      const COLORREF cr = m_guideWell.GetData();
      pApp->SetGuideRed(GetRValue(cr));
      pApp->SetGuideGreen(GetGValue(cr));
      pApp->SetGuideBlue(GetBValue(cr));
    }
  }
  CPropertyPage::OnOK();
}

// File Locations
// ============================================================================================

BEGIN_MESSAGE_MAP(CPreferencesFileLocations, CPropertyPage)
  ON_CBN_SELCHANGE(IDC_FILES_KIND, OnKind)
  ON_LBN_DBLCLK(IDC_FILES_LIST, OnEditLine)
  ON_BN_CLICKED(IDC_FILES_NEW, OnNew)
  ON_BN_CLICKED(IDC_FILES_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_FILES_UP, OnUp)
  ON_BN_CLICKED(IDC_FILES_DOWN, OnDown)
END_MESSAGE_MAP()

BOOL CPreferencesFileLocations::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Made before anything is shown, because ShowLines and the button handlers use it without a
  // test.
  m_pEdit = std::make_unique<CFileLocationsEdit>(m_locations);
  if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILES_KIND))) {
    pCombo->ResetContent();
    for (int i = 0; i < m_pEdit->GetKindCount(); ++i)
      pCombo->AddString(KLoadString(static_cast<unsigned>(m_pEdit->GetKind(i).nNameId)).c_str());
  }
  ShowLines();
  if (CWnd* pList = GetDlgItem(IDC_FILES_LIST)) GotoDlgCtrl(pList);
  // FALSE tells the dialog manager to leave the focus where it was just put, on the list.
  return FALSE;
}

int CPreferencesFileLocations::ListSelection() const {
  auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILES_LIST));
  return pList ? pList->GetCurSel() : LB_ERR;
}

// Rebuilds the whole list from the edit object after a change. A row's index is used as the line's
// index there, so the list box must keep the order in which lines are added.
void CPreferencesFileLocations::ShowLines() {
  if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILES_KIND))) pCombo->SetCurSel(m_pEdit->GetShownKind());
  auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILES_LIST));
  if (!pList) return;
  pList->ResetContent();
  for (const std::string& strPath : m_pEdit->GetLines()) pList->AddString(strPath.c_str());
  pList->SetCurSel(m_pEdit->GetSelection());
}

void CPreferencesFileLocations::OnKind() {
  m_pEdit->ShowKind(SelectionOf(*this, IDC_FILES_KIND));
  ShowLines();
}

// Changes the line at this index, or takes -1 from OnNew, in which case the file dialog starts
// without a path. Nothing changes when no kind is shown, there is no host to ask, the kind's flag
// has a zero low byte, or the dialog is cancelled.
void CPreferencesFileLocations::ChooseFile(int nLine) {
  const int nKind = m_pEdit->GetShownKind();
  VUiHost* pHost = KGetUiHost();
  if (nKind < 0 || !pHost) return;
  const CFileLocationsEdit::SEntry& kind = m_pEdit->GetKind(nKind);
  if (!(kind.nFileFlag & 0xFF)) return;
  SFileDialogRequest request;
  request.strFilter = KLoadString(static_cast<unsigned>(kind.nFilterId));
  if (nLine >= 0 && nLine < static_cast<int>(m_pEdit->GetLines().size()))
    request.strInitialPath = m_pEdit->GetLines()[static_cast<size_t>(nLine)];
  std::vector<std::string> paths;
  if (!pHost->FileDialog(request, paths) || paths.empty()) return;
  m_pEdit->SetFile(nLine, paths.front());
  ShowLines();
}

void CPreferencesFileLocations::OnEditLine() {
  const int nLine = ListSelection();
  if (nLine >= 0) ChooseFile(nLine);
}

void CPreferencesFileLocations::OnDelete() {
  // Clicks in the list are not tracked as they happen, so the row is handed to the edit object
  // just before it is used; moving up and down do the same. Afterwards ShowLines selects the row
  // the edit object names.
  m_pEdit->Select(ListSelection());
  m_pEdit->DeleteSelected();
  ShowLines();
}

void CPreferencesFileLocations::OnUp() {
  m_pEdit->Select(ListSelection());
  m_pEdit->MoveSelectedUp();
  ShowLines();
}

void CPreferencesFileLocations::OnDown() {
  m_pEdit->Select(ListSelection());
  m_pEdit->MoveSelectedDown();
  ShowLines();
}

void CPreferencesFileLocations::OnOK() {
  if (m_pEdit) m_pEdit->Save();
  CPropertyPage::OnOK();
}

void CPreferencesFileLocations::OnDestroy() {
  // The kind on show is saved even when the sheet is cancelled, unlike the lines, which only OnOK
  // saves. The reset then discards unsaved changes, so OnOK has to run before the window is
  // destroyed.
  if (m_pEdit) m_pEdit->SaveShownKind();
  m_pEdit.reset();
  CPropertyPage::OnDestroy();
}
