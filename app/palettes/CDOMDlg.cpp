/*
 * Keeps a dialog of element trees, one tree window per drawing, and shows the one of the drawing
 * that has the focus. A tree's items each hold a reference to an element. A change in the document
 * makes the tree post itself a message, and the refresh that follows compares items with elements
 * and alters what differs. The other way round, the user's selection goes to the document as a
 * command. An update depth counter stands between the two directions, so that selection changes
 * made by a refresh don't come back as commands. The trees share one image list, made with the
 * first live tree and freed with the last.
 */
#include "app/palettes/CDOMDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/paint/PaintStyles.h"
#include "app/palettes/PaletteHooks.h"
#include "app/view/CSorvaleView.h"
#include "platform/FileExists.h"
#include "platform/KeyState.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"

IMPLEMENT_DYNAMIC(CDOMTreeCtrl, CMultiTree)
IMPLEMENT_DYNAMIC(CDOMDlg, CDynamicDialog)

namespace {

constexpr DWORD kTreeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
constexpr DWORD kOwnStyles = WS_CHILD | TVS_NOTOOLTIPS | TVS_SHOWSELALWAYS | TVS_EDITLABELS | TVS_LINESATROOT |
                             TVS_HASLINES | TVS_HASBUTTONS;
constexpr size_t kItemTextBytes = 127;  // a 128-byte buffer with its terminating zero
constexpr UINT kCmdSelect = 3002;
// The tree posts this to itself. The WM_APP range lies apart from the tree view's own messages, so
// the two cannot be confused.
constexpr UINT kRefreshMessage = WM_APP + 0x175;
constexpr UINT kCmdEditClear = 57632;
constexpr WORD kKeyDelete = 0x2E;
constexpr int kIconSize = 18;
constexpr int kThumbnailSide = 80;
constexpr size_t kTipTextBytes = 79;  // an 80-byte buffer with its terminating zero
constexpr COLORREF kIconMask = RGB(192, 192, 192);

// The icon table: element types with their bitmaps, in icon order.
struct SIconEntry {
  int nType;
  UINT nBitmap;
};
// The position in this table is the image index. Types may share a bitmap (1091 serves many), yet
// each entry has an image of its own. Type 79 stands at 66 and again at 89 with the same bitmap; a
// map filled in table order keeps the later index, 89.
constexpr SIconEntry kDomIconTable[] = {
    {0, 180},    {4, 276},    {5, 267},    {6, 268},    {7, 268},    {8, 368},    {9, 366},    {10, 367},
    {11, 365},   {12, 274},   {91, 1093},  {17, 989},   {18, 273},   {95, 256},   {19, 272},   {20, 1091},
    {21, 1091},  {22, 1091},  {23, 1091},  {24, 1091},  {25, 1091},  {26, 1091},  {27, 1091},  {28, 1091},
    {29, 1091},  {30, 1091},  {31, 1091},  {32, 1091},  {33, 1091},  {34, 1091},  {35, 1091},  {36, 1091},
    {37, 1091},  {38, 1091},  {39, 1091},  {40, 1091},  {41, 1091},  {42, 1091},  {43, 1091},  {87, 1091},
    {88, 1091},  {44, 1090},  {45, 271},   {52, 974},   {53, 267},   {54, 268},   {56, 261},   {57, 260},
    {58, 994},   {59, 977},   {64, 270},   {65, 976},   {66, 254},   {67, 165},   {107, 1094}, {68, 995},
    {69, 980},   {70, 266},   {71, 369},   {72, 253},   {73, 180},   {74, 252},   {75, 364},   {76, 180},
    {77, 978},   {78, 970},   {79, 264},   {80, 363},   {81, 263},   {82, 262},   {83, 275},   {84, 180},
    {85, 180},   {86, 180},   {89, 180},   {92, 180},   {93, 180},   {98, 180},   {99, 993},   {100, 976},
    {101, 1090}, {106, 981},  {108, 180},  {109, 979},  {110, 1799}, {111, 968},  {112, 180},  {113, 3308},
    {114, 265},  {79, 264},   {115, 975},  {117, 180},  {118, 983},  {119, 983},  {120, 982},  {121, 180},
};

// One set for all trees: filled by BuildIconList, given up when the count of live trees falls to 0
// in OnDestroy.
struct SSharedIcons {
  std::unique_ptr<CImageList> pList;
  std::unordered_map<int, int> typeToIndex;
  // Which of the list's icons hold their picture: each is drawn when a tree first shows it.
  std::vector<bool> made;
  int nLiveTrees = 0;
};
SSharedIcons& SharedIcons() {
  static SSharedIcons s_icons;
  return s_icons;
}

// The cut to 127 bytes matters beyond display: UpdateItem compares this name with the text read
// back through a 128-byte buffer, and an uncut longer name would look changed at each refresh.
// Null gives an empty name.
std::string DisplayNameOf(VIVectorObject* pElement) {
  if (!pElement) return {};
  CString strName;
  pElement->GetDisplayName(strName);
  return KCutUtf8(strName.c_str(), kItemTextBytes);
}

// An item's data is its element, with a reference of the item's own.
VIVectorObject* ElementOfData(LPARAM lParam) { return reinterpret_cast<VIVectorObject*>(lParam); }

// The difference of the children's indexes, from the map built for their parent's children.
int CompareByChildIndex(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  // The sort parameter is the address of a map on UpdateItem's stack, which is enough because the
  // sort ends before that map goes out of scope.
  const auto& indexes = *reinterpret_cast<const std::unordered_map<VIVectorObject*, int>*>(lParamSort);
  auto indexOf = [&](LPARAM lParam) {
    auto it = indexes.find(ElementOfData(lParam));
    // An element that is not in the map counts as -1 and so sorts before the known children.
    return it == indexes.end() ? -1 : it->second;
  };
  // Negative, zero or positive as the sort expects. Indexes start at 0 and the lowest value is -1,
  // so the difference cannot overflow.
  return indexOf(lParam1) - indexOf(lParam2);
}

}  // namespace

