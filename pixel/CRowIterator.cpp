/*
 * Holds one image and hands out its rows, either straight from image memory or through a
 * conversion. Creating or attaching sets the same few fields: address of the top row, signed
 * stride, bit depth and, for 1- and 4-bit images, a pixel offset. SetConversion then picks a pair
 * of row converters and sizes a cache with one entry per row. While that cache exists, GetRow
 * fills a buffer through the read converter and ReleaseRow sends it back through the write
 * converter. Anything that changes the image fields must therefore release the held rows first,
 * while the old address, format and converters still apply.
 */
#include "pixel/CRowIterator.h"

#include <cstring>
#include <new>

#include "pixel/PixelCheck.h"
#include "platform/KResult.h"
#include "pixel/dib/KDibCore.h"

namespace {

// Null and the sentinel rectangle mean the same thing; all four edges must match, so a rectangle
// sharing only some of them is treated as a real one.
bool IsWholeImageRect(const RECT* p) {
  return !p || (p->left == kWholeImageRect.left && p->top == kWholeImageRect.top &&
                p->right == kWholeImageRect.right && p->bottom == kWholeImageRect.bottom);
}

// Rounds up to whole bytes: 5 pixels of 4 bits are 20 bits, (20 + 7) / 8 = 3 bytes. The product is
// formed in 64 bits so that a wide row cannot overflow it.
int BufferBytes(int nPixels, int nBits) { return static_cast<int>((static_cast<long long>(nPixels) * nBits + 7) / 8); }

}  // namespace

// CRowIterator - Creating and attaching
// =====================================

CRowIterator::CRowIterator() = default;

// Rows still held are written back here, so memory that was attached without ownership has to
// outlive the iterator.
CRowIterator::~CRowIterator() { Detach(); }

// An unknown format is refused before anything is detached, so the current image survives that
// error.
int CRowIterator::Create(int nWidth, int nHeight, KPixelFormat format) {
  switch (format) {
    case keFormatGrey: return CreateGrey(nWidth, nHeight);
    case keFormatGreyA: return CreateGreyA(nWidth, nHeight);
    case keFormatBGR: return CreateBGR(nWidth, nHeight);
    case keFormatBGRA: return CreateBGRA(nWidth, nHeight);
    case keFormatBGRxA: return CreateBGRxA(nWidth, nHeight);
    case keFormatIndex1:
    case keFormatIndex4:
    case keFormatIndex8: return CreateIndexed(nWidth, nHeight, format, nullptr);
    default: return KMakeError(kResultBadArgument);
  }
}

int CRowIterator::CreateBGRA(int nWidth, int nHeight) { return CreateBare(nWidth, nHeight, keFormatBGRA); }
int CRowIterator::CreateBGRxA(int nWidth, int nHeight) { return CreateBare(nWidth, nHeight, keFormatBGRxA); }
int CRowIterator::CreateGreyA(int nWidth, int nHeight) { return CreateBare(nWidth, nHeight, keFormatGreyA); }

