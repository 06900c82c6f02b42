// PNG through libpng. Palette pictures without transparency keep their indices (8 bits);
// grey ones become grey 8-bit pictures, colour ones 24-bit pictures. Transparency (an alpha
// channel or tRNS) comes as an 8-bit mask beside the picture, which the conduit flattens
// over white; a mask that is opaque everywhere is dropped.

#include <png.h>

#include <csetjmp>
#include <memory>
#include <optional>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;

// Text and other ancillary chunks kept at most; the rest are skipped.
constexpr png_uint_32 kMaxAncillaryChunks = 1000;

// Every chunk must lie inside the file: the library sets up a buffer of the length a chunk
// claims before it reads the chunk.
void CheckChunkLengths(CByteReader& reader) {
  reader.Seek(8);
  while (reader.Remaining() >= 8) {
    std::uint32_t nLength = reader.U32BE();
    std::uint32_t nType = reader.U32BE();
    kff::Require(nLength <= 0x7FFFFFFFu && nLength + 4ull <= reader.Remaining());
    reader.Skip(nLength + 4ull);
    if (nType == 0x49454E44u) break;  // IEND
  }
  reader.Seek(8);
}

struct SPngState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  CByteReader* pReader = nullptr;
  int nError = kResultBadArgument;  // the answer when libpng gives up
  ~SPngState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// What the decode allocates; held through one pointer that does not change after setjmp.
struct SPngBuffers {
  std::optional<CNewDib> dib, mask;
  std::vector<png_byte> rows;
  std::vector<png_bytep> rowPointers;
};

void ReadData(png_structp png, png_bytep pOut, png_size_t nBytes) {
  auto* pState = static_cast<SPngState*>(png_get_io_ptr(png));
  std::size_t nRead = 0;
  try {
    nRead = pState->pReader->ReadSome(pOut, nBytes);
  } catch (...) {
    nRead = 0;
  }
  if (nRead != nBytes) png_error(png, "truncated");
}

void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Copies one decoded row (grey, grey+alpha, index, BGR or BGRA) into the picture and the
// mask; answers whether every alpha was 255.
bool SplitRow(const png_byte* pIn, int nChannels, bool bAlpha, int nWidth, std::uint8_t* pOut, std::uint8_t* pMask) {
  bool bOpaque = true;
  int nColour = bAlpha ? nChannels - 1 : nChannels;
  for (int x = 0; x < nWidth; ++x, pIn += nChannels) {
    for (int c = 0; c < nColour; ++c) pOut[nColour * x + c] = pIn[c];
    if (bAlpha) {
      pMask[x] = pIn[nColour];
      bOpaque = bOpaque && pIn[nColour] == 255;
    }
  }
  return bOpaque;
}

