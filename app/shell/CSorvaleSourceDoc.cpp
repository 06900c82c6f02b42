/*
 * Keeps a drawing's markup as editable text in step with the drawing in the same frame.
 * ApplyTransferData puts the drawing's text in the model and remembers a copy; after an edit
 * OnUserEdit compares the two and either marks the document modified or gives the content back.
 * CreateTransferData carries the text the other way. DoSave settles the name and leaves the saving
 * to the frame, while SaveText does the writing. The view paints just a white ground: its commands
 * go to a native peer, which learns of changes through ModelChanged.
 */
#include "app/shell/CSorvaleSourceDoc.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/SourceViewConfig.h"
#include "app/view/ViewSettings.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/KResult.h"
#include "platform/dc/CDC.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/GzipCoding.h"
#include "platform/files/KReplaceFile.h"
#include "svgdecode/writer/KReplaceFile.h"

IMPLEMENT_DYNCREATE(CSorvaleSourceDoc, CCoordinatedDocument)
IMPLEMENT_DYNCREATE(CSorvaleSourceView, CView)

namespace {

// The editor's line height where no toolkit measures it.
constexpr int kLineHeight = 16;

}  // namespace

CSorvaleSourceDoc::CSorvaleSourceDoc() {
  AddTransferKind(0);
  // The hook holds a bare this; the model is a member, so it does not outlive the document.
  m_model.SetChangeHook([this] { OnUserEdit(); });
}

// Compares the whole text with the given one. Given "<svg/>", typing a letter differs and marks
// the document; erasing it matches again and goes on to the restore below. Without a given text or
// a coordinator there is nothing to go back to, so the edit counts.
void CSorvaleSourceDoc::OnUserEdit() {
  CDocCoordinator* pCoordinator = GetCoordinator();
  if (!m_bHasGiven || m_model.GetText() != m_strGiven || !pCoordinator) {
    SetModifiedFlag(TRUE);
    return;
  }
  // Back to the drawing's own text: the drawing holds the content again, as it was.
  m_model.SetModified(false);
  // Only the present holder may give the content back. The holder and modified state passed are
  // those noted in ApplyTransferData, not today's.
  if (pCoordinator->GetHolder() == this) pCoordinator->ContentRestored(m_pGivenHolder, m_bGivenModified);
}

void CSorvaleSourceDoc::SetModifiedFlag(BOOL bModified) {
  // Saved (from any tab): the file now holds the content as it stands. The given text is that
  // content unless edits here are pending, and then it is no longer the file's.
  if (!bModified) {
    // Given A and saved as A, undoing later edits leads back to an unmodified state. Given A but
    // saved as B, typing A again is a real change against the file, so A must stop counting as the
    // way back.
    if (m_model.GetText() == m_strGiven) m_bGivenModified = false;
    else m_bHasGiven = false;
  }
  CCoordinatedDocument::SetModifiedFlag(bModified);
}

BOOL CSorvaleSourceDoc::OnNewDocument() {
  m_model.SetModified(false);
  m_model.SetText(std::string());
  return TRUE;
}

// Answers 0 on success, else a result code. The size limit applies to the plain text, also when
// the name asks for compression.
int CSorvaleSourceDoc::SaveText(const char* pszPathName) {
  if (!pszPathName || !*pszPathName) return KMakeError(kResultFailed);
  KNoteWriteErrno(0);
  const std::string& strText = m_model.GetText();
  // Text the decoder would refuse to read does not replace the file.
  if (strText.size() > CSVGVectorEncoder::GetMaxFileBytes()) return KMakeError(kResultFileTooLarge);
  if (!KIsCompressedSvgName(pszPathName)) return KReplaceFile(pszPathName, strText.data(), strText.size());
  std::vector<BYTE> packed;
  // Packed in memory first, so a failed compression leaves the existing file untouched.
  if (KGzipCompressBuffer(strText.data(), strText.size(), packed) != 0) return KMakeError(kResultFileWriteFailed);
  return KReplaceFile(pszPathName, packed.data(), packed.size());
}

// Clears the model's flag only after a successful write; the document's own flag is cleared
// separately, in DoSave.
BOOL CSorvaleSourceDoc::OnSaveDocument(const char* pszPathName) {
  if (SaveText(pszPathName) != 0) return FALSE;
  m_model.SetModified(false);
  return TRUE;
}

