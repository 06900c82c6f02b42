/*
 * Collects a decoder's deliveries into the results the caller chose through one of the public
 * setup methods, each of which ends in Setup. Attributes and palette must arrive before the first
 * layer, because MergeLayer sizes and colours the composite from them at that moment. A finished
 * picture takes the image target directly, and layers arriving after that are dropped. Finish
 * moves the composite into a target that is still empty, then derives the thumbnail, then frees
 * the temporaries; Abort frees the temporaries and the delivered results. Blocks passed in mostly
 * change owner, so the delivery methods free whatever they do not keep.
 */
#include "raster/fileformat/CKgvReadConduit.h"

#include <cstring>

#include "pixel/dib/KDibCore.h"
#include "raster/fileformat/KffLibrary.h"
#include "raster/layer/BlendRange.h"
#include "raster/layer/DibStamp.h"
#include "raster/layer/LayerMerge.h"

namespace {

constexpr const char kSource[] = "raster/fileformat/CKgvReadConduit";

// Nulls the caller's handle through the reference, so freeing the same variable twice is harmless.
// The release methods and Abort rely on that.
void FreeBlock(HGLOBAL& h) {
  if (h) KML_GlobalFree(h, kSource, __LINE__);
  h = nullptr;
}

}  // namespace

void PrepareImageFileInfo(SImageFileInfo* pInfo) {
  std::memset(pInfo, 0, sizeof *pInfo);
  pInfo->attributes.nSize = kGraphicAttributesTag;
  pInfo->options.nSize = kFormatOptionsTag;
  pInfo->auxiliary.nSize = kAuxiliaryInfoTag;
  pInfo->extended.nSize = kExtendedInfoTag;
}

// Bad arguments are refused before the conduit is touched, so neither Finish nor Abort has run on
// that path. Once the decoder has been called, exactly one of them runs.
int DecodeIntoConduit(int (*pfnDecode)(tSFILEREQUEST*), vcKFile* pFile, CKgvReadConduit* pConduit) {
  if (!pfnDecode || !pFile || !pConduit) return KMakeError(kResultBadArgument);
  // Request fields not assigned below reach the decoder as zero.
  tSFILEREQUEST request{};
  request.nSize = kFileRequestTag;
  request.pConduit = pConduit->GetRecord();
  request.pFile = pFile;
  int nResult = pfnDecode(&request);
  if (nResult != kResultOk) {
    pConduit->Abort();
    return nResult;
  }
  return pConduit->Finish();
}

// Until a setup method runs, pictures land in the conduit's own handle, while m_pInfo is still
// null and MergeLayer therefore refuses layers.
CKgvReadConduit::CKgvReadConduit() {
  PrepareImageFileInfo(&m_ownInfo);
  m_phImageTarget = &m_hOwnImage;
}

// Frees the temporaries and an image the conduit owns. Results already stored in the caller's
// handles stay with the caller.
CKgvReadConduit::~CKgvReadConduit() { ReleaseTemporaries(); }

// CKgvReadConduit - Setup
// ====================================================================================

int CKgvReadConduit::Setup(SFormatOptions* pOptions, SImageFileInfo* pInfo, HGLOBAL* phImage,
                           HGLOBAL* phThumbnail, SThumbnailRequest* pRequest) {
  // A thumbnail handle and a request are checked together, before any member changes, so a refused
  // setup leaves the conduit as it was. A handle without a request is an error.
  if (phThumbnail || pRequest) {
    if (!pRequest) return KMakeError(kResultBadArgument);
    int nBits = pRequest->nBits;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24) return KMakeError(kResultBadArgument);
    if (pRequest->nWidth == 0 || pRequest->nHeight == 0) return KMakeError(kResultBadArgument);
    // Depths of 1, 4 and 8 bits need both a palette and an inverse colour map, which MakeThumbnail
    // passes on to StampDib; 24 bits needs neither.
    if (nBits != 24 && (!pRequest->pPalette || !pRequest->hInverseMap)) return KMakeError(kResultBadArgument);
  }
  m_phThumbnail = phThumbnail;
  m_pOptions = pOptions;
  m_pInfo = pInfo;
  m_pThumbnailRequest = pRequest;
  if (phThumbnail) {
    *phThumbnail = nullptr;
    // Flags are only ever added, never cleared, which is one reason a conduit serves a single
    // read.
    m_nResultFlags |= kThumbnailRequested;
  }
  if (pInfo) {
    PrepareImageFileInfo(pInfo);
    m_nResultFlags |= kInfoRequested;
  }
  // Unlike the thumbnail handle, the caller's image handle is not cleared here. It must come in
  // null, since PutImage refuses an occupied target and PutImageOnce would discard the new
  // picture.
  if (phImage) {
    m_phImageTarget = phImage;
    m_nResultFlags |= kImageTargetGiven;
    m_bOwnsResult = false;
  } else {
    // Without a caller's handle the picture still gets a home, so a thumbnail can be made from it.
    // ReleaseTemporaries frees it at the end of the read.
    m_phImageTarget = &m_hOwnImage;
    m_bOwnsResult = true;
  }
  return kResultOk;
}