int Decode(tSFILEREQUEST* pRequest, kff::CRequestFile& file) {
  CByteReader reader(file.File(), file.Size());
  png_byte signature[8] = {};
  reader.ReadSome(signature, 8);
  kff::Require(png_sig_cmp(signature, 0, 8) == 0);
  CheckChunkLengths(reader);

  // Everything that must be cleaned up after a jump back into this frame is made before setjmp.
  SPngState state;
  state.pReader = &reader;
  auto buffers = std::make_unique<SPngBuffers>();
  std::optional<CNewDib>& dib = buffers->dib;
  std::optional<CNewDib>& mask = buffers->mask;
  std::vector<png_byte>& rows = buffers->rows;
  std::vector<png_bytep>& rowPointers = buffers->rowPointers;
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!state.png) return KMakeError(kResultOutOfMemory);
  state.info = png_create_info_struct(state.png);
  if (!state.info) return KMakeError(kResultOutOfMemory);
  if (setjmp(png_jmpbuf(state.png))) return KMakeError(state.nError);

  png_set_read_fn(state.png, &state, ReadData);
  png_set_sig_bytes(state.png, 8);
  png_set_user_limits(state.png, 0xFFFF, 0xFFFF);
  png_set_chunk_cache_max(state.png, kMaxAncillaryChunks);
  png_read_info(state.png, state.info);
  png_uint_32 nWidth = 0, nHeight = 0;
  int nDepth = 0, nColourType = 0, nInterlace = 0;
  png_get_IHDR(state.png, state.info, &nWidth, &nHeight, &nDepth, &nColourType, &nInterlace, nullptr, nullptr);
  try {
    kff::CheckPictureSize(nWidth, nHeight, 8);  // its own depth is checked below
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
  const bool bTransparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
  const bool bPalette = nColourType == PNG_COLOR_TYPE_PALETTE && !bTransparency;
  const bool bGrey = (nColourType & PNG_COLOR_MASK_COLOR) == 0;
  if (nDepth == 16) png_set_strip_16(state.png);
  if (bPalette) {
    png_set_packing(state.png);
  } else {
    if (nColourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(state.png);
    if (bGrey && nDepth < 8) png_set_expand_gray_1_2_4_to_8(state.png);
    if (bTransparency) png_set_tRNS_to_alpha(state.png);
    png_set_bgr(state.png);
  }
  const int nPasses = png_set_interlace_handling(state.png);
  png_read_update_info(state.png, state.info);
  const int nChannels = png_get_channels(state.png, state.info);
  const bool bAlpha = !bPalette && (nChannels == 2 || nChannels == 4);
  const int nBits = bPalette || bGrey ? 8 : 24;

  double dResolution = 0.0;
  int nUnit = 0;
  png_uint_32 nResX = 0, nResY = 0;
  int nResUnit = 0;
  if (png_get_pHYs(state.png, state.info, &nResX, &nResY, &nResUnit) && nResUnit == PNG_RESOLUTION_METER && nResX) {
    dResolution = nResX / 100.0;
    nUnit = 2;
  }
  const SConduit* pConduit = pRequest->pConduit;
  int nResult = kff::SendAttributes(pConduit, static_cast<int>(nWidth), static_cast<int>(nHeight), nBits, bGrey,
                                    dResolution, nUnit, file.Size());
  if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

  std::vector<RGBQUAD> palette;
  if (bPalette) {
    png_colorp pEntries = nullptr;
    int nEntries = 0;
    png_get_PLTE(state.png, state.info, &pEntries, &nEntries);
    for (int i = 0; i < nEntries && i < 256; ++i)
      palette.push_back(RGBQUAD{pEntries[i].blue, pEntries[i].green, pEntries[i].red, 0});
  }
  try {
    kff::CheckPictureBytes(nWidth, nHeight, nBits, bAlpha);
    dib.emplace(static_cast<int>(nWidth), static_cast<int>(nHeight), nBits, bGrey && !bPalette,
                palette.empty() ? nullptr : palette.data(), static_cast<int>(palette.size()));
    if (bAlpha) mask.emplace(static_cast<int>(nWidth), static_cast<int>(nHeight), 8, true);
    // Interlaced rows are filled over several passes, so they need the whole picture at once.
    const std::size_t nRowBytes = png_get_rowbytes(state.png, state.info);
    rows.resize(nRowBytes * (nPasses > 1 ? nHeight : 1));
    if (nPasses > 1) {
      rowPointers.resize(nHeight);
      for (png_uint_32 y = 0; y < nHeight; ++y) rowPointers[y] = rows.data() + y * nRowBytes;
    }
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  } catch (const std::bad_alloc&) {
    return KMakeError(kResultOutOfMemory);
  }
  if (nPasses > 1) png_read_image(state.png, rowPointers.data());
  bool bOpaque = true;
  for (png_uint_32 y = 0; y < nHeight; ++y) {
    png_bytep pRow = rows.data();
    if (nPasses > 1)
      pRow = rowPointers[y];
    else
      png_read_row(state.png, pRow, nullptr);
    int nRow = static_cast<int>(y);
    bOpaque &= SplitRow(pRow, nChannels, bAlpha, static_cast<int>(nWidth), dib->Row(nRow),
                        bAlpha ? mask->Row(nRow) : nullptr);
  }
  return kff::DeliverPicture(pConduit, *dib, bAlpha && !bOpaque ? &*mask : nullptr);
}

}  // namespace

int DecodePNG(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    return Decode(pRequest, file);
  });
}
