#include "app/doc/CSorvaleDoc.h"


#include <climits>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/doc/PictureReferences.h"
#include "app/notify/AppUIHints.h"
#include "app/paint/ResourceLibraries.h"
#include "app/res/AppStrings.h"
#include "app/util/WriteFailure.h"
#include "platform/CArchive.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/ErrorMessage.h"
#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "platform/files/KPrivateTemp.h"
#include "platform/files/KReplaceFile.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "geometry/KDRect.h"
#include "raster/fileformat/CFileUtility.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/RenderEngineFactory.h"
#include "svgdecode/core/VIVectorChildMixin.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"
#include "svgdecode/elements/VVectorDeformControl.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/writer/CCompression.h"
#include "svgdecode/text/GlyphLayout.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/GzipCoding.h"

IMPLEMENT_DYNCREATE(CSorvaleDoc, CCoordinatedDocument)

void KVisitSubtree(VIVectorObject* pElement, const std::function<void(VIVectorObject*)>& visit) {
  std::vector<VIVectorObject*> stack{pElement};
  while (!stack.empty()) {
    VIVectorObject* pTop = stack.back();
    stack.pop_back();
    visit(pTop);
    TComPtr<VIVectorChildMixin> children;
    children.QueryFrom(pTop);
    if (!children) continue;
    // The caller holds the element, and the element its children, for the walk.
    for (VIVectorObject* pChild = children->GetNextChild(nullptr); pChild; pChild = children->GetNextChild(pChild))
      stack.push_back(pChild);
  }
}

namespace {

CKLength g_newWidth(500, 0);
CKLength g_newHeight(500, 0);

CSorvaleDoc::EncodeOptionsSource g_pfnEncodeOptions = nullptr;
CSorvaleDoc::UpdateCommandFactory g_pfnUpdateCommand = nullptr;
// The drawing Duplicate copies, between the command and the new document's OnNewDocument.
CSorvaleDoc* g_pDuplicateSource = nullptr;

bool EndsWithNoCase(const std::string& strText, const char* pszSuffix) {
  const size_t nLength = std::strlen(pszSuffix);
  if (strText.size() <= nLength) return false;
  for (size_t i = 0; i < nLength; ++i)
    if (std::tolower(static_cast<unsigned char>(strText[strText.size() - nLength + i])) != pszSuffix[i]) return false;
  return true;
}

void ForceDeleteFile(const std::string& strPath) {
  if (strPath.empty()) return;
  std::error_code ec;
  std::filesystem::permissions(strPath, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  std::filesystem::remove(strPath, ec);
}

// The result of an open whose compressed file could not be inflated (no temporary file, or bad
// gzip data); 202 is what the user is shown.
constexpr int kResultInflateFailed = 118;

// Drawings larger than the decoder reads from a file are not read here either: the same limit
// as every other open (svgtool's included), refused by the decoder with its own message.
constexpr size_t kMaxDocumentBytes = CXercesSAXDecoder::kMaxFileBytes;
static_assert(kMaxDocumentBytes <= static_cast<size_t>(INT_MAX), "the decoder takes a 32-bit length");

// Drawings being read, and whether the main window's close waits for them (a problem list of
// a read may be up: closing then would free the document under its read).
int g_nReading = 0;
bool g_bCloseWaiting = false;

class CReadingScope {
 public:
  CReadingScope() { ++g_nReading; }
  ~CReadingScope() {
    if (--g_nReading > 0 || !g_bCloseWaiting) return;
    g_bCloseWaiting = false;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd) pApp->m_pMainWnd->PostMessage(WM_CLOSE);
  }
  CReadingScope(const CReadingScope&) = delete;
  CReadingScope& operator=(const CReadingScope&) = delete;
};

// The absolute folder of a file's path; empty for no path.
CString FolderOf(const char* pszPath) {
  if (!pszPath || !*pszPath) return CString();
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(pszPath, ec).lexically_normal();
  return ec ? CString() : CString(path.parent_path().c_str());
}

}  // namespace

bool CSorvaleDoc::DeferCloseWhileReading() {
  if (g_nReading == 0) return false;
  g_bCloseWaiting = true;
  return true;
}

VVectorDeformControl* (*CSorvaleDoc::s_pfnDeformControl)() = nullptr;

CSorvaleDoc::CSorvaleDoc()
    : m_pHistory(std::make_unique<CHistory>()), m_pAnimation(std::make_unique<CVectorAnimationManager>()) {
  AddTransferKind(0);
  m_pAnimation->SetContext(std::make_unique<CVectorHeldAnimContext>());
  CreateVectorObject(m_pSelection, kTypeShapeSelect);
  TComPtr<VIVectorShapeSelect> select;
  if (m_pSelection) select.QueryFrom(m_pSelection.Get());
  if (select && s_pfnDeformControl) {
    VVectorDeformControl* pControl = s_pfnDeformControl();
    pControl->SetDocument(this);
    select->SetDeformControl(pControl);
  }
  m_context.SetDocument(this);
  TComPtr<VIVectorObject> document, svg;
  CreateVectorObject(document, kTypeSvgDocument);
  CreateVectorObject(svg, kTypeSvg);
  TComPtr<VIVectorSVGDocument> svgDocument;
  if (document) svgDocument.QueryFrom(document.Get());
  if (svgDocument && svg) {
    document->AppendChild(svg.Get());
    svg->SetParent(document.Get());
  }
  SetDOMDocument(svgDocument.Get());
}

// The commands go first: they hold elements of the drawing and of drawings they displaced.
CSorvaleDoc::~CSorvaleDoc() {
  m_pHistory.reset();
  if (m_pSelection) m_pSelection->RemoveAllChildren();
}

