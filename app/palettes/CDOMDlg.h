#pragma once
// The DOM palette: a dialog keeping one element tree per drawing document that has had the
// focus, showing the focused drawing's. Each tree has one item per node from the document
// down, with its type's icon and its id or tag (a large drawing's later branches start
// folded and make their items when opened); it follows edits in place; selecting items
// selects the elements through one undoable selection command per gesture; Delete deletes
// them in the active drawing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/notify/AppUIHints.h"
#include "app/paint/SvgPicture.h"
#include "platform/ui/controls/CDibToolTip.h"
#include "platform/ui/controls/CMultiTree.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/core/CDynamicDialog.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CDocument;
class CSorvaleDoc;

// Registers the DOM tree's icon bitmaps as control bitmaps, each drawn from
// <data folder>/icons/dom/<id>.svg over the icons' mask grey; the number registered.
int KRegisterDomTreeIcons(KSvgPictureRenderer pfnRender);

enum : UINT {
  IDD_DOM = 334,
  IDC_DOM_TREE = 3163,
  IDS_DOM_NO_ACTIVE_DOCUMENT = 10014,
};

class CDOMTreeCtrl : public CMultiTree, public VAppUIListener {
  DECLARE_DYNAMIC(CDOMTreeCtrl)
 public:
  // Keeps the document only when it is a drawing.
  explicit CDOMTreeCtrl(CDocument* pDocument);
  ~CDOMTreeCtrl() override;

  // Adds the tree's own styles (lines, buttons, lines at the root, the selection always
  // shown). Fails without a drawing document.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) override;
  // A drawing document (else none) and a refresh.
  void SetDocument(CDocument* pDocument);
  CSorvaleDoc* GetDocument() const { return m_pDocument; }
  // Brings the items in line with the document: in place while the root is the same,
  // rebuilt from the root otherwise.
  void Refresh();
  // The side of the items' icons in pixels: a row is at least this high.
  static int GetIconSize();
  // Refreshes soon when the drawing changed while the tree could not follow, once it can.
  void CatchUp();
  // A change of the active drawing's tree posts one refresh, run when the queue comes to it:
  // a command that announces every selected element refreshes once, not once per element.
  void OnDOMChange(const CUIHintDOMChange& hint) override;
  int GetRefreshCount() const { return m_nRefreshes; }
  // How many items a build, or a refresh opening the items of elements that gained children,
  // may make by opening branches; a branch whose children would pass it stays folded and
  // makes them when the user opens it.
  void SetBuildBudget(UINT nItems) { m_nBuildBudget = nItems; }
  static constexpr UINT kDefaultBuildBudget = 5000;

  // The element behind an item, and the item of an element (null when it has none).
  VIVectorObject* GetItemElement(HTREEITEM hItem) const;
  HTREEITEM FindItem(VIVectorObject* pElement) const;

  // The icon of an element type: the unknown element's for a type not in the table, else 0.
  static int GetIconIndex(int nType);
  // Makes the shared image list of empty icons and the type map (once).
  static void BuildIconList();
  // Gives the list's icon at the index its registered control bitmap, the first time a tree
  // shows it (asks for its image).
  static void MakeIcon(int nIndex);
  static CImageList* GetSharedImageList();
  static int GetLiveTreeCount();

  // Tool tips: the item under the pointer is the tool; showing its tip shows the element's
  // thumbnail with the item text in its place when the element renders.
  // An 80 x 80 rendering of the item's element fitted in, as a packed bitmap the caller
  // frees; null when the element does not render.
  HGLOBAL RenderThumbnail(HTREEITEM hItem);
  void ShowPreview(const std::string& strText, HGLOBAL hBitmap, POINT ptCursor);
  CToolTipCtrl& GetToolTip() { return m_tip; }
  CDibToolTip& GetPreview() { return m_preview; }

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  BOOL OnReflectedNotify(NMHDR* pHeader, LRESULT* pResult) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void BeginSelectionChange() override;
  void EndSelectionChange() override;

 private:
  // What one refresh builds once: the selected elements.
  struct SRefresh {
    std::unordered_set<VIVectorObject*> selected;
    UINT nRoom = 0;  // items that opening branches may still make
  };
  void SyncSelectionToDocument();
  void Build(VIVectorObject* pRoot);
  // Opens the item and its descendants while their children fit in nRoom items.
  void ExpandBranch(HTREEITEM hItem, BOOL& bLast, UINT& nRoom);
  HTREEITEM InsertElement(HTREEITEM hParent, VIVectorObject* pElement, HTREEITEM hAfter);
  void InsertChildren(HTREEITEM hItem);
  void UpdateItem(HTREEITEM hItem, VIVectorObject* pElement, bool bSyncChildren, bool bRecurse, SRefresh& refresh);
  TComPtr<VIVectorObject> RootObject() const;
  // Whether the item's children stand for the element's children in order.
  bool ChildItemsMatch(HTREEITEM hItem, VIVectorObject* pElement, int nCount) const;
  bool IsActiveDocument() const;

  CSorvaleDoc* m_pDocument = nullptr;
  TComPtr<VIVectorObject> m_selection;
  TComPtr<VIVectorObject> m_focusElement;
  int m_nUpdateDepth = 0;
  UINT m_nBuildBudget = kDefaultBuildBudget;
  // Items of elements with children whose branch was never opened: their children are not
  // made yet, and a refresh leaves them folded.
  std::unordered_set<HTREEITEM> m_folded;
  bool m_bRefreshPosted = false;
  bool m_bMissedChange = false;
  int m_nRefreshes = 0;
  std::string m_strText;                                    // the answer to the last text request
  CToolTipCtrl m_tip;
  CDibToolTip m_preview;
  HTREEITEM m_hTipItem = nullptr;  // the item the tool stands for
  int m_nSavedAutoPop = 0;
  // Tool tip notifications; TRUE when handled.
  BOOL OnToolTipNotify(NMHDR* pHeader);
  void TrackToolItem(POINT pt);
};

class CDOMDlg : public CDynamicDialog, public VAppUIListener {
  DECLARE_DYNAMIC(CDOMDlg)
 public:
  CDOMDlg();
  ~CDOMDlg() override;

  BOOL DestroyWindow() override;
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override;

  CTreeCtrl& GetPlaceholder() { return m_placeholder; }
  CWnd* GetShownTree() const { return m_pShownTree; }
  CSorvaleDoc* GetShownDocument() const { return m_pShownDocument; }
  // The document's tree, or null when it has none.
  CDOMTreeCtrl* GetTreeOf(CSorvaleDoc* pDocument) const;
  int GetTreeCount() const { return static_cast<int>(m_trees.size()); }

 protected:
  BOOL OnInitDialog() override;

 private:
  void ShowTreeOf(CSorvaleDoc* pDocument);

  CTreeCtrl m_placeholder;
  std::map<CSorvaleDoc*, std::unique_ptr<CDOMTreeCtrl>> m_trees;
  RECT m_rcTree{0, 0, 0, 0};
  CWnd* m_pShownTree = nullptr;
  CSorvaleDoc* m_pShownDocument = nullptr;
  UINT m_nNextTreeId = 3164;
};