// Collects the distinct bitmap ids first, so that an id shared by many types is registered once.
// It must run before trees show their icons, because MakeIcon looks for a bitmap a single time per
// list.
int KRegisterDomTreeIcons(KSvgPictureRenderer pfnRender) {
  const std::string strFolder = KGetDataFolder();
  // Without a renderer or a data folder nothing is registered, and icons not registered elsewhere
  // stay empty.
  if (!pfnRender || strFolder.empty()) return 0;
  std::vector<UINT> bitmaps;
  for (const SIconEntry& entry : kDomIconTable)
    if (std::find(bitmaps.begin(), bitmaps.end(), entry.nBitmap) == bitmaps.end()) bitmaps.push_back(entry.nBitmap);
  int nRegistered = 0;
  for (UINT nBitmap : bitmaps)
    if (KRegisterSvgControlBitmap(pfnRender, strFolder + "icons/dom/" + std::to_string(nBitmap) + ".svg", nBitmap,
                                  kIconSize, kIconSize, kIconMask))
      ++nRegistered;
  return nRegistered;
}

// The tree of one drawing
// ============================================================================================

CDOMTreeCtrl::CDOMTreeCtrl(CDocument* pDocument) : m_pDocument(dynamic_cast<CSorvaleDoc*>(pDocument)) {}

CDOMTreeCtrl::~CDOMTreeCtrl() {
  // Done here and not left to a base destructor: by then the object would no longer be a
  // CDOMTreeCtrl and the call would miss this class's OnDestroy.
  if (m_hWnd) DestroyWindow();
}

BOOL CDOMTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CMultiTree::Create(dwStyle | kOwnStyles, rect, pParent, nID);
}

int CDOMTreeCtrl::OnCreate() {
  // Without a drawing the creation fails before the base class or the shared icons are touched.
  if (!m_pDocument || CMultiTree::OnCreate() == -1) return -1;
  SSharedIcons& icons = SharedIcons();
  // The count before the increment is tested, so only the first live tree builds the list.
  if (icons.nLiveTrees++ == 0) BuildIconList();
  SetImageList(icons.pList.get(), TVSIL_NORMAL);
  // The document is already set; this call is for its refresh, which makes the first items now
  // that the window and its image list exist.
  SetDocument(m_pDocument);
  m_preview.Create(this);
  m_tip.Create(this);
  return 0;
}

void CDOMTreeCtrl::OnDestroy() {
  // Without a document the refresh deletes all items while the window can still answer the delete
  // notices, and these release the items' element references.
  SetDocument(nullptr);
  m_hTipItem = nullptr;
  if (m_tip.m_hWnd) m_tip.DestroyWindow();
  m_preview.SetDibHandle(nullptr);
  if (m_preview.m_hWnd) m_preview.DestroyWindow();
  // A tree view does not own its image list, so it has to let go of it before the last tree frees
  // the list below.
  SetImageList(nullptr, TVSIL_NORMAL);
  SSharedIcons& icons = SharedIcons();
  if (--icons.nLiveTrees == 0) {
    icons.pList.reset();
    icons.typeToIndex.clear();
    icons.made.clear();
  }
  CMultiTree::OnDestroy();
}

void CDOMTreeCtrl::BuildIconList() {
  SSharedIcons& icons = SharedIcons();
  if (icons.pList) return;
  icons.pList = std::make_unique<CImageList>();
  icons.pList->Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, static_cast<int>(std::size(kDomIconTable)), 10);
  // Every icon starts empty and gets its picture when a tree first shows it (MakeIcon): a
  // bitmap that is missing (or of another size) leaves it empty, so that the indexes stay
  // those of the table.
  SCtlPicture blank;
  blank.cx = blank.cy = kIconSize;
  // A picture wholly in the mask colour is a fully transparent icon.
  blank.pixels.assign(kIconSize * kIconSize, kIconMask);
  for (size_t i = 0; i < std::size(kDomIconTable); ++i) {
    icons.pList->Add(blank, kIconMask);
    icons.typeToIndex[kDomIconTable[i].nType] = static_cast<int>(i);
  }
  icons.made.assign(std::size(kDomIconTable), false);
}

