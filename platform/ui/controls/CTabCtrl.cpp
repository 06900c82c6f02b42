/*
 * Keeps a row of tabs with at most one selected, measures and paints them, and turns clicks and
 * arrow keys into selection changes. Both kinds of input lead to ChangeSelection, which asks the
 * control and the parent, then calls SetCurSel and tells the parent. Tab rectangles are not
 * stored: GetItemRect measures them anew for painting and for hit testing, so the two agree.
 * KSwitchPageByKeyboard climbs from the focused window to find a strip and moves it through the
 * same SelectNeighbour.
 */
#include "platform/ui/controls/CTabCtrl.h"

#include <algorithm>

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {
constexpr int kPadX = 6;       // text to tab edge
constexpr int kImageGap = 3;   // picture to text
constexpr int kRaise = 2;      // the selected tab stands this much higher and wider
constexpr int kMinTabWidth = 24;
}  // namespace

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(CWnd* pParent, const RECT& rect, UINT nID) {
  return CWnd::Create(pParent, rect, nID, "", EPeerKind::kSelfPainted);
}

int CTabCtrl::InsertItem(int nItem, const TCITEM& item) {
  if (nItem < 0) return -1;
  nItem = std::min(nItem, GetItemCount());
  m_items.insert(m_items.begin() + nItem, item);
  // The selection stays with its tab, not its index: with tab 1 selected, an insert at 0 or 1
  // makes it 2. When nothing is selected, as in an empty strip, the next line selects tab 0
  // without notifying the parent.
  if (m_nCurSel >= nItem) ++m_nCurSel;
  if (m_nCurSel < 0) m_nCurSel = 0;
  Invalidate();
  return nItem;
}

int CTabCtrl::InsertItem(int nItem, const char* pszText, int iImage) {
  TCITEM item;
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.strText = pszText ? pszText : "";
  item.iImage = iImage;
  return InsertItem(nItem, item);
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nItem);
  // Deleting the selected tab leaves none selected; no neighbour takes over and the parent is not
  // told.
  if (m_nCurSel == nItem) m_nCurSel = -1;
  else if (m_nCurSel > nItem) --m_nCurSel;
  Invalidate();
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_nCurSel = -1;
  Invalidate();
  return TRUE;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const {
  if (!pItem || nItem < 0 || nItem >= GetItemCount()) return FALSE;
  // All fields are copied whatever the mask asks for; only the caller's mask itself is put back.
  const UINT mask = pItem->mask;
  *pItem = m_items[nItem];
  pItem->mask = mask;
  return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, const TCITEM& item) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  TCITEM& target = m_items[nItem];
  if (item.mask & TCIF_TEXT) target.strText = item.strText;
  if (item.mask & TCIF_IMAGE) target.iImage = item.iImage;
  if (item.mask & TCIF_PARAM) target.lParam = item.lParam;
  Invalidate();
  return TRUE;
}

int CTabCtrl::SetCurSel(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return -1;
  const int nOld = m_nCurSel;
  m_nCurSel = nItem;
  if (nOld != nItem) Invalidate();
  return nOld;
}

void CTabCtrl::SetImage(int nImage, const SCtlPicture& picture) {
  if (nImage < 0) return;
  // Indexes skipped by the growth hold empty pictures, for which GetImage answers null.
  if (static_cast<size_t>(nImage) >= m_images.size()) m_images.resize(nImage + 1);
  m_images[nImage] = picture;
  Invalidate();
}

// The pointer leads into m_images, so it must not be kept across a SetImage call, which may
// reallocate the vector.
const SCtlPicture* CTabCtrl::GetImage(int nImage) const {
  if (nImage < 0 || static_cast<size_t>(nImage) >= m_images.size() || m_images[nImage].IsEmpty()) return nullptr;
  return &m_images[nImage];
}

// The tallest picture or the text decides, plus 8 pixels. Text 13 high with a picture 16 high
// gives 24. Adding a taller picture therefore moves the page area for AdjustRect too.
int CTabCtrl::GetRowHeight() const {
  int nHeight = KMeasureControlText("Ag").cy;
  for (const SCtlPicture& picture : m_images) nHeight = std::max(nHeight, picture.cy);
  return nHeight + 8;
}

