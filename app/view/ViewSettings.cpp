/*
 * Holds the settings record and the shell hooks that the views share, and works the main frame's
 * status bar through those hooks. Each status bar function asks the hook for the bar again and
 * does nothing when there is none, so the bar may come and go with the main frame.
 */
#include "app/view/ViewSettings.h"

#include <algorithm>

#include "app/view/CSorvaleView.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/VUiHost.h"

SViewSettings& KViewSettings() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static SViewSettings s_settings;
  return s_settings;
}

SViewShellHooks& KViewShellHooks() {
  static SViewShellHooks s_hooks;
  return s_hooks;
}

CPaneStatusBar* KGetViewStatusBar() {
  return KViewShellHooks().pfnStatusBar ? KViewShellHooks().pfnStatusBar() : nullptr;
}

void KTurnGuidesOnEverywhere() {
  // The main frame stores the setting, fills the record and applies it to every view.
  if (KViewShellHooks().pfnTurnGuidesOn) {
    KViewShellHooks().pfnTurnGuidesOn();
    return;
  }
  // The record changes first, because the views take their settings from it when they are told to
  // apply them.
  KViewSettings().bGuides = true;
  CSorvaleView::ApplyViewSettingsToAll();
}

VBaseStatusPane* KAcquireStatusPane(UINT nID, int nPosition) {
  CPaneStatusBar* pBar = KGetViewStatusBar();
  if (!pBar) return nullptr;
  if (VBaseStatusPane* pPane = pBar->GetPane(nID)) return pPane;
  // Any id other than the position and column-line ones gets an image pane, so a new kind of pane
  // needs a branch of its own here.
  VBaseStatusPane* pPane = nID == kPanePosition     ? static_cast<VBaseStatusPane*>(new CPositionPane(nID))
                           : nID == kPaneColumnLine ? static_cast<VBaseStatusPane*>(new CColumnLinePane(nID))
                                                    : new CImagePane(nID);
  pBar->AddPane(pPane, 0, 0, nPosition);
  pBar->RebuildIndicators();
  return pPane;
}

void KReleaseStatusPane(VBaseStatusPane* pPane) {
  CPaneStatusBar* pBar = KGetViewStatusBar();
  // RemovePane gives back one reference, the counterpart of KAcquireStatusPane; it is called only
  // while the bar still has its window.
  if (pPane && pBar && pBar->m_hWnd) pBar->RemovePane(pPane);
}

void KShowViewProgress(int nPercent) {
  CPaneStatusBar* pBar = KGetViewStatusBar();
  VBaseStatusPane* pPane = pBar && pBar->m_hWnd ? pBar->GetPane(kPaneProgress) : nullptr;
  if (!pPane) return;
  const bool bShow = nPercent >= 0;
  // The indicators are rebuilt only when the pane appears or disappears: going from 10 to 11
  // percent leaves the layout alone.
  if (pPane->IsEnabled() != bShow) {
    pPane->SetEnabled(bShow);
    pBar->RebuildIndicators();
  }
  pBar->RemovePane(pPane);  // the reference GetPane added
  // The bar is drawn now: the render that asks keeps the loop from drawing it. Then the
  // progress, which the host draws at once over its field.
  if (VUiHost* pHost = KGetUiHost()) {
    RECT rc;
    pBar->GetClientRect(&rc);
    pHost->Present(pBar, rc);
  }
  // For -1 the pane is already switched off and the bar presented, so no progress follows. A value
  // above the range, such as 140, is drawn as 100.
  if (bShow) {
    pBar->GetProgress().nPos = std::clamp(nPercent, 0, 100);
    pBar->ProgressChanged();
  }
}

void KShowCursorPosition(const POINT* pUser) {
  CPaneStatusBar* pBar = KGetViewStatusBar();
  auto* pPane = pBar ? dynamic_cast<CPositionPane*>(pBar->GetPane(kPanePosition)) : nullptr;
  if (!pPane) return;
  if (!pUser) {
    pPane->Dispatch(kPaneMsgNoPosition);
    return;
  }
  pPane->Dispatch(kPaneMsgPosition);
  pPane->SetPosition(pUser->x, pUser->y);
}

COLORREF KSysColor(int nIndex) {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetSysColor(nIndex) : GetSysColor(nIndex);
}