// The conduit's own info record stands in for the caller's, because merging layers and setting the
// resolution both read the attributes through m_pInfo.
int CKgvReadConduit::SetupImage(SFormatOptions* pOptions, HGLOBAL* phImage) {
  if (!pOptions || pOptions->nSize != kFormatOptionsTag || !phImage) return KMakeError(kResultBadArgument);
  return Setup(pOptions, &m_ownInfo, phImage, nullptr, nullptr);
}

// WantsImage answers false after this setup, yet a decoder that delivers a picture anyway
// succeeds: it goes to m_hOwnImage and is freed at the end.
int CKgvReadConduit::SetupInfoOnly(SFormatOptions* pOptions, SImageFileInfo* pInfo) {
  if (!pOptions || pOptions->nSize != kFormatOptionsTag || !pInfo) return KMakeError(kResultBadArgument);
  return Setup(pOptions, pInfo, nullptr, nullptr, nullptr);
}

int CKgvReadConduit::SetupThumbnail(SFormatOptions* pOptions, HGLOBAL* phThumbnail, SThumbnailRequest* pRequest,
                                    SImageFileInfo* pInfo) {
  if (!pOptions || pOptions->nSize != kFormatOptionsTag || !phThumbnail) return KMakeError(kResultBadArgument);
  return Setup(pOptions, pInfo ? pInfo : &m_ownInfo, nullptr, phThumbnail, pRequest);
}

// CKgvReadConduit - Queries and records
// ====================================================================================

bool CKgvReadConduit::WantsImage() { return (m_nResultFlags & kImageTargetGiven) != 0; }

bool CKgvReadConduit::WantsThumbnail() { return m_phThumbnail != nullptr; }

bool CKgvReadConduit::GetPromptOption() { return m_pOptions && m_pOptions->bPrompt != 0; }

int CKgvReadConduit::GetLoadSize(std::int32_t* pnLoadSize) {
  if (!m_pOptions || !pnLoadSize) return KMakeError(kResultBadArgument);
  *pnLoadSize = m_pOptions->nLoadSize;
  return kResultOk;
}

// Must precede the first PutLayer: MergeLayer refuses a zero bit count or a width or height that
// is not positive. The whole record is copied, so the decoder may reuse its own.
int CKgvReadConduit::SetGraphicAttributes(SGraphicAttributes* pAttributes) {
  if (!pAttributes || pAttributes->nSize != kGraphicAttributesTag) return KMakeError(kResultBadArgument);
  if (!(m_nResultFlags & kInfoRequested)) return kResultOk;
  if (!m_pInfo) return KMakeError(kResultBadArgument);
  m_pInfo->attributes = *pAttributes;
  return kResultOk;
}

// The block is freed before the record is copied, so the info record receives a null handle and a
// zero size rather than a pointer to freed memory.
int CKgvReadConduit::SetAuxiliaryInfo(SAuxiliaryInfo* pInfo) {
  if (!pInfo) return KMakeError(kResultBadArgument);
  FreeBlock(pInfo->hBlock);
  pInfo->nBlockSize = 0;
  if ((m_nResultFlags & kInfoRequested) && m_pInfo) m_pInfo->auxiliary = *pInfo;
  return kResultOk;
}

int CKgvReadConduit::SetExtendedInfo(SExtendedInfo* pInfo) {
  if (!pInfo || pInfo->nSize != kExtendedInfoTag) return KMakeError(kResultBadArgument);
  if ((m_nResultFlags & kInfoRequested) && m_pInfo) m_pInfo->extended = *pInfo;
  return kResultOk;
}

