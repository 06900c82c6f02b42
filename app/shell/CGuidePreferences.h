#pragma once
// A guide's dialog, opened from its handle in a ruler: its colour, its position (a whole
// number; text that does not read as a number gives 100) and whether to delete it, which
// disables the other two.

#include "platform/ui/controls/CFC.h"
#include "platform/ui/core/CDialog.h"

enum : UINT { IDD_GUIDE_PREFERENCES = 234, IDC_GUIDE_POSITION = 1199, IDC_GUIDE_WELL = 1938, IDC_GUIDE_DELETE = 1943 };

class CGuidePreferences : public CDialog {
 public:
  explicit CGuidePreferences(CWnd* pParent = nullptr) : CDialog(IDD_GUIDE_PREFERENCES, pParent) {}

  int GetDelete() const { return m_nDelete; }
  void SetColor(COLORREF cr) { m_crColor = cr; }
  // The well's colour while it is up.
  COLORREF GetColor();
  void SetPosition(int nPosition) { m_nPosition = nPosition; }
  int GetPosition() const { return m_nPosition; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDelete();
  void OnPositionDone();

 private:
  CFC m_well;
  CFCStyleSolid24 m_style;
  int m_nDelete = 0;
  COLORREF m_crColor = 0;
  int m_nPosition = 0;

  DECLARE_MESSAGE_MAP()
};

// Runs the dialog over the main window: the guide widget's hook.
bool KRunGuidePreferences(COLORREF& cr, int& nPosition, bool& bDelete);
