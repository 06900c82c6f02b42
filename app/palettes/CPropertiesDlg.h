#pragma once
// The properties palette: the visibility strip at the top, four icon tabs (Attributes, Fill and
// Stroke, Font, Miter) and one page per tab; on Attributes the identifier strip over the page of
// the first selected element's type (the generic page for a type without one). Every page is
// built once at start-up and re-reads the selection at every UI hint but zoom changes. Tab goes
// through the visibility strip, the tabs (whose arrows switch pages) and the page shown, then on
// round; Ctrl+PageDown and Ctrl+PageUp switch pages from inside one.
//
// Pages of element types are registered in the element table (KPropertyPageTable in
// CPropertiesDlg.cpp): one row per type with its template and a function making the page.

#include <memory>
#include <vector>

#include "app/notify/AppUIHints.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropDlg.h"
#include "platform/ui/controls/CTabCtrlWithDisable.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDynamicDialog.h"

using KPropertyPageMaker = std::unique_ptr<CPropDlg> (*)();

// A row of the element table: a null maker leaves the type on the generic page.
struct SPropertyPageEntry {
  int nElementType;
  UINT nTemplateId;
  KPropertyPageMaker pfnMake;
};
const std::vector<SPropertyPageEntry>& KPropertyPageTable();

// Registers the tab bitmaps (203, 964, 1798, 1735), the cap and join buttons' (1730 to 1738)
// and the opacity pattern (965) from data/icons/<id>.svg; the number registered.
int KRegisterPropertyIcons(KSvgPictureRenderer pfnRender);

class CPropertiesDlg : public CDynamicDialog, public VAppUIListener {
  DECLARE_DYNAMIC(CPropertiesDlg)
 public:
  enum : UINT { IDD = 310, IDC_TABS = 1278 };
  CPropertiesDlg();
  ~CPropertiesDlg() override;

  struct SPageRecord {
    int nTab = -1;
    int nElementType = 1;
    UINT nStringId = 0;
    UINT nBitmapId = 0;
    std::unique_ptr<CPropDlg> pPage;
    // Whether the page's window was made (an element page's is made when first asked for).
    bool bMade = false;
  };

  void SelectTab(int nTab);
  void Refresh();
  void EnablePages(bool bEnable);
  // The record whose page the tab shows now.
  SPageRecord* GetPageForTab(int nTab);
  CPropDlg* GetShownPage() const { return m_pShown ? m_pShown->pPage.get() : nullptr; }
  CPropDlg* GetVisibilityStrip() const { return m_pVisibility.get(); }
  CPropDlg* GetIdStrip() const;
  CTabCtrlWithDisable& GetTabs() { return m_tabs; }
  int GetPageCount() const { return static_cast<int>(m_records.size()); }
  // The page of an element type (the generic page for a type without one).
  CPropDlg* GetPageOfType(int nElementType);
  // Sizes the dialog to hold the strips, the tab row and a rectangle's page whole.
  void FitToRectPage();
  int GetRefreshCount() const { return m_nRefreshes; }

  void OnNewTool(const CUIHintNewTool&) override { Refresh(); }
  void OnDocViewChange(const CUIHintDocViewChange&) override { Refresh(); }
  // A command announces each element it changed: one refresh is posted for all of them.
  void OnDOMChange(const CUIHintDOMChange&) override;
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override;
  void OnPresTimeChange(const CUIHintPresTimeChange&) override { Refresh(); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void BuildPages();
  std::unique_ptr<CPropDlg> CreatePage(std::unique_ptr<CPropDlg> pPage);
  void FitTabRow();
  void AddTab(int nTab, UINT nStringId, UINT nBitmapId, std::unique_ptr<CPropDlg> pPage);
  void AddElementPage(int nElementType, std::unique_ptr<CPropDlg> pPage, bool bMakeNow = false);
  // The record's page, its window made first when it was not yet.
  CPropDlg* MakePage(SPageRecord& record);
  // Where the record's page lies, or will lie once made.
  RECT PagePlace(const SPageRecord& record) const;
  // The record of an element type's own page; null for a type without one.
  SPageRecord* FindElementRecord(int nElementType);
  void ShowCurrentPage();
  void UpdateSelection();
  void ReleaseSelection();
  // Refresh's work: with bRead the active drawing's selection, else no drawing (empty, greyed
  // pages).
  void ShowSelection(bool bRead);
  RECT PageArea() const;

  CComboBox m_typeCombo;
  CTabCtrlWithDisable m_tabs;
  std::vector<std::unique_ptr<SPageRecord>> m_records;
  int m_nFirstElementPage = -1;
  int m_nIdStrip = -1;
  RECT m_rcIdStrip{0, 0, 0, 0};
  CToolTipCtrl m_tabTips;
  SPageRecord* m_pShown = nullptr;
  std::unique_ptr<CPropDlg> m_pVisibility;
  TComPtr<VIVectorObject> m_selection;
  bool m_bHasSelection = false;
  int m_nRefreshes = 0;
  bool m_bRefreshPosted = false;
};

// Disables every direct child window of the window.
void DisableChildWindows(CWnd* pWnd);