void CDOMTreeCtrl::MakeIcon(int nIndex) {
  SSharedIcons& icons = SharedIcons();
  if (!icons.pList || nIndex < 0 || static_cast<size_t>(nIndex) >= icons.made.size() || icons.made[static_cast<size_t>(nIndex)])
    return;
  // Marked before the lookup, so a bitmap that is missing is not searched for at each request. One
  // registered later is therefore not picked up until the list is built anew.
  icons.made[static_cast<size_t>(nIndex)] = true;
  const SCtlPicture* pPicture = KFindControlBitmap(kDomIconTable[nIndex].nBitmap);
  if (pPicture && pPicture->cx == kIconSize && pPicture->cy == kIconSize) icons.pList->Replace(nIndex, *pPicture, kIconMask);
}

int CDOMTreeCtrl::GetIconIndex(int nType) {
  // A map of its own, independent of the shared list, so that the index can be asked for while no
  // tree is alive.
  static const std::unordered_map<int, int> s_indexes = [] {
    std::unordered_map<int, int> indexes;
    for (size_t i = 0; i < std::size(kDomIconTable); ++i) indexes[kDomIconTable[i].nType] = static_cast<int>(i);
    return indexes;
  }();
  auto it = s_indexes.find(nType);
  if (it == s_indexes.end()) it = s_indexes.find(kTypeUnknown);
  return it == s_indexes.end() ? 0 : it->second;
}

int CDOMTreeCtrl::GetIconSize() { return kIconSize; }

CImageList* CDOMTreeCtrl::GetSharedImageList() { return SharedIcons().pList.get(); }
int CDOMTreeCtrl::GetLiveTreeCount() { return SharedIcons().nLiveTrees; }

void CDOMTreeCtrl::SetDocument(CDocument* pDocument) {
  // Another kind of document becomes null here, and the refresh then empties the tree.
  m_pDocument = dynamic_cast<CSorvaleDoc*>(pDocument);
  Refresh();
}

TComPtr<VIVectorObject> CDOMTreeCtrl::RootObject() const {
  TComPtr<VIVectorObject> root;
  if (!m_pDocument) return root;
  // The root is the document node itself and not its svg element, which is found one level below
  // it.
  TComPtr<VIVectorSVGDocument> document = m_pDocument->GetSvgDocument();
  if (document) root.QueryFrom(document.Get());
  return root;
}

bool CDOMTreeCtrl::IsActiveDocument() const {
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  // Without the hook no drawing counts as active: changes are then only noted as missed, and the
  // Delete key does nothing.
  CSorvaleView* pView = hooks.pfnActiveSvgView ? hooks.pfnActiveSvgView() : nullptr;
  return m_pDocument && pView && pView->GetDocument() == m_pDocument;
}

VIVectorObject* CDOMTreeCtrl::GetItemElement(HTREEITEM hItem) const {
  return hItem ? ElementOfData(static_cast<LPARAM>(GetItemData(hItem))) : nullptr;
}

HTREEITEM CDOMTreeCtrl::FindItem(VIVectorObject* pElement) const {
  // Down from the root item along the element's ancestors.
  std::vector<VIVectorObject*> path;
  TComPtr<VIVectorObject> up = KHold(pElement);
  // For a rect in a group the path becomes rect, group, svg, document. The walk down reads it
  // backwards, so its last entry has to be the root item's element.
  while (up) {
    path.push_back(up.Get());
    TComPtr<VIVectorObject> parent;
    up->GetParent(parent);
    up = parent;
  }
  HTREEITEM hItem = GetRootItem();
  // The null test must come first: a null element leaves the path empty, and back() on an empty
  // vector is undefined.
  if (!pElement || !hItem || GetItemElement(hItem) != path.back()) return nullptr;
  for (auto it = path.rbegin() + 1; it != path.rend() && hItem; ++it) {
    HTREEITEM hChild = GetChildItem(hItem);
    while (hChild && GetItemElement(hChild) != *it) hChild = GetNextSiblingItem(hChild);
    // Null when no child item stands for the element, as in a folded branch whose items are not
    // made yet. The loop then ends and the caller gets null.
    hItem = hChild;
  }
  return hItem;
}

HTREEITEM CDOMTreeCtrl::InsertElement(HTREEITEM hParent, VIVectorObject* pElement, HTREEITEM hAfter) {
  TVINSERTSTRUCT insert;
  insert.hParent = hParent;
  insert.hInsertAfter = hAfter;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  // Text, image and child mark are all left to TVN_GETDISPINFO, so an item that is never shown
  // costs no name lookup and no icon.
  insert.item.pszText = const_cast<char*>(LPSTR_TEXTCALLBACK);
  insert.item.iImage = I_IMAGECALLBACK;
  insert.item.iSelectedImage = I_IMAGECALLBACK;
  insert.item.cChildren = I_CHILDRENCALLBACK;
  insert.item.lParam = reinterpret_cast<LPARAM>(pElement);
  HTREEITEM hItem = InsertItem(&insert);
  // The item's own reference, taken only when the item exists. TVN_DELETEITEM gives it back, so
  // the two must stay paired.
  if (hItem) pElement->AddRef();
  return hItem;
}

