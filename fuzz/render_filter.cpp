// Fuzz target: the bytes are the children of a filter applied to a small shape, rendered at
// 64 x 64, so that random chains of primitives with random attributes run through the filter
// elements, the executor and every operator. Nothing may crash, leak or read outside an image.
//   build-fuzz/fuzz/render_filter -max_len=4096 -dict=fuzz/render_filter.dict build-fuzz/corpus-filter

#include <cstddef>
#include <cstdint>
#include <string>

#include "RenderDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string strDocument =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='64' height='64'>"
      "<filter id='f'>" +
      std::string(reinterpret_cast<const char*>(pData), nSize) +
      "</filter><g id='g' filter='url(#f)'><rect id='r' x='8' y='8' width='40' height='30' fill='#3a6' "
      "stroke='#a22' stroke-width='3' opacity='0.8'/></g></svg>";
  KFuzzRenderDocument(strDocument, "/fuzz/filter.svg", 64);
  return 0;
}
