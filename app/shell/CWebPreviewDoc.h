#pragma once
// The frame's third document and its view: the drawing as a web engine shows it. An unchanged
// saved file is shown from its own path; otherwise the current text goes into a new temporary
// file in the program's private folder, never beside the drawing, and the previous one is
// deleted. The view loads the file as an SVG image with the drawing's folder as its base, so
// that names relative to the drawing resolve; scripts and network stay off in the peer.

#include <string>

#include "app/doc/CCoordinatedDocument.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/WebPreview.h"

class CChildFrame;

// The hint with which the document asks its view to load the preview file.
constexpr LPARAM kHintNavigatePreview = -4;


class CWebPreviewDoc : public CCoordinatedDocument {
  DECLARE_DYNCREATE(CWebPreviewDoc)
 public:
  CWebPreviewDoc();
  ~CWebPreviewDoc() override;

  // The preview writes nothing of its own: it beeps.
  BOOL OnSaveDocument(const char* pszPathName) override;
  // Saves the drawing through the frame.
  BOOL DoSave(const char* pszPathName, BOOL bReplace) override;
  bool ApplyTransferData(VDocTransferData* pData) override;
  // Deletes the temporary file this document wrote, if any.
  void DeletePreviewFile();
  const std::string& GetPreviewPath() const { return m_strPreviewPath; }
  bool OwnsPreviewFile() const { return m_bOwnsFile; }
  // The folder relative names resolve against: the drawing's, with a final "/"; empty for a
  // drawing never saved.
  std::string GetBaseFolder() const;
  CChildFrame* GetFrame() const;

 private:
  bool m_bOwnsFile = false;
  std::string m_strPreviewPath;
};

// What the preview peer shows: the file to load and the folder its relative names resolve in.
using SPreviewRequest = SWebPreviewRequest;

class CWebPreviewView : public CView, public VWebPreviewOwner {
  DECLARE_DYNCREATE(CWebPreviewView)
 public:
  CWebPreviewDoc* GetDocument() const;
  void OnDraw(CDC* pDC) override;
  // Hint -4 from its document loads the document's preview file.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  const SPreviewRequest& GetRequest() const { return m_request; }
  const SWebPreviewRequest& GetPreviewRequest() const override { return m_request; }
  // The web engine's view, loaded when the preview first shows.
  const char* GetNativePeerName() const override { return kWebPreviewPeerName; }

 protected:
  void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

 private:
  SPreviewRequest m_request;
  DECLARE_MESSAGE_MAP()
};
