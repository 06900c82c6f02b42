// svgtool: drives the object model from the command line.
//   svgtool check FILE   decodes FILE and prints each problem as "line:column: code message";
//                        exit status 1 when the load failed, 2 for a usage error.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/CVectorValueFactory.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/decode/XMLPlatform.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: svgtool check FILE\n");
  return 2;
}

// The object model's start-up: the parser first, then the factories.
bool StartObjectModel() {
  if (InitializeXMLPlatform() != kResultOk) return false;
  if (CVectorPropertyFactory::Create() != kResultOk || CVectorValueFactory::Create() != kResultOk ||
      CVectorObjectFactory::Create() != kResultOk)
    return false;
  KRegisterScalarAndReferenceKinds();
  KRegisterKeywordAndTimingKinds();
  CVectorProperty::Register();
  return true;
}

void StopObjectModel() {
  CVectorValueFactory::Destroy();
  CVectorPropertyFactory::Destroy();
  CVectorObjectFactory::Destroy();
  TerminateXMLPlatform();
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
  if (!StartObjectModel()) {
    std::fprintf(stderr, "svgtool: the object model cannot start\n");
    return 1;
  }
  const int nStatus = Check(argv[2]);
  StopObjectModel();
  return nStatus;
}
