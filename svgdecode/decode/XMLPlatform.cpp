#include "svgdecode/decode/XMLPlatform.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <xercesc/util/NetAccessors/Curl/CurlNetAccessor.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/Transcoders/ICU/ICUTransService.hpp>
#include <xercesc/util/XMLInitializer.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLURL.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include "platform/KResult.h"
#include "platform/Utf.h"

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

// The character sets the parser does not know itself (it reads UTF-8, UTF-16, UCS-4, ASCII,
// Latin-1, windows-1252 and a few EBCDIC pages on its own) are read through the C library's
// converters. The library was built to use a Unicode library for them instead, which every
// start then loaded, relocated and set up (more than a megabyte of memory) for documents that
// are almost always UTF-8. The class keeps the name the library was built with, so that its
// platform start-up makes this one.
namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char kUtf16[] = "UTF-16LE";
#else
constexpr const char kUtf16[] = "UTF-16BE";
#endif

XMLCh FoldAscii(XMLCh ch) { return (ch >= u'A' && ch <= u'Z') ? XMLCh(ch + 32) : ch; }

int CompareFolded(const XMLCh* a, const XMLCh* b, XMLSize_t nMax) {
  for (XMLSize_t i = 0; i < nMax; ++i) {
    const XMLCh ca = a ? FoldAscii(a[i]) : 0;
    const XMLCh cb = b ? FoldAscii(b[i]) : 0;
    if (ca != cb) return int(ca) - int(cb);
    if (ca == 0) return 0;
  }
  return 0;
}

// The local code page is UTF-8.
class CUtf8LcpTranscoder : public XMLLCPTranscoder {
 public:
  char* transcode(const XMLCh* const psz, MemoryManager* const manager) override {
    return Copy(KUtf16ToUtf8(View(psz)), manager);
  }
  XMLCh* transcode(const char* const psz, MemoryManager* const manager) override {
    return Copy(KUtf8ToUtf16(psz ? psz : ""), manager);
  }
  XMLSize_t calcRequiredSize(const char* const psz, MemoryManager* const) override {
    return psz ? KUtf8ToUtf16(psz).size() : 0;
  }
  XMLSize_t calcRequiredSize(const XMLCh* const psz, MemoryManager* const) override {
    return KUtf16ToUtf8(View(psz)).size();
  }
  // Both fill at most the given count and end the text with 0 (the caller leaves room for it).
  bool transcode(const char* const psz, XMLCh* const pFill, const XMLSize_t nMax, MemoryManager* const) override {
    const std::u16string text = KUtf8ToUtf16(psz ? psz : "");
    const XMLSize_t n = std::min<XMLSize_t>(text.size(), nMax);
    std::memcpy(pFill, text.data(), n * sizeof(XMLCh));
    pFill[n] = 0;
    return true;
  }
  bool transcode(const XMLCh* const psz, char* const pFill, const XMLSize_t nMax, MemoryManager* const) override {
    const std::string text = KUtf16ToUtf8(View(psz));
    const XMLSize_t n = std::min<XMLSize_t>(text.size(), nMax);
    std::memcpy(pFill, text.data(), n);
    pFill[n] = 0;
    return true;
  }

 private:
  static std::u16string_view View(const XMLCh* psz) { return psz ? std::u16string_view(psz) : std::u16string_view(); }
  template <class S>
  static typename S::value_type* Copy(const S& text, MemoryManager* manager) {
    using C = typename S::value_type;
    C* p = static_cast<C*>(manager->allocate((text.size() + 1) * sizeof(C)));
    std::memcpy(p, text.data(), text.size() * sizeof(C));
    p[text.size()] = 0;
    return p;
  }
};

// Through iconv, a block at a time.
class CIconvTranscoder : public XMLTranscoder {
 public:
  CIconvTranscoder(const XMLCh* pszName, iconv_t toUtf16, iconv_t fromUtf16, XMLSize_t nBlockSize, MemoryManager* manager)
      : XMLTranscoder(pszName, nBlockSize, manager), m_toUtf16(toUtf16), m_fromUtf16(fromUtf16) {}
  ~CIconvTranscoder() override {
    iconv_close(m_toUtf16);
    iconv_close(m_fromUtf16);
  }

  // The parser asks for the bytes of each character only to compute source offsets, which this
  // service does not offer (supportsSrcOfs); the sizes are given where every character is one
  // byte and left 0 otherwise.
  XMLSize_t transcodeFrom(const XMLByte* const pSource, const XMLSize_t nSource, XMLCh* const pFill,
                          const XMLSize_t nMaxChars, XMLSize_t& nBytesEaten, unsigned char* const pSizes) override {
    char* pIn = reinterpret_cast<char*>(const_cast<XMLByte*>(pSource));
    size_t nInLeft = nSource;
    char* pOut = reinterpret_cast<char*>(pFill);
    size_t nOutLeft = nMaxChars * sizeof(XMLCh);
    // Stops before a character that does not fit whole (a surrogate pair stays together), at an
    // incomplete one at the end (it waits for more bytes) or at an invalid one.
    const bool bFailed = iconv(m_toUtf16, &pIn, &nInLeft, &pOut, &nOutLeft) == size_t(-1);
    const XMLSize_t nChars = static_cast<XMLSize_t>(reinterpret_cast<XMLCh*>(pOut) - pFill);
    if (bFailed && errno == EILSEQ && nChars == 0)
      ThrowXMLwithMemMgr(TranscodingException, XMLExcepts::Trans_BadSrcSeq, getMemoryManager());
    nBytesEaten = nSource - nInLeft;
    std::memset(pSizes, nChars == nBytesEaten ? 1 : 0, nChars);
    return nChars;
  }

