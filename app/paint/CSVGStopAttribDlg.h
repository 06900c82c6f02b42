#pragma once
// The Stop Attributes dialog: one gradient stop's colour, offset and opacity, entered as whole
// percentages. Set the values, run it, and after OK read them back.

#include "app/paint/CGradientSlider.h"
#include "platform/ui/controls/CFC.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/core/CDialog.h"

class CSVGStopAttribDlg : public CDialog {
 public:
  enum : UINT { IDD = 305, IDC_OFFSET = 1238, IDC_COLOR = 1235, IDC_OPACITY = 1234 };
  explicit CSVGStopAttribDlg(CWnd* pParent = nullptr);

  void SetColor(COLORREF cr) { m_cr = cr; }
  COLORREF GetColor() const { return m_cr; }
  // The opacity as a fraction; shown as a whole percentage.
  void SetStopOpacity(double dFraction);
  double GetStopOpacity();
  // The offset in percent.
  void SetOffset(double dPercent) { m_dOffset = dPercent; }
  double GetOffset() const { return m_dOffset; }

  CKNumEdit& OffsetEdit() { return m_offsetEdit; }
  CKNumEdit& OpacityEdit() { return m_opacityEdit; }
  CFC& ColorControl() { return m_colorControl; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  COLORREF m_cr = 0;
  double m_dOpacityPercent = 100.0;
  double m_dOpacity = 1.0;
  double m_dOffset = 0.0;
  CKNumEdit m_offsetEdit, m_opacityEdit;
  CFC m_colorControl;
  CFCStyleSolid24 m_solid;
};

// Runs the dialog over the values; true on OK, the values then what was entered.
bool KRunStopAttribDialog(CWnd* pParent, SStopValues& values);