void CDOMTreeCtrl::InsertChildren(HTREEITEM hItem) {
  VIVectorObject* pElement = GetItemElement(hItem);
  if (!pElement) return;
  // Each child goes in behind the one made before it, which keeps the document's order. A failed
  // insertion leaves the anchor where it was.
  HTREEITEM hAfter = TVI_FIRST;
  const int nCount = pElement->GetChildCount();
  // Children with children of their own start folded: opening one branch opens no other.
  for (int i = 0; i < nCount; ++i)
    if (VIVectorObject* pChild = KChildAt(pElement, i))
      if (HTREEITEM hChild = InsertElement(hItem, pChild, hAfter)) {
        hAfter = hChild;
        // Marked as folded at first; ExpandBranch or the user opening the item removes the mark
        // through TVN_ITEMEXPANDING.
        if (pChild->GetChildCount() > 0) m_folded.insert(hChild);
      }
}

// Works depth first with one room shared by all branches. From 5000, a root with 1 child leaves
// 4999 and a branch of 3000 leaves 1999; a following branch of 2500 stays folded, while a later
// one of 100 still opens.
void CDOMTreeCtrl::ExpandBranch(HTREEITEM hItem, BOOL& bLast, UINT& nRoom) {
  VIVectorObject* pElement = GetItemElement(hItem);
  const UINT nCount = pElement ? static_cast<UINT>(pElement->GetChildCount()) : 0;
  if (nCount == 0) return;
  // Past the room left a branch stays folded, its children made when the user opens it; the
  // document's own item always opens.
  if (GetParentItem(hItem) && nCount > nRoom) {
    m_folded.insert(hItem);
    return;
  }
  // The root item opens even when it has more children than there is room. With 6000 children and
  // room for 5000 the minimum leaves 0, where a plain subtraction would wrap round to a huge
  // unsigned number.
  nRoom -= std::min(nRoom, nCount);
  // The first expansion sends TVN_ITEMEXPANDING, whose handler makes the child items. The loop
  // below depends on that and finds nothing if it runs earlier.
  bLast = Expand(hItem, TVE_EXPAND);
  for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild)) ExpandBranch(hChild, bLast, nRoom);
}

void CDOMTreeCtrl::Build(VIVectorObject* pRoot) {
  // Each deleted item sends TVN_DELETEITEM, which releases its element.
  DeleteAllItems();
  if (!pRoot) return;
  HTREEITEM hRoot = InsertElement(TVI_ROOT, pRoot, TVI_LAST);
  if (!hRoot) return;
  BOOL bLast = FALSE;
  UINT nRoom = m_nBuildBudget;
  ExpandBranch(hRoot, bLast, nRoom);
  // The caret goes to the root svg element's item when the last expansion succeeded and the item
  // is found, else it stays on the document's item.
  HTREEITEM hCaret = hRoot;
  if (bLast) {
    TComPtr<VIVectorSVGDocument> document;
    document.QueryFrom(pRoot);
    TComPtr<VIVectorObject> svg = document ? document->GetRootSVGElement() : TComPtr<VIVectorObject>();
    for (HTREEITEM h = GetChildItem(hRoot); h && svg; h = GetNextSiblingItem(h))
      if (GetItemElement(h) == svg.Get()) hCaret = h;
  }
  SelectItem(hCaret);
}

bool CDOMTreeCtrl::ChildItemsMatch(HTREEITEM hItem, VIVectorObject* pElement, int nCount) const {
  HTREEITEM hChild = GetChildItem(hItem);
  for (int i = 0; i < nCount; ++i, hChild = GetNextSiblingItem(hChild))
    if (!hChild || GetItemElement(hChild) != KChildAt(pElement, i)) return false;
  // Items left over after the last child mean that the element lost children.
  return hChild == nullptr;
}

