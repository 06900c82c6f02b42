/*
 * Turns a template's runtime classes into a document with its frame and view, and tracks the
 * documents made. CMultiDocTemplate::OpenDocumentFile creates the document, then the frame, then
 * loads or starts the content, and calls InitialUpdateFrame last, once that content is in place.
 * AddDocument and RemoveDocument keep the list and the document's back pointer in step.
 */
#include "platform/ui/core/CDocTemplate.h"

#include <algorithm>
#include <memory>

#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

// Documents that outlive the template lose their back pointer, so their destructors do not call
// RemoveDocument on a deleted object.
CDocTemplate::~CDocTemplate() {
  for (CDocument* pDoc : std::vector<CDocument*>(m_docs)) pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(std::string& rString, EDocStringIndex index) const {
  size_t nStart = 0;
  // Skips one newline for each field before the wanted one. In A\nB\nC, index 1 starts at offset 2
  // and ends at 3, giving B; index 3 finds no third newline, so the result is FALSE and an empty
  // string.
  for (int i = 0; i < index; ++i) {
    nStart = m_strDocStrings.find('\n', nStart);
    if (nStart == std::string::npos) {
      rString.clear();
      return FALSE;
    }
    ++nStart;
  }
  const size_t nEnd = m_strDocStrings.find('\n', nStart);
  rString = m_strDocStrings.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
  return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  m_docs.push_back(pDoc);
  pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  std::erase(m_docs, pDoc);
  // A document that has since been added to another template keeps its link to that one.
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  if (!pObject) return nullptr;
  // The static_cast below is valid only after this test, since the runtime class may name any
  // CObject type.
  if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
    delete pObject;
    return nullptr;
  }
  auto* pDoc = static_cast<CDocument*>(pObject);
  AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* /*pOther*/) {
  CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  if (!pObject) return nullptr;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
    delete pObject;
    return nullptr;
  }
  auto* pFrame = static_cast<CFrameWnd*>(pObject);
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  CWinApp* pApp = AfxGetApp();
  // A frame that fails to load has destroyed, and so deleted, itself.
  if (!pFrame->LoadFrame(m_nIDResource, pApp ? pApp->m_pMainWnd : nullptr, &context)) return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = CreateNewDocument();
  if (!pDoc) return nullptr;
  CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
  if (!pFrame) {
    // The document's destructor calls RemoveDocument, so deleting it also undoes the registration.
    delete pDoc;
    return nullptr;
  }
  if (!pszPathName) {
    std::string strName;
    GetDocString(strName, docName);
    if (strName.empty()) strName = "Untitled";
    // The count rises before OnNewDocument runs, so a failed start uses up its number: after
    // Untitled1 fails, the next is Untitled2.
    pDoc->SetTitle((strName + std::to_string(++m_nUntitledCount)).c_str());
    if (!pDoc->OnNewDocument()) {
      pFrame->DestroyWindow();
      delete pDoc;
      return nullptr;
    }
  } else {
    if (!pDoc->OnOpenDocument(pszPathName)) {
      // The frame goes first, while the document its view was made for still exists.
      pFrame->DestroyWindow();
      delete pDoc;
      return nullptr;
    }
    // Set only after a successful open, so a file that failed to open does not enter the
    // recent-file list.
    pDoc->SetPathName(pszPathName);
  }
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}
