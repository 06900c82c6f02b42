/*
 * Runs the timeline dialog from creation to teardown and sizes the bar around it. A focus hint
 * names a document; it is resolved to its drawing, whose tree is found or created and swapped in
 * for the last one shown, and then the controls are enabled or greyed. Layout is shared:
 * RecalcLayout moves right and bottom edges, while MoveSplitter moves the edges that meet at the
 * splitter. The toggle's check state is the animation mode itself, so code that changes it also
 * refreshes the picture, the ruler and the tracks. The map of trees is keyed by document pointer,
 * so a closing drawing has to be reported before it goes.
 */
#include "app/timeline/CTimelineDlg2.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/doc/CSorvaleDoc.h"
#include "app/paint/SvgPicture.h"
#include "app/paint/ToolbarImages.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/PaletteHooks.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/dc/CDib32.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"
#include "svgdecode/anim/CVectorAnimationManager.h"

IMPLEMENT_DYNAMIC(CTimelineDlg2, CDynamicDialog)
IMPLEMENT_DYNAMIC(CTimelineBar, cdxCDynamicBar)

namespace {

// Set at the end of OnInitDialog and cleared by DestroyWindow or the destructor, in both cases
// only while it still points to the dialog concerned, so one dialog's end does not unregister
// another.
CTimelineDlg2* g_pTimelineDlg = nullptr;

// The least height RecalcLayout gives the trees and the tracks, even when the client area ends
// higher up.
constexpr LONG kMinPaneHeight = 64;
constexpr DWORD kTreeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

// A drawing's tree in the timeline: the track window's rows are its rows, so after each of its
// paints the tracks check that they still show them.
class CTimelineTree final : public CDOMTreeCtrl {
 public:
  CTimelineTree(CSorvaleDoc* pDocument, CTimelineWnd2& track) : CDOMTreeCtrl(pDocument), m_track(track) {}

 protected:
  // The base class paints first, so the tracks compare their rows with what the tree has just
  // shown.
  void OnPaint() override {
    CDOMTreeCtrl::OnPaint();
    m_track.FollowTreeRows();
  }

 private:
  // Refers to the dialog's own member. The dialog declares that member after its map of trees, so
  // it would be destroyed first; DestroyWindow empties the map while the track object still
  // exists.
  CTimelineWnd2& m_track;
};

}  // namespace

// The picture is first made in pure black and white so that the colour map has just two colours to
// replace. False has two meanings: the fallback circle was drawn, or the bitmap could not be
// created and holds no picture.
bool KMakeTimelineModeImage(UINT nId, COLORREF crWhite, COLORREF crBlack, CDib32& dib) {
  constexpr int kSize = 16;
  dib.Destroy();
  if (dib.Create(kSize, kSize) != 0) return false;
  dib.Fill(RGB(255, 255, 255));
  std::vector<std::uint8_t> bgra;
  const std::string strFolder = KGetDataFolder();
  const bool bDrawn = !strFolder.empty() &&
                      KRenderSvgFilePicture(strFolder + "icons/" + std::to_string(nId) + ".svg", kSize, kSize, bgra);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      bool bBlack;
      if (bDrawn) {
        // Over white, each pixel becomes the nearer of black and white.
        const std::uint8_t* p = &bgra[(static_cast<size_t>(y) * kSize + x) * 4];
        const unsigned a = p[3];
        // Adding 255 - a lays alpha-multiplied colour over white. Black at alpha 200 gives 0 + 55
        // = 55 and turns black; at alpha 100 it gives 155 and turns white.
        const unsigned grey = (p[0] + p[1] + p[2]) / 3 + (255 - a);
        bBlack = grey < 128;
      } else {
        // Doubled coordinates put the centre between pixels 7 and 8, where dx is -1 and 1. The
        // limit 100 is then a radius of 5 pixels: in row 8, x = 12 gives 81 + 1 = 82 and is black,
        // x = 13 gives 121 + 1 and stays white.
        const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
        bBlack = dx * dx + dy * dy <= 100;
      }
      dib.GetRow(y)[x] = bBlack ? 0x000000u : 0xFFFFFFu;
    }
  }
  ToolbarColorMap map{};
  map[0] = SColorMapEntry{RGB(0, 0, 0), crBlack};
  map[1] = SColorMapEntry{RGB(255, 255, 255), crWhite};
  KApplyColorMap(dib, map);
  return bDrawn;
}

