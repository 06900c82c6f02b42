/*
 * Each side of the new drawing is held here as the text in its edit, the number model behind that
 * text and the unit the number is in, and this code keeps the three in step. Opening the dialog
 * loads the remembered size and fills both sides. After that, a unit change or an edit losing the
 * focus updates one side, picked by its index. OK commits both edits, builds the two lengths from
 * them and stores the size. The unit in m_nUnits has to stay the old one until the number has been
 * converted, as the combo already shows the new one by then.
 */
#include "app/shell/CNewImageDlg.h"

#include "platform/Display.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"

namespace {

constexpr UINT kEdits[2] = {IDC_NEW_WIDTH, IDC_NEW_HEIGHT};
constexpr UINT kCombos[2] = {IDC_NEW_WIDTH_UNIT, IDC_NEW_HEIGHT_UNIT};

}  // namespace

BEGIN_MESSAGE_MAP(CNewImageDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_NEW_WIDTH_UNIT, OnWidthUnit)
  ON_CBN_SELCHANGE(IDC_NEW_HEIGHT_UNIT, OnHeightUnit)
  ON_EN_KILLFOCUS(IDC_NEW_WIDTH, OnWidthDone)
  ON_EN_KILLFOCUS(IDC_NEW_HEIGHT, OnHeightDone)
END_MESSAGE_MAP()

CNewImageDlg::CNewImageDlg(const char* pszSection, CWnd* pParent)
    : CDialog(IDD_NEW_IMAGE, pParent),
      m_size(pszSection, KGetScreenDpi()),
      m_numbers{CKNumEditModel(true, 1, 32767, 500, 3), CKNumEditModel(true, 1, 32767, 500, 3)} {}

int CNewImageDlg::SelectedUnit(int nSide) const {
  auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(kCombos[nSide]));
  const int nSel = pCombo ? pCombo->GetCurSel() : CB_ERR;
  // The unit is read from the item's data, not from its position. With no combo or no selection,
  // the first unit of the table stands in, so callers get a usable unit in every case.
  return nSel == CB_ERR ? g_newImageUnits[0].nUnit : static_cast<int>(pCombo->GetItemData(nSel));
}

BOOL CNewImageDlg::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  if (CWinApp* pApp = AfxGetApp(); pApp && pApp->GetProfileStore()) m_size.Load(*pApp->GetProfileStore());
  const CKLength lengths[2] = {m_size.GetWidth(), m_size.GetHeight()};
  for (int nSide = 0; nSide < 2; ++nSide) {
    if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(kCombos[nSide]))) {
      pCombo->ResetContent();
      for (const SNewImageUnit& unit : g_newImageUnits) {
        const int nItem = pCombo->AddString(unit.pszName);
        pCombo->SetItemData(nItem, static_cast<std::uintptr_t>(unit.nUnit));
      }
      pCombo->SetCurSel(NewImageUnitIndex(lengths[nSide].Unit()));
    }
    m_numbers[nSide].SetDValue(lengths[nSide].Value());
    m_nUnits[nSide] = SelectedUnit(nSide);
    ApplyUnit(nSide);
  }
  return bFocus;
}

void CNewImageDlg::ApplyUnit(int nSide) {
  CKNumEditModel& number = m_numbers[nSide];
  // The fit is worked out from the number before the range changes. The new range then goes in
  // ahead of the fitted value, which would otherwise be held to the range of the previous unit.
  const SNewImageFit fit = m_size.FitToUnit(SelectedUnit(nSide), number.GetDValue());
  number.SetDRange(fit.dMin, fit.dMax);
  number.SetMode(fit.nMode);
  number.SetDValue(fit.dValue);
  SetDlgItemText(static_cast<int>(kEdits[nSide]), number.GetText().c_str());
}

void CNewImageDlg::ChangeUnit(int nSide) {
  // A number typed but not yet committed (the edit kept the focus) counts; one shown as it is
  // held is not read back, so its digits beyond those shown survive.
  CString strText;
  GetDlgItemText(static_cast<int>(kEdits[nSide]), strText);
  if (strText != CString(m_numbers[nSide].GetText().c_str())) Commit(nSide);
  const int nUnit = SelectedUnit(nSide);
  m_numbers[nSide].SetDRange(-1e300, 1e300);  // the converted number is fitted below, not here
  m_numbers[nSide].SetDValue(m_size.ConvertUnit(m_numbers[nSide].GetDValue(), m_nUnits[nSide], nUnit, nSide));
  // Updated only after the conversion above, which needs the old unit to convert from.
  m_nUnits[nSide] = nUnit;
  ApplyUnit(nSide);
}

void CNewImageDlg::Commit(int nSide) {
  CString strText;
  GetDlgItemText(static_cast<int>(kEdits[nSide]), strText);
  m_numbers[nSide].SetText(strText.c_str());
  m_numbers[nSide].Commit();
  SetDlgItemText(static_cast<int>(kEdits[nSide]), m_numbers[nSide].GetText().c_str());
}

void CNewImageDlg::OnOK() {
  // An edit that still has the focus has sent no kill-focus message, so both are committed here or
  // the last typing would be lost.
  Commit(0);
  Commit(1);
  m_size.SetWidth(CKLength(m_numbers[0].GetDValue(), SelectedUnit(0)));
  m_size.SetHeight(CKLength(m_numbers[1].GetDValue(), SelectedUnit(1)));
  // Without a profile store the size is not remembered, but GetWidth and GetHeight still answer
  // what was chosen.
  if (CWinApp* pApp = AfxGetApp(); pApp && pApp->GetProfileStore()) m_size.Store(*pApp->GetProfileStore());
  CDialog::OnOK();
}