void CSorvaleDoc::SetDOMDocument(VIVectorSVGDocument* pDocument) {
  const bool bReplacing = m_pDocument && m_pDocument.Get() != pDocument;
  // The elements kept are keys only; another drawing's may come at their addresses.
  m_hitBounds.Clear();
  m_referrers.Clear();
  m_pDocument = pDocument;
  m_pRoot = m_pDocument ? m_pDocument->GetRootSVGElement() : TComPtr<VIVectorObject>();
  if (m_pRoot) m_pAnimation->Update(m_pRoot.Get());
  if (bReplacing) {
    // Nothing may go on naming the tree just replaced (Revert, an edit of the source, Undo of
    // one): the selection lets go of its elements, and every palette, the timeline and the
    // overview hear that the whole drawing changed and read the new tree.
    if (m_pSelection) m_pSelection->RemoveAllChildren();
    BroadcastDomChange(nullptr, kDomPropertiesChanged);
  }
}

int CSorvaleDoc::AttachParsedDocument(VIVectorSVGDocument* pDocument) {
  if (m_pSelection) m_pSelection->RemoveAllChildren();
  SetDOMDocument(pDocument);
  return 0;
}

void CSorvaleDoc::SetModifiedFlag(BOOL bModified) {
  if (!m_bMarking) {
    // A change that did not come through the history, or an open or save.
    if (bModified) {
      m_bChangedOutside = true;
      // Such a change (the text tool's typing) announces nothing else: what was measured of the
      // drawing before it (the selection's bounds, hit tests) is measured again.
      ++m_nChangeSerial;
      ++m_nDrawingSerial;
    } else {
      m_nCleanCount = m_pHistory->GetModifyCount();
      m_bChangedOutside = false;
    }
  }
  CCoordinatedDocument::SetModifiedFlag(bModified);
}

void CSorvaleDoc::MarkFromHistory() {
  // Only the state last opened or saved, reached through the history with nothing changed
  // outside it, reads unmodified; the counter alone would call a drawing unmodified after
  // undoing past a save. Selection steps are not counted: they change nothing that is saved.
  const bool bClean = m_pHistory->GetModifyCount() == 0 && m_nCleanCount == 0 && !m_bChangedOutside;
  m_bMarking = true;
  CCoordinatedDocument::SetModifiedFlag(bClean ? FALSE : TRUE);
  m_bMarking = false;
  // A step back to the saved state changed the drawing all the same: the other views hear it.
  if (bClean && !IsUncoordinated()) GetCoordinator()->ContentChanged(this);
}

int CSorvaleDoc::RunCommand(CCommand* pCommand, bool bRecord, bool bRefresh) {
  if (!pCommand) return KMakeError(kResultBadArgument);
  if (m_pHistory->IsBusy()) {
    delete pCommand;
    return KMakeError(kResultHistoryBusy);
  }
  pCommand->SetContext(&m_context);
  m_context.SetFirstExecution(true);
  m_context.SetStepRefresh(true);
  m_context.SetDocument(this);
  const int nResult = RunAndNoteArea(*pCommand, [pCommand] { return pCommand->Do(); });
  if (nResult != 0) {
    // Whatever the command recorded before it failed is taken back.
    pCommand->UndoActions();
    delete pCommand;
  } else {
    const bool bMarks = pCommand->MarksDocumentModified();
    if (!bRecord || !m_pHistory->AddCommand(pCommand)) delete pCommand;
    if (bMarks) {
      m_bMarking = true;
      CCoordinatedDocument::SetModifiedFlag(TRUE);
      m_bMarking = false;
    }
  }
  if (bRefresh) RefreshViews();
  return nResult;
}

bool CSorvaleDoc::DoCommand(CCommand* pCommand, bool bRefresh) {
  const int nResult = RunCommand(pCommand, true, bRefresh);
  return nResult == 0 || nResult == kResultCancelled;
}

bool CSorvaleDoc::DoAction(CCommand* pCommand, bool bRefresh) {
  const int nResult = RunCommand(pCommand, false, bRefresh);
  return nResult == 0 || nResult == kResultCancelled;
}


void CSorvaleDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditUndo()); }

void CSorvaleDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditRedo()); }

int CSorvaleDoc::OnEditUndo() { return StepHistory(false); }

int CSorvaleDoc::OnEditRedo() { return StepHistory(true); }

namespace {
CSorvaleDoc::HistoryChooser g_pfnHistoryChooser = nullptr;
}  // namespace

void CSorvaleDoc::SetHistoryChooser(HistoryChooser pfn) { g_pfnHistoryChooser = pfn; }

void CSorvaleDoc::OnEditCommandHistory() {
  if (!g_pfnHistoryChooser || (!m_pHistory->CanUndo() && !m_pHistory->CanRedo())) return;
  const int nChosen = g_pfnHistoryChooser(*m_pHistory);
  if (nChosen >= 0) WalkHistoryTo(nChosen);
}

void CSorvaleDoc::OnUpdateEditCommandHistory(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pHistory->CanUndo() || m_pHistory->CanRedo());
}

int CSorvaleDoc::WalkHistoryTo(int nIndex) {
  if (nIndex < 0 || nIndex >= m_pHistory->GetCount() || m_pHistory->IsBusy()) return KMakeError(kResultBadArgument);
  const int nCurrent = m_pHistory->GetCurrentIndex();
  m_context.SetFirstExecution(false);
  m_context.SetStepRefresh(false);
  m_context.SetDocument(this);
  m_pHistory->SetContext(&m_context);
  int nResult = 0;
  if (nIndex <= nCurrent)
    for (int n = nCurrent - nIndex + 1; n > 0; --n) nResult = m_pHistory->Undo();
  else
    for (int n = nIndex - nCurrent; n > 0; --n) nResult = m_pHistory->Redo();
  MarkFromHistory();
  m_pHistory->SetContext(nullptr);
  BroadcastDomChange(nullptr, 0);
  InvalidateAll();
  RefreshViews();
  return nResult;
}

