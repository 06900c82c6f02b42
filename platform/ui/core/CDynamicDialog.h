#pragma once
// A dialog whose controls follow its size. Each control given to AddSzControl keeps the
// rectangle it had when the dialog was created, its edges moved by a share of how much the
// client area has grown since: left and right by their percentages of the width change, top
// and bottom of the height change (0: stays, 100: follows the edge, 50: follows half of it).
// Places are worked out from the first layout every time, so growing and shrinking back
// returns every control exactly to where it was.

#include <vector>

#include "platform/ui/core/CDialog.h"

class CDynamicDialog : public CDialog {
  DECLARE_DYNAMIC(CDynamicDialog)
 public:
  using CDialog::CDialog;

  // Percentages from 0 to 100 (held to that range); the control moves at once. FALSE when the
  // dialog has no such control.
  BOOL AddSzControl(UINT nID, int nLeft, int nTop, int nRight, int nBottom);
  BOOL AddSzControl(CWnd* pControl, int nLeft, int nTop, int nRight, int nBottom);
  // Places the controls for the client area's present size.
  void Layout();

 protected:
  int OnCreate() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  struct SRule {
    CWnd* pControl;  // not retained: the dialog's child, gone with it
    RECT rcFirst;    // in the first layout
    int nPercent[4];
  };
  std::vector<SRule> m_rules;
  SIZE m_sizeFirst{0, 0};  // the client size when created
};
