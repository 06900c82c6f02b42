#pragma once
// A self-drawn tab strip: one row of tabs along the top, each with a text, an optional
// picture and an application value. A click on another tab asks first (OnSelChanging, then
// the parent through WM_NOTIFY TCN_SELCHANGING; either may refuse), then selects it and tells
// the parent TCN_SELCHANGE. Left and right arrows move the same way to the neighbouring tab.
// SetCurSel selects without asking or telling. Drawing goes through the virtual DrawItem.

#include <string>
#include <vector>

#include "platform/ui/core/CWnd.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/controls/UiNotify.h"

enum : UINT { TCIF_TEXT = 0x1, TCIF_IMAGE = 0x2, TCIF_PARAM = 0x8 };
// Hit-test answers.
enum : UINT { TCHT_NOWHERE = 0x1, TCHT_ONITEM = 0x6 };
enum : DWORD { TCS_OWNERDRAWFIXED = 0x2000 };

struct TCITEM {
  UINT mask = 0;
  std::string strText;
  int iImage = -1;
  LPARAM lParam = 0;
};

struct TCHITTESTINFO {
  POINT pt{0, 0};
  UINT flags = 0;
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  CTabCtrl();
  ~CTabCtrl() override;

  // A self-painted child with the id.
  BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);
  using CWnd::Create;

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Inserts before nItem (clamped to the end); the new index, -1 for a negative index.
  int InsertItem(int nItem, const TCITEM& item);
  int InsertItem(int nItem, const char* pszText, int iImage = -1);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItem(int nItem, TCITEM* pItem) const;
  // Sets the fields named by the item's mask.
  BOOL SetItem(int nItem, const TCITEM& item);

  // The selected tab, -1 when none.
  int GetCurSel() const { return m_nCurSel; }
  // Selects without notifying; the previous selection, -1 for an index out of range.
  int SetCurSel(int nItem);

  // Client pixels of the tab; FALSE for an index out of range.
  BOOL GetItemRect(int nItem, RECT* pRect) const;
  // The tab under the point (client pixels), -1 when none.
  int HitTest(TCHITTESTINFO* pInfo) const;
  // bLarger: the window rectangle for a display rectangle; else the display area inside a
  // window rectangle.
  void AdjustRect(BOOL bLarger, RECT* pRect) const;

  // Pictures by image index (SetItem's iImage names one); the picture's transparent colour is
  // not drawn.
  void SetImage(int nImage, const SCtlPicture& picture);
  const SCtlPicture* GetImage(int nImage) const;

  // Height of the tab row.
  int GetRowHeight() const;
  // The last selection change came from a click on a tab (not from a key).
  bool IsChangeByClick() const { return m_bChangeByClick; }

  // Moves to the next tab (bBack: the previous one) as Right and Left do, asking and notifying as
  // a click does; FALSE when there is none or the change is refused.
  virtual BOOL SelectNeighbour(bool bBack);

 protected:
  // Asks the control itself before the parent: TRUE refuses the change to nItem.
  virtual BOOL OnSelChanging(int /*nItem*/) { return FALSE; }
  // Draws one tab's content (text and picture) inside its rectangle; the frame is drawn.
  virtual void DrawItem(CDC* pDC, int nItem, const RECT& rcItem, bool bSelected);
  // Asks (control, then parent), selects, notifies; FALSE when refused or out of range.
  BOOL ChangeSelection(int nItem);

  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;

  std::vector<TCITEM> m_items;
  std::vector<SCtlPicture> m_images;
  int m_nCurSel = -1;
  bool m_bChangeByClick = false;
};

// Ctrl+PageDown and Ctrl+PageUp: the shown tab strip beside the window with the keyboard, or
// beside a window holding it, up to the first dialog that is no child, goes to its next or
// previous page; the keyboard stays on the strip, or goes from the page it was in to the first
// control of the page shown. False when no such strip stands there.
bool KSwitchPageByKeyboard(bool bBack);