CTimelineDlg2* GetTimelineDlg() { return g_pTimelineDlg; }

CTimelineDlg2::CTimelineDlg2() { m_track.SetDialog(this); }

// Repeats the unregistering of DestroyWindow for a dialog that is deleted without that call.
CTimelineDlg2::~CTimelineDlg2() {
  if (g_pTimelineDlg == this) g_pTimelineDlg = nullptr;
  if (KGetTimelineClockHost() == this) KSetTimelineClockHost(nullptr);
}

BOOL CTimelineDlg2::OnInitDialog() {
  CDynamicDialog::OnInitDialog();
  if (CWnd* pTemplateTree = GetDlgItem(IDC_TIMELINE_TREE)) {
    RECT rc;
    pTemplateTree->GetWindowRect(&rc);
    // The right edge the template gives the tree becomes the leftmost x that MoveSplitter accepts.
    m_nMinSplitter = rc.right;
  }
  m_placeholder.SubclassDlgItem(IDC_TIMELINE_TREE, this);
  // The placeholder only fills the space while no drawing's tree is shown, so it takes no input.
  m_placeholder.EnableWindow(FALSE);
  if (CWnd* pTracks = GetDlgItem(IDC_TIMELINE_TRACKS)) {
    RECT rc;
    pTracks->GetWindowRect(&rc);
    // Hidden but not destroyed: its rectangle places the track window here, and FirstHeight reads
    // it again later.
    pTracks->ShowWindow(SW_HIDE);
    if (m_track.Create(this, rc, CTimelineWnd2::kControlID, "", EPeerKind::kSelfPainted)) {
      m_track.ModifyStyle(0, WS_HSCROLL);
      m_track.ShowScrollBar(SB_HORZ, TRUE);
      m_track.ShowWindow(SW_SHOW);
    }
  }
  m_ruler.SetTrack(&m_track);
  m_ruler.SubclassDlgItem(IDC_TIMELINE_RULER, this);
  // The field holds the scale divided by 100, and OnChangeZoom multiplies it back: 1.00 stands for
  // 100 pixels a second.
  m_zoom.Create(IDC_TIMELINE_ZOOM, this, 0.01, 100.0, m_track.GetScale() * 0.01, 2);
  m_zoom.EnableWindow(FALSE);
  m_toggle.SubclassDlgItem(IDC_TIMELINE_MODE, this);
  m_toggle.ModifyStyle(0, BS_PUSHLIKE);
  RebuildToggleImages();
  m_toggle.EnableWindow(FALSE);
  // The toggle records animations: its tooltip says so, as the toolbars' buttons name theirs.
  if (m_tips.Create(this)) {
    const std::string strTip = KLoadTooltip(IDS_TIMELINE_MODE);
    if (!strTip.empty()) m_tips.AddTool(&m_toggle, strTip.c_str());
  }
  // Registered only after the controls are set up, so callers that reach the dialog through the
  // global or as clock host find them in place.
  g_pTimelineDlg = this;
  KSetTimelineClockHost(this);
  RecalcLayout();
  return TRUE;
}

BOOL CTimelineDlg2::PreTranslateMessage(MSG* pMsg) {
  if (m_tips.m_hWnd) m_tips.RelayEvent(pMsg);
  return CDynamicDialog::PreTranslateMessage(pMsg);
}