int CSorvaleDoc::StepHistory(bool bRedo) {
  if (bRedo ? !m_pHistory->CanRedo() : !m_pHistory->CanUndo()) return KMakeError(kResultBadArgument);
  m_context.SetFirstExecution(false);
  m_context.SetStepRefresh(true);
  m_context.SetDocument(this);
  m_pHistory->SetContext(&m_context);
  CCommand* pStep = m_pHistory->GetCommand(m_pHistory->GetCurrentIndex() + (bRedo ? 1 : 0));
  const int nResult = pStep ? RunAndNoteArea(*pStep, [this, bRedo] { return bRedo ? m_pHistory->Redo() : m_pHistory->Undo(); })
                            : KMakeError(kResultBadArgument);
  m_pHistory->SetContext(nullptr);
  MarkFromHistory();
  // The step changes back what the command's runs changed: that area is painted again. A
  // command that changes the drawing without announcing where repaints everything.
  CKRect area;
  if (pStep && pStep->GetChangedArea(area)) AddDirtyRect(area);
  else if (pStep && pStep->MarksDocumentModified()) InvalidateAll();
  RefreshViews();
  return nResult;
}

int CSorvaleDoc::RunAndNoteArea(CCommand& command, const std::function<int()>& run) {
  // The area pending from earlier unrefreshed runs is set aside, so that what the run
  // announces is its own, then joined back.
  ForgetPendingHitBounds();
  const bool bWasDirty = m_bDirty;
  const CKRect earlier = m_dirtyRect;
  m_bDirty = false;
  m_dirtyRect = SKRECT{};
  const int nResult = run();
  if (m_bDirty) command.AddChangedArea(m_dirtyRect);
  if (bWasDirty) AddDirtyRect(earlier);
  return nResult;
}

int CSorvaleDoc::GetSelectionCount() const { return m_pSelection ? m_pSelection->GetChildCount() : 0; }

TComPtr<VIVectorObject> CSorvaleDoc::GetSelectionGroup() const {
  TComPtr<VIVectorObject> element;
  if (m_pSelection) m_pSelection->GetChildAt(element, 0);
  while (element) {
    const EVObjectType nType = element->GetTypeId();
    if (nType == kTypeG || nType == kTypeA) return element;
    TComPtr<VIVectorObject> parent;
    element->GetParent(parent);
    element = parent;
  }
  return m_pRoot;
}

bool CSorvaleDoc::IsRecordingAnimation() const { return m_bRecording || (m_pAnimation && m_pAnimation->IsRunning()); }

bool CSorvaleDoc::ReapplyAnimations() { return m_pRoot ? m_pAnimation->Update(m_pRoot.Get()) : false; }

double CSorvaleDoc::GetDocumentWidth() const {
  double dWidth = 0, dHeight = 0;
  GetDocumentSize(dWidth, dHeight);
  return dWidth;
}

double CSorvaleDoc::GetDocumentHeight() const {
  double dWidth = 0, dHeight = 0;
  GetDocumentSize(dWidth, dHeight);
  return dHeight;
}

void CSorvaleDoc::InvalidateAll() {
  m_dirtyRect.left = m_dirtyRect.top = -1e8;
  m_dirtyRect.right = m_dirtyRect.bottom = 1e8;
  m_bDirty = true;
}

void CSorvaleDoc::AddDirtyRect(const SKRECT& rect) { KJoinArea(m_bDirty, m_dirtyRect, rect); }

void CSorvaleDoc::RefreshViews() {
  ForgetPendingHitBounds();
  UpdateAllViews(nullptr, 0, nullptr);
  m_bLastRefreshDirty = m_bDirty;
  m_lastRefreshRect = m_dirtyRect;
  ++m_nRefreshSerial;
  m_dirtyRect = SKRECT{};
  m_bDirty = false;
  NotifyViews(kDocChangeRefresh, nullptr, kBroadcastDocChanged);
}

void CSorvaleDoc::BroadcastDomChange(VIVectorObject* pElement, int nKind) { NotifyViews(kDocChangeDom, pElement, nKind); }

void CSorvaleDoc::BroadcastDocViewChange(int nCode) { NotifyViews(kDocChangeDocView, nullptr, nCode); }

void CSorvaleDoc::BroadcastPresTimeChange(double dSeconds) {
  ::BroadcastPresTimeChange(this, dSeconds);
  NotifyViews(kDocChangePresTime, nullptr, static_cast<int>(dSeconds * 1000));
}

// The palettes and panes hear the changes on the application's bus, the overview the refresh
// through the numeric broadcaster (code 3; its data carries no document). The views are no
// listeners: structure and time changes update them here, so do elements put in or taken out,
// and the refresh after every command repaints what elements changed.
void CSorvaleDoc::NotifyViews(EDocChange nWhat, VIVectorObject* pElement, int nCode) {
  ++m_nChangeSerial;
  if (nWhat != kDocChangeRefresh || m_bLastRefreshDirty) ++m_nDrawingSerial;
  if (m_observer) m_observer(nWhat, pElement, nCode);
  switch (nWhat) {
    case kDocChangeDom:
      if (pElement && (nCode == 2 || nCode == 3)) m_referrers.NotePlaced(pElement, nCode == 2);
      else if (pElement) m_referrers.NoteChanged(pElement);
      ::BroadcastDomChange(pElement, nCode);
      if (pElement && (nCode == 2 || nCode == 3)) {
        // One taken out may be freed and its address given to another.
        KVisitSubtree(pElement, [this](VIVectorObject* pPlaced) { m_hitBounds.Forget(pPlaced); });
        CElementPlacedHint hint(pElement, nCode);
        UpdateAllViews(nullptr, kHintElementPlaced, &hint);
      }
      break;
    case kDocChangeDocView:
      ::BroadcastDocViewChange(nCode, this);
      UpdateAllViews(nullptr, 0, nullptr);
      break;
    case kDocChangePresTime:
      UpdateAllViews(nullptr, 0, nullptr);
      break;
    case kDocChangeRefresh:
      if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) pBroadcaster->Broadcast(kBroadcastDocChanged, 0);
      break;
  }
}

