/*
 * Lets the user try library effects on a private copy of an element, then puts the chosen filter
 * on the drawing as one command, or hands an element's filter to the save dialog. Opening the
 * dialog loads the effects, sizes the window for the largest of them and builds child windows for
 * the current effect's controls. A changed control writes into the effect's own objects and drops
 * that effect's cached picture, and GetThumbnail renders it again when the list next asks through
 * WindowProc. Positions tie the parts together: a list row is an index into m_effects and
 * m_thumbnails, and a control's id less the first id of its kind is an index into that kind's
 * records.
 */
#include "app/filtereditor/CFilterEffectDlg.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "app/commands/CCmdVectorPropertySet.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/CEffectSaveDialog.h"
#include "app/paint/EffectCache.h"
#include "app/paint/PaintStyles.h"
#include "platform/dc/CDC.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// The tooltip string of the colour wells.
constexpr UINT kIdsColorWellTip = 166;
constexpr int kApplyEffectCommand = 3023;

// A number as an int: truncated, brought into the int range; not a number gives 0.
int TruncatedInt(double d) {
  // This test has to come first: a NaN passes through std::clamp unchanged, and casting it to int
  // is undefined. Otherwise 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX.
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(std::trunc(d), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Tries the property as an integer, then as a real cut toward zero, so 12.7 reads as 12. When it
// returns false nValue is untouched, which lets callers preset a default and ignore the result.
bool ReadInt(VIVectorObject* pElement, int nAttributeId, int& nValue) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (TComPtr<VIVectorIntValue> value = KQueryPropertyValue<VIVectorIntValue>(property.Get())) {
    nValue = value->GetValue();
    return true;
  }
  if (TComPtr<VIVectorRealValue> value = KQueryPropertyValue<VIVectorRealValue>(property.Get())) {
    nValue = TruncatedInt(value->GetValue());
    return true;
  }
  return false;
}

// Asks for the real value first so that a fraction survives; ReadInt is the fallback for a
// property stored as an integer. As there, dValue keeps the caller's default on failure.
bool ReadReal(VIVectorObject* pElement, int nAttributeId, double& dValue) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (TComPtr<VIVectorRealValue> value = KQueryPropertyValue<VIVectorRealValue>(property.Get())) {
    dValue = value->GetValue();
    return true;
  }
  int nValue = 0;
  if (!ReadInt(pElement, nAttributeId, nValue)) return false;
  dValue = nValue;
  return true;
}

// The item's rectangle from x, y, width and height (x and y 0 when missing); false without a
// width or a height. Each is kept to 0 ... kMaxItemExtent, so that an effect file cannot
// place an item far outside the dialog or make the dialog as large.
bool ItemRect(VIVectorObject* pItem, RECT& rc) {
  int x = 0, y = 0, cx = 0, cy = 0;
  // Width and height decide whether the item exists at all, while x and y may fail to read and
  // then keep the 0 they start with.
  if (!ReadInt(pItem, kAttrWidth, cx) || !ReadInt(pItem, kAttrHeight, cy)) return false;
  ReadInt(pItem, kAttrX, x);
  ReadInt(pItem, kAttrY, y);
  auto bound = [](int n) { return std::clamp(n, 0, static_cast<int>(CFilterEffectDlg::kMaxItemExtent)); };
  // Bounding comes before the additions below, so an edge is at most 2000 + 2000 = 4000 and cannot
  // overflow. A width of -5 becomes 0 and an x of 3000 becomes 2000.
  x = bound(x), y = bound(y), cx = bound(cx), cy = bound(cy);
  rc = RECT{x, y, x + cx, y + cy};
  return true;
}

// Gives the children of the effect's dialog in their own order, which BuildItems relies on for
// both control ids and tab order. The result is empty when there is no effect or no dialog, and
// the pointers in it hold references.
std::vector<TComPtr<VIVectorObject>> DialogItems(VIVectorEffect* pEffect) {
  std::vector<TComPtr<VIVectorObject>> items;
  TComPtr<VIVectorObject> dialog;
  if (pEffect) dialog.QueryFrom(pEffect->GetDialog().Get());
  if (!dialog) return items;
  for (int i = 0; i < dialog->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> item;
    dialog->GetChildAt(item, i);
    if (item) items.push_back(item);
  }
  return items;
}

