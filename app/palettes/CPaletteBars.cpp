/*
 * Ties each palette bar to the dialog it holds as a member: the constructor hands over that dialog
 * with its template id, and the destructor takes down both windows while the member dialog still
 * exists.
 */
#include "app/palettes/CPaletteBars.h"


IMPLEMENT_DYNAMIC(CPaletteHostBar, cdxCDynamicBar)
IMPLEMENT_DYNAMIC(CToolOptionsBar, cdxCDynamicBar)
IMPLEMENT_DYNAMIC(CDOMBar, cdxCDynamicBar)
IMPLEMENT_DYNAMIC(CPropertiesBar, cdxCDynamicBar)

CPaletteHostBar::CPaletteHostBar(UINT nDialogID) {
  SetDialog(&m_dlg, nDialogID);
}

CPaletteHostBar::~CPaletteHostBar() {
  // A window already gone has a null handle and is skipped.
  if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

CDOMBar::CDOMBar() { SetDialog(&m_dlg, kDialogID); }

CToolOptionsBar::CToolOptionsBar() { SetDialog(&m_dlg, kDialogID); }

CToolOptionsBar::~CToolOptionsBar() {
  if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

CPropertiesBar::CPropertiesBar() { SetDialog(&m_dlg, kDialogID); }

CPropertiesBar::~CPropertiesBar() {
  if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

CDOMBar::~CDOMBar() {
  // The dialog's window goes first, then the bar's.
  if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}
