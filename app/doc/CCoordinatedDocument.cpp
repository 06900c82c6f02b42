#include "app/doc/CCoordinatedDocument.h"

#include <algorithm>

#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"

IMPLEMENT_DYNAMIC(CCoordinatedDocument, CDocument)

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
  m_pCoordinator->SetPathNameAll(pszPathName, bAddToMRU);
}

void CCoordinatedDocument::SetModifiedFlag(BOOL bModified) {
  if (IsUncoordinated()) CDocument::SetModifiedFlag(bModified);
  else m_pCoordinator->SetModifiedAll(this, bModified != FALSE);
  UpdateFrameCounts();
}

// A frame's documents ask about saving once, for the document whose view is showing.
BOOL CCoordinatedDocument::SaveModified() {
  if (IsUncoordinated()) return CDocument::SaveModified();
  CCoordinatedDocument* pPrimary = m_pCoordinator->GetPrimaryDocument();
  POSITION pos = pPrimary ? pPrimary->GetFirstViewPosition() : nullptr;
  CView* pView = pos ? pPrimary->GetNextView(pos) : nullptr;
  CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
  if (!pFrame || pFrame->GetActiveDocument() != this) return TRUE;
  return CDocument::SaveModified();
}

CDocCoordinator::~CDocCoordinator() {
  for (CCoordinatedDocument* pDoc : m_docs) pDoc->m_pCoordinator = nullptr;
}

void CDocCoordinator::AddDocument(CCoordinatedDocument* pDoc) {
  if (!pDoc || ContainsDocument(pDoc)) return;
  m_docs.push_back(pDoc);
  pDoc->m_pCoordinator = this;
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
  return std::find(m_docs.begin(), m_docs.end(), pObject) != m_docs.end();
}

void CDocCoordinator::SetTitleAll(const char* pszTitle) {
  m_bBusy = true;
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
  if (!bModified) return;
  ClearTransferCache();
  m_pHolder = pSource;
}

CCoordinatedDocument* CDocCoordinator::EnsureHolder() {
  if (!m_pHolder) m_pHolder = m_pPrimary;
  return m_pHolder;
}

VDocTransferData* CDocCoordinator::CachedOrExported(int nKind) {
  if (VDocTransferData* pData = FindTransferData(nKind)) return pData;
  VDocTransferData* pNew = m_pHolder->CreateTransferData(nKind);
  if (!pNew) return nullptr;
  m_cache.emplace_back(pNew);
  return pNew;
}

bool CDocCoordinator::BringUpToDate(CCoordinatedDocument* pDoc) {
  if (pDoc && pDoc == m_pHolder) return true;
  if (!EnsureHolder() || !pDoc) return false;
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
