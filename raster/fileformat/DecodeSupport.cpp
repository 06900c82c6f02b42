/*
 * Gives the decoders their common path from an open request to a delivered bitmap. A CRequestFile
 * opens the source and supplies its size, a CByteReader reads it through one buffer, and a CNewDib
 * holds the locked pixels until DeliverPicture passes them to the conduit. Failures travel as
 * exceptions up to RunDecoder, so each constructor here undoes its own partial work before
 * throwing. The pixel limit is shared by all decodes, while everything else belongs to one.
 */
#include "raster/fileformat/DecodeSupport_p.h"

#include <algorithm>
#include <cstring>

#include "pixel/dib/KDibCore.h"
#include "raster/fileformat/KffLibrary.h"
#include "raster/fileformat/VConduit.h"

namespace kff {

namespace {
constexpr const char kSource[] = "raster/fileformat/DecodeSupport";
constexpr std::size_t kReadBuffer = 64 * 1024;
// Read again at each check, including the one in the CNewDib constructor, so a change can affect a
// decode already under way.
std::uint64_t g_nMaxPixels = kDefaultDecodePixelLimit;
}  // namespace

void CheckPictureSize(std::int64_t nWidth, std::int64_t nHeight, int nBits) {
  // The range test comes first because a negative side would become huge when cast to unsigned
  // below.
  Require(nWidth >= 1 && nHeight >= 1 && nWidth <= 0xFFFF && nHeight <= 0xFFFF);
  Require(static_cast<std::uint64_t>(nWidth) * static_cast<std::uint64_t>(nHeight) <= g_nMaxPixels);
  // A picture past the budget at its own depth is refused before the decoder makes anything; a
  // load that raises it to 24 bits checks the deeper copy itself.
  CheckPictureBytes(nWidth, nHeight, nBits);
}

// Leaves the pixel limit alone and lets a zero side pass; CheckPictureSize covers both.
void CheckPictureBytes(std::int64_t nWidth, std::int64_t nHeight, int nBits, bool bMask) {
  Require(KFitsDecodeBudget(nWidth, nHeight, nBits, bMask));
}

// kff::CRequestFile
// ====================================================================================

CRequestFile::CRequestFile(tSFILEREQUEST* pRequest) {
  m_pFile = pRequest->pFile;
  if (!m_pFile) {
    if (!pRequest->bMayOpenByName || !pRequest->szFileName[0]) throw CKException(kResultBadArgument);
    // Terminates the name in the request itself, so a name filling the whole array loses its last
    // character.
    pRequest->szFileName[sizeof pRequest->szFileName - 1] = '\0';
    m_pOwned = new CKFileDisk(pRequest->szFileName);
    m_pFile = m_pOwned;
  }
  // The destructor doesn't run when a constructor throws, so the file is closed and deleted here.
  // IsOpen is asked because Open itself may have failed; for a borrowed file m_pOwned is null and
  // the delete does nothing.
  try {
    m_pFile->Open(kFileOpenRead);
    m_nSize = m_pFile->GetFileSize();
  } catch (...) {
    if (m_pFile->IsOpen()) m_pFile->Close();
    delete m_pOwned;
    throw;
  }
  if (m_nSize == 0) {
    m_pFile->Close();
    delete m_pOwned;
    throw CKException(kResultEmptyFile);
  }
}

CRequestFile::~CRequestFile() {
  // A borrowed file is closed too, but only one made here is deleted.
  if (m_pFile->IsOpen()) m_pFile->Close();
  delete m_pOwned;
}

// kff::CByteReader
// ====================================================================================

CByteReader::CByteReader(vcKFile& file, std::uint64_t nSize) : m_file(file), m_nSize(nSize) {
  m_buffer.resize(kReadBuffer);
  m_file.Seek(0);
}

// Compares with what remains before Skip adds the count to the position, so a huge count can't
// wrap the sum.
std::uint64_t CByteReader::Require64(std::uint64_t nBytes) const {
  Require(nBytes <= Remaining());
  return nBytes;
}

void CByteReader::Seek(std::uint64_t nPosition) {
  Require(nPosition <= m_nSize);
  // A target inside the buffer only moves the index: with 65536 bytes buffered from 65536, seeking
  // to 70000 sets it to 4464. The buffer's very end counts as inside, and the next read then calls
  // Fill.
  if (nPosition >= m_nBufferStart && nPosition <= m_nBufferStart + m_nBufferLength) {
    m_nBufferPos = static_cast<std::size_t>(nPosition - m_nBufferStart);
    return;
  }
  m_file.Seek(nPosition);
  m_nBufferStart = nPosition;
  m_nBufferPos = 0;
  m_nBufferLength = 0;
}

// The file stands where the buffer ends: Seek moves it only when it empties the buffer.
void CByteReader::Fill() {
  m_nBufferStart += m_nBufferLength;
  m_nBufferPos = 0;
  // Zeroed before reading, so if Read throws the position still holds and the buffer counts as
  // empty.
  m_nBufferLength = 0;
  m_nBufferLength = m_file.Read(m_buffer.data(), m_buffer.size());
}

std::size_t CByteReader::ReadSome(void* pOut, std::size_t nBytes) {
  auto* p = static_cast<std::uint8_t*>(pOut);
  std::size_t nDone = 0;
  while (nDone < nBytes && Position() < m_nSize) {
    if (m_nBufferPos == m_nBufferLength) {
      Fill();
      // Ends the loop when the file yields less than its stated size.
      if (m_nBufferLength == 0) break;
    }
    std::size_t n = std::min(nBytes - nDone, m_nBufferLength - m_nBufferPos);
    std::memcpy(p + nDone, m_buffer.data() + m_nBufferPos, n);
    m_nBufferPos += n;
    nDone += n;
  }
  return nDone;
}

void CByteReader::Read(void* pOut, std::size_t nBytes) {
  Require64(nBytes);
  // Catches a file that ends before m_nSize; pOut may then be partly written.
  Require(ReadSome(pOut, nBytes) == nBytes);
}

std::uint8_t CByteReader::U8() {
  std::uint8_t b;
  Read(&b, 1);
  return b;
}

std::uint16_t CByteReader::U16LE() {
  std::uint8_t b[2];
  Read(b, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t CByteReader::U32LE() {
  std::uint8_t b[4];
  Read(b, 4);
  // The top byte is cast first because shifting 0x80 or more by 24 would overflow an int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t CByteReader::U16BE() {
  std::uint8_t b[2];
  Read(b, 2);
  return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t CByteReader::U32BE() {
  std::uint8_t b[4];
  Read(b, 4);
  return (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

// kff::CNewDib
// ====================================================================================

CNewDib::CNewDib(int nWidth, int nHeight, int nBits, bool bGrey, const RGBQUAD* pPalette, int nEntries)
    : m_nWidth(nWidth), m_nHeight(nHeight) {
  CheckPictureSize(nWidth, nHeight, nBits);
  std::vector<RGBQUAD> palette;
  if (pPalette && nBits <= 8) {
    // Sized to the full table for the depth, since NewDib is passed a pointer without a count. Two
    // entries at 8 bits leave 254 black ones, and surplus entries are dropped.
    palette.assign(std::size_t{1} << nBits, RGBQUAD{0, 0, 0, 0});
    std::copy(pPalette, pPalette + std::min<std::size_t>(nEntries, palette.size()), palette.begin());
  }
  int nResult = NewDib(&m_h, nWidth, nHeight, nBits, bGrey, 0, 0, 0, palette.empty() ? nullptr : palette.data());
  if (nResult != kResultOk) throw CKException(nResult);
  std::uint32_t nSize = KML_GlobalSize(m_h, kSource, __LINE__);
  m_pBlock = static_cast<std::uint8_t*>(KML_GlobalLock(m_h, kSource, __LINE__));
  // Offset and stride are taken from the block itself, not recomputed. If that fails, the block is
  // unlocked and freed here, as no destructor will run.
  SDibLayout layout;
  if (!m_pBlock || KReadDibLayout(m_pBlock, nSize, &layout) != kResultOk) {
    if (m_pBlock) KML_GlobalUnlock(m_h, kSource, __LINE__);
    KML_GlobalFree(m_h, kSource, __LINE__);
    throw CKException(kResultOutOfMemory);
  }
  m_pBits = m_pBlock + layout.nBitsOffset;
  m_nStride = layout.nStride;
  // NewDib fills with the entry nearest to black; decoders start from index 0 everywhere.
  std::memset(m_pBits, 0, static_cast<std::size_t>(m_nStride) * static_cast<std::size_t>(m_nHeight));
}

CNewDib::~CNewDib() {
  if (!m_h) return;
  KML_GlobalUnlock(m_h, kSource, __LINE__);
  KML_GlobalFree(m_h, kSource, __LINE__);
}

HGLOBAL CNewDib::Release() {
  HGLOBAL h = m_h;
  if (h) KML_GlobalUnlock(h, kSource, __LINE__);
  // Clearing the handle stops the destructor from freeing a block the caller now owns. Row must
  // not be used afterwards.
  m_h = nullptr;
  m_pBlock = m_pBits = nullptr;
  return h;
}

// Delivery
// ====================================================================================

bool PixelsWanted(const SConduit* pConduit) {
  return CallConduitEntry<kConduitWantsImage>(pConduit) || CallConduitEntry<kConduitWantsThumbnail>(pConduit);
}

int SendAttributes(const SConduit* pConduit, int nWidth, int nHeight, int nBits, bool bGrey, double dResolution,
                   int nResolutionUnit, std::uint64_t nFileSize) {
  SGraphicAttributes attributes{};
  attributes.nSize = kGraphicAttributesTag;
  attributes.nWidth = nWidth;
  attributes.nHeight = nHeight;
  attributes.nBitCount = static_cast<std::uint16_t>(nBits);
  attributes.nBitCount2 = static_cast<std::uint16_t>(nBits);
  attributes.bGrey = bGrey ? 1 : 0;
  // With any other unit, both resolution fields stay zero.
  if (nResolutionUnit == 1 || nResolutionUnit == 2) {
    attributes.dResolution = dResolution;
    attributes.nResolutionUnit = nResolutionUnit;
  }
  // Clamped to the 32-bit field: 5,000,000,000 bytes are sent as 4,294,967,295 instead of wrapping
  // to 705,032,704.
  attributes.nFileSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(nFileSize, 0xFFFFFFFFu));
  return CallConduitEntry<kConduitSetGraphicAttributes>(pConduit, &attributes);
}

int DeliverPicture(const SConduit* pConduit, CNewDib& dib, CNewDib* pMask) {
  // The conduit takes both blocks or neither.
  HGLOBAL hDib = dib.Release();
  HGLOBAL hMask = pMask ? pMask->Release() : nullptr;
  int nResult = hMask ? CallConduitEntry<kConduitPutImageAndMask>(pConduit, hDib, hMask)
                      : CallConduitEntry<kConduitPutImage>(pConduit, hDib);
  // Both objects have already let go of their blocks, so a refusal must free them here. A conduit
  // that returns an error must therefore not have freed them itself.
  if (nResult != kResultOk) {
    KML_GlobalFree(hDib, kSource, __LINE__);
    if (hMask) KML_GlobalFree(hMask, kSource, __LINE__);
  }
  return nResult;
}

}  // namespace kff

bool KFitsDecodeBudget(std::int64_t nWidth, std::int64_t nHeight, int nBits, bool bMask) {
  if (nWidth < 0 || nHeight < 0 || nWidth > 0xFFFF || nHeight > 0xFFFF || nBits < 1 || nBits > 32) return false;
  // Rows of a bitmap are padded to four bytes.
  auto rowBytes = [&](int nDepth) { return (static_cast<std::uint64_t>(nWidth) * nDepth + 31) / 32 * 4; };
  // Ten pixels at 24 bits take 240 bits, padded to 32 bytes; a mask row adds 12, making 44 bytes
  // per row.
  const std::uint64_t nBytes = (rowBytes(nBits) + (bMask ? rowBytes(8) : 0)) * static_cast<std::uint64_t>(nHeight);
  return nBytes <= kDecodeByteBudget;
}

// Zero restores the default limit.
void SetDecodePixelLimit(std::uint64_t nPixels) { kff::g_nMaxPixels = nPixels ? nPixels : kDefaultDecodePixelLimit; }
