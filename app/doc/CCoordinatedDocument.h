#pragma once
// Documents that show one file together in one child frame (drawing, source, preview) share
// its title, path, modified flag and content through a coordinator. Content moves lazily as
// transfer data: the document modified last (the holder) exports it on demand, the coordinator
// caches one export per kind, and a modification throws the cache away.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/CDocument.h"
#include "svgdecode/sax/CSAXErrorCollection.h"

class CDocCoordinator;

// The framework's save commands and the titles of the save dialogs.
enum : UINT { ID_FILE_SAVE = 57603, ID_FILE_SAVE_AS = 57604, IDS_SAVEFILE = 61441, IDS_SAVEFILECOPY = 61444 };

// One unit of document content, tagged with its kind (0: the whole document as SVG text).
class VDocTransferData {
 public:
  explicit VDocTransferData(int nKind) : m_nKind(nKind) {}
  virtual ~VDocTransferData() = default;
  int GetKind() const { return m_nKind; }

 private:
  int m_nKind;
};

// SVG text and the problems found when it was last decoded.
class CTextBufferTransferData : public VDocTransferData {
 public:
  CTextBufferTransferData() : VDocTransferData(0) {}
  explicit CTextBufferTransferData(std::vector<unsigned char> text) : VDocTransferData(0), m_text(std::move(text)) {}
  const std::vector<unsigned char>& GetText() const { return m_text; }
  CSAXErrorCollection& GetErrors() { return m_errors; }

  // Empties the data, then copies nLength bytes of the source: a null source leaves it empty
  // and succeeds; a length of 0 or below fails; so does a copy that cannot be made (the data
  // stays empty).
  bool SetData(const unsigned char* pSource, int nLength);
  // Takes the bytes over without copying; an empty vector fails and leaves the data empty.
  bool AdoptData(std::vector<unsigned char>&& data);
  // The held bytes without copying (null and 0 when empty); always true.
  bool GetData(const unsigned char*& pData, int& nLength) const;
  // A copy the caller owns: null and 0 with success when empty; false, with the outputs and
  // the data unchanged, when the copy cannot be made.
  bool CopyData(std::unique_ptr<unsigned char[]>& pCopy, int& nLength) const;
  // Frees the bytes; 0.
  int ClearData();

 private:
  std::vector<unsigned char> m_text;
  CSAXErrorCollection m_errors;
};

class CCoordinatedDocument : public CDocument {
  DECLARE_DYNAMIC(CCoordinatedDocument)
 public:
  ~CCoordinatedDocument() override;

  void AddTransferKind(DWORD dwKind) { m_kinds.push_back(dwKind); }
  const std::list<DWORD>& GetTransferKinds() const { return m_kinds; }
  // True without a coordinator or while it pushes a change to every document.
  bool IsUncoordinated() const;
  CDocCoordinator* GetCoordinator() const { return m_pCoordinator; }

  void SetTitle(const char* pszTitle) override;
  void SetPathName(const char* pszPathName, BOOL bAddToMRU = TRUE) override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  BOOL SaveModified() override;
  // Save (path known) or the first save: DoSave with the path or none.
  BOOL DoFileSave() override;
  // Saves under the path, or under a name asked for when it is null or empty; with bReplace
  // the document takes the new name. FALSE when cancelled or failed; the base saves nothing.
  virtual BOOL DoSave(const char* /*pszPathName*/, BOOL /*bReplace*/) { return FALSE; }
  void OnFileSave() { DoFileSave(); }
  void OnFileSaveAs() { DoSave(nullptr, TRUE); }

  // The file-dialog filter of the template's documents (the shell sets how it is built).
  using FilterBuilder = std::string (*)(CDocTemplate* pTemplate);
  static void SetFilterBuilder(FilterBuilder pfn);
  // Asks for a file name to save under (title 61441 when replacing, else 61444); false when
  // cancelled. rPath holds the name to start with and receives the choice.
  bool PromptSaveFileName(std::string& rPath, bool bReplace);
  // The name DoSave starts from: the path given, else the document's, else (replacing) the
  // title cut at the first of " #%;/\\" with the template's extension.
  std::string DefaultSaveName(const char* pszPathName, bool bReplace) const;
  // The frame of the document's first view, or null without a view.
  CFrameWnd* GetViewFrame() const;
  // The template whose file type saves use: the document's, else the primary document's.
  CDocTemplate* GetSaveTemplate() const;

