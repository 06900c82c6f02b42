/*
 * Turns the drawing's text into a file that can be previewed and tells the view where it is.
 * ApplyTransferData picks either a temporary copy or the saved drawing itself, then notifies the
 * views; CWebPreviewView::OnUpdate copies path and base folder into its request and informs its
 * peer. The document removes its temporary file before the next preview and when it is destroyed,
 * and never one it did not write.
 */
#include "app/shell/CWebPreviewDoc.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/shell/CChildFrame.h"
#include "platform/dc/CDC.h"
#include "platform/files/KPrivateTemp.h"
#include "platform/files/KReplaceFile.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNCREATE(CWebPreviewDoc, CCoordinatedDocument)
IMPLEMENT_DYNCREATE(CWebPreviewView, CView)

namespace {

// "<folder>~tmp<ticks in hex>.svg", the first of 100 tries that names no file; empty when
// every try names one.
std::string MakePreviewName(const std::string& strFolder) {
  VUiHost* pHost = KGetUiHost();
  // Ticks of 255 try "~tmpff.svg" first and "~tmp100.svg" next. Without a host the count starts at
  // 0. The folder must end in a slash, as the name is simply appended.
  const unsigned long nTicks = pHost ? pHost->GetTickCount() : 0;
  for (unsigned long i = 0; i < 100; ++i) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "~tmp%lx.svg", nTicks + i);
    std::error_code ec;
    if (!std::filesystem::exists(strFolder + szName, ec)) return strFolder + szName;
  }
  return std::string();
}

}  // namespace

// Kind 0 is the one ApplyTransferData accepts.
CWebPreviewDoc::CWebPreviewDoc() { AddTransferKind(0); }

CWebPreviewDoc::~CWebPreviewDoc() { DeletePreviewFile(); }

// Writes no file and only beeps, yet reports success; real saving goes through DoSave, which hands
// it to the frame.
BOOL CWebPreviewDoc::OnSaveDocument(const char* /*pszPathName*/) {
  if (VUiHost* pHost = KGetUiHost()) pHost->MessageBeep(static_cast<UINT>(-1));
  return TRUE;
}

BOOL CWebPreviewDoc::DoSave(const char* pszPathName, BOOL bReplace) {
  CChildFrame* pFrame = GetFrame();
  if (!pFrame || !pFrame->SaveCoordinatedDocument(pszPathName, bReplace != FALSE)) return FALSE;
  // Cleared only after the frame has saved. ApplyTransferData relies on the flag: once it is
  // clear, the saved file itself is previewed and no copy is made.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CWebPreviewDoc::DeletePreviewFile() {
  // m_strPreviewPath may name the user's own drawing; m_bOwnsFile is what keeps that from being
  // deleted. The error_code form does not throw when removal fails, which matters in the
  // destructor.
  if (m_bOwnsFile && !m_strPreviewPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_strPreviewPath, ec);
  }
  m_bOwnsFile = false;
  m_strPreviewPath.clear();
}

std::string CWebPreviewDoc::GetBaseFolder() const {
  if (GetPathName().empty()) return std::string();
  // Taken from the document's path, not the preview's, since a temporary copy lies in another
  // folder. "/home/a/x.svg" gives "/home/a/", "/x.svg" gives "/", and a bare "x.svg" gives an
  // empty string.
  std::string strFolder = std::filesystem::path(GetPathName()).parent_path().string();
  return strFolder.empty() || strFolder.back() == '/' ? strFolder : strFolder + "/";
}

// A changed or unsaved drawing is written to a new file of the private folder, so that a
// drawing in a read-only folder previews too and nothing is ever left beside it.
bool CWebPreviewDoc::ApplyTransferData(VDocTransferData* pData) {
  auto* pText = dynamic_cast<CTextBufferTransferData*>(pData);
  if (!pText || pText->GetKind() != 0) return false;
  // Comes after the checks, so data of another kind leaves the current preview in place.
  DeletePreviewFile();
  if (IsModified() || GetPathName().empty()) {
    const std::string& strFolder = KGetPrivateTempFolder();
    if (strFolder.empty()) return false;
    m_strPreviewPath = MakePreviewName(strFolder);
    if (m_strPreviewPath.empty()) return false;
    // Set before the write, so that whatever a failed write leaves behind is removed by the next
    // DeletePreviewFile.
    m_bOwnsFile = true;
    const std::vector<unsigned char>& text = pText->GetText();
    if (text.empty() || !KReplaceFile(m_strPreviewPath, text.data(), text.size())) return false;
  } else {
    m_strPreviewPath = GetPathName();
  }
  if (m_strPreviewPath.empty()) return false;
  // The path must be final by now, because the views read it during this call.
  UpdateAllViews(nullptr, kHintNavigatePreview, this);
  return true;
}

CChildFrame* CWebPreviewDoc::GetFrame() const { return dynamic_cast<CChildFrame*>(GetViewFrame()); }

BEGIN_MESSAGE_MAP(CWebPreviewView, CView)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateDisabled)
END_MESSAGE_MAP()

CWebPreviewDoc* CWebPreviewView::GetDocument() const { return dynamic_cast<CWebPreviewDoc*>(m_pDocument); }

void CWebPreviewView::OnDraw(CDC* pDC) {
  RECT rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
}

void CWebPreviewView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CWebPreviewDoc* pDoc = GetDocument();
  if (pDoc && lHint == kHintNavigatePreview && pHint == pDoc) {
    m_request.strFile = pDoc->GetPreviewPath();
    m_request.strBaseFolder = pDoc->GetBaseFolder();
    // Previewing an unchanged drawing twice gives the same path, and the serial still tells the
    // two requests apart. The peer is told only once all three fields are set.
    ++m_request.nSerial;
    if (m_pPeer) m_pPeer->ModelChanged();
    return;
  }
  CView::OnUpdate(pSender, lHint, pHint);
}
