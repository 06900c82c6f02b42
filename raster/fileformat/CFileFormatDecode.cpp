// CFileFormat: the decode road of one read. The request names the file and the conduit; the
// format id comes from the conduit; the decoder is the one of the id's entry.

#include <cstring>
#include <memory>

#include "raster/fileformat/CFileFormat.h"
#include "raster/fileformat/CFormatOptionKeys.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/CKgvReadConduit.h"
#include "raster/fileformat/KffLibrary.h"
#include "raster/fileformat/VFileFmtAppHook.h"

namespace {

using FDecoder = int (*)(tSFILEREQUEST*);

// DecodeBuiltin walks these rows from the top and calls the decoder of the first matching id, so
// one decoder can serve several ids: 1 and 6 both lead to DecodeBMP. An id that needs options or a
// choice before decoding belongs in the switch there, because a matching row returns before the
// switch is reached.
struct SDecoderRow {
  int nId;
  FDecoder pfnDecoder;
};

// Ids whose decoder needs nothing first.
constexpr SDecoderRow kDecoders[] = {
    {1, DecodeBMP},   {3, DecodeCLP},  {4, DecodeCUT},  {5, DecodeDCX},  {6, DecodeBMP},   {7, DecodeEMF},
    {9, DecodeFPX},   {10, DecodeGIF}, {11, DecodeIFF}, {12, DecodeIMG}, {17, DecodeJPG},  {18, DecodeKDC},
    {19, DecodeIFF},  {20, DecodeMAC}, {21, DecodeMSP}, {22, DecodePXM}, {23, DecodePCD},  {24, DecodePCX},
    {25, DecodePXM},  {27, DecodePICT}, {29, DecodePXM}, {30, DecodePSD}, {31, DecodeQRT}, {32, DecodeRAS},
    {34, DecodeSCT},  {35, DecodeTGA}, {36, DecodeTIF}, {37, DecodeWMF}, {39, DecodeRGB}};

// The record is zeroed and tagged before the conduit gets it, so a field that the conduit leaves
// alone reads as 0.
int GetConduitOptions(tSFILEREQUEST* pRequest, SFormatOptions* pOptions) {
  std::memset(pOptions, 0, sizeof *pOptions);
  pOptions->nSize = kFormatOptionsTag;
  return CallConduitEntry<kConduitGetDescription>(pRequest->pConduit, pOptions);
}

// Writes the id even when the conduit reports an error, so callers test the result before they use
// it.
int ConduitFormatId(tSFILEREQUEST* pRequest, int* pnFormatId) {
  std::int32_t nFormatId = 0;
  int nResult = CallConduitEntry<kConduitGetFormatId>(pRequest->pConduit, &nFormatId);
  *pnFormatId = nFormatId;
  return nResult;
}

// For these ids OpenRequestFile makes the file object but does not open it, so it neither notices
// a missing file nor checks for an empty one. 506 is the gap in the range: 505, 507 and 600 give
// true, while 506 gives false and goes through the size check.
bool NeedsOnlyTheName(int nFormatId) {
  return nFormatId == keFileFormatCUT || nFormatId == keFileFormatFPX || nFormatId == keFileFormatPCD ||
         (nFormatId >= 500 && nFormatId <= 505) || nFormatId == 507 || nFormatId >= 508;
}

}  // namespace

