#pragma once
// A self-drawn tree view: items with state bits, text, two images and a child flag, each of
// which may be asked of the parent on demand (TVN_GETDISPINFO); a caret kept apart from the
// selection bits; children inserted on the first expansion through TVN_ITEMEXPANDING; rows
// with lines and buttons painted into the backing bitmap; scrolled by the window's own bars
// (a row per vertical step, a pixel per horizontal step). Notifications go to the control's
// own OnReflectedNotify first, then to the parent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/CImageList.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/controls/UiNotify.h"
#include "platform/ui/core/CWnd.h"

struct STreeItem;
using HTREEITEM = STreeItem*;
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0xFFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0xFFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0xFFFD)))

enum : DWORD {
  TVS_HASBUTTONS = 0x0001,
  TVS_HASLINES = 0x0002,
  TVS_LINESATROOT = 0x0004,
  TVS_EDITLABELS = 0x0008,
  TVS_DISABLEDRAGDROP = 0x0010,
  TVS_SHOWSELALWAYS = 0x0020,
  TVS_NOTOOLTIPS = 0x0080,
  TVS_CHECKBOXES = 0x0100,
};
enum : UINT {
  TVIF_TEXT = 0x0001,
  TVIF_IMAGE = 0x0002,
  TVIF_PARAM = 0x0004,
  TVIF_STATE = 0x0008,
  TVIF_HANDLE = 0x0010,
  TVIF_SELECTEDIMAGE = 0x0020,
  TVIF_CHILDREN = 0x0040,
  TVIF_DI_SETITEM = 0x1000,
};
enum : UINT {
  TVIS_FOCUSED = 0x0001,
  TVIS_SELECTED = 0x0002,
  TVIS_BOLD = 0x0010,
  TVIS_EXPANDED = 0x0020,
  TVIS_EXPANDEDONCE = 0x0040,
};
enum : int { I_IMAGECALLBACK = -1, I_CHILDRENCALLBACK = -1 };
// Expand actions.
enum : UINT { TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3, TVE_COLLAPSERESET = 0x8000 };
// Selection actions (TVN_SELCHANGING / TVN_SELCHANGED).
enum : UINT { TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2 };
// Image lists.
enum : int { TVSIL_NORMAL = 0, TVSIL_STATE = 2 };
// Hit-test answers.
enum : UINT {
  TVHT_NOWHERE = 0x0001,
  TVHT_ONITEMICON = 0x0002,
  TVHT_ONITEMLABEL = 0x0004,
  TVHT_ONITEMINDENT = 0x0008,
  TVHT_ONITEMBUTTON = 0x0010,
  TVHT_ONITEMRIGHT = 0x0020,
  TVHT_ONITEMSTATEICON = 0x0040,
  TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON,
  TVHT_ABOVE = 0x0100,
  TVHT_BELOW = 0x0200,
  TVHT_TORIGHT = 0x0400,
  TVHT_TOLEFT = 0x0800,
};
// Notifications.
enum : UINT {
  NM_CLICK = static_cast<UINT>(-2),
  NM_DBLCLK = static_cast<UINT>(-3),
  NM_RCLICK = static_cast<UINT>(-5),
  TVN_SELCHANGING = static_cast<UINT>(-401),  // answer non-zero to refuse the change
  TVN_SELCHANGED = static_cast<UINT>(-402),
  TVN_GETDISPINFO = static_cast<UINT>(-403),
  TVN_SETDISPINFO = static_cast<UINT>(-404),
  TVN_ITEMEXPANDING = static_cast<UINT>(-405),  // answer non-zero to refuse the expansion
  TVN_ITEMEXPANDED = static_cast<UINT>(-406),
  TVN_BEGINDRAG = static_cast<UINT>(-407),
  TVN_BEGINRDRAG = static_cast<UINT>(-408),
  TVN_DELETEITEM = static_cast<UINT>(-409),
  TVN_KEYDOWN = static_cast<UINT>(-412),
};

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;  // LPSTR_TEXTCALLBACK in an insertion: asked on demand
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

struct TVINSERTSTRUCT {
  HTREEITEM hParent = TVI_ROOT;
  HTREEITEM hInsertAfter = TVI_LAST;
  TVITEM item;
};

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag{0, 0};
};

struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
  HTREEITEM hParent = nullptr;
  PFNTVCOMPARE lpfnCompare = nullptr;
  LPARAM lParam = 0;
};

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  // A self-painted child with the styles (WS_ and TVS_ bits).
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  using CWnd::Create;

  // Items
  // ==========================================================================================
  HTREEITEM InsertItem(const TVINSERTSTRUCT* pInsert);
  HTREEITEM InsertItem(const char* pszText, HTREEITEM hParent = TVI_ROOT, HTREEITEM hAfter = TVI_LAST);
  HTREEITEM InsertItem(const char* pszText, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hAfter = TVI_LAST);
  // Deletes the item and its descendants (TVN_DELETEITEM for each, children first); TVI_ROOT
  // deletes every item.
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  UINT GetCount() const { return m_nCount; }

  // Fields named by the mask; a callback field reads as its callback value.
  BOOL GetItem(TVITEM* pItem) const;
  BOOL SetItem(TVITEM* pItem);
  // The item's text as shown (asked of the parent for a callback text).
  std::string GetItemText(HTREEITEM hItem);
  BOOL SetItemText(HTREEITEM hItem, const char* pszText);
  UINT_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, UINT_PTR dwData);
  // The state bits of the mask as kept (TVIS_FOCUSED only through the caret's own).
  virtual UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  virtual BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage);
  // Whether the item has children (its child flag, asked for a callback flag).
  BOOL ItemHasChildren(HTREEITEM hItem);

  // Navigation
  // ==========================================================================================
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  // The item at the top of the window, and the items of expanded parents in display order.
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetLastVisibleItem() const;
  // The caret.
  HTREEITEM GetSelectedItem() const { return m_hCaret; }
  // Moves the caret (null removes it): TVN_SELCHANGING (the parent may refuse), the old caret
  // loses TVIS_SELECTED and the new one gains it, TVN_SELCHANGED. FALSE when refused.
  BOOL SelectItem(HTREEITEM hItem) { return SetCaret(hItem, TVC_UNKNOWN); }

  // Expanding: TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE (TVE_COLLAPSERESET also drops the
  // children). Asks the parent first (TVN_ITEMEXPANDING) unless the item was expanded once
  // and keeps its children. A collapse that hides the caret moves it to the item. Answers
  // whether the item's expanded state is what was asked.
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  // Expands the item's parents and scrolls it into view.
  BOOL EnsureVisible(HTREEITEM hItem);
  // Sorts the item's children by the comparison over their data.
  BOOL SortChildrenCB(const TVSORTCB* pSort);

  // Geometry
  // ==========================================================================================
  // The item's row (or with bTextOnly its label) in client pixels; FALSE when it is not shown
  // in an expanded branch.
  BOOL GetItemRect(HTREEITEM hItem, RECT* pRect, BOOL bTextOnly);
  // The item under the client point and the TVHT_ part of it.
  HTREEITEM HitTest(POINT pt, UINT* pFlags = nullptr);
  int GetItemHeight() const;
  UINT GetIndent() const { return m_nIndent; }
  // Rows that fit in the client area.
  UINT GetVisibleCount() const;
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const { return nImageListType == TVSIL_NORMAL ? m_pImages : nullptr; }

  // Sends the notification to the control itself (OnReflectedNotify), then, unless that
  // handled it, to the parent; the answer.
  LRESULT Notify(NMHDR* pHeader);

 protected:
  // A notification reflected to the control before its parent: TRUE with *pResult handles it
  // and the parent does not see it.
  virtual BOOL OnReflectedNotify(NMHDR* /*pHeader*/, LRESULT* /*pResult*/) { return FALSE; }
  BOOL SetCaret(HTREEITEM hItem, UINT nAction);
  // The default button handling: a button toggles, an item becomes the caret.
  void DefaultButtonDown(UINT nMsg, POINT pt);
  // The default arrow and paging keys; FALSE for a key it does not know.
  BOOL DefaultKeyDown(UINT nChar);
  // Visible items in display order, each with its depth.
  struct SRow {
    HTREEITEM hItem;
    int nDepth;
  };
  const std::vector<SRow>& Rows() const;
  int RowOf(HTREEITEM hItem) const;

  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  // Draws one row with its top at y.
  virtual void DrawRow(CDC* pDC, const SRow& row, int y);

  void UpdateScrollBars();
  // Scrolls to the row, or the horizontal pixel, (clamped) and repaints.
  void ScrollToRow(int nTop);
  void ScrollToX(int x);
  int GetScrollX() const { return m_nScrollX; }
  int GetTopRow() const { return m_nTopRow; }

 private:
  STreeItem* Resolve(HTREEITEM hItem) const;
  // Item records come from blocks kept by the control (a tree of 10^5 items is built and torn
  // down without 10^5 trips through the heap); freed records are reused.
  STreeItem* NewItem();
  void FreeItem(STreeItem* pItem);
  void Unlink(STreeItem* pItem);
  void DestroyItem(STreeItem* pItem);
  void InvalidateRows() const { m_bRowsDirty = true; }
  void RowsChanged();
  // Display data of the fields of the mask, asking the parent for callback ones.
  void FillDisplay(STreeItem* pItem, UINT nMask, std::string* pText, int* pImage, int* pSelImage, int* pChildren);
  int TextWidth(const std::string& strText) const;
  int LabelLeft(int nDepth) const;

  STreeItem* m_pRoot = nullptr;  // the hidden root holding the top-level items
  HTREEITEM m_hCaret = nullptr;
  UINT m_nCount = 0;
  UINT m_nIndent = 19;
  CImageList* m_pImages = nullptr;
  int m_nTopRow = 0;
  int m_nScrollX = 0;
  mutable std::vector<SRow> m_rows;
  mutable bool m_bRowsDirty = true;
  bool m_bScrollDirty = true;
  bool m_bInScrollUpdate = false;
  int m_nMaxWidth = 0;  // the widest label drawn so far, in content pixels
  bool m_bFocused = false;
  struct SItemBlock {
    std::unique_ptr<unsigned char[]> pBytes;
    size_t nCapacity;  // records
  };
  std::vector<SItemBlock> m_itemBlocks;
  size_t m_nBlockUsed = 0;            // records handed out of the last block
  STreeItem* m_pFreeItems = nullptr;  // freed records (reset), linked through pNext
};

// The item record behind a handle (opaque outside the control).
struct STreeItem {
  STreeItem* pParent = nullptr;
  STreeItem* pFirstChild = nullptr;
  STreeItem* pLastChild = nullptr;
  STreeItem* pNext = nullptr;
  STreeItem* pPrev = nullptr;
  UINT nState = 0;
  bool bTextCallback = false;
  std::string strText;
  int nImage = 0;
  int nSelectedImage = 0;
  int nChildren = 0;  // 0, 1 or I_CHILDRENCALLBACK
  LPARAM lParam = 0;
  int nRow = -1;  // the row while the rows are current and the item is shown
};