// One message naming every effect file that could not be read (each is left out of the list).
void ReportFailedEffectFiles(const std::vector<CString>& files) {
  if (files.empty()) return;
  std::string strText = files.size() == 1 ? "This effect file could not be read and is not listed:"
                                          : "These effect files could not be read and are not listed:";
  for (const CString& strFile : files) strText += "\n" + std::string(strFile.c_str());
  AfxMessageBox(strText.c_str(), MB_OK | MB_ICONWARNING);
}

// The effect's dialog items with their rectangles, laid out so that each label shows its whole
// caption at the GUI font: the labels widen to the longest caption's need, and the items right
// of the labels move right by as much.
std::vector<std::pair<TComPtr<VIVectorObject>, RECT>> LaidOutItems(VIVectorEffect* pEffect) {
  // Two passes are needed, because the growth is known only once the last label is measured. A
  // caption 80 wide in a label 60 wide asks for 80 + 6 - 60 = 26, and the largest such need wins.
  constexpr int kLabelMargin = 6;
  std::vector<std::pair<TComPtr<VIVectorObject>, RECT>> items;
  int nGrow = 0;
  // Holds the leftmost right edge among the labels. It starts at the maximum so that the first
  // label replaces it.
  LONG nLabelsRight = std::numeric_limits<LONG>::max();
  CDC dc;
  for (const auto& item : DialogItems(pEffect)) {
    RECT rc;
    if (!ItemRect(item.Get(), rc)) continue;
    TComPtr<VIVectorLabel> label;
    if (item->GetTypeId() == kTypeLabel) label.QueryFrom(item.Get());
    if (label) {
      const std::string strCaption = label->GetCaption();
      SIZE size{0, 0};
      if (dc.GetTextExtentPoint32(strCaption.c_str(), static_cast<int>(strCaption.size()), &size))
        nGrow = std::max<int>(nGrow, size.cx + kLabelMargin - (rc.right - rc.left));
      nLabelsRight = std::min(nLabelsRight, rc.right);
    }
    items.emplace_back(item, rc);
  }
  // With a growth of 26, a label from 10 to 60 ends at 86 and a field that began at 70 begins at
  // 96, so the gap of 10 stays. An item that begins left of the labels' right edge keeps its
  // place.
  if (nGrow > 0)
    for (auto& [item, rc] : items) {
      if (item->GetTypeId() == kTypeLabel) rc.right += nGrow;
      else if (rc.left >= nLabelsRight) OffsetRect(&rc, nGrow, 0);
    }
  return items;
}

CWnd* MainWindow() {
  CWinApp* pApp = AfxGetApp();
  return pApp ? pApp->m_pMainWnd : nullptr;
}

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// Makes a separate block of the same size that the caller must free, or null for a null source or
// a failed allocation. GetThumbnail uses it so that the cache and the receiver of a picture never
// share a handle.
HGLOBAL CopyDib(HGLOBAL hSource) {
  if (!hSource) return nullptr;
  const std::uint32_t nSize = KML_GlobalSize(hSource, __FILE__, __LINE__);
  HGLOBAL hCopy = KML_GlobalAlloc(GHND, nSize, __FILE__, __LINE__);
  if (!hCopy) return nullptr;
  const void* pFrom = KML_GlobalLock(hSource, __FILE__, __LINE__);
  void* pTo = KML_GlobalLock(hCopy, __FILE__, __LINE__);
  if (pFrom && pTo) std::memcpy(pTo, pFrom, nSize);
  KML_GlobalUnlock(hCopy, __FILE__, __LINE__);
  KML_GlobalUnlock(hSource, __FILE__, __LINE__);
  return hCopy;
}

// The value a dial shows for its control.
int DialValue(VIVectorNumberControl* pNumber, VIVectorIntegerControl* pInteger) {
  if (pInteger) {
    int n = 0;
    pInteger->GetValue(n);
    return n;
  }
  double d = 0;
  if (pNumber) pNumber->GetValue(d);
  return TruncatedInt(d);
}

