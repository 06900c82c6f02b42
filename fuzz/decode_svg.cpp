// Fuzz target: any bytes through the SVG decoder and the effect decoder. Nothing may crash,
// leak or read outside the document; problems are only listed.
//   build/fuzz/decode_svg -max_len=65536 fuzz/corpus/decode_svg

#include <cstddef>
#include <cstdint>

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/CVectorValueFactory.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/decode/XMLPlatform.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"

namespace {

bool StartObjectModel() {
  InitializeXMLPlatform();
  CVectorPropertyFactory::Create();
  CVectorValueFactory::Create();
  CVectorObjectFactory::Create();
  KRegisterScalarAndReferenceKinds();
  KRegisterKeywordAndTimingKinds();
  CVectorProperty::Register();
  return true;
}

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