// Takes over the decoder's options but keeps the format id already in the caller's options; only
// SetFormatId changes that one. The id is saved first because the structure copy overwrites it.
int CKgvReadConduit::SetDescription(SFormatOptions* pOptions) {
  if (!pOptions || pOptions->nSize != kFormatOptionsTag || !m_pOptions) return KMakeError(kResultBadArgument);
  std::int32_t nFormatId = m_pOptions->nFormatId;
  if (pOptions != m_pOptions) *m_pOptions = *pOptions;
  m_pOptions->nFormatId = nFormatId;
  if ((m_nResultFlags & kInfoRequested) && m_pInfo) {
    m_pInfo->options = *m_pOptions;
    m_pInfo->options.nFormatId = nFormatId;
  }
  return kResultOk;
}

int CKgvReadConduit::GetDescription(SFormatOptions* pOptions) {
  if (!pOptions || pOptions->nSize != kFormatOptionsTag || !m_pOptions) return KMakeError(kResultBadArgument);
  if (pOptions != m_pOptions) *pOptions = *m_pOptions;
  return kResultOk;
}

int CKgvReadConduit::SetFormatId(int nFormatId) {
  if (!m_pOptions) return KMakeError(kResultBadArgument);
  m_pOptions->nFormatId = nFormatId;
  return kResultOk;
}

int CKgvReadConduit::GetFormatId(std::int32_t* pnFormatId) {
  if (!m_pOptions || !pnFormatId) return KMakeError(kResultBadArgument);
  *pnFormatId = m_pOptions->nFormatId;
  return kResultOk;
}

// The conduit takes ownership of the palette block. Delivering the same handle again must not free
// it, hence the comparison; a different handle replaces and frees the old one. StartComposite
// reads the palette only when the composite is created, so a later one has no effect on the
// layers' colours.
int CKgvReadConduit::SetPalette(SPaletteRecord* pPalette) {
  if (!pPalette || pPalette->nSize != kPaletteRecordTag) return KMakeError(kResultBadArgument);
  if (m_palette.hPalette != pPalette->hPalette) FreeBlock(m_palette.hPalette);
  m_palette.nSize = kPaletteRecordTag;
  m_palette.hPalette = pPalette->hPalette;
  m_palette.nCount = pPalette->nCount;
  return kResultOk;
}

int CKgvReadConduit::Entry54Release(SBlockRecord* pRecord) {
  if (!pRecord) return KMakeError(kResultBadArgument);
  FreeBlock(pRecord->hBlock);
  std::memset(pRecord, 0, sizeof *pRecord);
  return kResultOk;
}

// Named items are not collected: the block is freed and the record zeroed, so the sender holds no
// stale handle.
int CKgvReadConduit::PutNamedItem(SNamedItem* pItem) {
  if (!pItem) return KMakeError(kResultBadArgument);
  FreeBlock(pItem->hBlock);
  std::memset(pItem, 0, sizeof *pItem);
  return kResultOk;
}

int CKgvReadConduit::Entry50Release(STwoBlockRecord* pRecord) {
  if (!pRecord) return KMakeError(kResultBadArgument);
  FreeBlock(pRecord->hBlock1);
  FreeBlock(pRecord->hBlock2);
  pRecord->nSize1 = 0;
  pRecord->nSize2 = 0;
  return kResultOk;
}

int CKgvReadConduit::Entry51Release(SLongBlockRecord* pRecord) {
  if (!pRecord) return KMakeError(kResultBadArgument);
  FreeBlock(pRecord->hBlock1);
  return kResultOk;
}

int CKgvReadConduit::Entry52Release(SLongBlockRecord* pRecord) {
  if (!pRecord) return KMakeError(kResultBadArgument);
  FreeBlock(pRecord->hBlock1);
  FreeBlock(pRecord->hBlock2);
  return kResultOk;
}

// Works on the report lent through AttachDecodeReport and fails while none is attached. The
// conduit keeps only the pointer, so the report must stay alive as long as these calls can come.
int CKgvReadConduit::GetDecodeReport(SDecodeReport* pReport) {
  if (!pReport || pReport->nSize != kDecodeReportTag || !m_pReport) return KMakeError(kResultBadArgument);
  if (pReport != m_pReport) *pReport = *m_pReport;
  return kResultOk;
}

int CKgvReadConduit::SetDecodeReport(SDecodeReport* pReport) {
  if (!pReport || pReport->nSize != kDecodeReportTag || !m_pReport) return KMakeError(kResultBadArgument);
  if (pReport != m_pReport) *m_pReport = *pReport;
  return kResultOk;
}

