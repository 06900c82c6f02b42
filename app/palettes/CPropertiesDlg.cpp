#include "app/palettes/CPropertiesDlg.h"

#include "app/palettes/CFilterPages.h"

#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "app/palettes/CPropGradientDlgs.h"
#include "app/palettes/CPropPages.h"
#include "app/palettes/PaletteHooks.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/controls/UiNotify.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "svgdecode/base/ElementTypeIds.h"

IMPLEMENT_DYNAMIC(CPropertiesDlg, CDynamicDialog)

namespace {

constexpr int kAnyElementType = 1;
constexpr COLORREF kIconMask = RGB(192, 192, 192);

struct STabEntry {
  UINT nStringId;
  UINT nBitmapId;
  KPropertyPageMaker pfnMake;
};

std::unique_ptr<CPropDlg> MakeGenericPage() { return std::make_unique<CPropGenericDlg>(); }
template <class TPage>
std::unique_ptr<CPropDlg> Make() {
  return std::make_unique<TPage>();
}
// The page of a filter primitive type (20 to 43).
template <int nType>
std::unique_ptr<CPropDlg> FilterPage() {
  return KMakeFilterPage(nType);
}

// The four tabs.
const STabEntry kTabs[] = {
    {3022, 203, &MakeGenericPage},
    {3023, 964, &Make<CPropFillStrokeDlg>},
    {3024, 1798, &Make<CPropFontDlg>},
    {3025, 1735, &Make<CPropMiterDlg2>},
};

}  // namespace

// The element table, in registration order. To give a type its page, put the function that
// makes the page (a CPropDlg built on its template) in the type's row.
const std::vector<SPropertyPageEntry>& KPropertyPageTable() {
  static const std::vector<SPropertyPageEntry> s_table = {
      {kTypeA, 27080, &Make<CPropLinkDlg>},
      {kTypeAnimate, 27144, &Make<CPropAnimateDlg>},
      {kTypeAnimateTransform, 27146, &Make<CPropAnimateTransformDlg>},
      {kTypeCircle, 27077, &KMakeCirclePage},
      {kTypeComment, 27120, &KMakeCommentPage},
      {kTypeEllipse, 27076, &KMakeEllipsePage},
      {20, 27082, &FilterPage<20>}, {21, 27083, &FilterPage<21>}, {22, 27084, &FilterPage<22>},
      {23, 27085, &FilterPage<23>}, {24, 27086, &FilterPage<24>}, {25, 27087, &FilterPage<25>},
      {26, 27088, &FilterPage<26>}, {27, 27099, &FilterPage<27>}, {28, 27089, &FilterPage<28>},
      {29, 27110, &FilterPage<29>}, {30, 27110, &FilterPage<30>}, {31, 27110, &FilterPage<31>},
      {32, 27110, &FilterPage<32>}, {33, 27090, &FilterPage<33>}, {34, 27091, &FilterPage<34>},
      {35, 27092, &FilterPage<35>}, {36, 27112, &FilterPage<36>}, {37, 27093, &FilterPage<37>},
      {38, 27094, &FilterPage<38>}, {39, 27100, &FilterPage<39>}, {40, 27095, &FilterPage<40>},
      {41, 27101, &FilterPage<41>}, {42, 27096, &FilterPage<42>}, {43, 27097, &FilterPage<43>},
      {kTypeImage, 27132, &KMakeImagePage},
      {kTypeStop, 27118, &Make<CPropGradientStopDlg>},
      {kTypeLine, 27078, &KMakeLinePage},
      {kTypeLinearGradient, 27117, &Make<CPropLinearGradientDlg>},
      {kTypeProcessingInstruction, 27121, &KMakeProcessingInstructionPage},
      {kTypeRadialGradient, 27119, &Make<CPropRadialGradientDlg>},
      {kTypeRect, 27075, &KMakeRectPage},
      {kTypeSet, 27145, &Make<CPropSetDlg>},
      {kTypeSourceText, 27139, &KMakeSourceTextPage},
      {kTypeSvg, 27124, &KMakeSVGPage},
      {kTypeText, 27116, &KMakeTextPage},
  };
  return s_table;
}

