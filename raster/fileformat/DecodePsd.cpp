// Layered pictures (8BPS files, version 1): 8-bit RGB and grey, raw and run-length channels.
// The decode report's layer mode says what is delivered: 2 every layer to the conduit's merge
// (files without layers give their merged picture), 0 the merged picture the file carries,
// 1 the attributes only. Other depths, colour modes and compressed (zip) channels answer 213.

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"
#include "raster/fileformat/VConduit.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;
using kff::Require;

// Reads a layered picture in file order and hands it to the conduit layer by layer or as one
// merged bitmap. CPsdReader::Decode first parses the header, resources and layer records, noting
// only where channel data lies; pixels are read after the attributes are sent and LayerMode has
// chosen. Both ways go through ReadPlanes, which unpacks one plane at a time for PlaneIntoDib to
// place. The methods share the position of m_r, so the end of a section is worked out and checked
// before its contents are read, and reading resumes from that end.
constexpr int kModeGrey = 1;
constexpr int kModeRgb = 3;
constexpr int kMaxChannels = 56;
constexpr int kCompressionRaw = 0;
constexpr int kCompressionRle = 1;
// Channel ids are signed: 0 and up are the colour planes in order, and negative ones have special
// roles. ReadLayerRecord therefore reads them as 16-bit signed values.
constexpr int kChannelTransparency = -1;
constexpr int kChannelUserMask = -2;
constexpr std::uint32_t kResolutionResource = 0x03ED;
// A run-length pair of two bytes makes at most 128 bytes.
constexpr std::uint64_t kMaxRunLengthExpansion = 64;

// Packs four characters with the first in the highest byte, to match what U32BE reads: "8BPS"
// gives 0x38425053. The casts to unsigned keep a character above 127 from spreading its sign into
// the other bytes. The string must have at least four characters.
std::uint32_t Key(const char* psz) {
  return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(psz[0])) << 24) |
         (static_cast<std::uint8_t>(psz[1]) << 16) | (static_cast<std::uint8_t>(psz[2]) << 8) |
         static_cast<std::uint8_t>(psz[3]);
}

// The position in the table is the blend mode number sent to the conduit, so the order must not
// change: "mul " gives 7. An unknown key falls back to 0, the same as "norm".
int BlendModeOfKey(std::uint32_t nKey) {
  static const char* const kKeys[] = {"norm", "dark", "lite", "hue ", "sat ", "colr", "lum ", "mul ", "scrn",
                                      "diss", "over", "hLit", "sLit", "diff", "div ", "idiv", "smud"};
  for (int i = 0; i < static_cast<int>(sizeof kKeys / sizeof kKeys[0]); ++i)
    if (Key(kKeys[i]) == nKey) return i;
  return 0;
}

struct SPsdChannel {
  int nId = 0;
  // Counts the two bytes of the compression word as well, so the data itself is nLength - 2 bytes.
  std::uint64_t nLength = 0;
  std::uint64_t nOffset = 0;  // of its compression word
};

struct SPsdLayer {
  RECT rcLayer{};
  RECT rcMask{};
  std::vector<SPsdChannel> channels;
  std::uint32_t nBlendKey = 0;
  int nOpacity = 255;
  int nFlags = 0;
  bool bHasMask = false;
  bool bMaskDisabled = false;
  int nMaskDefault = 0;
  bool bSectionDivider = false;
  // Has no initial value; ReadLayerRecord fills all 40 bytes.
  BYTE blendRanges[40];
  // Holds the longest name a length byte allows, 255 characters, and the closing zero.
  char szName[256] = "";
};