// Unregisters first, so nothing finds the dialog through the globals while its trees go. The tree
// windows are destroyed before the map deletes their objects, and the current tree, a plain
// pointer into that map, is cleared with it.
BOOL CTimelineDlg2::DestroyWindow() {
  if (m_tips.m_hWnd) m_tips.DestroyWindow();
  if (g_pTimelineDlg == this) g_pTimelineDlg = nullptr;
  if (KGetTimelineClockHost() == this) KSetTimelineClockHost(nullptr);
  for (auto& [pDocument, pTree] : m_trees)
    if (pTree->m_hWnd) pTree->DestroyWindow();
  m_trees.clear();
  m_pCurrentTree = nullptr;
  return CDynamicDialog::DestroyWindow();
}

bool CTimelineDlg2::IsAnimationModeChecked() const { return m_toggle.m_hWnd && m_toggle.GetCheck() != 0; }

// The track window holds the current time, so a question about time needs that window as well as
// the dialog.
bool CTimelineDlg2::HasClockWindow(bool bForTime) const { return m_hWnd && (!bForTime || m_track.m_hWnd); }

void CTimelineDlg2::SetActiveTime(double dSeconds, bool bRedraw) {
  if (m_track.m_hWnd) m_track.SetCurrentTime(dSeconds, bRedraw);
}

// Does for a state set from code what OnClickAnimationMode does after a click: new picture, then
// ruler and tracks repainted.
void CTimelineDlg2::SetModeChecked(bool bChecked) {
  if (!m_toggle.m_hWnd) return;
  m_toggle.SetCheck(bChecked ? 1 : 0);
  RebuildToggleImages();
  if (m_ruler.m_hWnd) m_ruler.Invalidate(FALSE);
  if (m_track.m_hWnd) m_track.Invalidate(FALSE);
}

void CTimelineDlg2::RebuildToggleImages() {
  // The pictures depend on the system colours only: drawn again when those change, so a
  // document switch or a click only picks one (and closing at exit parses nothing).
  const std::array<COLORREF, 3> colors{KSysColor(COLOR_BTNFACE), KSysColor(COLOR_BTNTEXT), KSysColor(COLOR_BTNHIGHLIGHT)};
  // The stored colours start as CLR_INVALID, so the first call makes both pictures. Later calls
  // with the same three colours skip to choosing the one for the check state.
  if (colors != m_toggleColors) {
    CDib32 dib;
    KMakeTimelineModeImage(IDB_TIMELINE_MODE_OFF, colors[0], colors[1], dib);
    KSetControlBitmap(IDB_TIMELINE_MODE_OFF, SCtlPicture::FromDib(dib, CLR_INVALID));
    KMakeTimelineModeImage(IDB_TIMELINE_MODE_ON, colors[2], RGB(255, 0, 0), dib);
    KSetControlBitmap(IDB_TIMELINE_MODE_ON, SCtlPicture::FromDib(dib, CLR_INVALID));
    m_toggleColors = colors;
  }
  m_nToggleImage = IsAnimationModeChecked() ? IDB_TIMELINE_MODE_ON : IDB_TIMELINE_MODE_OFF;
  if (m_toggle.m_hWnd) {
    m_toggle.LoadBitmap(m_nToggleImage);
    m_toggle.Invalidate(FALSE);
  }
}

CDOMTreeCtrl* CTimelineDlg2::GetTreeOf(CSorvaleDoc* pDocument) const {
  auto it = m_trees.find(pDocument);
  return it == m_trees.end() ? nullptr : it->second.get();
}

void CTimelineDlg2::EnableForDocument(bool bEnable) {
  if (m_zoom.m_hWnd) m_zoom.EnableWindow(bEnable);
  if (m_toggle.m_hWnd) m_toggle.EnableWindow(bEnable);
}