// Brings one item in line: first its text, then its selection state, then its children, and at
// last the child items by recursion. Existing items are kept where possible, so open branches stay
// open.
void CDOMTreeCtrl::UpdateItem(HTREEITEM hItem, VIVectorObject* pElement, bool bSyncChildren, bool bRecurse,
                              SRefresh& refresh) {
  // The text is asked again only when the name changed.
  TVITEM item;
  char szText[kItemTextBytes + 1] = {};
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = szText;
  item.cchTextMax = static_cast<int>(sizeof szText);
  GetItem(&item);
  // TVN_GETDISPINFO has the control store its answers, so a changed name would not show by itself.
  // Setting the callback again makes the control ask anew.
  if (item.pszText != LPSTR_TEXTCALLBACK && DisplayNameOf(pElement) != szText) SetItemText(hItem, LPSTR_TEXTCALLBACK);
  // Selection, caret and bold from the document's selection.
  const bool bFocus = pElement == m_focusElement.Get();
  // The first selected element gets all three states, the other selected ones TVIS_SELECTED alone.
  const UINT nWant = (refresh.selected.count(pElement) ? static_cast<UINT>(TVIS_SELECTED) : 0u) |
                     (bFocus ? static_cast<UINT>(TVIS_FOCUSED | TVIS_BOLD) : 0u);
  const UINT nMask = TVIS_SELECTED | TVIS_FOCUSED | TVIS_BOLD;
  // The exclusive or leaves just the bits that differ, and an item already right is not touched.
  // With 0x02 (selected) present and 0x13 (selected, focused, bold) wanted, 0x11 is changed.
  if (const UINT nDiffer = (GetItemState(hItem, nMask) ^ nWant) & nMask) SetItemState(hItem, nWant, nDiffer);
  // This state tells whether the child items were ever made. It is read before the
  // synchronisation, which may set it.
  const bool bExpandedOnce = GetItemState(hItem, TVIS_EXPANDEDONCE) != 0;
  if (bSyncChildren) {
    const int nCount = pElement->GetChildCount();
    if (nCount > 0 && !bExpandedOnce && !m_folded.count(hItem)) {
      // An element that gained children shows them.
      BOOL bLast = FALSE;
      ExpandBranch(hItem, bLast, refresh.nRoom);
    } else if (bExpandedOnce && !ChildItemsMatch(hItem, pElement, nCount)) {
      // Example: items A, B, C and children C, A, D. B is deleted and D appended, giving A, C, D;
      // sorting by the indexes C 0, A 1, D 2 gives C, A, D. A and C keep their items and with them
      // their open branches.
      std::unordered_map<VIVectorObject*, int> indexes;
      indexes.reserve(static_cast<size_t>(nCount));
      for (int i = 0; i < nCount; ++i)
        if (VIVectorObject* pChild = KChildAt(pElement, i)) indexes.emplace(pChild, i);
      std::unordered_set<VIVectorObject*> present;
      for (HTREEITEM hChild = GetChildItem(hItem); hChild;) {
        // Fetched before the deletion, because a deleted item can no longer name its sibling.
        HTREEITEM hNext = GetNextSiblingItem(hChild);
        VIVectorObject* pChild = GetItemElement(hChild);
        if (!indexes.count(pChild)) DeleteItem(hChild);
        else present.insert(pChild);
        hChild = hNext;
      }
      for (int i = 0; i < nCount; ++i)
        if (VIVectorObject* pChild = KChildAt(pElement, i); pChild && !present.count(pChild)) InsertElement(hItem, pChild, TVI_LAST);
      TVSORTCB sort;
      sort.hParent = hItem;
      sort.lpfnCompare = CompareByChildIndex;
      sort.lParam = reinterpret_cast<LPARAM>(&indexes);
      // Sorted after the deletions and insertions, when each remaining child item has its index in
      // the map.
      SortChildrenCB(&sort);
    }
  }
  // The state is read again because the branch may have been opened just above. Its new items then
  // get their selection state in the same pass.
  if (bRecurse && GetItemState(hItem, TVIS_EXPANDEDONCE))
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
      if (VIVectorObject* pChild = GetItemElement(hChild)) UpdateItem(hChild, pChild, bSyncChildren, bRecurse, refresh);
}

void CDOMTreeCtrl::Refresh() {
  ++m_nRefreshes;
  const bool bEnabled = m_hWnd && IsWindowEnabled();
  // While the depth is above 0, TVN_SELCHANGED sends nothing to the document, so the selection set
  // here is not taken for the user's.
  ++m_nUpdateDepth;
  TComPtr<VIVectorObject> root = RootObject();
  HTREEITEM hRootItem = GetRootItem();
  VIVectorObject* pOldRoot = GetItemElement(hRootItem);
  m_selection.Release();
  m_focusElement.Release();
  SRefresh refresh;
  refresh.nRoom = m_nBuildBudget;
  if (m_pDocument && m_pDocument->GetSelectionCount() > 0) {
    m_selection = KHold(m_pDocument->GetSelection());
    const int nCount = m_selection->GetChildCount();
    refresh.selected.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
      if (VIVectorObject* pChild = KChildAt(m_selection.Get(), i)) refresh.selected.insert(pChild);
    // The first element of the selection stands for the caret; SyncSelectionToDocument puts the
    // caret's element first for the same reason.
    m_focusElement = KHold(KChildAt(m_selection.Get(), 0));
  }
  if (m_hWnd) {
    // Comparing addresses is enough: the root item still holds a reference to the old root, so a
    // new one cannot have taken its address.
    if (root && root.Get() == pOldRoot) UpdateItem(hRootItem, root.Get(), true, true, refresh);
    else Build(root.Get());
  }
  // Needed only during the refresh. Released here, they keep no selection or element alive between
  // refreshes.
  m_selection.Release();
  m_focusElement.Release();
  --m_nUpdateDepth;
  if (m_hWnd && bEnabled != static_cast<bool>(IsWindowEnabled())) EnableWindow(bEnabled);
}

void CDOMTreeCtrl::OnDOMChange(const CUIHintDOMChange& /*hint*/) {
  if (!m_pDocument || !m_hWnd) return;
  // A change while the tree waits in the background (its drawing's tab not the active one: the
  // filter editor applying its filter) is caught up with once the drawing is active again.
  if (!IsWindowVisible() || !IsWindowEnabled() || !IsActiveDocument()) m_bMissedChange = true;
  else if (!m_bRefreshPosted) m_bRefreshPosted = PostMessage(kRefreshMessage) != FALSE;
}

void CDOMTreeCtrl::CatchUp() {
  // The same conditions as in OnDOMChange. Until they all hold the note of the missed change
  // stays, so an early call loses nothing.
  if (!m_bMissedChange || !m_hWnd || !IsWindowVisible() || !IsWindowEnabled() || !IsActiveDocument()) return;
  m_bMissedChange = false;
  // A refresh already on its way covers the missed change too. When posting fails the flag stays
  // down, and the next change can post again.
  if (!m_bRefreshPosted) m_bRefreshPosted = PostMessage(kRefreshMessage) != FALSE;
}