// A null or empty path means the user picks the name, and the frame is told so. A cancelled
// prompt, a missing frame or a failed save returns FALSE before the modified flag is cleared.
BOOL CSorvaleSourceDoc::DoSave(const char* pszPathName, BOOL bReplace) {
  std::string strPath = DefaultSaveName(pszPathName, bReplace != FALSE);
  const bool bChosen = !pszPathName || !*pszPathName;
  if (bChosen && !PromptSaveFileName(strPath, bReplace != FALSE)) return FALSE;
  CChildFrame* pFrame = GetFrame();
  if (!pFrame || !pFrame->SaveCoordinatedDocument(strPath.c_str(), bReplace != FALSE, bChosen)) return FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

// Hands out a new object with its own copy of the text; the document keeps no pointer to it. Kinds
// other than 0 give null.
VDocTransferData* CSorvaleSourceDoc::CreateTransferData(int nKind) {
  if (nKind != 0) return nullptr;
  const std::string& strText = m_model.GetText();
  return new CTextBufferTransferData(std::vector<unsigned char>(strText.begin(), strText.end()));
}

// The text goes in without marking anything: showing the drawing's text is no edit. A carriage
// return not followed by a line feed becomes a line feed; pairs stay.
bool CSorvaleSourceDoc::ApplyTransferData(VDocTransferData* pData) {
  auto* pText = dynamic_cast<CTextBufferTransferData*>(pData);
  if (!pText || pText->GetKind() != 0) return false;
  const std::vector<unsigned char>& bytes = pText->GetText();
  std::string strText(bytes.begin(), bytes.end());
  // "a\rb\r\nc\r" becomes "a\nb\r\nc\n": bytes are replaced in place, so the length stays the
  // same.
  for (size_t i = 0; i < strText.size(); ++i)
    if (strText[i] == '\r' && (i + 1 == strText.size() || strText[i + 1] != '\n')) strText[i] = '\n';
  // A terminating zero is no part of the text.
  if (!strText.empty() && strText.back() == '\0') strText.pop_back();
  // Remembered after the clean-up above, so that it equals what the model receives; the raw bytes
  // could differ from the model's text without any edit. It must also be copied before the move
  // below empties strText.
  m_strGiven = strText;
  m_pGivenHolder = GetCoordinator() ? GetCoordinator()->GetHolder() : nullptr;
  m_bGivenModified = IsModified() != FALSE;
  m_bHasGiven = true;
  m_model.SuspendModifiedNotify();
  m_model.SetText(std::move(strText));
  m_model.ResumeModifiedNotify();
  UpdateAllViews(nullptr, 0, nullptr);
  return true;
}

// An unmodified document hands out the drawing's own root, not a copy, or null without a frame or
// drawing. Once modified, the text is decoded afresh on each call.
TComPtr<VIVectorObject> CSorvaleSourceDoc::ParseRootElement() {
  CChildFrame* pFrame = GetFrame();
  if (!IsModified()) {
    CSorvaleDoc* pDrawing = pFrame ? pFrame->GetDrawingDocument() : nullptr;
    TComPtr<VIVectorObject> root;
    if (pDrawing) root = pDrawing->GetRoot();
    return root;
  }
  const std::string& strText = m_model.GetText();
  TComPtr<VIVectorSVGDocument> decoded;
  if (DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &decoded,
                      true, nullptr, "") != kResultOk ||
      !decoded)
    return TComPtr<VIVectorObject>();
  TComPtr<VIVectorObject> root = decoded->GetRootSVGElement();
  // The decoded document is let go on return, so the root is detached from it first.
  if (root) root->SetParent(nullptr);
  return root;
}

CChildFrame* CSorvaleSourceDoc::GetFrame() const { return dynamic_cast<CChildFrame*>(GetViewFrame()); }

BEGIN_MESSAGE_MAP(CSorvaleSourceView, CView)
  ON_COMMAND(ID_VIEW_LINE_NUMBERS, OnLineNumbers)
  ON_UPDATE_COMMAND_UI(ID_VIEW_LINE_NUMBERS, OnUpdateLineNumbers)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateSave)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateSave)
  ON_COMMAND_RANGE(kTextCmdClear, kTextCmdRedo, OnEditorCommand)
  ON_UPDATE_COMMAND_UI_RANGE(kTextCmdClear, kTextCmdRedo, OnUpdateEditorCommand)
  ON_COMMAND(ID_EDIT_SELECT_ALL_ELEMENTS, OnSelectAll)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL_ELEMENTS, OnUpdateSelectAll)
