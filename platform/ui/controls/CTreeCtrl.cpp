/*
 * Keeps a tree of linked item records and shows its expanded part as a scrolled list of rows. A
 * hidden root record heads the chains, so top-level items have a parent like the others. Changes
 * of structure or expansion call RowsChanged, which only marks the row list and the scroll bars
 * stale; Rows rebuilds the list when it is next needed, and painting or scrolling brings the bars
 * up to date. Mouse and keyboard input ends in SetCaret and Expand, whose notifications let the
 * parent refuse. Fields marked as callbacks are fetched by FillDisplay when they are needed.
 */
#include "platform/ui/controls/CTreeCtrl.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
constexpr int kImageGap = 3;   // picture to label
constexpr int kLabelPad = 2;   // label text to its rectangle's edge
constexpr int kButton = 9;     // the expand button's square
// Bytes offered to a TVN_GETDISPINFO handler for a text; one with a longer answer can point
// pszText at its own string instead.
constexpr int kTextBuffer = 260;

// Compares the pointer, not the characters: the marker must not be read as a string.
bool IsTextCallback(const char* psz) { return psz == LPSTR_TEXTCALLBACK; }

// Takes a snapshot of the item's state for a notification, so callers take a new one after
// changing the item. A null handle gives an item with a null hItem, as when the caret moves from
// or to nothing.
TVITEM ItemOf(HTREEITEM hItem) {
  TVITEM item;
  item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  item.hItem = hItem;
  if (hItem) {
    item.state = hItem->nState;
    item.lParam = hItem->lParam;
  }
  return item;
}
}  // namespace

CTreeCtrl::CTreeCtrl() {
  m_pRoot = NewItem();  // after the blocks exist
  // The root counts as expanded but gets no row: Rows starts with its children at depth 0.
  m_pRoot->nState = TVIS_EXPANDED | TVIS_EXPANDEDONCE;
}

CTreeCtrl::~CTreeCtrl() {
  // Items left at destruction go without notifications: the parent may be gone. Every record
  // handed out of a block is a live object (freed ones are reset), so each block is ended whole.
  for (size_t n = 0; n < m_itemBlocks.size(); ++n) {
    // Only the last block can be partly used, since a new one is added when the one before is
    // full. With blocks of 16 and 32 and m_nBlockUsed at 5, 16 records are ended in the first and
    // 5 in the second.
    const size_t nLive = n + 1 == m_itemBlocks.size() ? m_nBlockUsed : m_itemBlocks[n].nCapacity;
    auto* pRecords = reinterpret_cast<STreeItem*>(m_itemBlocks[n].pBytes.get());
    for (size_t i = 0; i < nLive; ++i) pRecords[i].~STreeItem();
  }
}

// Takes a freed record if there is one, otherwise the next place in the last block. Records never
// move, because growing m_itemBlocks moves the owning pointers and not the bytes; item handles are
// plain record pointers and depend on this.
STreeItem* CTreeCtrl::NewItem() {
  if (STreeItem* pFree = m_pFreeItems) {
    m_pFreeItems = pFree->pNext;
    pFree->pNext = nullptr;
    return pFree;
  }
  if (m_itemBlocks.empty() || m_nBlockUsed == m_itemBlocks.back().nCapacity) {
    // Blocks grow with the tree: a small tree takes little, a large one few blocks.
    const size_t nCapacity = m_itemBlocks.empty() ? 16 : std::min<size_t>(m_itemBlocks.back().nCapacity * 2, 16384);
    m_itemBlocks.push_back(SItemBlock{std::make_unique_for_overwrite<unsigned char[]>(nCapacity * sizeof(STreeItem)), nCapacity});
    m_nBlockUsed = 0;
  }
  void* pPlace = m_itemBlocks.back().pBytes.get() + m_nBlockUsed++ * sizeof(STreeItem);
  // The block is raw memory, so the record must be constructed here before anything assigns to it
  // or the destructor ends it.
  return new (pPlace) STreeItem;
}

// Puts the record on the free list, using pNext as the link. The next NewItem hands out the same
// address, so a handle kept after deletion may come to mean another item.
void CTreeCtrl::FreeItem(STreeItem* pItem) {
  *pItem = STreeItem{};
  pItem->pNext = m_pFreeItems;
  m_pFreeItems = pItem;
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CreateControl(dwStyle, rect, pParent, nID, "");
}

// Fills in the sender, then offers the notification to the control itself through
// OnReflectedNotify. It is sent on by KSendNotify only if that declines it.
LRESULT CTreeCtrl::Notify(NMHDR* pHeader) {
  pHeader->hwndFrom = this;
  pHeader->idFrom = GetDlgCtrlID();
  LRESULT lResult = 0;
  if (OnReflectedNotify(pHeader, &lResult)) return lResult;
  return KSendNotify(this, pHeader);
}

// Items
// ============================================================================================

STreeItem* CTreeCtrl::Resolve(HTREEITEM hItem) const { return hItem == TVI_ROOT ? m_pRoot : hItem; }

// Builds the record fully before linking it, because a sorted insert already needs its text. A
// null hParent means top level. No notification marks the insertion itself, though sorting may ask
// for callback texts.
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* pInsert) {
  if (!pInsert) return nullptr;
  STreeItem* pParent = pInsert->hParent ? Resolve(pInsert->hParent) : m_pRoot;
  STreeItem* pItem = NewItem();
  const TVITEM& tv = pInsert->item;
  if (tv.mask & TVIF_TEXT) {
    pItem->bTextCallback = IsTextCallback(tv.pszText);
    if (!pItem->bTextCallback && tv.pszText) pItem->strText = tv.pszText;
  }
  if (tv.mask & TVIF_IMAGE) pItem->nImage = tv.iImage;
  if (tv.mask & TVIF_SELECTEDIMAGE) pItem->nSelectedImage = tv.iSelectedImage;
  if (tv.mask & TVIF_CHILDREN) pItem->nChildren = tv.cChildren;
  if (tv.mask & TVIF_PARAM) pItem->lParam = tv.lParam;
  // Only bits named in stateMask are taken, and TVIS_FOCUSED is never stored.
  if (tv.mask & TVIF_STATE) pItem->nState = tv.state & tv.stateMask & ~static_cast<UINT>(TVIS_FOCUSED);
  pItem->pParent = pParent;
  // Link after hInsertAfter (TVI_FIRST: first; TVI_LAST, TVI_SORT or a stranger: last).
  STreeItem* pAfter = nullptr;
  // The special values are ruled out before pParent is read, because they are not records. An item
  // with another parent is refused as a neighbour, since linking after it would join two sibling
  // chains.
  if (pInsert->hInsertAfter == TVI_FIRST) pAfter = nullptr;
  else if (pInsert->hInsertAfter && pInsert->hInsertAfter != TVI_LAST && pInsert->hInsertAfter != TVI_SORT &&
           pInsert->hInsertAfter != TVI_ROOT && pInsert->hInsertAfter->pParent == pParent)
    pAfter = pInsert->hInsertAfter;
  else pAfter = pParent->pLastChild;
  if (pInsert->hInsertAfter == TVI_SORT) {
    pAfter = nullptr;
    // Walks past siblings whose text is not greater, so an equal text goes after those already
    // there. It stops at the first greater one and thus relies on the siblings being in order: "b"
    // into "a", "b", "c" lands before "c".
    for (STreeItem* p = pParent->pFirstChild; p && GetItemText(p) <= GetItemText(pItem); p = p->pNext) pAfter = p;
  }
  // A null pAfter means the head of the chain. The item's own links are set first, because
  // pAfter->pNext is overwritten below.
  pItem->pPrev = pAfter;
  pItem->pNext = pAfter ? pAfter->pNext : pParent->pFirstChild;
  if (pItem->pNext) pItem->pNext->pPrev = pItem;
  else pParent->pLastChild = pItem;
  if (pAfter) pAfter->pNext = pItem;
  else pParent->pFirstChild = pItem;
  ++m_nCount;
  // Under a collapsed parent no row is added, so the row list stays valid and at most the parent's
  // own row needs a repaint.
  if (pParent == m_pRoot || (pParent->nState & TVIS_EXPANDED)) RowsChanged();
  else if (pParent->nRow >= 0) Invalidate();  // its button may appear
  return pItem;
}

