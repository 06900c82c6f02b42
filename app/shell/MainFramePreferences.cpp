// The main frame's preferences sheet and the user's program lists it keeps.

#include "app/shell/CMainFrame.h"
#include "app/shell/CPreferencePages.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CToolDragPreferences.h"
#include "platform/StringTable.h"

// Made on first request and kept by the frame. RecreateFileLocations destroys the object, so a
// pointer from an earlier call must not be used after it.
CSorvaleFileLocations* CMainFrame::GetFileLocations() {
  if (!m_pFileLocations) m_pFileLocations = std::make_unique<CSorvaleFileLocations>();
  return m_pFileLocations.get();
}

void CMainFrame::RecreateFileLocations() {
  m_pFileLocations = std::make_unique<CSorvaleFileLocations>();
}

std::intptr_t CMainFrame::ShowPreferences(int nStartPage) {
  CPropertySheet sheet(KLoadString(IDS_PREFERENCES).c_str(), nullptr, static_cast<UINT>(nStartPage));
  CPreferencesFileLocations files(*GetFileLocations());
  CRulerGridPreferences rulers(this);
  CPrefPageToolDrag drag;
  CEncodePreferences source;
  // The order of these calls sets the page numbers nStartPage counts from 0: the source page is 3,
  // and is there only when the application is a CSorvaleApp.
  sheet.AddPage(&files);
  sheet.AddPage(&rulers);
  sheet.AddPage(&drag);
  if (auto* pApp = dynamic_cast<CSorvaleApp*>(AfxGetApp())) {
    source.SetOptions(&pApp->GetEncodeOptions());
    sheet.AddPage(&source);
  }
  const std::intptr_t nResult = sheet.DoModal();
  // A sheet closed without OK keeps the present locations object and leaves the views alone.
  if (nResult == IDOK) {
    RecreateFileLocations();
    UpdateAllDrawingViews(true, false);
  }
  return nResult;
}