VIVectorObject* CSorvaleDoc::HitTest(const CKPoint& point, bool bSelectGroup) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(m_pRoot.Get());
  if (!render) return nullptr;
  std::unique_ptr<VVectorRenderEngine> engine;
  if (VVectorRenderEngineFactory* pFactory = GetRenderEngineFactory()) engine.reset(pFactory->CreateEngine());
  if (!engine) return nullptr;
  if (auto* pEngine = dynamic_cast<CVectorKGDIRenderEngine*>(engine.get())) {
    ForgetPendingHitBounds();
    // An animation moves shapes without a notice: while one plays, or once its time has moved,
    // what is kept is dropped (a test ends at its first hit, so it need not find every shape
    // afresh).
    const double dTime = m_pAnimation->GetCurrentTime();
    if (m_pAnimation->IsRunning() || dTime != m_dHitBoundsTime) m_hitBounds.Clear();
    m_dHitBoundsTime = dTime;
    m_hitBounds.BeginRender(CKMatrix3x3(), true);
    pEngine->SetBoundsCache(&m_hitBounds);
  }
  // The drawing holds still while it is tested: each text is laid out once for all its runs.
  const CTextLayoutPass pass;
  return render->HitTest(point, engine.get(), 2, bSelectGroup);
}

void CSorvaleDoc::ForgetPendingHitBounds() {
  if (m_bDirty) m_hitBounds.ForgetArea(m_dirtyRect);
}

void CSorvaleDoc::GetDocumentSize(double& dWidth, double& dHeight) const { KDrawingSize(m_pRoot.Get(), dWidth, dHeight); }

void KDrawingSize(VIVectorObject* pRoot, double& dWidth, double& dHeight) {
  dWidth = dHeight = 500;
  TComPtr<VIVectorViewportGroup> viewport;
  if (pRoot) viewport.QueryFrom(pRoot);
  if (!viewport) return;
  CVectorUnitContext units;
  CKLength length;
  if (viewport->GetWidth(length)) dWidth = units.ToUserUnits(length.Value(), length.Unit(), 0);
  if (viewport->GetHeight(length)) dHeight = units.ToUserUnits(length.Value(), length.Unit(), 1);
}

void CSorvaleDoc::SetNewImageSize(const CKLength& width, const CKLength& height) {
  g_newWidth = width;
  g_newHeight = height;
}

void CSorvaleDoc::SetRootSize(double dWidth, double dHeight) {
  TComPtr<VIVectorViewportGroup> viewport;
  if (m_pRoot) viewport.QueryFrom(m_pRoot.Get());
  if (!viewport) return;
  viewport->SetWidth(CKLength(dWidth, 0));
  viewport->SetHeight(CKLength(dHeight, 0));
}

BOOL CSorvaleDoc::OnNewDocument() {
  if (CSorvaleDoc* pSource = g_pDuplicateSource) {
    g_pDuplicateSource = nullptr;
    if (!pSource->m_pDocument) return FALSE;
    TComPtr<VIVectorObject> source;
    source.QueryFrom(pSource->m_pDocument.Get());
    TComPtr<VIVectorObject> clone = source ? source->CloneObject() : TComPtr<VIVectorObject>();
    TComPtr<VIVectorSVGDocument> copy;
    if (clone) copy.QueryFrom(clone.Get());
    if (!copy) return FALSE;
    SetDOMDocument(copy.Get());
    m_strReferenceFolder = pSource->m_strReferenceFolder;
    if (pSource->IsModified()) SetModifiedFlag(TRUE);
    // The palettes heard of the new window's document as it was made, with its empty drawing:
    // they show the copy now, as after an open.
    BroadcastDomChange(nullptr, kDomPropertiesChanged);
    return TRUE;
  }
  TComPtr<VIVectorViewportGroup> viewport;
  if (m_pRoot) viewport.QueryFrom(m_pRoot.Get());
  if (viewport) {
    viewport->SetWidth(g_newWidth);
    viewport->SetHeight(g_newHeight);
  }
  return TRUE;
}

std::string KSaveFailureText(const std::string& strPath, int nCode) {
  static const char kStillOpen[] =
      "The drawing is still open, with its changes: use Save As to save it under another name or in another folder.";
  if (nCode != kResultFileTooLarge) return KWriteFailureText("The drawing could not be saved to", strPath, nCode, kStillOpen);
  const size_t nLimit = CSVGVectorEncoder::GetMaxFileBytes();
  const std::string strLimit =
      nLimit % (size_t(1) << 20) == 0 ? std::to_string(nLimit >> 20) + " MB" : std::to_string(nLimit) + " bytes";
  return "The drawing was not saved: written out, it would be larger than " + strLimit +
         ", the largest file that can be opened again. The file is left as it was:\n" + strPath;
}

void KReportSaveFailure(const std::string& strPath, int nCode) {
  const std::string strText = KSaveFailureText(strPath, nCode);
  if (VUiHost* pHost = KGetUiHost())
    pHost->MessageBox(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr, strText, KGetApplicationName(), MB_OK | MB_ICONERROR);
  else
    std::fprintf(stderr, "%s: %s\n", KGetApplicationName().c_str(), strText.c_str());
}