HTREEITEM CTreeCtrl::InsertItem(const char* pszText, HTREEITEM hParent, HTREEITEM hAfter) {
  TVINSERTSTRUCT insert;
  insert.hParent = hParent;
  insert.hInsertAfter = hAfter;
  insert.item.mask = TVIF_TEXT;
  // The cast is harmless because InsertItem only reads the text. LPSTR_TEXTCALLBACK passes through
  // as the marker, and null leaves the text empty.
  insert.item.pszText = const_cast<char*>(pszText);
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(const char* pszText, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hAfter) {
  TVINSERTSTRUCT insert;
  insert.hParent = hParent;
  insert.hInsertAfter = hAfter;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(pszText);
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  return InsertItem(&insert);
}

// Takes the item out of its sibling chain and mends the parent's first and last pointers. It needs
// a parent, so it must not be given the root. The item's own children stay attached.
void CTreeCtrl::Unlink(STreeItem* pItem) {
  STreeItem* pParent = pItem->pParent;
  if (pItem->pPrev) pItem->pPrev->pNext = pItem->pNext;
  else pParent->pFirstChild = pItem->pNext;
  if (pItem->pNext) pItem->pNext->pPrev = pItem->pPrev;
  else pParent->pLastChild = pItem->pPrev;
  pItem->pPrev = pItem->pNext = nullptr;
}

// Destroys the branch from the leaves up. Each child unlinks itself, which moves pFirstChild on
// and ends the loop.
void CTreeCtrl::DestroyItem(STreeItem* pItem) {
  while (pItem->pFirstChild) DestroyItem(pItem->pFirstChild);
  // The caret is dropped without a selection notification, and before the handler below runs, so
  // it no longer points at the dying item.
  if (m_hCaret == pItem) m_hCaret = nullptr;
  NMTREEVIEW nm;
  nm.hdr.code = TVN_DELETEITEM;
  nm.itemOld = ItemOf(pItem);
  // Sent while the item is still linked and filled, so the handler can still read its data and
  // free what lParam refers to.
  if (m_hWnd) Notify(&nm.hdr);
  Unlink(pItem);
  --m_nCount;
  // The row list keeps its pointer until it is rebuilt: the rebuild must not write through it.
  if (pItem->nRow >= 0 && static_cast<size_t>(pItem->nRow) < m_rows.size() && m_rows[static_cast<size_t>(pItem->nRow)].hItem == pItem) {
    m_rows[static_cast<size_t>(pItem->nRow)].hItem = nullptr;
    m_bRowsDirty = true;
  }
  FreeItem(pItem);
}

// Deletes an item with its branch; TVI_ROOT empties the whole tree but keeps the root record. A
// null handle returns FALSE.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  STreeItem* pItem = Resolve(hItem);
  if (!pItem) return FALSE;
  // Worked out before the record is freed. While the row list is stale nRow proves nothing, so the
  // item is then taken as shown.
  const bool bShown = pItem == m_pRoot || pItem->nRow >= 0 || m_bRowsDirty;
  if (pItem == m_pRoot) {
    while (m_pRoot->pFirstChild) DestroyItem(m_pRoot->pFirstChild);
    // Without items there is nothing to scroll, and the known label width starts again from zero.
    m_nTopRow = 0;
    m_nScrollX = 0;
    m_nMaxWidth = 0;
  } else {
    DestroyItem(pItem);
  }
  if (bShown) RowsChanged();
  return TRUE;
}

// Returns what is stored and asks nobody: a callback text comes back as the LPSTR_TEXTCALLBACK
// marker, not as characters. GetItemText is the way to the displayed text.
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
  if (!pItem || !pItem->hItem) return FALSE;
  const STreeItem* p = pItem->hItem;
  if (pItem->mask & TVIF_TEXT) {
    if (p->bTextCallback) pItem->pszText = const_cast<char*>(LPSTR_TEXTCALLBACK);
    else if (pItem->pszText && pItem->cchTextMax > 0) {
      // One byte of cchTextMax is kept for the terminator, which the copy below includes. A buffer
      // of 10 is cut with a limit of 9.
      const std::string strText = KCutUtf8(p->strText, static_cast<size_t>(pItem->cchTextMax - 1));
      std::memcpy(pItem->pszText, strText.c_str(), strText.size() + 1);
    }
  }
  if (pItem->mask & TVIF_IMAGE) pItem->iImage = p->nImage;
  if (pItem->mask & TVIF_SELECTEDIMAGE) pItem->iSelectedImage = p->nSelectedImage;
  if (pItem->mask & TVIF_CHILDREN) pItem->cChildren = p->nChildren;
  if (pItem->mask & TVIF_PARAM) pItem->lParam = p->lParam;
  // For the state, stateMask is an input: only the bits it names are returned.
  if (pItem->mask & TVIF_STATE) pItem->state = GetItemState(pItem->hItem, pItem->stateMask);
  return TRUE;
}

