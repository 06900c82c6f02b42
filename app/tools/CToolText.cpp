/*
 * Lets the user type text on the drawing by running a message loop of its own. A press starts an
 * edit in m_editor, and RunEditLoop then takes messages until m_nEditState is no longer 1;
 * HandleEditMessage feeds keys to the editor and decides which messages still reach their windows.
 * Handlers end an edit by clearing that state, after which the loop's tail finishes the text and
 * posts the message held back, if there is one. The options act as default properties for new text
 * and are also applied to an edit in progress.
 */
#include "app/tools/CToolText.h"

#include <algorithm>
#include <memory>

#include "app/doc/CSorvaleDoc.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "platform/KeyState.h"
#include "platform/ui/controls/CFontList.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/base/AttributeNames.h"

namespace {

constexpr UINT kKeyF11 = 0x7A;
constexpr int kCursorText = 195;

std::vector<std::string> InstalledFaces() {
  std::vector<std::string> faces;
  for (const SFontFace& face : CFontList::QueryInstalledFaces()) faces.push_back(face.strFamily);
  return faces;
}

CToolText::FaceSource g_pfnFaces = nullptr;

}  // namespace

void CToolText::SetFaceSource(FaceSource pfn) { g_pfnFaces = pfn; }

std::vector<std::string> CToolText::GetFaces() {
  // Asked ahead of the cached list, so a source set late still takes effect.
  if (g_pfnFaces) return g_pfnFaces();
  // fontconfig is asked once per run.
  static const std::vector<std::string> faces = InstalledFaces();
  return faces;
}

CToolText::CToolText(VToolContext* pContext) : CToolVector(pContext, 0), m_pAlive(std::make_shared<bool>(true)) {
  m_nToolId = 3011;
  m_hCursor = LoadCursor(kCursorText);
  m_pAnnotation = new CTextEditAnnotation;
  m_pContext->SetTextEditAnnotation(m_pAnnotation);
  // New text is black and has no outline.
  CVectorPropertyUtility utility;
  // Qualified to go straight to the base class, as there is no edit yet to restyle. Detach hands
  // the property's reference over.
  CToolVector::SetDefaultProperty(utility.MakePaintColorProperty(kAttrFill, RGB(0, 0, 0)).Detach());
  CToolVector::SetDefaultProperty(utility.MakeNoneProperty(kAttrStroke).Detach());
  m_options = KReadTextToolOptions();
  PushOptions();
}

CToolText::~CToolText() {
  *m_pAlive = false;
  // The edit is stopped while the annotation that shows its caret still exists.
  m_editor.StopEditing();
  VTextEditAnnotation* pAnnotation = m_pContext->TakeTextEditAnnotation();
  // Deleted only if it is still the one made by this tool; an annotation that someone else has set
  // since is put back.
  if (pAnnotation == m_pAnnotation) delete pAnnotation;
  else m_pContext->SetTextEditAnnotation(pAnnotation);
}

void CToolText::OnActivateView(bool bActivate) {
  if (!bActivate) {
    m_nEditState = 0;
    FinishEditing();
    return;
  }
  // Passing the flag back to Suspend leaves a suspended edit suspended, while an edit that is not
  // suspended is finished.
  Suspend(m_bSuspended);
}

bool CToolText::Deactivate() {
  m_nEditState = 0;
  FinishEditing();
  CToolVector::Deactivate();
  return true;
}

bool CToolText::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CToolVector::OnSetCursor(pWnd, nHitTest, message);
  SetCursor(m_hCursor);
  return true;
}

void CToolText::OnLButtonDown(UINT /*nFlags*/, int x, int y) {
  if (m_bSuspended && m_editor.IsEditing()) {
    // The user comes back to the text after typing elsewhere: the same edit goes on.
    m_bSuspended = false;
    m_nEditState = 1;
    if (m_nLoopDepth == 0) RunEditLoop();
    return;
  }
  m_bSuspended = false;
  StartEdit(x, y);
  // Inside the running loop the new edit simply goes on in it.
  if (m_nEditState == 1 && m_nLoopDepth == 0) RunEditLoop();
}

void CToolText::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar != VK_ESCAPE) return;
  // Cleared first, so that an edit loop still running beneath this handler ends once the handler
  // returns.
  m_nEditState = 0;
  FinishEditing();
}

