/*
 * Connects the window's mouse, timer, scroll and command events to the diagram, which keeps the
 * nodes and the state of a drag, and to the document, which keeps the filter and its previews.
 * Document hints come in through OnUpdate, which changes or rebuilds the diagram and repaints. One
 * timer delays the preview popup over a node, another scrolls while a drag rests near an edge.
 * Whenever nodes or the scroll position change, the scroll range, the diagram's offset and the tip
 * rectangles have to be brought in line again.
 */
#include "app/filtereditor/CFeEditorView.h"

#include "app/filtereditor/CFeEditorDoc.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/paint/SvgPicture.h"
#include "platform/SysColors.h"
#include "platform/files/KDataFolder.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/UiInput.h"

namespace {

constexpr UINT ID_EDIT_DELETE = 57632;
constexpr UINT kFirstNodeIcon = 230;
constexpr int kNodeIcons = 22, kIconSize = 18;
constexpr COLORREF kIconMask = RGB(255, 0, 255);

}  // namespace

// Answers how many icons have a picture, not how long the list is: if two of the files fail, the
// list still gets 22 entries and the result is 20.
int KLoadFeNodeIcons(CImageList& images) {
  // Drawn once for every editor: the pictures do not change while the program runs.
  static const std::vector<SCtlPicture> s_pictures = [] {
    std::vector<SCtlPicture> pictures(kNodeIcons);
    const std::string strFolder = KGetDataFolder();
    // Without a data folder the loop does not run and all places stay empty. The result is kept,
    // so a file that fails on the first call is not tried again.
    for (int i = 0; i < kNodeIcons && !strFolder.empty(); ++i) {
      std::vector<std::uint8_t> bgra;
      if (KRenderSvgFilePicture(strFolder + "icons/" + std::to_string(kFirstNodeIcon + i) + ".svg", kIconSize, kIconSize, bgra))
        pictures[static_cast<size_t>(i)] = SCtlPicture::FromPremultiplied(kIconSize, kIconSize, bgra, kIconMask);
    }
    return pictures;
  }();
  images.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, kNodeIcons, kNodeIcons);
  int nDrawn = 0;
  for (const SCtlPicture& picture : s_pictures) {
    if (picture.IsEmpty()) {
      // An empty place keeps the rows of the icons after it.
      SCtlPicture blank;
      blank.cx = blank.cy = kIconSize;
      // Filled wholly with the mask colour, the blank icon draws as nothing.
      blank.pixels.assign(static_cast<size_t>(kIconSize * kIconSize), kIconMask);
      images.Add(blank, kIconMask);
    } else {
      images.Add(picture, kIconMask);
      ++nDrawn;
    }
  }
  return nDrawn;
}

IMPLEMENT_DYNCREATE(CFeEditorView, CScrollView)

BEGIN_MESSAGE_MAP(CFeEditorView, CScrollView)
  ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
  ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateEditDelete)
  ON_COMMAND(ID_FE_PROPERTIES, OnProperties)
  ON_UPDATE_COMMAND_UI(ID_FE_PROPERTIES, OnUpdateProperties)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CFeEditorDoc* CFeEditorView::GetEditorDoc() const { return dynamic_cast<CFeEditorDoc*>(GetDocument()); }

int CFeEditorView::OnCreate() {
  if (CScrollView::OnCreate() == -1) return -1;
  m_previewTip.Create(this);
  m_nodeTips.Create(this);
  return 0;
}

// Forgets the node under the pointer as well as hiding the popup, so it must run before the
// diagram may drop that node.
void CFeEditorView::EndHover() {
  KillTimer(kHoverTimer);
  m_pHover = nullptr;
  if (m_previewTip.m_hWnd && m_previewTip.IsWindowVisible()) m_previewTip.Hide();
}

