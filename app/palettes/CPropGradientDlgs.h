#pragma once
// The pages of linearGradient, radialGradient and stop elements. A gradient page edits the
// first selected gradient's geometry through length fields and its stops through the stop bar,
// with a button that adds a stop and one that removes the selected stop; every change of the
// stops is one command of the drawing over the gradient's children. The stop page edits a
// stop's offset (whole percent), colour and opacity.

#include <string>

#include "app/paint/CGradientSlider.h"
#include "app/paint/CPaintStyleControl.h"
#include "app/palettes/CPropPages.h"

class CPropGradientDlg : public CPropLengthFieldsDlg, public VGradientStopSink {
 public:
  enum : UINT { kStopBarId = 1047, kAddStopId = 3305, kRemoveStopId = 3306 };
  CPropGradientDlg(UINT nIDTemplate, std::vector<SField> fields);
  void UpdateFromSelection() override;
  void EnableControls() override;
  // Runs the Stop Attributes dialog; a confirmed stop is added as one "Add Gradient Stop" step.
  void OnAddStop();
  // The selected stop goes as one "Remove Gradient Stop" step; nothing without one.
  void OnRemoveStop();
  bool ReplaceGradientChildren(VIVectorObject* pGradient, const std::vector<TComPtr<VIVectorObject>>& children) override;

  CGradientSlider m_bar;
  CHoverButton m_addButton;
  CHoverButton m_removeButton;

 protected:
  BOOL OnInitDialog() override;
  void OnFocalCommitted(UINT nID) { OnFieldCommitted(nID); }
  void UpdateButtons();

 private:
  std::string m_strStepName;  // the name of the next stops step
  bool m_bIconsSet = false;
  DECLARE_MESSAGE_MAP()
};

class CPropLinearGradientDlg : public CPropGradientDlg {
 public:
  CPropLinearGradientDlg();
};

class CPropRadialGradientDlg : public CPropGradientDlg {
 public:
  CPropRadialGradientDlg();
};

class CPropGradientStopDlg : public CPropDlg {
 public:
  CPropGradientStopDlg() : CPropDlg(27118, true) {}
  void UpdateFromSelection() override;

  CKNumEdit m_offsetEdit;
  CKNumEdit m_opacityEdit;
  CPaintStyleControl m_colorPicker;

 protected:
  BOOL OnInitDialog() override;
  void OnColorChanged();
  void OnOffsetChanged();
  void OnOpacityChanged();
  bool m_bShowing = false;
  DECLARE_MESSAGE_MAP()
};