int CSorvaleDoc::Report(int nCode) {
  KelmLibErrorMessage(nullptr, nCode);
  return nCode;
}

namespace {

// Tested without waiting: a FIFO or a device is refused at once, never opened for a read. True,
// after the message that names the file and the reason, when the file is refused.
bool RefusedAsUnreadable(const char* pszPathName) {
  const std::string strWhy = KUnreadableFileReason(pszPathName);
  if (strWhy.empty()) return false;
  VUiHost* pHost = KGetUiHost();
  const std::string strText = KLoadString(IDP_FAILED_TO_OPEN_DOC) + "\n" + KEscapeControls(pszPathName ? pszPathName : "") + " (" + strWhy + ")";
  if (pHost) pHost->MessageBox(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr, strText, KGetApplicationName(), MB_OK | MB_ICONERROR);
  return true;
}

}  // namespace

// A file that cannot be opened, or that opens but cannot be read (a folder, an I/O error), is
// reported and fails the open; it never becomes an empty drawing that Save would write over it.
BOOL CSorvaleDoc::OnOpenDocument(const char* pszPathName) {
  ++m_nLoading;
  if (RefusedAsUnreadable(pszPathName)) {
    --m_nLoading;
    return FALSE;
  }
  // Taken before the read: a change made while it reads is one the next save asks about.
  const SFileIdentity seen = KGetFileIdentity(pszPathName);
  const int nResult = LoadFile(pszPathName);
  --m_nLoading;
  if (nResult != 0) return FALSE;
  m_strSeenPath = pszPathName;
  m_seenFile = seen;
  m_strReferenceFolder = FolderOf(pszPathName);
  BroadcastDomChange(nullptr, kDomPropertiesChanged);
  return TRUE;
}

int CSorvaleDoc::LoadFile(const char* pszPathName) {
  if (!pszPathName) return Report(kResultFailed);
  const CReadingScope reading;
  // A picture that the format library reads is not a drawing.
  if (CFileUtility* pFormats = CFileUtility::GetCurrent()) {
    CFileFormat& list = pFormats->GetImportList();
    const int nFormat = list.GetFileFormat(pszPathName, 0);
    if (nFormat != 0 && list.IsFileFormatId(nFormat)) return Report(kResultFormatUnknown);
  }
  std::string strRead = pszPathName;
  int nIsGzip = -1;
  m_bCompressed = false;
  m_strLastTempPath.clear();
  if (CCompression::IsGzipFile(pszPathName, nIsGzip) == 0 && nIsGzip == 0) {
    const std::string strTemp = KCreateNumberedTempFile(pszPathName);
    if (strTemp.empty()) {
      Report(kResultXmlParseErrors);
      return kResultInflateFailed;
    }
    m_strLastTempPath = strTemp;
    CCompression coder;
    coder.SetMode(CCompression::kModeGzip);
    coder.SetSourceFile(pszPathName);
    coder.SetDestFile(strTemp.c_str());
    // The inflated text is held to the decoder's limit for a plain file while it inflates.
    coder.SetOutputLimit(CXercesSAXDecoder::kMaxFileBytes);
    const int nInflated = coder.Decompress();
    if (nInflated == -2) {
      ForceDeleteFile(strTemp);
      if (VUiHost* pHost = KGetUiHost())
        pHost->MessageBox(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr,
                          std::string("The file is too large to open: it inflates to more than 256 MB.\n") + pszPathName,
                          KGetApplicationName(), MB_OK | MB_ICONERROR);
      return kResultInflateFailed;
    }
    if (nInflated != 0) {
      ForceDeleteFile(strTemp);
      Report(kResultXmlParseErrors);
      return kResultInflateFailed;
    }
    m_bCompressed = true;
    strRead = strTemp;
  }
  std::vector<unsigned char> text;
  std::error_code ec;
  const auto nSize = std::filesystem::file_size(strRead, ec);
  if (!ec && nSize > kMaxDocumentBytes) {
    // The decoder refuses the file unread and lists why, as it does for svgtool.
    TComPtr<VIVectorSVGDocument> refused;
    const int nRefused = DecodeSVGFile(m_bCompressed ? strRead.c_str() : pszPathName, &refused, true, nullptr);
    if (m_bCompressed) ForceDeleteFile(strRead);
    return nRefused != kResultOk ? nRefused : KMakeError(kResultXmlParseErrors);
  }
  if (ec || KReadWholeFile(strRead.c_str(), text, kMaxDocumentBytes) != 0) {
    if (m_bCompressed) ForceDeleteFile(strRead);
    return Report(kResultXmlParseErrors);
  }
  // The text as read goes to the frame's other documents before anything is decoded.
  auto* pData = new CTextBufferTransferData(std::move(text));
  CDocCoordinator* pCoordinator = GetCoordinator();
  if (pCoordinator) pCoordinator->StoreTransferData(pData);
  const std::vector<unsigned char>& bytes = pData->GetText();
  TComPtr<VIVectorSVGDocument> decoded;
  const int nResult = DecodeSVGBuffer(bytes.data(), static_cast<int>(bytes.size()), &decoded, true,
                                      &pData->GetErrors(), strRead.c_str());
  CSAXErrorCollection* pErrors = &pData->GetErrors();
  if (!pCoordinator) {
    delete pData;
    pErrors = nullptr;
  }
  if (m_bCompressed) ForceDeleteFile(strRead);
  if (nResult == kResultOk) {
    const int nAttached = AttachParsedDocument(decoded.Get());
    // A loaded gradient library takes the drawing's gradients it does not list yet.
    CGradientCache& gradients = GetGradientCache();
    if (gradients.GetCount() > 0) gradients.AddFromDocument(GetRoot());
    return nAttached;
  }
  if (nResult == kResultXmlParseErrors) {
    // Text that was read but did not decode (the decoder has reported why): an empty 640 x 480
    // drawing, and the frame is asked to show the text and its problems.
    SetRootSize(640, 480);
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pCoordinator))
      pFrame->SendMessage(WM_SHOWSOURCEERRORS, 1, reinterpret_cast<LPARAM>(pErrors));
    return 0;
  }
  // The decoder showed every other failure itself (its problem list, or a box with the code):
  // one message per failed file.
  return nResult == kResultFailed ? Report(nResult) : nResult;
}