// Changes only the fields named in mask. A null text with TVIF_TEXT clears the text, and the
// callback marker drops the stored one.
BOOL CTreeCtrl::SetItem(TVITEM* pItem) {
  if (!pItem || !pItem->hItem) return FALSE;
  STreeItem* p = pItem->hItem;
  if (pItem->mask & TVIF_TEXT) {
    p->bTextCallback = IsTextCallback(pItem->pszText);
    p->strText = !p->bTextCallback && pItem->pszText ? pItem->pszText : "";
  }
  if (pItem->mask & TVIF_IMAGE) p->nImage = pItem->iImage;
  if (pItem->mask & TVIF_SELECTEDIMAGE) p->nSelectedImage = pItem->iSelectedImage;
  if (pItem->mask & TVIF_CHILDREN) p->nChildren = pItem->cChildren;
  if (pItem->mask & TVIF_PARAM) p->lParam = pItem->lParam;
  if (pItem->mask & TVIF_STATE) {
    const UINT nMask = pItem->stateMask & ~static_cast<UINT>(TVIS_FOCUSED);
    const UINT nOld = p->nState;
    // Bits outside the mask keep their value. With state 0x22, a mask of 0x02 and a new state of 0
    // the result is 0x20.
    p->nState = (p->nState & ~nMask) | (pItem->state & nMask);
    // A changed expanded bit adds or removes rows, so the list must be rebuilt. Unlike Expand,
    // this path sends no expanding notifications.
    if ((nOld ^ p->nState) & TVIS_EXPANDED) RowsChanged();
  }
  if (p->nRow >= 0 || m_bRowsDirty) Invalidate();
  return TRUE;
}

// Goes through FillDisplay, so a callback item sends a notification on each call until the handler
// has its answer kept.
std::string CTreeCtrl::GetItemText(HTREEITEM hItem) {
  if (!hItem || hItem == TVI_ROOT) return {};
  std::string strText;
  FillDisplay(hItem, TVIF_TEXT, &strText, nullptr, nullptr, nullptr);
  return strText;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, const char* pszText) {
  TVITEM item;
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = const_cast<char*>(pszText);
  return SetItem(&item);
}

UINT_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const { return hItem ? static_cast<UINT_PTR>(hItem->lParam) : 0; }

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, UINT_PTR dwData) {
  if (!hItem) return FALSE;
  hItem->lParam = static_cast<LPARAM>(dwData);
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  if (!hItem || hItem == TVI_ROOT) return 0;
  return hItem->nState & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  TVITEM item;
  item.mask = TVIF_STATE;
  item.hItem = hItem;
  item.state = nState;
  item.stateMask = nStateMask;
  return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) {
  if (!hItem) return FALSE;
  FillDisplay(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, &nImage, &nSelectedImage, nullptr);
  return TRUE;
}

// Linked children settle the question without asking. Otherwise the stated or callback count
// decides, which lets an item show a button before its children have been added.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) {
  if (!hItem) return FALSE;
  if (hItem->pFirstChild) return TRUE;
  int nChildren = 0;
  FillDisplay(hItem, TVIF_CHILDREN, nullptr, nullptr, nullptr, &nChildren);
  return nChildren != 0;
}

// Gives the values to display: stored ones directly, callback ones through a single
// TVN_GETDISPINFO. Output pointers may be null for fields the caller did not ask for.
void CTreeCtrl::FillDisplay(STreeItem* pItem, UINT nMask, std::string* pText, int* pImage, int* pSelImage, int* pChildren) {
  NMTVDISPINFO info;
  info.item.hItem = pItem;
  info.item.lParam = pItem->lParam;
  info.item.state = pItem->nState;
  char szBuffer[kTextBuffer] = {};
  if ((nMask & TVIF_TEXT) && pItem->bTextCallback) {
    // The mask gathers only fields that are both wanted and marked as callbacks. If it stays
    // empty, no notification is sent.
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = szBuffer;
    info.item.cchTextMax = kTextBuffer;
  }
  if ((nMask & TVIF_IMAGE) && pItem->nImage == I_IMAGECALLBACK) info.item.mask |= TVIF_IMAGE;
  if ((nMask & TVIF_SELECTEDIMAGE) && pItem->nSelectedImage == I_IMAGECALLBACK) info.item.mask |= TVIF_SELECTEDIMAGE;
  if ((nMask & TVIF_CHILDREN) && pItem->nChildren == I_CHILDRENCALLBACK) info.item.mask |= TVIF_CHILDREN;
  if (info.item.mask && m_hWnd) {
    info.hdr.code = TVN_GETDISPINFO;
    Notify(&info.hdr);
  }
  // Read after the notification, because the handler sets TVIF_DI_SETITEM in the same mask to have
  // its answer stored.
  const UINT nAsked = info.item.mask & ~static_cast<UINT>(TVIF_DI_SETITEM);
  const bool bKeep = (info.item.mask & TVIF_DI_SETITEM) != 0;
  std::string strAnswer;
  if (nAsked & TVIF_TEXT) {
    // The handler may have filled szBuffer or pointed pszText elsewhere. Null or the marker counts
    // as an empty text.
    const char* psz = info.item.pszText && !IsTextCallback(info.item.pszText) ? info.item.pszText : "";
    // The length in the local buffer is bounded in case the handler filled it without a
    // terminator; a string of the handler's own must be terminated.
    strAnswer.assign(psz, psz == szBuffer ? strnlen(szBuffer, kTextBuffer) : std::strlen(psz));
    if (bKeep) {
      // With the marker gone, later calls use the stored text and ask no more.
      pItem->bTextCallback = false;
      pItem->strText = strAnswer;
    }
  }
  if (pText) *pText = (nAsked & TVIF_TEXT) ? strAnswer : pItem->strText;
  if (pImage) *pImage = (nAsked & TVIF_IMAGE) ? info.item.iImage : pItem->nImage;
  if (pSelImage) *pSelImage = (nAsked & TVIF_SELECTEDIMAGE) ? info.item.iSelectedImage : pItem->nSelectedImage;
  if (pChildren) *pChildren = (nAsked & TVIF_CHILDREN) ? info.item.cChildren : pItem->nChildren;
  if (bKeep) {
    if (nAsked & TVIF_IMAGE) pItem->nImage = info.item.iImage;
    if (nAsked & TVIF_SELECTEDIMAGE) pItem->nSelectedImage = info.item.iSelectedImage;
  }
}

// Navigation
// ============================================================================================