  // Loads this document's content from the data; the base loads nothing.
  virtual bool ApplyTransferData(VDocTransferData* /*pData*/) { return false; }
  // The whole content as new data of the kind, owned by the caller; the base makes none.
  virtual VDocTransferData* CreateTransferData(int /*nKind*/) { return nullptr; }

 private:
  friend class CDocCoordinator;

// The framework's save commands and the titles of the save dialogs.
enum : UINT { ID_FILE_SAVE = 57603, ID_FILE_SAVE_AS = 57604, IDS_SAVEFILE = 61441, IDS_SAVEFILECOPY = 61444 };
  CDocCoordinator* m_pCoordinator = nullptr;  // not owned; set while registered
  std::list<DWORD> m_kinds;

  DECLARE_MESSAGE_MAP()
};

class CDocCoordinator {
 public:
  CDocCoordinator() = default;
  virtual ~CDocCoordinator();
  CDocCoordinator(const CDocCoordinator&) = delete;
  CDocCoordinator& operator=(const CDocCoordinator&) = delete;

  // Ignores null and documents already registered; the first becomes the primary document.
  void AddDocument(CCoordinatedDocument* pDoc);
  // Forgets a document that goes away (and the holder, when it was that one).
  void RemoveDocument(CCoordinatedDocument* pDoc);
  bool ContainsDocument(const void* pObject) const;
  bool IsBusy() const { return m_bBusy; }
  CCoordinatedDocument* GetPrimaryDocument() const { return m_pPrimary; }
  CCoordinatedDocument* GetHolder() const { return m_pHolder; }

  void SetTitleAll(const char* pszTitle);
  void SetPathNameAll(const char* pszPathName, BOOL bAddToMRU);
  // Marked modified, the source's content becomes the current one (ContentChanged).
  void SetModifiedAll(CCoordinatedDocument* pSource, bool bModified);
  // The document's content changed, modified or not (an undo back to the saved state): it
  // holds the current content, the cached exports go, and OnContentChanged tells the frame.
  void ContentChanged(CCoordinatedDocument* pSource);
  // Edits were taken back: the content is again the one pHolder holds. It becomes the holder
  // again, the cached exports go, and every document takes the modified state given (no
  // document is told of a change, since nothing changed). Ignored for a document not registered.
  void ContentRestored(CCoordinatedDocument* pHolder, bool bModified);
  // Makes the document's content current; false when no accepted kind could be applied.
  bool BringUpToDate(CCoordinatedDocument* pDoc);
  // The current content in the kind (owned by the coordinator), or null.
  VDocTransferData* GetTransferData(int nKind);
  VDocTransferData* FindTransferData(int nKind) const;
  // Takes ownership; an entry of the same kind is replaced in its place.
  void StoreTransferData(VDocTransferData* pData);
  void ClearTransferCache();

 protected:
  // After a document's content changed, unless that happened while a document was being
  // brought up to date: the frame refreshes the view that shows another document.
  virtual void OnContentChanged(CCoordinatedDocument* /*pSource*/) {}

 private:
  // The holder, made the primary document when there is none; null without documents.
  CCoordinatedDocument* EnsureHolder();
  VDocTransferData* CachedOrExported(int nKind);

  bool m_bBusy = false;
  int m_nBringing = 0;  // BringUpToDate calls under way
  CCoordinatedDocument* m_pPrimary = nullptr;
  std::vector<CCoordinatedDocument*> m_docs;
  CCoordinatedDocument* m_pHolder = nullptr;
  std::vector<std::unique_ptr<VDocTransferData>> m_cache;
};