int KRegisterPropertyIcons(KSvgPictureRenderer pfnRender) {
  const std::string strFolder = KGetDataFolder();
  if (!pfnRender || strFolder.empty()) return 0;
  constexpr int kSide = 20;
  int nRegistered = 0;
  for (UINT nId : {203u, 964u, 1798u, 1735u, 1730u, 1731u, 1732u, 1733u, 1736u, 1737u, 1738u, 965u, 351u, 352u,
                   340u, 341u, 342u})
    if (KRegisterSvgControlBitmap(pfnRender, strFolder + "icons/" + std::to_string(nId) + ".svg", nId, kSide, kSide,
                                  kIconMask))
      ++nRegistered;
  // The paint picker's none and inherit pictures.
  for (UINT nId : {972u, 973u})
    if (KRegisterSvgControlBitmap(pfnRender, strFolder + "icons/" + std::to_string(nId) + ".svg", nId, 18, 18, kIconMask))
      ++nRegistered;
  return nRegistered;
}

void DisableChildWindows(CWnd* pWnd) {
  if (!pWnd) return;
  for (CWnd* pChild : pWnd->GetChildren())
    if (pChild->IsWindowEnabled()) pChild->EnableWindow(FALSE);
}

CPropertiesDlg::CPropertiesDlg() : CDynamicDialog(IDD, nullptr) {}

CPropertiesDlg::~CPropertiesDlg() { ReleaseSelection(); }

void CPropertiesDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, 1277, m_typeCombo); }

BOOL CPropertiesDlg::OnInitDialog() {
  CDynamicDialog::OnInitDialog();
  m_tabs.SubclassDlgItem(IDC_TABS, this);
  // Tab reaches the tabs, whose arrows switch the pages, as it reaches the fields of the page.
  m_tabs.ModifyStyle(0, WS_TABSTOP);
  RECT rcTabs{};
  m_tabs.GetWindowRect(&rcTabs);
  rcTabs.bottom = rcTabs.top + m_tabs.GetRowHeight() + 2;
  m_tabs.MoveWindow(rcTabs);
  BuildPages();
  if (m_tabTips.Create(this)) {
    for (int i = 0; i < m_tabs.GetItemCount(); ++i) {
      RECT rc{};
      m_tabs.GetItemRect(i, &rc);
      const std::string strTip = KLoadString(m_records[static_cast<size_t>(i)]->nStringId);
      m_tabTips.AddTool(&m_tabs, strTip.c_str(), &rc, static_cast<UINT_PTR>(m_records[static_cast<size_t>(i)]->nStringId));
    }
    m_tabTips.Activate(TRUE);
  }
  FitToRectPage();
  SelectTab(0);
  return TRUE;
}

void CPropertiesDlg::FitToRectPage() {
  // The palette's bar starts at the dialog's size: large enough for the strips, the tab row
  // and a rectangle's Attributes page whole, as they lie once shown.
  RECT rcNeeded{0, 0, 0, 0};
  const auto take = [&](CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return;
    RECT rc{};
    pWnd->GetWindowRect(&rc);
    rcNeeded.right = std::max(rcNeeded.right, rc.right);
    rcNeeded.bottom = std::max(rcNeeded.bottom, rc.bottom);
  };
  take(m_pVisibility.get());
  take(&m_tabs);
  take(GetIdStrip());
  // The rectangle's page is made when a rectangle is first selected: its place is known before.
  if (const SPageRecord* pRect = FindElementRecord(kTypeRect)) {
    const RECT rc = PagePlace(*pRect);
    rcNeeded.right = std::max(rcNeeded.right, rc.right);
    rcNeeded.bottom = std::max(rcNeeded.bottom, rc.bottom);
  }
  RECT rcDialog{};
  GetWindowRect(&rcDialog);
  const int cx = std::max<int>(rcDialog.right - rcDialog.left, rcNeeded.right + 2);
  const int cy = std::max<int>(rcDialog.bottom - rcDialog.top, rcNeeded.bottom + 2);
  MoveWindow(RECT{rcDialog.left, rcDialog.top, rcDialog.left + cx, rcDialog.top + cy});
}

