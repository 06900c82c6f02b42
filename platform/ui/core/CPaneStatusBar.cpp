/*
 * Runs a status bar from pane objects that a manager keeps in position order. A pane finds its
 * slot in the bar by command id, so it has an index, and can show text, only after
 * RebuildIndicators has set the ids of the enabled panes. Its Repaint hands the text to ShowText,
 * which measures it into m_extent and sets it in the bar. At WM_PAINT the manager turns the
 * extents into slot widths, repaints the panes, and lays them out once more if a width changed.
 */
#include "platform/ui/core/CPaneStatusBar.h"

#include <string>

#include <algorithm>
#include <cstdio>

#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CPaneStatusBar, CStatusBar)

namespace {
constexpr UINT kWmRButtonDown = 0x0204;
constexpr UINT kWmRButtonUp = 0x0205;
}  // namespace

VBaseStatusPane::VBaseStatusPane(UINT nID, UINT nStyle, bool bEnabled, BYTE nState)
    : m_nID(nID), m_nState(nState), m_bEnabled(bEnabled), m_nStyle(nStyle) {
  m_handlers.reserve(100);
}

bool VBaseStatusPane::RegisterHandler(UINT nMessage, std::function<void()> fnCallback) {
  // The new entry goes before an equal one, and Dispatch stops at the first match, so the handler
  // registered last for a message is the one that runs.
  auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [nMessage](const auto& h) { return h.first >= nMessage; });
  m_handlers.insert(it, {nMessage, std::move(fnCallback)});
  // The insertion shifts the entries, so a walk under way is ended; it has to start again with
  // GetFirstHandlerId.
  m_nCursor = static_cast<size_t>(-1);
  return true;
}

UINT VBaseStatusPane::GetFirstHandlerId(bool& bMore) {
  if (m_handlers.empty()) return 0;
  // The cursor names the entry to hand out next. With 1025, 1026 and 1027 registered, this call
  // answers 1025, and the two that follow answer 1026 with bMore true and 1027 with bMore false.
  m_nCursor = 1;
  bMore = m_nCursor < m_handlers.size();
  return m_handlers.front().first;
}

UINT VBaseStatusPane::GetNextHandlerId(bool& bMore) {
  if (m_nCursor >= m_handlers.size()) {
    bMore = false;
    return 0;
  }
  const UINT nMessage = m_handlers[m_nCursor++].first;
  bMore = m_nCursor < m_handlers.size();
  return nMessage;
}

void VBaseStatusPane::UpdateEnabled(UINT a, UINT b) {
  if (m_enablingMessages.empty()) return;
  auto has = [this](UINT n) {
    return n != 0 && std::find(m_enablingMessages.begin(), m_enablingMessages.end(), n) != m_enablingMessages.end();
  };
  const bool bA = has(a), bB = has(b);
  // When both messages are enabling ones, neither branch runs and the pane keeps its state. A 0
  // stands for no message and does not count.
  if (bA != bB) SetEnabled(true);
  else if (!bA) SetEnabled(false);
}

void VBaseStatusPane::Dispatch(UINT nMessage) {
  for (const auto& [nEntry, fn] : m_handlers) {
    if (nEntry != nMessage) continue;
    if (fn) fn();
    else OnMessage(nMessage);
    return;
  }
}

int VBaseStatusPane::Release() {
  // The count is copied first, because the member is gone once the pane has deleted itself.
  const int nLeft = --m_nRef;
  if (nLeft == 0) delete this;
  return nLeft;
}

int VBaseStatusPane::BarIndex() const { return m_pOwner ? m_pOwner->CommandToIndex(m_nID) : -1; }

void VBaseStatusPane::ShowText(const std::string& strText) {
  if (!m_pOwner) return;
  // Measured even when the bar has no slot for the pane, so the width is ready when it gets one.
  m_extent = m_pOwner->MeasureText(strText);
  const int nIndex = BarIndex();
  if (nIndex >= 0) m_pOwner->SetPaneText(nIndex, strText.c_str());
}