int CKgvReadConduit::AttachDecodeReport(SDecodeReport* pReport) {
  if (!pReport || pReport->nSize != kDecodeReportTag) return KMakeError(kResultBadArgument);
  m_pReport = pReport;
  return kResultOk;
}

// CKgvReadConduit - Finished pictures and thumbnails
// ====================================================================================

int CKgvReadConduit::PutImage(HGLOBAL hDib) {
  // On refusal the DIB is neither stored nor freed and remains the sender's, unlike in
  // PutImageOnce.
  if (!m_phImageTarget || *m_phImageTarget || !hDib) return KMakeError(kResultBadArgument);
  *m_phImageTarget = hDib;
  return kResultOk;
}

// Either both blocks are taken (the mask freed after flattening) or neither is.
int CKgvReadConduit::PutImageAndMask(HGLOBAL hDib, HGLOBAL hMask) {
  if (!m_phImageTarget || *m_phImageTarget || !hDib) return KMakeError(kResultBadArgument);
  if (hMask) {
    // Flattening comes before the hand-over, so a failure leaves the target empty and both blocks
    // with the sender.
    int nResult = FlattenOverWhite(hDib, hMask);
    if (nResult != kResultOk) return nResult;
    KML_GlobalFree(hMask, kSource, __LINE__);
  }
  *m_phImageTarget = hDib;
  return kResultOk;
}

// The first picture wins. Later ones are freed and still answered with success, so a decoder can
// deliver several without checking; only bad arguments leave the block with the sender.
int CKgvReadConduit::PutImageOnce(HGLOBAL hDib) {
  if (!m_phImageTarget || !hDib) return KMakeError(kResultBadArgument);
  if (*m_phImageTarget)
    KML_GlobalFree(hDib, kSource, __LINE__);
  else
    *m_phImageTarget = hDib;
  return kResultOk;
}

int CKgvReadConduit::PutImageOnceAndFree(HGLOBAL hDib, HGLOBAL hBlock) {
  int nResult = PutImageOnce(hDib);
  // The extra block changes owner only on success. Only the local copy of the handle is nulled, so
  // the sender must forget its own.
  if (nResult == kResultOk) FreeBlock(hBlock);
  return nResult;
}

// Shapes are accepted and thrown away, in line with WantsVectorData answering false.
int CKgvReadConduit::PutShape(SShapeData* pShape) {
  if (!pShape) return KMakeError(kResultBadArgument);
  FreeShape(pShape);
  return kResultOk;
}

int CKgvReadConduit::GetThumbnailSize(SThumbnailSize* pSize) {
  if (!pSize || pSize->nSize != kThumbnailSizeTag || !m_pThumbnailRequest) return KMakeError(kResultBadArgument);
  pSize->nWidth = m_pThumbnailRequest->nWidth;
  pSize->nHeight = m_pThumbnailRequest->nHeight;
  pSize->nBits = m_pThumbnailRequest->nBits;
  return kResultOk;
}

bool CKgvReadConduit::IsSizeEnoughForThumbnail(SThumbnailSize* pSize, SThumbnailSize* pLimit) {
  if (!pSize || pSize->nSize != kThumbnailSizeTag || !m_pThumbnailRequest) return false;
  // One side reaching the request is enough: for a request of 160 x 120, a picture of 160 x 90
  // passes. Failing that, a picture must reach the optional limit on both sides.
  if (pSize->nWidth >= m_pThumbnailRequest->nWidth || pSize->nHeight >= m_pThumbnailRequest->nHeight) return true;
  return pLimit && pSize->nWidth >= pLimit->nWidth && pSize->nHeight >= pLimit->nHeight;
}

// Takes both blocks of the record whatever the answer. The second is freed at once; the DIB is
// stored only if a thumbnail is wanted and none has been stored yet. A second thumbnail is freed
// and reported as an error.
int CKgvReadConduit::PutThumbnail(SThumbnailRecord* pThumbnail) {
  if (!pThumbnail) return KMakeError(kResultBadArgument);
  FreeBlock(pThumbnail->hSecond);
  int nResult = kResultOk;
  if (WantsThumbnail()) {
    if (*m_phThumbnail) {
      nResult = KMakeError(kResultBadArgument);
    } else {
      *m_phThumbnail = pThumbnail->hDib;
      // Nulling the record's handle turns the FreeBlock below into a no-op for a DIB that has just
      // been handed over.
      pThumbnail->hDib = nullptr;
    }
  }
  FreeBlock(pThumbnail->hDib);
  return nResult;
}

