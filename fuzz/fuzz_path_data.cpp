// Path data text into a node list, then every segment of the list: the parser and the
// path-building operations must take any bytes without crashing, leaking or hanging, up to
// 1 MB of text (run with -max_len=1048576 -dict=fuzz/path_data.dict).
//   build-fuzz/fuzz/fuzz_path_data -max_len=1048576 -dict=fuzz/path_data.dict fuzz/corpus/path_data

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/syntax/CVectorDAttribute.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"

namespace {

bool Initialize() {
  CVectorValueFactory::Create();
  KRegisterScalarAndReferenceKinds();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const bool s_bReady = Initialize();
  if (!s_bReady || nSize > 1 << 20) return 0;
  const CString text(std::string(reinterpret_cast<const char*>(pData), nSize));

  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorDValue::kTypeId);
  TComPtr<VIVectorDValue> path;
  path.QueryFrom(value.Get());
  if (!path) return 0;
  path->SetNodes(new (std::nothrow) CVectorNodeCollection);
  if (CVectorDAttribute::ParsePathData(text, path.Get()) != 0) return 0;

  SNodeSegmentCursor cursor;
  SNodeSegment segment;
  if (path->BeginSegments(cursor))
    while (path->NextSegment(cursor, segment)) {
    }
  return 0;
}