// False resumes a suspended edit, starting a loop only when none is on the stack; with nothing
// suspended it finishes the edit instead.
void CToolText::Suspend(bool bSuspend) {
  if (bSuspend) {
    m_bSuspended = true;
  } else if (m_bSuspended) {
    m_bSuspended = false;
    if (m_editor.IsEditing() && m_nLoopDepth == 0) {
      m_nEditState = 1;
      RunEditLoop();
    }
  } else {
    FinishEditing();
    m_nEditState = 0;
  }
}

void CToolText::SetDefaultProperty(VIVectorProperty* pProperty) {
  if (!pProperty) return;
  if (m_editor.IsEditing()) {
    m_editor.ReloadFromObject(pProperty);
    RefreshAnnotation();
  }
  CToolVector::SetDefaultProperty(pProperty);
}

void CToolText::StartEdit(int x, int y) {
  m_editor.StopEditing();
  auto* pView = dynamic_cast<CSorvaleView*>(GetActiveView());
  CSorvaleDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  if (!pDoc || !pDoc->GetRoot()) {
    m_nEditState = 0;
    RefreshAnnotation();
    return;
  }
  m_editor.SetView(pView);
  // The edit loop passes on only those keys that are addressed to the editor's view, so the view
  // needs the focus for typing to arrive.
  pView->SetFocus();
  m_editor.SetCaretPosition(x, y);
  // Anything but 0 is a failure: the state goes to 0 and OnLButtonDown then starts no loop.
  if (m_editor.BeginEdit(pDoc->GetRoot(), GetDefaultProperties()) != 0) {
    m_editor.StopEditing();
    m_nEditState = 0;
    RefreshAnnotation();
    return;
  }
  RefreshAnnotation();
  m_nEditState = 1;
}

