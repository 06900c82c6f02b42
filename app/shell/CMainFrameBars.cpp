// The main frame's bars: the five palettes, the docking of every bar, the stored layout and
// placement, the palette commands, and what closing and sizing do to them.
#include <new>

#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/COverviewBar.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/PaletteHooks.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/shell/AppAccessors.h"
#include "app/shell/CMainFrame.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/WindowPlacement.h"

namespace {

// The profile places of the layout and the placement.
constexpr const char* kBarsSection = "Bars";
// Written by SaveFrameState and ResetPalettes and read by CreateDockingBars; all three must use
// the same section and entry.
constexpr const char* kBarStateEntry = "BarState";
constexpr const char* kFrameSection = "Frame";

// The palettes in creation order: title, control id, sides allowed, side docked at, style.
struct SPaletteSpec {
  // A string table id, loaded when the palette window is created.
  UINT nTitle;
  UINT nID;
  DWORD dwAllowed;
  // Must be one of the sides dwAllowed permits: Tool Options may sit at the top or bottom and
  // starts at the top.
  UINT nSide;
  DWORD dwStyle;
};

// The order matters where palettes share a side: DOM is docked on the right before Properties, and
// Timeline at the bottom before Overview. ResetPalettes names the sides again in its own code, so
// a changed side has to be changed there too.
constexpr SPaletteSpec kPalettes[] = {
    {IDS_TOOLOPTIONS_TITLE, IDW_TOOLOPTIONS_BAR, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_TOP, 0x50004104},
    {IDS_DOM_TITLE, IDW_DOM_BAR, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_RIGHT, 0x50004104},
    {IDS_PROPERTIES_TITLE, IDW_PROPERTIES_BAR, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_RIGHT, 0x50404134},
    {IDS_TIMELINE_TITLE, IDW_TIMELINE_BAR, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_BOTTOM, 0x50008204},
    {IDS_OVERVIEW_TITLE, IDW_OVERVIEW_BAR, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_BOTTOM, 0x50004104},
};

CWinApp* App() { return AfxGetApp(); }

// These wrappers give the palette hooks fixed function addresses; DeletePalettes compares one of
// them to recognise its own hooks.
CSorvaleDoc* SvgDocumentOf(CDocument* pDoc, bool* pbIsSvg) { return GetSvgDocumentOfDocument(pDoc, pbIsSvg); }
CSorvaleView* ActiveSvgView() { return GetActiveSvgView(); }

}  // namespace

// A failed allocation leaves a null pointer instead of throwing. CreateDockingBars then returns
// FALSE and OnCreate fails, while the other methods test for null.
void CMainFrame::NewPalettes() {
  m_pToolOptionsBar = new (std::nothrow) CToolOptionsBar;
  m_pDOMBar = new (std::nothrow) CDOMBar;
  m_pPropertiesBar = new (std::nothrow) CPropertiesBar;
  m_pTimelineBar = new (std::nothrow) CTimelineBar;
  m_pOverviewBar = new (std::nothrow) COverviewBar;
}

void CMainFrame::DeletePalettes() {
  delete m_pToolOptionsBar;
  delete m_pDOMBar;
  delete m_pPropertiesBar;
  delete m_pTimelineBar;
  delete m_pOverviewBar;
  // Cleared so that the getters and the null tests don't meet a deleted palette during the rest of
  // the destruction.
  m_pToolOptionsBar = nullptr;
  m_pDOMBar = nullptr;
  m_pPropertiesBar = nullptr;
  m_pTimelineBar = nullptr;
  m_pOverviewBar = nullptr;
  // The hooks are emptied only while they still hold this file's function; hooks set by someone
  // else since then are left alone.
  if (KPaletteShellHooks().pfnActiveSvgView == &ActiveSvgView) KPaletteShellHooks() = SPaletteShellHooks{};
}

// Null means either a command that isn't a palette's or a palette that was never allocated;
// callers treat both alike.
CSizingControlBar* CMainFrame::GetPaletteOfCommand(UINT nID) const {
  switch (nID) {
    case ID_VIEW_TOOLOPTIONS: return m_pToolOptionsBar;
    case ID_VIEW_DOM: return m_pDOMBar;
    case ID_VIEW_PROPERTIES: return m_pPropertiesBar;
    case ID_VIEW_TIMELINE: return m_pTimelineBar;
    case ID_VIEW_OVERVIEW: return m_pOverviewBar;
    default: return nullptr;
  }
}

