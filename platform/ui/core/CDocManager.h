#pragma once
// The application's list of document templates. Opening a path that an open document already
// has activates that document's frame instead of opening it twice.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

class CDocTemplate;
class CDocument;

class CDocManager {
 public:
  CDocManager() = default;
  ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  // Takes ownership of the template.
  void AddDocTemplate(CDocTemplate* pTemplate);
  const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }

  // The open document with the path (paths compare as the same file), pExcept passed by; or null.
  CDocument* FindDocument(const char* pszPathName, const CDocument* pExcept = nullptr) const;
  // The open document with the path, activated; otherwise opened through the first template.
  // Null when that fails.
  CDocument* OpenDocumentFile(const char* pszPathName);
  // A new untitled document of the first template.
  void OnFileNew();
  // Asks for a path through the host's open dialog and opens it.
  void OnFileOpen();
  int GetOpenDocumentCount() const;
  // Asks every modified document whether to save; FALSE when one is cancelled.
  BOOL SaveAllModified();
  // Closes every document (after SaveAllModified; bEndSession is unused).
  void CloseAllDocuments(BOOL bEndSession);

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
