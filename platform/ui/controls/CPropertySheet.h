#pragma once
// Property sheets of our own: a dialog holding a tab strip, the pages' area and OK and Cancel
// (no Apply, no Help). Each page is a child dialog made from its template the first time its
// tab is shown; the tab's text is the page's caption (its string, else its template's). Leaving
// a page validates it (OnKillActive; FALSE keeps it). OK validates the active page, then runs
// OnOK of every page that was made, in order; Cancel runs OnCancel of those pages. A sheet
// runs modal (DoModal) or modeless (Create). A page's SetModified(TRUE) sends the sheet
// PSM_CHANGED; PSM_PRESSBUTTON presses OK, Cancel or Apply Now (each made page's OnApply).
// Tab goes round the tabs (when there are two pages or more), the shown page's controls, OK and
// Cancel, as they stand from top to bottom. The sheet opens with the keyboard in its page's first
// control, and a click on a tab puts it there in the page shown (an edit's text selected); a
// tab chosen with a key keeps it.

#include <string>
#include <vector>

#include "platform/ui/controls/CTabCtrl.h"
#include "platform/ui/core/CDialog.h"

enum : UINT { PSM_CHANGED = WM_USER + 104, PSM_PRESSBUTTON = WM_USER + 112 };
enum : int { PSBTN_OK = 3, PSBTN_APPLYNOW = 4, PSBTN_CANCEL = 5 };
// The tab strip's id in the sheet, and the template id of every sheet (made when the sheet
// opens, sized for its largest page): a modal sheet is the dialog IDD_PROPSHEET.
enum : UINT { AFX_IDC_TAB_CONTROL = 0x3020, IDD_PROPSHEET = 0xFE00 };

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  // A page that goes before its sheet leaves the sheet's list (pages are often locals made
  // after the sheet, so they go first).
  ~CPropertyPage() override;

  // The page became the shown one; TRUE accepts.
  virtual BOOL OnSetActive() { return TRUE; }
  // The page is left (another tab, OK, Apply Now): controls to members; FALSE keeps it.
  virtual BOOL OnKillActive() { return UpdateData(TRUE); }
  // The sheet's OK and Cancel: nothing here (the page's window stays until the sheet closes).
  void OnOK() override {}
  void OnCancel() override {}
  // Apply Now: OnOK, and the page counts as unchanged again.
  virtual BOOL OnApply();
  // Tells the sheet (PSM_CHANGED) when set.
  void SetModified(BOOL bChanged = TRUE);
  bool IsModified() const { return m_bModified; }

  std::string GetCaption() const;
  CPropertySheet* GetSheet() const { return m_pSheet; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
  UINT m_nIDCaption = 0;
  bool m_bModified = false;
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  explicit CPropertySheet(const char* pszCaption, CWnd* pParent = nullptr, UINT nSelectPage = 0);
  ~CPropertySheet() override;

  // Pages are not owned; they outlive the sheet's window. A page destroyed first is removed.
  void AddPage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(const CPropertyPage* pPage) const;
  // Before the window exists: the start page.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
  int GetActiveIndex() const { return m_nActive; }
  CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
  CTabCtrl* GetTabControl() { return m_tab.m_hWnd ? &m_tab : nullptr; }

  INT_PTR DoModal() override;
  // Modeless; pParent owns the sheet.
  using CDialog::Create;
  BOOL Create(CWnd* pParent = nullptr);
  // PSBTN_OK, PSBTN_CANCEL or PSBTN_APPLYNOW.
  void PressButton(int nButton);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Registers the sheet's template, sized for the largest page; its id (0 on failure).
  UINT MakeTemplate();
  // Shows the page (making it first); FALSE when it cannot be made.
  BOOL ShowPage(int nPage);
  RECT PageRect() const;
  // The tab strip is a tab stop while it has pages to choose between.
  void ShowTabsAsStop();
  std::string m_strCaption;
  std::vector<CPropertyPage*> m_pages;
  int m_nActive = 0;
  CTabCtrl m_tab;
};