// Matches the registered tips to the diagram's nodes by tooltip id. If tips 1 and 2 exist and the
// nodes now have 2 and 3, tip 2 gets a new rectangle, 3 is added and 1 is deleted.
void CFeEditorView::SyncNodeTips() {
  if (!m_nodeTips.m_hWnd) return;
  const POINT scroll = GetScrollPosition();
  std::vector<int> ids;
  for (CDiagNodeWithPreview* pNode : m_diagram.Nodes()) {
    const int nId = pNode->m_nTooltipId;
    ids.push_back(nId);
    // Node bodies are in document coordinates and tips in client coordinates: a left edge at 250
    // with the view scrolled by 100 gives 150.
    const RECT rc{pNode->m_rcBody.left - scroll.x, pNode->m_rcBody.top - scroll.y, pNode->m_rcBody.right - scroll.x,
                  pNode->m_rcBody.bottom - scroll.y};
    if (std::find(m_tipIds.begin(), m_tipIds.end(), nId) == m_tipIds.end())
      m_nodeTips.AddTool(this, LPSTR_TEXTCALLBACK, &rc, static_cast<UINT_PTR>(nId));
    else
      m_nodeTips.SetToolRect(this, static_cast<UINT_PTR>(nId), rc);
  }
  for (int nId : m_tipIds)
    if (std::find(ids.begin(), ids.end(), nId) == ids.end()) m_nodeTips.DelTool(this, static_cast<UINT_PTR>(nId));
  m_tipIds = std::move(ids);
}

LRESULT CFeEditorView::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_NOTIFY) {
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader && pHeader->hwndFrom == &m_nodeTips) {
      if (pHeader->code == TTN_NEEDTEXT) {
        // A node with a preview is named by the preview's popup; the tip names the others.
        auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(pHeader);
        pInfo->szText[0] = '\0';
        CFeEditorDoc* pDoc = GetEditorDoc();
        CDiagNodeWithPreview* pNode = m_diagram.FindNodeByTooltipId(static_cast<int>(pHeader->idFrom));
        if (pNode && !(pDoc && pDoc->FindPreview(pNode->m_strName))) {
          // A name too long for the buffer is cut, leaving one byte for the terminator.
          const size_t nLength = std::min<size_t>(pNode->m_strName.GetLength(), sizeof pInfo->szText - 1);
          std::memcpy(pInfo->szText, pNode->m_strName.c_str(), nLength);
          pInfo->szText[nLength] = '\0';
        }
      }
      return 1;
    }
  }
  // The tips' tools are areas of this window, so its input is passed to them here; the message
  // then goes on to its normal handling.
  if (m_nodeTips.m_hWnd) {
    switch (nMsg) {
      case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
      case WM_KEYDOWN: case WM_MOUSEWHEEL: case WM_MOUSELEAVE: {
        const MSG msg{this, nMsg, wParam, lParam, 0, {0, 0}};
        m_nodeTips.RelayEvent(&msg);
        break;
      }
      default: break;
    }
  }
  return CScrollView::WindowProc(nMsg, wParam, lParam);
}

// A nonzero m_nAutoScroll holds the scroll directions and also means that the timer is running.
void CFeEditorView::StopAutoScroll() {
  if (m_nAutoScroll) KillTimer(kAutoScrollTimer);
  m_nAutoScroll = 0;
}

void CFeEditorView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kAutoScrollTimer) {
    if (!m_diagram.IsDragging()) return StopAutoScroll();
    const SIZE step = m_diagram.AutoScrollStep(m_nAutoScroll);
    RECT client;
    GetClientRect(&client);
    const POINT before = GetScrollPosition();
    const POINT last = m_diagram.GetLastPosition();
    // Room for where the pointer will be in the drawing, then the scroll.
    m_diagram.EnsureExtent(last.x + before.x + step.cx, last.y + before.y + step.cy);
    // The scroll range has to grow first, or the scroll below could stop at the old edge.
    SyncExtent();
    OnScrollBy(step, TRUE);
    const POINT after = GetScrollPosition();
    // The diagram follows the distance really scrolled, which may be shorter than the step when
    // the view reaches its limit.
    m_diagram.FollowScroll(SIZE{after.x - before.x, after.y - before.y}, client);
    // The drag still resting near an edge keeps scrolling; elsewhere the timer stops.
    const int nDirections = m_diagram.AutoScrollDirections(m_diagram.GetLastPosition(), client);
    // A scroll that moved nothing also ends the timer; the next mouse move near an edge can start
    // it again.
    if (nDirections == 0 || (after.x == before.x && after.y == before.y)) StopAutoScroll();
    else m_nAutoScroll = nDirections;
    Invalidate(FALSE);
    UpdateWindow();
    return;
  }
  if (nIDEvent != kHoverTimer) return CScrollView::OnTimer(nIDEvent);
  // Window timers repeat, so this one is stopped at its first tick to show the popup once per
  // hover.
  KillTimer(kHoverTimer);
  CFeEditorDoc* pDoc = GetEditorDoc();
  HGLOBAL hPreview = pDoc && m_pHover ? pDoc->FindPreview(m_pHover->m_strName) : nullptr;
  if (!hPreview || !m_previewTip.m_hWnd) return;
  // The popup owns what it shows: it gets a copy of the document's preview.
  const std::uint32_t nSize = KML_GlobalSize(hPreview, __FILE__, __LINE__);
  HGLOBAL hCopy = nSize ? KML_GlobalAlloc(GHND, nSize, __FILE__, __LINE__) : nullptr;
  if (!hCopy) return;
  std::memcpy(KML_GlobalLock(hCopy, __FILE__, __LINE__), KML_GlobalLock(hPreview, __FILE__, __LINE__), nSize);
  KML_GlobalUnlock(hPreview, __FILE__, __LINE__);
  KML_GlobalUnlock(hCopy, __FILE__, __LINE__);
  m_previewTip.SetDibHandle(hCopy);
  m_previewTip.SetString(m_pHover->m_strName);
  POINT ptCursor{0, 0};
  ::GetCursorPos(&ptCursor);
  m_previewTip.ShowNear(ptCursor);
}