// The file stores top and left before bottom and right, and coordinates may be negative. An empty
// rectangle passes. The difference is taken in 64 bits, because two far-apart coordinates would
// overflow 32; once checked, RectWidth and RectHeight can subtract plain ints.
RECT ReadRect(CByteReader& r) {
  RECT rc;
  rc.top = static_cast<std::int32_t>(r.U32BE());
  rc.left = static_cast<std::int32_t>(r.U32BE());
  rc.bottom = static_cast<std::int32_t>(r.U32BE());
  rc.right = static_cast<std::int32_t>(r.U32BE());
  Require(rc.right >= rc.left && rc.bottom >= rc.top);
  Require(static_cast<std::int64_t>(rc.right) - rc.left <= 0xFFFF && static_cast<std::int64_t>(rc.bottom) - rc.top <= 0xFFFF);
  return rc;
}

int RectWidth(const RECT& rc) { return rc.right - rc.left; }
int RectHeight(const RECT& rc) { return rc.bottom - rc.top; }

// One run-length row into nWidth bytes; a row that decodes short leaves zeros, a long one is cut.
void UnpackRow(CByteReader& r, std::uint32_t nCount, std::uint8_t* pOut, int nWidth) {
  std::uint64_t nEnd = r.Position() + nCount;
  Require(nEnd <= r.Size());
  int x = 0;
  while (r.Position() < nEnd) {
    // A control byte n from 0 up is followed by n + 1 literal bytes, one from -127 to -1 repeats
    // the next byte 1 - n times, and -128 does nothing. The bytes FE 07 give n = -2 and so three
    // 7s. Output beyond nWidth is dropped but its input is still consumed, so the reader ends at
    // nEnd, where the next row begins.
    int n = static_cast<std::int8_t>(r.U8());
    if (n >= 0) {
      for (int i = 0; i <= n && r.Position() < nEnd; ++i) {
        std::uint8_t b = r.U8();
        if (x < nWidth) pOut[x++] = b;
      }
    } else if (n != -128) {
      Require(r.Position() < nEnd);
      std::uint8_t b = r.U8();
      for (int i = 0; i < 1 - n; ++i)
        if (x < nWidth) pOut[x++] = b;
    }
  }
}

// Reads nPlanes planes of nWidth x nHeight stored one after the other under one compression
// word (the merged picture keeps the run lengths of all its planes first), top row first, and
// hands each of the first nWanted to onPlane in one reused buffer.
void ReadPlanes(CByteReader& r, int nCompression, int nPlanes, int nWanted, int nWidth, int nHeight,
                std::uint64_t nAvailable, const std::function<void(int, const std::vector<std::uint8_t>&)>& onPlane) {
  const std::uint64_t nPlaneBytes = static_cast<std::uint64_t>(nWidth) * nHeight;
  const std::uint64_t nRows = static_cast<std::uint64_t>(nPlanes) * nHeight;
  if (nCompression == kCompressionRaw) {
    Require(nPlaneBytes * nWanted <= nAvailable);
  } else if (nCompression == kCompressionRle) {
    Require(nRows * 2 <= nAvailable);
    // Refuses sizes the data could not fill before the plane is allocated. One plane of 100 x 100
    // has 200 bytes of run lengths and needs at least 355 bytes in all: (355 - 200) * 64 + 100 =
    // 10020, while 354 would allow only 9956.
    Require(nPlaneBytes * nWanted <= (nAvailable - nRows * 2) * kMaxRunLengthExpansion + nRows);
  } else {
    throw CKException(kResultNoDecoder);
  }
  std::vector<std::uint8_t> plane(nPlaneBytes);
  std::vector<std::uint32_t> counts;
  if (nCompression == kCompressionRle) {
    counts.resize(nRows);
    // The run lengths of unwanted planes are read too, because the first row starts only after the
    // last of them.
    for (std::uint32_t& n : counts) n = r.U16BE();
  }
  for (int p = 0; p < nWanted; ++p) {
    if (nCompression == kCompressionRaw) {
      r.Read(plane.data(), plane.size());
    } else {
      // UnpackRow does not touch the rest of a short row, and the buffer still holds the plane
      // before.
      std::fill(plane.begin(), plane.end(), std::uint8_t{0});
      for (int y = 0; y < nHeight; ++y)
        UnpackRow(r, counts[static_cast<std::size_t>(p) * nHeight + y], plane.data() + static_cast<std::size_t>(y) * nWidth,
                  nWidth);
    }
    onPlane(p, plane);
  }
}

