#pragma once
// A document template: the runtime classes of a kind of document, its frame and its view, and
// the documents it has open. OpenDocumentFile makes a document, a frame with its view, then
// opens the path (or starts a new document for none); on failure it takes all of that down.

#include <string>
#include <vector>

#include "platform/ui/core/CCmdTarget.h"

class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to make its view.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  class CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // Document-string fields, "\n"-separated in the template's string.
  enum EDocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  UINT GetResourceId() const { return m_nIDResource; }
  void SetDocString(std::string strDoc) { m_strDocStrings = std::move(strDoc); }
  BOOL GetDocString(std::string& rString, EDocStringIndex index) const;

  const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);

  virtual CDocument* CreateNewDocument();
  // A frame for the document under the application's main window, its view made from the
  // template's view class.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Null path: a new untitled document. Null result when making or opening failed.
  virtual CDocument* OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible = TRUE) = 0;

 protected:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  std::string m_strDocStrings;
  std::vector<CDocument*> m_docs;  // not retained: a document leaves its template when deleted
};

// A template for any number of open documents, each in its own child frame.
class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  using CDocTemplate::CDocTemplate;
  CDocument* OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible = TRUE) override;

 protected:
  int m_nUntitledCount = 0;
};
