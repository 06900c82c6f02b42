/*
 * Holds the models of a frame's toolbars and status bar and tells the peer of changes so that the
 * display can follow. Toolbar clicks go to the owner frame's ExecuteCommand, while OnUpdateCmdUI
 * asks for the update handler of each button's command, whose answer comes back through CToolCmdUI
 * into the button's state bits. Status bar panes get their first text and width from
 * SetIndicators, may be altered by index later, and are positioned on demand by GetItemRect.
 */
#include "platform/ui/core/CControlBar.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/Resources.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CFrameWnd* CControlBar::GetOwnerFrame() const {
  for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent())
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd)) return pFrame;
  return nullptr;
}

SBarPlace CControlBar::GetPlace() const {
  // Id and shown state are read from the window, since m_place does not keep them current.
  SBarPlace place = m_place;
  place.nID = GetDlgCtrlID();
  place.bShown = IsWindowVisible();
  return place;
}

void CControlBar::UpdatePlaceFromPeer() {
  // The query starts from the current place, and a refused one changes nothing. The answer goes
  // straight into m_place, because SetPlace would report the peer's own move back to it.
  SBarPlace place = GetPlace();
  if (!m_pPeer || !m_pPeer->QueryPlace(place)) return;
  m_place.nSide = place.nSide;
  m_place.nRow = place.nRow;
  m_place.nPos = place.nPos;
  m_place.bFloating = place.bFloating;
  m_place.rcFloat = place.rcFloat;
  if (place.bShown != (IsWindowVisible() != FALSE)) ShowWindow(place.bShown ? SW_SHOW : SW_HIDE);
}

void CControlBar::SetPlace(const SBarPlace& place) {
  m_place.nSide = place.nSide;
  m_place.nRow = place.nRow;
  m_place.nPos = place.nPos;
  m_place.bFloating = place.bFloating;
  m_place.rcFloat = place.rcFloat;
  if (m_pPeer) m_pPeer->PlaceChanged();
}

namespace {

// The state of a toolbar button while its update handler runs.
class CToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    // m_pOther must be the toolbar itself; OnUpdateCmdUI sets it before the first update.
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    const UINT nState = pBar->GetButtonState(static_cast<int>(m_nIndex));
    // Only the enabled bit changes: 0x05, checked and enabled, becomes 0x01 when disabled.
    pBar->SetButtonState(static_cast<int>(m_nIndex), bOn ? nState | TBSTATE_ENABLED : nState & ~TBSTATE_ENABLED);
    m_bEnableChanged = true;
  }
  void SetCheck(int nCheck) override {
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    const UINT nState = pBar->GetButtonState(static_cast<int>(m_nIndex));
    pBar->SetButtonState(static_cast<int>(m_nIndex), nCheck ? nState | TBSTATE_CHECKED : nState & ~TBSTATE_CHECKED);
  }
  void SetText(const char* /*pszText*/) override {}
};

}  // namespace

BOOL CToolBar::CreateEx(CWnd* pParentWnd, UINT nID) {
  return Create(pParentWnd, RECT{0, 0, 0, 0}, nID, "", EPeerKind::kToolBar);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const SToolbarResource* pResource = KFindResourceToolbar(nIDResource);
  if (!pResource) return FALSE;
  m_sizeButton = SIZE{pResource->cx, pResource->cy};
  m_buttons.clear();
  int nImage = 0;
  for (UINT nID : pResource->buttons) {
    SToolButton button;
    button.nID = nID;
    button.nState = nID ? static_cast<UINT>(TBSTATE_ENABLED) : 0u;
    // Separators take no image: ids 7, 0, 8 get images 0, -1, 1.
    button.nImage = nID ? nImage++ : -1;
    m_buttons.push_back(button);
  }
  if (m_pPeer) m_pPeer->ModelChanged();
  return TRUE;
}

void CToolBar::SetImages(const CDib32& images) {
  m_images.Destroy();
  if (!images.IsEmpty() && m_images.Create(images.GetWidth(), images.GetHeight()) == 0)
    for (int y = 0; y < images.GetHeight(); ++y)
      std::copy_n(images.GetRow(y), images.GetWidth(), m_images.GetRow(y));
  if (m_pPeer) m_pPeer->ModelChanged();
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].nID : 0;
}

int CToolBar::CommandToIndex(UINT nID) const {
  // Separators carry id 0, so without this a search for 0 would find the first of them.
  if (nID == 0) return -1;
  for (int n = 0; n < GetCount(); ++n)
    if (m_buttons[static_cast<size_t>(n)].nID == nID) return n;
  return -1;
}

UINT CToolBar::GetButtonState(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].nState : 0;
}

void CToolBar::SetButtonState(int nIndex, UINT nState) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  UINT& nOld = m_buttons[static_cast<size_t>(nIndex)].nState;
  // Update handlers may set the same state over and over; stopping here spares the peer needless
  // refreshes.
  if (nOld == nState) return;
  nOld = nState;
  if (m_pPeer) m_pPeer->ModelChanged();
}

void CToolBar::OnButtonClick(int nIndex) {
  CFrameWnd* pFrame = GetOwnerFrame();
  // GetItemID gives 0 for separators and for indexes out of range, so neither sends a command.
  if (pFrame && GetItemID(nIndex)) pFrame->ExecuteCommand(GetItemID(nIndex), CN_COMMAND, true);
}

