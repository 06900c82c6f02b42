// Windows bitmaps: core and info headers (12 to 124 bytes), 1, 4 and 8 bits with a palette,
// 16 and 32 bits with bit fields, 24 bits, RLE8 and RLE4. Palette pictures keep their depth;
// the others become 24-bit bitmaps. Alpha in 32-bit files is not read.

#include <cstring>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;
using kff::Require;

// Turns a bitmap file into a DIB in two stages. ReadHeader reduces the header variants to one
// SBmpHeader and settles depth, compression, masks and direction. DecodeBMP then reads the
// palette, sends the attributes and chooses ReadUncompressed or ReadRunLength by compression. All
// of them share one CByteReader: the palette is read from where ReadHeader leaves it, so nothing
// may move the reader in between, while both pixel readers seek to nBitsOffset themselves.
enum : std::uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3 };

struct SBmpHeader {
  std::uint32_t nBitsOffset = 0;
  std::uint32_t nHeaderSize = 0;
  std::int64_t nWidth = 0;
  // 64 bits wide, so that ReadHeader can negate a height of -2147483648 without overflow.
  std::int64_t nHeight = 0;
  bool bTopDown = false;
  int nBits = 0;
  std::uint32_t nCompression = kBiRgb;
  std::uint32_t nColorsUsed = 0;
  std::int32_t nPelsPerMeter = 0;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue
};

SBmpHeader ReadHeader(CByteReader& r) {
  SBmpHeader h;
  Require(r.U8() == 'B' && r.U8() == 'M');
  r.Skip(8);
  h.nBitsOffset = r.U32LE();
  h.nHeaderSize = r.U32LE();
  int nPlanes = 0;
  if (h.nHeaderSize == 12) {
    h.nWidth = r.U16LE();
    h.nHeight = static_cast<std::int16_t>(r.U16LE());
    nPlanes = r.U16LE();
    h.nBits = r.U16LE();
  } else {
    Require(h.nHeaderSize >= 40 && h.nHeaderSize <= 124);
    h.nWidth = static_cast<std::int32_t>(r.U32LE());
    h.nHeight = static_cast<std::int32_t>(r.U32LE());
    nPlanes = r.U16LE();
    h.nBits = r.U16LE();
    h.nCompression = r.U32LE();
    r.Skip(4);  // image size
    h.nPelsPerMeter = static_cast<std::int32_t>(r.U32LE());
    r.Skip(4);
    h.nColorsUsed = r.U32LE();
    r.Skip(4);
    if (h.nCompression == kBiBitFields) {
      // Masks follow a 40-byte header and sit inside the longer ones.
      for (std::uint32_t& m : h.masks) m = r.U32LE();
    }
    // The file header before this one takes 14 bytes, so what follows a 40-byte header starts at
    // 54, or at 66 when 12 bytes of masks come after it. Longer headers already count their masks
    // in nHeaderSize.
    r.Seek(14 + static_cast<std::uint64_t>(h.nHeaderSize) + (h.nHeaderSize == 40 && h.nCompression == kBiBitFields ? 12 : 0));
  }
  Require(nPlanes == 1);
  if (h.nHeight < 0) {
    h.bTopDown = true;
    h.nHeight = -h.nHeight;
  }
  kff::CheckPictureSize(h.nWidth, h.nHeight, h.nBits >= 1 && h.nBits <= 8 ? h.nBits : 24);
  // Run-length data is accepted only bottom-up, because ReadRunLength counts its rows from the
  // bottom and does not look at bTopDown.
  switch (h.nCompression) {
    case kBiRgb: Require(h.nBits == 1 || h.nBits == 4 || h.nBits == 8 || h.nBits == 16 || h.nBits == 24 || h.nBits == 32); break;
    case kBiRle8: Require(h.nBits == 8 && !h.bTopDown); break;
    case kBiRle4: Require(h.nBits == 4 && !h.bTopDown); break;
    case kBiBitFields: Require(h.nBits == 16 || h.nBits == 32); break;
    default: throw CKException(kResultNoDecoder);  // JPEG or PNG inside a bitmap
  }
  // Without bit fields the layout is fixed: five bits a channel at 16 bits, eight at 32. Filling
  // the masks here lets ReadUncompressed treat both kinds alike.
  if (h.nCompression == kBiRgb && h.nBits == 16) {
    h.masks[0] = 0x7C00;
    h.masks[1] = 0x03E0;
    h.masks[2] = 0x001F;
  } else if (h.nCompression == kBiRgb && h.nBits == 32) {
    h.masks[0] = 0xFF0000;
    h.masks[1] = 0x00FF00;
    h.masks[2] = 0x0000FF;
  }
  return h;
}