// Copies plane nPlane (of nPlanes: one grey, or red, green, blue) into its place in a bitmap.
void PlaneIntoDib(const std::vector<std::uint8_t>& plane, int nPlane, int nPlanes, CNewDib& dib) {
  const int nWidth = dib.Width();
  for (int y = 0; y < dib.Height(); ++y) {
    const std::uint8_t* pIn = plane.data() + static_cast<std::size_t>(y) * nWidth;
    std::uint8_t* pOut = dib.Row(y);
    if (nPlanes == 1) {
      std::memcpy(pOut, pIn, static_cast<std::size_t>(nWidth));
      continue;
    }
    // Bitmap pixels are stored blue, green, red, so plane 0 goes to byte 2 of each pixel and plane
    // 2 to byte 0.
    for (int x = 0; x < nWidth; ++x) pOut[3 * x + 2 - nPlane] = pIn[x];
  }
}

class CPsdReader {
 public:
  // The reader works on the caller's open file, which must outlive this object.
  CPsdReader(tSFILEREQUEST* pRequest, kff::CRequestFile& file)
      : m_pConduit(pRequest->pConduit), m_nFileSize(file.Size()), m_r(file.File(), file.Size()) {}

  int Decode();

 private:
  void ReadResources(std::uint64_t nEnd);
  void ReadLayerRecords(std::uint64_t nEnd);
  SPsdLayer ReadLayerRecord(std::uint64_t nEnd);
  int DeliverLayers();
  int DeliverLayer(const SPsdLayer& layer, bool bFirst);
  int DeliverMerged();
  void ReadChannel(const SPsdChannel& channel, int nPlane, int nPlanes, CNewDib& dib);
  HGLOBAL ChannelToDib(const SPsdChannel& channel, int nWidth, int nHeight);
  int LayerMode();

  const SConduit* m_pConduit;
  std::uint64_t m_nFileSize;
  CByteReader m_r;
  int m_nChannels = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nMode = 0;
  double m_dResolution = 0.0;
  int m_nResolutionUnit = 0;
  std::vector<SPsdLayer> m_layers;
  std::uint64_t m_nMergedOffset = 0;
};

// Asks the conduit for its decode report, with the tag set before the call. When that does not
// succeed, the choice falls back to layers if pixels are wanted and to attributes alone if not.
int CPsdReader::LayerMode() {
  SDecodeReport report{};
  report.nSize = kDecodeReportTag;
  if (CallConduitEntry<kConduitGetDecodeReport>(m_pConduit, &report) == kResultOk) return report.nLayerMode;
  return kff::PixelsWanted(m_pConduit) ? 2 : 1;
}

void CPsdReader::ReadResources(std::uint64_t nEnd) {
  // The smallest block takes 12 bytes: signature 4, id 2, empty name with its padding 2, size 4.
  // Fewer bytes at the end are ignored.
  while (m_r.Position() + 12 <= nEnd) {
    Require(m_r.U32BE() == Key("8BIM"));
    std::uint32_t nId = m_r.U16BE();
    std::uint32_t nNameLength = m_r.U8();
    // A name of 4 characters skips 5 bytes and one of 3 skips 3, which makes 6 and 4 with the
    // length byte already read.
    m_r.Skip(nNameLength + ((nNameLength + 1) & 1));  // the name with its length byte is even
    std::uint32_t nSize = m_r.U32BE();
    std::uint64_t nData = m_r.Position();
    Require(nData + nSize <= nEnd);
    if (nId == kResolutionResource && nSize >= 16) {
      std::uint32_t nFixed = m_r.U32BE();
      std::uint32_t nUnit = m_r.U16BE();
      if (nFixed > 0 && (nUnit == 1 || nUnit == 2)) {
        // The value is fixed point with 16 fraction bits: 0x00480000 gives 72.0.
        m_dResolution = nFixed / 65536.0;
        m_nResolutionUnit = static_cast<int>(nUnit);
      }
    }
    // Goes on from the start of the data, not from where reading stopped, so blocks that are
    // unknown or only partly read are passed over. Data of odd size is followed by one padding
    // byte.
    m_r.Seek(nData + nSize + (nSize & 1));
  }
}

