#pragma once
// The palettes' bars: Tool Options, Properties and the DOM palette; CPaletteHostBar hosts an
// empty dialog.

#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropertiesDlg.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "platform/ui/core/CSizingControlBar.h"

class CPaletteHostBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(CPaletteHostBar)
 public:
  explicit CPaletteHostBar(UINT nDialogID);
  ~CPaletteHostBar() override;

 protected:
  CDynamicDialog m_dlg;
};

// The tool options bar (CToolOptionsDlg: the current tool's options).
class CToolOptionsBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(CToolOptionsBar)
 public:
  CToolOptionsBar();
  ~CToolOptionsBar() override;
  static constexpr UINT kDialogID = IDD_TOOL_OPTIONS;
  CToolOptionsDlg* GetToolOptionsDlg() { return &m_dlg; }

 private:
  CToolOptionsDlg m_dlg;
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