// Has to run before the other fields of the request are filled, since it wipes the whole record.
// The hook is asked only when a thumbnail is wanted. A caller that wants another thumbnail size
// overwrites the defaults afterwards, as ReadImageFileInfo does.
int CFileFormat::InitRequest(tSFILEREQUEST* pRequest, SConduit* pConduit, SThumbnailRequest* pThumbnail) {
  if (!pRequest || !pConduit) return KMakeError(kResultBadArgument);
  std::memset(pRequest, 0, sizeof *pRequest);
  pRequest->nSize = kFileRequestTag;
  pRequest->pConduit = pConduit;
  if (pThumbnail) {
    const RGBQUAD* pPalette = nullptr;
    HGLOBAL hInverseMap = nullptr;
    if (!m_pHook) return KMakeError(kResultBadArgument);
    int nResult = m_pHook->GetStandardPalette(&pPalette);
    if (nResult == kResultOk) nResult = m_pHook->GetInverseColorMap(&hInverseMap);
    // Both values are fetched before either is stored, so a failing hook leaves the thumbnail
    // request as it was.
    if (nResult != kResultOk) return nResult;
    pThumbnail->pPalette = pPalette;
    pThumbnail->hInverseMap = hInverseMap;
    pThumbnail->nBits = 8;
    pThumbnail->nWidth = 200;
    pThumbnail->nHeight = 200;
  }
  return kResultOk;
}

// Opens the file once to read its size and closes it again, so the decoder starts with a closed
// file object. The object stays in the request on failure too, and CloseRequestFile has to follow
// in either case.
int CFileFormat::OpenRequestFile(tSFILEREQUEST* pRequest) {
  int nFormatId = 0;
  int nResult = ConduitFormatId(pRequest, &nFormatId);
  if (nResult != kResultOk) return nResult;
  // Ends a name that fills the whole array before it is used as a C string.
  pRequest->szFileName[sizeof pRequest->szFileName - 1] = '\0';
  if (NeedsOnlyTheName(nFormatId)) {
    if (!pRequest->szFileName[0]) return KMakeError(kResultBadArgument);
    pRequest->pFile = new CKFileDisk(pRequest->szFileName);
    return kResultOk;
  }
  // A request without a file object needs leave to open by name. One that brings its own object
  // must also bring a format id, whereas opening by name goes on with id 0.
  if (!pRequest->pFile) {
    if (pRequest->bMayOpenByName != 1) return KMakeError(kResultBadArgument);
    pRequest->pFile = new CKFileDisk(pRequest->szFileName);
  } else if (nFormatId == 0) {
    return KMakeError(kResultBadArgument);
  }
  try {
    pRequest->pFile->Open(kFileOpenRead);
    std::uint64_t nSize = pRequest->pFile->GetFileSize();
    pRequest->pFile->Close();
    if (nSize == 0) return KMakeError(kResultZeroSizedFile);
  } catch (const CKException& e) {
    // The exception may come from GetFileSize, when the file is already open.
    if (pRequest->pFile->IsOpen()) pRequest->pFile->Close();
    return KMakeError(e.GetErrorCode());
  }
  return kResultOk;
}

// Deletes the object only when bOwnsFile is exactly 1, so such an object must come from new.
// Clearing the pointer makes a second call do nothing.
void CFileFormat::CloseRequestFile(tSFILEREQUEST* pRequest) {
  if (!pRequest || pRequest->bOwnsFile != 1 || !pRequest->pFile) return;
  if (pRequest->pFile->IsOpen()) pRequest->pFile->Close();
  delete pRequest->pFile;
  pRequest->pFile = nullptr;
}

// Passes the conduit's options through the profile load and hands the result back to the conduit.
// A read that wants neither image nor thumbnail skips this, except for PCD and WMF; DecodeBuiltin
// asks with the WMF id for CGM and LPIC pictures, so those are not skipped either.
int CFileFormat::LoadDecodeOptions(int nFormatId, tSFILEREQUEST* pRequest) {
  const SConduit* pConduit = pRequest->pConduit;
  const bool bImage = CallConduitEntry<kConduitWantsImage>(pConduit);
  const bool bThumbnail = CallConduitEntry<kConduitWantsThumbnail>(pConduit);
  if (!bImage && !bThumbnail && nFormatId != keFileFormatPCD && nFormatId != keFileFormatWMF) return kResultOk;
  SFormatOptions options;
  int nResult = GetConduitOptions(pRequest, &options);
  if (nResult != kResultOk) return nResult;
  CFormatOptionKeys keys;
  const char* pszSection = options.nFormatId == keFileFormatRAW ? "Encoding" : "Decoding";
  nResult = keys.LoadOptions(m_pHook, kDirectionRead, nFormatId, &options, pszSection);
  if (nResult != kResultOk) return nResult;
  options.bPrompt = 0;
  // A thumbnail's size takes precedence over the image's, and a size counts only when both sides
  // are positive: 640 x 0 leaves the requested size as it was loaded.
  if (bThumbnail) {
    if (pRequest->nThumbnailWidth > 0 && pRequest->nThumbnailHeight > 0) {
      options.nReqWidth = pRequest->nThumbnailWidth;
      options.nReqHeight = pRequest->nThumbnailHeight;
    }
  } else if (bImage && pRequest->nImageWidth > 0 && pRequest->nImageHeight > 0) {
    options.nReqWidth = pRequest->nImageWidth;
    options.nReqHeight = pRequest->nImageHeight;
  }
  return CallConduitEntry<kConduitSetDescription>(pConduit, &options);
}

