// svgtool: drives the object model from the command line.
//   svgtool check FILE   decodes FILE and prints each problem as "line:column: code message";
//                        exit status 1 when the load failed, 2 for a usage error.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: svgtool check FILE\n");
  return 2;
}

std::string Narrow(const CKWString& s) { return KUtf16ToUtf8(static_cast<const char16_t*>(s)); }

int Check(const char* pszPath) {
  bool bLoaded = false;
  {
    CSVGDecoder3 decoder;
    const int nResult = decoder.ParseFile(pszPath);
    const CSAXErrorCollection& errors = decoder.Errors();
    for (int i = 0; i < errors.GetCount(); ++i) {
      const CSAXParseException& e = errors.GetAt(i);
      std::printf("%d:%d: %d %s\n", e.nLine, e.nColumn, e.nCode, Narrow(e.strMessage).c_str());
    }
    TComPtr<VIVectorSVGDocument> document;
    decoder.GetSVGDocument(document);
    bLoaded = nResult == kResultOk && document;
  }
  return bLoaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "check") != 0) return Usage();
  if (KStartObjectModel() != kResultOk) {
    std::fprintf(stderr, "svgtool: the object model cannot start\n");
    return 1;
  }
  const int nStatus = Check(argv[2]);
  KStopObjectModel();
  return nStatus;
}
