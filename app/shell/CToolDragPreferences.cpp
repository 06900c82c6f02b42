/*
 * CToolDragEditor does the work, and the page and the dialog forward their messages to it.
 * Clicking a button radio or a modifier box selects an entry of the configuration and shows it;
 * changing an option writes straight into that entry. Since edits reach the configuration before
 * OK, Init takes a snapshot first, Restore goes back to it on Cancel, and Destroy drops it when
 * the window goes.
 */
#include "app/shell/CToolDragPreferences.h"

#include "app/tools/CRubberbandToolConfiguration.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"

#include <cstdio>

namespace {

// A control the dialog lacks counts as disabled here and is passed over by Enable; the dialog, for
// one, has no handler for the page's Reset.
bool IsEnabled(const CWnd& dialog, UINT nID) {
  const CWnd* pControl = dialog.GetDlgItem(nID);
  return pControl && pControl->IsWindowEnabled();
}

void Enable(CWnd& dialog, UINT nID, bool bEnable) {
  if (CWnd* pControl = dialog.GetDlgItem(nID)) pControl->EnableWindow(bEnable);
}

}  // namespace

// The editor
// ============================================================================================

void CToolDragEditor::Init(CDialog& dialog) {
  if (m_pConfiguration) m_pConfiguration->Snapshot();
  if (auto* pCombo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_DRAG_ANGLE))) {
    pCombo->ResetContent();
    // Row i has to show angle i, because the row number is exchanged as m_nAngle and ends up as
    // the entry's m_nAngleIndex.
    for (int i = 0; i < 8; ++i) {
      char szText[32];
      std::snprintf(szText, sizeof szText, "%g degrees", CRubberbandToolConfig::AngleOfIndex(i));
      pCombo->AddString(szText);
    }
  }
  // Comes after the list is filled, since showing the entry selects a row in it.
  ShowEntry(dialog);
}

// Runs in both directions. The radios are exchanged before the enabling below, so that the checks
// it reads are the new ones when an entry is being shown.
void CToolDragEditor::Exchange(CDataExchange* pDX) {
  DDX_Radio(pDX, IDC_DRAG_LEFT, m_nButton);
  DDX_Check(pDX, IDC_DRAG_SHIFT, m_nShift);
  DDX_Check(pDX, IDC_DRAG_CTRL, m_nCtrl);
  DDX_Radio(pDX, IDC_DRAG_CORNER, m_nCorner);
  DDX_Radio(pDX, IDC_DRAG_SQUARE, m_nShape);
  DDX_Radio(pDX, IDC_DRAG_AXIS, m_nRotation);
  // Only a square turns; only a constrained turn has an angle step.
  CWnd& dialog = *pDX->m_pDlgWnd;
  const bool bSquare = dialog.IsDlgButtonChecked(IDC_DRAG_SQUARE) == BST_CHECKED;
  for (UINT nID : {IDC_DRAG_AXIS, IDC_DRAG_FREE, IDC_DRAG_CONSTRAINED}) Enable(dialog, nID, bSquare);
  // Needs the loop above to have run: with Rectangle chosen, Constrained may still be checked but
  // has just been disabled, and the angle list must then be disabled too.
  Enable(dialog, IDC_DRAG_ANGLE,
         dialog.IsDlgButtonChecked(IDC_DRAG_CONSTRAINED) == BST_CHECKED && IsEnabled(dialog, IDC_DRAG_CONSTRAINED));
  DDX_CBIndex(pDX, IDC_DRAG_ANGLE, m_nAngle);
}

void CToolDragEditor::ShowEntry(CDialog& dialog) {
  if (!m_pConfiguration) return;
  // The right button with Shift, for example, asks for (false, true, false). The button and
  // modifier members are only read here; the four option members are replaced.
  const CRubberbandToolConfig& entry = m_pConfiguration->GetDragMode(m_nButton == 0, m_nShift != 0, m_nCtrl != 0);
  m_nCorner = entry.m_nDragOrigin;
  m_nShape = entry.m_nBoxShape;
  m_nRotation = entry.m_nAlignment;
  m_nAngle = entry.m_nAngleIndex;
  dialog.UpdateData(FALSE);
}

void CToolDragEditor::Choose(CDialog& dialog) {
  // This also reads the options of the entry shown before, but ShowEntry replaces them with those
  // of the newly chosen one. Nothing is lost, as ReadOptions stored each option when it was
  // changed.
  dialog.UpdateData(TRUE);
  ShowEntry(dialog);
}

