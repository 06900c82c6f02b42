/*
 * Keeps the document templates and routes opening, saving and closing through them. An open first
 * looks for a document that already has the path; failing that, the first template in the list
 * makes one, so the order of AddDocTemplate calls decides what kind of document is created.
 * CloseAllDocuments does not ask about unsaved changes, which is why SaveAllModified has to run
 * before it.
 */
#include "platform/ui/core/CDocManager.h"

#include <filesystem>
#include <system_error>

#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/VUiHost.h"

namespace {

// Two spellings of one file compare equal: the path is made absolute and normalised, and
// resolved through links where it exists.
std::filesystem::path Canonical(const std::string& str) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(str, ec), ec);
  // If the file system cannot resolve the path, textual normalising still gives something to
  // compare.
  if (ec) p = std::filesystem::path(str).lexically_normal();
  return p;
}

}  // namespace

// Defined here because destroying the unique_ptr elements needs the complete CDocTemplate, which
// the header only declares.
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

CDocument* CDocManager::FindDocument(const char* pszPathName, const CDocument* pExcept) const {
  if (!pszPathName || !*pszPathName) return nullptr;
  const std::filesystem::path wanted = Canonical(pszPathName);
  for (const auto& pTemplate : m_templates)
    for (CDocument* pDoc : pTemplate->GetDocuments())
      if (pDoc != pExcept && !pDoc->GetPathName().empty() && Canonical(pDoc->GetPathName()) == wanted) return pDoc;
  return nullptr;
}

CDocument* CDocManager::OpenDocumentFile(const char* pszPathName) {
  // Every open reads, and the document keeps, the absolute path: a relative one would name
  // another file once the working folder changes.
  std::string strFullPath;
  if (pszPathName && *pszPathName) {
    strFullPath = KFullPathName(pszPathName);
    // From here pszPathName points into strFullPath, so that string must live until the function
    // returns.
    pszPathName = strFullPath.c_str();
  }
  if (CDocument* pDoc = FindDocument(pszPathName)) {
    // A document without a view or frame is still returned, only nothing is activated.
    POSITION pos = pDoc->GetFirstViewPosition();
    if (CView* pView = pos ? pDoc->GetNextView(pos) : nullptr)
      if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->ActivateFrame();
    return pDoc;
  }
  if (m_templates.empty()) return nullptr;
  return m_templates.front()->OpenDocumentFile(pszPathName);
}

void CDocManager::OnFileNew() {
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return;
  SFileDialogRequest request;
  request.bOpen = true;
  std::vector<std::string> paths;
  if (pHost->FileDialog(request, paths) && !paths.empty()) OpenDocumentFile(paths.front().c_str());
}

int CDocManager::GetOpenDocumentCount() const {
  int n = 0;
  for (const auto& pTemplate : m_templates) n += static_cast<int>(pTemplate->GetDocuments().size());
  return n;
}

BOOL CDocManager::SaveAllModified() {
  // Copying each list keeps the loop valid if saving changes it. The first refusal stops the walk,
  // and documents saved before it stay saved.
  for (const auto& pTemplate : m_templates)
    for (CDocument* pDoc : std::vector<CDocument*>(pTemplate->GetDocuments()))
      if (!pDoc->SaveModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL /*bEndSession*/) {
  // The loop ends because OnCloseDocument deletes the document, whose destructor takes it off this
  // list. An override has to keep that effect.
  for (const auto& pTemplate : m_templates)
    while (!pTemplate->GetDocuments().empty()) pTemplate->GetDocuments().back()->OnCloseDocument();
}