// Tries the plain table first, then the ids with special steps. Both stand inside the try, so an
// exception from a decoder reaches the caller as a result code; one that is not a CKException
// becomes kResultXmlParseErrors whatever its type.
int CFileFormat::DecodeBuiltin(tSFILEREQUEST* pRequest, bool /*bFallback*/) {
  int nFormatId = 0;
  int nResult = ConduitFormatId(pRequest, &nFormatId);
  if (nResult != kResultOk) return nResult;
  SConduit* pConduit = pRequest->pConduit;
  try {
    for (const SDecoderRow& row : kDecoders)
      if (row.nId == nFormatId) return row.pfnDecoder(pRequest);
    SFormatOptions options;
    switch (nFormatId) {
      // The options are loaded here whatever the conduit wants, because LoadDecodeOptions leaves
      // EPS out when neither an image nor a thumbnail is asked for.
      case keFileFormatEPS: {
        CFormatOptionKeys keys;
        nResult = keys.LoadOptions(m_pHook, kDirectionRead, keFileFormatEPS, &options, "Decoding");
        if (nResult == kResultOk) nResult = CallConduitEntry<kConduitSetDescription>(pConduit, &options);
        return nResult == kResultOk ? DecodeEPS(pRequest) : nResult;
      }
      case keFileFormatCGM:
        nResult = LoadDecodeOptions(keFileFormatWMF, pRequest);
        return nResult == kResultOk ? DecodeCGM(pRequest) : nResult;
      case keFileFormatPIC:
      case keFileFormatLPIC:
        // A picture the first decoder does not know may be one of the second's.
        nResult = DecodePIC(pRequest);
        // Only result 315 leads to the second decoder, and only when the file name also points to
        // PIC. Any other result, success included, is returned as it is.
        if (nResult == 315) {
          int nByName = 0;
          ImageTypeByFilename(pRequest->szFileName, &nByName);
          if (nByName != keFileFormatPIC) return nResult;
          CallConduitEntry<kConduitSetFormatId>(pConduit, static_cast<int>(keFileFormatPIC));
          nResult = LoadDecodeOptions(keFileFormatWMF, pRequest);
          return nResult == kResultOk ? DecodeLPIC(pRequest) : nResult;
        }
        return nResult;
      case keFileFormatPNG:
        // The current options are read first, so that writing them back changes nothing but
        // bOptimizeSize.
        nResult = GetConduitOptions(pRequest, &options);
        if (nResult != kResultOk) return nResult;
        options.bOptimizeSize = 1;
        nResult = CallConduitEntry<kConduitSetDescription>(pConduit, &options);
        return nResult == kResultOk ? DecodePNG(pRequest) : nResult;
      // The kind found in the file picks the decoder, and the variant is recorded only after a
      // successful decode: 101 for the BMP kind, 100 for the CompuServe kind. Any other kind
      // decodes nothing and puts the options back unchanged.
      case keFileFormatRLE: {
        BYTE nKind = 0;
        nResult = PickRLEType(pRequest, &nKind);
        if (nResult != kResultOk) return nResult;
        nResult = GetConduitOptions(pRequest, &options);
        if (nResult != kResultOk) return nResult;
        if (nKind == kRleKindBmp || nKind == kRleKindCompuServe) {
          nResult = nKind == kRleKindBmp ? DecodeBMP(pRequest) : DecodeCISRLE(pRequest);
          if (nResult != kResultOk) return nResult;
          options.nVariant = nKind == kRleKindBmp ? 101 : 100;
        }
        return CallConduitEntry<kConduitSetDescription>(pConduit, &options);
      }
      case keFileFormatWPG:
        return DecodeWPG(pRequest);
      case keFileFormatSVG:
      case 104:
      case 105:
      case 106:
      case 107:
      case 109:
        return kResultOk;  // formats of the table that carry no pictures
      default:
        return KMakeError(kResultNoDecoder);
    }
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  } catch (...) {
    return KMakeError(kResultXmlParseErrors);
  }
}