CStatusPaneManager::~CStatusPaneManager() {
  // The panes go whatever their count, so a reference from GetPane must not be used after the bar
  // is destroyed.
  for (VBaseStatusPane* pPane : m_panes) delete pPane;
}

void CStatusPaneManager::AddPane(VBaseStatusPane* pPane, int cx, int cy, int nPosition) {
  if (!pPane) return;
  pPane->m_nPosition = nPosition;
  // Among equal positions the newest pane comes first: adding position 2 to 1, 2, 3 puts it at
  // index 1.
  auto it = std::find_if(m_panes.begin(), m_panes.end(), [nPosition](VBaseStatusPane* p) { return p->m_nPosition >= nPosition; });
  pPane->m_extent = SIZE{cx, cy};
  m_indicators.push_back(pPane->GetID());
  // Must start false: GetFirstHandlerId leaves it alone for a pane without handlers, and the loop
  // below then ends after one round.
  bool bMore = false;
  for (UINT nMessage = pPane->GetFirstHandlerId(bMore);; nMessage = pPane->GetNextHandlerId(bMore)) {
    if (nMessage && std::find(m_paneMessages.begin(), m_paneMessages.end(), nMessage) == m_paneMessages.end())
      m_paneMessages.push_back(nMessage);
    if (!bMore) break;
  }
  pPane->m_pOwner = m_pBar;
  m_panes.insert(it, pPane);
}

void CStatusPaneManager::RemovePane(VBaseStatusPane* pPane) {
  if (m_panes.empty() || !pPane) return;
  // While others hold the pane, this gives back just one reference and the pane stays. Added (1)
  // and fetched with GetPane (2), it survives the first RemovePane and is taken out and deleted by
  // the second.
  if (pPane->GetRefCount() != 1) {
    pPane->Release();
    return;
  }
  auto it = std::find(m_panes.begin(), m_panes.end(), pPane);
  if (it == m_panes.end()) {
    pPane->Release();
    return;
  }
  if (pPane->GetID() != 0) {
    auto id = std::find(m_indicators.begin(), m_indicators.end(), pPane->GetID());
    if (id != m_indicators.end()) m_indicators.erase(id);
  }
  // Comes before Release, which deletes the pane and would leave a dangling pointer in the list.
  m_panes.erase(it);
  pPane->Release();
}

const std::vector<UINT>& CStatusPaneManager::CollectIndicators() {
  // Built afresh in position order, which replaces the order in which AddPane appended the ids.
  m_indicators.clear();
  for (VBaseStatusPane* pPane : m_panes)
    if (pPane->IsEnabled()) m_indicators.push_back(pPane->GetID());
  return m_indicators;
}

void CStatusPaneManager::LayOut(const std::vector<VBaseStatusPane*>& panes) {
  RECT rcClient;
  m_pBar->GetClientRect(&rcClient);
  // Each pass lays every pane out from the widths the panes had before it: a pane's new width
  // moves the panes around it, so the passes repeat until no width changes (three at most in
  // practice), and the bar never stays at a layout halfway there.
  for (int nPass = 0; nPass < 4; ++nPass) {
    bool bChanged = false;
    for (VBaseStatusPane* pPane : panes) {
      if (!pPane->IsEnabled()) continue;
      const int nIndex = m_pBar->CommandToIndex(pPane->GetID());
      if (nIndex < 0) continue;
      RECT rcItem;
      m_pBar->GetItemRect(nIndex, &rcItem);
      LONG left = rcItem.left;
      LONG right = left + pPane->m_extent.cx;
      // A pane that would pass the right edge gets the whole client width: in a client from 0 to
      // 800, left 700 and extent 150 reach 850, so it becomes 0 to 800.
      if (right > rcClient.right) {
        left = rcClient.left;
        right = rcClient.right;
      }
      SetRect(&pPane->m_rect, left, rcClient.top, right, rcClient.bottom);
      UINT nID = 0, nStyle = 0;
      int cx = 0;
      m_pBar->GetPaneInfo(nIndex, nID, nStyle, cx);
      // Skipping an unchanged slot is what lets the passes stop early, as bChanged then stays
      // false.
      if (cx == right - left && nStyle == pPane->GetStyle()) continue;
      bChanged = true;
      m_pBar->SetPaneInfo(nIndex, pPane->GetID(), pPane->GetStyle(), right - left);
    }
    if (!bChanged) break;
  }
}

