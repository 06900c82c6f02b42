/*
 * Test inputs start as a fixture struct, which MakeBmp or MakePsd serialises into a byte vector
 * laid out field by field as the format needs it. Those bytes then go to disk through CTempFolder,
 * or straight into Decode, which runs a decoder over them in memory. Decode leaves the result
 * code, the finished bitmap and the conduit's record of attributes and layers together in one
 * SDecoded. Its Pixel method reads colours back at several bit depths, and the RGBQUAD operators
 * at the end let tests compare those with Rgb() values and print them.
 */
#pragma once
// Helpers for the file-format tests: picture files built byte by byte (BMP, PSD), a temporary
// folder, and reading bytes through one decoder into a read conduit.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "LayerTestUtil.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/CKgvReadConduit.h"
#include "raster/fileformat/KffLibrary.h"

using Bytes = std::vector<std::uint8_t>;

// The Put helpers keep only the low 16 or 32 bits, so a negative number cast to unsigned is stored
// in two's complement: -2 becomes FE FF here and FF FE in PutBE16.
inline void PutLE16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutLE32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutBE16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
inline void PutBE32(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
// Copies up to the terminating zero and leaves the zero out, which suits signatures and
// four-letter keys but not data with zero bytes inside.
inline void Append(Bytes& b, const char* psz) { b.insert(b.end(), psz, psz + std::char_traits<char>::length(psz)); }
inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A bitmap file: rows given from the bottom up, each padded here; palette as blue, green, red.
struct SBmpFixture {
  // The colour count and the plane count are not parameters; a test that wants unusual values sets
  // those two fields after construction.
  SBmpFixture(int w, int h, int bits, int compression, std::vector<RGBQUAD> pal = {}, Bytes fieldMasks = {},
           std::vector<Bytes> pixelRows = {}, Bytes pixelData = {})
      : nWidth(w), nHeight(h), nBits(bits), nCompression(compression), palette(std::move(pal)),
        masks(std::move(fieldMasks)), rows(std::move(pixelRows)), data(std::move(pixelData)) {}
  int nWidth;
  int nHeight;  // negative: rows stored from the top
  int nBits;
  int nCompression;
  std::vector<RGBQUAD> palette;
  Bytes masks;                       // bit-field masks after a 40-byte header
  std::vector<Bytes> rows;           // rows from the bottom up, padded by MakeBmp, or
  Bytes data;                        // the pixel data as it stands (run-length pictures)
  int nColorsUsed = -1;              // -1: the palette's size
  int nPlanes = 1;
};

inline Bytes MakeBmp(const SBmpFixture& s) {
  Bytes pixels = s.data;
  for (const Bytes& row : s.rows) {
    // Padding looks at the total size, which pads each row correctly as long as the earlier bytes
    // end on a multiple of 4. Two 24-bit pixels take 6 bytes and get 2 zeros.
    Append(pixels, row);
    while (pixels.size() % 4) pixels.push_back(0);
  }
  // The pixels follow the 14-byte file header, the 40-byte info header, the masks and four bytes
  // per palette entry: two entries and no masks give 62.
  std::uint32_t nOffset = static_cast<std::uint32_t>(14 + 40 + s.masks.size() + 4 * s.palette.size());
  Bytes b;
  Append(b, "BM");
  PutLE32(b, static_cast<std::uint32_t>(nOffset + pixels.size()));
  PutLE32(b, 0);
  PutLE32(b, nOffset);
  PutLE32(b, 40);
  PutLE32(b, static_cast<std::uint32_t>(s.nWidth));
  // A negative height passes through the cast as two's complement, which is how the format marks
  // rows stored from the top.
  PutLE32(b, static_cast<std::uint32_t>(s.nHeight));
  PutLE16(b, static_cast<unsigned>(s.nPlanes));
  PutLE16(b, static_cast<unsigned>(s.nBits));
  PutLE32(b, static_cast<std::uint32_t>(s.nCompression));
  PutLE32(b, static_cast<std::uint32_t>(pixels.size()));
  // Horizontal and vertical resolution in pixels per metre; 2835 is about 72 per inch.
  PutLE32(b, 2835);
  PutLE32(b, 2835);
  // An explicit count changes only this field. The palette written below and the pixel offset
  // still follow the real palette size, so a header can disagree with its contents.
  PutLE32(b, static_cast<std::uint32_t>(s.nColorsUsed >= 0 ? s.nColorsUsed : static_cast<int>(s.palette.size())));
  PutLE32(b, 0);
  Append(b, s.masks);
  for (const RGBQUAD& q : s.palette) {
    b.push_back(q.rgbBlue);
    b.push_back(q.rgbGreen);
    b.push_back(q.rgbRed);
    b.push_back(0);
  }
  Append(b, pixels);
  return b;
}

// A layered picture. Channels: id (0 red or grey, 1 green, 2 blue, -1 transparency, -2 layer
// mask) and its plane, top row first; run-length or raw.
struct SPsdChannelFixture {
  int nId;
  // One byte per sample, covering the layer's rectangle, or rcMask when the id is -2; run-length
  // packing reads width times height bytes from it.
  Bytes plane;
};
struct SPsdLayerFixture {
  RECT rc;  // left, top, right, bottom
  std::vector<SPsdChannelFixture> channels;
  int nOpacity = 255;
  // Written without padding or a length, so it has to be exactly four characters to keep the
  // following fields in place.
  const char* pszKey = "norm";
  int nFlags = 0;  // bit 1: hidden
  bool bMask = false;
  RECT rcMask{};
  int nMaskDefault = 0;
  int nMaskFlags = 0;  // bit 1: disabled
  Bytes blendRanges;   // raw range bytes, empty for none
  // Its length is stored in a single byte, so it should stay within 255 characters.
  std::string strName = "Layer";
  int nSectionType = 0;  // a section divider when not 0
};
struct SPsdFixture {
  int nWidth = 4;
  int nHeight = 3;
  int nMode = 3;   // 1 grey, 3 RGB
  int nDepth = 8;
  int nChannels = 0;  // 0: the colour channels of the mode
  bool bRunLength = true;
  int nResolution = 72;  // per inch
  std::vector<SPsdLayerFixture> layers;
  // Goes out unchanged after the compression word, so compressed data must already include its
  // row-length table.
  Bytes merged;        // planes one after the other; empty: all 200
  int nMergedCompression = 0;
};

// Packs one row as runs and literals. A run of 2 to 128 equal bytes becomes 257 minus its length
// and the byte; a literal stretch becomes its length minus 1 and the bytes. For example 5 5 5 1 2
// gives 254 5, then 1 1 2.
inline Bytes PackBits(const std::uint8_t* p, int n) {
  Bytes out;
  int i = 0;
  while (i < n) {
    int j = i;
    while (j < n && p[j] == p[i] && j - i < 128) ++j;
    if (j - i >= 2) {
      out.push_back(static_cast<std::uint8_t>(257 - (j - i)));
      out.push_back(p[i]);
      i = j;
      continue;
    }
    // The literal stretch stops before a byte that equals its successor, so that pair is left to
    // start a run on the next pass.
    int k = i;
    while (k < n && k - i < 128 && (k + 1 >= n || p[k + 1] != p[k])) ++k;
    if (k == i) k = i + 1;
    out.push_back(static_cast<std::uint8_t>(k - i - 1));
    out.insert(out.end(), p + i, p + k);
    i = k;
  }
  return out;
}

// The compression word comes first. Run-length data then lists the packed size of every row before
// any row's bytes, so all rows are packed before anything more is written.
inline Bytes PsdChannelData(const Bytes& plane, int nWidth, int nHeight, bool bRunLength) {
  Bytes b;
  PutBE16(b, bRunLength ? 1 : 0);
  if (!bRunLength) {
    Append(b, plane);
    return b;
  }
  std::vector<Bytes> rows;
  for (int y = 0; y < nHeight; ++y) rows.push_back(PackBits(plane.data() + y * nWidth, nWidth));
  for (const Bytes& r : rows) PutBE16(b, static_cast<unsigned>(r.size()));
  for (const Bytes& r : rows) Append(b, r);
  return b;
}

// Sections that carry a length prefix are built in their own buffers first, since the length must
// precede contents whose size is not known until they are complete.
inline Bytes MakePsd(const SPsdFixture& s) {
  const int nColour = s.nMode == 3 ? 3 : 1;
  const int nChannels = s.nChannels ? s.nChannels : nColour;
  Bytes b;
  Append(b, "8BPS");
  PutBE16(b, 1);
  b.insert(b.end(), 6, 0);
  PutBE16(b, static_cast<unsigned>(nChannels));
  PutBE32(b, static_cast<std::uint32_t>(s.nHeight));
  PutBE32(b, static_cast<std::uint32_t>(s.nWidth));
  PutBE16(b, static_cast<unsigned>(s.nDepth));
  PutBE16(b, static_cast<unsigned>(s.nMode));
  PutBE32(b, 0);  // colour mode data
  Bytes resources;
  Append(resources, "8BIM");
  PutBE16(resources, 0x03ED);
  PutBE16(resources, 0);  // empty name
  // Two groups of 8 bytes, one per direction: a 32-bit resolution and two 16-bit units.
  PutBE32(resources, 16);
  for (int i = 0; i < 2; ++i) {
    // The resolution is 16.16 fixed point, so 72 is stored as 0x00480000.
    PutBE32(resources, static_cast<std::uint32_t>(s.nResolution) << 16);
    PutBE16(resources, 1);
    PutBE16(resources, 1);
  }
  PutBE32(b, static_cast<std::uint32_t>(resources.size()));
  Append(b, resources);

  Bytes info;
  if (!s.layers.empty()) {
    PutBE16(info, static_cast<unsigned>(s.layers.size()));
    // Channel data is gathered apart because the format puts the records of all layers ahead of
    // the first layer's pixels. It is appended in the same layer and channel order as the records.
    Bytes data;
    for (const SPsdLayerFixture& l : s.layers) {
      const int w = l.rc.right - l.rc.left, h = l.rc.bottom - l.rc.top;
      // The file wants top, left, bottom, right, unlike the member order of RECT.
      PutBE32(info, static_cast<std::uint32_t>(l.rc.top));
      PutBE32(info, static_cast<std::uint32_t>(l.rc.left));
      PutBE32(info, static_cast<std::uint32_t>(l.rc.bottom));
      PutBE32(info, static_cast<std::uint32_t>(l.rc.right));
      PutBE16(info, static_cast<unsigned>(l.channels.size()));
      for (const SPsdChannelFixture& c : l.channels) {
        bool bMask = c.nId == -2;
        // A mask has its own rectangle, which may differ from the layer's, so its plane is cut
        // into rows by rcMask.
        int cw = bMask ? l.rcMask.right - l.rcMask.left : w, ch = bMask ? l.rcMask.bottom - l.rcMask.top : h;
        Bytes cd = PsdChannelData(c.plane, cw, ch, s.bRunLength);
        PutBE16(info, static_cast<unsigned>(static_cast<std::uint16_t>(c.nId)));
        // This size includes the 2-byte compression word that PsdChannelData puts in front.
        PutBE32(info, static_cast<std::uint32_t>(cd.size()));
        Append(data, cd);
      }
      Append(info, "8BIM");
      Append(info, l.pszKey);
      info.push_back(static_cast<std::uint8_t>(l.nOpacity));
      info.push_back(0);
      info.push_back(static_cast<std::uint8_t>(l.nFlags));
      info.push_back(0);
      Bytes extra;
      if (l.bMask) {
        // 20 bytes follow: 16 for the rectangle, one each for default colour and flags, and 2 of
        // padding.
        PutBE32(extra, 20);
        PutBE32(extra, static_cast<std::uint32_t>(l.rcMask.top));
        PutBE32(extra, static_cast<std::uint32_t>(l.rcMask.left));
        PutBE32(extra, static_cast<std::uint32_t>(l.rcMask.bottom));
        PutBE32(extra, static_cast<std::uint32_t>(l.rcMask.right));
        extra.push_back(static_cast<std::uint8_t>(l.nMaskDefault));
        extra.push_back(static_cast<std::uint8_t>(l.nMaskFlags));
        PutBE16(extra, 0);
      } else {
        PutBE32(extra, 0);
      }
      PutBE32(extra, static_cast<std::uint32_t>(l.blendRanges.size()));
      Append(extra, l.blendRanges);
      extra.push_back(static_cast<std::uint8_t>(l.strName.size()));
      Append(extra, Text(l.strName));
      // The length byte and the name together are padded to a multiple of 4: "Layer" takes 6 bytes
      // and gets 2 zeros.
      for (std::size_t n = l.strName.size() + 1; n % 4; ++n) extra.push_back(0);
      if (l.nSectionType) {
        Append(extra, "8BIMlsct");
        PutBE32(extra, 4);
        PutBE32(extra, static_cast<std::uint32_t>(l.nSectionType));
      }
      PutBE32(info, static_cast<std::uint32_t>(extra.size()));
      Append(info, extra);
    }
    Append(info, data);
    // The pad byte is added before the length is taken, so the stored length is even and counts
    // it.
    if (info.size() % 2) info.push_back(0);
  }
  Bytes section;
  // Without layers this still writes a zero length, leaving a section of 4 bytes.
  PutBE32(section, static_cast<std::uint32_t>(info.size()));
  Append(section, info);
  PutBE32(b, static_cast<std::uint32_t>(section.size()));
  Append(b, section);

  PutBE16(b, static_cast<unsigned>(s.nMergedCompression));
  if (!s.merged.empty())
    Append(b, s.merged);
  else
    b.insert(b.end(), static_cast<std::size_t>(nChannels) * s.nWidth * s.nHeight, 200);
  return b;
}

// A folder of files for one test, removed with its files at the end.
class CTempFolder {
 public:
  CTempFolder() {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal. On failure the path is left empty.
    char szTemplate[] = "/tmp/sorvale-files-XXXXXX";
    m_strPath = mkdtemp(szTemplate) ? szTemplate : "";
  }
  ~CTempFolder() {
    // The files go first because rmdir removes only an empty folder. Files a test creates here
    // without Write are not listed, and would keep the folder in place.
    for (const std::string& f : m_files) unlink(f.c_str());
    rmdir(m_strPath.c_str());
  }
  std::string Write(const std::string& strName, const Bytes& bytes) {
    std::string strPath = m_strPath + "/" + strName;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before its path is returned.
    std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    m_files.push_back(strPath);
    return strPath;
  }
  const std::string& Path() const { return m_strPath; }

 private:
  std::string m_strPath;
  std::vector<std::string> m_files;
};

inline Bytes ReadFile(const std::string& strPath) {
  // A file that cannot be opened yields an empty vector, the same as an empty file.
  std::ifstream in(strPath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A read conduit that keeps what a decoder sends: the attributes and a copy of every layer
// (its record and the bytes of its bitmaps) before the merge takes it.
struct SLayerCopy {
  SLayerData record;
  // Kept separately because the record refers to its bitmaps only through global memory handles.
  Bytes pixels, transparency, mask;  // whole blocks; empty when absent
};

inline Bytes BlockBytes(HGLOBAL h) {
  if (!h) return Bytes();
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  Bytes b(p, p + KML_GlobalSize(h, __FILE__, __LINE__));
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  return b;
}

class CRecordingConduit : public CKgvReadConduit {
 public:
  // Both overrides record first and then forward to the base class, so the read proceeds as usual.
  // A later call replaces the attributes kept here, while layers accumulate in order of arrival.
  int SetGraphicAttributes(SGraphicAttributes* p) override {
    if (p) attributes = *p;
    return CKgvReadConduit::SetGraphicAttributes(p);
  }
  int PutLayer(SLayerData* p) override {
    if (p) layers.push_back(SLayerCopy{*p, BlockBytes(p->hPixels), BlockBytes(p->hTransparency), BlockBytes(p->hMask)});
    return CKgvReadConduit::PutLayer(p);
  }
  SGraphicAttributes attributes{};
  std::vector<SLayerCopy> layers;
};

// One decoder over bytes in memory, as a read runs it; the picture, if any, in dib.
struct SDecoded {
  int nResult = 0;
  CTestDib dib;
  // Declared after dib and therefore destroyed before it, since Decode gives the conduit that
  // object's output slot.
  CRecordingConduit conduit;
  int Width() const { return dib.h() ? dib.Layout().nWidth : 0; }
  int Height() const { return dib.h() ? dib.Layout().nHeight : 0; }
  int Bits() const { return dib.h() ? dib.Layout().nBits : 0; }
  // Blue, green, red of a pixel (through the palette for palette pictures).
  RGBQUAD Pixel(int x, int y) const {
    // There is no range check, and a picture must be present, so tests should look at nResult or
    // Width() first.
    SDibLayout l = dib.Layout();
    const std::uint8_t* p = dib.Row(y);
    if (l.nBits == 24) return RGBQUAD{p[3 * x], p[3 * x + 1], p[3 * x + 2], 0};
    // In 4-bit rows the even pixel is the high half: 0x9C holds 9, then 12. Any remaining depth is
    // read as 1 bit, highest bit first, so x = 10 is bit 5 of byte 1.
    int nIndex = l.nBits == 8 ? p[x] : l.nBits == 4 ? (x & 1 ? p[x / 2] & 15 : p[x / 2] >> 4) : (p[x / 8] >> (7 - x % 8)) & 1;
    RGBQUAD q = dib.Palette()[nIndex];
    q.rgbReserved = 0;
    return q;
  }
};

// Layer mode 2 delivers a layered file's layers, 0 its merged picture.
inline void Decode(SDecoded* pOut, int (*pfnDecode)(tSFILEREQUEST*), const Bytes& bytes, int nLayerMode = 2) {
  // The file object, options and report last only for this call; tests read the outcome from pOut.
  CKFileMemory file(bytes.data(), bytes.size(), "memory");
  SFormatOptions options{};
  // For both structures nSize receives a tag constant, not a sizeof.
  options.nSize = kFormatOptionsTag;
  CKgvReadConduit& conduit = pOut->conduit;
  conduit.SetupImage(&options, pOut->dib.Out());
  SDecodeReport report{};
  report.nSize = kDecodeReportTag;
  report.nLayerMode = nLayerMode;
  conduit.AttachDecodeReport(&report);
  pOut->nResult = DecodeIntoConduit(pfnDecode, &file, &conduit);
}

// The reserved byte is ignored, so palette entries that differ only there compare equal.
inline bool operator==(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}
inline std::ostream& operator<<(std::ostream& os, const RGBQUAD& q) {
  return os << "(r" << int(q.rgbRed) << " g" << int(q.rgbGreen) << " b" << int(q.rgbBlue) << ")";
}
// Takes red first, although RGBQUAD stores blue first.
inline RGBQUAD Rgb(int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; }
