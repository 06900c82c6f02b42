/*
 * Fills an import and an export format list from tables of ids, then reads picture files with the
 * help of the import list. The hook is set first, because loading the lists takes the user's
 * extensions from its profile, and the lists are loaded before a read, because detection and
 * decoding look formats up there. A read sets up a conduit and a request, lets Decode settle the
 * format and run the decoder, and ends the conduit with Abort or Finish. Live instances share one
 * registry, from which GetCurrent takes the newest. Two free functions read and write whole files.
 */
#include "raster/fileformat/CFileUtility.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/CKgvReadConduit.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

// Handed to the global memory calls together with __LINE__ to name the place of the call.
constexpr const char kSource[] = "raster/fileformat/CFileUtility";
// Room for one library text; for a format that is the description, a "|" and the extension list.
constexpr int kFormatTextLength = 120;

enum : int { kListImport = 1, kListExport = 2, kListBoth = 3 };

// What the library can do with one format: the lists it goes into and its options flag.
// AddFormatsFromTable fails for an id that has no row, so a new id in a format table needs a row
// here too, unless IsFilterDllId covers it.
struct SCapability {
  int nId;
  int nLists;
  bool bOptions;
};

constexpr SCapability kCapabilities[] = {
    {1, kListBoth, true},    {3, kListBoth, false},   {4, kListBoth, false},   {5, kListImport, false},
    {6, kListBoth, true},    {7, kListBoth, false},   {8, kListBoth, true},    {9, kListBoth, true},
    {10, kListBoth, true},   {11, kListBoth, true},   {12, kListBoth, false},  {14, kListImport, false},
    {15, kListImport, false}, {17, kListBoth, true},  {18, kListImport, false}, {19, kListBoth, true},
    {20, kListBoth, true},   {21, kListBoth, false},  {22, kListBoth, true},   {23, kListImport, false},
    {24, kListBoth, true},   {25, kListBoth, true},   {26, kListBoth, false},  {27, kListBoth, false},
    {28, kListBoth, true},   {29, kListBoth, true},   {30, kListBoth, false},  {31, kListBoth, true},
    {32, kListBoth, false},  {33, kListBoth, true},   {34, kListBoth, true},   {35, kListBoth, true},
    {36, kListBoth, true},   {37, kListBoth, false},  {38, kListBoth, true},   {39, kListBoth, true},
    {100, kListImport, false}, {101, kListImport, false}, {102, kListImport, false}, {104, kListImport, false},
    {105, kListImport, false}, {106, kListImport, false}, {107, kListImport, false}, {108, kListImport, false},
    {109, kListBoth, false}};

// 501 and 506 are left out of the range: 503 is skipped by AddFormatsFromTable, while 501 would be
// looked up in kCapabilities, has no row there and makes the load fail.
bool IsFilterDllId(int nId) { return nId >= 500 && nId <= 508 && nId != 501 && nId != 506; }

// The list is built on first use, so an instance that is itself a global can register whatever the
// order of initialization. It holds plain pointers and owns nothing.
std::vector<CFileUtility*>& LiveInstances() {
  static std::vector<CFileUtility*> s_instances;
  return s_instances;
}

// nSize must be at least 1, since nSize - 1 would wrap around at 0. A null text gives an empty
// one, and a long text is cut: "abcdef" into 4 bytes becomes "abc".
void CopyText(char* pszOut, std::size_t nSize, const char* pszText) {
  std::size_t n = pszText ? std::min(std::strlen(pszText), nSize - 1) : 0;
  if (n) std::memcpy(pszOut, pszText, n);
  pszOut[n] = '\0';
}

}  // namespace

// The ids from 500 up in this table are all filter ids, so AddFormatsFromTable passes over them;
// the others each have a row in kCapabilities. The order here does not set the order in the
// dialog, because the lists sort their formats by text.
const int kFullFormatList[] = {104, 105, 100, 106, 6,  4,  3,  1,  5,  7,  8,  10, 11, 12, 17, 18,
                               19,  20,  21,  23,  24, 26, 32, 33, 35, 36, 37, 38, 30, 22, 25, 29,
                               28,  14,  15,  27,  9,  31, 34, 500, 502, 503, 504, 505, 507, 508};
