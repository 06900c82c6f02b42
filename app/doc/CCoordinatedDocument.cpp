/*
 * Keeps a group of documents in step in title, path, modified flag and content. A setter on a
 * member goes to the coordinator, which marks itself busy and calls the same setter on each
 * member; while it is busy, the members use the plain CDocument behaviour, which ends the
 * recursion. Content moves only on demand: a change names the holder and empties the cache, and
 * BringUpToDate later exports from the holder and applies the result to the document that needs
 * it. The links are plain pointers in both directions, so both destructors cut them.
 */
#include "app/doc/CCoordinatedDocument.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/res/AppStrings.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNAMIC(CCoordinatedDocument, CDocument)

namespace {

CCoordinatedDocument::FilterBuilder g_pfnFilterBuilder = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CCoordinatedDocument, CDocument)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

void CCoordinatedDocument::SetFilterBuilder(FilterBuilder pfn) { g_pfnFilterBuilder = pfn; }

BOOL CCoordinatedDocument::DoFileSave() { return DoSave(GetPathName().empty() ? nullptr : GetPathName().c_str(), TRUE); }

std::string CCoordinatedDocument::DefaultSaveName(const char* pszPathName, bool bReplace) const {
  if (pszPathName && *pszPathName) return pszPathName;
  if (!GetPathName().empty()) return GetPathName();
  if (!bReplace) return std::string();
  std::string strName = GetTitle();
  // Cuts the title at the first of these characters, so "My Chart" gives "My", to which the
  // template's extension is added. Without such a character, find_first_of gives npos and the
  // whole title stays.
  strName = strName.substr(0, strName.find_first_of(" #%;/\\"));
  std::string strExt;
  CDocTemplate* pTemplate = GetSaveTemplate();
  if (pTemplate && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.empty()) strName += strExt;
  return strName;
}

bool CCoordinatedDocument::PromptSaveFileName(std::string& rPath, bool bReplace) {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return false;
  SFileDialogRequest request;
  request.bOpen = false;
  request.strTitle = KLoadString(bReplace ? IDS_SAVEFILE : IDS_SAVEFILECOPY);
  request.strFilter = g_pfnFilterBuilder ? g_pfnFilterBuilder(GetSaveTemplate()) : std::string();
  // The bar is added only after an existing filter, so the list never starts with an empty entry
  // when there is no builder.
  request.strFilter += (request.strFilter.empty() ? "" : "|") + KLoadString(IDS_ALLFILTER) + "|*.*";
  request.strInitialPath = rPath;
  std::vector<std::string> paths;
  if (!pHost->FileDialog(request, paths) || paths.empty()) return false;
  rPath = paths.front();
  return true;
}

// The old data goes first, whatever the outcome, so pSource must not point into this buffer. A
// null source is a valid way to empty it, while a source with no length fails.
bool CTextBufferTransferData::SetData(const unsigned char* pSource, int nLength) {
  ClearData();
  if (!pSource) return true;
  if (nLength <= 0) return false;
  try {
    m_text.assign(pSource, pSource + nLength);
  } catch (const std::bad_alloc&) {
    ClearData();
    return false;
  }
  return true;
}

bool CTextBufferTransferData::AdoptData(std::vector<unsigned char>&& data) {
  ClearData();
  if (data.empty()) return false;
  m_text = std::move(data);
  return true;
}

// Succeeds for empty data too, with null and 0. The pointer stays owned by this object and is good
// only until the data is next set, adopted or cleared.
bool CTextBufferTransferData::GetData(const unsigned char*& pData, int& nLength) const {
  pData = m_text.empty() ? nullptr : m_text.data();
  nLength = static_cast<int>(m_text.size());
  return true;
}

bool CTextBufferTransferData::CopyData(std::unique_ptr<unsigned char[]>& pCopy, int& nLength) const {
  if (m_text.empty()) {
    pCopy.reset();
    nLength = 0;
    return true;
  }
  unsigned char* pBytes = new (std::nothrow) unsigned char[m_text.size()];
  if (!pBytes) return false;
  std::memcpy(pBytes, m_text.data(), m_text.size());
  pCopy.reset(pBytes);
  nLength = static_cast<int>(m_text.size());
  return true;
}

int CTextBufferTransferData::ClearData() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<unsigned char>().swap(m_text);
  return 0;
}