// The user's selection
// ============================================================================================

void CDOMTreeCtrl::SyncSelectionToDocument() {
  // A drawing that changed since the items were brought in line (a refresh waits) holds the
  // selection that counts: the items may name elements it no longer has.
  if (!m_pDocument || m_bRefreshPosted || !GetFirstSelected()) return;
  HTREEITEM hCaret = GetSelectedItem();
  std::vector<VIVectorObject*> elements;
  VIVectorObject* pCaretElement = nullptr;
  for (HTREEITEM h = GetFirstSelected(); h; h = GetNextSelected(h)) {
    if (h == hCaret) pCaretElement = GetItemElement(h);
    else if (VIVectorObject* pElement = GetItemElement(h)) elements.push_back(pElement);
  }
  // The caret's element leads and the others follow in tree order: A, B and C selected with the
  // caret on C give C, A, B. Refresh takes the first one as its focus element, so the caret
  // survives the round trip.
  if (pCaretElement) elements.insert(elements.begin(), pCaretElement);
  // The same elements in the same order make no step of the history.
  if (VIVectorObject* pSelection = m_pDocument->GetSelection(); pSelection && pSelection->GetChildCount() == static_cast<int>(elements.size())) {
    bool bSame = true;
    // Order counts as well: the same elements with another one first do make a command, because
    // the focus element changes.
    for (size_t i = 0; i < elements.size() && bSame; ++i) bSame = KChildAt(pSelection, static_cast<int>(i)) == elements[i];
    if (bSame) return;
  }
  auto* pCommand = new CCmdVectorShapeSelect(kCmdSelect);
  for (VIVectorObject* pElement : elements) pCommand->AddObject(pElement);
  // Selection changes that the command causes in the tree while it runs are not sent back as a
  // further command.
  ++m_nUpdateDepth;
  m_pDocument->DoCommand(pCommand);
  --m_nUpdateDepth;
}

void CDOMTreeCtrl::BeginSelectionChange() { ++m_nUpdateDepth; }

void CDOMTreeCtrl::EndSelectionChange() {
  --m_nUpdateDepth;
  // Only the end of the outermost pair passes the selection on, so a gesture of many item changes
  // makes one command at most.
  if (m_nUpdateDepth == 0) SyncSelectionToDocument();
}

BOOL CDOMTreeCtrl::OnReflectedNotify(NMHDR* pHeader, LRESULT* pResult) {
  *pResult = 0;
  switch (pHeader->code) {
    case TVN_GETDISPINFO: {
      auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pHeader);
      VIVectorObject* pElement = GetItemElement(pInfo->item.hItem);
      if (!pElement) return TRUE;
      if (pInfo->item.mask & TVIF_TEXT) {
        // Kept in a member because the control reads the text after this handler has returned; a
        // local string would be gone by then.
        m_strText = DisplayNameOf(pElement);
        pInfo->item.pszText = m_strText.data();
      }
      if (pInfo->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        pInfo->item.iImage = pInfo->item.iSelectedImage = GetIconIndex(static_cast<int>(pElement->GetTypeId()));
        // Drawn now, before the control uses the index to paint the item.
        MakeIcon(pInfo->item.iImage);
      }
      if (pInfo->item.mask & TVIF_CHILDREN) pInfo->item.cChildren = pElement->GetChildCount() > 0 ? 1 : 0;
      // The control stores the answers and does not ask again for this item, which is why
      // UpdateItem must put the text callback back after a rename.
      pInfo->item.mask |= TVIF_DI_SETITEM;
      return TRUE;
    }
    case TVN_ITEMEXPANDING: {
      CMultiTree::OnReflectedNotify(pHeader, pResult);
      const auto* pTree = reinterpret_cast<NMTREEVIEW*>(pHeader);
      // The low four bits hold the action itself, without flags such as TVE_EXPANDPARTIAL. Only
      // the first opening makes the child items; later ones find them in place.
      if ((pTree->action & 0xF) == TVE_EXPAND && !(pTree->itemNew.state & TVIS_EXPANDEDONCE)) {
        m_folded.erase(pTree->itemNew.hItem);
        InsertChildren(pTree->itemNew.hItem);
      }
      return TRUE;
    }
    case TVN_DELETEITEM: {
      CMultiTree::OnReflectedNotify(pHeader, pResult);
      const auto* pTree = reinterpret_cast<NMTREEVIEW*>(pHeader);
      // The control may give a freed handle to a new item, which would then wrongly count as
      // folded.
      m_folded.erase(pTree->itemOld.hItem);
      // Gives back the reference that InsertElement took for this item.
      if (VIVectorObject* pElement = ElementOfData(pTree->itemOld.lParam)) pElement->Release();
      return TRUE;
    }
    case TVN_SELCHANGED: {
      const auto* pTree = reinterpret_cast<NMTREEVIEW*>(pHeader);
      // A change outside a gesture goes to the document at once. Within one, EndSelectionChange
      // does it when the gesture is complete.
      if (m_nUpdateDepth == 0 && !IsNotifying() && !IsInSelectionGesture() && (pTree->itemOld.hItem || pTree->itemNew.hItem))
        SyncSelectionToDocument();
      return TRUE;
    }
    case TVN_KEYDOWN:
      // The main window's command works on the active drawing, so the key is ignored unless this
      // tree belongs to it.
      if (reinterpret_cast<NMTVKEYDOWN*>(pHeader)->wVKey == kKeyDelete && IsActiveDocument())
        if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) pApp->m_pMainWnd->SendMessage(WM_COMMAND, kCmdEditClear);
      return TRUE;
    case TVN_ITEMEXPANDED:
    case TVN_SELCHANGING:
      return TRUE;
    default:
      return CMultiTree::OnReflectedNotify(pHeader, pResult);
  }
}