// A channel of a bit-field pixel scaled to 0..255.
struct SChannel {
  std::uint32_t nMask = 0;
  int nShift = 0;
  std::uint32_t nMax = 0;
  // Finds the lowest set bit and the largest value of the channel: mask 0x03E0 gives shift 5 and
  // maximum 31. A zero mask must return early, as the search for a set bit would not end; Get then
  // answers 0.
  explicit SChannel(std::uint32_t mask) : nMask(mask) {
    if (!mask) return;
    while (!((mask >> nShift) & 1)) ++nShift;
    nMax = mask >> nShift;
  }
  // Rounds to the nearest value, so the maximum becomes exactly 255: with a maximum of 31, 16
  // gives (16 * 255 + 15) / 31 = 132. The product is 64-bit because a wide mask would overflow 32
  // bits.
  BYTE Get(std::uint32_t v) const {
    if (!nMax) return 0;
    std::uint64_t c = (v & nMask) >> nShift;
    return static_cast<BYTE>((c * 255 + nMax / 2) / nMax);
  }
};

void ReadUncompressed(CByteReader& r, const SBmpHeader& h, CNewDib& dib) {
  const int nWidth = static_cast<int>(h.nWidth), nHeight = static_cast<int>(h.nHeight);
  const std::uint64_t nStride = KDibStride(nWidth, h.nBits);
  // Makes sure the file holds every row before any is read. The stride is that of the file's
  // depth, which at 16 and 32 bits is not the bitmap's.
  Require(h.nBitsOffset + nStride * static_cast<std::uint64_t>(nHeight) <= r.Size());
  r.Seek(h.nBitsOffset);
  std::vector<std::uint8_t> row(nStride);
  const SChannel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  for (int i = 0; i < nHeight; ++i) {
    r.Read(row.data(), row.size());
    // Row 0 of the bitmap is the top one, so the first stored row of a bottom-up file goes to
    // nHeight - 1.
    std::uint8_t* pOut = dib.Row(h.bTopDown ? i : nHeight - 1 - i);
    if (h.nBits <= 8 || h.nBits == 24) {
      std::memcpy(pOut, row.data(), static_cast<std::size_t>(dib.Stride()));
      continue;
    }
    for (int x = 0; x < nWidth; ++x) {
      std::uint32_t v = h.nBits == 16 ? static_cast<std::uint32_t>(row[2 * x] | (row[2 * x + 1] << 8))
                                      : row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
                                            (static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
      pOut[3 * x] = blue.Get(v);
      pOut[3 * x + 1] = green.Get(v);
      pOut[3 * x + 2] = red.Get(v);
    }
  }
}

// Sets one palette index, with y counted from the top. At 4 bits two pixels share a byte, the even
// x in the high half, so the other half must be kept: x = 3 changes only the low half of byte 1.
void PutIndex(CNewDib& dib, int nBits, int x, int y, int nIndex) {
  if (x < 0 || y < 0 || x >= dib.Width() || y >= dib.Height()) return;
  std::uint8_t* pRow = dib.Row(y);
  if (nBits == 8) {
    pRow[x] = static_cast<std::uint8_t>(nIndex);
  } else {
    std::uint8_t& b = pRow[x / 2];
    b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (nIndex & 15)) : static_cast<std::uint8_t>((b & 0x0F) | (nIndex << 4));
  }
}