CCoordinatedDocument::~CCoordinatedDocument() {
  if (m_pCoordinator) m_pCoordinator->RemoveDocument(this);
}

bool CCoordinatedDocument::IsUncoordinated() const { return !m_pCoordinator || m_pCoordinator->IsBusy(); }

void CCoordinatedDocument::SetTitle(const char* pszTitle) {
  CDocument::SetTitle(pszTitle);
  if (!IsUncoordinated()) m_pCoordinator->SetTitleAll(pszTitle);
}

void CCoordinatedDocument::SetPathName(const char* pszPathName, BOOL bAddToMRU) {
  if (IsUncoordinated()) {
    CDocument::SetPathName(pszPathName, bAddToMRU);
    return;
  }
  // The group includes this document, so its own path is set by the coordinator's call back into
  // this method, which then takes the branch above.
  m_pCoordinator->SetPathNameAll(pszPathName, bAddToMRU);
}

void CCoordinatedDocument::SetModifiedFlag(BOOL bModified) {
  if (IsUncoordinated()) CDocument::SetModifiedFlag(bModified);
  else m_pCoordinator->SetModifiedAll(this, bModified != FALSE);
  UpdateFrameCounts();
}

// A frame's documents ask about saving once, for the document whose view is showing. The
// frame's own documents that no template lists are asked through the primary document, which
// the application's Save All and Close All reach.
BOOL CCoordinatedDocument::SaveModified() {
  if (IsUncoordinated()) return CDocument::SaveModified();
  CCoordinatedDocument* pPrimary = m_pCoordinator->GetPrimaryDocument();
  CFrameWnd* pFrame = pPrimary ? pPrimary->GetViewFrame() : nullptr;
  CDocument* pActive = pFrame ? pFrame->GetActiveDocument() : nullptr;
  if (pActive == this) return CDocument::SaveModified();
  auto* pOther = dynamic_cast<CCoordinatedDocument*>(pActive);
  // The primary answers for the active member only when that member has no template; one with a
  // template is left to its own call. Otherwise TRUE lets the caller go on without a second
  // question.
  if (this == pPrimary && pOther && m_pCoordinator->ContainsDocument(pOther) && !pOther->m_pDocTemplate)
    return pOther->CDocument::SaveModified();
  return TRUE;
}

CFrameWnd* CCoordinatedDocument::GetViewFrame() const {
  POSITION pos = GetFirstViewPosition();
  CView* pView = pos ? GetNextView(pos) : nullptr;
  return pView ? pView->GetParentFrame() : nullptr;
}

CDocTemplate* CCoordinatedDocument::GetSaveTemplate() const {
  if (m_pDocTemplate) return m_pDocTemplate;
  CCoordinatedDocument* pPrimary = m_pCoordinator ? m_pCoordinator->GetPrimaryDocument() : nullptr;
  return pPrimary ? pPrimary->m_pDocTemplate : nullptr;
}

CDocCoordinator::~CDocCoordinator() {
  // Documents that outlive the coordinator go back to acting alone, and their destructors do not
  // call into it.
  for (CCoordinatedDocument* pDoc : m_docs) pDoc->m_pCoordinator = nullptr;
}

void CDocCoordinator::AddDocument(CCoordinatedDocument* pDoc) {
  if (!pDoc || ContainsDocument(pDoc)) return;
  m_docs.push_back(pDoc);
  pDoc->m_pCoordinator = this;
  // The first document added becomes the primary. After the primary is removed the place stays
  // empty until the next addition; no remaining member moves up.
  if (!m_pPrimary) m_pPrimary = pDoc;
}

void CDocCoordinator::RemoveDocument(CCoordinatedDocument* pDoc) {
  if (!ContainsDocument(pDoc)) return;
  std::erase(m_docs, pDoc);
  pDoc->m_pCoordinator = nullptr;
  if (m_pPrimary == pDoc) m_pPrimary = nullptr;
  if (m_pHolder == pDoc) m_pHolder = nullptr;
}

bool CDocCoordinator::ContainsDocument(const void* pObject) const {
  if (!pObject || m_docs.empty()) return false;
  // Only addresses are compared, so the pointer is not dereferenced.
  return std::find(m_docs.begin(), m_docs.end(), pObject) != m_docs.end();
}

