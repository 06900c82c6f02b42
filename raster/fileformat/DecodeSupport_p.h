#pragma once
// What every decoder shares: the request's file, a bounded reader over it, size checks made
// before anything is allocated, new bitmaps written row by row, and delivery through the
// conduit. Everything that does not fit throws CKException, which the decoders turn into
// their answer.

#include <cstdint>
#include <new>
#include <vector>

#include "platform/KResult.h"
#include "platform/BitmapInfo.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/FileFormatRecords.h"

namespace kff {

// Throws CKException(101) unless 1 <= width, height <= 65535, the pixel count is within the
// decode limit (SetDecodePixelLimit) and the picture at the depth it is decoded to (nBits, the
// smallest it can have when that is not known yet) fits the decode budget.
void CheckPictureSize(std::int64_t nWidth, std::int64_t nHeight, int nBits);
// Throws CKException(101) when the picture at nBits, with an 8-bit transparency when bMask,
// is past the decode budget (KFitsDecodeBudget).
void CheckPictureBytes(std::int64_t nWidth, std::int64_t nHeight, int nBits, bool bMask = false);
// Throws CKException(101) when bCondition is false: a size, count or offset that does not fit.
inline void Require(bool bCondition) {
  if (!bCondition) throw CKException(kResultBadArgument);
}

// The request's file, opened for the decode: its file object, or one made from its file name
// when the request allows it. Closed at the end; a file object made here is deleted.
class CRequestFile {
 public:
  explicit CRequestFile(tSFILEREQUEST* pRequest);
  ~CRequestFile();
  CRequestFile(const CRequestFile&) = delete;
  CRequestFile& operator=(const CRequestFile&) = delete;

  vcKFile& File() { return *m_pFile; }
  std::uint64_t Size() const { return m_nSize; }

 private:
  vcKFile* m_pFile = nullptr;
  CKFileDisk* m_pOwned = nullptr;
  std::uint64_t m_nSize = 0;
};

// Buffered reading with bounds: a read past the end throws CKException(101).
class CByteReader {
 public:
  CByteReader(vcKFile& file, std::uint64_t nSize);

  std::uint64_t Size() const { return m_nSize; }
  std::uint64_t Position() const { return m_nBufferStart + m_nBufferPos; }
  std::uint64_t Remaining() const { return m_nSize - Position(); }
  void Seek(std::uint64_t nPosition);
  void Skip(std::uint64_t nBytes) { Seek(Position() + Require64(nBytes)); }
  void Read(void* pOut, std::size_t nBytes);
  std::uint8_t U8();
  std::uint16_t U16LE();
  std::uint32_t U32LE();
  std::uint16_t U16BE();
  std::uint32_t U32BE();
  // Up to nBytes; fewer at the end of the file.
  std::size_t ReadSome(void* pOut, std::size_t nBytes);

 private:
  std::uint64_t Require64(std::uint64_t nBytes) const;
  void Fill();

  vcKFile& m_file;
  std::uint64_t m_nSize;
  std::vector<std::uint8_t> m_buffer;
  std::uint64_t m_nBufferStart = 0;
  std::size_t m_nBufferPos = 0;
  std::size_t m_nBufferLength = 0;
};

// A new packed bitmap, all pixels 0, locked while it is written; freed at the end unless
// handed over.
class CNewDib {
 public:
  // Throws CKException with NewDib's error. pPalette: nEntries quads (the rest black) for 1, 4
  // and 8 bits; bGrey makes the 8-bit grey ramp.
  CNewDib(int nWidth, int nHeight, int nBits, bool bGrey = false, const RGBQUAD* pPalette = nullptr,
          int nEntries = 0);
  ~CNewDib();
  CNewDib(const CNewDib&) = delete;
  CNewDib& operator=(const CNewDib&) = delete;

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int Stride() const { return m_nStride; }
  // Row y counted from the top of the picture.
  std::uint8_t* Row(int y) { return m_pBits + static_cast<std::size_t>(m_nHeight - 1 - y) * m_nStride; }
  RGBQUAD* Palette() { return reinterpret_cast<RGBQUAD*>(m_pBlock + sizeof(BITMAPINFOHEADER)); }
  HGLOBAL Handle() const { return m_h; }
  // Unlocks and hands the block over; the caller owns it.
  HGLOBAL Release();

 private:
  HGLOBAL m_h = nullptr;
  std::uint8_t* m_pBlock = nullptr;
  std::uint8_t* m_pBits = nullptr;
  int m_nWidth;
  int m_nHeight;
  int m_nStride = 0;
};

// Yes/no questions a decoder asks: pixels are wanted for an image or a thumbnail.
bool PixelsWanted(const SConduit* pConduit);

// Sends the attributes of a picture (resolution unit 0: none known).
int SendAttributes(const SConduit* pConduit, int nWidth, int nHeight, int nBits, bool bGrey, double dResolution,
                   int nResolutionUnit, std::uint64_t nFileSize);

// Hands a finished picture (and an 8-bit transparency, which the conduit flattens over white)
// to the conduit. The bitmaps are handed over only when the conduit takes them.
int DeliverPicture(const SConduit* pConduit, CNewDib& dib, CNewDib* pMask = nullptr);

// Runs a decoder body: CKException gives its code, std::bad_alloc 102, anything else 202.
template <typename F>
int RunDecoder(tSFILEREQUEST* pRequest, F body) {
  if (!pRequest || pRequest->nSize != kFileRequestTag || !pRequest->pConduit) return KMakeError(kResultBadArgument);
  try {
    return body();
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  } catch (const std::bad_alloc&) {
    return KMakeError(kResultOutOfMemory);
  } catch (...) {
    return KMakeError(kResultXmlParseErrors);
  }
}

}  // namespace kff