// Takes one of three paths. Null hides the current tree and shows the placeholder; a closing
// drawing loses its tree; any other drawing gets its tree, created on first use, in place of the
// one shown. Each path starts by clearing the toggle, so the animation mode does not carry over to
// another drawing.
void CTimelineDlg2::SwitchDocument(CSorvaleDoc* pDocument, bool bClosing) {
  if (!m_hWnd) return;
  m_placeholder.ShowWindow(SW_HIDE);
  if (m_ruler.m_hWnd) m_ruler.Invalidate(FALSE);
  if (m_toggle.m_hWnd) {
    m_toggle.SetCheck(0);
    RebuildToggleImages();
  }
  if (!pDocument) {
    EnableForDocument(false);
    if (m_pCurrentTree && m_pCurrentTree->m_hWnd) m_pCurrentTree->ShowWindow(SW_HIDE);
    m_pCurrentTree = nullptr;
    m_placeholder.ShowWindow(SW_SHOW);
    return;
  }
  if (!bClosing) {
    CVectorAnimationManager& manager = pDocument->GetAnimationManager();
    // A context of the right type is kept, so a drawing that gets the focus again does not lose
    // it; a missing one or one of another type is replaced.
    if (!dynamic_cast<CAnimContext*>(manager.GetContext())) manager.SetContext(std::make_unique<CAnimContext>(pDocument));
  }
  if (bClosing) {
    auto it = m_trees.find(pDocument);
    if (it != m_trees.end()) {
      if (m_pCurrentTree == it->second.get()) m_pCurrentTree = nullptr;
      // The tree leaves the map before its window is destroyed, so layout code running during the
      // destruction no longer meets it.
      std::unique_ptr<CDOMTreeCtrl> pTree = std::move(it->second);
      m_trees.erase(it);
      if (pTree->m_hWnd) pTree->DestroyWindow();
    }
    // While other drawings still have trees the placeholder stays hidden; it returns only when the
    // last tree is gone.
    if (!m_pCurrentTree) m_placeholder.ShowWindow(m_trees.empty() ? SW_SHOW : SW_HIDE);
    EnableForDocument(false);
    if (m_track.m_hWnd) m_track.Invalidate(FALSE);
    return;
  }
  EnableForDocument(true);
  CDOMTreeCtrl* pTree = GetTreeOf(pDocument);
  if (!pTree) {
    RECT rc;
    // The placeholder's rectangle is right for a new tree even while hidden, because RecalcLayout
    // and MoveSplitter move it along with the trees.
    m_placeholder.GetWindowRect(&rc);
    std::unique_ptr<CDOMTreeCtrl> pNew = std::make_unique<CTimelineTree>(pDocument, m_track);
    // If creation fails, the new object is deleted at the end of this block and pTree stays null,
    // so the placeholder is shown further down.
    if (pNew->Create(WS_CHILD | WS_VISIBLE | kTreeStyles, rc, this, IDC_TIMELINE_TREE)) {
      pTree = pNew.get();
      m_trees[pDocument] = std::move(pNew);
      pTree->ShowWindow(SW_HIDE);
    }
  }
  if (pTree != m_pCurrentTree) {
    if (m_pCurrentTree && m_pCurrentTree->m_hWnd) m_pCurrentTree->ShowWindow(SW_HIDE);
    m_pCurrentTree = pTree;
    if (pTree) pTree->ShowWindow(SW_SHOW);
  }
  if (!m_pCurrentTree) m_placeholder.ShowWindow(SW_SHOW);
  RecalcLayout();
  if (m_track.m_hWnd) {
    m_track.UpdateScrollRange(0);
    m_track.Invalidate(FALSE);
  }
}

// Moves right and bottom edges only, leaving left and top where the template or MoveSplitter put
// them. With a pane top of 30 and a client bottom of 70, the pane ends at 30 + 64 = 94 and its
// last 24 pixels are cut off.
void CTimelineDlg2::RecalcLayout() {
  if (!m_hWnd) return;
  RECT rcClient;
  GetClientRect(&rcClient);
  // The trees and the tracks keep room for their scroll bars and a row even in a low bar: what
  // does not fit is cut off at the dialog's edge rather than squeezed below a scroll bar's size.
  auto stretch = [&](CWnd* pWnd, bool bRight, bool bBottom) {
    if (!pWnd || !pWnd->m_hWnd) return;
    RECT rc;
    pWnd->GetWindowRect(&rc);
    if (bRight) rc.right = std::max(rc.left, rcClient.right);
    if (bBottom) rc.bottom = std::max(rc.top + kMinPaneHeight, rcClient.bottom);
    pWnd->MoveWindow(rc);
  };
  stretch(&m_placeholder, false, true);
  for (auto& [pDocument, pTree] : m_trees) stretch(pTree.get(), false, true);
  stretch(&m_track, true, true);
  stretch(&m_ruler, true, false);
}

