// TIFF through libtiff: the first page, read band by band through libtiff's RGBA interface.
// Grey pages (one sample, black or white is zero) become grey 8-bit pictures, the others
// 24-bit ones; an alpha channel comes as a mask beside the picture, dropped when opaque.

#include <tiffio.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;

// The height of one decoded band. A picture 1000 pixels wide needs a buffer of 64 * 1000 = 64000
// words, whatever its height.
constexpr int kBandRows = 64;
constexpr tmsize_t kMaxSingleAllocation = 256 * 1024 * 1024;

// libtiff is C code that no exception may cross, so a failure of the reader becomes the -1 that
// libtiff takes as a failed read.
tmsize_t ReadProc(thandle_t h, void* pOut, tmsize_t nBytes) {
  if (nBytes < 0) return -1;
  try {
    return static_cast<tmsize_t>(static_cast<CByteReader*>(h)->ReadSome(pOut, static_cast<std::size_t>(nBytes)));
  } catch (...) {
    return -1;
  }
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

// The base is zero for SEEK_SET. A target past the end is refused instead of being left for the
// next read to find, and so is a sum that wraps below its base.
toff_t SeekProc(thandle_t h, toff_t nOffset, int nWhence) {
  auto* pReader = static_cast<CByteReader*>(h);
  std::uint64_t nBase = nWhence == SEEK_CUR ? pReader->Position() : nWhence == SEEK_END ? pReader->Size() : 0;
  std::uint64_t nTarget = nBase + nOffset;
  if (nTarget < nBase || nTarget > pReader->Size()) return static_cast<toff_t>(-1);
  try {
    pReader->Seek(nTarget);
  } catch (...) {
    return static_cast<toff_t>(-1);
  }
  return nTarget;
}

// The reader belongs to the caller of CTiff, so closing the TIFF leaves it alone.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<CByteReader*>(h)->Size(); }
// Zero says that the file cannot be mapped, which makes libtiff fetch its data through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}
// The RGBA interface hands colour premultiplied by alpha; the conduit flattens plain colour.
std::uint8_t Unpremultiply(std::uint32_t c, std::uint32_t a) {
  if (a == 255) return static_cast<std::uint8_t>(c);
  if (a == 0) return 0;
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
}

// Non-zero tells libtiff that the message is dealt with, so its global handlers are not called as
// well.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Owns the libtiff handle but not the reader, which must outlive it. Copying is forbidden because
// two copies would close the same handle.
class CTiff {
 public:
  explicit CTiff(CByteReader& reader) {
    TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
    if (!pOptions) throw CKException(kResultOutOfMemory);
    // Caps each single allocation of libtiff, so that a damaged header cannot ask for an enormous
    // block.
    TIFFOpenOptionsSetMaxSingleMemAlloc(pOptions, kMaxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(pOptions, QuietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(pOptions, QuietHandler, nullptr);
    // In the mode, r opens for reading and m turns memory mapping off.
    m_pTiff = TIFFClientOpenExt("picture", "rm", &reader, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                UnmapProc, pOptions);
    // The options are needed only for the open call. They are freed before the check, since a
    // throwing constructor runs no destructor.
    TIFFOpenOptionsFree(pOptions);
    if (!m_pTiff) throw CKException(kResultBadArgument);
  }
  ~CTiff() { TIFFClose(m_pTiff); }
  CTiff(const CTiff&) = delete;
  CTiff& operator=(const CTiff&) = delete;
  TIFF* Get() const { return m_pTiff; }

 private:
  TIFF* m_pTiff = nullptr;
};

// Pairs TIFFRGBAImageBegin with its End. It works on the TIFF it was given, so it must be
// destroyed before the CTiff.
class CRgbaImage {
 public:
  CRgbaImage(TIFF* pTiff) {
    char szMessage[1024] = "";
    if (!TIFFRGBAImageOK(pTiff, szMessage)) throw CKException(kResultNoDecoder);
    if (!TIFFRGBAImageBegin(&m_image, pTiff, 0, szMessage)) throw CKException(kResultBadArgument);
    // Begin presets a bottom-left origin, so this has to follow it; the copy loop counts rows from
    // the top.
    m_image.req_orientation = ORIENTATION_TOPLEFT;
  }
  ~CRgbaImage() { TIFFRGBAImageEnd(&m_image); }
  CRgbaImage(const CRgbaImage&) = delete;
  CRgbaImage& operator=(const CRgbaImage&) = delete;
  TIFFRGBAImage& Get() { return m_image; }

 private:
  TIFFRGBAImage m_image{};
};

}  // namespace

int DecodeTIF(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CByteReader reader(file.File(), file.Size());
    CTiff tiff(reader);
    std::uint32_t nWidth = 0, nHeight = 0;
    kff::Require(TIFFGetField(tiff.Get(), TIFFTAG_IMAGEWIDTH, &nWidth) && TIFFGetField(tiff.Get(), TIFFTAG_IMAGELENGTH, &nHeight));
    kff::CheckPictureSize(nWidth, nHeight, 8);  // its own depth is checked below
    // A file without a photometric tag keeps the RGB preset and so becomes a 24-bit picture.
    std::uint16_t nPhotometric = PHOTOMETRIC_RGB, nSamples = 1;
    TIFFGetFieldDefaulted(tiff.Get(), TIFFTAG_SAMPLESPERPIXEL, &nSamples);
    TIFFGetField(tiff.Get(), TIFFTAG_PHOTOMETRIC, &nPhotometric);
    // Two samples are allowed so that grey with an alpha channel stays grey.
    const bool bGrey = (nPhotometric == PHOTOMETRIC_MINISBLACK || nPhotometric == PHOTOMETRIC_MINISWHITE) && nSamples <= 2;
    float fResolution = 0.0f;
    std::uint16_t nResolutionUnit = RESUNIT_INCH;
    int nUnit = 0;
    if (TIFFGetField(tiff.Get(), TIFFTAG_XRESOLUTION, &fResolution) && fResolution > 0.0f) {
      TIFFGetFieldDefaulted(tiff.Get(), TIFFTAG_RESOLUTIONUNIT, &nResolutionUnit);
      // Any other unit, or no usable resolution, is reported as 0.
      nUnit = nResolutionUnit == RESUNIT_INCH ? 1 : nResolutionUnit == RESUNIT_CENTIMETER ? 2 : 0;
    }
    const SConduit* pConduit = pRequest->pConduit;
    const int nBits = bGrey ? 8 : 24;
    int nResult = kff::SendAttributes(pConduit, static_cast<int>(nWidth), static_cast<int>(nHeight), nBits, bGrey,
                                      fResolution, nUnit, file.Size());
    // A caller that wants only the attributes leaves here, before any picture memory is allocated.
    if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

    CRgbaImage image(tiff.Get());
    const bool bAlpha = image.Get().alpha != 0;
    kff::CheckPictureBytes(nWidth, nHeight, nBits, bAlpha);
    CNewDib dib(static_cast<int>(nWidth), static_cast<int>(nHeight), nBits, bGrey);
    std::optional<CNewDib> mask;
    if (bAlpha) mask.emplace(static_cast<int>(nWidth), static_cast<int>(nHeight), 8, true);
    std::vector<std::uint32_t> band(static_cast<std::size_t>(nWidth) * kBandRows);
    bool bOpaque = true;
    for (std::uint32_t nTop = 0; nTop < nHeight; nTop += kBandRows) {
      // The last band may be short: a height of 150 gives bands of 64, 64 and 22 rows.
      std::uint32_t nRows = std::min<std::uint32_t>(kBandRows, nHeight - nTop);
      image.Get().row_offset = static_cast<int>(nTop);
      image.Get().col_offset = 0;
      kff::Require(TIFFRGBAImageGet(&image.Get(), band.data(), nWidth, nRows) != 0);
      for (std::uint32_t i = 0; i < nRows; ++i) {
        const std::uint32_t* pIn = band.data() + static_cast<std::size_t>(i) * nWidth;
        int y = static_cast<int>(nTop + i);
        std::uint8_t* pOut = dib.Row(y);
        std::uint8_t* pMask = bAlpha ? mask->Row(y) : nullptr;
        for (std::uint32_t x = 0; x < nWidth; ++x) {
          std::uint32_t v = pIn[x];
          // Without an alpha channel 255 makes Unpremultiply return each channel unchanged.
          std::uint32_t a = bAlpha ? TIFFGetA(v) : 255;
          auto channel = [a](std::uint32_t c) { return Unpremultiply(c, a); };
          if (bGrey) {
            // Red, green and blue are equal in a grey picture, so one of them is enough.
            pOut[x] = channel(TIFFGetR(v));
          } else {
            pOut[3 * x] = channel(TIFFGetB(v));
            pOut[3 * x + 1] = channel(TIFFGetG(v));
            pOut[3 * x + 2] = channel(TIFFGetR(v));
          }
          if (pMask) {
            pMask[x] = static_cast<std::uint8_t>(a);
            // A single pixel below 255 clears the flag for good, and only then is the mask
            // delivered.
            bOpaque = bOpaque && a == 255;
          }
        }
      }
    }
    return kff::DeliverPicture(pConduit, dib, bAlpha && !bOpaque ? &*mask : nullptr);
  });
}