END_MESSAGE_MAP()

CSorvaleSourceView::CSorvaleSourceView() : m_pColumnLinePane(KAcquireStatusPane(kPaneColumnLine, 3)) {}

CSorvaleSourceView::~CSorvaleSourceView() {
  KReleaseStatusPane(m_pColumnLinePane);
  m_pColumnLinePane = nullptr;
}

// The place is stored even while the view is inactive, because OnActivateView shows it later. The
// pane takes the column first, then the line.
void CSorvaleSourceView::CaretMoved(int nLine, int nColumn) {
  m_nCaretLine = nLine;
  m_nCaretColumn = nColumn;
  if (auto* pPane = dynamic_cast<CColumnLinePane*>(m_pColumnLinePane); pPane && m_bActive) pPane->SetColumnLine(nColumn, nLine);
}

void CSorvaleSourceView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  m_bActive = bActivate != FALSE;
  auto* pPane = dynamic_cast<CColumnLinePane*>(m_pColumnLinePane);
  if (!pPane) return;
  if (m_bActive) pPane->SetColumnLine(m_nCaretColumn, m_nCaretLine);
  else pPane->Dispatch(kPaneMsgColumnLine);
}

CSorvaleSourceDoc* CSorvaleSourceView::GetDocument() const { return dynamic_cast<CSorvaleSourceDoc*>(m_pDocument); }

CEditModel* CSorvaleSourceView::GetEditModel() {
  CSorvaleSourceDoc* pDoc = GetDocument();
  return pDoc ? &pDoc->GetEditModel() : nullptr;
}

void CSorvaleSourceView::OnDraw(CDC* pDC) {
  RECT rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
}

void CSorvaleSourceView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/) {
  if (m_pPeer) m_pPeer->ModelChanged();
  Invalidate();
}

// The editor's own count wins when above zero. Otherwise a window 400 px high gives 400 / 16 = 25
// lines, and one of 10 px gives 0, raised to 1. The cast is needed because GetEditModel is not
// const.
int CSorvaleSourceView::GetVisibleLineCount() const {
  if (CEditModel* pModel = const_cast<CSorvaleSourceView*>(this)->GetEditModel(); pModel && pModel->GetLinesShown() > 0)
    return pModel->GetLinesShown();
  RECT rc;
  GetClientRect(&rc);
  return std::max(1, static_cast<int>((rc.bottom - rc.top) / kLineHeight));
}

// The base class gets the wheel message whether or not the text scrolled.
BOOL CSorvaleSourceView::OnMouseWheel(UINT nFlags, short zDelta, POINT pt) {
  if (CEditModel* pModel = GetEditModel(); pModel && pModel->ScrollByWheel(zDelta, GetVisibleLineCount())) {
    if (m_pPeer) m_pPeer->ModelChanged();
    Invalidate();
  }
  return CView::OnMouseWheel(nFlags, zDelta, pt);
}

void CSorvaleSourceView::OnEditorCommand(UINT nID) {
  if (m_pPeer) m_pPeer->RunCommand(nID);
}

void CSorvaleSourceView::OnUpdateEditorCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pPeer && m_pPeer->CanRunCommand(pCmdUI->m_nID)); }

// Asks about the editor's command by name: m_nID here is the drawing's Select All, which lies
// outside the editor's own commands.
void CSorvaleSourceView::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pPeer && m_pPeer->CanRunCommand(kTextCmdSelectAll)); }

const SEditorStyles* CSorvaleSourceView::GetEditorStyles() const { return &KSourceViewStyles(); }

void CSorvaleSourceView::OnLineNumbers() {
  m_bLineNumbers = !m_bLineNumbers;
  if (m_pPeer) m_pPeer->ModelChanged();
  Invalidate();
}

void CSorvaleSourceView::OnUpdateLineNumbers(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_bLineNumbers ? 1 : 0);
}

// Serves both Save and Save As. Either document's changes enable them, so a drawing edited on the
// canvas can be saved from here with its text untouched.
void CSorvaleSourceView::OnUpdateSave(CCmdUI* pCmdUI) {
  CSorvaleSourceDoc* pDoc = GetDocument();
  CChildFrame* pFrame = pDoc ? pDoc->GetFrame() : nullptr;
  CSorvaleDoc* pDrawing = pFrame ? pFrame->GetDrawingDocument() : nullptr;
  pCmdUI->Enable((pDoc && pDoc->IsModified()) || (pDrawing && pDrawing->IsModified()));
}