void CStatusPaneManager::Paint() {
  const std::vector<VBaseStatusPane*> panes(m_panes);
  // Showing a pane's text measures it: a text that changed its width (the first one a pane
  // shows, at start-up) is laid out once more, or the pane would keep the old width until the
  // next paint.
  for (int nRound = 0; nRound < 2; ++nRound) {
    LayOut(panes);
    bool bResized = false;
    for (VBaseStatusPane* pPane : panes) {
      if (!pPane->IsEnabled()) continue;
      // Read before Repaint, because ShowText overwrites the extent with the new measurement.
      const LONG cxBefore = pPane->m_extent.cx;
      pPane->Repaint();
      bResized = bResized || pPane->m_extent.cx != cxBefore;
    }
    if (!bResized) break;
  }
}

void CPaneStatusBar::AddPane(VBaseStatusPane* pPane, int cx, int cy, int nPosition) { m_manager.AddPane(pPane, cx, cy, nPosition); }

void CPaneStatusBar::RebuildIndicators() {
  const std::vector<UINT> ids = m_manager.CollectIndicators();
  // Has to precede the loop, since CommandToIndex and the panes' own ApplyPaneInfo look their
  // slots up among these ids.
  SetIndicators(ids.data(), static_cast<int>(ids.size()));
  for (VBaseStatusPane* pPane : m_manager.GetPanes()) {
    if (!pPane->IsEnabled()) continue;
    pPane->ApplyPaneInfo();
    const int nIndex = CommandToIndex(pPane->GetID());
    // Runs after ApplyPaneInfo, so the pane's own style wins: a new position pane asks for
    // SBPS_NOBORDERS there and gets SBPS_STRETCH back here. A pane not laid out yet has width 0
    // until the next paint.
    if (nIndex >= 0)
      SetPaneInfo(nIndex, pPane->GetID(), pPane->GetStyle(), pPane->GetRect().right - pPane->GetRect().left);
  }
  Invalidate();
}

void CPaneStatusBar::RemovePane(VBaseStatusPane* pPane) {
  m_manager.RemovePane(pPane);
  RebuildIndicators();
}

VBaseStatusPane* CPaneStatusBar::GetPane(UINT nID) {
  for (VBaseStatusPane* pPane : m_manager.GetPanes()) {
    if (pPane->GetID() != nID) continue;
    pPane->AddRef();
    return pPane;
  }
  return nullptr;
}

LRESULT CPaneStatusBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const UINT nFlags = static_cast<UINT>(wParam);
  // The cast to short keeps the sign, so a low word of 0xFFFB is read as -5 and not 65531.
  const int x = static_cast<short>(LOWORD(static_cast<WPARAM>(lParam)));
  const int y = static_cast<short>(HIWORD(static_cast<WPARAM>(lParam)));
  switch (nMsg) {
    // Comes before the base class handles the message, so that it works with the new widths and
    // texts.
    case WM_PAINT: m_manager.Paint(); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case kWmRButtonDown:
    case kWmRButtonUp:
      // Each enabled pane gets the click wherever it fell, so a handler must compare x and y with
      // its own rectangle. The loop runs over a copy, as a handler may change the list.
      for (VBaseStatusPane* pPane : std::vector<VBaseStatusPane*>(m_manager.GetPanes())) {
        if (!pPane->IsEnabled()) continue;
        if (nMsg == WM_LBUTTONDOWN) pPane->OnLButtonDown(nFlags, x, y);
        else if (nMsg == WM_LBUTTONUP) pPane->OnLButtonUp(nFlags, x, y);
        else if (nMsg == kWmRButtonDown) pPane->OnRButtonDown(nFlags, x, y);
        else pPane->OnRButtonUp(nFlags, x, y);
      }
      break;
    default: break;
  }
  return CStatusBar::WindowProc(nMsg, wParam, lParam);
}