HTREEITEM CTreeCtrl::GetRootItem() const { return m_pRoot->pFirstChild; }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  const STreeItem* p = Resolve(hItem);
  return p ? p->pFirstChild : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return hItem && hItem != TVI_ROOT ? hItem->pNext : nullptr; }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return hItem && hItem != TVI_ROOT ? hItem->pPrev : nullptr; }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  // The hidden root is never handed out, so a top-level item reports no parent.
  if (!hItem || hItem == TVI_ROOT || hItem->pParent == m_pRoot) return nullptr;
  return hItem->pParent;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  const std::vector<SRow>& rows = Rows();
  if (rows.empty()) return nullptr;
  // m_nTopRow may lie past the end after rows were removed, until UpdateScrollBars corrects it,
  // hence the clamp.
  return rows[static_cast<size_t>(std::clamp(m_nTopRow, 0, static_cast<int>(rows.size()) - 1))].hItem;
}

// Follows the links rather than the row list, so it needs no rebuild. "Visible" means under
// expanded ancestors, not inside the client area.
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
  if (!hItem || hItem == TVI_ROOT) return nullptr;
  if ((hItem->nState & TVIS_EXPANDED) && hItem->pFirstChild) return hItem->pFirstChild;
  // Without an open child, the next row is the next sibling of the item or of its nearest ancestor
  // that has one. From the last child of A it climbs to A and returns A's next sibling.
  for (const STreeItem* p = hItem; p && p != m_pRoot; p = p->pParent)
    if (p->pNext) return p->pNext;
  return nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
  if (!hItem || hItem == TVI_ROOT) return nullptr;
  // A first child is preceded by its parent. Otherwise the row above is the deepest last item
  // still open under the previous sibling.
  if (!hItem->pPrev) return hItem->pParent == m_pRoot ? nullptr : hItem->pParent;
  STreeItem* p = hItem->pPrev;
  while ((p->nState & TVIS_EXPANDED) && p->pLastChild) p = p->pLastChild;
  return p;
}

HTREEITEM CTreeCtrl::GetLastVisibleItem() const {
  STreeItem* p = m_pRoot->pLastChild;
  while (p && (p->nState & TVIS_EXPANDED) && p->pLastChild) p = p->pLastChild;
  return p;
}

// Moves the caret and the selected flag together. The order is: ask with TVN_SELCHANGING, change,
// repaint, then tell with TVN_SELCHANGED. A null item or TVI_ROOT clears the selection, and
// choosing the present caret sends nothing.
BOOL CTreeCtrl::SetCaret(HTREEITEM hItem, UINT nAction) {
  if (hItem == TVI_ROOT) hItem = nullptr;
  if (hItem == m_hCaret) return TRUE;
  NMTREEVIEW nm;
  nm.hdr.code = TVN_SELCHANGING;
  nm.action = nAction;
  nm.itemOld = ItemOf(m_hCaret);
  nm.itemNew = ItemOf(hItem);
  // A nonzero answer refuses the change, and nothing has been altered yet.
  if (m_hWnd && Notify(&nm.hdr) != 0) return FALSE;
  HTREEITEM hOld = m_hCaret;
  if (hOld) hOld->nState &= ~static_cast<UINT>(TVIS_SELECTED);
  m_hCaret = hItem;
  if (hItem) {
    hItem->nState |= TVIS_SELECTED;
    // Opens collapsed ancestors as well as scrolling, so selecting a hidden item can send
    // expanding notifications before TVN_SELCHANGED.
    EnsureVisible(hItem);
  }
  Invalidate();
  nm.hdr.code = TVN_SELCHANGED;
  // Snapshots are taken again, since the selected flags have changed since the first notification.
  nm.itemOld = ItemOf(hOld);
  nm.itemNew = ItemOf(hItem);
  if (m_hWnd) Notify(&nm.hdr);
  return TRUE;
}

// Opens or closes an item, or toggles it. TRUE means the item is in the wanted state, including
// when it already was; FALSE means a bad handle or code, or a refusal by the parent.
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  STreeItem* pItem = hItem == TVI_ROOT ? nullptr : hItem;
  if (!pItem) return FALSE;
  const bool bExpanded = (pItem->nState & TVIS_EXPANDED) != 0;
  // The low four bits hold the action; TVE_COLLAPSERESET is a flag above them.
  UINT nAction = nCode & 0xF;
  if (nAction == TVE_TOGGLE) nAction = bExpanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (nAction != TVE_EXPAND && nAction != TVE_COLLAPSE) return FALSE;
  const bool bReset = nAction == TVE_COLLAPSE && (nCode & TVE_COLLAPSERESET);
  // A reset goes on even for an item already collapsed, because its children still have to be
  // removed.
  if ((nAction == TVE_EXPAND) == bExpanded && !bReset) return TRUE;
  NMTREEVIEW nm;
  nm.action = nAction | (bReset ? static_cast<UINT>(TVE_COLLAPSERESET) : 0u);
  nm.itemNew = ItemOf(pItem);
  // Expanding asks only until the item has been opened once; collapsing asks each time. A handler
  // can use the first request to add the children.
  if (nAction == TVE_COLLAPSE || !(pItem->nState & TVIS_EXPANDEDONCE)) {
    nm.hdr.code = TVN_ITEMEXPANDING;
    if (m_hWnd && Notify(&nm.hdr) != 0) return FALSE;
  }
  if (nAction == TVE_EXPAND) {
    pItem->nState |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    pItem->nState &= ~static_cast<UINT>(TVIS_EXPANDED);
    // A caret inside the collapsed branch moves to the item.
    for (STreeItem* p = m_hCaret ? m_hCaret->pParent : nullptr; p && p != m_pRoot; p = p->pParent)
      if (p == pItem) {
        // Done before a reset destroys the children, while the old caret can still be named in the
        // notifications. If the move is refused, a reset still clears the caret in DestroyItem.
        SetCaret(pItem, TVC_UNKNOWN);
        break;
      }
    if (bReset) {
      while (pItem->pFirstChild) DestroyItem(pItem->pFirstChild);
      // The next expansion then asks the parent again, which gives it the chance to refill the
      // item.
      pItem->nState &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
    }
  }
  RowsChanged();
  nm.hdr.code = TVN_ITEMEXPANDED;
  // Taken again so that the handler sees the new state, not the one from before the change.
  nm.itemNew = ItemOf(pItem);
  if (m_hWnd) Notify(&nm.hdr);
  return TRUE;
}

// Opens the ancestors, then scrolls the least distance that brings the row into view. It returns
// FALSE if the item has no row even so, for example because the parent refused an expansion.
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  if (!hItem || hItem == TVI_ROOT) return FALSE;
  for (STreeItem* p = hItem->pParent; p && p != m_pRoot; p = p->pParent)
    if (!(p->nState & TVIS_EXPANDED)) Expand(p, TVE_EXPAND);
  // Read after the expansions, as they change the row numbers.
  const int nRow = RowOf(hItem);
  if (nRow < 0) return FALSE;
  const int nVisible = std::max(1, static_cast<int>(GetVisibleCount()));
  // With 10 visible rows and the top at 0, row 12 scrolls to 3, so it becomes the last full row. A
  // row above the top becomes the top one.
  if (nRow < m_nTopRow) ScrollToRow(nRow);
  else if (nRow >= m_nTopRow + nVisible) ScrollToRow(nRow - nVisible + 1);
  return TRUE;
}