BOOL CSorvaleDoc::OnSaveDocument(const char* pszPathName) { return SaveFile(pszPathName, true) == 0 ? TRUE : FALSE; }

int CSorvaleDoc::SaveFile(const char* pszPathName, bool bClearModified) {
  if (!pszPathName || !m_pDocument) return kResultFailed;
  const std::string strPath = pszPathName;
  // What the write notes tells the user why it failed; nothing from an earlier write.
  KNoteWriteErrno(0);
  // A name matching no suffix keeps the flag of the file last read or saved.
  if (KIsCompressedSvgName(pszPathName))
    m_bCompressed = true;
  else if (EndsWithNoCase(strPath, ".svg"))
    m_bCompressed = false;
  TComPtr<VIVectorObject> document;
  document.QueryFrom(m_pDocument.Get());
  // Written into another folder, the file refers to the pictures from there; the drawing itself
  // changes only if it takes the new path (SetPathName).
  const CString strFolder = FolderOf(pszPathName);
  const std::vector<SPictureReference> rebased =
      strFolder != m_strReferenceFolder ? KRebasePictureReferences(GetRoot(), m_strReferenceFolder, strFolder)
                                        : std::vector<SPictureReference>();
  CSVGVectorEncoder encoder(&GetEncodeOptions());
  const int nResult = m_bCompressed ? encoder.EncodeToGzipFile(pszPathName, document.Get())
                                    : encoder.EncodeToFile(pszPathName, document.Get());
  KRestorePictureReferences(rebased);
  if (nResult != 0) return nResult;
  if (bClearModified) SetModifiedFlag(FALSE);
  return 0;
}

void CSorvaleDoc::SetPathName(const char* pszPathName, BOOL bAddToMRU) {
  CCoordinatedDocument::SetPathName(pszPathName, bAddToMRU);
  const CString strFolder = FolderOf(pszPathName);
  if (strFolder.IsEmpty() || strFolder == m_strReferenceFolder) return;
  const bool bRebased = !KRebasePictureReferences(GetRoot(), m_strReferenceFolder, strFolder).empty();
  m_strReferenceFolder = strFolder;
  // The text the source tab would show was exported with the old references.
  if (bRebased && !IsUncoordinated() && GetCoordinator()->GetHolder() == this) GetCoordinator()->ClearTransferCache();
}

BOOL CSorvaleDoc::DoSave(const char* pszPathName, BOOL bReplace) {
  std::string strPath = DefaultSaveName(pszPathName, bReplace != FALSE);
  const bool bChosen = !pszPathName || !*pszPathName;
  if (bChosen && !PromptSaveFileName(strPath, bReplace != FALSE)) return FALSE;
  bool bTakesName = bReplace != FALSE;
  if (!ConfirmSaveTarget(strPath, bChosen, bTakesName, *this)) return FALSE;
  // The file is replaced whole or not at all, so a failed save has nothing to delete; the
  // user hears about it once.
  const int nResult = SaveFile(strPath.c_str(), true);
  if (nResult != 0) {
    KReportSaveFailure(strPath, nResult);
    return FALSE;
  }
  if (bTakesName) SetPathName(strPath.c_str());
  if (bTakesName || strPath == m_strSeenPath) NoteFileSeen(strPath);
  return TRUE;
}

void CSorvaleDoc::NoteFileSeen(const std::string& strPath) {
  m_strSeenPath = strPath;
  m_seenFile = KGetFileIdentity(strPath);
}

namespace {

int AskUser(const std::string& strText, UINT nType) {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return IDCANCEL;
  return pHost->MessageBox(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr, strText, KGetApplicationName(), nType);
}

// The open drawing other than pExcept that holds the path, or null.
CDocument* OtherHolder(const std::string& strPath, const CDocument* pExcept) {
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->m_pDocManager ? pApp->m_pDocManager->FindDocument(strPath.c_str(), pExcept) : nullptr;
}

}  // namespace