// A virtual call in a constructor runs this class's version, so a derived pane has to register
// further messages itself.
CPositionPane::CPositionPane(UINT nID) : VBaseStatusPane(nID, SBPS_STRETCH | SBPS_NOBORDERS, true, 0) { RegisterMessages(); }

bool CPositionPane::RegisterMessages() {
  // The empty callback makes Dispatch fall back to OnMessage.
  for (UINT nMessage : {kPaneMsgNoPosition, kPaneMsgPosition, kPaneMsgKeepText})
    if (!RegisterHandler(nMessage, nullptr)) return false;
  return true;
}

bool CPositionPane::OnMessage(UINT nMessage) {
  switch (nMessage) {
    case kPaneMsgNoPosition: m_nState = 0; m_strText.clear(); break;
    case kPaneMsgPosition: m_nState = 1; m_strText.clear(); break;
    case kPaneMsgKeepText: m_nState = 0; break;
    default: Repaint(); return false;
  }
  Repaint();
  return true;
}

void CPositionPane::ApplyPaneInfo() {
  const int nIndex = BarIndex();
  if (nIndex >= 0) m_pOwner->SetPaneInfo(nIndex, m_nID, SBPS_NOBORDERS, m_rect.right - m_rect.left);
}

void CPositionPane::OnMouseMove(UINT /*nFlags*/, int x, int y) { SetPosition(x, y); }

void CPositionPane::SetPosition(int x, int y) {
  m_x = x;
  m_y = y;
  char sz[64];
  std::snprintf(sz, sizeof sz, "(%d, %d)", x, y);
  m_strText = sz;
  Repaint();
}

void CPositionPane::SetDragRect(int nLeft, int nTop, int nRight, int nBottom) {
  const int cx = nRight > nLeft ? nRight - nLeft : nLeft - nRight;
  const int cy = nBottom > nTop ? nBottom - nTop : nTop - nBottom;
  // A zero side gives 0.0 instead of a division by zero, and the cast avoids integer division.
  // Dragging from (100, 50) to (40, 30) gives 60 x 20 and 3.000.
  const double dRatio = cx == 0 || cy == 0 ? 0.0 : static_cast<double>(cx) / cy;
  char sz[160];
  std::snprintf(sz, sizeof sz, "  (%d, %d) -> (%d, %d) = (%d x %d)(%.3f)", nLeft, nTop, nRight, nBottom, cx, cy, dRatio);
  m_strText = sz;
  Repaint();
}

// An empty text shows the help prompt only outside coordinates mode; within it the pane stays
// blank until SetPosition or SetDragRect fills it.
void CPositionPane::Repaint() { ShowText(m_nState != 0 || !m_strText.empty() ? m_strText : KLoadString(kIdsHelpPrompt)); }

CImagePane::CImagePane(UINT nID) : VBaseStatusPane(nID, SBPS_NORMAL, true, 0) { RegisterMessages(); }

bool CImagePane::RegisterMessages() {
  RegisterHandler(kPaneMsgImage, nullptr);
  RegisterHandler(kPaneMsgNoImage, nullptr);
  return true;
}

bool CImagePane::OnMessage(UINT nMessage) {
  if (nMessage == kPaneMsgNoImage) m_nState = 0;
  else if (nMessage == kPaneMsgImage) m_nState = 1;
  Repaint();
  return true;
}

void CImagePane::ApplyPaneInfo() {
  const int nIndex = BarIndex();
  if (nIndex >= 0) m_pOwner->SetPaneInfo(nIndex, m_nID, SBPS_NOBORDERS, m_rect.right - m_rect.left);
}

