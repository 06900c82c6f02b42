/*
 * Holds a document's path, title, modified flag and views, and carries it through opening, saving
 * and closing. Links to views and template run both ways, and the destructor undoes both.
 * SaveModified hands a yes to DoFileSave, which records the path and clears the flag once the
 * write succeeds, while OnCloseDocument asks nothing and ends by deleting the document.
 */
#include "platform/ui/core/CDocument.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument() {
  // Views that outlive the document must not keep a pointer to it.
  for (CView* pView : std::vector<CView*>(m_views)) pView->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* pszTitle) {
  m_strTitle = pszTitle ? pszTitle : "";
  UpdateFrameCounts();
}

std::string KFullPathName(const std::string& strPath) {
  if (strPath.empty()) return strPath;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(strPath, ec);
  // On an error the path comes back as given. Otherwise /a/./b/../c becomes /a/c, by text alone.
  return ec ? strPath : full.lexically_normal().string();
}

void CDocument::SetPathName(const char* pszPathName, BOOL bAddToMRU) {
  m_strPathName = KFullPathName(pszPathName ? pszPathName : "");
  SetTitle(std::filesystem::path(m_strPathName).filename().string().c_str());
  if (bAddToMRU && !m_strPathName.empty())
    if (CWinApp* pApp = AfxGetApp()) pApp->AddToRecentFileList(m_strPathName.c_str());
}

void CDocument::AddView(CView* pView) {
  // A view listed twice would get every update twice.
  if (std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  std::erase(m_views, pView);
  if (pView->m_pDocument == this) pView->m_pDocument = nullptr;
}

// A position is the index plus one, so that null ends the walk.
POSITION CDocument::GetFirstViewPosition() const {
  return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  // For a null position this wraps to a huge index, which the next test rejects. With two views,
  // position 1 returns view 0 and moves to 2, then position 2 returns view 1 and moves to null. A
  // position beyond a list that has shrunk ends the walk.
  const auto i = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
  if (!rPosition || i >= m_views.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  rPosition = i + 1 < m_views.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
  return m_views[i];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The copy keeps the loop valid when an OnUpdate adds or removes views; a view added meanwhile
  // misses this update.
  for (CView* pView : std::vector<CView*>(m_views))
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::UpdateFrameCounts() {
  for (CView* pView : m_views)
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  // The title is left alone, because CMultiDocTemplate sets the untitled name before this call.
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The base empties the document and reports success without reading the path; loading is left to a
// derived class.
BOOL CDocument::OnOpenDocument(const char* /*pszPathName*/) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* /*pszPathName*/) { return FALSE; }

void CDocument::OnCloseDocument() {
  // Destroying a frame destroys its views, which leave this document.
  for (CView* pView : std::vector<CView*>(m_views)) {
    // Destroying one frame can take several views with it, so a view from the copy is used only if
    // it is still attached.
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end()) continue;
    if (CFrameWnd* pFrame = pView->GetParentFrame())
      pFrame->DestroyWindow();
    else
      pView->DestroyWindow();
  }
  DeleteContents();
  // The destructor takes the document off its template's list. Neither this method nor its caller
  // may touch the document afterwards.
  delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  VUiHost* pHost = KGetUiHost();
  // With no host to ask, the answer counts as a cancel, so the changes are not dropped silently.
  if (!pHost) return FALSE;
  const std::string strName = m_strPathName.empty() ? m_strTitle : m_strPathName;
  switch (pHost->MessageBox(nullptr, "Save changes to " + strName + "?", "", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    // The modified flag stays set after a no, so another call asks again.
    case IDNO: return TRUE;
    case IDYES: return DoFileSave();
    default: return FALSE;
  }
}

BOOL CDocument::DoFileSave() {
  std::string strPath = m_strPathName;
  if (strPath.empty()) {
    VUiHost* pHost = KGetUiHost();
    SFileDialogRequest request;
    request.bOpen = false;
    request.strInitialPath = m_strTitle;
    std::vector<std::string> paths;
    if (!pHost || !pHost->FileDialog(request, paths) || paths.empty()) return FALSE;
    strPath = paths.front();
  }
  // Path, title and flag change only after the write succeeds; a failed save leaves the document
  // modified under its old name.
  if (!OnSaveDocument(strPath.c_str())) return FALSE;
  SetPathName(strPath.c_str());
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