// Prefers a thumbnail the decoder delivered and falls back to the picture. With neither, the
// answer is success and the caller's handle stays null. Finish must call this before
// ReleaseTemporaries, which frees a picture the conduit owns.
int CKgvReadConduit::MakeThumbnail() {
  const SThumbnailRequest& request = *m_pThumbnailRequest;
  HGLOBAL hSource = *m_phThumbnail;
  if (hSource) {
    int nWidth = 0, nHeight = 0, nBits = 0;
    // A delivered thumbnail is kept as it is when its depth matches and it fits the box: 120 x 80
    // at 24 bits satisfies a 160 x 120 request at 24 bits. Otherwise it becomes the source of a
    // new stamp.
    if (DibStats(hSource, &nWidth, &nHeight, &nBits, nullptr) == kResultOk && nBits == request.nBits &&
        static_cast<std::uint32_t>(nWidth) <= request.nWidth && static_cast<std::uint32_t>(nHeight) <= request.nHeight)
      return kResultOk;
  } else if (m_phImageTarget && *m_phImageTarget) {
    hSource = *m_phImageTarget;
  } else {
    return kResultOk;
  }
  WORD nBits = request.nBits;
  // StampDib takes 16-bit sizes, so larger requests are capped; a plain cast would turn 65536 into
  // 0.
  WORD nWidth = static_cast<WORD>(request.nWidth > 0xFFFF ? 0xFFFF : request.nWidth);
  WORD nHeight = static_cast<WORD>(request.nHeight > 0xFFFF ? 0xFFFF : request.nHeight);
  HGLOBAL hStamp = nullptr;
  int nResult = StampDib(hSource, &hStamp, &nBits, &nWidth, &nHeight, request.hInverseMap, request.pPalette);
  if (nResult != kResultOk) return nResult;
  // The old thumbnail may be the source of the stamp, so it is freed only after stamping has
  // succeeded. On failure it stays in place.
  if (*m_phThumbnail) KML_GlobalFree(*m_phThumbnail, kSource, __LINE__);
  *m_phThumbnail = hStamp;
  return kResultOk;
}

// CKgvReadConduit - Layers
// ====================================================================================

int CKgvReadConduit::PutLayer(SLayerData* pLayer) {
  if (!pLayer) return KMakeError(kResultBadArgument);
  // The layer's blocks belong to the conduit from here on, whatever the answer.
  int nResult = MergeLayer(pLayer);
  FreeLayer(pLayer);
  return nResult;
}

// Creates the composite and its 8-bit coverage bitmap at full picture size when the first layer
// arrives. If a later step fails, the blocks already made stay in the members and
// ReleaseTemporaries frees them.
int CKgvReadConduit::StartComposite(const SLayerData& layer) {
  const SGraphicAttributes& attributes = m_pInfo->attributes;
  // Deeper pictures are composed at 24 bits, so a bit count of 32 gives a 24-bit composite. Grey
  // applies only at exactly 8 bits.
  int nBits = attributes.nBitCount > 24 ? 24 : attributes.nBitCount;
  bool bGrey = attributes.bGrey == 1 && nBits == 8;
  int nResult = NewDib(&m_hComposite, attributes.nWidth, attributes.nHeight, nBits, bGrey, 0, 0, 0, nullptr);
  if (nResult != kResultOk) return nResult;
  SetDibResolution(m_hComposite, attributes.nResolutionUnit, attributes.dResolution);
  nResult = NewDib(&m_hCompositeMask, attributes.nWidth, attributes.nHeight, 8, true, 0, 0, 0, nullptr);
  if (nResult != kResultOk) return nResult;
  // Only a colour-indexed composite takes the delivered palette. CopyPaletteToDib demands equal
  // colour counts, so a mismatch fails the layer.
  if (nBits < 24 && !bGrey && m_palette.hPalette && m_palette.nCount > 0) {
    nResult = CopyPaletteToDib(m_hComposite, m_palette.nCount, m_palette.hPalette);
    if (nResult != kResultOk) return nResult;
  }
  // Transparency in the first layer means the coverage bitmap matters, so Finish may flatten even
  // if no other layer follows.
  if (layer.hTransparency) m_bSinglePlainLayer = false;
  return kResultOk;
}

