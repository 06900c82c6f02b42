#pragma once
// A dialog made from a template of the resource text: its controls are created in tab order
// (statics, edits, buttons, combo and list boxes, frames), then WM_INITDIALOG runs
// OnInitDialog, whose base fills the controls through DoDataExchange. A popup dialog runs
// modal (DoModal: the host shows it and its own message loop runs until EndDialog, however
// that is reached, a native button's click included; a headless host answers from the test's
// script) or modeless (Create); a child dialog (CHILD in the template, or WS_CHILD set by
// PreCreateWindow) is created inside its parent, hidden until shown. IDOK runs OnOK
// (UpdateData, then EndDialog(IDOK)) and IDCANCEL and WM_CLOSE OnCancel (EndDialog(IDCANCEL)).
// A modeless dialog that ends is hidden, not destroyed.

#include "platform/ui/core/CWnd.h"

class CDataExchange;
struct SDialogTemplate;

using INT_PTR = std::intptr_t;

// What PreCreateWindow may change before the dialog is created.
struct CREATESTRUCT {
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int cx = 0;  // pixels
  int cy = 0;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  // pParent: the owner of a popup dialog, the parent of a child dialog.
  explicit CDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CDialog() override;

  using CWnd::Create;
  // Creates the dialog of the template (modeless, or a child of pParent). FALSE when there is
  // no such template or the window exists.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParent = nullptr);
  // Creates, runs and destroys the dialog; the value given to EndDialog, or -1 when it could
  // not be shown or its loop stopped first (GetModalEnd tells which).
  virtual INT_PTR DoModal();
  // How the last DoModal ended: not shown (no template, not created, or the host could not
  // show it), ended by EndDialog, or its loop stopped before that because the program quits
  // (WM_QUIT, posted again for the loop outside) or the host has no more input.
  enum class EModalEnd { kNotRun, kNotShown, kEnded, kQuit };
  EModalEnd GetModalEnd() const { return m_modalEnd; }
  void EndDialog(int nResult);
  bool IsModal() const { return m_bModal; }
  // How many modal dialogs' loops run now (nested in one another).
  static int GetRunningModalLoops();
  // The value the dialog ended with (-1 before it ended).
  INT_PTR GetResult() const { return m_nResult; }
  UINT GetTemplateID() const { return m_nIDTemplate; }
  CWnd* GetOwner() const { return m_pOwner; }

  // TRUE: the focus goes to the first tab stop. The base fills the controls (UpdateData(FALSE)).
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // bSaveAndValidate: controls to members (FALSE when a value does not validate: the user was
  // told, the control has the focus); else members to controls.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  // Dialog units to pixels.
  void MapDialogRect(RECT* pRect) const;
  // Moves the focus to the control.
  void GotoDlgCtrl(CWnd* pCtl);
  // false: a modeless dialog made while the user works elsewhere leaves the focus where it is,
  // whatever OnInitDialog answers (a page made on demand inside a palette).
  void SetFocusOnCreate(bool bFocus) { m_bFocusOnCreate = bFocus; }
  void NextDlgCtrl();
  void PrevDlgCtrl();
  // The id of the default push button (DEFPUSHBUTTON, else IDOK); Enter clicks it.
  UINT GetDefID() const;

 protected:
  virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
  // May change the styles (WS_CHILD makes a child dialog; WS_VISIBLE shows a modeless one).
  virtual BOOL PreCreateWindow(CREATESTRUCT& /*cs*/) { return TRUE; }
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;
  void PostNcDestroy() override;

  UINT m_nIDTemplate = 0;
  CWnd* m_pOwner = nullptr;  // not retained: the owner outlives its dialogs

 private:
  BOOL CreateFromTemplate(UINT nIDTemplate, CWnd* pParent, bool bModal);
  bool m_bModal = false;
  bool m_bEnded = false;
  bool m_bFocusOnCreate = true;
  INT_PTR m_nResult = -1;
  EModalEnd m_modalEnd = EModalEnd::kNotRun;
};

// Creates the template's controls, in tab order, as children of pParent (dialogs and dialog
// bars).
void KCreateDialogControls(CWnd* pParent, const SDialogTemplate& dialog);

// Enables or disables every child window of the dialog whose state differs from bEnable;
// children already in that state are not touched.
void EnableDialogChildren(CWnd* pDialog, bool bEnable);

// The dialog whose controls Tab goes round when pWnd has the keyboard: the dialog that holds
// it, or the outermost dialog holding that one as a child, child by child (a property sheet
// holding its page, a palette its pages). Null when no dialog holds it.
CDialog* KTabRootDialog(CWnd* pWnd);
// The tab stop after pFrom (bBack: before it) in the dialog's tab order, which runs through its
// children in order and into those that hold tab stops without being one (a shown child dialog,
// a numeric edit's field); wraps around. pFrom may be a window inside a tab stop, or null (the
// first, or with bBack the last). Null when the dialog has no tab stop.
CWnd* KNextDialogTabStop(const CWnd* pDialog, const CWnd* pFrom, bool bBack);
// Tab (bBack: Shift+Tab) typed in a dialog's control, a palette page's or a sheet's as well:
// the keyboard goes to the next control in the order KNextDialogTabStop gives (the one before),
// from a sheet's page on to the sheet's buttons. False when the focus is not on a control of a
// dialog, or no other control takes it.
bool KMoveFocusInDialog(bool bBack);
// Return typed in a dialog: true when the control with the keyboard takes it itself (a push
// button it presses, a control that asks for every key: WM_GETDLGCODE) rather than the dialog's
// default button.
bool KFocusTakesReturn();
