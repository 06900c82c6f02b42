#include "app/shell/CSplashWnd.h"

#include "app/shell/CAboutDlg.h"
#include "app/shell/SvgArt.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"

#include <algorithm>
#include <string>
#include <vector>
#include <utility>

namespace {

// A top-level window's minimise box (the style bit a child uses for WS_GROUP).
constexpr DWORD kMinimizeBox = 0x00020000;
// The splash picture's size when its file cannot be drawn.
constexpr int kArtWidth = 511;
constexpr int kArtHeight = 385;

std::function<void()>& TipOffer() {
  static std::function<void()> s_fn;
  return s_fn;
}

}  // namespace

CSplashWnd* CSplashWnd::s_pSplash = nullptr;
bool CSplashWnd::s_bEnabled = false;
bool CSplashWnd::s_bStartupDone = false;
bool CSplashWnd::s_bCloseRequested = false;

void CSplashWnd::EnableSplashScreen(bool bEnable) { s_bEnabled = bEnable; }

void CSplashWnd::SetTipOffer(std::function<void()> fnOffer) { TipOffer() = std::move(fnOffer); }

void CSplashWnd::ResetState() {
  if (s_pSplash) s_pSplash->DestroyWindow();
  s_bEnabled = false;
  s_bStartupDone = false;
  s_bCloseRequested = false;
}

void CSplashWnd::OfferTip() {
  if (TipOffer()) TipOffer()();
}

BOOL CSplashWnd::ShowSplashScreen(CWnd* pParent) {
  if (!s_bEnabled) {
    OfferTip();
    return FALSE;
  }
  if (s_pSplash) return FALSE;
  auto* pSplash = new CSplashWnd;
  if (!KRenderSvgArt(KGetDataFolder() + "splash.svg", pSplash->m_art)) pSplash->m_art.Create(kArtWidth, kArtHeight);
  const int nWidth = pSplash->m_art.GetWidth();
  const int nHeight = pSplash->m_art.GetHeight();
  // Centred over its owner, or over the primary display when there is none or the owner is not
  // laid out yet (smaller than the picture); kept on that display.
  RECT rcDisplay{0, 0, 1920, 1080};
  if (VUiHost* pHost = KGetUiHost()) {
    const std::vector<RECT> displays = pHost->GetDisplayRects();
    if (!displays.empty()) rcDisplay = displays.front();
  }
  RECT rcOwner = rcDisplay;
  if (pParent) {
    RECT rcParent{};
    pParent->GetWindowRect(&rcParent);
    if (rcParent.right - rcParent.left >= nWidth && rcParent.bottom - rcParent.top >= nHeight) rcOwner = rcParent;
  }
  const int x = std::max<int>(rcDisplay.left, std::min<int>((rcOwner.left + rcOwner.right - nWidth) / 2,
                                                             rcDisplay.right - nWidth));
  const int y = std::max<int>(rcDisplay.top, std::min<int>((rcOwner.top + rcOwner.bottom - nHeight) / 2,
                                                            rcDisplay.bottom - nHeight));
  const RECT rc{x, y, x + nWidth, y + nHeight};
  pSplash->m_pOwner = pParent;
  if (!pSplash->Create(nullptr, rc, 0, "", EPeerKind::kPopup)) {
    // Start-up goes on without a splash: the frame keeps its minimise box, the tip is offered
    // when start-up allows the close.
    delete pSplash;
    return FALSE;
  }
  s_pSplash = pSplash;
  pSplash->ShowWindow(SW_SHOW);
  pSplash->Invalidate();
  pSplash->UpdateWindow();
  if (pParent) pParent->ModifyStyle(kMinimizeBox, 0);
  pSplash->SetTimer(kTimerId, kDelay);
  s_bCloseRequested = false;
  return TRUE;
}

void CSplashWnd::AllowClose() {
  s_bStartupDone = true;
  if (s_bCloseRequested) HideSplashScreen();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg) {
  if (!s_pSplash || !pMsg || pMsg->message != WM_LBUTTONDOWN) return FALSE;
  if (!s_bStartupDone) {
    s_bCloseRequested = true;
    return FALSE;
  }
  HideSplashScreen();
  return TRUE;
}

void CSplashWnd::HideSplashScreen() {
  if (!s_pSplash) return;
  if (s_pSplash->m_pOwner) s_pSplash->m_pOwner->ModifyStyle(0, kMinimizeBox);
  s_pSplash->DestroyWindow();
  if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) pApp->m_pMainWnd->UpdateWindow();
  OfferTip();
}

CSplashWnd::~CSplashWnd() {
  if (s_pSplash == this) s_pSplash = nullptr;
}

void CSplashWnd::PostNcDestroy() {
  if (s_pSplash == this) s_pSplash = nullptr;
  delete this;
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerId) return;
  KillTimer(kTimerId);
  if (s_bStartupDone)
    HideSplashScreen();
  else
    s_bCloseRequested = true;
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  if (!m_art.IsEmpty())
    dc.SetDIBitsToDevice(0, 0, m_art.GetWidth(), m_art.GetHeight(), 0, 0, m_art.GetBits(), &m_art.GetHeader());
  if (!IsWindowVisible()) return;
  // "Version 1.02", right-aligned in the box the string table gives.
  KDrawVersionText(dc, KLoadString(15018) + " 1.02", 20255, 24);
}
