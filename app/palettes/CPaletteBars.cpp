#include "app/palettes/CPaletteBars.h"


IMPLEMENT_DYNAMIC(CPaletteHostBar, cdxCDynamicBar)
IMPLEMENT_DYNAMIC(CToolOptionsBar, CPaletteHostBar)
IMPLEMENT_DYNAMIC(CDOMBar, CPaletteHostBar)
IMPLEMENT_DYNAMIC(CPropertiesBar, CPaletteHostBar)
IMPLEMENT_DYNAMIC(CTimelineBar, CPaletteHostBar)

CPaletteHostBar::CPaletteHostBar(UINT nDialogID) {
  SetDialog(&m_dlg, nDialogID);
}

CPaletteHostBar::~CPaletteHostBar() {
  if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}
