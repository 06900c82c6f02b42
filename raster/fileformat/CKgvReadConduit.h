#pragma once
// The conduit of every read: collects what a decoder delivers (attributes, options, a palette,
// layers, finished pictures, thumbnails, a decode report) and turns it into what the caller
// asked for: a packed DIB, a thumbnail DIB and an info record. Layers are merged into one
// composite with an 8-bit coverage bitmap, which is then applied (flattened over white) or
// dropped. One conduit serves one read:
//
//   CKgvReadConduit conduit;
//   conduit.SetupImage(&options, &hDib);    // or SetupInfoOnly / SetupThumbnail
//   ... the decoder calls the record's entries ...
//   nResult = nResult == 0 ? conduit.Finish() : (conduit.Abort(), nResult);

#include "raster/fileformat/VConduit.h"

// Zeroes an info record and writes the size tags of its four parts.
void PrepareImageFileInfo(SImageFileInfo* pInfo);

class CKgvReadConduit;
// Runs one decoder over a file object (which it opens and closes) into a conduit the caller
// has set up, then finishes the conduit, or aborts it when the decoder failed: the decoder's
// answer, or Finish's.
int DecodeIntoConduit(int (*pfnDecode)(tSFILEREQUEST*), vcKFile* pFile, CKgvReadConduit* pConduit);

class CKgvReadConduit : public VConduit {
 public:
  CKgvReadConduit();
  ~CKgvReadConduit() override;

  // Each answers 0, or 101 for options without tag 642 or a missing target.
  int SetupImage(SFormatOptions* pOptions, HGLOBAL* phImage);
  int SetupInfoOnly(SFormatOptions* pOptions, SImageFileInfo* pInfo);
  int SetupThumbnail(SFormatOptions* pOptions, HGLOBAL* phThumbnail, SThumbnailRequest* pRequest,
                     SImageFileInfo* pInfo);

  // After a successful decode: the composite goes to the image target, the resolution into
  // the picture, the thumbnail is made. Answers 0 or the thumbnail's error.
  virtual int Finish();
  // After a failed decode: every result handed over so far is freed.
  void Abort();

  bool GetKeepOptions() const { return m_bKeepOptions; }
  void SetKeepOptions(bool bKeep) { m_bKeepOptions = bKeep; }

  // Writes a resolution (nUnit 1 per inch, 2 per centimetre) into both pixels-per-metre
  // fields of a DIB; 101 for another unit or a bad DIB.
  static int SetDibResolution(HGLOBAL hDib, int nUnit, double dValue);
  // Copies nCount palette entries behind the header of a palette DIB with as many colours.
  static int CopyPaletteToDib(HGLOBAL hDib, std::uint32_t nCount, HGLOBAL hPalette);

