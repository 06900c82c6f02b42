// GIF through giflib: the first frame, placed on the logical screen, as an 8-bit palette
// picture. The transparent index, when there is one, is shown as white (the picture flattened
// over white) and fills the screen outside the frame; otherwise the background index does.

#include <gif_lib.h>

#include <algorithm>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;
using kff::Require;

// Feeds a GIF to giflib and composes one frame onto a bitmap of the whole screen. DecodeGIF walks
// the records up to the first image descriptor, noting the transparent index on the way, then
// builds the palette, fills the screen and decodes the frame line by line. giflib pulls its bytes
// through ReadData from the CByteReader kept as user data, so that reader must outlive CGifFile.
// ReadData turns an exception into 0 bytes, since none may pass through the C library; giflib then
// reports an error, which Check refuses.
int ReadData(GifFileType* pGif, GifByteType* pOut, int nBytes) {
  auto* pReader = static_cast<CByteReader*>(pGif->UserData);
  try {
    return static_cast<int>(pReader->ReadSome(pOut, static_cast<std::size_t>(nBytes)));
  } catch (...) {
    return 0;
  }
}

class CGifFile {
 public:
  explicit CGifFile(CByteReader& reader) {
    int nError = 0;
    m_pGif = DGifOpen(&reader, ReadData, &nError);
    // Throwing from the constructor means the destructor does not run, so DGifCloseFile is not
    // called with a null pointer.
    if (!m_pGif) throw CKException(nError == D_GIF_ERR_NOT_ENOUGH_MEM ? kResultOutOfMemory : kResultBadArgument);
  }
  ~CGifFile() {
    int nError = 0;
    DGifCloseFile(m_pGif, &nError);
  }
  CGifFile(const CGifFile&) = delete;
  CGifFile& operator=(const CGifFile&) = delete;
  GifFileType* operator->() const { return m_pGif; }
  GifFileType* Get() const { return m_pGif; }

 private:
  GifFileType* m_pGif = nullptr;
};

void Check(int nGifResult) { Require(nGifResult == GIF_OK); }

}  // namespace

int DecodeGIF(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CByteReader reader(file.File(), file.Size());
    CGifFile gif(reader);
    int nTransparent = -1;
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      Check(DGifGetRecordType(gif.Get(), &type));
      if (type == TERMINATE_RECORD_TYPE) throw CKException(kResultBadArgument);  // no frame at all
      if (type == EXTENSION_RECORD_TYPE) {
        int nCode = 0;
        GifByteType* pExtension = nullptr;
        Check(DGifGetExtension(gif.Get(), &nCode, &pExtension));
        // The first byte of the block is its length and the data starts after it. A later control
        // block replaces the index of an earlier one, and TransparentColor is -1 when the block
        // names no transparent index.
        if (nCode == GRAPHICS_EXT_FUNC_CODE && pExtension && pExtension[0] >= 4) {
          GraphicsControlBlock control;
          if (DGifExtensionToGCB(pExtension[0], pExtension + 1, &control) == GIF_OK)
            nTransparent = control.TransparentColor;
        }
        while (pExtension) Check(DGifGetExtensionNext(gif.Get(), &pExtension));
        continue;
      }
      if (type != IMAGE_DESC_RECORD_TYPE) continue;
      Check(DGifGetImageDesc(gif.Get()));
      break;
    }
    const GifImageDesc& frame = gif->Image;
    int nWidth = gif->SWidth, nHeight = gif->SHeight;
    // Without a usable screen size the frame's own size serves as the screen.
    if (nWidth <= 0 || nHeight <= 0) {
      nWidth = frame.Width;
      nHeight = frame.Height;
    }
    kff::CheckPictureSize(nWidth, nHeight, 8);
    Require(frame.Width > 0 && frame.Height > 0);

    const SConduit* pConduit = pRequest->pConduit;
    int nResult = kff::SendAttributes(pConduit, nWidth, nHeight, 8, false, 0.0, 0, file.Size());
    if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

    // There are 256 entries whatever the size of the colour map, so any byte in the frame has a
    // colour; those the map does not set stay black.
    std::vector<RGBQUAD> palette(256, RGBQUAD{0, 0, 0, 0});
    const ColorMapObject* pMap = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (pMap) {
      for (int i = 0; i < pMap->ColorCount && i < 256; ++i)
        palette[i] = RGBQUAD{pMap->Colors[i].Blue, pMap->Colors[i].Green, pMap->Colors[i].Red, 0};
    } else {
      for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    if (nTransparent >= 0 && nTransparent < 256) palette[nTransparent] = RGBQUAD{255, 255, 255, 0};

    CNewDib dib(nWidth, nHeight, 8, false, palette.data(), 256);
    const int nFill = nTransparent >= 0 && nTransparent < 256 ? nTransparent : gif->SBackGroundColor & 0xFF;
    for (int y = 0; y < nHeight; ++y) std::fill(dib.Row(y), dib.Row(y) + nWidth, static_cast<std::uint8_t>(nFill));

    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    // Takes the next stored line and puts it at row y of the frame. The line has to be decoded
    // even when it falls off the screen, because giflib hands lines out only in sequence; clipping
    // comes afterwards.
    auto putLine = [&](int y) {
      Check(DGifGetLine(gif.Get(), line.data(), frame.Width));
      int yScreen = frame.Top + y;
      if (yScreen < 0 || yScreen >= nHeight) return;
      std::uint8_t* pRow = dib.Row(yScreen);
      for (int x = 0; x < frame.Width; ++x) {
        int xScreen = frame.Left + x;
        if (xScreen >= 0 && xScreen < nWidth) pRow[xScreen] = line[static_cast<std::size_t>(x)];
      }
    };
    if (frame.Interlace) {
      // Stored lines come in four passes, so y is the row a line belongs to, not its place in the
      // file. A frame of 10 rows is stored in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
      static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) putLine(y);
    } else {
      for (int y = 0; y < frame.Height; ++y) putLine(y);
    }
    return kff::DeliverPicture(pConduit, dib);
  });
}