BOOL CTabCtrl::GetItemRect(int nItem, RECT* pRect) const {
  if (!pRect || nItem < 0 || nItem >= GetItemCount()) return FALSE;
  // Starting at kRaise leaves room for the selected tab to grow left and up. A first tab with text
  // 30 wide and no picture is 30 + 12 = 42 wide and spans x from 2 to 44, where the next one
  // begins. Widths add up from tab 0, so changing one tab shifts those after it.
  int x = kRaise;
  const int nTop = kRaise, nBottom = GetRowHeight();
  for (int i = 0; i <= nItem; ++i) {
    const TCITEM& item = m_items[i];
    int cx = KMeasureControlText(item.strText).cx + 2 * kPadX;
    if (const SCtlPicture* pPicture = GetImage(item.iImage)) cx += pPicture->cx + (item.strText.empty() ? 0 : kImageGap);
    cx = std::max(cx, kMinTabWidth);
    if (i == nItem) *pRect = RECT{x, nTop, x + cx, nBottom};
    x += cx;
  }
  return TRUE;
}

int CTabCtrl::HitTest(TCHITTESTINFO* pInfo) const {
  if (!pInfo) return -1;
  pInfo->flags = TCHT_NOWHERE;
  for (int i = 0; i < GetItemCount(); ++i) {
    RECT rc;
    GetItemRect(i, &rc);
    // Grown as OnPaint draws it, so the raised edge is clickable too. Where it overlaps a
    // neighbour, the tab with the lower index wins because the loop returns at the first hit.
    if (i == m_nCurSel) InflateRect(&rc, kRaise, kRaise);
    if (PtInRect(&rc, pInfo->pt)) {
      pInfo->flags = TCHT_ONITEM;
      return i;
    }
  }
  return -1;
}

void CTabCtrl::AdjustRect(BOOL bLarger, RECT* pRect) const {
  if (!pRect) return;
  // The row and a 2 pixel border surround the display area. With a row height of 24, the window
  // rectangle (0, 0, 200, 100) becomes (2, 26, 198, 98), and bLarger turns that back.
  const int nTop = GetRowHeight() + 2, nSide = 2;
  if (bLarger) {
    pRect->left -= nSide;
    pRect->right += nSide;
    pRect->top -= nTop;
    pRect->bottom += nSide;
  } else {
    pRect->left += nSide;
    pRect->right -= nSide;
    pRect->top += nTop;
    pRect->bottom -= nSide;
  }
}

BOOL CTabCtrl::ChangeSelection(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount() || nItem == m_nCurSel) return FALSE;
  const BOOL bRefusedHere = OnSelChanging(nItem);
  const LRESULT lRefusedThere = KSendNotify(this, TCN_SELCHANGING);  // the parent hears of it anyway
  if (bRefusedHere || lRefusedThere) return FALSE;
  // Selecting between the two notifications lets the parent read the old tab from GetCurSel during
  // TCN_SELCHANGING and the new one during TCN_SELCHANGE.
  SetCurSel(nItem);
  KSendNotify(this, TCN_SELCHANGE);
  return TRUE;
}

void CTabCtrl::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  SetFocus();
  TCHITTESTINFO info;
  info.pt = pt;
  const int nItem = HitTest(&info);
  // The flag is up only while ChangeSelection runs, so IsChangeByClick has to be read inside the
  // calls and notifications made from there.
  m_bChangeByClick = true;
  if (nItem >= 0) ChangeSelection(nItem);
  m_bChangeByClick = false;
}

// ChangeSelection's range check stops the move at either end, without wrapping. With nothing
// selected, forward gives index 0 and back gives -2, which is refused.
BOOL CTabCtrl::SelectNeighbour(bool bBack) { return ChangeSelection(m_nCurSel + (bBack ? -1 : 1)); }

void CTabCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_LEFT || nChar == VK_RIGHT) SelectNeighbour(nChar == VK_LEFT);
  else CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool KSwitchPageByKeyboard(bool bBack) {
  CWnd* pFocus = GetFocus();
  for (CWnd* pHeld = pFocus; pHeld && pHeld->GetParent(); pHeld = pHeld->GetParent()) {
    CWnd* pParent = pHeld->GetParent();
    // The focused window is among its parent's children, so a strip that has the keyboard is found
    // at the first level. If several strips are siblings, the first visible and enabled one is
    // taken.
    for (CWnd* pChild : pParent->GetChildren()) {
      auto* pTabs = dynamic_cast<CTabCtrl*>(pChild);
      if (!pTabs || !pTabs->IsWindowVisible() || !pTabs->IsWindowEnabled()) continue;
      // A refused change still answers true: a strip was found, and the search must not go on to
      // an outer one.
      if (!pTabs->SelectNeighbour(bBack)) return true;
      // The keyboard stays on the tabs, or goes from the page it was in to the shown page's
      // first control, which follows the tabs in the order (a page made now may have taken it
      // while it was hidden).
      pTabs->SetFocus();
      if (pFocus != pTabs) KMoveFocusInDialog(false);
      return true;
    }
    // A dialog that is no child bounds the search, so a strip in a window above it is not
    // switched.
    if (dynamic_cast<CDialog*>(pParent) && !(pParent->GetStyle() & WS_CHILD)) break;
  }
  return false;
}

void CTabCtrl::DrawItem(CDC* pDC, int nItem, const RECT& rcItem, bool /*bSelected*/) {
  const TCITEM& item = m_items[nItem];
  RECT rcText = rcItem;
  if (const SCtlPicture* pPicture = GetImage(item.iImage)) {
    // Picture, gap and text are centred as one block. In a rectangle 60 wide from x = 0, a picture
    // of 16 and text of 21 give cxText = 24 and x = 10, with the text from 29 to 50.
    const int cxText = item.strText.empty() ? 0 : KMeasureControlText(item.strText).cx + kImageGap;
    const int x = rcItem.left + (rcItem.right - rcItem.left - pPicture->cx - cxText) / 2;
    KDrawPicture(pDC, *pPicture, x, rcItem.top + (rcItem.bottom - rcItem.top - pPicture->cy) / 2, false);
    rcText.left = x + pPicture->cx + kImageGap;
    rcText.right = rcText.left + cxText - kImageGap;
  }
  KDrawTextCentred(pDC, item.strText, rcText, GetSysColor(COLOR_BTNTEXT));
}

void CTabCtrl::OnPaint() {
  CPaintDC dc(this);
  RECT rcClient;
  GetClientRect(&rcClient);
  const COLORREF crFace = GetSysColor(COLOR_BTNFACE), crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW), crDark = GetSysColor(COLOR_3DDKSHADOW);
  dc.FillSolidRect(&rcClient, crFace);
  // The page frame under the row.
  const int nRow = GetRowHeight();
  RECT rcPage{rcClient.left, nRow, rcClient.right, rcClient.bottom};
  dc.Draw3dRect(&rcPage, crLight, crDark);
  InflateRect(&rcPage, -1, -1);
  dc.Draw3dRect(&rcPage, crFace, crShadow);
  for (int i = 0; i < GetItemCount(); ++i) {
    RECT rc;
    GetItemRect(i, &rc);
    const bool bSelected = i == m_nCurSel;
    if (bSelected) {
      InflateRect(&rc, kRaise, kRaise);
      // Reaching one pixel past the row covers the frame's light top line at nRow, so the selected
      // tab looks open towards the page. This works only because the page frame is drawn before
      // the tabs.
      rc.bottom = nRow + 1;  // joins the page
    }
    dc.FillSolidRect(&rc, crFace);
    dc.FillSolidRect(rc.left, rc.top, rc.right - rc.left - 1, 1, crLight);
    dc.FillSolidRect(rc.left, rc.top, 1, rc.bottom - rc.top, crLight);
    dc.FillSolidRect(rc.right - 1, rc.top + 1, 1, rc.bottom - rc.top - 1, crDark);
    dc.FillSolidRect(rc.right - 2, rc.top + 1, 1, rc.bottom - rc.top - 1, crShadow);
    RECT rcInner = rc;
    InflateRect(&rcInner, -2, -2);
    DrawItem(&dc, i, rcInner, bSelected);
    // A tab strip that Tab reaches shows it has the keyboard round its selected tab.
    if (bSelected && (GetStyle() & WS_TABSTOP) && GetFocus() == this) {
      InflateRect(&rcInner, -1, -1);
      dc.Draw3dRect(&rcInner, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT));
    }
  }
}

void CTabCtrl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // OnPaint frames the selected tab only while the strip has the keyboard, so gaining or losing it
  // needs a repaint.
  Invalidate();
}

void CTabCtrl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  Invalidate();
}
