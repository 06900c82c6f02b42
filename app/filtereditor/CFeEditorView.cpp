#include "app/filtereditor/CFeEditorView.h"

#include "app/filtereditor/CFeEditorDoc.h"

#include <cstring>

#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/UiInput.h"

namespace {

constexpr UINT ID_EDIT_DELETE = 57632;

}  // namespace

IMPLEMENT_DYNCREATE(CFeEditorView, CScrollView)

BEGIN_MESSAGE_MAP(CFeEditorView, CScrollView)
  ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
  ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateEditDelete)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CFeEditorDoc* CFeEditorView::GetEditorDoc() const { return dynamic_cast<CFeEditorDoc*>(GetDocument()); }

int CFeEditorView::OnCreate() {
  if (CScrollView::OnCreate() == -1) return -1;
  m_previewTip.Create(this);
  return 0;
}

void CFeEditorView::EndHover() {
  KillTimer(kHoverTimer);
  m_pHover = nullptr;
  if (m_previewTip.m_hWnd && m_previewTip.IsWindowVisible()) m_previewTip.Hide();
}

void CFeEditorView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) return CScrollView::OnTimer(nIDEvent);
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
  m_diagram.SetImageList(&m_images);
}

void CFeEditorView::SyncExtent() {
  const SIZE extent = m_diagram.GetExtent();
  const SIZE total = GetTotalSize();
  if (extent.cx != total.cx || extent.cy != total.cy) SetScrollSizes(MM_TEXT, extent);
  m_diagram.SetScroll(GetScrollPosition());
}

void CFeEditorView::OnUpdate(CView*, LPARAM, CObject* pHint) {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return;
  EndHover();  // the node under the pointer may be gone
  if (auto* pCommand = dynamic_cast<CDocCommand*>(pHint)) {
    m_diagram.ApplyHint(*pDoc, *pCommand);
  } else if (!pHint) {
    RECT client;
    GetClientRect(&client);
    if (client.right - client.left < 100 || client.bottom - client.top < 100) client = RECT{0, 0, 600, 400};
    m_diagram.Build(*pDoc, client);
  }
  SyncExtent();
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnDraw(CDC* pDC) {
  // The paint context's origin is the scroll position: the diagram draws at document
  // coordinates over the visible part of the document.
  RECT client;
  GetClientRect(&client);
  const POINT scroll = GetScrollPosition();
  pDC->FillSolidRect(scroll.x, scroll.y, client.right - client.left, client.bottom - client.top, GetSysColor(COLOR_WINDOW));
  m_diagram.Draw(pDC);
}

BOOL CFeEditorView::OnScrollBy(SIZE sizeScroll, BOOL bDoScroll) {
  const BOOL bMoved = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
  m_diagram.SetScroll(GetScrollPosition());
  return bMoved;
}

void CFeEditorView::OnLButtonDown(UINT, POINT pt) {
  EndHover();
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return;
  if (m_diagram.ButtonDown(*pDoc, pt)) {
    SetCapture();
    m_bCaptured = true;
  }
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnMouseMove(UINT, POINT pt) {
  if (!m_diagram.IsDragging()) {
    auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(m_diagram.HitTestAll(pt));
    if (pNode != m_pHover) {
      EndHover();
      m_pHover = pNode;
      if (pNode) {
        SetTimer(kHoverTimer, kHoverMs);
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, this, 0};
        TrackMouseEvent(&track);
      }
    }
    return;
  }
  RECT client;
  GetClientRect(&client);
  m_diagram.MouseMove(pt, client);
  OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnLButtonUp(UINT, POINT pt) {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (pDoc) m_diagram.ButtonUp(*pDoc, pt);
  if (m_bCaptured) {
    m_bCaptured = false;
    ReleaseCapture();
  }
  SyncExtent();
  Invalidate(FALSE);
  UpdateWindow();
}

void CFeEditorView::OnCaptureChanged(CWnd* pWnd) {
  m_bCaptured = false;
  CScrollView::OnCaptureChanged(pWnd);
}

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

void CFeEditorView::OnFilePrint() { DoFilePrint(true); }
void CFeEditorView::OnFilePrintPreview() { DoFilePrintPreview(); }
