#include "app/doc/CSorvaleDoc.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/notify/AppUIHints.h"
#include "app/res/AppStrings.h"
#include "platform/CArchive.h"
#include "platform/StringTable.h"
#include "platform/ErrorMessage.h"
#include "platform/KResult.h"
#include "platform/files/KPrivateTemp.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "raster/fileformat/CFileUtility.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/writer/CCompression.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/GzipCoding.h"

IMPLEMENT_DYNCREATE(CSorvaleDoc, CCoordinatedDocument)

namespace {

CKLength g_newWidth(500, 0);
CKLength g_newHeight(500, 0);

// The suffixes that decide whether a save is compressed, tried in order.
struct SSuffix {
  const char* pszSuffix;
  bool bCompressed;
};
constexpr SSuffix kSaveSuffixes[] = {{".svg", false}, {".svgz", true}, {".svg.gz", true}};

void ForceDeleteFile(const std::string& strPath) {
  if (strPath.empty()) return;
  std::error_code ec;
  std::filesystem::permissions(strPath, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  std::filesystem::remove(strPath, ec);
}

// The result of an open whose compressed file could not be inflated (no temporary file, or bad
// gzip data); 202 is what the user is shown.
constexpr int kResultInflateFailed = 118;

// The decoder takes a 32-bit length: larger files are not read.
constexpr size_t kMaxDocumentBytes = static_cast<size_t>(INT_MAX);

}  // namespace

CSorvaleDoc::CSorvaleDoc() {
  AddTransferKind(0);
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

CSorvaleDoc::~CSorvaleDoc() = default;

void CSorvaleDoc::SetDOMDocument(VIVectorSVGDocument* pDocument) {
  m_pDocument = pDocument;
  m_pRoot = m_pDocument ? m_pDocument->GetRootSVGElement() : TComPtr<VIVectorObject>();
}

int CSorvaleDoc::AttachParsedDocument(VIVectorSVGDocument* pDocument) {
  SetDOMDocument(pDocument);
  return 0;
}

void CSorvaleDoc::GetDocumentSize(double& dWidth, double& dHeight) const {
  dWidth = dHeight = 500;
  TComPtr<VIVectorViewportGroup> viewport;
  if (m_pRoot) viewport.QueryFrom(m_pRoot.Get());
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
  TComPtr<VIVectorViewportGroup> viewport;
  if (m_pRoot) viewport.QueryFrom(m_pRoot.Get());
  if (viewport) {
    viewport->SetWidth(g_newWidth);
    viewport->SetHeight(g_newHeight);
  }
  return TRUE;
}

int CSorvaleDoc::Report(int nCode) {
  KelmLibErrorMessage(nullptr, nCode);
  return nCode;
}

// A file that cannot be opened, or that opens but cannot be read (a folder, an I/O error), is
// reported and fails the open; it never becomes an empty drawing that Save would write over it.
BOOL CSorvaleDoc::OnOpenDocument(const char* pszPathName) {
  ++m_nLoading;
  std::FILE* pFile = pszPathName ? std::fopen(pszPathName, "rb") : nullptr;
  struct stat st {};
  const bool bRegular = pFile && ::fstat(::fileno(pFile), &st) == 0 && S_ISREG(st.st_mode);
  if (pFile) std::fclose(pFile);
  if (!bRegular) {
    --m_nLoading;
    VUiHost* pHost = KGetUiHost();
    const std::string strText = KLoadString(IDP_FAILED_TO_OPEN_DOC) + "\n" + (pszPathName ? pszPathName : "");
    if (pHost) pHost->MessageBox(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr, strText, KGetApplicationName(), MB_OK);
    return FALSE;
  }
  const int nResult = LoadFile(pszPathName);
  --m_nLoading;
  if (nResult != 0) return FALSE;
  BroadcastDomChange(nullptr, kDomPropertiesChanged);
  return TRUE;
}

int CSorvaleDoc::LoadFile(const char* pszPathName) {
  if (!pszPathName) return Report(kResultFailed);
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
    if (coder.Decompress() != 0) {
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
  if (ec || nSize > kMaxDocumentBytes || KReadWholeFile(strRead.c_str(), text, kMaxDocumentBytes) != 0) {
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
  if (nResult == kResultOk) return AttachParsedDocument(decoded.Get());
  if (nResult == kResultXmlParseErrors) {
    // Text that was read but did not decode (the decoder has reported why): an empty 640 x 480
    // drawing, and the frame is asked to show the text and its problems.
    SetRootSize(640, 480);
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pCoordinator))
      pFrame->SendMessage(WM_SHOWSOURCEERRORS, 1, reinterpret_cast<LPARAM>(pErrors));
    return 0;
  }
  return Report(nResult);
}

BOOL CSorvaleDoc::OnSaveDocument(const char* pszPathName) { return SaveFile(pszPathName, true) == 0 ? TRUE : FALSE; }

int CSorvaleDoc::SaveFile(const char* pszPathName, bool bClearModified) {
  if (!pszPathName || !m_pDocument) return kResultFailed;
  const std::string strPath = pszPathName;
  for (const SSuffix& suffix : kSaveSuffixes) {
    const std::string strSuffix = suffix.pszSuffix;
    if (strPath.size() > strSuffix.size() && strPath.compare(strPath.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0) {
      m_bCompressed = suffix.bCompressed;
      break;
    }
  }
  TComPtr<VIVectorObject> document;
  document.QueryFrom(m_pDocument.Get());
  CEncodeOptions options;
  CSVGVectorEncoder encoder(&options);
  const int nResult = m_bCompressed ? encoder.EncodeToGzipFile(pszPathName, document.Get())
                                    : encoder.EncodeToFile(pszPathName, document.Get());
  if (nResult != 0) return nResult;
  if (bClearModified) SetModifiedFlag(FALSE);
  return 0;
}

// The palettes and the application's listeners hear that the drawing goes away.
void CSorvaleDoc::OnCloseDocument() {
  BroadcastDocFocusChange(this, false, true);
  if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) pBroadcaster->Broadcast(kBroadcastDocClosing, 0);
  CCoordinatedDocument::OnCloseDocument();
}

VDocTransferData* CSorvaleDoc::CreateTransferData(int nKind) {
  if (nKind != 0 || !m_pDocument) return nullptr;
  TComPtr<VIVectorObject> document;
  document.QueryFrom(m_pDocument.Get());
  CEncodeOptions options;
  CSVGVectorEncoder encoder(&options);
  std::vector<BYTE> text;
  {
    CArchive archive(text, CArchive::store);
    if (encoder.EncodeToArchive(archive, document.Get()) != 0) return nullptr;
  }
  if (text.empty()) return nullptr;
  return new CTextBufferTransferData(std::move(text));
}
