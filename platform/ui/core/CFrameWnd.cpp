#include "platform/ui/core/CFrameWnd.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  RECT rc{0, 0, 0, 0};
  if (pParentWnd) pParentWnd->GetClientRect(&rc);
  m_pContext = pContext;
  if (KFindResourceAccelerators(nIDResource)) m_nIDAccelTable = nIDResource;
  if (!Create(pParentWnd, rc, nIDResource, "", EPeerKind::kTopLevel)) return FALSE;
  // A top frame shows its resource menu; a child's is shown by its main frame.
  CMenu menu;
  if (!pParentWnd && menu.LoadMenu(nIDResource)) SetMenu(menu);
  return TRUE;
}

// Runs from OnCreate, so that the view exists before the frame's first WM_SIZE.
BOOL CFrameWnd::OnCreateClient(CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) ? TRUE : FALSE;
  return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  if (!pObject) return nullptr;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CView))) {
    delete pObject;
    return nullptr;
  }
  auto* pView = static_cast<CView*>(pObject);
  if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(pView);
  RECT rc;
  GetClientRect(&rc);
  const EPeerKind kind = pView->GetNativePeerName() ? EPeerKind::kNativeView : EPeerKind::kSelfPainted;
  if (!pView->Create(this, rc, nID, "", kind)) return nullptr;  // deleted itself
  pView->ShowWindow(SW_SHOW);
  return pView;
}

void CFrameWnd::SetMenu(const CMenu& menu) {
  m_menu = menu;
  if (m_pPeer) m_pPeer->SetMenu(m_menu);
}

void CFrameWnd::SetActiveView(CView* pViewNew) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = pViewNew;
  if (pViewOld && pViewOld->m_hWnd) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  if (pViewNew && pViewNew->m_hWnd) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = GetActiveView();
  if (!pView) pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
  for (CWnd* pChild : std::vector<CWnd*>(GetChildren()))
    if (pChild->IsKindOf(RUNTIME_CLASS(CView))) static_cast<CView*>(pChild)->OnInitialUpdate();
  if (pView) SetActiveView(pView);
  (void)pDoc;
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

void CFrameWnd::OnUpdateFrameTitle(BOOL /*bAddToTitle*/) {
  if (CDocument* pDoc = GetActiveDocument()) SetWindowText(pDoc->GetTitle().c_str());
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/) { RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST); }

int CFrameWnd::OnCreate() {
  CCreateContext* pContext = m_pContext;
  m_pContext = nullptr;
  return OnCreateClient(pContext) ? 0 : -1;
}

void CFrameWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { RecalcLayout(); }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose() {
  // A view's drag loop holds the capture: the frame closes once the drag has ended.
  if (KDeferCloseWhileCaptured(this)) return;
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    if (!pApp->SaveAllModified()) return;
    pApp->CloseAllDocuments(FALSE);
    DestroyWindow();
    return;
  }
  CDocument* pDoc = GetActiveDocument();
  if (pDoc) {
    // The document's last frame closes the document, which destroys this frame.
    int nFrames = 0;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
      CView* pView = pDoc->GetNextView(pos);
      if (pView && pView->GetParentFrame() != this) ++nFrames;
    }
    if (nFrames == 0) {
      if (!pDoc->SaveModified()) return;
      pDoc->OnCloseDocument();
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    pApp->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
}

namespace {

// Virtual keys of the modifiers and of the keys a focused text control keeps.
enum : int { kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkDelete = 0x2E };
// A key pressed with Alt.
constexpr UINT kWmSysKeyDown = 0x0104;

bool KeyDown(int nVirtKey) {
  VUiHost* pHost = KGetUiHost();
  return pHost && pHost->GetKeyState(nVirtKey) < 0;
}

// The item state the gate starts from: the source's own (the menu item, or for a button the
// toolbar button), then the other, else enabled.
bool InitialEnabled(CFrameWnd* pFrame, UINT nID, bool bButton) {
  const SMenuItem* pItem = pFrame->GetMenu().FindItem(nID);
  if (pItem && !bButton) return (pItem->nFlags & (MF_GRAYED | MF_DISABLED)) == 0;
  for (CWnd* pChild : pFrame->GetChildren()) {
    auto* pBar = dynamic_cast<CToolBar*>(pChild);
    if (!pBar) continue;
    const int nIndex = pBar->CommandToIndex(nID);
    if (nIndex >= 0) return (pBar->GetButtonState(nIndex) & TBSTATE_ENABLED) != 0;
  }
  return pItem ? (pItem->nFlags & (MF_GRAYED | MF_DISABLED)) == 0 : true;
}

}  // namespace

BOOL CFrameWnd::ExecuteCommand(UINT nID, int nCode, bool bFromButton) {
  if (nID == 0) return FALSE;
  CCmdStateProbe probe(nID, InitialEnabled(this, nID, bFromButton));
  probe.DoUpdate(this, TRUE);
  if (!probe.m_bEnabled) return FALSE;
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0);
  return TRUE;
}