// Tool tips and thumbnails
// ============================================================================================

LRESULT CDOMTreeCtrl::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == kRefreshMessage) {
    // Lowered before the refresh, so that a change announced while it runs can post another one.
    m_bRefreshPosted = false;
    Refresh();
    return 0;
  }
  if (nMsg == WM_NOTIFY && OnToolTipNotify(reinterpret_cast<NMHDR*>(lParam))) return 0;
  if (m_tip.m_hWnd) {
    // Comes before the relay, so that the tip already knows the item under the pointer when it
    // sees the mouse move.
    if (nMsg == WM_MOUSEMOVE) TrackToolItem(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    switch (nMsg) {
      case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
      case WM_KEYDOWN: case WM_MOUSEWHEEL: case WM_MOUSELEAVE: {
        const MSG msg{this, nMsg, wParam, lParam, 0, {0, 0}};
        m_tip.RelayEvent(&msg);
        break;
      }
      default: break;
    }
  }
  return CMultiTree::WindowProc(nMsg, wParam, lParam);
}

void CDOMTreeCtrl::TrackToolItem(POINT pt) {
  UINT nFlags = 0;
  HTREEITEM hItem = HitTest(pt, &nFlags);
  // Only the icon, the label and the state icon count as the item; the empty part of the row has
  // no tip.
  if (!(nFlags & TVHT_ONITEM)) hItem = nullptr;
  if (hItem == m_hTipItem) return;
  // The tool's id is the item handle, so the old tool has to go before the remembered handle is
  // replaced.
  if (m_hTipItem) m_tip.DelTool(this, reinterpret_cast<UINT_PTR>(m_hTipItem));
  m_hTipItem = hItem;
  RECT rcRow{};
  if (hItem && GetItemRect(hItem, &rcRow, FALSE)) m_tip.AddTool(this, LPSTR_TEXTCALLBACK, &rcRow, reinterpret_cast<UINT_PTR>(hItem));
}

BOOL CDOMTreeCtrl::OnToolTipNotify(NMHDR* pHeader) {
  if (!pHeader || pHeader->hwndFrom != &m_tip) return FALSE;
  HTREEITEM hItem = reinterpret_cast<HTREEITEM>(pHeader->idFrom);
  // A notice for an item that is no longer the tool is swallowed: its handle may name an item that
  // has since been deleted.
  if (hItem != m_hTipItem) return TRUE;
  switch (pHeader->code) {
    case TTN_NEEDTEXT: {
      auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(pHeader);
      const std::string strText = KCutUtf8(GetItemText(hItem), kTipTextBytes);
      // At most 79 bytes and the terminating zero, which just fills the 80-byte buffer.
      std::memcpy(pInfo->szText, strText.c_str(), strText.size() + 1);
      return TRUE;
    }
    case TTN_SHOW: {
      POINT ptCursor{0, 0};
      ::GetCursorPos(&ptCursor);
      POINT ptClient = ptCursor;
      ScreenToClient(&ptClient);
      UINT nFlags = 0;
      // The item is looked up again at the cursor, which may have moved on since the tool was set.
      HTREEITEM hUnder = HitTest(ptClient, &nFlags);
      if (!hUnder || !(nFlags & TVHT_ONITEM)) return TRUE;
      // Without a thumbnail the plain text tip stays as it is.
      if (HGLOBAL hBitmap = RenderThumbnail(hUnder)) ShowPreview(KCutUtf8(GetItemText(hUnder), kTipTextBytes), hBitmap, ptCursor);
      return TRUE;
    }
    case TTN_POP:
      if (m_preview.IsWindowVisible()) {
        m_preview.Hide();
        // Only put back when the preview was showing, because ShowPreview is what saves the delay.
        m_tip.SetDelayTime(TTDT_AUTOPOP, m_nSavedAutoPop);
      }
      return TRUE;
    default: return FALSE;
  }
}

HGLOBAL CDOMTreeCtrl::RenderThumbnail(HTREEITEM hItem) {
  VIVectorObject* pElement = GetItemElement(hItem);
  TComPtr<VIVectorRender> render;
  if (pElement) render.QueryFrom(pElement);
  // An element that does not offer the rendering interface has no thumbnail.
  if (!render) return nullptr;
  return KRenderPreviewDib(pElement, kThumbnailSide, kThumbnailSide);
}