  bool WantsNamedItems() override { return false; }
  bool Entry2Query() override { return false; }
  bool WantsImage() override;
  bool WantsThumbnail() override;
  bool WantsPixels() override { return WantsImage(); }
  bool WantsVectorData() override { return false; }
  bool Entry67Query() override { return false; }
  bool GetPromptOption() override;
  int GetLoadSize(std::int32_t* pnLoadSize) override;
  bool Entry15Query() override { return false; }
  bool Entry10Query() override { return false; }
  bool Entry9Query() override { return false; }
  bool Entry7Query() override { return false; }
  bool Entry8Query() override { return false; }
  int SetGraphicAttributes(SGraphicAttributes* pAttributes) override;
  int SetAuxiliaryInfo(SAuxiliaryInfo* pInfo) override;
  int SetExtendedInfo(SExtendedInfo* pInfo) override;
  int SetDescription(SFormatOptions* pOptions) override;
  int SetFormatId(int nFormatId) override;
  int SetPalette(SPaletteRecord* pPalette) override;
  int Entry54Release(SBlockRecord* pRecord) override;
  int PutLayer(SLayerData* pLayer) override;
  int PutImage(HGLOBAL hDib) override;
  int PutImageAndMask(HGLOBAL hDib, HGLOBAL hMask) override;
  int Entry53Op(void*) override { return kResultOk; }
  int PutImageOnce(HGLOBAL hDib) override;
  int PutImageOnceAndFree(HGLOBAL hDib, HGLOBAL hBlock) override;
  int PutShape(SShapeData* pShape) override;
  int Entry3Op() override { return kResultOk; }
  int GetThumbnailSize(SThumbnailSize* pSize) override;
  bool IsSizeEnoughForThumbnail(SThumbnailSize* pSize, SThumbnailSize* pLimit) override;
  int PutThumbnail(SThumbnailRecord* pThumbnail) override;
  int SetNamedItemCount(std::uint16_t) override { return kResultOk; }
  int PutNamedItem(SNamedItem* pItem) override;
  int Entry50Release(STwoBlockRecord* pRecord) override;
  int Entry51Release(SLongBlockRecord* pRecord) override;
  int Entry52Release(SLongBlockRecord* pRecord) override;
  int Entry16Op(void*) override { return kResultNotHandled; }
  int Entry57Op(void*) override { return kResultNotHandled; }
  int Entry17Op(void*) override { return kResultNotHandled; }
  int Entry18Op(void*, void*) override { return kResultNotHandled; }
  int Entry61Op() override { return kResultNotHandled; }
  int Entry26Op(void*) override { return kResultNotHandled; }
  int Entry58Op(void*) override { return kResultNotHandled; }
  int Entry27Op(void*) override { return kResultNotHandled; }
  int Entry34Op(void*) override { return kResultNotHandled; }
  int Entry60Op(void*) override { return kResultNotHandled; }
  int Entry14Op(void*) override { return kResultNotHandled; }
  int Entry32Op(void*, void*) override { return kResultNotHandled; }
  int Entry25Op(void*, void*) override { return kResultNotHandled; }
  int Entry56Op(void*) override { return kResultNotHandled; }
  int Entry62Op() override { return kResultNotHandled; }
  int Entry33Op(void*) override { return kResultNotHandled; }
  int Entry59Op(void*) override { return kResultNotHandled; }
  int Entry24Op(void*) override { return kResultNotHandled; }
  int Entry22Op(void*) override { return kResultNotHandled; }
  int GetDescription(SFormatOptions* pOptions) override;
  int GetFormatId(std::int32_t* pnFormatId) override;
  int Entry19Op(void*) override { return kResultNotHandled; }
  int GetDecodeReport(SDecodeReport* pReport) override;
  int SetDecodeReport(SDecodeReport* pReport) override;
  int AttachDecodeReport(SDecodeReport* pReport) override;
  int Entry11Op(void*) override { return kResultNotHandled; }
  int Entry12Op(void*) override { return kResultNotHandled; }
  int Entry13Op(void*) override { return kResultNotHandled; }
  int Entry28Op(void*) override { return kResultNotHandled; }
  int Entry29Op(void*) override { return kResultNotHandled; }
  int Entry30Op(void*) override { return kResultNotHandled; }

 private:
  enum : unsigned { kInfoRequested = 1, kThumbnailRequested = 2, kImageTargetGiven = 4 };

  int Setup(SFormatOptions* pOptions, SImageFileInfo* pInfo, HGLOBAL* phImage, HGLOBAL* phThumbnail,
            SThumbnailRequest* pRequest);
  int MergeLayer(SLayerData* pLayer);
  int StartComposite(const SLayerData& layer);
  int MakeThumbnail();
  void ReleaseTemporaries();

  unsigned m_nResultFlags = 0;
  bool m_bOwnsResult = true;
  bool m_bSinglePlainLayer = true;
  HGLOBAL m_hOwnImage = nullptr;
  HGLOBAL m_hComposite = nullptr;
  HGLOBAL m_hCompositeMask = nullptr;
  HGLOBAL* m_phImageTarget = nullptr;
  HGLOBAL* m_phThumbnail = nullptr;
  SFormatOptions* m_pOptions = nullptr;
  SImageFileInfo* m_pInfo = nullptr;
  SThumbnailRequest* m_pThumbnailRequest = nullptr;
  SImageFileInfo m_ownInfo;
  SPaletteRecord m_palette{};
  SDecodeReport* m_pReport = nullptr;
  bool m_bKeepOptions = true;
};
