#include "app/filtereditor/CPrimitiveSheet.h"

#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/base/ElementTypeIds.h"

IMPLEMENT_DYNAMIC(CPrimitiveSheet, CPropertySheet)

CPrimitiveSheet::CPrimitiveSheet(const char* pszCaption, VIVectorObject* pPrimitive, CHistory* pHistory, CWnd* pParent,
                                 UINT nSelectPage)
    : CPropertySheet(pszCaption, pParent, nSelectPage) {
  CFePropertyPage::s_pHistory = pHistory;
  AddPrimitivePages(pPrimitive);
}

CPrimitiveSheet::~CPrimitiveSheet() {
  if (m_hWnd) DestroyWindow();
}

std::vector<CFePropertyPage*> CPrimitiveSheet::PagesForType(int nElementType) {
  switch (nElementType) {
    case kTypeFeBlend: return {&m_blend};
    case kTypeFeColorMatrix: return {&m_colorMatrix};
    case kTypeFeComponentTransfer: return {&m_funcR, &m_funcG, &m_funcB, &m_funcA};
    case kTypeFeComposite: return {&m_composite};
    case kTypeFeConvolveMatrix: return {&m_convolve, &m_convolve2};
    case kTypeFeDiffuseLighting: return {&m_lightSource, &m_diffuse};
    case kTypeFeDisplacementMap: return {&m_displacement};
    case kTypeFeFlood: return {&m_flood};
    case kTypeFeGaussianBlur: return {&m_blur};
    case kTypeFeImage: return {&m_image};
    case kTypeFeMerge: return {&m_merge};
    case kTypeFeMorphology: return {&m_morphology};
    case kTypeFeOffset: return {&m_offset};
    case kTypeFeSpecularLighting: return {&m_lightSource, &m_specular};
    case kTypeFeTile: return {&m_tile};
    case kTypeFeTurbulence: return {&m_turbulence};
    default: return {};
  }
}

void CPrimitiveSheet::AddPrimitivePages(VIVectorObject* pPrimitive) {
  CFePropertyPage::SetPrimitive(pPrimitive);
  if (!pPrimitive) return;
  for (CFePropertyPage* pPage : PagesForType(pPrimitive->GetTypeId()))
    if (KFindResourceDialog(pPage->GetTemplateID())) AddPage(pPage);
}

void CPrimitiveSheet::RefreshPages() {
  for (int n = GetPageCount() - 1; n >= 0; --n)
    if (auto* pPage = dynamic_cast<CFePropertyPage*>(GetPage(n)); pPage && pPage->m_hWnd) pPage->UpdateFromPrimitive();
}

BOOL CPrimitiveSheet::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  RECT rc;
  GetWindowRect(&rc);
  if (CWinApp* pApp = AfxGetApp()) {
    const int nLeft = pApp->GetProfileInt(kFePropertiesSection, "PosLeft", rc.left);
    const int nTop = pApp->GetProfileInt(kFePropertiesSection, "PosTop", rc.top);
    if (nLeft != rc.left || nTop != rc.top)
      MoveWindow(RECT{nLeft, nTop, nLeft + rc.right - rc.left, nTop + rc.bottom - rc.top});
  }
  return bResult;
}

BOOL CPrimitiveSheet::DestroyWindow() {
  if (m_hWnd) {
    RECT rc;
    GetWindowRect(&rc);
    if (CWinApp* pApp = AfxGetApp()) {
      pApp->WriteProfileInt(kFePropertiesSection, "PosLeft", rc.left);
      pApp->WriteProfileInt(kFePropertiesSection, "PosTop", rc.top);
    }
  }
  return CPropertySheet::DestroyWindow();
}

LRESULT CPrimitiveSheet::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == PSM_CHANGED) return OnChanged(wParam, lParam);
  return CPropertySheet::WindowProc(nMsg, wParam, lParam);
}

LRESULT CPrimitiveSheet::OnChanged(WPARAM wParam, LPARAM lParam) {
  if (m_bInChange || !m_bLive) return 1;
  HWND hFocus = ::GetFocus();
  CWnd* pParent = GetParent();
  m_bInChange = 1;
  SendMessage(PSM_PRESSBUTTON, PSBTN_APPLYNOW);
  if (pParent) pParent->SendMessage(PSM_CHANGED, wParam, lParam);
  if (hFocus) ::SetFocus(hFocus);
  m_bInChange = 0;
  return 1;
}