// Reads one record and leaves the reader at the end of its extra area, however much of that was
// understood, because the next record starts there. The extra area holds mask data, blending
// ranges, the name and tagged blocks in this order.
SPsdLayer CPsdReader::ReadLayerRecord(std::uint64_t nEnd) {
  SPsdLayer layer;
  layer.rcLayer = ReadRect(m_r);
  int nChannels = m_r.U16BE();
  Require(nChannels <= kMaxChannels);
  for (int i = 0; i < nChannels; ++i) {
    SPsdChannel channel;
    channel.nId = static_cast<std::int16_t>(m_r.U16BE());
    channel.nLength = m_r.U32BE();
    layer.channels.push_back(channel);
  }
  Require(m_r.U32BE() == Key("8BIM"));
  layer.nBlendKey = m_r.U32BE();
  layer.nOpacity = m_r.U8();
  m_r.Skip(1);  // clipping
  layer.nFlags = m_r.U8();
  m_r.Skip(1);
  std::uint32_t nExtra = m_r.U32BE();
  std::uint64_t nExtraEnd = m_r.Position() + nExtra;
  Require(nExtraEnd <= nEnd);

  std::uint32_t nMaskData = m_r.U32BE();
  std::uint64_t nMaskEnd = m_r.Position() + nMaskData;
  Require(nMaskEnd <= nExtraEnd);
  // Shorter mask data is passed over and the layer counts as having no mask.
  if (nMaskData >= 20) {
    layer.bHasMask = true;
    layer.rcMask = ReadRect(m_r);
    layer.nMaskDefault = m_r.U8();
    int nMaskFlags = m_r.U8();
    layer.bMaskDisabled = (nMaskFlags & 2) != 0;
    // A mask placed relative to its layer must still lie within the range of coordinates.
    if (nMaskFlags & 1) Require(OffsetRect(&layer.rcMask, layer.rcLayer.left, layer.rcLayer.top));
  }
  m_r.Seek(nMaskEnd);

  std::uint32_t nRanges = m_r.U32BE();
  std::uint64_t nRangesEnd = m_r.Position() + nRanges;
  Require(nRangesEnd <= nExtraEnd);
  for (int i = 0; i < 10; ++i) {
    // Ranges the file does not give keep these values, so ten ranges are set in any case.
    BYTE range[4] = {0, 0, 255, 255};
    if (m_r.Position() + 4 <= nRangesEnd) m_r.Read(range, 4);
    std::memcpy(layer.blendRanges + 4 * i, range, 4);
  }
  m_r.Seek(nRangesEnd);

  std::uint32_t nNameLength = m_r.U8();
  Require(m_r.Position() + nNameLength <= nExtraEnd);
  m_r.Read(layer.szName, nNameLength);
  layer.szName[nNameLength] = '\0';
  // The name and its length byte fill a multiple of 4: 5 characters make 6 bytes and skip 2, while
  // 3 make 4 and skip none.
  m_r.Seek(m_r.Position() + ((4 - (nNameLength + 1) % 4) % 4));

  // Tagged blocks: only the section divider matters here.
  while (m_r.Position() + 12 <= nExtraEnd) {
    std::uint32_t nSignature = m_r.U32BE();
    // An unknown signature, or a block that claims more than is left, ends the scan without
    // refusing the file; the seek after the loop still finds the next record.
    if (nSignature != Key("8BIM") && nSignature != Key("8B64")) break;
    std::uint32_t nKey = m_r.U32BE();
    std::uint32_t nSize = m_r.U32BE();
    std::uint64_t nData = m_r.Position();
    if (nData + nSize > nExtraEnd) break;
    if ((nKey == Key("lsct") || nKey == Key("lsdk")) && nSize >= 4) {
      std::uint32_t nType = m_r.U32BE();
      // Type 0 leaves the layer an ordinary one.
      layer.bSectionDivider = nType >= 1 && nType <= 3;
    }
    m_r.Seek(nData + nSize);
  }
  m_r.Seek(nExtraEnd);
  return layer;
}