BOOL CPropertiesDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_tabTips.m_hWnd) m_tabTips.RelayEvent(pMsg);
  return CDynamicDialog::PreTranslateMessage(pMsg);
}

std::unique_ptr<CPropDlg> CPropertiesDlg::CreatePage(std::unique_ptr<CPropDlg> pPage) {
  if (!pPage || !pPage->CreatePage(this)) return pPage;
  pPage->EnableWindow(FALSE);
  DisableChildWindows(pPage.get());
  pPage->EnablePageToolTips();
  return pPage;
}

// The tab control is only as tall as its row of tabs and the pages sit below it, never over
// it: the toolkit gives a click to the tab control's window where the two would overlap.
RECT CPropertiesDlg::PageArea() const {
  RECT rc{};
  m_tabs.GetWindowRect(&rc);
  return RECT{rc.left + 2, rc.bottom + 2, rc.right - 2, rc.bottom + 2};
}

namespace {
void MoveTo(CWnd* pWnd, int x, int y) {
  if (!pWnd || !pWnd->m_hWnd) return;
  RECT rc{};
  pWnd->GetWindowRect(&rc);
  pWnd->MoveWindow(RECT{x, y, x + (rc.right - rc.left), y + (rc.bottom - rc.top)});
}
}  // namespace

void CPropertiesDlg::BuildPages() {
  // The visibility strip at the top, the tabs below it.
  m_pVisibility = CreatePage(std::make_unique<CPropCommonPropertiesDlg>());
  RECT rcTabs{};
  m_tabs.GetWindowRect(&rcTabs);
  if (m_pVisibility && m_pVisibility->m_hWnd) {
    RECT rcStrip{};
    m_pVisibility->GetWindowRect(&rcStrip);
    MoveTo(m_pVisibility.get(), rcTabs.left, 0);
    m_pVisibility->ShowWindow(SW_SHOW);
    MoveTo(&m_tabs, rcTabs.left, rcStrip.bottom - rcStrip.top + 1);
    // Tab goes as the palette lies: the strip, the tabs, then the page they show.
    m_tabs.PlaceInTabOrderAfter(m_pVisibility.get());
  }
  for (int i = 0; i < 4; ++i) AddTab(i, kTabs[i].nStringId, kTabs[i].nBitmapId, kTabs[i].pfnMake());
  m_nIdStrip = static_cast<int>(m_records.size());
  AddElementPage(kAnyElementType, std::make_unique<CPropCommonAttributesDlg>(), true);
  if (CPropDlg* pStrip = GetIdStrip()) {
    pStrip->GetWindowRect(&m_rcIdStrip);
    if (!IsRectEmpty(&m_rcIdStrip)) MoveTo(m_records[0]->pPage.get(), m_rcIdStrip.left, m_rcIdStrip.bottom);
  }
  m_nFirstElementPage = static_cast<int>(m_records.size());
  // The element types' pages are many and only the selection's shows: each makes its window
  // when first asked for, so that the palette (and the program's start) does not wait for all.
  for (const SPropertyPageEntry& entry : KPropertyPageTable())
    if (entry.pfnMake) AddElementPage(entry.nElementType, entry.pfnMake());
}

void CPropertiesDlg::FitTabRow() {
  // As tall as the row with its pictures, and as wide as the tabs: the frame of a wider control
  // would stand right of the last tab like an empty one.
  RECT rcTabs{}, rcLast{};
  m_tabs.GetWindowRect(&rcTabs);
  const int nCount = m_tabs.GetItemCount();
  if (nCount == 0 || !m_tabs.GetItemRect(nCount - 1, &rcLast)) return;
  const int nOldBottom = rcTabs.bottom;
  rcTabs.bottom = rcTabs.top + m_tabs.GetRowHeight() + 2;
  rcTabs.right = rcTabs.left + rcLast.right + 2;
  m_tabs.MoveWindow(rcTabs);
  // The pages of the tabs made so far follow the row's bottom.
  if (rcTabs.bottom != nOldBottom)
    for (auto& pRecord : m_records)
      if (pRecord->pPage && pRecord->pPage->m_hWnd) {
        RECT rcPage{};
        pRecord->pPage->GetWindowRect(&rcPage);
        MoveTo(pRecord->pPage.get(), rcPage.left, rcPage.top + rcTabs.bottom - nOldBottom);
      }
}