// The four stored values replace the normal rectangle, unless Left is -1 (never stored).
void CMainFrame::ApplyStoredPlacement() {
  CWinApp* pApp = App();
  if (!pApp) return;
  WINDOWPLACEMENT placement;
  // The current placement is read first so that only the normal rectangle changes and the other
  // fields, showCmd among them, go back as they were.
  if (!GetWindowPlacement(this, &placement)) return;
  const int nLeft = pApp->GetProfileInt(kFrameSection, "Left", -1);
  // Stored values Left 100, Top 50, Right 900 and Bottom 700 give a window 800 wide and 650 high.
  // The defaults for the other three count only when Left is stored and they are not.
  placement.rcNormalPosition = RECT{nLeft, pApp->GetProfileInt(kFrameSection, "Top", 0), pApp->GetProfileInt(kFrameSection, "Right", 480),
                                    pApp->GetProfileInt(kFrameSection, "Bottom", 640)};
  if (nLeft != -1) SetWindowPlacement(this, &placement);
}

BOOL CMainFrame::CreateDockingBars() {
  // Installed before any palette window is created, so a palette can already ask for the active
  // view and document during its creation.
  KPaletteShellHooks().pfnSvgDocumentOf = &SvgDocumentOf;
  KPaletteShellHooks().pfnActiveSvgView = &ActiveSvgView;
  // The frame has to accept docking before any bar is docked to it.
  EnableDocking(CBRS_ALIGN_ANY);
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  m_wndToolPalette.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolPalette, AFX_IDW_DOCKBAR_LEFT);
  for (const SPaletteSpec& spec : kPalettes) {
    CSizingControlBar* pBar = nullptr;
    switch (spec.nID) {
      case IDW_TOOLOPTIONS_BAR: pBar = m_pToolOptionsBar; break;
      case IDW_DOM_BAR: pBar = m_pDOMBar; break;
      case IDW_PROPERTIES_BAR: pBar = m_pPropertiesBar; break;
      case IDW_TIMELINE_BAR: pBar = m_pTimelineBar; break;
      default: pBar = m_pOverviewBar; break;
    }
    // The null test comes first, so Create is called only on an existing palette. A FALSE from
    // here makes OnCreate return -1.
    if (!pBar || !pBar->Create(KLoadString(spec.nTitle).c_str(), this, spec.nID, spec.dwStyle)) return FALSE;
    pBar->EnableDocking(spec.dwAllowed);
    DockControlBar(pBar, spec.nSide);
  }
  // The stored layout is applied last, when every bar exists and has its default place to move
  // from.
  if (CWinApp* pApp = App()) LoadBarState(pApp->GetProfileString(kBarsSection, kBarStateEntry, ""));
  return TRUE;
}

// The bar layout is written first and so is kept even when the placement can't be read.
void CMainFrame::SaveFrameState() {
  CWinApp* pApp = App();
  if (!pApp) return;
  pApp->WriteProfileString(kBarsSection, kBarStateEntry, SaveBarState().c_str());
  WINDOWPLACEMENT placement;
  if (!GetWindowPlacement(this, &placement)) return;
  pApp->WriteProfileInt(kFrameSection, "ShowCmd", static_cast<int>(placement.showCmd));
  // The normal rectangle is that of the restored window, so closing a maximized frame doesn't
  // store the full-screen size.
  pApp->WriteProfileInt(kFrameSection, "Top", placement.rcNormalPosition.top);
  pApp->WriteProfileInt(kFrameSection, "Bottom", placement.rcNormalPosition.bottom);
  pApp->WriteProfileInt(kFrameSection, "Left", placement.rcNormalPosition.left);
  pApp->WriteProfileInt(kFrameSection, "Right", placement.rcNormalPosition.right);
}

void CMainFrame::OnClose() {
  // A read's problem list may be up, with the document under it: the close comes after it.
  if (CSorvaleDoc::DeferCloseWhileReading()) return;
  // Saved before the base class acts, because closing may destroy the bars and the window being
  // read.
  SaveFrameState();
  CMDIFrameWnd::OnClose();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  // The base class goes first, so the minimum extents are set after its own handling of the new
  // size.
  CMDIFrameWnd::OnSize(nType, cx, cy);
  if (m_pOverviewBar) KSetPaletteMinimumExtents(*m_pOverviewBar);
  if (m_pDOMBar) KSetPaletteMinimumExtents(*m_pDOMBar);
}