// Fills m_layers in two passes: all the records first, then a running offset that gives each
// channel its place. No channel data is read here.
void CPsdReader::ReadLayerRecords(std::uint64_t nEnd) {
  std::uint32_t nInfoLength = m_r.U32BE();
  std::uint64_t nInfoEnd = m_r.Position() + nInfoLength;
  Require(nInfoEnd <= nEnd);
  if (nInfoLength < 2) return;
  int nCount = static_cast<std::int16_t>(m_r.U16BE());
  // A negative count is valid; its absolute value is the number of layers.
  if (nCount < 0) nCount = -nCount;
  // The smallest record takes 34 bytes.
  Require(static_cast<std::uint64_t>(nCount) * 34 <= nInfoEnd - m_r.Position());
  m_layers.reserve(static_cast<std::size_t>(nCount));
  for (int i = 0; i < nCount; ++i) m_layers.push_back(ReadLayerRecord(nInfoEnd));
  // Channel data follows the records, layer by layer, channel by channel.
  std::uint64_t nOffset = m_r.Position();
  for (SPsdLayer& layer : m_layers) {
    for (SPsdChannel& channel : layer.channels) {
      // The lower bound covers the compression word and keeps nLength - 2 in ReadChannel from
      // wrapping below zero. nOffset does not pass nInfoEnd, so the subtraction here cannot wrap
      // either.
      Require(channel.nLength >= 2 && channel.nLength <= nInfoEnd - nOffset);
      channel.nOffset = nOffset;
      // With data starting at 1000 and lengths 102 and 52, the channels lie at 1000 and 1102, and
      // the next one at 1154.
      nOffset += channel.nLength;
    }
  }
}

// Decodes one channel into plane nPlane of the bitmap. The channel stores no size of its own, so
// the bitmap must already have that of the rectangle the channel belongs to. The seek makes calls
// independent of their order.
void CPsdReader::ReadChannel(const SPsdChannel& channel, int nPlane, int nPlanes, CNewDib& dib) {
  m_r.Seek(channel.nOffset);
  int nCompression = m_r.U16BE();
  ReadPlanes(m_r, nCompression, 1, 1, dib.Width(), dib.Height(), channel.nLength - 2,
             [&](int, const std::vector<std::uint8_t>& plane) { PlaneIntoDib(plane, nPlane, nPlanes, dib); });
}

// An 8-bit grey bitmap of one channel.
HGLOBAL CPsdReader::ChannelToDib(const SPsdChannel& channel, int nWidth, int nHeight) {
  kff::CheckPictureSize(nWidth, nHeight, 8);
  CNewDib dib(nWidth, nHeight, 8, true);
  ReadChannel(channel, 0, 1, dib);
  // From here the caller owns the handle; DeliverLayer keeps it in its layer data and frees it
  // from there.
  return dib.Release();
}