void CPropertiesDlg::AddTab(int nTab, UINT nStringId, UINT nBitmapId, std::unique_ptr<CPropDlg> pPage) {
  auto pRecord = std::make_unique<SPageRecord>();
  pRecord->nTab = nTab;
  pRecord->nStringId = nStringId;
  pRecord->nBitmapId = nBitmapId;
  TCITEM item;
  item.mask = TCIF_PARAM;
  item.lParam = static_cast<LPARAM>(m_records.size());
  const int nItem = m_tabs.InsertItem(m_tabs.GetItemCount(), item);
  if (const SCtlPicture* pPicture = KFindControlBitmap(nBitmapId)) {
    TCITEM image;
    image.mask = TCIF_IMAGE;
    image.iImage = nItem;
    m_tabs.SetItem(nItem, image);
    m_tabs.SetImage(nItem, *pPicture);
  } else {
    // Without its picture a tab shows its name.
    TCITEM text;
    text.mask = TCIF_TEXT;
    text.strText = KLoadString(nStringId);
    m_tabs.SetItem(nItem, text);
  }
  FitTabRow();
  // The first tab's page shows at once; the others' are made when their tab is first chosen.
  pRecord->pPage = std::move(pPage);
  if (nTab == 0) MakePage(*pRecord);
  m_records.push_back(std::move(pRecord));
}

void CPropertiesDlg::AddElementPage(int nElementType, std::unique_ptr<CPropDlg> pPage, bool bMakeNow) {
  auto pRecord = std::make_unique<SPageRecord>();
  pRecord->nElementType = nElementType;
  pRecord->pPage = std::move(pPage);
  if (bMakeNow) MakePage(*pRecord);
  m_records.push_back(std::move(pRecord));
}

CPropDlg* CPropertiesDlg::MakePage(SPageRecord& record) {
  if (!record.bMade && m_hWnd) {
    const RECT rcPlace = PagePlace(record);
    record.bMade = true;
    // Made while the user may be typing or dragging in the view: the focus stays there, or a
    // field of the new page would take the keys and commit itself when the view took them back.
    if (record.pPage) record.pPage->SetFocusOnCreate(false);
    record.pPage = CreatePage(std::move(record.pPage));
    MoveTo(record.pPage.get(), rcPlace.left, rcPlace.top);
  }
  return record.pPage.get();
}

RECT CPropertiesDlg::PagePlace(const SPageRecord& record) const {
  if (record.bMade) {
    RECT rc{};
    if (record.pPage && record.pPage->m_hWnd) record.pPage->GetWindowRect(&rc);
    return rc;
  }
  // A tab's page lies below the tab row, an element's below the id strip, at its template's
  // size.
  const RECT rcArea = PageArea();
  const bool bUnderStrip = record.nTab < 0 && !IsRectEmpty(&m_rcIdStrip);
  const LONG x = rcArea.left, y = bUnderStrip ? m_rcIdStrip.bottom : rcArea.top;
  const SDialogTemplate* pTemplate = record.pPage ? KFindResourceDialog(record.pPage->GetTemplateID()) : nullptr;
  RECT rcSize{0, 0, pTemplate ? pTemplate->sizeUnits.cx : 0, pTemplate ? pTemplate->sizeUnits.cy : 0};
  KMapDialogRect(&rcSize);
  return RECT{x, y, x + rcSize.right, y + rcSize.bottom};
}

CPropertiesDlg::SPageRecord* CPropertiesDlg::FindElementRecord(int nElementType) {
  for (size_t i = static_cast<size_t>(std::max(m_nFirstElementPage, 0)); i < m_records.size(); ++i)
    if (m_records[i]->nElementType == nElementType) return m_records[i].get();
  return nullptr;
}