bool CSorvaleDoc::ConfirmSaveTarget(std::string& rPath, bool bChosen, bool& rbReplace, CCoordinatedDocument& prompter) {
  for (;;) {
    // Two tabs on one file would each write over the other's saves.
    if (CDocument* pOther = OtherHolder(rPath, this)) {
      const std::string strAsk = rPath + "\n\nis open in another tab. Saved here too, the file would be shown in two tabs, and a save "
                                         "in either would write over the other's.\n\nClose the other tab and save this drawing "
                                         "there? (No saves nothing.)";
      if (AskUser(strAsk, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return false;
      // The other tab asks about its own unsaved changes; when it stays open, nothing is saved.
      POSITION pos = pOther->GetFirstViewPosition();
      CView* pView = pos ? pOther->GetNextView(pos) : nullptr;
      if (CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr) pFrame->SendMessage(WM_CLOSE);
      else pOther->OnCloseDocument();
      if (OtherHolder(rPath, this)) return false;
    }
    if (bChosen || rPath != m_strSeenPath || !KFileChangedSince(m_seenFile, KGetFileIdentity(rPath))) return true;
    const std::string strAsk = rPath + "\n\nhas changed on disk since this drawing was opened or last saved: another program or "
                                       "window has written or replaced it. Saving now would overwrite that.\n\n"
                                       "Yes: overwrite it with this drawing.\nNo: save this drawing under another name.\n"
                                       "Cancel: save nothing.";
    // Return saves nothing: overwriting another program's work takes a deliberate Yes.
    switch (AskUser(strAsk, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3)) {
      case IDYES: return true;
      case IDNO:
        if (!prompter.PromptSaveFileName(rPath, true)) return false;
        bChosen = true;
        rbReplace = true;
        break;
      default: return false;
    }
  }
}

void CSorvaleDoc::SetEncodeOptionsSource(EncodeOptionsSource pfn) { g_pfnEncodeOptions = pfn; }

const CEncodeOptions& CSorvaleDoc::GetEncodeOptions() {
  static const CEncodeOptions s_defaults;
  const CEncodeOptions* pOptions = g_pfnEncodeOptions ? g_pfnEncodeOptions() : nullptr;
  return pOptions ? *pOptions : s_defaults;
}

void CSorvaleDoc::SetUpdateCommandFactory(UpdateCommandFactory pfn) { g_pfnUpdateCommand = pfn; }

bool CSorvaleDoc::ApplyTransferData(VDocTransferData* pData) {
  auto* pText = dynamic_cast<CTextBufferTransferData*>(pData);
  if (!pText || pText->GetKind() != 0) return false;
  const std::vector<unsigned char>& bytes = pText->GetText();
  CSAXErrorCollection errors;
  TComPtr<VIVectorSVGDocument> decoded;
  const int nResult = DecodeSVGBuffer(bytes.data(), static_cast<int>(bytes.size()), &decoded, true, &errors,
                                      GetPathName().c_str());
  pText->GetErrors() = errors;
  if (nResult != kResultOk || !decoded) return false;
  CCommand* pCommand = g_pfnUpdateCommand ? g_pfnUpdateCommand(decoded.Get()) : nullptr;
  // A command that could not run leaves the old drawing: the text is not applied.
  return pCommand && DoCommand(pCommand, true);
}

BEGIN_MESSAGE_MAP(CSorvaleDoc, CCoordinatedDocument)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
  ON_COMMAND(ID_EDIT_HISTORY, OnEditCommandHistory)
  ON_UPDATE_COMMAND_UI(ID_EDIT_HISTORY, OnUpdateEditCommandHistory)
  ON_COMMAND(ID_FILE_REVERT, OnFileRevert)
  ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, OnUpdateFileRevert)
  ON_COMMAND(ID_WINDOW_DUPLICATE, OnWindowDuplicate)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_DUPLICATE, OnUpdateWindowDuplicate)
  ON_COMMAND(ID_EDIT_EFFECT, OnEditEffect)
  ON_UPDATE_COMMAND_UI(ID_EDIT_EFFECT, OnUpdateEditEffect)
  ON_COMMAND(ID_EDIT_EFFECT_SELECTION, OnEditEffect)
  ON_UPDATE_COMMAND_UI(ID_EDIT_EFFECT_SELECTION, OnUpdateEditEffect)
  ON_COMMAND(ID_APPLY_EFFECT, OnApplyEffect)
  ON_UPDATE_COMMAND_UI(ID_APPLY_EFFECT, OnUpdateApplyEffect)
  ON_COMMAND(ID_SAVE_EFFECT, OnSaveEffect)
  ON_UPDATE_COMMAND_UI(ID_SAVE_EFFECT, OnUpdateSaveEffect)
  ON_COMMAND_RANGE(11027, 11049, OnNodeCommand)
  ON_UPDATE_COMMAND_UI_RANGE(11027, 11049, OnUpdateNodeCommand)
END_MESSAGE_MAP()

namespace {
CSorvaleDoc::NodeCommandHandler g_pfnNodeCommands = nullptr;
}  // namespace

void CSorvaleDoc::SetNodeCommandHandler(NodeCommandHandler pfn) { g_pfnNodeCommands = pfn; }

void CSorvaleDoc::OnNodeCommand(UINT nID) {
  if (g_pfnNodeCommands) g_pfnNodeCommands(*this, nID, nullptr);
}

void CSorvaleDoc::OnUpdateNodeCommand(CCmdUI* pCmdUI) {
  if (g_pfnNodeCommands && pCmdUI) g_pfnNodeCommands(*this, pCmdUI->m_nID, pCmdUI);
}

namespace {

CSorvaleDoc::SFilterEditorHooks g_filterEditor;

}  // namespace

void CSorvaleDoc::SetFilterEditorHooks(const SFilterEditorHooks& hooks) { g_filterEditor = hooks; }

void CSorvaleDoc::OnEditEffect() {
  if (!g_filterEditor.pfnOpen || !m_pSelection || m_pSelection->GetChildCount() == 0) return;
  TComPtr<VIVectorObject> first;
  m_pSelection->GetChildAt(first, 0);
  if (first) g_filterEditor.pfnOpen(first.Get(), this);
}

namespace {

TComPtr<VIVectorObject> FirstChild(VIVectorObject* pSelection) {
  TComPtr<VIVectorObject> first;
  if (pSelection && pSelection->GetChildCount() > 0) pSelection->GetChildAt(first, 0);
  return first;
}

// Paint servers and filters take no effect of their own.
bool TakesEffect(VIVectorObject* pElement) {
  const int nType = pElement ? pElement->GetTypeId() : -1;
  return pElement && nType != kTypeLinearGradient && nType != kTypeRadialGradient && nType != kTypeFilter &&
         nType != kTypePattern;
}

}  // namespace

