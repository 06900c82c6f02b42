// JPEG through libjpeg: grey pictures become grey 8-bit ones, colour (YCbCr, RGB, CMYK, YCCK)
// 24-bit ones. A stream that ends early keeps what was decoded, as libjpeg fills the rest.

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

// After the project's headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>
#include <jerror.h>

namespace {

using kff::CByteReader;
using kff::CNewDib;

// Progressive files may hold any number of scans; beyond this many the file is refused.
constexpr int kMaxScans = 1000;

// The manager must stay the first member here and in the two structs below: libjpeg hands back a
// pointer to it, and the callbacks cast that pointer to the whole struct.
struct SJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

struct SJpegSource {
  jpeg_source_mgr manager;
  CByteReader* pReader;
  JOCTET buffer[16384];
};

struct SJpegProgress {
  jpeg_progress_mgr manager;
  j_decompress_ptr pInfo;
};

// libjpeg does not expect its error handler to return, so this jumps to the setjmp in Decode. The
// jump runs no destructors, which is why what must be freed is kept in SJpegState.
void OnError(j_common_ptr pInfo) { std::longjmp(reinterpret_cast<SJpegError*>(pInfo->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// Nothing to set up: the source starts zeroed, so the first read finds an empty buffer and calls
// FillInput.
void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Replaces the whole buffer and answers TRUE with at least one byte in it, which the loop in
// SkipInput relies on to make progress. An exception counts as the end of the data, since it may
// not pass through the C library.
boolean FillInput(j_decompress_ptr pInfo) {
  auto* pSource = reinterpret_cast<SJpegSource*>(pInfo->src);
  std::size_t n = 0;
  try {
    n = pSource->pReader->ReadSome(pSource->buffer, sizeof pSource->buffer);
  } catch (...) {
    n = 0;
  }
  if (n == 0) {
    // The stream ended early: an end marker lets libjpeg finish with what it has.
    pSource->buffer[0] = 0xFF;
    pSource->buffer[1] = JPEG_EOI;
    n = 2;
    WARNMS(pInfo, JWRN_JPEG_EOF);
  }
  pSource->manager.next_input_byte = pSource->buffer;
  pSource->manager.bytes_in_buffer = n;
  return TRUE;
}

// Skips across refills: 20000 bytes with 5000 buffered use those up, load 16384 more and skip
// 15000 of them, leaving 1384. Past the end of the file the end marker is refilled and consumed
// until the count is used up.
void SkipInput(j_decompress_ptr pInfo, long nBytes) {
  auto* pSource = reinterpret_cast<SJpegSource*>(pInfo->src);
  while (nBytes > 0) {
    if (pSource->manager.bytes_in_buffer == 0) FillInput(pInfo);
    long n = std::min<long>(nBytes, static_cast<long>(pSource->manager.bytes_in_buffer));
    pSource->manager.next_input_byte += n;
    pSource->manager.bytes_in_buffer -= static_cast<std::size_t>(n);
    nBytes -= n;
  }
}

// libjpeg calls this while it decodes, so a file with too many scans is stopped on the way.
// ERREXIT ends in OnError; its message is not shown.
void OnProgress(j_common_ptr pCommon) {
  auto* pProgress = reinterpret_cast<SJpegProgress*>(pCommon->progress);
  if (pProgress->pInfo->input_scan_number > kMaxScans) ERREXIT(pCommon, JERR_NOT_COMPILED);
}

// What the decode allocates; held through one pointer that does not change after setjmp.
struct SJpegState {
  jpeg_decompress_struct info{};
  SJpegError error{};
  SJpegSource source{};
  SJpegProgress progress{};
  bool bCreated = false;
  std::optional<CNewDib> dib;
  std::vector<JSAMPLE> row;
  ~SJpegState() {
    // A failure inside jpeg_create_decompress jumps out before bCreated is set, and a struct that
    // was not fully created must not be destroyed.
    if (bCreated) jpeg_destroy_decompress(&info);
  }
};

int Decode(tSFILEREQUEST* pRequest, kff::CRequestFile& file) {
  CByteReader reader(file.File(), file.Size());
  auto state = std::make_unique<SJpegState>();
  jpeg_decompress_struct& info = state->info;
  // The error manager has to be in place before jpeg_create_decompress, which already reports its
  // errors through it.
  info.err = jpeg_std_error(&state->error.manager);
  state->error.manager.error_exit = OnError;
  state->error.manager.output_message = OnMessage;
  // An error in any libjpeg call below comes back here with a value other than 0. Returning then
  // destroys the state and the reader in the normal way.
  if (setjmp(state->error.jump)) return KMakeError(kResultBadArgument);
  jpeg_create_decompress(&info);
  state->bCreated = true;
  state->source.pReader = &reader;
  state->source.manager.init_source = InitSource;
  state->source.manager.fill_input_buffer = FillInput;
  state->source.manager.skip_input_data = SkipInput;
  state->source.manager.resync_to_restart = jpeg_resync_to_restart;
  state->source.manager.term_source = TermSource;
  // Source and progress are attached after jpeg_create_decompress, because that call clears the
  // struct except for err and the client data.
  info.src = &state->source.manager;
  state->progress.manager.progress_monitor = OnProgress;
  state->progress.pInfo = &info;
  info.progress = &state->progress.manager;
  jpeg_read_header(&info, TRUE);
  try {
    kff::CheckPictureSize(info.image_width, info.image_height, info.jpeg_color_space == JCS_GRAYSCALE ? 8 : 24);
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
  const bool bGrey = info.jpeg_color_space == JCS_GRAYSCALE;
  const bool bCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK, and the loop below does the rest. Other colour comes out in the
  // bitmap's own byte order, so its lines are decoded straight into the bitmap without the row
  // buffer.
  info.out_color_space = bGrey ? JCS_GRAYSCALE : bCmyk ? JCS_CMYK : JCS_EXT_BGR;
  double dResolution = 0.0;
  int nUnit = 0;
  if (info.saw_JFIF_marker && (info.density_unit == 1 || info.density_unit == 2) && info.X_density) {
    dResolution = info.X_density;
    nUnit = info.density_unit;
  }
  const int nWidth = static_cast<int>(info.image_width), nHeight = static_cast<int>(info.image_height);
  const SConduit* pConduit = pRequest->pConduit;
  int nResult = kff::SendAttributes(pConduit, nWidth, nHeight, bGrey ? 8 : 24, bGrey, dResolution, nUnit, file.Size());
  if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

  jpeg_start_decompress(&info);
  try {
    state->dib.emplace(nWidth, nHeight, bGrey ? 8 : 24, bGrey);
    state->row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  } catch (const std::bad_alloc&) {
    return KMakeError(kResultOutOfMemory);
  }
  // With an Adobe marker the values are taken as inverted already, 255 meaning no ink. Other files
  // are inverted in the loop, so the products below work on one form.
  const bool bInverted = bCmyk && info.saw_Adobe_marker;
  while (info.output_scanline < info.output_height) {
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW pRow = bCmyk ? state->row.data() : state->dib->Row(y);
    if (jpeg_read_scanlines(&info, &pRow, 1) != 1) break;
    if (!bCmyk) continue;
    std::uint8_t* pOut = state->dib->Row(y);
    for (int x = 0; x < nWidth; ++x) {
      const JSAMPLE* p = pRow + 4 * x;
      int c = p[0], m = p[1], ye = p[2], k = p[3];
      if (!bInverted) {
        c = 255 - c;
        m = 255 - m;
        ye = 255 - ye;
        k = 255 - k;
      }
      // Each colour is its inverted ink times inverted black, rounded: 100 and 130 give (13000 +
      // 127) / 255 = 51, where plain division would give 50.
      pOut[3 * x] = static_cast<std::uint8_t>((ye * k + 127) / 255);
      pOut[3 * x + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
      pOut[3 * x + 2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
  }
  jpeg_finish_decompress(&info);
  return kff::DeliverPicture(pConduit, *state->dib);
}

}  // namespace

int DecodeJPG(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    return Decode(pRequest, file);
  });
}
