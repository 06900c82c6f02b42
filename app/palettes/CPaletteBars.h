#pragma once
// The palettes whose content comes later: Tool Options, the document tree, Properties and the
// animation timeline. Each is a docking bar hosting an empty dialog for now.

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

class CDOMBar : public CPaletteHostBar {
  DECLARE_DYNAMIC(CDOMBar)
 public:
  CDOMBar() : CPaletteHostBar(kDialogID) {}
  static constexpr UINT kDialogID = 334;
};

class CPropertiesBar : public CPaletteHostBar {
  DECLARE_DYNAMIC(CPropertiesBar)
 public:
  CPropertiesBar() : CPaletteHostBar(kDialogID) {}
  static constexpr UINT kDialogID = 310;
};

class CTimelineBar : public CPaletteHostBar {
  DECLARE_DYNAMIC(CTimelineBar)
 public:
  CTimelineBar() : CPaletteHostBar(kDialogID) {}
  static constexpr UINT kDialogID = 27115;
  // The timeline dialog; none yet.
  CDynamicDialog* GetTimelineDlg() { return nullptr; }
};