CPropDlg* CPropertiesDlg::GetIdStrip() const {
  if (m_nIdStrip < 0 || m_nIdStrip >= static_cast<int>(m_records.size())) return nullptr;
  return m_records[static_cast<size_t>(m_nIdStrip)]->pPage.get();
}

CPropDlg* CPropertiesDlg::GetPageOfType(int nElementType) {
  if (SPageRecord* pRecord = FindElementRecord(nElementType)) return MakePage(*pRecord);
  return m_records.empty() ? nullptr : m_records[0]->pPage.get();
}

void CPropertiesDlg::SelectTab(int nTab) {
  if (nTab != m_tabs.GetCurSel()) m_tabs.SetCurSel(nTab);
  Refresh();
}

namespace {
constexpr UINT kPropertiesRefreshMessage = WM_APP + 0x176;
}  // namespace

void CPropertiesDlg::OnDOMChange(const CUIHintDOMChange&) {
  if (!m_hWnd || m_bRefreshPosted) return;
  m_bRefreshPosted = PostMessage(kPropertiesRefreshMessage) != FALSE;
  if (!m_bRefreshPosted) Refresh();
}

LRESULT CPropertiesDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == kPropertiesRefreshMessage) {
    m_bRefreshPosted = false;
    Refresh();
    return 0;
  }
  if (nMsg == WM_NOTIFY) {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader && pHeader->hwndFrom == &m_tabs) {
      // A disabled tab was refused by the tab control already; any other change is allowed.
      if (pHeader->code == TCN_SELCHANGING) return 0;
      if (pHeader->code == TCN_SELCHANGE) {
        SelectTab(m_tabs.GetCurSel());
        return 0;
      }
    }
  }
  return CDynamicDialog::WindowProc(nMsg, wParam, lParam);
}

void CPropertiesDlg::Refresh() { ShowSelection(true); }

void CPropertiesDlg::ShowSelection(bool bRead) {
  if (!m_hWnd) return;
  ++m_nRefreshes;
  if (bRead) {
    UpdateSelection();
  } else {
    ReleaseSelection();
    EnablePages(false);
  }
  const int nTab = m_tabs.GetCurSel();
  if (nTab < 0) return;
  ShowCurrentPage();
  if (SPageRecord* pRecord = GetPageForTab(nTab))
    if (pRecord->pPage && pRecord->pPage->m_hWnd) pRecord->pPage->UpdateFromSelection();
  if (m_pVisibility && m_pVisibility->m_hWnd) m_pVisibility->UpdateFromSelection();
  CPropDlg* pStrip = GetIdStrip();
  if (pStrip && pStrip->m_hWnd && pStrip->IsWindowVisible()) pStrip->UpdateFromSelection();
}

void CPropertiesDlg::ReleaseSelection() {
  ClearPropertyContext();
  m_selection = nullptr;
  m_bHasSelection = false;
}

void CPropertiesDlg::UpdateSelection() {
  ReleaseSelection();
  RefreshPropertyContext();
  m_selection = KHold(GetPropertyContextSelection());
  m_bHasSelection = m_selection && m_selection->GetChildCount() > 0;
  EnablePages(GetPropertyContextDocument() != nullptr && m_bHasSelection);
}

void CPropertiesDlg::EnablePages(bool bEnable) {
  EnableDialogChildren(this, bEnable);
  for (int i = 0; i < m_tabs.GetItemCount(); ++i)
    if ((m_tabs.IsTabEnabled(i) != FALSE) != bEnable) m_tabs.EnableTab(i, bEnable);
  auto apply = [bEnable](CPropDlg* pPage) {
    if (!pPage || !pPage->m_hWnd) return;
    if (bEnable)
      pPage->EnableControls();
    else
      DisableChildWindows(pPage);
  };
  apply(m_pVisibility.get());
  if (m_tabs.GetCurSel() >= 0)
    if (SPageRecord* pRecord = GetPageForTab(m_tabs.GetCurSel())) apply(pRecord->pPage.get());
  apply(GetIdStrip());
}