void CToolBar::OnButtonDoubleClick(int nIndex) {
  CFrameWnd* pFrame = GetOwnerFrame();
  if (pFrame && GetItemID(nIndex)) pFrame->ExecuteCommand(GetItemID(nIndex), 5, true);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
  CToolCmdUI state;
  state.m_pOther = this;
  for (int n = 0; n < GetCount(); ++n) {
    const UINT nID = GetItemID(n);
    if (nID == 0) continue;
    state.m_nID = nID;
    state.m_nIndex = static_cast<UINT>(n);
    state.DoUpdate(pTarget, bDisableIfNoHandler);
  }
}

BOOL CStatusBar::Create(CWnd* pParentWnd, UINT nID) {
  RECT rc{0, 0, 0, 0};
  if (pParentWnd) pParentWnd->GetClientRect(&rc);
  // The bar starts as a strip 20 pixels high at the bottom; in a parent only 12 high, top stays at
  // 0.
  rc.top = std::max<LONG>(0, rc.bottom - 20);
  return CWnd::Create(pParentWnd, rc, nID, "", EPeerKind::kStatusBar);
}

SIZE CStatusBar::MeasureText(const std::string& strText) const {
  SIZE size{0, 0};
  CDC dc;
  dc.GetTextExtentPoint32(strText.c_str(), -1, &size);
  return size;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // A count of 0 is valid even with a null array and leaves the bar without panes.
  if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
  m_panes.clear();
  for (int n = 0; n < nIDCount; ++n) {
    SStatusPane pane;
    pane.nID = lpIDArray[n];
    if (pane.nID) pane.strText = KLoadString(pane.nID);
    pane.cxText = MeasureText(pane.strText).cx;
    m_panes.push_back(std::move(pane));
  }
  if (m_pPeer) m_pPeer->ModelChanged();
  return TRUE;
}

// Unlike the toolbar's search, 0 is looked up too and finds the first pane with that id.
int CStatusBar::CommandToIndex(UINT nID) const {
  for (int n = 0; n < GetCount(); ++n)
    if (m_panes[static_cast<size_t>(n)].nID == nID) return n;
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, RECT* pRect) const {
  RECT rcClient;
  GetClientRect(&rcClient);
  // Emptied first so that a bad index yields an empty rectangle.
  SetRectEmpty(pRect);
  if (nIndex < 0 || nIndex >= GetCount()) return;
  int nFixed = kGap * (GetCount() - 1), nStretch = 0;
  for (const SStatusPane& pane : m_panes) {
    nFixed += pane.cxText;
    if (pane.nStyle & SBPS_STRETCH) ++nStretch;
  }
  // When widths and gaps exceed the bar this is 0, and the last panes run past its right edge.
  const int nExtra = std::max(0, static_cast<int>(rcClient.right) - nFixed);
  int x = 0;
  int nStretchSeen = 0;
  for (int n = 0; n <= nIndex; ++n) {
    const SStatusPane& pane = m_panes[static_cast<size_t>(n)];
    int cx = pane.cxText;
    if (pane.nStyle & SBPS_STRETCH) {
      // The remainder goes out one pixel at a time from the left. In a bar 205 wide with panes of
      // 50, 30 and 40, the outer two stretching, 124 is fixed and 81 extra, so the outer panes
      // become 91 and 80 and the rectangles span 0 to 91, 93 to 123 and 125 to 205. nStretch is at
      // least 1 here, as this pane was counted.
      cx += nExtra / nStretch + (nStretchSeen < nExtra % nStretch ? 1 : 0);
      ++nStretchSeen;
    }
    if (n == nIndex) {
      SetRect(pRect, x, rcClient.top, x + cx, rcClient.bottom);
      return;
    }
    x += cx + kGap;
  }
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  SStatusPane& pane = m_panes[static_cast<size_t>(nIndex)];
  if (pane.nID == nID && pane.nStyle == nStyle && pane.cxText == cxWidth) return;
  pane.nID = nID;
  pane.nStyle = nStyle;
  pane.cxText = std::max(0, cxWidth);
  if (m_pPeer) m_pPeer->ModelChanged();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  if (nIndex < 0 || nIndex >= GetCount()) {
    nID = 0;
    nStyle = 0;
    cxWidth = 0;
    return;
  }
  const SStatusPane& pane = m_panes[static_cast<size_t>(nIndex)];
  nID = pane.nID;
  nStyle = pane.nStyle;
  cxWidth = pane.cxText;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* pszText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  std::string& strText = m_panes[static_cast<size_t>(nIndex)].strText;
  const std::string strNew = pszText ? pszText : "";
  if (strText == strNew) return TRUE;
  // The pane keeps its width, whatever the new text would measure.
  strText = strNew;
  // Without bUpdate the text is stored, but the peer hears of it only with a later change.
  if (!bUpdate) return TRUE;
  if (m_pPeer) m_pPeer->ModelChanged();
  Invalidate();
  return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].strText : std::string();
}

void CStatusBar::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  // Stretching panes depend on the bar's width, so a new size moves them although no pane changed.
  if (m_pPeer) m_pPeer->ModelChanged();
}