// A part of a text (tspan, tref, textPath) is drawn only within its text: that text, else null.
TComPtr<VIVectorObject> TextAround(VIVectorObject* pElement) {
  const EVObjectType nType = pElement->GetTypeId();
  if (nType != kTypeTspan && nType != kTypeTref && nType != kTypeTextPath) return {};
  return KTextAbove(pElement);
}

}  // namespace

// Works on clones only, so trying effects leaves pElement as it is. A null element leaves m_target
// and m_drawn null, and GetThumbnail then gives no picture. The filter is taken out of the style
// here because in SVG a style property overrides the attribute of the same name, and the attribute
// is what GetThumbnail clears after each render.
CFilterEffectDlg::CFilterEffectDlg(VIVectorObject* pElement, CSorvaleDoc* pDocument, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDocument(pDocument) {
  if (!pElement) return;
  // A part of a text is drawn with a copy of its whole text, the part's copy wearing the effects.
  if (TComPtr<VIVectorObject> text = TextAround(pElement)) {
    // Holds child indexes from the element up to the text, innermost first. For the second child
    // of the text's first child it is {1, 0}.
    std::vector<int> path;
    TComPtr<VIVectorObject> node;
    node = pElement;
    while (node && node.Get() != text.Get()) {
      TComPtr<VIVectorObject> parent;
      node->GetParent(parent);
      if (parent) path.push_back(parent->IndexOfChild(node.Get()));
      node = parent;
    }
    m_drawn = text->CloneObject();
    m_target = m_drawn;
    // Replays the path from the outer end, 0 and then 1 in that example, to find the counterpart
    // in the clone, so it relies on the clone having the same child order. If a step finds no
    // child, m_target becomes null and the walk stops.
    for (auto it = path.rbegin(); it != path.rend() && m_target; ++it) {
      TComPtr<VIVectorObject> child;
      m_target->GetChildAt(child, *it);
      m_target = child;
    }
  } else {
    m_target = pElement->CloneObject();
    m_drawn = m_target;
  }
  // The thumbnails show each effect in place of the element's own filter, wherever it was set.
  if (m_target) m_target->RemoveProperty(kAttrFilter, kPropertyKindStyle);
}

// The cached DIBs are plain handles that no member frees by itself, and the item windows are taken
// down while the objects behind them are still alive.
CFilterEffectDlg::~CFilterEffectDlg() {
  ClearItems();
  FreeThumbnails();
}

// A slot may be null, for an effect not yet rendered or one whose picture was dropped. The emptied
// vector grows again as GetThumbnail fills it.
void CFilterEffectDlg::FreeThumbnails() {
  for (HGLOBAL& h : m_thumbnails)
    if (h) h = KML_GlobalFree(h, __FILE__, __LINE__), h = nullptr;
  m_thumbnails.clear();
}

BOOL CFilterEffectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CXMLFilterCache& library = GetXMLFilterCache();
  library.Load();
  // Reported before the count is tested, so the user learns of unreadable files even when no
  // effect is left and the dialog closes at once.
  ReportFailedEffectFiles(library.TakeFailedFiles());
  // Leaving here also protects the call of front() below, which needs at least one effect.
  if (library.GetCount() == 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (CWinApp* pApp = AfxGetApp()) {
    // A stored 0 becomes 1 and a stored 9999 becomes 512. The plus sign turns the enumerator into
    // an int, as std::clamp wants its three arguments of one type.
    m_thumbnail.cx = std::clamp(pApp->GetProfileInt("FilterEffectDlg", "ThumbnailX", kDefaultThumbnailX), 1, +kMaxThumbnail);
    m_thumbnail.cy = std::clamp(pApp->GetProfileInt("FilterEffectDlg", "ThumbnailY", kDefaultThumbnailY), 1, +kMaxThumbnail);
  }
  m_effects = library.GetList();
  m_currentEffect = m_effects.front();
  // Cached pictures belong to positions in m_effects, so they must go whenever that list is filled
  // anew.
  FreeThumbnails();

  m_dropGrid.SetOwner(this);
  const int nItems = std::max(1, GetEffectCount());
  m_dropList.SetDimensions(3, 3, nItems);
  if (!m_dropList.Create(&m_dropGrid, IDC_EFFECT_LIST, this)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_dropList.SetDimensions(3, 3, nItems);
  // The list's picture area (and so each cell of its grid) is the thumbnail's size.
  RECT rc;
  m_dropList.GetWindowRect(&rc);
  const SIZE cell = m_dropList.GetCellSize();
  // Adding the difference keeps whatever the list has around its cell: with a cell 100 wide and a
  // thumbnail of 136, the right edge moves by 36. Both sizes are read before the move.
  rc.right += m_thumbnail.cx - cell.cx;
  rc.bottom += m_thumbnail.cy - cell.cy;
  m_dropList.MoveWindow(rc);
  // Row 0 matches m_effects.front() above, so a selection message for it finds the effect already
  // current and rebuilds nothing.
  m_dropList.SetCurSel(0);
  SizeToEffectDialogs();
  BuildItems();
  return TRUE;
}

// Measures the items of all effects, not just the current one, so that choosing another effect
// needs no new window size. The list must already have its final size, since the name and the
// dialog are placed from it.
void CFilterEffectDlg::SizeToEffectDialogs() {
  int nRight = 0, nBottom = 0;
  for (const auto& effect : m_effects) {
    for (const auto& [item, rc] : LaidOutItems(effect.Get())) {
      nRight = std::max<int>(nRight, rc.right);
      nBottom = std::max<int>(nBottom, rc.bottom);
    }
  }
  CWnd* pName = GetDlgItem(IDC_EFFECT_NAME);
  CWnd* pOk = GetDlgItem(IDOK);
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  RECT rcList, rcName{0, 0, 0, 0}, rcOk{0, 0, 0, 0}, rcCancel{0, 0, 0, 0};
  m_dropList.GetWindowRect(&rcList);
  if (pName) pName->GetWindowRect(&rcName);
  if (pOk) pOk->GetWindowRect(&rcOk);
  if (pCancel) pCancel->GetWindowRect(&rcCancel);
  // The width must hold both the button row and the list with the items beside it. A list 150 wide
  // and items reaching 200 need 150 + 200 + 50 + 5 = 405.
  int w = std::max(Width(rcCancel) + Width(rcOk) + 5, Width(rcList));
  w = std::max(w, Width(rcList) + nRight + 50 + 5);
  const int nButtons = std::max(Height(rcCancel), Height(rcOk));
  // The left column needs the list, the name and the buttons, the right one the items and the
  // buttons. With 100, 20 and 25 the left needs 155; items reaching down to 180 need 25 + 180 + 55
  // = 260, which wins.
  int h = Height(rcList) + Height(rcName) + nButtons + 10;
  h = std::max(h, nButtons + nBottom + 50 + 5);
  RECT rcDialog;
  GetWindowRect(&rcDialog);
  MoveWindow(RECT{rcDialog.left, rcDialog.top, rcDialog.left + w, rcDialog.top + h});
  if (pName)
    pName->MoveWindow(RECT{rcName.left, rcList.bottom + 5, rcName.left + Width(rcList), rcList.bottom + 5 + Height(rcName)});
  // Splits the spare width into three equal gaps: with w 405 and buttons 75 wide, g is 85, OK
  // spans 85 to 160 and Cancel 245 to 320. The first bound on w keeps g from going negative.
  const int g = (w - Width(rcOk) - Width(rcCancel)) / 3;
  if (pOk) pOk->MoveWindow(RECT{g, h - Height(rcOk) - 6, g + Width(rcOk), h - 6});
  if (pCancel)
    pCancel->MoveWindow(RECT{w - Width(rcCancel) - g, h - Height(rcCancel) - 6, w - g, h - 6});
}

// Destroys the windows before the records that own their objects. For a colour well this order
// also matters because the style registered with it lives in the same record and must outlast the
// window.
void CFilterEffectDlg::ClearItems() {
  for (auto& item : m_dialItems)
    if (item->pDial && item->pDial->m_hWnd) item->pDial->DestroyWindow();
  for (auto& item : m_colorItems)
    if (item->pWell && item->pWell->m_hWnd) item->pWell->DestroyWindow();
  for (auto& item : m_numberItems)
    if (item->pEdit && item->pEdit->m_hWnd) item->pEdit->DestroyWindow();
  for (auto& item : m_labelItems)
    if (item->pLabel && item->pLabel->m_hWnd) item->pLabel->DestroyWindow();
  m_dialItems.clear();
  m_colorItems.clear();
  m_numberItems.clear();
  m_labelItems.clear();
}

// Replaces the item windows with those of m_currentEffect. An item's id is the first id of its
// kind plus the number of records so far, and a record is appended only once its window exists. An
// item that fails therefore leaves no gap, and the handlers can turn an id straight back into an
// index.
void CFilterEffectDlg::BuildItems() {
  RECT rcList;
  m_dropList.GetWindowRect(&rcList);
  const POINT origin{rcList.right + 5, rcList.top};
  ClearItems();
  SetDlgItemText(IDC_EFFECT_NAME, KEffectCaption(m_currentEffect.Get()).c_str());
  // Taken after the old items are gone and before new ones exist, so whatever child is missing
  // from it later is an item built here.
  const std::vector<CWnd*> before = GetChildren();
  for (auto [item, rc] : LaidOutItems(m_currentEffect.Get())) {
    OffsetRect(&rc, origin.x, origin.y);
    switch (item->GetTypeId()) {
      case kTypeColorControl: {
        // Colour ids run from 1200 to 1299, the range OnCommand routes, so a 101st colour item is
        // left out. The other kinds have the same limit.
        if (m_colorItems.size() >= kItemIdRange) break;
        auto record = std::make_unique<SColorItem>();
        record->control.QueryFrom(item.Get());
        record->pWell = std::make_unique<CFC>();
        record->pStyle = std::make_unique<CFCStyleSolid24>();
        if (!record->control || !record->pWell->Create(this, rc, kFirstColorId + static_cast<UINT>(m_colorItems.size())))
          break;
        record->pWell->ModifyStyle(0, WS_TABSTOP);
        record->pWell->ShowWindow(SW_SHOW);
        record->pWell->Register(0, record->pStyle.get(), kIdsColorWellTip);
        record->pWell->LoadSettings("FilterEffectColor", -1);
        // Black is what the well shows if the colour cannot be read.
        COLORREF cr = 0;
        record->control->GetColor(cr);
        record->pWell->SetData(cr);
        record->pWell->EnableToolTips(TRUE);
        m_colorItems.push_back(std::move(record));
        break;
      }
      case kTypeNumberControl:
      case kTypeIntegerControl: {
        // One case serves both kinds: each query fills its pointer only if the item offers that
        // interface, and the number control decides the type if both do.
        TComPtr<VIVectorNumberControl> number;
        TComPtr<VIVectorIntegerControl> integer;
        number.QueryFrom(item.Get());
        integer.QueryFrom(item.Get());
        const int nType = number ? number->GetControlType() : integer ? integer->GetControlType() : 0;
        if (!number && !integer) break;
        // Control type 2 becomes a dial, any other type a numeric edit.
        if (nType == 2) {
          if (m_dialItems.size() >= kItemIdRange) break;
          const UINT nID = kFirstDialId + static_cast<UINT>(m_dialItems.size());
          // A short-lived window that lends its id and rectangle to the dial made over it. The
          // edit below is made the same way.
          CStatic placeholder;
          if (!placeholder.Create("", WS_CHILD | WS_VISIBLE, rc, this, nID)) break;
          auto record = std::make_unique<SDialItem>();
          record->number = number;
          record->integer = integer;
          record->pDial = std::make_unique<CRotationCtrl>();
          if (!record->pDial->CreateOverDlgItem(nID, this)) break;
          record->pDial->SetAngle(DialValue(number.Get(), integer.Get()));
          // With this off the dial does not report during a drag, which spares a thumbnail render
          // for each step of the turn.
          record->pDial->m_bNotifyWhileDragging = false;
          m_dialItems.push_back(std::move(record));
        } else {
          if (m_numberItems.size() >= kItemIdRange) break;
          const UINT nID = kFirstNumberId + static_cast<UINT>(m_numberItems.size());
          CEdit placeholder;
          if (!placeholder.Create(WS_CHILD | WS_VISIBLE, rc, this, nID)) break;
          auto record = std::make_unique<SNumberItem>();
          record->number = number;
          record->integer = integer;
          record->pEdit = std::make_unique<CKNumEdit>();
          BOOL bMade = FALSE;
          if (number) {
            // The limits are preset because ReadReal leaves them alone when the attribute is
            // missing, so an item with only a minimum still gets an upper bound of FLT_MAX.
            double dMin = -FLT_MAX, dMax = FLT_MAX, dValue = 0;
            ReadReal(item.Get(), kAttrMin, dMin);
            ReadReal(item.Get(), kAttrMax, dMax);
            number->GetValue(dValue);
            bMade = record->pEdit->Create(nID, this, dMin, dMax, dValue, 1);
          } else {
            int nMin = INT_MIN, nMax = INT_MAX, nValue = 0;
            ReadInt(item.Get(), kAttrMin, nMin);
            ReadInt(item.Get(), kAttrMax, nMax);
            integer->GetValue(nValue);
            bMade = record->pEdit->Create(nID, this, nMin, nMax, nValue, 3);
          }
          if (bMade) m_numberItems.push_back(std::move(record));
        }
        break;
      }
      case kTypeLabel: {
        if (m_labelItems.size() >= kItemIdRange) break;
        TComPtr<VIVectorLabel> label;
        label.QueryFrom(item.Get());
        auto record = std::make_unique<SLabelItem>();
        record->pLabel = std::make_unique<CStatic>();
        const UINT nID = kFirstLabelId + static_cast<UINT>(m_labelItems.size());
        // The caption's text has to live until Create returns; even a temporary string does, as it
        // lasts to the end of the full expression. A label record is kept only so that ClearItems
        // can destroy the window.
        if (record->pLabel->Create(label ? label->GetCaption().c_str() : "", WS_CHILD | WS_VISIBLE, rc, this, nID))
          m_labelItems.push_back(std::move(record));
        break;
      }
      default: break;
    }
  }
  // The items come in the tab order as the effect lays them out, between the list (with the
  // effect's name under it) and OK and Cancel.
  CWnd* pAfter = GetDlgItem(IDC_EFFECT_NAME);
  if (!pAfter) pAfter = &m_dropList;
  // Walks a copy of the child list, because placing a window changes the order of the children.
  // List, name, OK, Cancel, A, B becomes list, name, A, B, OK, Cancel, with pAfter moving on so
  // that B lands behind A.
  for (CWnd* pChild : std::vector<CWnd*>(GetChildren())) {
    if (std::find(before.begin(), before.end(), pChild) != before.end()) continue;
    pChild->PlaceInTabOrderAfter(pAfter);
    pAfter = pChild;
  }
}

// Serves a copy from the cache or renders and caches. The position alone is the cache's key; cx
// and cy count only when a picture is rendered. Null is returned for a bad position, a missing
// element copy, an effect without a filter or a failed render, and none of these stores anything.
HGLOBAL CFilterEffectDlg::GetThumbnail(int nIndex, int cx, int cy) {
  if (nIndex < 0 || nIndex >= GetEffectCount()) return nullptr;
  if (static_cast<size_t>(nIndex) < m_thumbnails.size() && m_thumbnails[nIndex]) return CopyDib(m_thumbnails[nIndex]);
  if (!m_target || !m_drawn) return nullptr;
  TComPtr<VIVectorObject> filter;
  filter.QueryFrom(m_effects[nIndex]->GetFilter().Get());
  if (!filter) return nullptr;
  // The copy wears the effect's filter while it is drawn, and nothing afterwards.
  SetElementFilter(m_target.Get(), filter.Get());
  // The filter sits on m_target but m_drawn is what gets rendered: for a part of a text the target
  // lies inside the drawn text. Taking the filter off afterwards leaves the copy ready for the
  // next effect.
  HGLOBAL hDib = KRenderPreviewDib(m_drawn.Get(), cx, cy);
  m_target->RemoveProperty(kAttrFilter, kPropertyKindAttribute);
  ++m_nRenders;
  if (!hDib) return nullptr;
  // Effects may be asked for in any order. Position 4 on an empty cache makes five slots, and the
  // first four stay null, meaning not rendered yet.
  if (m_thumbnails.size() <= static_cast<size_t>(nIndex)) m_thumbnails.resize(static_cast<size_t>(nIndex) + 1, nullptr);
  m_thumbnails[nIndex] = CopyDib(hDib);
  return hDib;
}

// Answers the drop list's questions about its rows, with the row in wParam. A row outside
// m_effects gets 0, which reads as absent, no picture or no text.
LRESULT CFilterEffectDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const int nIndex = static_cast<int>(wParam);
  switch (nMsg) {
    case kDropListItemExists: return nIndex >= 0 && nIndex < GetEffectCount() ? 1 : 0;
    case kDropListItemPicture: {
      // lParam points to two ints, the wanted width and then the height. The DIB returned is the
      // list's own copy, so freeing it does not touch the cache.
      const int* pSize = reinterpret_cast<const int*>(lParam);
      if (!pSize) return 0;
      return reinterpret_cast<LRESULT>(GetThumbnail(nIndex, pSize[0], pSize[1]));
    }
    case kDropListItemText:
      if (nIndex < 0 || nIndex >= GetEffectCount()) return 0;
      return KNewDropListText(std::string(KEffectCaption(m_effects[nIndex].Get()).c_str()));
    case kDropListSelChanged: OnSelectionChanged(); return 0;
    default: return CDialog::WindowProc(nMsg, wParam, lParam);
  }
}

// Routes a control's notification by the range its id falls in, so 1502 is number item 2.
// Notifications in a range that have no handler are still reported as handled and do not reach the
// base class.
BOOL CFilterEffectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nID == IDC_EFFECT_LIST) {
    if (nCode == CBN_SELCHANGE) OnSelectionChanged();
    return TRUE;
  }
  if (nID >= kFirstNumberId && nID < kFirstNumberId + kItemIdRange) {
    if (nCode == EN_UPDATE) OnNumberChanged(static_cast<int>(nID - kFirstNumberId));
    return TRUE;
  }
  if (nID >= kFirstColorId && nID < kFirstColorId + kItemIdRange) {
    if (nCode == 0) OnColorChanged(static_cast<int>(nID - kFirstColorId));
    return TRUE;
  }
  if (nID >= kFirstDialId && nID < kFirstDialId + kItemIdRange) {
    if (nCode == CRotationCtrl::kRotationChanged) OnDialChanged(static_cast<int>(nID - kFirstDialId));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Reached both from the list's own message and from CBN_SELCHANGE; if both arrive, the second
// finds the effect already current and does nothing. Values set on the effect being left stay in
// its objects, which m_effects keeps, so they show again when it is chosen once more.
void CFilterEffectDlg::OnSelectionChanged() {
  const int nSel = m_dropList.GetCurSel();
  if (nSel < 0 || nSel >= GetEffectCount() || m_effects[nSel].Get() == m_currentEffect.Get()) return;
  m_currentEffect = m_effects[nSel];
  BuildItems();
}

// The controls belong to the current effect, which is the selected row, so only that row's picture
// is out of date and the others stay cached.
void CFilterEffectDlg::DropCurrentThumbnail() {
  const int nSel = m_dropList.GetCurSel();
  if (nSel >= 0 && static_cast<size_t>(nSel) < m_thumbnails.size() && m_thumbnails[nSel])
    m_thumbnails[nSel] = KML_GlobalFree(m_thumbnails[nSel], __FILE__, __LINE__), m_thumbnails[nSel] = nullptr;
  m_dropList.Invalidate();
}

void CFilterEffectDlg::OnNumberChanged(int nIndex) {
  // A notification sent while the edit is still being created finds no record, as BuildItems
  // appends it afterwards, and is ignored here.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_numberItems.size())) return;
  SNumberItem& item = *m_numberItems[nIndex];
  bool bChanged = false;
  if (item.number) {
    double dOld = 0;
    const double dNew = item.pEdit->GetDValue();
    // Status 0 means success. Comparing values rather than text means that typing 5.0 over 5 costs
    // no new render, and a refused value leaves the thumbnail in place.
    if (item.number->GetValue(dOld) == 0 && dOld != dNew) bChanged = item.number->SetValue(dNew) == 0;
  } else if (item.integer) {
    int nOld = 0;
    const int nNew = item.pEdit->GetValue();
    if (item.integer->GetValue(nOld) == 0 && nOld != nNew) bChanged = item.integer->SetValue(nNew) == 0;
  }
  if (bChanged) DropCurrentThumbnail();
}

void CFilterEffectDlg::OnColorChanged(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_colorItems.size())) return;
  SColorItem& item = *m_colorItems[nIndex];
  COLORREF crOld = 0;
  const COLORREF crNew = item.pWell->GetData();
  // The old colour must be readable and different, and the new one accepted, before the picture is
  // given up.
  if (item.control->GetColor(crOld) == 0 && crOld != crNew && item.control->SetColor(crNew) == 0) DropCurrentThumbnail();
}