void CDocCoordinator::SetTitleAll(const char* pszTitle) {
  m_bBusy = true;
  // The loop runs over a copy, so a setter that changes m_docs does not upset the iteration.
  for (CCoordinatedDocument* pDoc : std::vector<CCoordinatedDocument*>(m_docs)) pDoc->SetTitle(pszTitle);
  m_bBusy = false;
}

void CDocCoordinator::SetPathNameAll(const char* pszPathName, BOOL bAddToMRU) {
  m_bBusy = true;
  for (CCoordinatedDocument* pDoc : std::vector<CCoordinatedDocument*>(m_docs)) pDoc->SetPathName(pszPathName, bAddToMRU);
  m_bBusy = false;
}

void CDocCoordinator::SetModifiedAll(CCoordinatedDocument* pSource, bool bModified) {
  m_bBusy = true;
  for (CCoordinatedDocument* pDoc : std::vector<CCoordinatedDocument*>(m_docs)) pDoc->SetModifiedFlag(bModified);
  m_bBusy = false;
  // Runs after the busy flag is down. Clearing the modified flag is no content change, so the
  // holder and cache then stay as they are.
  if (bModified) ContentChanged(pSource);
}

void CDocCoordinator::ContentChanged(CCoordinatedDocument* pSource) {
  ClearTransferCache();
  m_pHolder = pSource;
  // While BringUpToDate is applying data the holder still moves, but OnContentChanged is not
  // called.
  if (m_nBringing == 0 && pSource) OnContentChanged(pSource);
}

void CDocCoordinator::ContentRestored(CCoordinatedDocument* pHolder, bool bModified) {
  if (!ContainsDocument(pHolder)) return;
  ClearTransferCache();
  m_pHolder = pHolder;
  // The busy flag keeps these calls away from SetModifiedAll, so even a true bModified does not
  // reach ContentChanged and the holder set above stays.
  m_bBusy = true;
  for (CCoordinatedDocument* pDoc : std::vector<CCoordinatedDocument*>(m_docs)) pDoc->SetModifiedFlag(bModified);
  m_bBusy = false;
}

CCoordinatedDocument* CDocCoordinator::EnsureHolder() {
  if (!m_pHolder) m_pHolder = m_pPrimary;
  return m_pHolder;
}

VDocTransferData* CDocCoordinator::CachedOrExported(int nKind) {
  if (VDocTransferData* pData = FindTransferData(nKind)) return pData;
  // Callers must run EnsureHolder first, as m_pHolder is used unchecked. A failed export is not
  // cached, so the next request tries again.
  VDocTransferData* pNew = m_pHolder->CreateTransferData(nKind);
  if (!pNew) return nullptr;
  m_cache.emplace_back(pNew);
  return pNew;
}

bool CDocCoordinator::BringUpToDate(CCoordinatedDocument* pDoc) {
  if (pDoc && pDoc == m_pHolder) return true;
  if (!EnsureHolder() || !pDoc) return false;
  // The guard lowers the count on every way out of the function; a count rather than a flag lets
  // calls nest.
  struct SBringing {
    int& n;
    ~SBringing() { --n; }
  } bringing{++m_nBringing};
  // Kinds are tried in the order the target lists them. If the first cannot be exported or
  // applied, the second gets its turn, and the first that works ends the search.
  for (DWORD dwKind : pDoc->GetTransferKinds()) {
    VDocTransferData* pData = CachedOrExported(static_cast<int>(dwKind));
    if (pData && pDoc->ApplyTransferData(pData)) return true;
  }
  return false;
}

VDocTransferData* CDocCoordinator::GetTransferData(int nKind) {
  if (!EnsureHolder()) return nullptr;
  return CachedOrExported(nKind);
}

VDocTransferData* CDocCoordinator::FindTransferData(int nKind) const {
  for (const auto& pData : m_cache)
    if (pData->GetKind() == nKind) return pData.get();
  return nullptr;
}

// Takes ownership of pData. An entry of the same kind is destroyed and replaced in place, so
// pointers to it handed out earlier are no longer valid.
void CDocCoordinator::StoreTransferData(VDocTransferData* pData) {
  if (!pData) return;
  for (auto& pEntry : m_cache) {
    if (pEntry->GetKind() == pData->GetKind()) {
      pEntry.reset(pData);
      return;
    }
  }
  m_cache.emplace_back(pData);
}

void CDocCoordinator::ClearTransferCache() { m_cache.clear(); }