// Run-length rows from the bottom up; pixels that fall outside the picture are dropped, and
// what the codes leave untouched stays index 0.
void ReadRunLength(CByteReader& r, const SBmpHeader& h, CNewDib& dib) {
  Require(h.nBitsOffset < r.Size());
  r.Seek(h.nBitsOffset);
  const int nBits = h.nBits;
  const int nHeight = static_cast<int>(h.nHeight);
  // Only an end of line code sets x back to 0. A run that passes the right edge does not wrap; x
  // just keeps counting.
  std::int64_t x = 0, yFromBottom = 0;
  // Running out of codes ends the loop without an error, so a file cut between two codes keeps
  // what was drawn.
  while (yFromBottom < nHeight && r.Remaining() >= 2) {
    int nCount = r.U8();
    int nValue = r.U8();
    if (nCount > 0) {
      for (int i = 0; i < nCount; ++i, ++x) {
        // An RLE4 value holds two indices that alternate, high half first: count 5 with value 0x12
        // gives 1, 2, 1, 2, 1.
        int nIndex = nBits == 8 ? nValue : (i & 1) ? (nValue & 15) : (nValue >> 4);
        if (x < dib.Width()) PutIndex(dib, nBits, static_cast<int>(x), nHeight - 1 - static_cast<int>(yFromBottom), nIndex);
      }
      continue;
    }
    if (nValue == 0) {  // end of line
      x = 0;
      ++yFromBottom;
    } else if (nValue == 1) {  // end of picture
      break;
    } else if (nValue == 2) {  // delta
      x += r.U8();
      // This can move past the top row; the loop condition then stops before anything is drawn
      // there.
      yFromBottom += r.U8();
    } else {  // absolute run of nValue pixels, padded to a 16-bit boundary
      // The padding depends on bytes, not pixels: in RLE4 5 pixels take 3 bytes and one more is
      // skipped, while 7 take 4 and none is.
      int nBytes = nBits == 8 ? nValue : (nValue + 1) / 2;
      int nByte = 0;
      for (int i = 0; i < nValue; ++i, ++x) {
        if (nBits == 8 || (i & 1) == 0) nByte = r.U8();
        int nIndex = nBits == 8 ? nByte : (i & 1) ? (nByte & 15) : (nByte >> 4);
        if (x < dib.Width()) PutIndex(dib, nBits, static_cast<int>(x), nHeight - 1 - static_cast<int>(yFromBottom), nIndex);
      }
      if (nBytes & 1) r.Skip(1);
    }
  }
}

}  // namespace

int DecodeBMP(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CByteReader r(file.File(), file.Size());
    const SBmpHeader h = ReadHeader(r);
    std::vector<RGBQUAD> palette;
    if (h.nBits <= 8) {
      std::uint32_t nFull = 1u << h.nBits;
      // A count of 0 means a full table, such as 16 entries at 4 bits. A larger one than the depth
      // can index is refused.
      std::uint32_t nEntries = h.nColorsUsed ? h.nColorsUsed : nFull;
      Require(nEntries <= nFull);
      int nEntrySize = h.nHeaderSize == 12 ? 3 : 4;
      Require(r.Position() + static_cast<std::uint64_t>(nEntries) * nEntrySize <= r.Size());
      palette.resize(nEntries);
      for (RGBQUAD& q : palette) {
        q.rgbBlue = r.U8();
        q.rgbGreen = r.U8();
        q.rgbRed = r.U8();
        q.rgbReserved = 0;
        if (nEntrySize == 4) r.Skip(1);
      }
    }
    const SConduit* pConduit = pRequest->pConduit;
    int nOutBits = h.nBits <= 8 ? h.nBits : 24;
    // Pixels per metre become pixels per centimetre: 2835 is sent as 28.35 with unit 2. Zero or a
    // negative value is sent as 0 with unit 0.
    int nResult = kff::SendAttributes(pConduit, static_cast<int>(h.nWidth), static_cast<int>(h.nHeight), nOutBits,
                                      false, h.nPelsPerMeter > 0 ? h.nPelsPerMeter / 100.0 : 0.0,
                                      h.nPelsPerMeter > 0 ? 2 : 0, file.Size());
    if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;
    CNewDib dib(static_cast<int>(h.nWidth), static_cast<int>(h.nHeight), nOutBits, false,
                palette.empty() ? nullptr : palette.data(), static_cast<int>(palette.size()));
    if (h.nCompression == kBiRle8 || h.nCompression == kBiRle4)
      ReadRunLength(r, h, dib);
    else
      ReadUncompressed(r, h, dib);
    return kff::DeliverPicture(pConduit, dib);
  });
}

int PickRLEType(tSFILEREQUEST* pRequest, BYTE* pnKind) {
  if (!pnKind) return KMakeError(kResultBadArgument);
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CByteReader r(file.File(), file.Size());
    // The zeros remain when the file is shorter than two bytes, so such a file is answered as
    // kRleKindCompuServe, like anything else that does not start with BM.
    std::uint8_t sig[2] = {0, 0};
    r.ReadSome(sig, 2);
    *pnKind = (sig[0] == 'B' && sig[1] == 'M') ? kRleKindBmp : kRleKindCompuServe;
    return kResultOk;
  });
}