int CKgvReadConduit::MergeLayer(SLayerData* pLayer) {
  if (!m_phImageTarget) return KMakeError(kResultBadArgument);
  // A finished picture takes precedence over layers, and kinds outside 0 to 2 are skipped. Both
  // count as success, so the decoder carries on.
  if (*m_phImageTarget || pLayer->nKind < 0 || pLayer->nKind > 2) return kResultOk;
  if (!m_pInfo) return KMakeError(kResultBadArgument);
  const SGraphicAttributes& attributes = m_pInfo->attributes;
  if (attributes.nBitCount == 0 || attributes.nWidth <= 0 || attributes.nHeight <= 0)
    return KMakeError(kResultBadArgument);

  // Must be read before StartComposite, which sets m_hComposite; the mask test below still needs
  // to know whether this was the first layer.
  bool bFirst = m_hComposite == nullptr;
  if (bFirst) {
    int nResult = StartComposite(*pLayer);
    if (nResult != kResultOk || !m_hComposite) return nResult;
  } else {
    m_bSinglePlainLayer = false;
  }
  // Tested only after the composite exists, so a hidden or empty first layer still yields a
  // picture, and a hidden second one still ends the single-layer case.
  if (!pLayer->hPixels || IsRectEmpty(&pLayer->rcLayer) || !(pLayer->nFlags & kLayerVisible)) return kResultOk;

  HGLOBAL hTransparency = pLayer->hTransparency;
  HGLOBAL hCombined = nullptr;
  // The mask of a first layer without transparency is ignored, which leaves that layer plain and
  // lets Finish skip flattening.
  if (pLayer->hMask && !pLayer->bMaskDisabled && (!bFirst || pLayer->hTransparency)) {
    // An empty mask rectangle with default 0 masks out the whole layer, so nothing is merged. With
    // a non-zero default the layer still goes through the combination.
    if (IsRectEmpty(&pLayer->rcMask) && pLayer->nMaskDefault == 0) return kResultOk;
    int nResult = CombineLayerMasks(pLayer->hTransparency, pLayer->hMask, &hCombined, &pLayer->rcLayer,
                                      &pLayer->rcMask, pLayer->nMaskDefault == 0, pLayer->nMaskDefault != 0);
    if (nResult != kResultOk) {
      FreeBlock(hCombined);
      return nResult;
    }
    // The combined mask is a new block owned here and freed after the merge. The layer's own
    // transparency is only borrowed, since PutLayer frees it with the layer.
    hTransparency = hCombined;
  }
  SBlendRangeTables ranges;
  BuildBlendRangeTables(pLayer->blendRanges, &ranges);
  int nResult = MergeLayerIntoDib(m_hComposite, m_hCompositeMask, pLayer->hPixels, hTransparency, pLayer->nOpacity,
                                  pLayer->nBlendMode, &pLayer->rcLayer, &ranges);
  FreeBlock(hCombined);
  return nResult;
}

// CKgvReadConduit - End of the read
// ====================================================================================

int CKgvReadConduit::Finish() {
  int nResult = kResultOk;
  if (m_phImageTarget && !*m_phImageTarget && m_hComposite) {
    const SGraphicAttributes& attributes = m_pInfo ? m_pInfo->attributes : m_ownInfo.attributes;
    bool bGrey = attributes.bGrey == 1;
    if (m_hCompositeMask) {
      // Coverage is applied only for several layers or a transparent first one, and only in grey
      // or at 24 bits and more. A colour-indexed composite, such as one of 8 bits with a palette,
      // keeps its pixels and merely loses the coverage bitmap.
      if (m_pInfo && !m_bSinglePlainLayer && (attributes.nBitCount >= 24 || bGrey))
        FlattenOverWhite(m_hComposite, m_hCompositeMask);
      FreeBlock(m_hCompositeMask);
    }
    if (bGrey) NormalizeGreyDib(m_hComposite);
    *m_phImageTarget = m_hComposite;
    // Ownership has moved to the target; without this ReleaseTemporaries would free the picture
    // just delivered.
    m_hComposite = nullptr;
  }
  // Also covers pictures delivered directly. The answer is ignored: a unit other than 1 or 2
  // leaves the DIB's own resolution fields alone and does not fail the read.
  if (m_phImageTarget && *m_phImageTarget && m_pInfo)
    SetDibResolution(*m_phImageTarget, m_pInfo->attributes.nResolutionUnit, m_pInfo->attributes.dResolution);
  if (WantsThumbnail() && m_pThumbnailRequest) nResult = MakeThumbnail();
  ReleaseTemporaries();
  return nResult;
}