void CTimelineDlg2::OnSize(UINT nType, int cx, int cy) {
  CDynamicDialog::OnSize(nType, cx, cy);
  RecalcLayout();
}

BOOL CTimelineDlg2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const WORD nCode = HIWORD(wParam);
  if (nID == IDC_TIMELINE_ZOOM) {
    if (nCode == EN_CHANGE) OnChangeZoom();
    return TRUE;
  }
  if (nID == IDC_TIMELINE_MODE) {
    if (nCode == BN_CLICKED) OnClickAnimationMode();
    return TRUE;
  }
  if (nID == IDOK || nID == IDCANCEL || (nID >= 3286 && nID <= 3289)) return TRUE;  // Enter and Escape stay inert
  return CDynamicDialog::OnCommand(wParam, lParam);
}

// Zooms around a fixed time: the one under the pointer if the pointer is over the tracks, else the
// current time. If that time moves from x = 200 to x = 400 at the new scale, the scroll position
// grows by 200 to bring it back under the same pixel.
void CTimelineDlg2::OnChangeZoom() {
  if (!m_track.m_hWnd || m_bSettingZoom) return;
  const double dScale = m_zoom.GetDValue() * 100.0;
  // Written as a negated comparison so that a value that is not a number is turned away too.
  if (!(dScale > 0) || dScale == m_track.GetScale()) return;
  double dAnchor = GetActiveDocumentTime();
  POINT pt;
  RECT rc;
  m_track.GetClientRect(&rc);
  if (GetCursorPos(&pt)) {
    m_track.ScreenToClient(&pt);
    if (PtInRect(&rc, pt)) dAnchor = m_track.XToTime(pt.x);
  }
  const int nOldX = m_track.XOf(dAnchor);
  m_track.SetScale(dScale);
  const int nNewX = m_track.XOf(dAnchor);
  m_track.SetScrollPos(SB_HORZ, m_track.GetScrollPos(SB_HORZ) + nNewX - nOldX, TRUE);
  if (m_ruler.m_hWnd) m_ruler.Invalidate(FALSE);
  m_track.Invalidate(FALSE);
}

void CTimelineDlg2::OnClickAnimationMode() {
  RebuildToggleImages();
  if (m_ruler.m_hWnd) m_ruler.Invalidate(FALSE);
  if (m_track.m_hWnd) m_track.Invalidate(FALSE);
}

void CTimelineDlg2::OnDocViewChange(const CUIHintDocViewChange&) {
  if (m_hWnd) Invalidate(FALSE);
}

void CTimelineDlg2::OnDOMChange(const CUIHintDOMChange&) {
  if (m_hWnd) Invalidate(FALSE);
}

void CTimelineDlg2::OnDocFocusChange(const CUIHintDocFocusChange& hint) {
  if (!m_hWnd) return;
  if (m_toggle.m_hWnd) m_toggle.SetCheck(0);
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  bool bIsDrawing = false;
  CSorvaleDoc* pDrawing = hint.m_pDoc && hooks.pfnSvgDocumentOf ? hooks.pfnSvgDocumentOf(hint.m_pDoc, &bIsDrawing) : nullptr;
  // A drawing's Source or Preview tab taking the focus shows that drawing's tree, greyed, as
  // the DOM palette does.
  if (pDrawing && (bIsDrawing || (hint.m_bActivated && !hint.m_bClosing))) SwitchDocument(pDrawing, hint.m_bClosing);
  // SwitchDocument has enabled the controls for the tree it showed. They are greyed again here
  // unless a drawing itself is active, which leaves the tree of a Source or Preview tab visible
  // but disabled.
  const bool bActive = KTimelineActiveDocument() != nullptr && m_pCurrentTree != nullptr;
  EnableForDocument(bActive);
  if (m_pCurrentTree && m_pCurrentTree->m_hWnd) {
    m_pCurrentTree->EnableWindow(bActive);
    // Changes made while the tree was put aside (another drawing or tab shown) reach it now.
    if (bActive) m_pCurrentTree->CatchUp();
  }
}