void CFilterEffectDlg::OnDialChanged(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_dialItems.size())) return;
  SDialItem& item = *m_dialItems[nIndex];
  const int nAngle = item.pDial->GetAngle();
  // Compares in the dial's whole numbers: a real value of 45.9 shows as 45, and a report of 45
  // then leaves the fraction alone. BuildItems makes dials only for items with one of the two
  // controls, so number is set when integer is not.
  if (nAngle == DialValue(item.number.Get(), item.integer.Get())) return;
  const int nResult = item.integer ? item.integer->SetValue(nAngle) : item.number->SetValue(static_cast<double>(nAngle));
  if (nResult == 0) DropCurrentThumbnail();
}

// Commands of the drawing
// ============================================================================================

bool KApplyEffectFilter(VIVectorObject* pElement, CSorvaleDoc* pDrawing, VIVectorObject* pFilter) {
  if (!pElement || !pDrawing || !pFilter) return false;
  // The drawing gets its own clone, so later changes to the effect cannot reach it.
  TComPtr<VIVectorObject> copy = pFilter->CloneObject();
  if (!copy) return false;
  // Only the filter keeps its id: the drawing's ids must stay unique.
  std::vector<VIVectorObject*> pending{copy.Get()};
  // Visits all descendants with an explicit stack instead of recursion. The root is only popped
  // and never stripped itself, which is how it keeps its id.
  while (!pending.empty()) {
    VIVectorObject* p = pending.back();
    pending.pop_back();
    for (VIVectorObject* pChild = p->GetNextChild(nullptr); pChild; pChild = p->GetNextChild(pChild)) {
      pChild->RemoveProperty(kAttrId, kPropertyKindAttribute);
      pending.push_back(pChild);
    }
  }
  TComPtr<VIVectorProperty> property = MakeFilterProperty(copy.Get());
  if (!property) return false;
  auto* pCommand = new CCmdVectorPropertySet(kApplyEffectCommand);
  pCommand->AddObject(pElement);
  pCommand->AddProperty(property.Get());
  return pDrawing->DoCommand(pCommand, true);
}

// The element is passed to the chooser for copying and changed only after OK. Cancel, and an empty
// library, which ends the dialog as Cancel does, leave the drawing untouched. An effect without a
// filter is turned away by the null check in KApplyEffectFilter.
void KRunApplyEffect(VIVectorObject* pElement, CSorvaleDoc* pDrawing) {
  if (!pElement || !pDrawing) return;
  CFilterEffectDlg dialog(pElement, pDrawing, MainWindow());
  if (dialog.DoModal() != IDOK || !dialog.GetCurrentEffect()) return;
  TComPtr<VIVectorObject> filter;
  filter.QueryFrom(dialog.GetCurrentEffect()->GetFilter().Get());
  KApplyEffectFilter(pElement, pDrawing, filter.Get());
}

// An element that neither is a filter nor has one ends the command before a dialog is made.
void KRunSaveEffect(VIVectorObject* pElement) {
  if (!pElement) return;
  TComPtr<VIVectorObject> filter;
  if (pElement->GetTypeId() == kTypeFilter)
    filter = pElement;
  else
    filter = GetElementFilter(pElement);
  if (!filter) return;
  CEffectSaveDialog dialog(MainWindow());
  dialog.SaveEffect(filter.Get());
}
