#include "app/palettes/COverviewBar.h"

#include <cmath>
#include <cstdio>

#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/PaletteHooks.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CDialog.h"

IMPLEMENT_DYNAMIC(COverviewDlg, CDynamicDialog)
IMPLEMENT_DYNAMIC(COverviewBar, cdxCDynamicBar)

namespace {

constexpr int kPaletteMinimumExtent = 20;
constexpr int kBroadcastDocumentCloses = 2;
constexpr int kBroadcastDocumentChanged = 3;

}  // namespace

void KSetPaletteMinimumExtents(CSizingControlBar& bar) {
  bar.m_szMinHorz.cy = kPaletteMinimumExtent;
  bar.m_szMinVert.cx = kPaletteMinimumExtent;
}

COverviewDlg::COverviewDlg() : m_pNavigator(std::make_unique<CNavigatorWnd>()) {}

COverviewDlg::~COverviewDlg() {
  if (m_bListening)
    if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) pBroadcaster->RemoveListener(this);
}

BOOL COverviewDlg::OnInitDialog() {
  CDynamicDialog::OnInitDialog();
  CString strFormat;
  GetDlgItemText(IDC_OVERVIEW_ZOOM, strFormat);
  m_strZoomFormat = strFormat.c_str();
  UpdateZoomText();
  m_pNavigator->CreateFromPlaceholder(IDC_OVERVIEW_NAVIGATOR, this);
  if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) {
    pBroadcaster->AddListener(this);
    m_bListening = true;
  }
  AddSzControl(m_pNavigator.get(), 0, 0, 100, 100);
  AddSzControl(IDC_OVERVIEW_ZOOM, 50, 100, 50, 100);
  return TRUE;
}

void COverviewDlg::OnDestroy() {
  if (m_bListening)
    if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) pBroadcaster->RemoveListener(this);
  m_bListening = false;
  CDynamicDialog::OnDestroy();
}

void COverviewDlg::UpdateZoomText() {
  auto* pView = dynamic_cast<CSorvaleView*>(m_pNavigator->GetView());
  const double dZoom = pView ? pView->GetZoom() : 0.0;
  const long nPercent = std::lround(dZoom * 100.0);
  // The format's one number, whatever the rest says; a format without one shows as it is.
  std::string strText = m_strZoomFormat;
  const size_t nAt = strText.find("%d");
  if (nAt != std::string::npos) strText.replace(nAt, 2, std::to_string(nPercent));
  for (size_t n = strText.find("%%"); n != std::string::npos; n = strText.find("%%", n + 1)) strText.erase(n, 1);
  if (m_hWnd) SetDlgItemText(IDC_OVERVIEW_ZOOM, strText.c_str());
}

void COverviewDlg::RedrawNavigatorNow() {
  if (!m_pNavigator->m_hWnd) return;
  m_pNavigator->Invalidate(TRUE);
  m_pNavigator->UpdateWindow();
}

void COverviewDlg::OnZoomChange(const CUIHintZoomChange& hint) {
  if (!hint.m_pView || hint.m_pView != m_pNavigator->GetView()) return;
  UpdateZoomText();
  // The tracker follows at the next paint; the picture renders again only when the scroll
  // range changed.
  if (m_pNavigator->m_hWnd) m_pNavigator->Invalidate(FALSE);
}

void COverviewDlg::OnDocFocusChange(const CUIHintDocFocusChange& hint) {
  if (hint.m_pDoc) {
    const SPaletteShellHooks& hooks = KPaletteShellHooks();
    bool bIsSvg = false;
    CSorvaleDoc* pDrawing = hooks.pfnSvgDocumentOf ? hooks.pfnSvgDocumentOf(hint.m_pDoc, &bIsSvg) : nullptr;
    CSorvaleView* pActive = hooks.pfnActiveSvgView ? hooks.pfnActiveSvgView() : nullptr;
    CZScrollView2* pShown = m_pNavigator->GetView();
    bool bEnable = false;
    if (hint.m_bClosing) {
      if (pDrawing && bIsSvg && pShown && pShown->GetDocument() == pDrawing) {
        m_pNavigator->ClearView();
        // Greyed already (a question asked on the way took the focus) it would paint nothing and
        // keep the closed drawing's picture: it is enabled for the paint that empties it.
        m_pNavigator->EnableWindow(TRUE);
        RedrawNavigatorNow();
      }
    } else if (hint.m_bActivated && bIsSvg) {
      if (pActive && pActive->GetDocument() == pDrawing) {
        bEnable = true;
        if (pActive != pShown) {
          m_pNavigator->ClearView();
          m_pNavigator->SetView(pActive);
        }
      }
    } else if (pShown && (pShown == pActive || pShown->GetDocument() == pDrawing || hint.m_bActivated)) {
      // The shown drawing lost the focus, or another kind of document (a Source or Preview tab)
      // took it: the navigator empties. The active view does not tell which drawing went when
      // the focus moves between drawings, and a drawing's own Source tab may be the active one.
      m_pNavigator->ClearView();
      m_pNavigator->EnableWindow(TRUE);
      RedrawNavigatorNow();
    }
    // A disabled navigator paints nothing: what was rendered meanwhile shows once it is enabled.
    const bool bWasEnabled = m_pNavigator->m_hWnd && m_pNavigator->IsWindowEnabled();
    EnableDialogChildren(this, bEnable);
    if (bEnable && !bWasEnabled && m_pNavigator->m_hWnd) m_pNavigator->Invalidate(FALSE);
  }
  UpdateZoomText();
}

void COverviewDlg::OnPresTimeChange(const CUIHintPresTimeChange& hint) {
  CZScrollView2* pShown = m_pNavigator->GetView();
  if (hint.m_pDoc && pShown && pShown->GetDocument() == hint.m_pDoc) m_pNavigator->NoteTimeChange(hint.m_dTime);
}

int COverviewDlg::OnBroadcast(int nCode, int /*nData*/) {
  if (nCode == kBroadcastDocumentCloses) RedrawNavigatorNow();
  else if (nCode == kBroadcastDocumentChanged) m_pNavigator->NoteDocumentChange();
  return 0;
}

COverviewBar::COverviewBar() {
  KSetPaletteMinimumExtents(*this);
  SetDialog(&m_dlg, IDD_OVERVIEW);
}

COverviewBar::~COverviewBar() {
  if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}