// Sorts the direct children of one item by the caller's comparison of their lParam values; deeper
// levels are left alone. A null hParent means the top level.
BOOL CTreeCtrl::SortChildrenCB(const TVSORTCB* pSort) {
  if (!pSort || !pSort->lpfnCompare) return FALSE;
  STreeItem* pParent = Resolve(pSort->hParent ? pSort->hParent : TVI_ROOT);
  if (!pParent) return FALSE;
  std::vector<STreeItem*> children;
  for (STreeItem* p = pParent->pFirstChild; p; p = p->pNext) children.push_back(p);
  const bool bSorted = std::is_sorted(children.begin(), children.end(), [&](STreeItem* a, STreeItem* b) {
    return pSort->lpfnCompare(a->lParam, b->lParam, pSort->lParam) < 0;
  });
  // Children already in order need no relinking or repaint. An empty list also leaves here, so
  // front() and back() below have something to return.
  if (bSorted) return TRUE;
  // The stable sort keeps children that compare equal in their present order.
  std::stable_sort(children.begin(), children.end(), [&](STreeItem* a, STreeItem* b) {
    return pSort->lpfnCompare(a->lParam, b->lParam, pSort->lParam) < 0;
  });
  // Rebuilds the chain in the new order. The last item's pNext is ended separately, as it may
  // still point at an old neighbour.
  STreeItem* pPrev = nullptr;
  for (STreeItem* p : children) {
    p->pPrev = pPrev;
    if (pPrev) pPrev->pNext = p;
    pPrev = p;
  }
  pParent->pFirstChild = children.front();
  pParent->pLastChild = children.back();
  children.back()->pNext = nullptr;
  if (pParent == m_pRoot || (pParent->nState & TVIS_EXPANDED)) RowsChanged();
  return TRUE;
}

// Rows and geometry
// ============================================================================================

const std::vector<CTreeCtrl::SRow>& CTreeCtrl::Rows() const {
  // The list is rebuilt only when stale. The returned reference is to the member itself, so a
  // later rebuild changes what the caller holds.
  if (!m_bRowsDirty) return m_rows;
  // Items that drop out of view must not keep an old row number. Entries nulled by DestroyItem are
  // passed over.
  for (const SRow& row : m_rows)
    if (row.hItem) row.hItem->nRow = -1;
  m_rows.clear();
  // The item count is an upper limit for the rows, so the vector does not grow while it is filled.
  m_rows.reserve(m_nCount);
  std::vector<std::pair<STreeItem*, int>> stack;
  // Siblings are pushed last to first, so the first one is popped first. With A open over A1 and
  // A2, and then B, the rows come out as A, A1, A2, B. Using a stack avoids recursion in deep
  // trees.
  for (STreeItem* p = m_pRoot->pLastChild; p; p = p->pPrev) stack.emplace_back(p, 0);
  while (!stack.empty()) {
    auto [pItem, nDepth] = stack.back();
    stack.pop_back();
    pItem->nRow = static_cast<int>(m_rows.size());
    m_rows.push_back(SRow{pItem, nDepth});
    if (pItem->nState & TVIS_EXPANDED)
      for (STreeItem* p = pItem->pLastChild; p; p = p->pPrev) stack.emplace_back(p, nDepth + 1);
  }
  m_bRowsDirty = false;
  return m_rows;
}

int CTreeCtrl::RowOf(HTREEITEM hItem) const {
  if (!hItem || hItem == TVI_ROOT) return -1;
  // Called for its effect: nRow is valid only once the list is up to date. Items under a collapsed
  // parent give -1.
  Rows();
  return hItem->nRow;
}

// Only marks and invalidates, so adding many items in a row costs one rebuild at the next use
// rather than one each.
void CTreeCtrl::RowsChanged() {
  m_bRowsDirty = true;
  m_bScrollDirty = true;
  if (m_hWnd) Invalidate();
}

// The tallest of the text plus 2 pixels, the picture and 16. All rows share this height, which
// lets HitTest and GetItemRect work by plain division and multiplication.
int CTreeCtrl::GetItemHeight() const {
  int cy = KMeasureControlText("Ag").cy + 2;
  if (m_pImages && m_pImages->IsCreated()) cy = std::max(cy, static_cast<int>(m_pImages->GetImageSize().cy));
  return std::max(cy, 16);
}

UINT CTreeCtrl::GetVisibleCount() const {
  RECT rc;
  GetClientRect(&rc);
  // Counts whole rows only: a height of 100 with rows of 18 gives 5. It can be 0, so callers that
  // page or scroll raise it to 1.
  return static_cast<UINT>(std::max(0L, static_cast<long>(rc.bottom / GetItemHeight())));
}

// Returns the list used before and deletes neither, so ownership stays with the caller. Types
// other than TVSIL_NORMAL are refused with null.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  if (nImageListType != TVSIL_NORMAL) return nullptr;
  CImageList* pOld = m_pImages;
  m_pImages = pImageList;
  RowsChanged();
  return pOld;
}

// The x of the label's text in client pixels, used alike by drawing, hit testing and GetItemRect.
// At depth 1 with TVS_LINESATROOT, an indent of 20 and no scrolling it is 2 * 20 + 2 = 42; a
// picture 16 wide makes it 61.
int CTreeCtrl::LabelLeft(int nDepth) const {
  const int nLevel = nDepth + ((GetStyle() & TVS_LINESATROOT) ? 1 : 0);
  int x = nLevel * static_cast<int>(m_nIndent) - m_nScrollX + kLabelPad;
  if (m_pImages && m_pImages->IsCreated()) x += m_pImages->GetImageSize().cx + kImageGap;
  return x;
}

int CTreeCtrl::TextWidth(const std::string& strText) const { return KMeasureControlText(strText).cx; }

// Fails for an item without a row, but not for one scrolled out of view: y is then negative or
// beyond the client area. Row 7 with the top at 5 and a height of 18 spans 36 to 54.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, RECT* pRect, BOOL bTextOnly) {
  const int nRow = RowOf(hItem);
  if (nRow < 0 || !pRect) return FALSE;
  RECT rcClient;
  GetClientRect(&rcClient);
  const int cy = GetItemHeight();
  const int y = (nRow - m_nTopRow) * cy;
  *pRect = RECT{0, y, rcClient.right, y + cy};
  if (bTextOnly) {
    // RowOf has just brought the list up to date, so m_rows can be indexed directly.
    const int x = LabelLeft(m_rows[static_cast<size_t>(nRow)].nDepth);
    pRect->left = x - kLabelPad;
    pRect->right = x + TextWidth(GetItemText(hItem)) + kLabelPad;
  }
  return TRUE;
}