// ReleaseTemporaries goes first and nulls m_phImageTarget when it points at the conduit's own
// handle, so the last line frees only a caller's picture. The caller's handles end up null.
void CKgvReadConduit::Abort() {
  ReleaseTemporaries();
  if (m_phThumbnail) FreeBlock(*m_phThumbnail);
  if (m_phImageTarget) FreeBlock(*m_phImageTarget);
}

void CKgvReadConduit::ReleaseTemporaries() {
  // An image in the caller's handle is never freed here, which lets Finish call this after a
  // successful read. Clearing the target also makes a repeated call harmless.
  if (m_bOwnsResult) {
    FreeBlock(m_hOwnImage);
    if (m_phImageTarget == &m_hOwnImage) m_phImageTarget = nullptr;
  }
  FreeBlock(m_palette.hPalette);
  m_palette = SPaletteRecord{};
  FreeBlock(m_hComposite);
  FreeBlock(m_hCompositeMask);
}

int CKgvReadConduit::SetDibResolution(HGLOBAL hDib, int nUnit, double dValue) {
  // Per inch becomes per centimetre by dividing by 2.54. For example, 72 per inch gives 28.346 per
  // centimetre, then 2834.6 per metre, stored as 2835 after rounding.
  if (nUnit == 1)
    dValue *= 0.39370078740157477;
  else if (nUnit != 2)
    return KMakeError(kResultBadArgument);
  if (!hDib || KML_GlobalSize(hDib, kSource, __LINE__) < sizeof(BITMAPINFOHEADER))
    return KMakeError(kResultBadArgument);
  double dPerMetre = dValue * 100.0 + 0.5;
  // Written as a negated comparison so that NaN is refused too. The upper bound keeps the
  // conversion to LONG in range, as an overflowing one would be undefined.
  if (!(dPerMetre >= 0.0) || dPerMetre > 2147483647.0) return KMakeError(kResultBadArgument);
  auto* pHeader = static_cast<BITMAPINFOHEADER*>(KML_GlobalLock(hDib, kSource, __LINE__));
  if (!pHeader) return KMakeError(kResultBadArgument);
  pHeader->biXPelsPerMeter = static_cast<LONG>(dPerMetre);
  pHeader->biYPelsPerMeter = pHeader->biXPelsPerMeter;
  KML_GlobalUnlock(hDib, kSource, __LINE__);
  return kResultOk;
}

// Succeeds without copying when the DIB has 24 bits or its header gives no colour count. Otherwise
// the counts must be equal and the palette block must hold 4 bytes per colour, or nothing is
// written.
int CKgvReadConduit::CopyPaletteToDib(HGLOBAL hDib, std::uint32_t nCount, HGLOBAL hPalette) {
  std::uint32_t nSize = hDib ? KML_GlobalSize(hDib, kSource, __LINE__) : 0;
  auto* pBlock = nSize ? static_cast<std::uint8_t*>(KML_GlobalLock(hDib, kSource, __LINE__)) : nullptr;
  if (!pBlock) return KMakeError(kResultBadArgument);
  SDibLayout layout;
  int nResult = KReadDibLayout(pBlock, nSize, &layout);
  std::uint32_t nColors = reinterpret_cast<const BITMAPINFOHEADER*>(pBlock)->biClrUsed;
  if (nResult == kResultOk && layout.nBits < 24 && nColors > 0) {
    const auto* pPalette = hPalette ? static_cast<const std::uint8_t*>(KML_GlobalLock(hPalette, kSource, __LINE__))
                                    : nullptr;
    if (nColors != nCount || !pPalette ||
        KML_GlobalSize(hPalette, kSource, __LINE__) < 4ull * nCount)
      nResult = KMakeError(kResultBadArgument);
    else
      std::memcpy(pBlock + sizeof(BITMAPINFOHEADER), pPalette, 4ull * nCount);
    if (pPalette) KML_GlobalUnlock(hPalette, kSource, __LINE__);
  }
  KML_GlobalUnlock(hDib, kSource, __LINE__);
  return nResult;
}