// The splitter
// ============================================================================================

bool CTimelineDlg2::InSplitter(POINT pt, bool bWithinTreeHeight) const {
  if (!m_pCurrentTree || !m_pCurrentTree->m_hWnd || !m_track.m_hWnd) return false;
  RECT rcTree, rcTrack;
  m_pCurrentTree->GetWindowRect(&rcTree);
  m_track.GetWindowRect(&rcTrack);
  if (pt.x < rcTree.right || pt.x > rcTrack.left) return false;
  // The cursor changes only beside the tree, whereas a press passes false and can grab the
  // splitter at any height.
  return !bWithinTreeHeight || (pt.y >= rcTree.top && pt.y < rcTree.bottom);
}

// Keeps a gap around the splitter that InSplitter tests: for x = 200 the trees end at 198 and the
// tracks start at 201. All trees move, hidden ones too, so a later switch needs no correction. The
// toggle keeps its width and follows the trees' right edge, and the zoom field takes up the
// difference.
void CTimelineDlg2::MoveSplitter(int x) {
  x = std::max(x, m_nMinSplitter);
  RECT rcTree;
  m_placeholder.GetWindowRect(&rcTree);
  rcTree.right = x - 2;
  m_placeholder.MoveWindow(rcTree);
  for (auto& [pDocument, pTree] : m_trees) {
    RECT rc;
    pTree->GetWindowRect(&rc);
    rc.right = x - 2;
    pTree->MoveWindow(rc);
  }
  if (m_toggle.m_hWnd) {
    RECT rcToggle, rcZoom;
    m_toggle.GetWindowRect(&rcToggle);
    // The comma expression fills rcZoom before its right edge is read. Without a zoom window
    // rcZoom stays unset, and the block below that uses it is skipped.
    const LONG nGap = m_zoom.m_hWnd ? (m_zoom.GetWindowRect(&rcZoom), rcToggle.left - rcZoom.right) : 0;
    const LONG cx = rcToggle.right - rcToggle.left;
    rcToggle.right = x - 2;
    rcToggle.left = rcToggle.right - cx;
    m_toggle.MoveWindow(rcToggle);
    if (m_zoom.m_hWnd) {
      rcZoom.right = std::max(rcZoom.left, rcToggle.left - nGap);
      m_zoom.MoveWindow(rcZoom);
    }
  }
  for (CWnd* pWnd : {static_cast<CWnd*>(&m_track), static_cast<CWnd*>(&m_ruler)}) {
    if (!pWnd->m_hWnd) continue;
    RECT rc;
    pWnd->GetWindowRect(&rc);
    // Far to the right the pane shrinks to zero width instead of getting its left edge past its
    // right one.
    rc.left = std::min<LONG>(x + 1, rc.right);
    pWnd->MoveWindow(rc);
  }
}

void CTimelineDlg2::OnLButtonDown(UINT nFlags, POINT pt) {
  if (!InSplitter(pt, false)) {
    CDynamicDialog::OnLButtonDown(nFlags, pt);
    return;
  }
  KTimelineDragLoop(this, [this](POINT client, bool, bool) { MoveSplitter(client.x); }, true);
}