void CDOMTreeCtrl::ShowPreview(const std::string& strText, HGLOBAL hBitmap, POINT ptCursor) {
  // Remembered until TTN_POP, which sets the delay back.
  m_nSavedAutoPop = m_tip.GetDelayTime(TTDT_AUTOPOP);
  // The plain tip stays open but takes no room while the preview shows.
  RECT rcTip;
  m_tip.GetWindowRect(&rcTip);
  m_tip.MoveWindow(RECT{rcTip.left, rcTip.top, rcTip.left, rcTip.top});
  m_preview.SetDibHandle(hBitmap);
  m_preview.SetString(strText);
  m_preview.ShowNear(ptCursor);
}

// The dialog
// ============================================================================================

CDOMDlg::CDOMDlg() = default;

CDOMDlg::~CDOMDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CDOMDlg::OnInitDialog() {
  CDynamicDialog::OnInitDialog();
  if (m_placeholder.SubclassDlgItem(IDC_DOM_TREE, this)) {
    m_placeholder.ModifyStyle(0, kTreeStyles);
    // The placeholder's text item, seen while no drawing's tree is shown.
    m_placeholder.InsertItem(KLoadString(IDS_DOM_NO_ACTIVE_DOCUMENT).c_str());
    AddSzControl(&m_placeholder, 0, 0, 100, 100);
    m_placeholder.GetWindowRect(&m_rcTree);
  }
  m_pShownTree = &m_placeholder;
  m_pShownDocument = nullptr;
  return TRUE;
}

BOOL CDOMDlg::DestroyWindow() {
  // The trees go before the dialog's own window, and the pointers to the shown tree and document
  // are cleared so that none outlives its target.
  for (auto& [pDocument, pTree] : m_trees)
    if (pTree->m_hWnd) pTree->DestroyWindow();
  m_trees.clear();
  m_pShownTree = nullptr;
  m_pShownDocument = nullptr;
  return CDynamicDialog::DestroyWindow();
}

CDOMTreeCtrl* CDOMDlg::GetTreeOf(CSorvaleDoc* pDocument) const {
  auto it = m_trees.find(pDocument);
  return it == m_trees.end() ? nullptr : it->second.get();
}

void CDOMDlg::ShowTreeOf(CSorvaleDoc* pDocument) {
  // The placeholder is the fallback, both for no drawing and for a tree that could not be created.
  // In the latter case nothing is stored, and the next focus change tries again.
  CWnd* pTree = &m_placeholder;
  m_pShownDocument = nullptr;
  if (pDocument) {
    CDOMTreeCtrl* pDocTree = GetTreeOf(pDocument);
    if (!pDocTree) {
      auto pNew = std::make_unique<CDOMTreeCtrl>(pDocument);
      if (pNew->Create(kTreeStyles, m_rcTree, this, m_nNextTreeId++)) {
        pDocTree = pNew.get();
        m_trees[pDocument] = std::move(pNew);
      }
    }
    if (pDocTree) {
      pTree = pDocTree;
      m_pShownDocument = pDocument;
    }
  }
  if (pTree == m_pShownTree) return;
  // The new tree takes the shown one's place in the layout.
  pTree->MoveWindow(m_rcTree);
  AddSzControl(pTree, 0, 0, 100, 100);
  // Shown before the old tree is hidden, so the place is not left without a tree in between.
  pTree->ShowWindow(SW_SHOW);
  if (m_pShownTree) m_pShownTree->ShowWindow(SW_HIDE);
  m_pShownTree = pTree;
}

void CDOMDlg::OnDocFocusChange(const CUIHintDocFocusChange& hint) {
  if (!hint.m_pDoc || !m_hWnd) return;
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  bool bIsDrawing = false;
  CSorvaleDoc* pDrawing = hooks.pfnSvgDocumentOf ? hooks.pfnSvgDocumentOf(hint.m_pDoc, &bIsDrawing) : nullptr;
  if (!hint.m_bClosing) {
    ShowTreeOf(pDrawing);
    // The children are enabled only while the drawing is activated and its own tree is on show, so
    // the placeholder stays disabled.
    const bool bEnable = hint.m_bActivated && m_pShownTree && pDrawing && m_pShownDocument == pDrawing && bIsDrawing;
    EnableDialogChildren(this, bEnable);
    // Must follow the enabling above, since CatchUp does nothing in a disabled window. The cast
    // gives null for the placeholder.
    if (auto* pShown = dynamic_cast<CDOMTreeCtrl*>(m_pShownTree); bEnable && pShown) pShown->CatchUp();
  } else if (pDrawing && bIsDrawing) {
    // Switches to the placeholder first, so that the shown tree's pointer does not refer to the
    // tree destroyed below.
    if (m_pShownDocument == pDrawing) ShowTreeOf(nullptr);
    auto it = m_trees.find(pDrawing);
    if (it != m_trees.end()) {
      // Taken out of the map before its window is destroyed, so GetTreeOf no longer finds a tree
      // that is going away. The tree itself is freed at the end of this block.
      std::unique_ptr<CDOMTreeCtrl> pTree = std::move(it->second);
      m_trees.erase(it);
      if (pTree->m_hWnd) pTree->DestroyWindow();
    }
  }
}