int CRowIterator::CreateBare(int nWidth, int nHeight, KPixelFormat format) {
  // An owned image that already matches is kept along with its current pixels. Callers that need a
  // blank image cannot rely on this path to clear it.
  if (m_bOwns && m_nPresented == format && m_nWidth == nWidth && m_nHeight == nHeight) return kResultOk;
  Detach();
  if (nWidth <= 0 || nHeight <= 0) return KMakeError(kResultBadArgument);
  int nBytes = KFormatBytesPerPixel(format);
  // The allocator takes a 32-bit size, so the product is checked in 64 bits first: 40000 x 30000
  // pixels of 4 bytes is 4,800,000,000, above the limit, and answers 102 instead of allocating a
  // truncated size.
  unsigned long long nSize = static_cast<unsigned long long>(nWidth) * nHeight * nBytes;
  if (nSize > 0xFFFFFFFFull) return KMakeError(kResultOutOfMemory);
  HGLOBAL h = KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(nSize), __FILE__, __LINE__);
  if (!h) return KMakeError(kResultOutOfMemory);
  // The lock stays in place for as long as the image is attached, because m_pFirstRow points into
  // the block; Detach undoes it.
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  if (!p) {
    KML_GlobalFree(h, __FILE__, __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  m_hImage = h;
  m_bOwns = true;
  m_nImageFormat = m_nPresented = format;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_pFirstRow = p;
  // Bare images run top down with no padding between rows, unlike the bitmaps of AttachHandle,
  // whose stride is negative.
  m_nStride = nWidth * nBytes;
  m_nBits = BitsPerPixel(format);
  m_nSubByte = 0;
  m_rect = RECT{0, 0, nWidth, nHeight};
  m_nUniformMask = m_nUniformValues = 0;
  return kResultOk;
}

int CRowIterator::CreateDib(int nWidth, int nHeight, int nBits, bool bGrey, const RGBQUAD* pPalette,
                            KPixelFormat format) {
  // AttachHandle refuses to replace a handle, so the old image has to go first.
  Detach();
  HGLOBAL h = nullptr;
  int nResult = NewDib(&h, nWidth, nHeight, nBits, bGrey, 0, 0, 0, pPalette);
  if (nResult != kResultOk) return nResult;
  // The format is passed explicitly so that it is not derived from the colour table; an 8-bit
  // indexed image with a grey ramp would otherwise come back as grey.
  nResult = AttachHandle(h, true, nullptr, 0, 0, format);
  // Ownership moves to the iterator only when attaching succeeds, so until then the block must be
  // freed here.
  if (nResult != kResultOk) KML_GlobalFree(h, __FILE__, __LINE__);
  return nResult;
}

int CRowIterator::CreateBGR(int nWidth, int nHeight) {
  return CreateDib(nWidth, nHeight, 24, false, nullptr, keFormatBGR);
}

int CRowIterator::CreateGrey(int nWidth, int nHeight) {
  return CreateDib(nWidth, nHeight, 8, true, nullptr, keFormatGrey);
}

int CRowIterator::CreateIndexed(int nWidth, int nHeight, KPixelFormat format, const RGBQUAD* pPalette) {
  if (!KIsIndexedFormat(format)) return KMakeError(kResultBadArgument);
  return CreateDib(nWidth, nHeight, BitsPerPixel(format), false, pPalette, format);
}

int CRowIterator::CreateWithFormatOf(int nWidth, int nHeight, const CRowIterator& other) {
  // Goes by the stored format, not the presented one. Indexed formats take their own path because
  // Create has no way to pass the colour table on.
  if (KIsIndexedFormat(other.m_nImageFormat))
    return CreateIndexed(nWidth, nHeight, other.m_nImageFormat, other.m_pPalette);
  return Create(nWidth, nHeight, other.m_nImageFormat);
}

int CRowIterator::CreateCopy(CRowIterator& other) {
  if (&other == this) return KMakeError(kResultBadArgument);
  Detach();
  // Uses the presented format, so a conversion active on the source is baked into the copy. The
  // previous image is already gone at this point, even if a later step fails.
  int nResult = KIsIndexedFormat(other.m_nPresented)
                    ? CreateIndexed(other.m_nWidth, other.m_nHeight, other.m_nPresented, other.m_pPalette)
                    : Create(other.m_nWidth, other.m_nHeight, other.m_nPresented);
  if (nResult != kResultOk) return nResult;
  if (!CopyPixels(other)) return KMakeError(kResultBadArgument);
  // Copied last because creating the image has reset both words.
  m_nUniformMask = other.m_nUniformMask;
  m_nUniformValues = other.m_nUniformValues;
  return kResultOk;
}

void CRowIterator::SetPalette(const RGBQUAD* pPalette, int nEntries, int nFull) {
  // A short colour table is padded with black so that no index reads past it.
  if (nEntries >= nFull) {
    m_ownPalette.clear();
    m_pPalette = pPalette;
    return;
  }
  m_ownPalette.assign(nFull, RGBQUAD{0, 0, 0, 0});
  if (nEntries > 0) std::memcpy(m_ownPalette.data(), pPalette, 4 * static_cast<std::size_t>(nEntries));
  m_pPalette = m_ownPalette.data();
}

int CRowIterator::AttachHandle(HGLOBAL hDib, bool bOwns, const RECT* pRect, int nOriginX, int nOriginY,
                               KPixelFormat format) {
  // All checks come before the first field is changed, so a refused bitmap leaves the iterator as
  // it was. The failure paths after the lock go through the lambda below, which gives the lock
  // back.
  if (m_hImage || !hDib) return KMakeError(kResultBadArgument);
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
  if (!p) return KMakeError(kResultOutOfMemory);
  SDibLayout l;
  auto fail = [&](int nCode) {
    KML_GlobalUnlock(hDib, __FILE__, __LINE__);
    return KMakeError(nCode);
  };
  if (KReadDibLayout(p, KML_GlobalSize(hDib, __FILE__, __LINE__), &l) != kResultOk) return fail(kResultBadArgument);

  RECT bitmapRect{nOriginX, nOriginY, nOriginX + l.nWidth, nOriginY + l.nHeight};
  RECT rect = bitmapRect;
  if (!IsWholeImageRect(pRect)) {
    RECT inter;
    // The rectangle must equal its intersection with the bitmap, that is, lie wholly inside it. An
    // empty rectangle fails too, since IntersectRect reports no overlap.
    if (!IntersectRect(&inter, pRect, &bitmapRect) || !EqualRect(&inter, pRect)) return fail(kResultBadArgument);
    rect = *pRect;
  }
  const RGBQUAD* pTable = reinterpret_cast<const RGBQUAD*>(p + sizeof(BITMAPINFOHEADER));
  if (format == keFormatNone) {
    switch (l.nBits) {
      case 1: format = keFormatIndex1; break;
      case 4: format = keFormatIndex4; break;
      case 24: format = keFormatBGR; break;
      default: {
        // When entry i of a 256-entry table is the colour (i, i, i), index and grey level are the
        // same number and the image can be treated as grey. A shorter table or one differing entry
        // keeps it indexed.
        bool bGrey = l.nPaletteEntries == 256;
        for (int i = 0; bGrey && i < 256; ++i)
          bGrey = pTable[i].rgbBlue == i && pTable[i].rgbGreen == i && pTable[i].rgbRed == i;
        format = bGrey ? keFormatGrey : keFormatIndex8;
      }
    }
  } else if (BitsPerPixel(format) != l.nBits) {
    // Reading the rows as a format of another size would run past them.
    return fail(kResultBadArgument);
  }

  ClearImage();
  m_nImageFormat = m_nPresented = format;
  m_nWidth = rect.right - rect.left;
  m_nHeight = rect.bottom - rect.top;
  m_nBits = l.nBits;
  // The bitmap stores its bottom row first, so stepping down the image means stepping back in
  // memory.
  m_nStride = -l.nStride;
  int dx = rect.left - nOriginX, dy = rect.top - nOriginY;
  // Finds the top row of the rectangle: with 100 rows and dy = 10 it is stored row 100 - 1 - 10 =
  // 89. The column term is zero below 8 bits per pixel, because m_nBits / 8 is 0 there.
  m_pFirstRow = p + l.nBitsOffset + static_cast<std::size_t>(l.nHeight - 1 - dy) * l.nStride +
                static_cast<std::size_t>(m_nBits / 8) * dx;
  // For 1- and 4-bit images this is the whole column offset in pixels, not just the remainder
  // within a byte: at 4 bits and dx = 5, (4 * 5) / 4 = 5. From 8 bits up it is 0, as m_pFirstRow
  // already includes the column.
  m_nSubByte = ((m_nBits % 8) * dx) / m_nBits;
  if (KIsIndexedFormat(format))
    SetPalette(pTable, l.nPaletteEntries, 1 << l.nBits);
  m_hImage = hDib;
  m_bOwns = bOwns;
  m_rect = rect;
  // Marks the top byte, alpha in the colour word, as uniform with value 255.
  m_nUniformMask = m_nUniformValues = 0xFF000000u;
  return kResultOk;
}

int CRowIterator::AttachBuffer(const SRowImage& image) {
  if (m_hImage) return KMakeError(kResultBadArgument);
  if (image.nWidth < 0 || image.nHeight < 0 || BitsPerPixel(image.format) < 0) return KMakeError(kResultBadArgument);
  // Held rows are written back into the old memory, so this has to precede ClearImage, which wipes
  // the address and converters it needs.
  ReleaseAllRows();
  ClearImage();
  m_nImageFormat = m_nPresented = image.format;
  m_nWidth = image.nWidth;
  m_nHeight = image.nHeight;
  m_pFirstRow = image.pFirstRow;
  m_nStride = image.nStride;
  m_nBits = BitsPerPixel(image.format);
  m_rect = RECT{0, 0, image.nWidth, image.nHeight};
  return kResultOk;
}

int CRowIterator::ShareImageOf(CRowIterator& other) {
  if (&other == this || other.IsEmpty()) return KMakeError(kResultBadArgument);
  int nResult = AttachBuffer(SRowImage{other.m_nImageFormat, other.m_nWidth, other.m_nHeight, other.m_pFirstRow,
                                       other.m_nStride});
  if (nResult != kResultOk) return nResult;
  // Takes a second lock on the same block, which balances the unlock in this iterator's own
  // Detach. The block is not owned here, so the owner must keep it alive while it is shared.
  if (other.m_hImage && KML_GlobalLock(other.m_hImage, __FILE__, __LINE__)) m_hImage = other.m_hImage;
  m_bOwns = false;
  // For a 1- or 4-bit rectangle the first-row address alone does not say which column it starts
  // at.
  m_nSubByte = other.m_nSubByte;
  if (other.m_pPalette) {
    int nFull = 1 << other.m_nBits;
    // Reading 1 << bits entries is possible because SetPalette pads short tables to that length.
    // Copying them frees this iterator from the lifetime of the other's table.
    m_ownPalette.assign(other.m_pPalette, other.m_pPalette + nFull);
    m_pPalette = m_ownPalette.data();
  }
  m_nUniformMask = other.m_nUniformMask;
  m_nUniformValues = other.m_nUniformValues;
  return kResultOk;
}

int CRowIterator::TakeImageFrom(CRowIterator& other) {
  if (&other == this || !IsEmpty()) return KMakeError(kResultBadArgument);
  // Ends the other's conversion first, so its held rows reach the image before the address moves
  // over.
  other.SetConversion(keFormatNone, 2, keChannelAll);
  ReleaseAllRows();
  m_nImageFormat = m_nPresented = other.m_nImageFormat;
  m_pFirstRow = other.m_pFirstRow;
  m_nStride = other.m_nStride;
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  m_nBits = other.m_nBits;
  m_nSubByte = other.m_nSubByte;
  m_bOwns = other.m_bOwns;
  m_hImage = other.m_hImage;
  m_rect = other.m_rect;
  m_nUniformMask = other.m_nUniformMask;
  m_nUniformValues = other.m_nUniformValues;
  // Swapping vectors keeps their elements in place, so the palette pointer copied next stays valid
  // even if it points into the padded copy.
  m_ownPalette.swap(other.m_ownPalette);
  m_pPalette = other.m_pPalette;
  // ClearImage leaves handle and ownership alone; without these two lines both iterators would
  // unlock and free the same block.
  other.m_hImage = nullptr;
  other.m_bOwns = false;
  other.ClearImage();
  return kResultOk;
}

int CRowIterator::Detach(HGLOBAL* phDib, RECT* pRect, bool* pbOwns) {
  // Rows go back first, while the block is still locked. The out values are read next, before
  // ClearImage resets the rectangle.
  ReleaseAllRows();
  if (pRect) *pRect = m_rect;
  if (pbOwns) *pbOwns = m_bOwns;
  if (phDib) *phDib = m_hImage;
  if (m_hImage) {
    KML_GlobalUnlock(m_hImage, __FILE__, __LINE__);
    // A caller that asks for the handle gets it unlocked and not freed; pbOwns tells whether
    // freeing it has become the caller's duty.
    if (!phDib && m_bOwns) KML_GlobalFree(m_hImage, __FILE__, __LINE__);
  }
  m_hImage = nullptr;
  m_bOwns = false;
  ClearImage();
  return kResultOk;
}

// Touches neither the handle, the ownership flag nor the row cache, so callers must have settled
// those themselves.
void CRowIterator::ClearImage() {
  m_pfnRead = m_pfnWrite = nullptr;
  m_nImageFormat = m_nPresented = keFormatNone;
  m_nWidth = m_nHeight = 0;
  m_pFirstRow = nullptr;
  m_nStride = 0;
  m_rect = RECT{0, 0, 0, 0};
  m_nUniformMask = m_nUniformValues = 0;
  m_nBits = 0;
  m_nSubByte = 0;
  m_pPalette = nullptr;
  m_ownPalette.clear();
  m_nMode = 2;
}

int CRowIterator::Reset(KPixelFormat format) {
  // Held rows are written back under the old format before the new one takes effect. Size, stride
  // and address stay, so a format with more bits per pixel would run past the row.
  SetConversion(keFormatNone, m_nMode, keChannelAll);
  m_nImageFormat = m_nPresented = format;
  m_nBits = BitsPerPixel(format);
  return kResultOk;
}

// CRowIterator - Row access
// =========================

int CRowIterator::GetRow(std::uint8_t** ppRow, int y, int x, int nCount) {
  // Without a cache the result points into the image and writes take effect at once. With one it
  // points to a converted copy, which reaches the image only through ReleaseRow.
  if (!ppRow) return KMakeError(kResultBadArgument);
  *ppRow = nullptr;
  if (IsEmpty()) return KMakeError(kResultBadArgument);
  if (nCount == -1) nCount = m_nWidth - x;
  KPIXEL_CHECK(y >= 0 && y < m_nHeight);
  KPIXEL_CHECK(x >= 0 && nCount >= 0 && x + nCount <= m_nWidth);
  // Moves from rectangle columns to columns counted from m_pFirstRow, so it must follow the range
  // checks.
  x += m_nSubByte;
  if (m_cache.empty()) {
    // Packed pixels have no address of their own, so the pointer goes to the byte holding the
    // pixel. At 1 bit, x = 13 becomes 8, which is byte 1, and the pixel is the sixth from the left
    // in it.
    if (m_nBits == 1) x &= ~7;
    else if (m_nBits == 4) x &= ~1;
    *ppRow = StoredRow(y) + (static_cast<std::ptrdiff_t>(x) * m_nBits) / 8;
    return kResultOk;
  }
  int nPresentedBits = BitsPerPixel(m_nPresented);
  // The converters work on whole bytes, so the run is widened: b is its first byte, r the pixels
  // in that byte ahead of it, n the pixels up to the next byte boundary. At 4 bits with x = 5 and
  // nCount = 4, b = 2, r = 1 and n = 6: pixels 4 to 9 are converted and the result skips one.
  int b = (x * m_nBits) / 8;
  int r = x - (b * 8) / m_nBits;
  int n = m_nBits >= 8 ? nCount + r : ((nCount + r) * m_nBits + 7) / 8 * 8 / m_nBits;
  SRowEntry& e = m_cache[y];
  if (e.pBuffer) {
    // A row has a single buffer. Asking again for the same bytes returns it unread and uncounted,
    // so one ReleaseRow ends it for both callers; a different range is refused.
    if (e.nByteOffset != b || e.nPixels != n) return KMakeError(kResultBadArgument);
    *ppRow = e.pBuffer + (r * nPresentedBits) / 8;
    return kResultOk;
  }
  int nSize = BufferBytes(n, nPresentedBits);
  std::uint8_t* pBuffer;
  if (m_pSpare && m_nSpareSize >= nSize) {
    pBuffer = m_pSpare;
    m_pSpare = nullptr;
    m_nSpareSize = 0;
  } else {
    pBuffer = new (std::nothrow) std::uint8_t[nSize > 0 ? nSize : 1];
    if (!pBuffer) return KMakeError(kResultOutOfMemory);
  }
  e.pBuffer = pBuffer;
  e.nByteOffset = b;
  e.nPixels = n;
  // Without a read converter the buffer keeps whatever it held before, so a write-only caller must
  // fill every pixel of the run.
  if (m_pfnRead) (this->*m_pfnRead)(pBuffer, StoredRow(y) + b, n);
  *ppRow = pBuffer + (r * nPresentedBits) / 8;
  return kResultOk;
}

void CRowIterator::ReleaseRow(int y) {
  // Rows outside the image, rows not held and images without a cache are ignored, so an extra
  // release does no harm.
  if (y < 0 || y >= m_nHeight || m_cache.empty()) return;
  SRowEntry& e = m_cache[y];
  if (!e.pBuffer) return;
  if (m_pfnWrite) (this->*m_pfnWrite)(StoredRow(y) + e.nByteOffset, e.pBuffer, e.nPixels);
  int nSize = BufferBytes(e.nPixels, BitsPerPixel(m_nPresented));
  // Keeps the larger of two buffers for the next GetRow, so walking an image one row at a time
  // needs a single allocation. The recorded size is that of the last use and may be less than what
  // was allocated.
  if (!m_pSpare) {
    m_pSpare = e.pBuffer;
    m_nSpareSize = nSize;
  } else if (m_nSpareSize < nSize) {
    delete[] m_pSpare;
    m_pSpare = e.pBuffer;
    m_nSpareSize = nSize;
  } else {
    delete[] e.pBuffer;
  }
  e = SRowEntry{};
}

void CRowIterator::ReleaseAllRows() {
  // ReleaseRow still needs the current height, address and presented format, so this runs before
  // any of them change. Once the cache is empty, GetRow returns direct pointers again.
  for (int y = 0; y < static_cast<int>(m_cache.size()); ++y) ReleaseRow(y);
  m_cache.clear();
  m_cache.shrink_to_fit();
  delete[] m_pSpare;
  m_pSpare = nullptr;
  m_nSpareSize = 0;
}

bool CRowIterator::CopyPixels(CRowIterator& other) {
  // Compares presented formats, so either side may be converting. A row failure part way leaves
  // the rows above it already copied.
  if (&other == this || IsEmpty() || other.m_nWidth != m_nWidth || other.m_nHeight != m_nHeight ||
      other.m_nPresented != m_nPresented)
    return false;
  std::size_t nBytes = (static_cast<std::size_t>(m_nWidth) * BitsPerPixel(m_nPresented) + 7) / 8;
  for (int y = 0; y < m_nHeight; ++y) {
    std::uint8_t *pDst = nullptr, *pSrc = nullptr;
    if (GetRow(&pDst, y) != kResultOk) return false;
    if (other.GetRow(&pSrc, y) != kResultOk) {
      ReleaseRow(y);
      return false;
    }
    std::memcpy(pDst, pSrc, nBytes);
    other.ReleaseRow(y);
    ReleaseRow(y);
  }
  return true;
}

void CRowIterator::GetBitmapInfoHeader(BITMAPINFOHEADER* pHeader) const {
  if (!pHeader) return;
  int nBits = BitsPerPixel(m_nPresented);
  *pHeader = BITMAPINFOHEADER{};
  pHeader->biSize = sizeof(BITMAPINFOHEADER);
  // Rows of 1- and 4-bit images start at a byte boundary, so the pixels left of the rectangle
  // count towards the width.
  pHeader->biWidth = m_nWidth + m_nSubByte;
  pHeader->biHeight = m_nHeight;
  pHeader->biPlanes = 1;
  pHeader->biBitCount = static_cast<WORD>(nBits > 0 ? nBits : 0);
  pHeader->biSizeImage = static_cast<DWORD>(KDibStride(m_nWidth, nBits > 0 ? nBits : 0)) * m_nHeight;
  // Grey images count as having 256 colours here, although GetPaletteSize answers 0 for them.
  if (nBits > 0 && nBits <= 8) pHeader->biClrUsed = pHeader->biClrImportant = 1u << nBits;
}

int CRowIterator::GetPaletteSize() const {
  switch (m_nImageFormat) {
    case keFormatIndex1: return 2;
    case keFormatIndex4: return 16;
    case keFormatIndex8: return 256;
    default: return 0;
  }
}

// CRowIterator - Uniform channels
// ===============================

bool CRowIterator::SetChannelUniform(int nChannel, bool bUniform, std::uint32_t nValue) {
  bool bWas = IsChannelUniform(nChannel);
  std::uint32_t nMask = KChannelMask(nChannel);
  // Only the bits under the mask change, so the value must already be shifted into place. It is
  // stored even when the channel is being marked as not uniform.
  m_nUniformValues = (m_nUniformValues & ~nMask) | (nValue & nMask);
  if (bUniform)
    m_nUniformMask |= nMask;
  else
    m_nUniformMask &= ~nMask;
  return bWas;
}

bool CRowIterator::IsChannelUniform(int nChannel) const {
  std::uint32_t nMask = KChannelMask(nChannel);
  // A mask covering several channels needs all of them to be uniform.
  return (m_nUniformMask & nMask) == nMask;
}

bool CRowIterator::GetUniformChannelValue(int nChannel, std::uint32_t* pValue) const {
  // The answer is read from the first stored pixel, not from m_nUniformValues; in a uniform
  // channel one pixel stands for the rest.
  if (!pValue || !IsChannelUniform(nChannel) || !m_pFirstRow || m_nWidth <= 0 || m_nHeight <= 0) return false;
  const std::uint8_t* p = m_pFirstRow;
  std::uint32_t b, g, r, a = 0xFF;
  switch (m_nImageFormat) {
    case keFormatGrey:
      b = g = r = a = p[0];
      break;
    case keFormatBGR:
      b = p[0], g = p[1], r = p[2];
      break;
    case keFormatBGRA:
      b = p[0], g = p[1], r = p[2], a = p[3];
      break;
    case keFormatBGRxA: {
      // The table has 256 entries per alpha value, so alpha selects the row and the premultiplied
      // component the column.
      const std::uint8_t* pRow = GetUnpremultiplyTable() + p[3] * 256;
      b = pRow[p[0]], g = pRow[p[1]], r = pRow[p[2]], a = p[3];
      break;
    }
    case keFormatIndex1:
    case keFormatIndex4:
    case keFormatIndex8: {
      // Starts at the rectangle's own column. At 4 bits the even pixel sits in the high half: x =
      // 3 is the low half of byte 1.
      int x = m_nSubByte, nIndex;
      if (m_nBits == 8) nIndex = p[x];
      else if (m_nBits == 4) nIndex = (x & 1) ? (p[x >> 1] & 0x0F) : (p[x >> 1] >> 4);
      else nIndex = (p[x >> 3] >> (7 - (x & 7))) & 1;
      const RGBQUAD& q = m_pPalette[nIndex];
      b = q.rgbBlue, g = q.rgbGreen, r = q.rgbRed;
      break;
    }
    default:
      return false;
  }
  *pValue = ((a << 24) | (b << 16) | (g << 8) | r) & KChannelMask(nChannel);
  return true;
}

// CRowIterator - Conversions
// ==========================

int CRowIterator::SetConversion(KPixelFormat presented, int nMode, int nChannel) {
  // Rows go back through the old converters before those are dropped. A call that fails later
  // leaves the image in its stored format, not in the previous conversion.
  ReleaseAllRows();
  m_pfnRead = m_pfnWrite = nullptr;
  m_nPresented = m_nImageFormat;
  m_nMode = 2;
  if (IsEmpty()) return presented == keFormatNone && nChannel == keChannelAll ? kResultOk : KMakeError(kResultBadArgument);
  KPixelFormat target = presented;
  if (presented == keFormatNone || presented == m_nImageFormat) {
    if (nChannel == keChannelAll) return kResultOk;
    target = keFormatGrey;
    // A channel view is described by a step and a byte offset within the pixel, which the two
    // channel converters share.
    m_nChannelStep = KFormatBytesPerPixel(m_nImageFormat);
    switch (m_nImageFormat) {
      case keFormatGreyA:
        if (nChannel == 1 || nChannel == keChannelColor) m_nChannelByte = 0;
        else if (nChannel == 3) m_nChannelByte = 1;
        else return KMakeError(kResultBadArgument);
        break;
      case keFormatBGR:
        if (nChannel < 0 || nChannel > 2) return KMakeError(kResultBadArgument);
        m_nChannelByte = nChannel;
        break;
      case keFormatBGRA:
        // The colour part of BGRA is three channels, so it is presented as BGR rather than as one
        // grey channel.
        if (nChannel == keChannelColor) {
          target = keFormatBGR;
        } else if (nChannel >= 0 && nChannel <= 3) {
          m_nChannelByte = nChannel;
        } else {
          return KMakeError(kResultBadArgument);
        }
        break;
      default:
        return KMakeError(kResultBadArgument);
    }
    if (target == keFormatBGR) {
      m_pfnRead = &CRowIterator::ReadBGRAAsBGR;
      m_pfnWrite = &CRowIterator::WriteBGRToBGRA;
    } else {
      m_pfnRead = &CRowIterator::ReadChannel;
      m_pfnWrite = &CRowIterator::WriteChannel;
    }
  } else {
    if (nChannel != keChannelAll) return KMakeError(kResultBadArgument);
    // A converter knows only its source and target layouts, so the one that reads for a pair of
    // formats can write for the reverse pair.
    KPixelFormat image = m_nImageFormat;
    if (image == keFormatGreyA && presented == keFormatBGRA) {
      m_pfnRead = &CRowIterator::ReadGreyAAsBGRA;
      m_pfnWrite = &CRowIterator::WriteBGRAToGreyA;
    } else if (image == keFormatBGR && presented == keFormatBGRA) {
      m_pfnRead = &CRowIterator::ReadBGRAsBGRA;
      m_pfnWrite = &CRowIterator::WriteBGRAToBGR;
    } else if (image == keFormatBGRA && presented == keFormatGreyA) {
      m_pfnRead = &CRowIterator::WriteBGRAToGreyA;  // grey from colour, alpha copied
      m_pfnWrite = &CRowIterator::ReadGreyAAsBGRA;  // grey to colour, alpha copied
    } else if (image == keFormatBGRA && presented == keFormatBGRxA) {
      m_pfnRead = &CRowIterator::ReadPremultiplied;
      m_pfnWrite = &CRowIterator::ReadUnpremultiplied;
    } else if (image == keFormatBGRxA && presented == keFormatBGRA) {
      m_pfnRead = &CRowIterator::ReadUnpremultiplied;
      m_pfnWrite = &CRowIterator::ReadPremultiplied;
    } else if (image == keFormatIndex1 && presented == keFormatIndex8) {
      m_pfnRead = &CRowIterator::ReadIndex1AsIndex8;
      m_pfnWrite = &CRowIterator::WriteIndex8ToIndex1;
    } else if (image == keFormatIndex4 && presented == keFormatIndex8) {
      m_pfnRead = &CRowIterator::ReadIndex4AsIndex8;
      m_pfnWrite = &CRowIterator::WriteIndex8ToIndex4;
    } else if (KIsIndexedFormat(image) && presented == keFormatBGR) {
      // There is no converter from colours back to indices, so this view can only be read.
      if (nMode != 0) return KMakeError(kResultBadArgument);
      m_pfnRead = &CRowIterator::ReadIndexedAsBGR;
    } else {
      return KMakeError(kResultBadArgument);
    }
  }
  if (nMode == 0) m_pfnWrite = nullptr;
  // Write-only rows of 1- and 4-bit images are still read: their first and last bytes hold
  // pixels outside the run, which writing back would otherwise overwrite.
  if (nMode == 1 && m_nBits >= 8) m_pfnRead = nullptr;
  if (!m_pfnRead && !m_pfnWrite) return kResultOk;
  try {
    // A non-empty cache is what makes GetRow convert. The presented format is set only after this
    // succeeds, so running out of memory leaves the image usable unconverted.
    m_cache.assign(m_nHeight, SRowEntry{});
  } catch (const std::bad_alloc&) {
    m_pfnRead = m_pfnWrite = nullptr;
    return KMakeError(kResultOutOfMemory);
  }
  m_nPresented = target;
  m_nMode = nMode;
  return kResultOk;
}

// With step 4 and byte 3 this gathers bytes 3, 7, 11 and so on into a packed row.
void CRowIterator::ReadChannel(std::uint8_t* d, const std::uint8_t* s, int n) {
  s += m_nChannelByte;
  for (int i = 0; i < n; ++i, s += m_nChannelStep) d[i] = *s;
}

// The bytes between the steps are not touched, so the other channels keep their values.
void CRowIterator::WriteChannel(std::uint8_t* d, const std::uint8_t* s, int n) {
  d += m_nChannelByte;
  for (int i = 0; i < n; ++i, d += m_nChannelStep) *d = s[i];
}

void CRowIterator::ReadBGRAAsBGR(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 3, s += 4) d[0] = s[0], d[1] = s[1], d[2] = s[2];
}

