#include "svgdecode/decode/XMLPlatform.h"

#include <xercesc/util/NetAccessors/Curl/CurlNetAccessor.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLInitializer.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLURL.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include "platform/KResult.h"

// The parser library is linked statically. Its platform start-up builds the network accessor
// this class names; defining the class here keeps the library's own (and the HTTP client with
// its TLS stack, some twenty shared libraries) out of the program. Nothing is fetched: the
// decoders read no external entity, DTD or URL, and a URL that still reaches the parser fails
// as one of a scheme it does not support.
XERCES_CPP_NAMESPACE_BEGIN
int CurlNetAccessor::fgCurlInitCount = 0;
const XMLCh CurlNetAccessor::fgMyName[] = {chLatin_N, chLatin_o, chLatin_N, chLatin_e, chLatin_t, chNull};
CurlNetAccessor::CurlNetAccessor() {}
CurlNetAccessor::~CurlNetAccessor() {}
void CurlNetAccessor::initCurl() {}
void CurlNetAccessor::cleanupCurl() {}
BinInputStream* CurlNetAccessor::makeNew(const XMLURL& url, const XMLNetHTTPInfo*) {
  ThrowXMLwithMemMgr(MalformedURLException, XMLExcepts::URL_UnsupportedProto, url.getMemoryManager());
}

// The library's own start-up also builds what only its DOM, XML Schema, regular expression
// and XInclude parts use: the built-in datatype validators, the Unicode range tables, the
// IANA encoding registry, a DOM heap. Decoding reads documents through the SAX parser alone,
// without namespaces, schema or validation, which needs only the core tables below; the
// rest cost more than a megabyte of memory and pages of code at every start. Defining the
// pair here keeps the library's own out of the program, as with the network accessor above.
void XMLInitializer::initializeStaticData() {
  try {
    initializeXMLException();
    initializeXMLScanner();
    initializeXMLValidator();
    initializeDTDGrammar();
  } catch (...) {
    XMLPlatformUtils::panic(PanicHandler::Panic_AllStaticInitErr);
  }
}

void XMLInitializer::terminateStaticData() {
  terminateDTDGrammar();
  terminateXMLValidator();
  terminateXMLScanner();
  terminateXMLException();
}
XERCES_CPP_NAMESPACE_END

namespace {
// One thread: the decoders run on the user-interface thread only.
bool s_bInitialized = false;
}  // namespace

int InitializeXMLPlatform() {
  if (s_bInitialized) return kResultOk;
  try {
    xercesc::XMLPlatformUtils::Initialize();
  } catch (const xercesc::XMLException&) {
    return KMakeError(kResultXmlInitFailed);
  }
  s_bInitialized = true;
  return kResultOk;
}

void TerminateXMLPlatform() {
  if (!s_bInitialized) return;
  xercesc::XMLPlatformUtils::Terminate();
  s_bInitialized = false;
}