CPropertiesDlg::SPageRecord* CPropertiesDlg::GetPageForTab(int nTab) {
  TCITEM item;
  item.mask = TCIF_PARAM;
  if (!m_tabs.GetItem(nTab, &item)) return nullptr;
  const size_t nIndex = static_cast<size_t>(item.lParam);
  if (nIndex >= m_records.size()) return nullptr;
  SPageRecord* pRecord = m_records[nIndex].get();
  if (pRecord->nTab == 0 && m_bHasSelection && m_selection) {
    TComPtr<VIVectorObject> first;
    m_selection->GetChildAt(first, 0);
    const int nType = first ? first->GetTypeId() : 2;
    if (nType != 2 && m_nFirstElementPage > 0 && m_nFirstElementPage < static_cast<int>(m_records.size()))
      for (size_t i = static_cast<size_t>(m_nFirstElementPage); i < m_records.size(); ++i)
        if (m_records[i]->nElementType == nType) {
          MakePage(*m_records[i]);
          return m_records[i].get();
        }
  }
  MakePage(*pRecord);
  return pRecord;
}

void CPropertiesDlg::ShowCurrentPage() {
  const int nTab = m_tabs.GetCurSel();
  if (nTab < 0) return;
  SPageRecord* pRecord = GetPageForTab(nTab);
  if (!pRecord || pRecord == m_pShown) return;
  CPropDlg* pStrip = GetIdStrip();
  if (nTab != 0 && pStrip && pStrip->IsWindowVisible()) {
    pStrip->EnableWindow(FALSE);
    DisableChildWindows(pStrip);
    pStrip->ShowWindow(SW_HIDE);
  }
  if (m_pShown && m_pShown->pPage && m_pShown->pPage->m_hWnd) {
    m_pShown->pPage->EnableWindow(FALSE);
    m_pShown->pPage->ShowWindow(SW_HIDE);
    DisableChildWindows(m_pShown->pPage.get());
  }
  if (nTab == 0 && pStrip && !pStrip->IsWindowVisible()) {
    pStrip->EnableWindow(TRUE);
    pStrip->ShowWindow(SW_SHOW);
  }
  if (pRecord->pPage && pRecord->pPage->m_hWnd) {
    pRecord->pPage->EnableWindow(TRUE);
    pRecord->pPage->ShowWindow(SW_SHOW);
  }
  m_pShown = pRecord;
}

void CPropertiesDlg::OnDocFocusChange(const CUIHintDocFocusChange& hint) {
  // A drawing that closes while the palette shows it (its view is still the active one) leaves
  // nothing of itself behind: the pages show no drawing, as with none open, and hold none of
  // its elements. Another drawing shown stays, greyed until it is active again.
  bool bShowsClosing = false;
  if (hint.m_bClosing) {
    RefreshPropertyContext();
    const SPaletteShellHooks& hooks = KPaletteShellHooks();
    bool bIsDrawing = false;
    CSorvaleDoc* pClosing = hint.m_pDoc && hooks.pfnSvgDocumentOf ? hooks.pfnSvgDocumentOf(hint.m_pDoc, &bIsDrawing) : nullptr;
    bShowsClosing = !GetPropertyContextDocument() || (bIsDrawing && GetPropertyContextDocument() == pClosing);
  }
  ShowSelection(!bShowsClosing);
  if (hint.m_bClosing) EnablePages(false);
}

void CPropertiesDlg::OnDestroy() {
  if (m_tabTips.m_hWnd) m_tabTips.DestroyWindow();
  if (m_pVisibility && m_pVisibility->m_hWnd) m_pVisibility->DestroyWindow();
  m_pVisibility.reset();
  ReleaseSelection();
  m_pShown = nullptr;
  for (auto& pRecord : m_records)
    if (pRecord->pPage && pRecord->pPage->m_hWnd) pRecord->pPage->DestroyWindow();
  m_records.clear();
  CDynamicDialog::OnDestroy();
}
