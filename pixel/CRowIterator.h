#pragma once
// An image of one pixel format, accessed row by row. The image is a packed bitmap or a bare
// buffer in a memory-manager block (or bare memory of the caller); it can be presented in
// another format, in which case rows are converted copies held in a row cache and written
// back when they are released. Every GetRow is paired with a ReleaseRow of the same row.
// Rows and columns are relative to the iterator's rectangle. Operations answer 0, 101 (bad
// state or argument) or 102 (out of memory).

#include <cstdint>
#include <vector>

#include "pixel/BitmapInfo.h"
#include "pixel/PixelFormat.h"
#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"

// Rectangle that stands for the whole of an attached bitmap.
inline constexpr RECT kWholeImageRect = {-2147483647, -2147483647, 2147483647, 2147483647};

// Bare memory handed to AttachBuffer: the first row's address and the signed distance in bytes
// from one row to the next row below.
struct SRowImage {
  KPixelFormat format = keFormatNone;
  int nWidth = 0;
  int nHeight = 0;
  std::uint8_t* pFirstRow = nullptr;
  int nStride = 0;
};

class CRowIterator {
 public:
  CRowIterator();
  virtual ~CRowIterator();
  CRowIterator(const CRowIterator&) = delete;
  CRowIterator& operator=(const CRowIterator&) = delete;

  // Creating. The indexed forms take 2, 16 or 256 palette entries, or none for the default.
  int Create(int nWidth, int nHeight, KPixelFormat format);
  int CreateBGRA(int nWidth, int nHeight);
  int CreateBGRxA(int nWidth, int nHeight);
  int CreateGreyA(int nWidth, int nHeight);
  int CreateBGR(int nWidth, int nHeight);
  int CreateGrey(int nWidth, int nHeight);
  int CreateIndexed(int nWidth, int nHeight, KPixelFormat format, const RGBQUAD* pPalette = nullptr);
  int CreateWithFormatOf(int nWidth, int nHeight, const CRowIterator& other);
  int CreateCopy(CRowIterator& other);

  // Attaching. The rectangle is in the bitmap's coordinates, whose top-left is the origin;
  // null or kWholeImageRect means the whole bitmap. keFormatNone derives the format from the
  // bit count. The header, colour table and rows must fit the block, else 101.
  int AttachHandle(HGLOBAL hDib, bool bOwns, const RECT* pRect = nullptr, int nOriginX = 0, int nOriginY = 0,
                   KPixelFormat format = keFormatNone);
  int AttachBuffer(const SRowImage& image);
  int ShareImageOf(CRowIterator& other);
  int TakeImageFrom(CRowIterator& other);
  // With phDib the block passes to the caller; otherwise owned memory is freed.
  int Detach(HGLOBAL* phDib = nullptr, RECT* pRect = nullptr, bool* pbOwns = nullptr);
  // Reads the same bytes as another format (after a conversion done in place).
  int Reset(KPixelFormat format);

  // Access. nCount -1 runs to the end of the row. Rows and columns outside the image are a
  // caller error, checked unless checks are compiled out.
  int GetRow(std::uint8_t** ppRow, int y, int x = 0, int nCount = -1);
  void ReleaseRow(int y);
  bool CopyPixels(CRowIterator& other);
  void GetBitmapInfoHeader(BITMAPINFOHEADER* pHeader) const;
  int GetPaletteSize() const;

  // Uniform channels: packing of KChannelMask (a colour word 0xAABBGGRR for BGR images).
  bool SetChannelUniform(int nChannel, bool bUniform, std::uint32_t nValue);
  bool IsChannelUniform(int nChannel) const;
  bool GetUniformChannelValue(int nChannel, std::uint32_t* pValue) const;

  // Presents the image as another format (or a channel of it as keFormatGrey); mode 0 read
  // only, 1 write only, 2 read and write. (keFormatNone, any mode, -3) ends a conversion.
  virtual int SetConversion(KPixelFormat presented, int nMode, int nChannel);

  KPixelFormat GetFormat() const { return m_nPresented; }
  KPixelFormat GetImageFormat() const { return m_nImageFormat; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetStride() const { return m_nStride; }
  std::uint8_t* GetFirstRow() const { return m_pFirstRow; }
  const RGBQUAD* GetPalette() const { return m_pPalette; }
  HGLOBAL GetHandle() const { return m_hImage; }
  bool OwnsImage() const { return m_bOwns; }
  int GetSubByteOffset() const { return m_nSubByte; }
  int GetBitsPerPixel() const { return m_nBits; }
  int GetAccessMode() const { return m_nMode; }
  const RECT& GetRect() const { return m_rect; }
  std::uint32_t GetUniformMask() const { return m_nUniformMask; }
  std::uint32_t GetUniformValues() const { return m_nUniformValues; }
  bool IsEmpty() const { return m_nImageFormat == keFormatNone; }

 private:
  using FRowConverter = void (CRowIterator::*)(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);

  struct SRowEntry {
    std::uint8_t* pBuffer = nullptr;
    int nByteOffset = 0;
    int nPixels = 0;
  };

  int CreateBare(int nWidth, int nHeight, KPixelFormat format);
  int CreateDib(int nWidth, int nHeight, int nBits, bool bGrey, const RGBQUAD* pPalette, KPixelFormat format);
  void ReleaseAllRows();
  void ClearImage();
  void SetPalette(const RGBQUAD* pPalette, int nEntries, int nFull);
  std::uint8_t* StoredRow(int y) const { return m_pFirstRow + static_cast<std::ptrdiff_t>(y) * m_nStride; }

  void ReadChannel(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void WriteChannel(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadBGRAAsBGR(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void WriteBGRToBGRA(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadGreyAAsBGRA(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void WriteBGRAToGreyA(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadBGRAsBGRA(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void WriteBGRAToBGR(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadPremultiplied(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadUnpremultiplied(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadIndex1AsIndex8(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void WriteIndex8ToIndex1(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadIndex4AsIndex8(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void WriteIndex8ToIndex4(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);
  void ReadIndexedAsBGR(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount);

  FRowConverter m_pfnRead = nullptr;
  FRowConverter m_pfnWrite = nullptr;
  KPixelFormat m_nImageFormat = keFormatNone;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::uint8_t* m_pFirstRow = nullptr;
  int m_nStride = 0;
  bool m_bOwns = false;
  HGLOBAL m_hImage = nullptr;
  RECT m_rect = {0, 0, 0, 0};
  std::uint32_t m_nUniformMask = 0;
  std::uint32_t m_nUniformValues = 0;
  int m_nBits = 0;
  int m_nSubByte = 0;
  const RGBQUAD* m_pPalette = nullptr;
  std::vector<RGBQUAD> m_ownPalette;  // a padded or shared copy when the bitmap's table is short
  std::vector<SRowEntry> m_cache;
  std::uint8_t* m_pSpare = nullptr;
  int m_nSpareSize = 0;
  KPixelFormat m_nPresented = keFormatNone;
  int m_nMode = 2;
  int m_nChannelByte = 0;
  int m_nChannelStep = 1;  // bytes per stored pixel for channel conversions
};
