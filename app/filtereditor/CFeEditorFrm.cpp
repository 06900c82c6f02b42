/*
 * Makes the frame of a filter editor's tab, with a bar of primitive buttons, and marks the title
 * of a modified document. One command id ties together a button's picture, tip and command: button
 * n stands for kFirstTool + n. When the bar is initialised it registers the pictures, then takes
 * over the template's buttons and lays them out in a row. Later each update pass wraps every live
 * button in a CBarButtonCmdUI, so the command handlers reached through the frame decide whether it
 * is enabled and pressed.
 */
#include "app/filtereditor/CFeEditorFrm.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/paint/SvgPicture.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CView.h"

IMPLEMENT_DYNCREATE(CFeEditorFrm, CMDIChildWnd)
IMPLEMENT_DYNAMIC(CFePrimitiveBar, CDialogBar)

namespace {

constexpr DWORD kBarStyle = DWORD{CBRS_ALIGN_TOP} | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY;
// With 16 buttons the ids run from 1124 to 1139, which matches ID_FE_PRIMITIVE_FIRST to
// ID_FE_PRIMITIVE_LAST.
constexpr UINT kFirstTool = 1124;  // the first primitive tool's command, picture and string
constexpr UINT kLabelId = 17;
constexpr int kPictureWidth = 16, kPictureHeight = 15, kMargin = 2;
constexpr COLORREF kPictureMask = RGB(255, 0, 255);

// The tool pictures become control bitmaps of the commands' ids, drawn once.
void RegisterToolPictures() {
  const std::string strFolder = KGetDataFolder();
  if (strFolder.empty()) return;
  for (UINT nID = kFirstTool; nID < kFirstTool + CFePrimitiveBar::kButtons; ++nID) {
    // A picture registered by an earlier editor is kept, so a second editor does not draw it
    // again.
    if (KFindControlBitmap(nID)) continue;
    std::vector<std::uint8_t> bgra;
    if (KRenderSvgFilePicture(strFolder + "icons/" + std::to_string(nID) + ".svg", kPictureWidth, kPictureHeight, bgra))
      KSetControlBitmap(nID, SCtlPicture::FromPremultiplied(kPictureWidth, kPictureHeight, bgra, kPictureMask));
  }
}

// A button of the bar as a command's item: enabled and checked by the update handlers.
class CBarButtonCmdUI : public CCmdUI {
 public:
  explicit CBarButtonCmdUI(CButton& button) : m_button(button) {}
  void Enable(BOOL bOn) override {
    m_bEnableChanged = true;
    // Both sides are reduced to true or false because a BOOL may hold any nonzero value; the
    // window is touched only on a real change, as updates run repeatedly.
    if ((m_button.IsWindowEnabled() != FALSE) != (bOn != FALSE)) m_button.EnableWindow(bOn);
  }
  void SetCheck(int nCheck) override {
    if (m_button.GetCheck() != nCheck) m_button.SetCheck(nCheck);
  }
  void SetText(const char* /*pszText*/) override {}

 private:
  CButton& m_button;
};

}  // namespace

BOOL CFePrimitiveBar::OnInitDialog() {
  if (!CDialogBar::OnInitDialog()) return FALSE;
  RegisterToolPictures();
  // The label as wide as its text, then one row of buttons.
  int x = kMargin;
  if (CWnd* pLabel = GetDlgItem(kLabelId)) {
    const int cx = KMeasureControlText(KLoadString(985)).cx + 4;
    pLabel->MoveWindow(RECT{x, kMargin, x + cx, kMargin + kButtonHeight});
    x += cx + kMargin;
  }
  m_tips.Create(this);
  for (int n = 0; n < kButtons; ++n) {
    const UINT nID = kFirstTool + static_cast<UINT>(n);
    CKelmBitmapButton& button = m_buttons[static_cast<size_t>(n)];
    // x advances only after this test, so a button missing from the template leaves no gap in the
    // row.
    if (!button.SubclassDlgItem(nID, this)) continue;
    button.LoadBitmap(nID);  // without its picture the button stays an empty face
    button.MoveWindow(RECT{x, kMargin, x + kButtonWidth, kMargin + kButtonHeight});
    x += kButtonWidth;
    const std::string strTip = KLoadTooltip(nID);
    if (!strTip.empty()) m_tips.AddTool(&button, strTip.c_str());
  }
  // With all 16 buttons the row adds 16 * 23 = 368 pixels to the label's width, and the height is
  // 22 + 2 * 2 = 26.
  m_sizeDefault = SIZE{x + kMargin, kButtonHeight + 2 * kMargin};
  return TRUE;
}

BOOL CFePrimitiveBar::PreTranslateMessage(MSG* pMsg) {
  // Mouse messages go to the buttons' own windows, so the tips see them only if they are relayed
  // here.
  if (m_tips.m_hWnd) m_tips.RelayEvent(pMsg);
  return CDialogBar::PreTranslateMessage(pMsg);
}

void CFePrimitiveBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
  for (int n = 0; n < kButtons; ++n) {
    CKelmBitmapButton& button = m_buttons[static_cast<size_t>(n)];
    if (!button.m_hWnd) continue;
    CBarButtonCmdUI state(button);
    state.m_nID = kFirstTool + static_cast<UINT>(n);
    state.m_nIndex = static_cast<UINT>(n);
    state.m_pOther = this;
    state.DoUpdate(pTarget, bDisableIfNoHandler);
  }
}

BOOL CFeEditorFrm::OnCreateClient(CCreateContext* pContext) {
  if (!CMDIChildWnd::OnCreateClient(pContext)) return FALSE;
  // Without its bar the editor cannot add primitives: the frame is not made.
  if (!m_wndPrimitives.Create(this, IDD_FE_PRIMITIVES, kBarStyle, IDD_FE_PRIMITIVES)) return FALSE;
  if (auto* pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(pView);
  return TRUE;
}

int CFeEditorFrm::OnCreate() {
  if (CMDIChildWnd::OnCreate() == -1) return -1;
  if (m_wndPrimitives.m_hWnd) m_wndPrimitives.ShowWindow(SW_SHOW);
  return 0;
}

void CFeEditorFrm::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* pDoc = GetActiveDocument();
  if (!pDoc) return CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
  const std::string strTitle = pDoc->GetTitle() + (pDoc->IsModified() ? "*" : "");
  // Setting the text only when it differs avoids needless repainting of the tab.
  if (GetWindowText() != strTitle) SetWindowText(strTitle.c_str());
}
