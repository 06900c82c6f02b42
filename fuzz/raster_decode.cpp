// Fuzz target: any bytes through every picture reader of the file layer (BMP with RLE, PBM to
// PPM, TGA, layered PSD both ways, and the PNG, JPEG, TIFF and GIF paths), the RLE kind probe
// and detection by content, each into a read conduit that is finished or aborted as a read
// would be. Nothing may crash, leak or read outside the bytes.
//   build-fuzz/fuzz/raster_decode -max_len=262144 build-fuzz/corpus-raster

#include <cstddef>
#include <cstdint>

#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/CKgvReadConduit.h"
#include "raster/fileformat/KffLibrary.h"
#include "raster/layer/LayerTables.h"

namespace {

bool Start() {
  // Small limits keep every input within the fuzzer's memory budget.
  SetDecodePixelLimit(std::uint64_t{1} << 22);
  return BuildDivTables() == 0;
}

void Run(int (*pfnDecode)(tSFILEREQUEST*), const uint8_t* pData, size_t nSize, int nLayerMode) {
  CKFileMemory file(pData, nSize, "/fuzz/input");
  CKgvReadConduit conduit;
  SFormatOptions options{};
  options.nSize = kFormatOptionsTag;
  HGLOBAL hDib = nullptr;
  conduit.SetupImage(&options, &hDib);
  SDecodeReport report{};
  report.nSize = kDecodeReportTag;
  report.nLayerMode = nLayerMode;
  conduit.AttachDecodeReport(&report);
  DecodeIntoConduit(pfnDecode, &file, &conduit);
  if (hDib) KML_GlobalFree(hDib, __FILE__, __LINE__);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const bool s_bStarted = Start();
  (void)s_bStarted;
  for (auto pfnDecode : {DecodeBMP, DecodePXM, DecodeTGA, DecodePNG, DecodeJPG, DecodeTIF, DecodeGIF})
    Run(pfnDecode, pData, nSize, 0);
  Run(DecodePSD, pData, nSize, 2);
  Run(DecodePSD, pData, nSize, 0);
  {
    CKFileMemory file(pData, nSize);
    tSFILEREQUEST request{};
    CKgvReadConduit conduit;
    request.nSize = kFileRequestTag;
    request.pConduit = &conduit;
    request.pFile = &file;
    BYTE nKind = 0;
    PickRLEType(&request, &nKind);
    int nId = 0;
    ImageTypeByKFile(&file, &nId);
  }
  return 0;
}