// Edit Effect edits the effect the first selected element has; the selection's own command
// opens the editor wherever Apply Effect may put an effect.
void CSorvaleDoc::OnUpdateEditEffect(CCmdUI* pCmdUI) {
  TComPtr<VIVectorObject> first = FirstChild(m_pSelection.Get());
  const bool bTarget = pCmdUI->m_nID == ID_EDIT_EFFECT_SELECTION ? TakesEffect(first.Get())
                                                                  : first && first->FindProperty(kAttrFilter, kPropertyKindAll);
  pCmdUI->Enable(g_filterEditor.pfnOpen && bTarget && m_nLoading == 0);
}

void CSorvaleDoc::OnUpdateApplyEffect(CCmdUI* pCmdUI) {
  TComPtr<VIVectorObject> first = FirstChild(m_pSelection.Get());
  pCmdUI->Enable(g_filterEditor.pfnApplyEffect && TakesEffect(first.Get()) && m_nLoading == 0);
}

void CSorvaleDoc::OnApplyEffect() {
  TComPtr<VIVectorObject> first = FirstChild(m_pSelection.Get());
  if (g_filterEditor.pfnApplyEffect && first) g_filterEditor.pfnApplyEffect(first.Get(), this);
}

void CSorvaleDoc::OnUpdateSaveEffect(CCmdUI* pCmdUI) {
  TComPtr<VIVectorObject> first = FirstChild(m_pSelection.Get());
  pCmdUI->Enable(g_filterEditor.pfnSaveEffect && first && m_pSelection->GetChildCount() == 1 &&
                 (first->GetTypeId() == kTypeFilter || first->FindProperty(kAttrFilter, kPropertyKindAll)));
}

void CSorvaleDoc::OnSaveEffect() {
  TComPtr<VIVectorObject> first = FirstChild(m_pSelection.Get());
  if (g_filterEditor.pfnSaveEffect && first && m_pSelection->GetChildCount() == 1) g_filterEditor.pfnSaveEffect(first.Get());
}

BOOL CSorvaleDoc::SaveModified() {
  if (g_filterEditor.pfnHasModified && g_filterEditor.pfnHasModified(this)) {
    VUiHost* pHost = KGetUiHost();
    if (!pHost) return FALSE;
    const std::string strTitle = GetTitle();
    std::string strText = KLoadString(IDS_UNSAVED_FILTERS);
    if (const size_t nAt = strText.find("%s"); nAt != std::string::npos) strText.replace(nAt, 2, strTitle);
    const int nAnswer = pHost->MessageBox(nullptr, strText, KGetApplicationName(), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (nAnswer != IDYES && nAnswer != IDNO) return FALSE;
    if (g_filterEditor.pfnClose) g_filterEditor.pfnClose(this, nAnswer == IDYES);
  }
  return CCoordinatedDocument::SaveModified();
}

void CSorvaleDoc::OnUpdateFileRevert(CCmdUI* pCmdUI) {
  pCmdUI->Enable(IsModified() && m_nLoading == 0 && !GetPathName().empty());
}

void CSorvaleDoc::OnFileRevert() {
  if (!IsModified() || GetPathName().empty()) return;
  VUiHost* pHost = KGetUiHost();
  if (pHost && pHost->MessageBox(nullptr, KLoadString(IDS_REVERT_QUESTION), KGetApplicationName(), MB_YESNO) == IDNO)
    return;
  const std::string strPath = GetPathName();
  ++m_nLoading;
  if (RefusedAsUnreadable(strPath.c_str())) {
    --m_nLoading;
    return;
  }
  // Held, so that a new document cannot take the old one's address.
  const TComPtr<VIVectorSVGDocument> before = m_pDocument;
  const SFileIdentity seen = KGetFileIdentity(strPath);
  const int nResult = LoadFile(strPath.c_str());
  --m_nLoading;
  if (nResult == 0 && m_pDocument.Get() != before.Get()) {
    // The history's steps hold elements of the tree just replaced.
    m_pHistory->Clear();
    SetModifiedFlag(FALSE);
    m_strSeenPath = strPath;
    m_seenFile = seen;
  }
  InvalidateAll();
  RefreshViews();
}

void CSorvaleDoc::OnUpdateWindowDuplicate(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nLoading == 0); }

void CSorvaleDoc::OnWindowDuplicate() {
  if (m_nLoading != 0) {
    if (VUiHost* pHost = KGetUiHost()) pHost->MessageBeep(static_cast<UINT>(-1));
    return;
  }
  CDocTemplate* pTemplate = GetDocTemplate();
  if (!pTemplate) return;
  g_pDuplicateSource = this;
  pTemplate->OpenDocumentFile(nullptr, TRUE);
  g_pDuplicateSource = nullptr;
}

// The palettes and the application's listeners hear that the drawing goes away.
void CSorvaleDoc::OnCloseDocument() {
  // Filter editors opened from this drawing go with it (their changes were asked about).
  if (g_filterEditor.pfnClose) g_filterEditor.pfnClose(this, false);
  BroadcastDocFocusChange(this, false, true);
  if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) pBroadcaster->Broadcast(kBroadcastDocClosing, 0);
  CCoordinatedDocument::OnCloseDocument();
}

VDocTransferData* CSorvaleDoc::CreateTransferData(int nKind) {
  if (nKind != 0 || !m_pDocument) return nullptr;
  TComPtr<VIVectorObject> document;
  document.QueryFrom(m_pDocument.Get());
  CSVGVectorEncoder encoder(&GetEncodeOptions());
  std::vector<BYTE> text;
  {
    CArchive archive(text, CArchive::store);
    if (encoder.EncodeToArchive(archive, document.Get()) != 0) return nullptr;
  }
  if (text.empty()) return nullptr;
  return new CTextBufferTransferData(std::move(text));
}