// The fourth byte is left alone, so editing the colour keeps the stored alpha.
void CRowIterator::WriteBGRToBGRA(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 4, s += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2];
}

// Also writes back BGRA images presented as grey with alpha; there the three colour bytes become
// equal, so a released row loses its colour even if nobody edited it.
void CRowIterator::ReadGreyAAsBGRA(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 4, s += 2) d[0] = d[1] = d[2] = s[0], d[3] = s[1];
}

void CRowIterator::WriteBGRAToGreyA(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 2, s += 4) {
    d[0] = static_cast<std::uint8_t>(KGreyValue(s[2], s[1], s[0]));
    d[1] = s[3];
  }
}

void CRowIterator::ReadBGRAsBGRA(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 4, s += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0xFF;
}

void CRowIterator::WriteBGRAToBGR(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 3, s += 4) d[0] = s[0], d[1] = s[1], d[2] = s[2];
}

// The helper works in place, so the row is copied first and the source keeps its values.
void CRowIterator::ReadPremultiplied(std::uint8_t* d, const std::uint8_t* s, int n) {
  std::memcpy(d, s, 4 * static_cast<std::size_t>(n));
  PremultiplyRow(d, n);
}

void CRowIterator::ReadUnpremultiplied(std::uint8_t* d, const std::uint8_t* s, int n) {
  std::memcpy(d, s, 4 * static_cast<std::size_t>(n));
  UnpremultiplyRow(d, n);
}

