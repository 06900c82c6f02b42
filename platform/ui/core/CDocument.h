#pragma once
// A document: its path, title and modified flag, its views, and the template that made it.
// Commands a view does not handle come here, then go to the template.

#include <string>
#include <vector>

#include "platform/ui/core/CCmdTarget.h"

class CDocTemplate;
class CFrameWnd;
class CView;

// The path made absolute against the working folder and normalised ("." and ".." steps and
// doubled separators taken out) without resolving links; empty for an empty path.
std::string KFullPathName(const std::string& strPath);

// An opaque place in a list walked with GetFirst...Position and GetNext...; null past the end.
using POSITION = struct SPositionTag*;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument() = default;
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  // Renames the document and the frames that show it.
  virtual void SetTitle(const char* pszTitle);
  const std::string& GetPathName() const { return m_strPathName; }
  // Records the path, made absolute (KFullPathName), takes the file name as the title and, with
  // bAddToMRU, puts the path at the top of the application's recent-file list.
  virtual void SetPathName(const char* pszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified ? TRUE : FALSE; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified != FALSE; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  // Calls OnUpdate of every view but the sender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  // Retitles the frames of the views.
  virtual void UpdateFrameCounts();

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const char* pszPathName);
  // Writes the document; the base writes nothing and fails.
  virtual BOOL OnSaveDocument(const char* pszPathName);
  // Destroys the frames of the views, empties the document, leaves its template and deletes it.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // Before closing: asks whether to save changes. FALSE when the user cancels or the save fails.
  virtual BOOL SaveModified();
  // Saves to the path, asking for one when there is none. FALSE on cancel or failure.
  virtual BOOL DoFileSave();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;

  CDocTemplate* m_pDocTemplate = nullptr;  // not retained: set by the template that holds it

 protected:
  std::string m_strTitle;
  std::string m_strPathName;
  bool m_bModified = false;
  std::vector<CView*> m_views;  // not retained: views remove themselves when destroyed
};