void CImagePane::Repaint() {
  // Overwrites a text given by SetText, so kPaneMsgImage must set the state to 1 before the next
  // repaint for that text to show.
  if (m_nState == 0) m_strText = KLoadString(kIdsImageNone);
  ShowText(m_strText);
}

CProgressPane::CProgressPane(UINT nID) : VBaseStatusPane(nID, SBPS_STRETCH, false, 1) {}

void CProgressPane::ApplyPaneInfo() {
  if (!m_pOwner) return;
  const int nIndex = BarIndex();
  if (nIndex < 0) return;
  CPaneStatusBar::SProgress& progress = m_pOwner->GetProgress();
  // The rectangle and id are taken once; later calls show the control again and reset its range,
  // but leave nPos as it was.
  if (!progress.bCreated) {
    m_pOwner->GetItemRect(nIndex, &m_rect);
    progress.bCreated = true;
    progress.nPaneID = m_nID;
    progress.rect = m_rect;
  }
  progress.bVisible = true;
  progress.nLower = 0;
  progress.nUpper = 100;
  progress.nStep = 1;
  m_pOwner->ProgressChanged();
}

void CProgressPane::SetEnabled(bool bEnabled) {
  if (m_pOwner && m_pOwner->GetProgress().bCreated) {
    // Hidden on enabling too: ApplyPaneInfo is what shows it again, so enabling needs a
    // RebuildIndicators after it.
    m_pOwner->GetProgress().bVisible = false;
    m_pOwner->ProgressChanged();
  }
  VBaseStatusPane::SetEnabled(bEnabled);
}

CColumnLinePane::CColumnLinePane(UINT nID) : VBaseStatusPane(nID, SBPS_NOBORDERS, true, 0) { RegisterMessages(); }

bool CColumnLinePane::RegisterMessages() {
  if (!RegisterHandler(kPaneMsgColumnLine, nullptr)) return false;
  return RegisterHandler(kPaneMsgKeepText, nullptr);
}

bool CColumnLinePane::OnMessage(UINT nMessage) {
  if (nMessage == kPaneMsgColumnLine) {
    m_nState = 0;
    m_strText.clear();
    if (const int nIndex = BarIndex(); nIndex >= 0) m_pOwner->SetPaneInfo(nIndex, m_nID, SBPS_NOBORDERS, m_rect.right - m_rect.left);
    m_nStyle = SBPS_NOBORDERS;
    // Carries on into the next branch, so clearing the pane also collapses its slot.
    nMessage = kPaneMsgKeepText;
  }
  if (nMessage == kPaneMsgKeepText) {
    m_nState = 0;
    m_extent = SIZE{0, 0};
    if (const int nIndex = BarIndex(); nIndex >= 0) m_pOwner->SetPaneInfo(nIndex, m_nID, SBPS_NOBORDERS, 0);
    m_nStyle = SBPS_NOBORDERS;
    // Measures the text again, so a kept text gets its width back at the next paint, while a
    // cleared one stays narrow.
    Repaint();
    return true;
  }
  Repaint();
  return false;
}

void CColumnLinePane::ApplyPaneInfo() {
  const int nIndex = BarIndex();
  if (nIndex >= 0) m_pOwner->SetPaneInfo(nIndex, m_nID, SBPS_NOBORDERS, m_rect.right - m_rect.left);
}

void CColumnLinePane::SetColumnLine(int nColumn, int nLine) {
  m_nColumn = nColumn;
  m_nLine = nLine;
  // The column comes first in the arguments but last in the text: SetColumnLine(5, 12) shows "Ln
  // 12, Col 5".
  m_strText = "Ln " + std::to_string(nLine) + ", Col " + std::to_string(nColumn);
  Repaint();
}

void CColumnLinePane::Clear() {
  m_nColumn = 0;
  m_nLine = 0;
  // Nothing is repainted here, so the bar keeps the old text until the pane's next Repaint.
  m_strText.clear();
}