void CToolDragEditor::ReadOptions(CDialog& dialog) {
  if (!m_pConfiguration) return;
  // Exchange runs inside this call, so choosing Rectangle also disables the rotation controls at
  // once.
  dialog.UpdateData(TRUE);
  CRubberbandToolConfig& entry = m_pConfiguration->GetDragMode(m_nButton == 0, m_nShift != 0, m_nCtrl != 0);
  // A group with nothing checked (a stored value no control shows) keeps the entry's value,
  // as an angle index the list does not hold does.
  const auto pick = [](int nShown, int nKept) { return nShown >= 0 ? nShown : nKept; };
  // The entry is a reference, so this changes the configuration itself. A shown -1 with a kept 2
  // leaves 2, while a shown 0 replaces it.
  entry.Init(pick(m_nCorner, entry.m_nDragOrigin), pick(m_nShape, entry.m_nBoxShape),
             pick(m_nRotation, entry.m_nAlignment), pick(m_nAngle, entry.m_nAngleIndex));
}

// The chosen button and modifiers stay as they are; only the options are shown anew. The snapshot
// is not renewed, so Cancel still goes back to the values from when the window opened.
void CToolDragEditor::Reset(CDialog& dialog) {
  if (m_pConfiguration) m_pConfiguration->SetDefaults();
  ShowEntry(dialog);
}

void CToolDragEditor::Save() {
  if (m_pConfiguration) m_pConfiguration->Save();
}

void CToolDragEditor::Restore() {
  if (m_pConfiguration) m_pConfiguration->Restore();
}

void CToolDragEditor::Destroy() {
  if (m_pConfiguration) m_pConfiguration->DropSnapshot();
}

// The page
// ============================================================================================

BEGIN_MESSAGE_MAP(CPrefPageToolDrag, CPropertyPage)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DRAG_LEFT, IDC_DRAG_CTRL, OnChoose)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DRAG_SQUARE, IDC_DRAG_CONSTRAINED, OnOption)
  ON_CONTROL(CBN_SELENDOK, IDC_DRAG_ANGLE, OnAngle)
  ON_BN_CLICKED(IDC_DRAG_RESET, OnReset)
END_MESSAGE_MAP()

CPrefPageToolDrag::CPrefPageToolDrag(CRubberbandToolConfiguration* pConfiguration)
    : CPropertyPage(IDD_PREF_TOOL_DRAG), m_editor(pConfiguration ? pConfiguration : GetRubberbandToolConfiguration()) {}

BOOL CPrefPageToolDrag::OnInitDialog() {
  const BOOL bFocus = CPropertyPage::OnInitDialog();
  m_editor.Init(*this);
  return bFocus;
}

void CPrefPageToolDrag::OnOK() {
  // No UpdateData is needed before saving: the option handlers have already put the changes into
  // the configuration.
  m_editor.Save();
  CPropertyPage::OnOK();
}

void CPrefPageToolDrag::OnCancel() {
  m_editor.Restore();
  CPropertyPage::OnCancel();
}

void CPrefPageToolDrag::OnDestroy() {
  // Dropped only here, because OnCancel still needs the snapshot for Restore.
  m_editor.Destroy();
  CPropertyPage::OnDestroy();
}

// The dialog
// ============================================================================================

BEGIN_MESSAGE_MAP(CRubberbandToolConfigurationDlg, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DRAG_LEFT, IDC_DRAG_CTRL, OnChoose)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DRAG_SQUARE, IDC_DRAG_CONSTRAINED, OnOption)
  ON_CONTROL(CBN_SELENDOK, IDC_DRAG_ANGLE, OnAngle)
END_MESSAGE_MAP()

BOOL CRubberbandToolConfigurationDlg::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  m_editor.Init(*this);
  return bFocus;
}

void CRubberbandToolConfigurationDlg::OnOK() {
  m_editor.Save();
  CDialog::OnOK();
}

void CRubberbandToolConfigurationDlg::OnCancel() {
  m_editor.Restore();
  CDialog::OnCancel();
}

void CRubberbandToolConfigurationDlg::OnDestroy() {
  m_editor.Destroy();
  CDialog::OnDestroy();
}

void KRunToolDragConfiguration(CRubberbandToolConfiguration* pConfiguration) {
  // Unlike the page, which falls back to the shared configuration, a null one opens nothing here.
  if (!pConfiguration) return;
  CWinApp* pApp = AfxGetApp();
  CRubberbandToolConfigurationDlg dialog(pConfiguration, pApp ? pApp->m_pMainWnd : nullptr);
  // Modal, so on return the configuration has been either saved or restored.
  dialog.DoModal();
}