// Fills one SLayerData from the record, decodes its bitmaps and passes it to the conduit. bFirst
// tells whether an ordinary layer has gone before, which decides if a missing transparency is made
// up.
int CPsdReader::DeliverLayer(const SPsdLayer& layer, bool bFirst) {
  SLayerData data{};
  data.nSize = kLayerDataTag;
  std::memcpy(data.szName, layer.szName, sizeof data.szName);
  data.nKind = layer.bSectionDivider ? 3 : 0;
  data.rcLayer = layer.rcLayer;
  // The file's bit means hidden, so it is turned round for kLayerVisible.
  data.nFlags = (layer.nFlags & 2) ? 0 : kLayerVisible;
  data.nOpacity = static_cast<BYTE>(layer.nOpacity);
  data.nBlendMode = static_cast<BYTE>(BlendModeOfKey(layer.nBlendKey));
  data.rcMask = layer.rcMask;
  data.bMaskDisabled = layer.bMaskDisabled ? 1 : 0;
  data.nMaskDefault = static_cast<BYTE>(layer.nMaskDefault);
  std::memcpy(data.blendRanges, layer.blendRanges, sizeof data.blendRanges);

  const int nWidth = RectWidth(layer.rcLayer), nHeight = RectHeight(layer.rcLayer);
  const int nColourPlanes = m_nMode == kModeRgb ? 3 : 1;
  try {
    // Section dividers and layers with an empty rectangle are still delivered, but without any
    // bitmap.
    if (!layer.bSectionDivider && nWidth > 0 && nHeight > 0) {
      kff::CheckPictureSize(nWidth, nHeight, nColourPlanes == 3 ? 24 : 8);
      CNewDib pixels(nWidth, nHeight, nColourPlanes == 3 ? 24 : 8, nColourPlanes == 1);
      for (int c = 0; c < nColourPlanes; ++c) {
        // Channels are looked up by id, as their order in the record is not relied on. If an id
        // occurs twice the last one counts, and a missing colour plane refuses the file.
        const SPsdChannel* pChannel = nullptr;
        for (const SPsdChannel& channel : layer.channels)
          if (channel.nId == c) pChannel = &channel;
        Require(pChannel != nullptr);
        ReadChannel(*pChannel, c, nColourPlanes, pixels);
      }
      data.hPixels = pixels.Release();
      // Only the first channel of each kind is taken, so a second one cannot overwrite a handle
      // that has yet to be freed. Transparency has the size of the layer, the mask that of its own
      // rectangle.
      for (const SPsdChannel& channel : layer.channels) {
        if (channel.nId == kChannelTransparency && !data.hTransparency)
          data.hTransparency = ChannelToDib(channel, nWidth, nHeight);
        if (channel.nId == kChannelUserMask && layer.bHasMask && !data.hMask && !IsRectEmpty(&layer.rcMask))
          data.hMask = ChannelToDib(channel, RectWidth(layer.rcMask), RectHeight(layer.rcMask));
      }
      // A layer mask is combined with the layer's transparency: a later layer without one is
      // given an opaque one, so that its mask still applies.
      if (!bFirst && !data.hTransparency && data.hMask && !data.bMaskDisabled) {
        CNewDib opaque(nWidth, nHeight, 8, true);
        for (int y = 0; y < nHeight; ++y) std::memset(opaque.Row(y), 255, static_cast<std::size_t>(nWidth));
        data.hTransparency = opaque.Release();
      }
    }
  } catch (...) {
    // A later channel can fail after earlier bitmaps were made. Their handles are held only in
    // data at this point and would be lost if the exception went on without this.
    FreeLayer(&data);
    throw;
  }
  int nResult = CallConduitEntry<kConduitPutLayer>(m_pConduit, &data);
  // The conduit owns the layer once it has it; a missing entry leaves it here.
  FreeLayer(&data);
  return nResult;
}

// Sends the layers in file order and stops at the first result that is not kResultOk. Dividers
// leave bFirst as it is, so the first ordinary layer after them still counts as the first.
int CPsdReader::DeliverLayers() {
  bool bFirst = true;
  for (const SPsdLayer& layer : m_layers) {
    int nResult = DeliverLayer(layer, bFirst);
    if (nResult != kResultOk) return nResult;
    if (!layer.bSectionDivider) bFirst = false;
  }
  return kResultOk;
}

