#pragma once
// The document of a drawing: the object model of one SVG file (its document node and root svg
// element), how it is made empty, read from a file (plain or gzip-compressed, with the list of
// problems the decoder found) and written back, and its content as SVG text for the other
// documents of its frame.

#include <string>

#include "app/doc/CCoordinatedDocument.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"

// Sent to the child frame when a file opened as an empty drawing: wParam the tab to show (1,
// the source), lParam the error collection or 0.
enum : UINT { WM_SHOWSOURCEERRORS = 0x0400 + 141 };

class CSorvaleDoc : public CCoordinatedDocument {
  DECLARE_DYNCREATE(CSorvaleDoc)
 public:
  // An empty drawing: a document node with an svg element under it.
  CSorvaleDoc();
  ~CSorvaleDoc() override;

  // Takes a new document node and caches its root svg element.
  void SetDOMDocument(VIVectorSVGDocument* pDocument);
  virtual int AttachParsedDocument(VIVectorSVGDocument* pDocument);
  // The document node with a new reference, or null.
  TComPtr<VIVectorSVGDocument> GetSvgDocument() const { return m_pDocument; }
  // The root svg element, or null.
  VIVectorObject* GetRoot() const { return m_pRoot.Get(); }
  // The root's width and height in user units; 500 for a side it does not give.
  void GetDocumentSize(double& dWidth, double& dHeight) const;

  static void SetNewImageSize(const CKLength& width, const CKLength& height);

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const char* pszPathName) override;
  // 0, or the error code (already reported to the user).
  int LoadFile(const char* pszPathName);
  BOOL OnSaveDocument(const char* pszPathName) override;
  // 0, or the writer's error code; a compressed name writes gzip.
  int SaveFile(const char* pszPathName, bool bClearModified);
  void OnCloseDocument() override;

  VDocTransferData* CreateTransferData(int nKind) override;

  bool IsCompressed() const { return m_bCompressed; }
  bool IsLoading() const { return m_nLoading != 0; }
  bool IsDirty() const { return m_bDirty; }
  const CKRect& GetDirtyRect() const { return m_dirtyRect; }
  // The temporary file the last compressed open inflated into (gone by now).
  const std::string& GetLastTempPath() const { return m_strLastTempPath; }

 private:
  // Reports the code with the application's name as caption and answers it.
  static int Report(int nCode);
  // Gives the root svg element a width and height in user units.
  void SetRootSize(double dWidth, double dHeight);

  TComPtr<VIVectorSVGDocument> m_pDocument;
  TComPtr<VIVectorObject> m_pRoot;
  bool m_bDirty = false;
  CKRect m_dirtyRect;
  int m_nLoading = 0;
  bool m_bCompressed = false;
  std::string m_strLastTempPath;
};
