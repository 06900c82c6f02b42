/*
 * Opens drawings in the headless application and reads back the pixels their views painted. The
 * view settings, the current tool and the active and hover views are shared by the whole process,
 * so SetUp puts them back before each test. A test changes KViewSettings first and then calls
 * Open, which stores that record for the main frame to read when it starts. OpenText sizes the
 * client area, opens the file and drains the queue, so the view it returns has been painted.
 */
#include "CanvasFixture.h"

#include "app/view/CTool2.h"
#include "app/view/DisplayAnnotations.h"
#include "app/view/ViewSettings.h"

void CanvasTest::SetUp() {
  AppTest::SetUp();
  KViewSettings() = SViewSettings{};
  CTool2::SetCurrentTool(nullptr);
  CTool2::SetActiveView(nullptr, nullptr);
  CTool2::SetHoverView(nullptr, nullptr);
}

void CanvasTest::TearDown() {
  // The windows go first, then the shared state they may still use.
  AppTest::TearDown();
  CAnnotationSlots::Clear();
  CTool2::SetCurrentTool(nullptr);
  KViewSettings() = SViewSettings{};
}

CSorvaleView* CanvasTest::Open(const std::string& strSize, int cx, int cy) { return OpenText(DrawingText(strSize), cx, cy); }

CSorvaleView* CanvasTest::OpenText(const std::string& strSvg, int cx, int cy) {
  // The counter outlives the test, so two drawings opened in one test get different files, such as
  // d1.svg and d2.svg.
  static int s_nFile = 0;
  const std::string strPath = WriteFile("d" + std::to_string(++s_nFile) + ".svg", strSvg);
  if (!m_pApp->m_pMainWnd) {
    // The main frame fills the views' record from the stored settings: store the record's.
    const SViewSettings settings = KViewSettings();
    const std::pair<const char*, bool> shown[] = {{"Rulers", settings.bRulers}, {"Guides", settings.bGuides}, {"Grid", settings.bGrid}};
    for (const auto& [pszSection, bShown] : shown) m_profile.WriteProfileInt(pszSection, "View", bShown ? 1 : 0);
    m_profile.WriteProfileInt("Rulers", "Units", settings.nRulerUnits);
    m_profile.WriteProfileInt("Grid", "Units", settings.nGridUnits);
    m_profile.WriteProfileInt("Grid", "SpaceX", settings.nGridSpaceX);
    m_profile.WriteProfileInt("Grid", "SpaceY", settings.nGridSpaceY);
    const std::pair<const char*, COLORREF> colours[] = {{"Grid", settings.crGrid}, {"Guide", settings.crGuide}};
    for (const auto& [pszSection, cr] : colours) {
      m_profile.WriteProfileInt(pszSection, "Red", GetRValue(cr));
      m_profile.WriteProfileInt(pszSection, "Green", GetGValue(cr));
      m_profile.WriteProfileInt(pszSection, "Blue", GetBValue(cr));
    }
    if (!Start()) return nullptr;
  }
  SizeClient(cx, cy);
  if (!m_pApp->OpenDocumentFile(strPath.c_str())) return nullptr;
  Drain();
  return ViewOf(Tabs().back());
}

std::vector<DWORD> CanvasTest::Pixels(CWnd* pWnd) {
  CDib32* pDib = pWnd->GetBackingDib();
  if (!pDib || pDib->IsEmpty()) return {};
  return std::vector<DWORD>(pDib->GetBits(), pDib->GetBits() + static_cast<size_t>(pDib->GetWidth()) * pDib->GetHeight());
}

int CanvasTest::StalePixels(CSorvaleView* pView) {
  Drain();
  const std::vector<DWORD> now = Pixels(pView);
  // Both calls are needed: the first marks the canvas for rendering, the second asks for the
  // paint.
  pView->InvalidateViewRect(pView->GetViewPort().client);
  pView->Invalidate(FALSE);
  Drain();
  const std::vector<DWORD> fresh = Pixels(pView);
  if (now.size() != fresh.size() || now.empty()) return -1;
  int nStale = 0;
  for (size_t i = 0; i < now.size(); ++i) nStale += now[i] != fresh[i] ? 1 : 0;
  return nStale;
}
