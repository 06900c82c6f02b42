// Fuzz target: any bytes through the SVG decoder and the effect decoder. Nothing may crash,
// leak or read outside the document; problems are only listed. Inputs up to 1 MB, so that long
// attributes and deep nesting are reached:
//   build-fuzz/fuzz/decode_svg -max_len=1048576 -dict=fuzz/decode_svg.dict fuzz/corpus/decode_svg

#include <cstddef>
#include <cstdint>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

bool StartObjectModel() { return KStartObjectModel() == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const bool s_bStarted = StartObjectModel();
  (void)s_bStarted;
  {
    CSVGDecoder3 decoder;
    decoder.ParseBuffer(pData, nSize, "/fuzz/input.svg");
    TComPtr<VIVectorSVGDocument> document;
    decoder.GetSVGDocument(document);
  }
  {
    CEffectDecoder decoder;
    decoder.ParseBuffer(pData, nSize, "/fuzz/input.xml");
  }
  return 0;
}