// Outside the client area only direction flags are set, and two can combine at a corner. Inside,
// the row gives the item and x is tested from left to right: indent or button, picture, label,
// then the rest of the row.
HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* pFlags) {
  UINT nFlags = 0;
  HTREEITEM hItem = nullptr;
  RECT rc;
  GetClientRect(&rc);
  if (pt.x < 0) nFlags |= TVHT_TOLEFT;
  if (pt.x >= rc.right) nFlags |= TVHT_TORIGHT;
  if (pt.y < 0) nFlags |= TVHT_ABOVE;
  if (pt.y >= rc.bottom) nFlags |= TVHT_BELOW;
  if (!nFlags) {
    const std::vector<SRow>& rows = Rows();
    const int nRow = m_nTopRow + pt.y / GetItemHeight();
    if (nRow >= static_cast<int>(rows.size())) {
      nFlags = TVHT_NOWHERE;
    } else {
      const SRow& row = rows[static_cast<size_t>(nRow)];
      hItem = row.hItem;
      const int nLevel = row.nDepth + ((GetStyle() & TVS_LINESATROOT) ? 1 : 0);
      const int xIndent = nLevel * static_cast<int>(m_nIndent) - m_nScrollX;
      const int xLabel = LabelLeft(row.nDepth);
      if (pt.x < xIndent) {
        // The button takes the whole last indent column, not just its drawn square.
        // ItemHasChildren comes last because it may have to ask the parent.
        const bool bButton = (GetStyle() & TVS_HASBUTTONS) && nLevel > 0 && pt.x >= xIndent - static_cast<int>(m_nIndent) &&
                             ItemHasChildren(hItem);
        nFlags = bButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
      } else if (pt.x < xLabel - kLabelPad) {
        nFlags = TVHT_ONITEMICON;
      } else if (pt.x < xLabel + TextWidth(GetItemText(hItem)) + kLabelPad) {
        nFlags = TVHT_ONITEMLABEL;
      } else {
        nFlags = TVHT_ONITEMRIGHT;
      }
    }
  }
  if (pFlags) *pFlags = nFlags;
  return hItem;
}

// Scrolling
// ============================================================================================

void CTreeCtrl::UpdateScrollBars() {
  // Showing a bar changes the client size and can lead back here; the flag stops that recursion.
  if (!m_hWnd || m_bInScrollUpdate) return;
  m_bInScrollUpdate = true;
  m_bScrollDirty = false;
  const int nRows = static_cast<int>(Rows().size());
  // If 10 rows just fit but a horizontal bar is needed, that bar leaves room for 9, and the second
  // pass then shows the vertical bar.
  for (int nPass = 0; nPass < 2; ++nPass) {  // a bar shown narrows the other way
    const int nVisible = static_cast<int>(GetVisibleCount());
    ShowScrollBar(SB_VERT, nRows > nVisible);
    RECT rc;
    GetClientRect(&rc);
    ShowScrollBar(SB_HORZ, m_nMaxWidth > rc.right);
  }
  const int nVisible = std::max(1, static_cast<int>(GetVisibleCount()));
  // Pulls the top row back after rows were removed or the window grew, so no empty space is left
  // below the last row.
  m_nTopRow = std::clamp(m_nTopRow, 0, std::max(0, nRows - nVisible));
  // The maximum is inclusive, and the last position is the maximum minus the page plus 1. For 100
  // rows and 10 visible that is 99 - 10 + 1 = 90, the same limit as the clamp above.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, nRows - 1), static_cast<UINT>(nVisible), m_nTopRow, 0};
  SetScrollInfo(SB_VERT, &si);
  RECT rc;
  GetClientRect(&rc);
  m_nScrollX = std::clamp(m_nScrollX, 0, std::max(0, m_nMaxWidth - static_cast<int>(rc.right)));
  SCROLLINFO sh{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, m_nMaxWidth - 1), static_cast<UINT>(std::max(1L, static_cast<long>(rc.right))), m_nScrollX, 0};
  SetScrollInfo(SB_HORZ, &sh);
  m_bInScrollUpdate = false;
}

// The one way the input and EnsureVisible code moves the view vertically. It accepts any number
// and clamps it, so callers need no range checks.
void CTreeCtrl::ScrollToRow(int nTop) {
  // Stale bars are settled first, because showing or hiding one changes the visible count used for
  // the clamp.
  if (m_bScrollDirty) UpdateScrollBars();
  const int nRows = static_cast<int>(Rows().size());
  nTop = std::clamp(nTop, 0, std::max(0, nRows - std::max(1, static_cast<int>(GetVisibleCount()))));
  if (nTop == m_nTopRow) return;
  m_nTopRow = nTop;
  if (m_hWnd) {
    SetScrollPos(SB_VERT, nTop);
    Invalidate();
  }
}

void CTreeCtrl::ScrollToX(int x) {
  if (m_bScrollDirty) UpdateScrollBars();
  RECT rc;
  GetClientRect(&rc);
  // The limit rests on m_nMaxWidth, which grows as labels are drawn, so the range covers only what
  // has been painted so far.
  x = std::clamp(x, 0, std::max(0, m_nMaxWidth - static_cast<int>(rc.right)));
  if (x == m_nScrollX) return;
  m_nScrollX = x;
  if (m_hWnd) {
    SetScrollPos(SB_HORZ, x);
    Invalidate();
  }
}

void CTreeCtrl::OnVScroll(UINT nSBCode, UINT nPos, CWnd* /*pScrollBar*/) {
  const int nPage = std::max(1, static_cast<int>(GetVisibleCount()));
  switch (nSBCode) {
    case SB_LINEUP: ScrollToRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: ScrollToRow(m_nTopRow + 1); break;
    case SB_PAGEUP: ScrollToRow(m_nTopRow - nPage); break;
    case SB_PAGEDOWN: ScrollToRow(m_nTopRow + nPage); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollToRow(static_cast<int>(nPos)); break;
    case SB_TOP: ScrollToRow(0); break;
    // One past the last row, which ScrollToRow brings back to the last full page.
    case SB_BOTTOM: ScrollToRow(static_cast<int>(Rows().size())); break;
    default: break;
  }
}

