#pragma once
// The palettes without a file of their own: Tool Options and Properties (docking bars hosting
// empty dialogs for now) and the DOM palette's bar.

#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropertiesDlg.h"
#include "platform/ui/core/CSizingControlBar.h"

class CPaletteHostBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(CPaletteHostBar)
 public:
  explicit CPaletteHostBar(UINT nDialogID);
  ~CPaletteHostBar() override;

 protected:
  CDynamicDialog m_dlg;
};

class CToolOptionsBar : public CPaletteHostBar {
  DECLARE_DYNAMIC(CToolOptionsBar)
 public:
  CToolOptionsBar() : CPaletteHostBar(kDialogID) {}
  static constexpr UINT kDialogID = 417;
  // The tool options dialog; none yet.
  CDynamicDialog* GetToolOptionsDlg() { return nullptr; }
};

// The DOM palette: the element tree of the focused drawing (CDOMDlg).
class CDOMBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(CDOMBar)
 public:
  CDOMBar();
  ~CDOMBar() override;
  static constexpr UINT kDialogID = IDD_DOM;
  CDOMDlg& GetDOMDlg() { return m_dlg; }

 private:
  CDOMDlg m_dlg;
};

// The properties palette (CPropertiesDlg).
class CPropertiesBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(CPropertiesBar)
 public:
  CPropertiesBar();
  ~CPropertiesBar() override;
  static constexpr UINT kDialogID = CPropertiesDlg::IDD;
  CPropertiesDlg& GetPropertiesDlg() { return m_dlg; }

 private:
  CPropertiesDlg m_dlg;
};

// The animation timeline's bar lives with its dialog in app/timeline/CTimelineDlg2.h.
