// Fuzz target: any bytes through the gradient-file reader. Every count and length is checked
// before anything is allocated; nothing may crash, leak or read outside the bytes, and what is
// delivered must hold the stops its counts promise.
//   build-fuzz/fuzz/gradientfile -max_len=65536 build-fuzz/corpus-gradient fuzz/corpus/gradientfile

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/KffLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CKFileMemory file(pData, nSize, "/fuzz/input.kgd");
  SGradientRequest request{};
  request.nSize = kGradientRequestSize;
  request.pFile = &file;
  const int nResult = DecodeGRD(&request);
  if ((nResult == 0 || nResult == kResultUnsupportedColorSpace) && request.hGradients) {
    auto* pRecords = static_cast<SGradientRecord*>(KML_GlobalLock(request.hGradients, __FILE__, __LINE__));
    for (unsigned i = 0; i < request.nCount; ++i) {
      const SGradientRecord& record = pRecords[i];
      if (KML_GlobalSize(record.hColorStops, __FILE__, __LINE__) < record.nColorCount * sizeof(SGradientColorStop) ||
          KML_GlobalSize(record.hTransparencyStops, __FILE__, __LINE__) <
              record.nTransparencyCount * sizeof(SGradientTransparencyStop))
        std::abort();
    }
    KML_GlobalUnlock(request.hGradients, __FILE__, __LINE__);
  } else if (request.hGradients) {
    std::abort();  // a failed read delivers nothing
  }
  FreeGradientRequest(&request);
  return 0;
}