void CTreeCtrl::OnHScroll(UINT nSBCode, UINT nPos, CWnd* /*pScrollBar*/) {
  RECT rc;
  GetClientRect(&rc);
  switch (nSBCode) {
    case SB_LINELEFT: ScrollToX(m_nScrollX - static_cast<int>(m_nIndent)); break;
    case SB_LINERIGHT: ScrollToX(m_nScrollX + static_cast<int>(m_nIndent)); break;
    case SB_PAGELEFT: ScrollToX(m_nScrollX - rc.right); break;
    case SB_PAGERIGHT: ScrollToX(m_nScrollX + rc.right); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollToX(static_cast<int>(nPos)); break;
    case SB_LEFT: ScrollToX(0); break;
    default: break;
  }
}

BOOL CTreeCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, POINT /*pt*/) {
  // One notch of 120 scrolls 3 rows; a positive delta moves towards the top.
  ScrollToRow(m_nTopRow - zDelta / 40);
  return TRUE;
}

void CTreeCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The bars are left to the next paint rather than changed while the window is being sized.
  m_bScrollDirty = true;
  Invalidate();
}

// Input
// ============================================================================================

void CTreeCtrl::DefaultButtonDown(UINT nMsg, POINT pt) {
  UINT nFlags = 0;
  HTREEITEM hItem = HitTest(pt, &nFlags);
  if (hItem && (nFlags & TVHT_ONITEMBUTTON)) {
    // A click on the button only toggles: focus and caret stay where they are, and no click
    // notification is sent.
    Expand(hItem, TVE_TOGGLE);
    return;
  }
  SetFocus();
  // The caret moves before the click is reported, so the handler already sees the new selection.
  if (hItem && (nFlags & TVHT_ONITEM)) SetCaret(hItem, TVC_BYMOUSE);
  NMHDR header;
  header.code = nMsg == WM_LBUTTONDOWN ? UINT{NM_CLICK} : UINT{NM_RCLICK};
  Notify(&header);
}

void CTreeCtrl::OnLButtonDown(UINT /*nFlags*/, POINT pt) { DefaultButtonDown(WM_LBUTTONDOWN, pt); }
void CTreeCtrl::OnRButtonDown(UINT /*nFlags*/, POINT pt) { DefaultButtonDown(WM_RBUTTONDOWN, pt); }

void CTreeCtrl::OnLButtonDblClk(UINT /*nFlags*/, POINT pt) {
  UINT nFlags = 0;
  HTREEITEM hItem = HitTest(pt, &nFlags);
  NMHDR header;
  header.code = NM_DBLCLK;
  // A nonzero answer keeps the default toggle from happening.
  if (Notify(&header) == 0 && hItem && (nFlags & TVHT_ONITEM)) Expand(hItem, TVE_TOGGLE);
}

// Returns TRUE for the keys it handles, even when there is nowhere to go, and FALSE for others so
// that OnKeyDown passes them on.
BOOL CTreeCtrl::DefaultKeyDown(UINT nChar) {
  HTREEITEM hCaret = m_hCaret;
  HTREEITEM hTarget = nullptr;
  // One row less than the view, so that a page step keeps a row of the old page in sight.
  const int nPage = std::max(1, static_cast<int>(GetVisibleCount()) - 1);
  switch (nChar) {
    case VK_UP: hTarget = hCaret ? GetPrevVisibleItem(hCaret) : GetRootItem(); break;
    case VK_DOWN: hTarget = hCaret ? GetNextVisibleItem(hCaret) : GetRootItem(); break;
    case VK_HOME: hTarget = GetRootItem(); break;
    case VK_END: hTarget = GetLastVisibleItem(); break;
    case VK_PRIOR: case VK_NEXT: {
      const std::vector<SRow>& rows = Rows();
      if (rows.empty()) return TRUE;
      const int nRow = hCaret ? RowOf(hCaret) : 0;
      const int nNew = std::clamp(nRow + (nChar == VK_NEXT ? nPage : -nPage), 0, static_cast<int>(rows.size()) - 1);
      hTarget = rows[static_cast<size_t>(nNew)].hItem;
      break;
    }
    case VK_LEFT:
      if (!hCaret) return TRUE;
      // An open item with children closes first; only a second press goes to the parent.
      if ((hCaret->nState & TVIS_EXPANDED) && hCaret->pFirstChild) Expand(hCaret, TVE_COLLAPSE);
      else hTarget = GetParentItem(hCaret);
      break;
    case VK_RIGHT:
      if (!hCaret) return TRUE;
      // The mirror of the left key: a closed item opens, an open one leads to its first child.
      if (!(hCaret->nState & TVIS_EXPANDED) && ItemHasChildren(hCaret)) Expand(hCaret, TVE_EXPAND);
      else hTarget = hCaret->pFirstChild;
      break;
    case VK_ADD: if (hCaret) Expand(hCaret, TVE_EXPAND); return TRUE;
    case VK_SUBTRACT: if (hCaret) Expand(hCaret, TVE_COLLAPSE); return TRUE;
    default: return FALSE;
  }
  if (hTarget) {
    SetCaret(hTarget, TVC_BYKEYBOARD);
    // Needed besides SetCaret, which returns early when the caret is already there, as with Home
    // after the first item was scrolled away with the wheel.
    EnsureVisible(hTarget);
  }
  return TRUE;
}

void CTreeCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  NMTVKEYDOWN key;
  key.hdr.code = TVN_KEYDOWN;
  key.wVKey = static_cast<WORD>(nChar);
  Notify(&key.hdr);
  // The handler may have destroyed the window, in which case no default action follows.
  if (!m_hWnd) return;
  if (!DefaultKeyDown(nChar)) Default();
}

void CTreeCtrl::OnSetFocus(CWnd* pOldWnd) {
  m_bFocused = true;
  Invalidate();
  CWnd::OnSetFocus(pOldWnd);
}

void CTreeCtrl::OnKillFocus(CWnd* pNewWnd) {
  m_bFocused = false;
  Invalidate();
  CWnd::OnKillFocus(pNewWnd);
}

// Painting
// ============================================================================================

namespace {
// Paints only pixels whose x + y is even, so pieces drawn separately meet without a break in the
// pattern. With x1 = 5 and y = 2 the first dot is at 6.
void DottedHorizontal(CDC* pDC, int x1, int x2, int y, COLORREF cr) {
  for (int x = x1 + ((x1 + y) & 1); x < x2; x += 2) pDC->FillSolidRect(x, y, 1, 1, cr);
}
void DottedVertical(CDC* pDC, int x, int y1, int y2, COLORREF cr) {
  for (int y = y1 + ((x + y1) & 1); y < y2; y += 2) pDC->FillSolidRect(x, y, 1, 1, cr);
}
}  // namespace