// The result of GetFormatKind decides whether decoding goes on; the kind itself is not used. The
// options have to reach the conduit before the decoder starts. Since locks nest, a caller may
// already hold the list.
int CFileFormat::DecodeRequest(tSFILEREQUEST* pRequest, bool bFallback) {
  if (!Lock()) return KMakeError(kResultOutOfMemory);
  int nFormatId = 0;
  int nResult = ConduitFormatId(pRequest, &nFormatId);
  int nKind = 0;
  if (nResult == kResultOk) nResult = GetFormatKind(nFormatId, &nKind);
  if (nResult == kResultOk) {
    nResult = LoadDecodeOptions(nFormatId, pRequest);
    if (nResult == kResultOk) nResult = DecodeBuiltin(pRequest, bFallback);
  }
  Unlock();
  return nResult;
}

// A WPG answer is tried out with an info-only read, which needs the list's table because
// DecodeRequest locks it. That read is given its format id up front, so it does not come back here
// to detect one.
int CFileFormat::GetFileFormat(const char* pszPath, int nFormatId) {
  nFormatId = CFileFormatOldList::GetFileFormat(pszPath, nFormatId);
  if (nFormatId != keFileFormatWPG) return nFormatId;
  // Only a file that the decoder describes counts as a WPG picture.
  CKgvReadConduit conduit;
  SFormatOptions options{};
  options.nSize = kFormatOptionsTag;
  options.nFormatId = keFileFormatWPG;
  SImageFileInfo info;
  tSFILEREQUEST request;
  if (conduit.SetupInfoOnly(&options, &info) != kResultOk || InitRequest(&request, &conduit, nullptr) != kResultOk)
    return 0;
  // InitRequest zeroed the record and the copy stops one byte short, so the name stays terminated.
  std::strncpy(request.szFileName, pszPath, sizeof request.szFileName - 1);
  request.bMayOpenByName = 1;
  request.bOwnsFile = 1;
  int nResult = OpenRequestFile(&request);
  if (nResult == kResultOk) nResult = DecodeRequest(&request, false);
  // Runs after a failed open as well, because OpenRequestFile leaves its file object in the
  // request.
  CloseRequestFile(&request);
  if (nResult != kResultOk) {
    conduit.Abort();
    return 0;
  }
  conduit.Finish();
  return nFormatId;
}

// Splits the value at its first semicolon: "tif;tiff;ftx" gives the default "tif" and the extras
// "tiff;ftx", and ";tiff" gives an empty default. A value without a semicolon leaves both texts
// empty, which AddFormatEntry takes as no change.
void CFileFormat::ReadExtensionsFromProfile(const char* pszDescription, CString* pstrDefault, CString* pstrExtras) {
  pstrDefault->Empty();
  pstrExtras->Empty();
  if (!m_pHook || !pszDescription) return;
  CString strValue = m_pHook->GetProfileString("FileExtensions", pszDescription, "");
  int nSemicolon = strValue.Find(';');
  if (nSemicolon < 0) return;
  *pstrDefault = strValue.Left(nSemicolon);
  *pstrExtras = strValue.Mid(nSemicolon + 1);
}