BOOL CTimelineDlg2::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  POINT pt;
  if (GetCursorPos(&pt)) {
    ScreenToClient(&pt);
    if (InSplitter(pt, true)) {
      SetCursor(LoadCursor(IDC_SIZEWE));
      // TRUE ends the handling here; the default would put the ordinary cursor back.
      return TRUE;
    }
  }
  return CDynamicDialog::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CTimelineDlg2::OnEraseBkgnd(CDC* pDC) {
  if (!pDC) return TRUE;
  RECT rc;
  GetClientRect(&rc);
  // Without a track window this stays empty, so the first three fills have no area and the last
  // one covers the whole client area.
  RECT rcTrack{0, 0, 0, 0};
  if (m_track.m_hWnd) m_track.GetWindowRect(&rcTrack);
  const COLORREF cr = KSysColor(COLOR_BTNFACE);
  // Everything but the tracks, which paint themselves whole.
  pDC->FillSolidRect(rc.left, rc.top, rc.right - rc.left, rcTrack.top - rc.top, cr);
  pDC->FillSolidRect(rc.left, rcTrack.top, rcTrack.left - rc.left, rcTrack.bottom - rcTrack.top, cr);
  pDC->FillSolidRect(rcTrack.right, rcTrack.top, rc.right - rcTrack.right, rcTrack.bottom - rcTrack.top, cr);
  pDC->FillSolidRect(rc.left, rcTrack.bottom, rc.right - rc.left, rc.bottom - rcTrack.bottom, cr);
  return TRUE;
}

LRESULT CTimelineDlg2::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_SYSCOLORCHANGE) {
    const LRESULT lResult = CDynamicDialog::WindowProc(nMsg, wParam, lParam);
    RebuildToggleImages();
    return lResult;
  }
  return CDynamicDialog::WindowProc(nMsg, wParam, lParam);
}

// The bar
// ============================================================================================

CTimelineBar::CTimelineBar() : m_pDlg(std::make_unique<CTimelineDlg2>()) { SetDialog(m_pDlg.get(), kDialogID); }

BOOL CTimelineBar::Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  if (!cdxCDynamicBar::Create(pszTitle, pParentWnd, nID, dwStyle)) return FALSE;
  RECT rc;
  GetWindowRect(&rc);
  // Only ever shrinks what the base class created: a bar 800 wide becomes 330, one 200 wide stays
  // so.
  MoveWindow(RECT{rc.left, rc.top, rc.left + std::min<LONG>(rc.right - rc.left, kFirstWidth),
                  rc.top + std::min<LONG>(rc.bottom - rc.top, FirstHeight())});
  return TRUE;
}

int CTimelineBar::FirstHeight() const {
  // The ruler (the tracks' top in the dialog), then three rows of the tree, each as tall as its
  // text or its icons, and the tracks' own scroll bar.
  RECT rcTracks{0, 0, 0, 0};
  if (CWnd* pTracks = m_pDlg->m_hWnd ? m_pDlg->GetDlgItem(IDC_TIMELINE_TRACKS) : nullptr) {
    RECT rcBar;
    GetWindowRect(&rcBar);
    pTracks->GetWindowRect(&rcTracks);
    OffsetRect(&rcTracks, 0, -rcBar.top);
  }
  const int nRow = std::max<int>({KMeasureControlText("Ag").cy + 2, CDOMTreeCtrl::GetIconSize(), 16});
  VUiHost* pHost = KGetUiHost();
  const int nScrollBar = pHost ? pHost->GetSystemMetrics(SM_CYHSCROLL) : 16;
  // With the tracks' top at 40, rows of 16 and a scroll bar of 16 this gives 40 + 48 + 16 + 4 =
  // 108. Before the dialog has a window the top counts as 0.
  return std::max<int>(kFirstHeight, rcTracks.top + 3 * nRow + nScrollBar + 4);
}

CTimelineBar::~CTimelineBar() {
  // The dialog goes before the bar that contains it, so its own DestroyWindow runs and releases
  // the trees first.
  if (m_pDlg->m_hWnd) m_pDlg->DestroyWindow();
  if (m_hWnd) DestroyWindow();
}