const int kFullFormatListCount = static_cast<int>(sizeof kFullFormatList / sizeof kFullFormatList[0]);
// 500 and 503 are passed over as filter ids, so this table yields three formats: 7, 37 and 31.
const int kVectorImportList[] = {7, 37, 31, 500, 503};
const int kVectorImportListCount = static_cast<int>(sizeof kVectorImportList / sizeof kVectorImportList[0]);

CFileUtility::CFileUtility() { LiveInstances().push_back(this); }

// The instance is removed wherever it stands, so instances may end in any order. With A, B and C
// alive, ending B leaves C current, and ending C then makes A current.
CFileUtility::~CFileUtility() {
  std::vector<CFileUtility*>& live = LiveInstances();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  m_importList.Empty();
  m_exportList.Empty();
}

CFileUtility* CFileUtility::GetCurrent() {
  std::vector<CFileUtility*>& live = LiveInstances();
  return live.empty() ? nullptr : live.back();
}

// Both lists keep the plain pointer, so the hook must outlive their use of it. It has to be set
// before LoadFormatLists, whose second pass finds no user extensions without it.
int CFileUtility::SetFileFmtHook(vcFileFmtAppHook* pHook) {
  if (!pHook) return KMakeError(kResultBadArgument);
  m_importList.SetHook(pHook);
  m_exportList.SetHook(pHook);
  return kResultOk;
}

// Afterwards the lists have no table, so LoadFormatLists must run again before the next read.
void CFileUtility::ResetFormatLists() {
  m_importList.Empty();
  m_exportList.Empty();
  m_nListFlags = 0;
  m_bReportAllWarnings = true;
}

// CFileUtility - Format lists
// ====================================================================================

int CFileUtility::LoadFormatLists(const int* pIds, int nCount, int nFlags, int /*nReserved*/,
                                  const char* /*pszIniSection*/) {
  // The tables come first because Lock gives false for a list without one.
  for (CFileFormat* pList : {&m_importList, &m_exportList}) {
    int nResult = pList->AllocTable();
    if (nResult != kResultOk) return nResult;
  }
  if (!m_importList.Lock()) return KMakeError(kResultOutOfMemory);
  if (!m_exportList.Lock()) {
    m_importList.Unlock();
    return KMakeError(kResultOutOfMemory);
  }
  m_nListFlags = nFlags;
  int nResult = kResultOk;
  // The first pass gives every format its library extensions, the second applies the user's. In a
  // single pass a user extension could be checked before its real owner, later in the table, was
  // known.
  if (pIds && nCount > 0) nResult = AddFormatsFromTable(pIds, nCount, 1);
  if (nResult == kResultOk && pIds && nCount > 0) nResult = AddFormatsFromTable(pIds, nCount, 2);
  // Only the import list gets the all-files text. With no ids at all, that text is the only thing
  // loaded.
  if (nResult == kResultOk) {
    char szAllFiles[kFormatTextLength];
    LoadKFFFilterString(kAllFilesTextId, szAllFiles, sizeof szAllFiles);
    m_importList.PrependFilterText(szAllFiles);
  }
  m_importList.Unlock();
  m_exportList.Unlock();
  // An error while filling empties both lists, so a caller does not meet a half-filled one.
  if (nResult != kResultOk) {
    m_importList.Empty();
    m_exportList.Empty();
  }
  return nResult;
}

int CFileUtility::AddFormatsFromTable(const int* pIds, int nCount, int nPass) {
  for (int i = 0; i < nCount; ++i) {
    int nId = pIds[i];
    // Formats of graphics filter programs are not offered: their filters do not run here.
    if (IsFilterDllId(nId)) continue;
    const SCapability* pRow = nullptr;
    for (const SCapability& c : kCapabilities)
      if (c.nId == nId) pRow = &c;
    // One unknown id ends the whole load instead of being skipped.
    if (!pRow) return KMakeError(kResultBadArgument);
    int nResult = AddLibraryFormat(nId, pRow->nLists, pRow->bOptions, nPass);
    if (nResult != kResultOk) return nResult;
  }
  return kResultOk;
}

// A format for both directions is added to each list under kFormatBoth, and the export list is not
// touched when the import list refuses it.
int CFileUtility::AddLibraryFormat(int nFormatId, int nLists, bool bOptions, int nPass) {
  char szText[kFormatTextLength];
  LoadKFFFilterString(nFormatId, szText, sizeof szText);
  if (nLists == kListImport) return AddFormatEntry(m_importList, szText, nFormatId, kFormatImport, bOptions, nPass);
  if (nLists == kListExport) return AddFormatEntry(m_exportList, szText, nFormatId, kFormatExport, bOptions, nPass);
  int nResult = AddFormatEntry(m_importList, szText, nFormatId, kFormatBoth, bOptions, nPass);
  if (nResult != kResultOk) return nResult;
  return AddFormatEntry(m_exportList, szText, nFormatId, kFormatBoth, bOptions, nPass);
}