void CFeEditorView::OnMouseLeave() {
  EndHover();
  CScrollView::OnMouseLeave();
}

void CFeEditorView::OnInitialUpdate() {
  SetScrollSizes(MM_TEXT, SIZE{100, 100});
  KLoadFeNodeIcons(m_images);
  m_diagram.SetImageList(&m_images);
}

void CFeEditorView::SyncExtent() {
  const SIZE extent = m_diagram.GetExtent();
  const SIZE total = GetTotalSize();
  if (extent.cx != total.cx || extent.cy != total.cy) SetScrollSizes(MM_TEXT, extent);
  // Read after the sizes are set, because a smaller range can change the scroll position.
  m_diagram.SetScroll(GetScrollPosition());
}

// A CDocCommand changes the diagram in place and a null hint rebuilds it. A hint of another type
// leaves the nodes alone but still repaints.
void CFeEditorView::OnUpdate(CView*, LPARAM, CObject* pHint) {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return;
  EndHover();  // the node under the pointer may be gone
  if (auto* pCommand = dynamic_cast<CDocCommand*>(pHint)) {
    m_diagram.ApplyHint(*pDoc, *pCommand);
  } else if (!pHint) {
    RECT client;
    GetClientRect(&client);
    // A window that has no useful size yet would give a cramped layout, so the diagram is built
    // for 600 x 400 instead.
    if (client.right - client.left < 100 || client.bottom - client.top < 100) client = RECT{0, 0, 600, 400};
    m_diagram.Build(*pDoc, client);
  }
  SyncExtent();
  SyncNodeTips();
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnDraw(CDC* pDC) {
  // The paint context's origin is the scroll position: the diagram draws at document
  // coordinates over the visible part of the document.
  RECT client;
  GetClientRect(&client);
  const POINT scroll = GetScrollPosition();
  // With the view scrolled down by 150 and a client height of 400, this clears document rows 150
  // to 549.
  pDC->FillSolidRect(scroll.x, scroll.y, client.right - client.left, client.bottom - client.top, GetSysColor(COLOR_WINDOW));
  m_diagram.Draw(pDC);
}

// Scrolling moves the nodes under the window, so the diagram's offset and the tip rectangles are
// renewed after the base class has settled the position.
BOOL CFeEditorView::OnScrollBy(SIZE sizeScroll, BOOL bDoScroll) {
  const BOOL bMoved = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
  m_diagram.SetScroll(GetScrollPosition());
  SyncNodeTips();
  return bMoved;
}

void CFeEditorView::OnLButtonDown(UINT, POINT pt) {
  EndHover();
  StopAutoScroll();
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return;
  if (m_diagram.ButtonDown(*pDoc, pt)) {
    SetCapture();
    // Records that this view took the capture, so that the button's release gives back only its
    // own.
    m_bCaptured = true;
  }
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnMouseMove(UINT, POINT pt) {
  if (!m_diagram.IsDragging()) {
    auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(m_diagram.HitTestAll(pt));
    // Moving within the same node does not restart the delay. Anything that is not such a node
    // gives null here and ends the hover.
    if (pNode != m_pHover) {
      EndHover();
      m_pHover = pNode;
      if (pNode) {
        SetTimer(kHoverTimer, kHoverMs);
        // A leave request is good for one WM_MOUSELEAVE only, so it is made anew for each node
        // entered.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, this, 0};
        TrackMouseEvent(&track);
      }
    }
    return;
  }
  RECT client;
  GetClientRect(&client);
  m_diagram.MouseMove(pt, client);
  // Near an edge the view starts scrolling under the drag; away from the edges it stops.
  const int nDirections = m_diagram.AutoScrollDirections(m_diagram.GetLastPosition(), client);
  if (nDirections && !m_nAutoScroll) SetTimer(kAutoScrollTimer, kAutoScrollMs);
  else if (!nDirections && m_nAutoScroll) KillTimer(kAutoScrollTimer);
  // Stored on each drag move, so a running timer takes a changed direction at its next tick.
  m_nAutoScroll = nDirections;
  // Windows sends no WM_SETCURSOR while the mouse is captured, so the drag has to update the
  // cursor itself.
  OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnLButtonUp(UINT, POINT pt) {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (pDoc && m_diagram.IsDragging()) {
    // A drag ends where the button goes up: on a busy machine the last moves before the
    // release may never arrive, and a link would otherwise drop short of the port under it.
    RECT client;
    GetClientRect(&client);
    m_diagram.MouseMove(pt, client);
  }
  if (pDoc) m_diagram.ButtonUp(*pDoc, pt);
  StopAutoScroll();
  if (m_bCaptured) {
    // Cleared first because ReleaseCapture can call OnCaptureChanged before it returns.
    m_bCaptured = false;
    ReleaseCapture();
  }
  SyncExtent();
  SyncNodeTips();
  Invalidate(FALSE);
  UpdateWindow();
}

// When another window takes the capture, the flag is dropped so that a later button release does
// not free a capture this view no longer holds.
void CFeEditorView::OnCaptureChanged(CWnd* pWnd) {
  m_bCaptured = false;
  CScrollView::OnCaptureChanged(pWnd);
}

// A chosen creation tool outranks the drag's state. If the cursor cannot be loaded, the base class
// chooses one.
BOOL CFeEditorView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CFeEditorDoc* pDoc = GetEditorDoc();
  UINT nCursor = 0;
  if (pDoc && pDoc->GetCreationTool() != 0)
    nCursor = IDC_FE_CREATE;
  else if (m_diagram.GetCursorState() == CFeDiagramSync::kCursorCanDrop)
    nCursor = IDC_FE_DROP;
  else if (m_diagram.GetCursorState() == CFeDiagramSync::kCursorTaken)
    nCursor = IDC_FE_TAKEN;
  else if (m_diagram.GetCursorState() == CFeDiagramSync::kCursorCycle)
    nCursor = IDC_FE_CYCLE;
  if (nCursor != 0) {
    if (HCURSOR hCursor = ::LoadCursor(nCursor)) {
      ::SetCursor(hCursor);
      return TRUE;
    }
  }
  return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CFeEditorView::OnEditDelete() {
  if (CFeEditorDoc* pDoc = GetEditorDoc()) m_diagram.DeleteActive(*pDoc);
  Invalidate(FALSE);
}

void CFeEditorView::OnUpdateEditDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_diagram.CanDelete()); }

// Null during a drag and when the active item is not a primitive's node, which also disables the
// Properties command.
VIVectorObject* CFeEditorView::GetActivePrimitive() const {
  if (m_diagram.IsDragging()) return nullptr;
  auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(m_diagram.GetActive());
  return pNode ? pNode->GetPrimitive() : nullptr;
}

// Opens the active node's primitive without testing pt again; with no active primitive the base
// class gets the click.
void CFeEditorView::OnLButtonDblClk(UINT nFlags, POINT pt) {
  CFeEditorDoc* pDoc = GetEditorDoc();
  VIVectorObject* pPrimitive = GetActivePrimitive();
  if (!pDoc || !pPrimitive) return CScrollView::OnLButtonDblClk(nFlags, pt);
  pDoc->OpenProperties(pPrimitive);
}

void CFeEditorView::OnProperties() {
  if (CFeEditorDoc* pDoc = GetEditorDoc(); pDoc && GetActivePrimitive()) pDoc->OpenProperties(GetActivePrimitive());
}

void CFeEditorView::OnUpdateProperties(CCmdUI* pCmdUI) { pCmdUI->Enable(GetActivePrimitive() != nullptr); }

// The message map sends both ID_FILE_PRINT and ID_FILE_PRINT_DIRECT here, so the two commands act
// alike.
void CFeEditorView::OnFilePrint() { DoFilePrint(true); }
void CFeEditorView::OnFilePrintPreview() { DoFilePrintPreview(); }
