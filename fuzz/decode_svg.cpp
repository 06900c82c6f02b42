// Fuzz target: any bytes through the SVG decoder and the effect decoder, and the animations of a
// decoded document run at a few presentation times. Nothing may crash, leak or read outside
// the document; problems are only listed. Inputs up to 1 MB, so that long attributes and deep
// nesting are reached:
//   build-fuzz/fuzz/decode_svg -max_len=1048576 -dict=fuzz/decode_svg.dict fuzz/corpus/decode_svg

#include <cstddef>
#include <cstdint>
#include <memory>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

bool StartObjectModel() { return KStartObjectModel() == 0; }

void RunAnimations(VIVectorObject* pRoot) {
  CVectorAnimationManager manager;
  manager.SetContext(std::make_unique<CVectorHeldAnimContext>());
  for (double dTime : {0.0, 0.75, 2.5, 61.0, 1e9}) {
    manager.SetCurrentTime(dTime, false);
    manager.Update(pRoot);
  }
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
    if (TComPtr<VIVectorObject> root = decoder.GetRootObject()) RunAnimations(root.Get());
  }
  {
    CEffectDecoder decoder;
    decoder.ParseBuffer(pData, nSize, "/fuzz/input.xml");
  }
  return 0;
}