// The library text is cut at its first bar: "TIFF Format|tif;tiff" gives the description "TIFF
// Format" and the list ".tif;.tiff;". A text without a bar is refused. The description is also the
// profile key in the second pass.
int CFileUtility::AddFormatEntry(CFileFormat& list, const char* pszText, int nFormatId, int nDirection, bool bOptions,
                                 int nPass) {
  CString strText = pszText;
  int nBar = strText.Find('|');
  if (nBar < 0) return KMakeError(kResultBadArgument);
  CString strDescription = strText.Left(nBar);
  CString strExtensions = NormalizeExtensionList(strText.Mid(nBar + 1).c_str());
  // The empty default makes the first library extension the format's default.
  if (nPass == 1)
    return list.AddFormat(nFormatId, kFormatKindLibrary, nDirection, bOptions, strDescription.c_str(), "",
                          strExtensions.c_str(), "");
  CString strDefault, strExtras;
  list.ReadExtensionsFromProfile(strDescription.c_str(), &strDefault, &strExtras);
  if (strDefault.IsEmpty() && strExtras.IsEmpty()) return kResultOk;
  // Normalizing adds the dot and the closing semicolon, so the user's default can be joined to the
  // library's list: ".tif;" and "ftx" give ".tif;.ftx;". The extras go in separately as secondary
  // extensions.
  CString strDefaultList = NormalizeExtensionList(strDefault.c_str());
  return list.ChangeExtensions(nFormatId, strDescription.c_str(), strDefault.c_str(),
                               (strExtensions + strDefaultList).c_str(), strExtras.c_str());
}

// CFileUtility - Reading pictures
// ====================================================================================

int CFileUtility::PrepareRequest(tSFILEREQUEST* pRequest, const char* pszFileName, int nFormatId, void* hOwnerWindow,
                                 void* hInstance, const char* pszCaption, const SProgressRecord* pProgress,
                                 const char* pszSecondFileName) {
  // A longer name would be cut to another file's.
  if (pszFileName && std::strlen(pszFileName) > sizeof pRequest->szFileName - 1) return KMakeError(kResultBadArgument);
  if (pszSecondFileName && std::strlen(pszSecondFileName) > sizeof pRequest->szSecondFileName - 1)
    return KMakeError(kResultBadArgument);
  CopyText(pRequest->szFileName, sizeof pRequest->szFileName, pszFileName);
  // Without a second name the first one is used twice; when both are null, both fields become
  // empty.
  CopyText(pRequest->szSecondFileName, sizeof pRequest->szSecondFileName,
           pszSecondFileName && *pszSecondFileName ? pszSecondFileName : pszFileName);
  // The format id lives in the conduit, not in the request, so InitRequest must have tied the two
  // together before this. An id of 0 leaves detection to Decode.
  int nResult = CallConduitEntry<kConduitSetFormatId>(pRequest->pConduit, nFormatId);
  if (nResult != kResultOk) return nResult;
  pRequest->hOwnerWindow = hOwnerWindow;
  pRequest->hInstance = hInstance;
  CopyText(pRequest->szCaption, sizeof pRequest->szCaption, pszCaption);
  // With no object and both flags set, OpenRequestFile makes the file object from the name and
  // CloseRequestFile deletes it.
  pRequest->pFile = nullptr;
  pRequest->bMayOpenByName = 1;
  pRequest->bOwnsFile = 1;
  if (pProgress) pRequest->progress = *pProgress;
  return kResultOk;
}

