#pragma once
// File > New's question: the width and height of the new drawing, each a number and a unit.
// Choosing a unit keeps the number, moved into that unit's range (1 to 32767 pixels); OK
// remembers both in the profile, and the next New shows them again.

#include "app/shell/NewImageSize.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CKNumEditModel.h"

enum : UINT {
  IDD_NEW_IMAGE = 181,
  IDC_NEW_WIDTH = 1811,
  IDC_NEW_HEIGHT = 1813,
  IDC_NEW_WIDTH_UNIT = 3308,
  IDC_NEW_HEIGHT_UNIT = 3309,
};

class CNewImageDlg : public CDialog {
 public:
  // An empty section is "NewImage".
  explicit CNewImageDlg(const char* pszSection = "", CWnd* pParent = nullptr);

  CKLength GetWidth() const { return m_size.GetWidth(); }
  CKLength GetHeight() const { return m_size.GetHeight(); }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnWidthUnit() { ChangeUnit(0); }
  void OnHeightUnit() { ChangeUnit(1); }
  void OnWidthDone() { Commit(0); }
  void OnHeightDone() { Commit(1); }

 private:
  // Side 0 is the width, 1 the height.
  void ApplyUnit(int nSide);
  // A new unit chosen in the combo: the number as typed is kept and converted into it.
  void ChangeUnit(int nSide);
  // The edit's text read into its number (clamped, C locale) and shown again.
  void Commit(int nSide);
  int SelectedUnit(int nSide) const;

  CNewImageSize m_size;
  CKNumEditModel m_numbers[2];
  int m_nUnits[2] = {0, 0};  // the unit each number is in

  DECLARE_MESSAGE_MAP()
};
