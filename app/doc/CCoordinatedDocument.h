#pragma once
// Documents that show one file together in one child frame (drawing, source, preview) share
// its title, path, modified flag and content through a coordinator. Content moves lazily as
// transfer data: the document modified last (the holder) exports it on demand, the coordinator
// caches one export per kind, and a modification throws the cache away.

#include <list>
#include <memory>
#include <vector>

#include "platform/ui/core/CDocument.h"
#include "svgdecode/sax/CSAXErrorCollection.h"

class CDocCoordinator;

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
  explicit CTextBufferTransferData(std::vector<unsigned char> text) : VDocTransferData(0), m_text(std::move(text)) {}
  const std::vector<unsigned char>& GetText() const { return m_text; }
  CSAXErrorCollection& GetErrors() { return m_errors; }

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

  // Loads this document's content from the data; the base loads nothing.
  virtual bool ApplyTransferData(VDocTransferData* /*pData*/) { return false; }
  // The whole content as new data of the kind, owned by the caller; the base makes none.
  virtual VDocTransferData* CreateTransferData(int /*nKind*/) { return nullptr; }

 private:
  friend class CDocCoordinator;
  CDocCoordinator* m_pCoordinator = nullptr;  // not owned; set while registered
  std::list<DWORD> m_kinds;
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
  void SetModifiedAll(CCoordinatedDocument* pSource, bool bModified);
  // Makes the document's content current; false when no accepted kind could be applied.
  bool BringUpToDate(CCoordinatedDocument* pDoc);
  // The current content in the kind (owned by the coordinator), or null.
  VDocTransferData* GetTransferData(int nKind);
  VDocTransferData* FindTransferData(int nKind) const;
  // Takes ownership; an entry of the same kind is replaced in its place.
  void StoreTransferData(VDocTransferData* pData);
  void ClearTransferCache();

 private:
  // The holder, made the primary document when there is none; null without documents.
  CCoordinatedDocument* EnsureHolder();
  VDocTransferData* CachedOrExported(int nKind);

  bool m_bBusy = false;
  CCoordinatedDocument* m_pPrimary = nullptr;
  std::vector<CCoordinatedDocument*> m_docs;
  CCoordinatedDocument* m_pHolder = nullptr;
  std::vector<std::unique_ptr<VDocTransferData>> m_cache;
};
