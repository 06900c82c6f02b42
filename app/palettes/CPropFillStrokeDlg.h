#pragma once
// The Fill and Stroke tab: fill, fill-opacity, stroke, stroke-opacity, stroke-width and opacity
// of every selected element. Each attribute has a three-state box (present, absent, mixed)
// beside its control; unchecking removes the attribute, changing the control checks the box
// and writes it, one command each: a typed opacity once it is committed (Enter, leaving the
// field, or a second after the last key), not per key. With Link Opacities on, either opacity writes (or removes)
// both in one command.

#include "app/controls/CDelayedNumEdit.h"
#include "app/controls/SVGValueEdits.h"
#include "app/paint/CPaintStyleControl.h"
#include "app/palettes/CPropDlg.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CtlButtons.h"

class CPropFillStrokeDlg : public CPropDlg {
 public:
  CPropFillStrokeDlg() : CPropDlg(312, false) {}
  void EnableControls() override;
  void UpdateFromSelection() override;

  bool IsOpacityLinked() const { return m_linkCheck.GetCheck() == BST_CHECKED; }
  // Both opacities from the edit when the box is checked, in one command; otherwise both
  // removed in one command, and the stroke-opacity edit shows the fill-opacity edit's number.
  void ApplyLinkedOpacity(CButton& check, CKNumEdit& edit);

  CTriStateCheck m_fillCheck;
  CPaintStyleControl m_fillPicker;
  CTriStateCheck m_fillOpacityCheck;
  CDelayedNumEdit m_fillOpacityEdit;
  CTriStateCheck m_strokeCheck;
  CPaintStyleControl m_strokePicker;
  CTriStateCheck m_strokeOpacityCheck;
  CDelayedNumEdit m_strokeOpacityEdit;
  CTriStateCheck m_linkCheck;
  CTriStateCheck m_widthCheck;
  CSVGLengthEdit m_widthEdit;
  CTriStateCheck m_opacityCheck;
  CDelayedNumEdit m_opacityEdit;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFillClicked();
  void OnFillChanged();
  void OnStrokeClicked();
  void OnStrokeChanged();
  void OnFillOpacityClicked();
  void OnFillOpacityChanged();
  void OnStrokeOpacityClicked();
  void OnStrokeOpacityChanged();
  void OnLinkClicked();
  void OnWidthClicked();
  void OnWidthCommitted();
  void OnOpacityClicked();
  void OnOpacityChanged();
  void WriteOpacity(int nAttributeId, CButton& check, CKNumEdit& edit);
  // Set while the page shows the selection: the edits' own change notices write nothing.
  bool m_bShowing = false;
  DECLARE_MESSAGE_MAP()
};