  XMLSize_t transcodeTo(const XMLCh* const pSource, const XMLSize_t nSource, XMLByte* const pFill,
                        const XMLSize_t nMaxBytes, XMLSize_t& nCharsEaten, const UnRepOpts options) override {
    XMLSize_t nIn = 0, nOut = 0;
    while (nIn < nSource && nOut < nMaxBytes) {
      const XMLSize_t nUnits = (nIn + 1 < nSource && (pSource[nIn] & 0xFC00) == 0xD800) ? 2 : 1;
      char* pIn = reinterpret_cast<char*>(const_cast<XMLCh*>(pSource + nIn));
      size_t nInLeft = nUnits * sizeof(XMLCh);
      char* pOut = reinterpret_cast<char*>(pFill + nOut);
      size_t nOutLeft = nMaxBytes - nOut;
      if (iconv(m_fromUtf16, &pIn, &nInLeft, &pOut, &nOutLeft) == size_t(-1)) {
        if (errno == E2BIG) break;
        if (options == UnRep_Throw)
          ThrowXMLwithMemMgr(TranscodingException, XMLExcepts::Trans_Unrepresentable, getMemoryManager());
        pFill[nOut++] = '?';
      } else {
        nOut = static_cast<XMLSize_t>(reinterpret_cast<XMLByte*>(pOut) - pFill);
      }
      nIn += nUnits;
    }
    nCharsEaten = nIn;
    return nOut;
  }

  bool canTranscodeTo(const unsigned int nChar) override {
    XMLCh units[2];
    size_t nUnits = 1;
    if (nChar > 0xFFFF) {
      units[0] = XMLCh(0xD7C0 + (nChar >> 10));
      units[1] = XMLCh(0xDC00 | (nChar & 0x3FF));
      nUnits = 2;
    } else {
      units[0] = XMLCh(nChar);
    }
    char out[16];
    char* pIn = reinterpret_cast<char*>(units);
    size_t nInLeft = nUnits * sizeof(XMLCh);
    char* pOut = out;
    size_t nOutLeft = sizeof out;
    const bool bOk = iconv(m_fromUtf16, &pIn, &nInLeft, &pOut, &nOutLeft) != size_t(-1);
    iconv(m_fromUtf16, nullptr, nullptr, nullptr, nullptr);
    return bOk;
  }

 private:
  iconv_t m_toUtf16;
  iconv_t m_fromUtf16;
};

}  // namespace

ICUTransService::ICUTransService(MemoryManager*) {}
ICUTransService::~ICUTransService() {}

int ICUTransService::compareIString(const XMLCh* const a, const XMLCh* const b) {
  return CompareFolded(a, b, XMLSize_t(-1));
}

int ICUTransService::compareNIString(const XMLCh* const a, const XMLCh* const b, const XMLSize_t nMax) {
  return CompareFolded(a, b, nMax);
}

const XMLCh* ICUTransService::getId() const {
  static const XMLCh kId[] = {chLatin_i, chLatin_c, chLatin_o, chLatin_n, chLatin_v, chNull};
  return kId;
}

XMLLCPTranscoder* ICUTransService::makeNewLCPTranscoder(MemoryManager* manager) {
  return new (manager) CUtf8LcpTranscoder;
}

bool ICUTransService::supportsSrcOfs() const { return false; }

void ICUTransService::upperCase(XMLCh* const psz) {
  for (XMLCh* p = psz; p && *p; ++p)
    if (*p >= u'a' && *p <= u'z') *p = XMLCh(*p - 32);
}

void ICUTransService::lowerCase(XMLCh* const psz) {
  for (XMLCh* p = psz; p && *p; ++p) *p = FoldAscii(*p);
}

XMLTranscoder* ICUTransService::makeNewXMLTranscoder(const XMLCh* const pszName, XMLTransService::Codes& result,
                                                     const XMLSize_t nBlockSize, MemoryManager* const manager) {
  // Names of character sets are ASCII.
  std::string strName;
  for (const XMLCh* p = pszName; p && *p; ++p) {
    if (*p > 0x7E || *p < 0x21) {
      result = XMLTransService::UnsupportedEncoding;
      return nullptr;
    }
    strName += static_cast<char>(*p);
  }
  iconv_t toUtf16 = strName.empty() ? iconv_t(-1) : iconv_open(kUtf16, strName.c_str());
  iconv_t fromUtf16 = toUtf16 == iconv_t(-1) ? iconv_t(-1) : iconv_open(strName.c_str(), kUtf16);
  if (fromUtf16 == iconv_t(-1)) {
    if (toUtf16 != iconv_t(-1)) iconv_close(toUtf16);
    result = XMLTransService::UnsupportedEncoding;
    return nullptr;
  }
  result = XMLTransService::Ok;
  return new (manager) CIconvTranscoder(pszName, toUtf16, fromUtf16, nBlockSize, manager);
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