void CToolText::RunEditLoop() {
  // A dispatched message may destroy this tool. The local copy keeps the flag readable afterwards,
  // and once it is false the loop returns without touching a member.
  const std::shared_ptr<bool> alive = m_pAlive;
  ++m_nLoopDepth;
  m_nMaxLoopDepth = std::max(m_nMaxLoopDepth, m_nLoopDepth);
  KBeginTextEntry();
  m_bAfter = false;
  while (m_nEditState == 1) {
    MSG msg;
    const BOOL bGot = ::GetMessage(&msg);
    if (bGot == -1) break;
    if (bGot == FALSE) {
      // The quit message is posted again, because this loop has consumed it and the loop outside
      // must see it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!HandleEditMessage(msg)) continue;
    ::DispatchMessage(&msg);
    if (!*alive) {
      // This early way out must also balance KBeginTextEntry.
      KEndTextEntry();
      return;
    }
    // Another drawing view took the keyboard: the edit is over.
    if (CWnd* pFocus = ::GetFocus(); pFocus && pFocus != m_editor.GetView() && dynamic_cast<CSorvaleView*>(pFocus))
      m_nEditState = 0;
    // A wheel, scroll or zoom moved the drawing under the caret: the caret follows.
    RefreshAnnotation();
  }
  m_nEditState = 0;
  FinishEditing();
  m_bSuspended = false;
  --m_nLoopDepth;
  KEndTextEntry();
  // Posted only now that the text is finished and the loop has ended, so that Undo, for example,
  // acts on the completed edit.
  if (m_bAfter) {
    m_bAfter = false;
    ::PostMessage(m_after.hwnd, m_after.message, m_after.wParam, m_after.lParam);
  }
}

// True lets the loop dispatch the message; false means that it was used here, dropped or held
// back.
bool CToolText::HandleEditMessage(const MSG& msg) {
  CWnd* pView = m_editor.GetView();
  const bool bToView = pView && msg.hwnd == pView;
  // A message that must reach its window only after the edit ended (a command, a close).
  auto endWith = [this](const MSG& m) {
    m_nEditState = 0;
    m_after = m;
    m_bAfter = true;
    return false;
  };
  switch (msg.message) {
    case WM_KEYDOWN:
      // Keys act on release; the view's own key handling (scrolling) stays out of the edit.
      return !bToView;
    case WM_KEYUP:
      if (!bToView) return true;
      // The editor gets its key at the release, so a key held down acts once however often it
      // repeats. Ctrl+F11 is kept from it.
      if (!(msg.wParam == kKeyF11 && GetKeyState(VK_CONTROL) < 0)) m_editor.OnKeyDown(static_cast<UINT>(msg.wParam));
      RefreshAnnotation();
      return false;
    case WM_CHAR:
      if (msg.wParam == VK_ESCAPE) {
        m_nEditState = 0;
        return false;
      }
      if (bToView) {
        m_editor.OnChar(static_cast<UINT>(msg.wParam));
        // A character can make the editor end the edit by itself, and the loop has to follow.
        if (!m_editor.IsEditing()) m_nEditState = 0;
        RefreshAnnotation();
        return false;
      }
      // Typing went to another window (an option's field): a click on the text resumes.
      if (::GetFocus() != pView) m_bSuspended = true;
      return true;
    case WM_DESTROY:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
      m_nEditState = 0;
      return false;
    case WM_RBUTTONDOWN:
      // A right click on the drawing only ends the edit; elsewhere it also does its work.
      if (bToView) {
        m_nEditState = 0;
        return false;
      }
      return endWith(msg);
    case WM_CLOSE:
      return endWith(msg);
    case WM_COMMAND:
    case WM_GATEDCOMMAND:
      // A menu, key or toolbar command to a frame (Undo, a tool) runs once the text is done.
      if (dynamic_cast<CFrameWnd*>(msg.hwnd) && (msg.message == WM_GATEDCOMMAND || msg.lParam == 0)) return endWith(msg);
      // Control notifications carry their window in lParam, so they pass through and the edit goes
      // on while an option field is used.
      return true;
    default:
      return true;
  }
}

// Also called with no edit open. The view is fetched before the edit stops, so that it can be
// repainted at once afterwards.
void CToolText::FinishEditing() {
  CSorvaleView* pView = m_editor.GetView();
  m_editor.StopEditing();
  RefreshAnnotation();
  if (pView) pView->UpdateWindow();
}

void CToolText::RefreshAnnotation() { m_editor.ShowCaret(m_pAnnotation); }

void CToolText::PushOptions() {
  const std::string strFace = KSelectListedFace(m_options.strFace, GetFaces());
  // Without a usable face no family is set; the size and the styles are still pushed.
  if (!strFace.empty()) SetDefaultProperty(KMakeFontFamilyProperty(strFace).Detach());
  SetDefaultProperty(KMakeFontSizeProperty(m_options.nSize).Detach());
  CVectorPropertyUtility utility;
  PushStyle(kAttrFontWeight, m_options.bBold, utility.MakeFontWeightProperty(1));
  PushStyle(kAttrFontStyle, m_options.bItalic, utility.MakeFontStyleProperty(1));
  PushStyle(kAttrTextDecoration, m_options.bUnderline, utility.MakeTextDecorationProperty(1));
}

// Off means that the attribute is removed from the defaults and from the running edit, not set to
// a normal value. Callers pass the property for "on" in both cases, and it is released unused when
// the style is off.
void CToolText::PushStyle(int nAttributeId, bool bOn, TComPtr<VIVectorProperty> property) {
  if (bOn) {
    SetDefaultProperty(property.Detach());
    return;
  }
  RemoveDefaultProperty(nAttributeId);
  if (m_editor.IsEditing()) {
    m_editor.RemoveStyleProperty(nAttributeId);
    RefreshAnnotation();
  }
}

bool CToolText::SetFace(const std::string& strFace) {
  // A refusal leaves the options, their stored copy and the defaults as they were; SetFontSize
  // does the same.
  if (KSelectListedFace(strFace, GetFaces()).empty()) return false;
  m_options.strFace = strFace;
  KWriteTextToolOptions(m_options);
  SetDefaultProperty(KMakeFontFamilyProperty(strFace).Detach());
  return true;
}

bool CToolText::SetFontSize(int nSize) {
  if (!KIsTextSize(nSize)) return false;
  m_options.nSize = nSize;
  KWriteTextToolOptions(m_options);
  SetDefaultProperty(KMakeFontSizeProperty(nSize).Detach());
  return true;
}

void CToolText::SetBold(bool bBold) {
  m_options.bBold = bBold;
  KWriteTextToolOptions(m_options);
  PushStyle(kAttrFontWeight, bBold, CVectorPropertyUtility().MakeFontWeightProperty(1));
}

void CToolText::SetItalic(bool bItalic) {
  m_options.bItalic = bItalic;
  KWriteTextToolOptions(m_options);
  PushStyle(kAttrFontStyle, bItalic, CVectorPropertyUtility().MakeFontStyleProperty(1));
}

void CToolText::SetUnderline(bool bUnderline) {
  m_options.bUnderline = bUnderline;
  KWriteTextToolOptions(m_options);
  PushStyle(kAttrTextDecoration, bUnderline, CVectorPropertyUtility().MakeTextDecorationProperty(1));
}