int CPsdReader::DeliverMerged() {
  m_r.Seek(m_nMergedOffset);
  int nCompression = m_r.U16BE();
  const int nColourPlanes = m_nMode == kModeRgb ? 3 : 1;
  CNewDib dib(m_nWidth, m_nHeight, nColourPlanes == 3 ? 24 : 8, nColourPlanes == 1);
  // All m_nChannels planes are announced though only the colour ones are wanted, because the run
  // lengths of all come first. An RGB file with 4 channels and 100 rows has 400 run lengths, of
  // which 300 rows are unpacked.
  ReadPlanes(m_r, nCompression, m_nChannels, nColourPlanes, m_nWidth, m_nHeight, m_r.Remaining(),
             [&](int nPlane, const std::vector<std::uint8_t>& plane) { PlaneIntoDib(plane, nPlane, nColourPlanes, dib); });
  return kff::DeliverPicture(m_pConduit, dib);
}

// Reads the sections in the order they are stored, then delivers. Variants that are recognised but
// not handled throw kResultNoDecoder, while broken values are refused through Require.
int CPsdReader::Decode() {
  Require(m_r.U32BE() == Key("8BPS"));
  int nVersion = m_r.U16BE();
  if (nVersion == 2) throw CKException(kResultNoDecoder);  // the large-document variant
  Require(nVersion == 1);
  m_r.Skip(6);
  m_nChannels = m_r.U16BE();
  Require(m_nChannels >= 1 && m_nChannels <= kMaxChannels);
  // The file stores the height before the width.
  std::uint32_t nHeight = m_r.U32BE(), nWidth = m_r.U32BE();
  kff::CheckPictureSize(nWidth, nHeight, 8);  // the pictures made check their own depth
  m_nWidth = static_cast<int>(nWidth);
  m_nHeight = static_cast<int>(nHeight);
  int nDepth = m_r.U16BE();
  m_nMode = m_r.U16BE();
  if (nDepth != 8 || (m_nMode != kModeGrey && m_nMode != kModeRgb)) throw CKException(kResultNoDecoder);
  Require(m_nChannels >= (m_nMode == kModeRgb ? 3 : 1));

  std::uint32_t nColourData = m_r.U32BE();
  // Grey and RGB pictures need nothing from the colour data, so only its length matters.
  m_r.Skip(nColourData);
  std::uint32_t nResources = m_r.U32BE();
  std::uint64_t nResourcesEnd = m_r.Position() + nResources;
  Require(nResourcesEnd <= m_r.Size());
  ReadResources(nResourcesEnd);
  // ReadResources can stop a few bytes before or after the end, so the position is set again.
  m_r.Seek(nResourcesEnd);
  std::uint32_t nLayerSection = m_r.U32BE();
  std::uint64_t nLayerSectionEnd = m_r.Position() + nLayerSection;
  Require(nLayerSectionEnd <= m_r.Size());
  // The records are parsed even if only the attributes turn out to be wanted, so a file with
  // broken ones is refused before anything is sent.
  if (nLayerSection >= 4) ReadLayerRecords(nLayerSectionEnd);
  m_nMergedOffset = nLayerSectionEnd;

  const bool bGrey = m_nMode == kModeGrey;
  int nResult = kff::SendAttributes(m_pConduit, m_nWidth, m_nHeight, bGrey ? 8 : 24, bGrey, m_dResolution,
                                    m_nResolutionUnit, m_nFileSize);
  if (nResult != kResultOk) return nResult;
  int nLayerMode = LayerMode();
  if (nLayerMode == 1 || !kff::PixelsWanted(m_pConduit)) return kResultOk;
  // A layer mode other than 1 and 2 goes to the merged picture as well, like mode 2 without
  // layers.
  if (nLayerMode == 2 && !m_layers.empty()) return DeliverLayers();
  return DeliverMerged();
}

}  // namespace

int DecodePSD(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CPsdReader reader(pRequest, file);
    return reader.Decode();
  });
}