// Settles the format id, fills the decode report, then opens, decodes and closes. The early
// returns come before a file object is made here, so they have nothing to close. Ending the
// conduit is left to the caller.
int CFileUtility::Decode(tSFILEREQUEST* pRequest) {
  SDecodeReport localReport{};
  localReport.nSize = kDecodeReportTag;
  localReport.nLayerModePixels = 3;
  localReport.nLayerModeOther = 3;
  const SConduit* pConduit = pRequest->pConduit;

  std::int32_t nFormatId = 0;
  int nResult = CallConduitEntry<kConduitGetFormatId>(pConduit, &nFormatId);
  if (nResult != kResultOk) return nResult;
  // Detection goes by the name when there is one, otherwise by the content of the request's file
  // object.
  if (nFormatId == 0) {
    if (pRequest->szFileName[0])
      nFormatId = m_importList.GetFileFormat(pRequest->szFileName, 0);
    else
      nFormatId = m_importList.DetectFormat(pRequest->pFile, 0);
    if (nFormatId == 0) return KMakeError(kResultFormatUnknown);
    // OpenRequestFile and DecodeRequest ask the conduit for the id, so a detected one has to be
    // stored there.
    nResult = CallConduitEntry<kConduitSetFormatId>(pConduit, static_cast<int>(nFormatId));
    if (nResult != kResultOk) return nResult;
  }

  SDecodeReport* pReport = m_pReport ? m_pReport : &localReport;
  pReport->nFormatId = nFormatId;
  const bool bPixels = CallConduitEntry<kConduitWantsThumbnail>(pConduit) || CallConduitEntry<kConduitWantsPixels>(pConduit);
  pReport->bWantsPixels = bPixels ? 1 : 0;
  // Mode 3 means that the format decides: PSD and QRT get 2 when pixels are wanted and 1 when not,
  // other formats get 0. Any other mode set in the report is used as it is.
  int nMode = bPixels ? pReport->nLayerModePixels : pReport->nLayerModeOther;
  if (nMode == 3)
    nMode = (nFormatId == keFileFormatPSD || nFormatId == keFileFormatQRT) ? (bPixels ? 2 : 1) : 0;
  pReport->nLayerMode = nMode;
  // A report from m_pReport may still hold the count of an earlier read.
  pReport->nWarningCount = 0;
  CallConduitEntry<kConduitAttachDecodeReport>(pConduit, pReport);

  // DecodeBuiltin already turns its own exceptions into results; this catches those of the steps
  // around it, so that the file is still closed below.
  try {
    nResult = m_importList.OpenRequestFile(pRequest);
    if (nResult == kResultOk) nResult = m_importList.DecodeRequest(pRequest, true);
  } catch (const CKException& e) {
    nResult = KMakeError(e.GetErrorCode());
  } catch (...) {
    nResult = KMakeError(kResultXmlParseErrors);
  }
  m_importList.CloseRequestFile(pRequest);
  return nResult;
}

// Reads a picture into *phDib. The format id works both ways: a value other than 0 names the
// format, 0 or a null pointer asks for detection, and the id used is returned when decoding
// succeeds. On failure the caller's id stays as it was.
int CFileUtility::ReadImageFile(SFormatOptions* pOptions, HGLOBAL* phDib, const char* pszFileName, int* pnFormatId,
                                void* hOwnerWindow, void* hInstance, const char* pszCaption,
                                const SProgressRecord* pProgress, const char* pszSecondFileName) {
  // The slot must be empty: a failed read frees whatever the slot holds.
  if (!phDib || *phDib) return KMakeError(kResultBadArgument);
  CKgvReadConduit conduit;
  tSFILEREQUEST request;
  int nResult = m_importList.InitRequest(&request, &conduit, nullptr);
  if (nResult != kResultOk) return nResult;
  SFormatOptions localOptions{};
  localOptions.nSize = kFormatOptionsTag;
  SFormatOptions* pUsed = pOptions ? pOptions : &localOptions;
  conduit.SetKeepOptions(pUsed->bKeepOptions == 0);
  nResult = conduit.SetupImage(pUsed, phDib);
  if (nResult == kResultOk)
    nResult = PrepareRequest(&request, pszFileName, pnFormatId ? *pnFormatId : 0, hOwnerWindow, hInstance, pszCaption,
                             pProgress, pszSecondFileName);
  if (nResult == kResultOk) nResult = Decode(&request);
  if (nResult != kResultOk) {
    conduit.Abort();
    return nResult;
  }
  if (pnFormatId) *pnFormatId = pUsed->nFormatId;
  return conduit.Finish();
}