void CMainFrame::OnTogglePalette(UINT nID) {
  CSizingControlBar* pBar = GetPaletteOfCommand(nID);
  // A palette without a window can't be shown, so the command does nothing. FALSE asks for the
  // layout change at once, not later.
  if (pBar && pBar->m_hWnd) ShowControlBar(pBar, !pBar->IsWindowVisible(), FALSE);
}

void CMainFrame::OnUpdatePalette(CCmdUI* pCmdUI) {
  CSizingControlBar* pBar = GetPaletteOfCommand(pCmdUI->m_nID);
  if (!pBar || !pBar->m_hWnd) return;
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(pBar->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::ResetPalettes() {
  if (CWinApp* pApp = App()) pApp->WriteProfileString(kBarsSection, kBarStateEntry, "");
  // Every bar starts over in a fresh row of its side.
  for (CControlBar* pBar : GetControlBars()) {
    // The place is read, changed and written back, so the fields not named here keep their values.
    // This must precede the docking calls below, which give the bars their new positions.
    SBarPlace place = pBar->GetPlace();
    place.nSide = 0;
    place.nRow = place.nPos = 0;
    place.bFloating = false;
    pBar->SetPlace(place);
  }
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  DockControlBar(&m_wndToolPalette, AFX_IDW_DOCKBAR_LEFT);
  if (m_pToolOptionsBar && m_pToolOptionsBar->m_hWnd) {
    m_pToolOptionsBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(m_pToolOptionsBar, AFX_IDW_DOCKBAR_TOP);
  }
  const bool bProperties = m_pPropertiesBar && m_pPropertiesBar->m_hWnd;
  const bool bDOM = m_pDOMBar && m_pDOMBar->m_hWnd;
  if (bProperties) ShowControlBar(m_pPropertiesBar, TRUE, FALSE);
  if (bDOM) ShowControlBar(m_pDOMBar, TRUE, FALSE);
  if (bProperties) DockControlBar(m_pPropertiesBar, AFX_IDW_DOCKBAR_RIGHT);
  // Properties needs its final position before DOM can be placed after it, so the layout is
  // brought up to date between the two.
  RecalcLayout();
  // With both palettes present and DockControlBarAfter succeeding, DOM is already placed and the
  // second call is skipped. If Properties has no window or the placing fails, DOM is docked on the
  // right by itself.
  if (bDOM && !(bProperties && DockControlBarAfter(m_pDOMBar, m_pPropertiesBar))) DockControlBar(m_pDOMBar, AFX_IDW_DOCKBAR_RIGHT);
  if (m_pTimelineBar && m_pTimelineBar->m_hWnd) DockControlBar(m_pTimelineBar, AFX_IDW_DOCKBAR_BOTTOM);
  if (m_pOverviewBar && m_pOverviewBar->m_hWnd) DockControlBar(m_pOverviewBar, AFX_IDW_DOCKBAR_BOTTOM);
  RecalcLayout(FALSE);
  RecalcLayout(TRUE);
}

void CMainFrame::RecoverBars() {
  VUiHost* pHost = KGetUiHost();
  // A screen of 1920 by 1080 gives the point (960, 540); without a host it is (0, 0).
  const POINT ptCentre{pHost ? pHost->GetSystemMetrics(SM_CXSCREEN) / 2 : 0, pHost ? pHost->GetSystemMetrics(SM_CYSCREEN) / 2 : 0};
  CControlBar* bars[] = {&m_wndToolBar, &m_wndToolPalette, m_pPropertiesBar, m_pToolOptionsBar};
  for (CControlBar* pBar : bars) {
    // The toolbars are members, but the two palettes can be null or have no window yet.
    if (!pBar || !pBar->m_hWnd) continue;
    ShowControlBar(pBar, TRUE, TRUE);
    // A docked bar is only shown and keeps its place; just the floating ones are moved.
    if (pBar->IsFloating()) FloatControlBar(pBar, ptCentre);
  }
}

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM /*lParam*/) {
  // In this platform layer wParam points to a list of path strings. It is only read here, not
  // freed.
  const auto* pPaths = reinterpret_cast<HDROP>(wParam);
  if (!pPaths || !App()) return 0;
  // The result of each opening is ignored, so one file that fails doesn't keep the following ones
  // from being opened.
  for (const std::string& strPath : *pPaths) App()->OpenDocumentFile(strPath.c_str());
  return 0;
}
