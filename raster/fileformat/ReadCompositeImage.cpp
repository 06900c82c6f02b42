/*
 * Loads a picture file through the current file utility and hands the caller one DIB to own,
 * deepened to 24 bits on request. The picture stays in a local handle until every step has
 * succeeded; each failure frees it and leaves the caller's handle null.
 */
#include "raster/fileformat/ReadCompositeImage.h"

#include "pixel/dib/KDibCore.h"
#include "platform/KResult.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/KffLibrary.h"
#include "raster/fileformat/VFileFmtAppHook.h"

namespace {
constexpr const char kSource[] = "raster/fileformat/ReadCompositeImage";
}  // namespace

int ReadCompositeImage(const char* pszFileName, HGLOBAL* phDib, bool bMake24Bit) {
  if (!phDib) return KMakeError(kResultBadArgument);
  *phDib = nullptr;
  CFileUtility* pUtility = CFileUtility::GetCurrent();
  if (!pUtility) return KMakeError(kResultBadArgument);
  SFormatOptions options{};
  options.nSize = kFormatOptionsTag;
  vcFileFmtAppHook* pHook = pUtility->GetFileFmtHook();
  CString strCaption = pHook ? pHook->GetCaption() : CString();
  HGLOBAL hDib = nullptr;
  int nFormatId = 0;
  int nResult = pUtility->ReadImageFile(&options, &hDib, pszFileName, &nFormatId, nullptr, nullptr, strCaption.c_str(),
                                        nullptr, "");
  if (nResult != kResultOk) {
    if (hDib) KML_GlobalFree(hDib, kSource, __LINE__);
    return nResult;
  }
  // Formats that carry no picture (the program's own documents) read without error.
  if (!hDib) return KMakeError(kResultNoDecoder);
  int nBits = 0;
  if (!bMake24Bit || (DibStats(hDib, nullptr, nullptr, &nBits, nullptr) == kResultOk && nBits == 24)) {
    *phDib = hDib;
    return kResultOk;
  }
  // The deeper copy must fit the decode budget as the picture itself did.
  int nWidth = 0, nHeight = 0;
  // An 8-bit picture of 14000 x 14000 takes 196 MB, but 588000000 bytes at 24 bits, over the 512
  // MB budget, so it is refused here.
  if (DibStats(hDib, &nWidth, &nHeight, nullptr, nullptr) != kResultOk || !KFitsDecodeBudget(nWidth, nHeight, 24)) {
    KML_GlobalFree(hDib, kSource, __LINE__);
    return KMakeError(kResultBadArgument);
  }
  HGLOBAL hDeep = nullptr;
  nResult = IncreaseDibDepth(hDib, &hDeep, 24);
  // The source is no longer needed whether or not the deeper copy was made.
  KML_GlobalFree(hDib, kSource, __LINE__);
  if (nResult != kResultOk) {
    if (hDeep) KML_GlobalFree(hDeep, kSource, __LINE__);
    return nResult;
  }
  *phDib = hDeep;
  return kResultOk;
}

int LoadImageFileToDIB(const char* pszFileName, HGLOBAL* phDib) {
  // ReadCompositeImage nulls the handle first, which would lose a DIB the caller still holds.
  if (!phDib || *phDib) return KMakeError(kResultBadArgument);
  return ReadCompositeImage(pszFileName, phDib, true);
}