// Needs a thumbnail slot, an info record or both. The thumbnail request goes to InitRequest even
// when only the info is wanted, so this read fails without a hook. As in ReadImageFile, an id of 0
// on entry asks for detection.
int CFileUtility::ReadImageFileInfo(SImageFileInfo* pInfo, HGLOBAL* phThumbnail, const SThumbnailSize* pSize,
                                    const char* pszFileName, int* pnFormatId, void* hOwnerWindow, void* hInstance,
                                    const char* pszCaption, const SProgressRecord* pProgress) {
  if ((!phThumbnail && !pInfo) || !pszFileName || !*pszFileName || !pnFormatId || !hOwnerWindow || !pszCaption ||
      !*pszCaption)
    return KMakeError(kResultBadArgument);
  // Stands in when the caller wants only the thumbnail, since the format id is taken from this
  // record at the end.
  SImageFileInfo localInfo;
  SImageFileInfo* pUsedInfo = pInfo ? pInfo : &localInfo;
  PrepareImageFileInfo(pUsedInfo);
  CKgvReadConduit conduit;
  tSFILEREQUEST request;
  SThumbnailRequest thumbnail{};
  int nResult = m_importList.InitRequest(&request, &conduit, &thumbnail);
  if (nResult != kResultOk) return nResult;
  SFormatOptions options{};
  options.nSize = kFormatOptionsTag;
  // Must come after InitRequest, which sets 200 x 200 at 8 bits, and before SetupThumbnail. A null
  // or wrongly tagged size keeps those defaults.
  if (pSize && pSize->nSize == kThumbnailSizeTag) {
    thumbnail.nWidth = pSize->nWidth;
    thumbnail.nHeight = pSize->nHeight;
    thumbnail.nBits = pSize->nBits;
  }
  nResult = phThumbnail ? conduit.SetupThumbnail(&options, phThumbnail, &thumbnail, pUsedInfo)
                        : conduit.SetupInfoOnly(&options, pUsedInfo);
  if (nResult == kResultOk)
    nResult = PrepareRequest(&request, pszFileName, *pnFormatId, hOwnerWindow, hInstance, pszCaption, pProgress, "");
  if (nResult == kResultOk) nResult = Decode(&request);
  if (nResult != kResultOk) {
    conduit.Abort();
    return nResult;
  }
  // The id is picked after Finish, from the info record first and from the options when that holds
  // 0. It is stored even when Finish reports an error.
  nResult = conduit.Finish();
  *pnFormatId = pUsedInfo->options.nFormatId ? pUsedInfo->options.nFormatId : options.nFormatId;
  return nResult;
}

// Whole files
// ====================================================================================

bool ReadFileToBuffer(const char* pszPath, HGLOBAL* phBuffer, std::uint32_t* pnSize) {
  // The outputs are cleared first, so a failed read leaves a null buffer and size 0. An empty file
  // succeeds with the same values, which makes the return value the only way to tell them apart. A
  // buffer that is returned belongs to the caller.
  if (!pszPath || !phBuffer || !pnSize) return false;
  *phBuffer = nullptr;
  *pnSize = 0;
  CKFileDisk file(pszPath);
  HGLOBAL hBuffer = nullptr;
  try {
    file.Open(kFileOpenRead);
    std::uint64_t nSize = file.GetFileSize();
    // Keeps the later casts to 32 bits exact; 4294967294 bytes is the largest size let through.
    if (nSize > 0xFFFFFFFEull) throw CKException(kResultOutOfMemory);
    if (nSize > 0) {
      hBuffer = KML_GlobalAlloc(GMEM_MOVEABLE, static_cast<std::uint32_t>(nSize), kSource, __LINE__);
      void* p = hBuffer ? KML_GlobalLock(hBuffer, kSource, __LINE__) : nullptr;
      if (!p) throw CKException(kResultOutOfMemory);
      std::size_t nRead = file.Read(p, static_cast<std::size_t>(nSize));
      KML_GlobalUnlock(hBuffer, kSource, __LINE__);
      // A short read counts as a failure. The block is unlocked before this test, so the handler
      // frees an unlocked one.
      if (nRead != nSize) throw CKException(kResultBadArgument);
    }
    // Closing comes before the outputs are set, so an exception here still leaves them cleared.
    file.Close();
    *phBuffer = hBuffer;
    *pnSize = static_cast<std::uint32_t>(nSize);
    return true;
  } catch (const CKException&) {
    file.Close();
    if (hBuffer) KML_GlobalFree(hBuffer, kSource, __LINE__);
    return false;
  }
}

// A null path gives false without calling KReplaceFile.
bool WriteBufferToFile(const char* pszPath, const void* pBuffer, std::uint32_t nSize) {
  return pszPath && KReplaceFile(pszPath, pBuffer, nSize);
}