BOOL CFrameWnd::TranslateAccelerator(const MSG* pMsg) {
  if (!pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != kWmSysKeyDown)) return FALSE;
  const WORD key = static_cast<WORD>(pMsg->wParam);
  BYTE fVirt = FVIRTKEY;
  if (KeyDown(kVkControl) || (pMsg->lParam & kKeyControlContext) != 0) fVirt |= FCONTROL;
  if (KeyDown(kVkMenu) || (pMsg->lParam & kKeyAltContext) != 0) fVirt |= FALT;
  if (KeyDown(kVkShift) || (pMsg->lParam & kKeyShiftContext) != 0) fVirt |= FSHIFT;
  if (VUiHost* pHost = KGetUiHost(); pHost && pHost->IsTextControlFocused()) {
    // The control types and edits with every key that has neither Ctrl nor Alt (the function
    // keys excepted, which type nothing), and keeps its own clipboard and select-all keys.
    const bool bCtrlOnly = fVirt == (FVIRTKEY | FCONTROL);
    const bool bTyping = (fVirt & (FCONTROL | FALT)) == 0 && !(key >= 0x70 && key <= 0x87);
    if ((bCtrlOnly && (key == 'C' || key == 'V' || key == 'X' || key == 'A')) || bTyping) return FALSE;
    // Ctrl+Z: an edit takes back its own typing not yet committed; once committed, the key is
    // the drawing's undo as anywhere else. Other text controls (the source editor) keep it.
    if (bCtrlOnly && key == 'Z') {
      auto* pEdit = dynamic_cast<CEdit*>(GetFocus());
      if (!pEdit) return FALSE;
      if (pEdit->SendMessage(EM_CANUNDO)) {
        pEdit->SendMessage(EM_UNDO);
        return TRUE;
      }
    }
  }
  const std::array<UINT, 2> active = GetActiveAccelTables();
  for (UINT nTable : {active[0], active[1], m_nIDPartAccelTable, m_nIDAccelTable}) {
    const std::vector<SAccel>* pTable = nTable ? KFindResourceAccelerators(nTable) : nullptr;
    if (!pTable) continue;
    for (const SAccel& accel : *pTable) {
      if (accel.key != key || accel.fVirt != fVirt) continue;
      // The key is used up whether or not the command was enabled, as a disabled item's key is.
      ExecuteCommand(accel.cmd);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Only the top frame translates keys, so that a key fires once.
  if (!GetParent() && TranslateAccelerator(pMsg)) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CWnd* pChild : std::vector<CWnd*>(GetChildren()))
    if (auto* pBar = dynamic_cast<CControlBar*>(pChild)) pBar->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu) {
  if (!bSysMenu && pPopupMenu) KUpdateMenuItems(*pPopupMenu, this);
}

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const { rMessage = KLoadPrompt(nID); }

LRESULT CFrameWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_MENUSELECT) {
    // An entry that opens a submenu has no prompt of its own: the first pane is emptied, so
    // that it does not go on showing the item highlighted before it.
    if (HIWORD(wParam) != 0xFFFF && (HIWORD(wParam) & MF_POPUP)) {
      SetMessageText("");
      return 0;
    }
    OnMenuSelect(HIWORD(wParam) == 0xFFFF ? 0 : LOWORD(wParam));
    return 0;
  }
  if (nMsg == WM_GATEDCOMMAND) return ExecuteCommand(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), lParam == 1);
  if (nMsg == WM_INITMENUPOPUP && !FindMessageEntry(nMsg, 0, 0)) {
    OnInitMenuPopup(reinterpret_cast<CMenu*>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
    return 0;
  }
  return CWnd::WindowProc(nMsg, wParam, lParam);
}

std::string KLoadPrompt(UINT nID) {
  std::string s = KLoadString(nID);
  const size_t n = s.find('\n');
  return n == std::string::npos ? s : s.substr(0, n);
}

std::string KLoadTooltip(UINT nID) {
  const std::string s = KLoadString(nID);
  const size_t n = s.find('\n');
  return n == std::string::npos ? std::string() : s.substr(n + 1);
}

void CFrameWnd::SetCommandImage(UINT nID, const CDib32& image) {
  if (nID == 0 || image.IsEmpty() || m_commandImages.count(nID)) return;
  auto pImage = std::make_shared<CDib32>();
  if (pImage->Create(image.GetWidth(), image.GetHeight()) != 0) return;
  for (int y = 0; y < image.GetHeight(); ++y) std::copy_n(image.GetRow(y), image.GetWidth(), pImage->GetRow(y));
  m_commandImages[nID] = std::move(pImage);
}

const CDib32* CFrameWnd::GetCommandImage(UINT nID) const {
  auto it = m_commandImages.find(nID);
  return it == m_commandImages.end() ? nullptr : it->second.get();
}

namespace {

CStatusBar* StatusBarOf(const CFrameWnd* pFrame) {
  for (CWnd* pChild : pFrame->GetChildren())
    if (auto* pBar = dynamic_cast<CStatusBar*>(pChild)) return pBar;
  return nullptr;
}

}  // namespace

void CFrameWnd::SetMessageText(const char* pszText) {
  if (CStatusBar* pBar = StatusBarOf(this); pBar && pBar->GetCount() > 0) pBar->SetPaneText(0, pszText);
}

void CFrameWnd::OnMenuSelect(UINT nID) {
  CStatusBar* pBar = StatusBarOf(this);
  if (!pBar) return;
  if (nID != 0) {
    std::string strPrompt;
    GetMessageString(nID, strPrompt);
    SetMessageText(strPrompt.c_str());
    return;
  }
  // The panes show their own texts again.
  pBar->SendMessage(WM_PAINT);
}