// The leftmost pixel is the highest bit: 0xA0 gives 1, 0, 1 and then five zeros. Pixel 0 must be
// at the start of a byte, which GetRow's widening ensures.
void CRowIterator::ReadIndex1AsIndex8(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = (s[i >> 3] >> (7 - (i & 7))) & 1;
}

void CRowIterator::WriteIndex8ToIndex1(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (i & 7));
    // Any non-zero index sets the bit, so 2 is stored as 1.
    if (s[i]) d[i >> 3] |= bit;
    else d[i >> 3] &= static_cast<std::uint8_t>(~bit);
  }
}

void CRowIterator::ReadIndex4AsIndex8(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = (i & 1) ? (s[i >> 1] & 0x0F) : (s[i >> 1] >> 4);
}

// Replaces one half of a byte at a time and keeps the other. Only the low four bits of an index
// survive: 18 is stored as 2.
void CRowIterator::WriteIndex8ToIndex4(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint8_t& b = d[i >> 1];
    if (i & 1) b = static_cast<std::uint8_t>((b & 0xF0) | (s[i] & 0x0F));
    else b = static_cast<std::uint8_t>((b & 0x0F) | ((s[i] & 0x0F) << 4));
  }
}

void CRowIterator::ReadIndexedAsBGR(std::uint8_t* d, const std::uint8_t* s, int n) {
  for (int i = 0; i < n; ++i, d += 3) {
    int v = m_nBits == 8 ? s[i] : m_nBits == 4 ? ((i & 1) ? (s[i >> 1] & 0x0F) : (s[i >> 1] >> 4))
                                               : (s[i >> 3] >> (7 - (i & 7))) & 1;
    const RGBQUAD& q = m_pPalette[v];
    d[0] = q.rgbBlue, d[1] = q.rgbGreen, d[2] = q.rgbRed;
  }
}