// Paints one row from back to front: lines, button, picture, label, caret frame. The button has to
// come after the lines, as its background covers them.
void CTreeCtrl::DrawRow(CDC* pDC, const SRow& row, int y) {
  STreeItem* pItem = row.hItem;
  const DWORD dwStyle = GetStyle();
  const int cy = GetItemHeight();
  const int nIndent = static_cast<int>(m_nIndent);
  const int nLevel = row.nDepth + ((dwStyle & TVS_LINESATROOT) ? 1 : 0);
  const int yMid = y + cy / 2;
  const COLORREF crLine = GetSysColor(COLOR_GRAYTEXT);
  std::string strText;
  int nImage = 0, nSelImage = 0, nChildren = 0;
  // Gets the four display values together, so a callback item costs one notification per painted
  // row.
  FillDisplay(pItem, TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN, &strText, &nImage, &nSelImage, &nChildren);
  const bool bHasChildren = pItem->pFirstChild || nChildren != 0;
  if (dwStyle & TVS_HASLINES) {
    // The lines of the ancestors that have later siblings, then the item's own.
    int nColumn = nLevel - 1;
    const bool bRootLines = (dwStyle & TVS_LINESATROOT) != 0;
    for (const STreeItem* p = pItem; p && p != m_pRoot; p = p->pParent, --nColumn) {
      // Each step up the ancestors moves one column left. Without TVS_LINESATROOT the top level
      // has no column, so the walk ends there.
      if (nColumn < 0 || (!bRootLines && p->pParent == m_pRoot)) break;
      const int x = nColumn * nIndent + nIndent / 2 - m_nScrollX;
      if (p == pItem) {
        const bool bFirstOfAll = !p->pPrev && p->pParent == m_pRoot;
        // The line starts at mid-row for the very first item, which has nothing above it, and ends
        // at mid-row for a last sibling.
        DottedVertical(pDC, x, bFirstOfAll ? yMid : y, p->pNext ? y + cy : yMid + 1, crLine);
        DottedHorizontal(pDC, x, x + nIndent / 2 + 1, yMid, crLine);
      } else if (p->pNext) {
        // An ancestor's line runs through this row only if a later sibling of it follows below.
        DottedVertical(pDC, x, y, y + cy, crLine);
      }
    }
  }
  if ((dwStyle & TVS_HASBUTTONS) && bHasChildren && nLevel > 0) {
    const int x = (nLevel - 1) * nIndent + nIndent / 2 - m_nScrollX;
    // With kButton at 9 the square reaches from x - 4 up to x + 5, exclusive, and so is centred on
    // the line.
    const RECT rcButton{x - kButton / 2, yMid - kButton / 2, x + kButton / 2 + 1, yMid + kButton / 2 + 1};
    pDC->FillSolidRect(&rcButton, GetSysColor(COLOR_WINDOW));
    pDC->Draw3dRect(&rcButton, crLine, crLine);
    const COLORREF crSign = GetSysColor(COLOR_WINDOWTEXT);
    pDC->FillSolidRect(x - 2, yMid, 5, 1, crSign);
    // The upright stroke turns the minus into a plus for a closed item.
    if (!(pItem->nState & TVIS_EXPANDED)) pDC->FillSolidRect(x, yMid - 2, 1, 5, crSign);
  }
  const bool bSelected = (pItem->nState & TVIS_SELECTED) != 0;
  const int xLabel = LabelLeft(row.nDepth);
  if (m_pImages && m_pImages->IsCreated()) {
    const SIZE size = m_pImages->GetImageSize();
    // Steps back over the pad, the gap and the width that LabelLeft added, and centres the picture
    // in the row.
    m_pImages->Draw(pDC, bSelected ? nSelImage : nImage, POINT{xLabel - kLabelPad - kImageGap - size.cx, y + (cy - size.cy) / 2});
  }
  const int cxText = TextWidth(strText);
  const RECT rcLabel{xLabel - kLabelPad, y, xLabel + cxText + kLabelPad, y + cy};
  // Adding m_nScrollX gives the width as if unscrolled, so the range does not depend on the
  // present scroll position.
  m_nMaxWidth = std::max(m_nMaxWidth, static_cast<int>(rcLabel.right) + m_nScrollX);
  COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  // Without focus the selection is marked only under TVS_SHOWSELALWAYS, and then in the button
  // colour with normal text.
  if (bSelected && (m_bFocused || (dwStyle & TVS_SHOWSELALWAYS))) {
    pDC->FillSolidRect(&rcLabel, GetSysColor(m_bFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (m_bFocused) crText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  if (CFont* pFont = KGetControlFont()) {
    CFont* pOld = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(crText);
    // Measured from a fixed sample, so all rows place their text at the same height whatever
    // letters they contain.
    const SIZE size = pDC->GetOutputTextExtent("Ag", 2);
    const int yText = y + (cy - size.cy) / 2;
    pDC->ExtTextOut(xLabel, yText, ETO_CLIPPED, &rcLabel, strText.c_str(), static_cast<UINT>(strText.size()));
    if (pItem->nState & TVIS_BOLD)  // bold: the text again one pixel to the right
      pDC->ExtTextOut(xLabel + 1, yText, ETO_CLIPPED, &rcLabel, strText.c_str(), static_cast<UINT>(strText.size()));
    if (pOld) pDC->SelectObject(pOld);
  }
  if (pItem == m_hCaret && m_bFocused) {  // the caret's dotted frame
    const COLORREF crFrame = bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    DottedHorizontal(pDC, rcLabel.left, rcLabel.right, rcLabel.top, crFrame);
    DottedHorizontal(pDC, rcLabel.left, rcLabel.right, rcLabel.bottom - 1, crFrame);
    DottedVertical(pDC, rcLabel.left, rcLabel.top, rcLabel.bottom, crFrame);
    DottedVertical(pDC, rcLabel.right - 1, rcLabel.top, rcLabel.bottom, crFrame);
  }
}

void CTreeCtrl::OnPaint() {
  // Done before the paint begins, because it can change the client area and the top row used
  // below.
  if (m_bScrollDirty) UpdateScrollBars();
  const int nWidthBefore = m_nMaxWidth;
  {
    // The inner block ends this object, and with it the paint, before the scroll bars are changed
    // below.
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    const std::vector<SRow>& rows = Rows();
    const int cy = GetItemHeight();
    // Draws from the top row until the client area is full, including a last row that is only
    // partly visible.
    for (int nRow = m_nTopRow, y = 0; nRow < static_cast<int>(rows.size()) && y < rc.bottom; ++nRow, y += cy)
      DrawRow(&dc, rows[static_cast<size_t>(nRow)], y);
  }
  // Labels wider than known so far widen the horizontal range.
  if (m_nMaxWidth != nWidthBefore) UpdateScrollBars();
}
