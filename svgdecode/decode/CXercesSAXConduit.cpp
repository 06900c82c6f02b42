#include "svgdecode/decode/CXercesSAXConduit_p.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/decode/CLongValueFilter.h"
#include "svgdecode/decode/CSAXAttributeListImpl.h"

namespace {

// Entity references expanded in one document. Real files use a handful.
constexpr XMLSize_t kEntityExpansionLimit = 10000;
// Characters that entity expansion may add to one document (text and attribute values).
constexpr size_t kExpandedCharacterBudget = size_t(32) << 20;

CKWString ToWString(const XMLCh* psz) { return psz ? CKWString(psz) : CKWString(); }

CKWString ToWString(const XMLCh* pch, XMLSize_t nLength) {
  if (!pch || nLength == 0) return CKWString();
  return CKWString(pch, static_cast<int>(nLength));
}

int ClampPosition(XMLFileLoc n) { return n > XMLFileLoc(0x7FFFFFFF) ? 0x7FFFFFFF : int(n); }

// The parser quotes the offending byte itself in its messages about malformed UTF-8 ("invalid
// byte 'X' at position 2 of a 3-byte sequence"), which reaches a user as a stray character.
// The quoted byte becomes its value in hexadecimal, read from the document (asked for only
// then); without the document's bytes it is left out.
CKWString NameInvalidByte(const CKWString& strMessage, const std::function<std::string_view()>& document) {
  static const char16_t kPrefix[] = u"invalid byte '";
  const std::u16string_view message(static_cast<const char16_t*>(strMessage), strMessage.GetLength());
  const size_t nStart = message.find(kPrefix);
  if (nStart == std::u16string_view::npos) return strMessage;
  const size_t nQuote = nStart + std::char_traits<char16_t>::length(kPrefix);
  const size_t nClose = message.find(u'\'', nQuote);
  if (nClose == std::u16string_view::npos) return strMessage;
  std::u16string out(message.substr(0, nQuote - 1));
  const int nByte = KFirstInvalidUtf8Byte(document());
  if (nByte >= 0) {
    char szHex[8];
    std::snprintf(szHex, sizeof szHex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(nByte)));
    for (const char* p = szHex; *p; ++p) out += static_cast<char16_t>(*p);
  } else if (!out.empty() && out.back() == u' ') {
    out.pop_back();
  }
  out += message.substr(nClose + 1);
  return CKWString(out.c_str());
}

// Where a start tag left open begins. The parser notices it only at the next '<' (nLine and
// nColumn: the place just after it, 1-based, in characters), which may be lines further on;
// between the two there are only the tag's name and attributes, which hold no '<'. False when
// the document's bytes do not lead back to such a tag.
bool FindOpenTagStart(std::string_view document, int nLine, int nColumn, int& rLine, int& rColumn) {
  if (document.empty() || nLine < 1 || nColumn < 1) return false;
  size_t nOffset = 0;
  for (int n = 1; n < nLine; ++n) {
    nOffset = document.find('\n', nOffset);
    if (nOffset == std::string_view::npos) return false;
    ++nOffset;
  }
  // Characters are counted as code points of UTF-8.
  for (int n = 1; n < nColumn && nOffset < document.size() && document[nOffset] != '\n'; ++n) {
    ++nOffset;
    while (nOffset < document.size() && (static_cast<unsigned char>(document[nOffset]) & 0xC0) == 0x80) ++nOffset;
  }
  if (nOffset > 0 && document[nOffset - 1] == '<') --nOffset;
  const size_t nTag = nOffset == 0 ? std::string_view::npos : document.rfind('<', nOffset - 1);
  if (nTag == std::string_view::npos || nTag + 1 >= document.size()) return false;
  const char chAfter = document[nTag + 1];
  if (chAfter == '/' || chAfter == '!' || chAfter == '?' || document.find('\0') < nOffset) return false;
  rLine = 1;
  size_t nLineStart = 0;
  for (size_t i = document.find('\n'); i != std::string_view::npos && i < nTag; i = document.find('\n', i + 1)) {
    ++rLine;
    nLineStart = i + 1;
  }
  rColumn = 1;
  for (size_t i = nLineStart; i < nTag; ++i)
    if ((static_cast<unsigned char>(document[i]) & 0xC0) != 0x80) ++rColumn;
  return true;
}

}  // namespace

CXercesSAXConduit::CXercesSAXConduit(VSAXDecoder* pDecoder) : m_pDecoder(pDecoder) {
  m_securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
}

CXercesSAXConduit::~CXercesSAXConduit() = default;

int CXercesSAXConduit::ParseSource(const xercesc::InputSource& source, size_t nReferenceBound,
                                   std::string_view document,
                                   std::function<std::string()> loadDocument,
                                   CLongValueFilter* pLongValues) {
  m_bAborted = false;
  m_pLongValues = pLongValues;
  m_nReferenceBound = nReferenceBound;
  m_document = document;
  m_loadDocument = std::move(loadDocument);
  m_entityLengths.clear();
  m_entityBuffers.clear();
  // The events come through the overridden callbacks; the parser calls them only while some
  // document handler is installed, so a do-nothing one is.
  setDocumentHandler(&m_noHandler);
  setErrorHandler(this);
  setDoNamespaces(false);
  setValidationScheme(Val_Never);
  setExitOnFirstFatalError(true);
  // resolveEntity below answers every request; the parser never reads an entity itself.
  setDisableDefaultEntityResolution(true);
  setSecurityManager(&m_securityManager);
  // The external subset is never read (validation is off, so nothing needs it); asking the
  // parser to read it from memory leaked its input source.
  setLoadExternalDTD(false);
  // The scanner reports to these handlers only when they are installed on it.
  xercesc::XMLScanner& scanner = const_cast<xercesc::XMLScanner&>(getScanner());
  scanner.setDocTypeHandler(this);
  scanner.setEntityHandler(this);
  m_pDecoder->SetDocumentLocator(this);
  int nResult = kResultOk;
  try {
    parse(source);
  } catch (const CXercesSAXConduitAbortException&) {
    m_bAborted = true;
    nResult = KMakeError(kResultXmlParseErrors);
  } catch (...) {
    nResult = KMakeError(kResultXmlParseErrors);
  }
  m_pDecoder->SetDocumentLocator(nullptr);
  m_document = std::string_view();
  m_names.clear();
  m_loadDocument = nullptr;
  m_pLongValues = nullptr;
  return nResult;
}

void CXercesSAXConduit::AbortParse() { throw CXercesSAXConduitAbortException(); }

// ============================================================================
// Position
// ============================================================================

int CXercesSAXConduit::GetLineNumber() const {
  const xercesc::Locator* pLocator = getScanner().getLocator();
  return pLocator ? ClampPosition(pLocator->getLineNumber()) : -1;
}

int CXercesSAXConduit::GetColumnNumber() const {
  const xercesc::Locator* pLocator = getScanner().getLocator();
  if (!pLocator) return -1;
  return DocumentColumn(ClampPosition(pLocator->getLineNumber()), ClampPosition(pLocator->getColumnNumber()));
}

int CXercesSAXConduit::DocumentColumn(int nLine, int nColumn) const {
  return m_pLongValues && nColumn > 0 ? m_pLongValues->AdjustColumn(nLine, nColumn) : nColumn;
}

CKWString CXercesSAXConduit::GetPublicId() const {
  const xercesc::Locator* pLocator = getScanner().getLocator();
  return pLocator ? ToWString(pLocator->getPublicId()) : CKWString();
}

CKWString CXercesSAXConduit::GetSystemId() const {
  const xercesc::Locator* pLocator = getScanner().getLocator();
  return pLocator ? ToWString(pLocator->getSystemId()) : CKWString();
}

// ============================================================================
// Errors
// ============================================================================

std::string_view CXercesSAXConduit::DocumentBytes(std::string& rLoaded) const {
  if (!m_document.empty() || !m_loadDocument) return m_document;
  if (rLoaded.empty()) rLoaded = m_loadDocument();
  return rLoaded;
}

void CXercesSAXConduit::error(const unsigned int nCode, const XMLCh* const pszDomain,
                              const xercesc::XMLErrorReporter::ErrTypes type, const XMLCh* const pszText,
                              const XMLCh* const pszSystemId, const XMLCh* const pszPublicId, const XMLFileLoc nLine,
                              const XMLFileLoc nColumn) {
  struct SNoted {
    unsigned& n;
    ~SNoted() { n = 0; }
  } noted{m_nErrorCode};
  m_nErrorCode = pszDomain && xercesc::XMLString::equals(pszDomain, xercesc::XMLUni::fgXMLErrDomain) ? nCode : 0;
  xercesc::SAXParser::error(nCode, pszDomain, type, pszText, pszSystemId, pszPublicId, nLine, nColumn);
}

void CXercesSAXConduit::ForwardError(int nSeverity, const xercesc::SAXParseException& exc) {
  CSAXParseException record;
  record.nSeverity = nSeverity;
  record.nCode = kResultXmlParseErrors;
  record.nLine = ClampPosition(exc.getLineNumber());
  record.nColumn = DocumentColumn(record.nLine, ClampPosition(exc.getColumnNumber()));
  std::string loaded;
  // A start tag left open is reported where the tag begins, not where the parser found out.
  if (m_nErrorCode == xercesc::XMLErrs::UnterminatedStartTag)
    FindOpenTagStart(DocumentBytes(loaded), record.nLine, record.nColumn, record.nLine, record.nColumn);
  record.strMessage = NameInvalidByte(ToWString(exc.getMessage()), [&]() -> std::string_view { return DocumentBytes(loaded); });
  record.strPublicId = ToWString(exc.getPublicId());
  record.strSystemId = ToWString(exc.getSystemId());
  switch (nSeverity) {
    case kSeverityWarning: m_pDecoder->Warning(record); break;
    case kSeverityError: m_pDecoder->Error(record); break;
    default: m_pDecoder->FatalError(record); break;
  }
}

void CXercesSAXConduit::warning(const xercesc::SAXParseException& exc) {
  ForwardError(kSeverityWarning, exc);
}

void CXercesSAXConduit::error(const xercesc::SAXParseException& exc) {
  ForwardError(kSeverityError, exc);
  throw xercesc::SAXParseException(exc);
}

void CXercesSAXConduit::fatalError(const xercesc::SAXParseException& exc) {
  ForwardError(kSeverityFatal, exc);
  throw xercesc::SAXParseException(exc);
}

size_t CXercesSAXConduit::ExpandedLength(const XMLCh* pszValue, XMLSize_t nLength) const {
  size_t nTotal = 0;
  for (XMLSize_t i = 0; i < nLength && nTotal <= kExpandedCharacterBudget; ++i) {
    if (pszValue[i] == u'&') {
      XMLSize_t nEnd = i + 1;
      while (nEnd < nLength && pszValue[nEnd] != u';' && pszValue[nEnd] != u'&') ++nEnd;
      if (nEnd < nLength && pszValue[nEnd] == u';') {
        auto it = m_entityLengths.find(std::u16string(pszValue + i + 1, nEnd - i - 1));
        if (it != m_entityLengths.end()) {
          nTotal += it->second;
          i = nEnd;
          continue;
        }
      }
    }
    ++nTotal;
  }
  return nTotal;
}

// ============================================================================
// Document events
// ============================================================================

void CXercesSAXConduit::docCharacters(const XMLCh* const chars, const XMLSize_t length,
                                      const bool cdataSection) {
  m_pDecoder->Characters(ToWString(chars, length), cdataSection);
}

void CXercesSAXConduit::docComment(const XMLCh* const comment) {
  m_pDecoder->Comment(ToWString(comment));
}

void CXercesSAXConduit::docPI(const XMLCh* const target, const XMLCh* const data) {
  m_pDecoder->ProcessingInstruction(ToWString(target), ToWString(data));
}

void CXercesSAXConduit::startDocument() {
  SAXParser::startDocument();
  m_namespaces.Clear();
  m_pDecoder->StartDocument();
  // StartDocument forgets the locator; the position stays answerable during the parse.
  m_pDecoder->SetDocumentLocator(this);
}

void CXercesSAXConduit::endDocument() {
  SAXParser::endDocument();
  m_pDecoder->EndDocument();
  m_pDecoder->SetDocumentLocator(this);
}

void CXercesSAXConduit::startElement(const xercesc::XMLElementDecl& elemDecl,
                                     const unsigned int urlId, const XMLCh* const elemPrefix,
                                     const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                     const XMLSize_t attrCount, const bool isEmpty,
                                     const bool isRoot) {
  SAXParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
  // Most elements have no prefix and neither declare a namespace nor carry a prefixed
  // attribute: their names pass as written, without copies.
  const std::u16string_view elementName(elemDecl.getFullName());
  bool bPlain = elementName.find(u':') == std::u16string_view::npos;
  int nSpecified = 0;
  for (XMLSize_t i = 0; i < attrCount && bPlain; ++i) {
    const xercesc::XMLAttr* pAttr = attrList.elementAt(i);
    if (!pAttr->getSpecified()) continue;
    const std::u16string_view name(pAttr->getQName());
    bPlain = name.find(u':') == std::u16string_view::npos && name != u"xmlns";
    ++nSpecified;
  }
  // A value the filter kept goes on as the filter's UTF-8 text (see CLongValueFilter).
  CString strLong;
  auto takeLong = [&](const XMLCh* pszValue) {
    return m_pLongValues && pszValue && pszValue[0] == 0xE000 && m_pLongValues->Take(pszValue, strLong);
  };
  if (bPlain && m_namespaces.EnterPlain(elementName)) {
    CSAXAttributeListImpl attributes;
    attributes.Reserve(nSpecified);
    for (XMLSize_t i = 0; i < attrCount; ++i) {
      const xercesc::XMLAttr* pAttr = attrList.elementAt(i);
      if (!pAttr->getSpecified()) continue;
      if (takeLong(pAttr->getValue()))
        attributes.AddNarrowAttribute(SharedName(pAttr->getQName()), std::move(strLong));
      else
        attributes.AddAttribute(SharedName(pAttr->getQName()), nullptr, CKWString(pAttr->getValue()));
    }
    m_pDecoder->StartElement(SharedName(elementName), attributes, attributes.GetLength());
    if (isEmpty) m_pDecoder->EndElement(SharedName(m_namespaces.Leave()));
    return;
  }
  std::vector<CXmlNamespaceScope::SAttribute> named;
  std::vector<std::pair<size_t, CString>> longValues;  // index in named, text
  named.reserve(attrCount + 1);
  for (XMLSize_t i = 0; i < attrCount; ++i) {
    const xercesc::XMLAttr* pAttr = attrList.elementAt(i);
    // Attributes defaulted from a DTD are not the document's own.
    if (!pAttr->getSpecified()) continue;
    if (!takeLong(pAttr->getValue())) {
      named.push_back(CXmlNamespaceScope::SAttribute{pAttr->getQName(), pAttr->getValue()});
      continue;
    }
    // A namespace declaration's value is the namespace itself: the scope reads it.
    const std::u16string_view name(pAttr->getQName());
    if (name == u"xmlns" || name.substr(0, 6) == u"xmlns:") {
      named.push_back(CXmlNamespaceScope::SAttribute{pAttr->getQName(), KUtf8ToUtf16(strLong)});
    } else {
      longValues.emplace_back(named.size(), std::move(strLong));
      named.push_back(CXmlNamespaceScope::SAttribute{pAttr->getQName(), std::u16string()});
    }
  }
  const CKWString strName = SharedName(m_namespaces.Enter(elemDecl.getFullName(), named));
  CSAXAttributeListImpl attributes;
  attributes.Reserve(static_cast<int>(named.size()));
  auto nextLong = longValues.begin();
  for (size_t i = 0; i < named.size(); ++i) {
    const CXmlNamespaceScope::SAttribute& a = named[i];
    if (nextLong != longValues.end() && nextLong->first == i)
      attributes.AddNarrowAttribute(SharedName(a.strName), std::move((nextLong++)->second));
    else
      attributes.AddAttribute(SharedName(a.strName), nullptr, CKWString(a.strValue.c_str()));
  }
  m_pDecoder->StartElement(strName, attributes, attributes.GetLength());
  if (isEmpty) m_pDecoder->EndElement(SharedName(m_namespaces.Leave()));
}

CKWString CXercesSAXConduit::SharedName(std::u16string_view strName) {
  constexpr size_t kSlots = 256;
  if (m_names.empty()) m_names.resize(kSlots);
  // Names differ mostly in their length and first and last letters.
  const size_t nLength = strName.size();
  const size_t nHash = nLength == 0 ? 0 : nLength * 31u + strName[0] * 7u + strName[nLength - 1];
  SSharedName& slot = m_names[nHash % kSlots];
  if (slot.strKey != strName) {
    slot.strKey = strName;
    // Up to the first 0, as the parser's own strings end there.
    slot.strName = CKWString(slot.strKey.c_str());
  }
  return slot.strName;
}

void CXercesSAXConduit::endElement(const xercesc::XMLElementDecl& elemDecl,
                                   const unsigned int urlId, const bool isRoot,
                                   const XMLCh* const elemPrefix) {
  SAXParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
  m_pDecoder->EndElement(SharedName(m_namespaces.Leave()));
}

void CXercesSAXConduit::ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                                            const bool cdataSection) {
  m_pDecoder->IgnorableWhitespace(ToWString(chars, length), cdataSection);
}

void CXercesSAXConduit::startEntityReference(const xercesc::XMLEntityDecl&) {
  m_pDecoder->StartEntityReference(SSAXEntityDecl());
}

void CXercesSAXConduit::endEntityReference(const xercesc::XMLEntityDecl&) {
  m_pDecoder->EndEntityReference(SSAXEntityDecl());
}

void CXercesSAXConduit::XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
                                const XMLCh* const standaloneStr,
                                const XMLCh* const actualEncodingStr) {
  SAXParser::XMLDecl(versionStr, encodingStr, standaloneStr, actualEncodingStr);
  SSAXXmlDecl decl;
  decl.strVersion = ToWString(versionStr);
  decl.strEncoding = ToWString(encodingStr);
  decl.strActualEncoding = ToWString(actualEncodingStr);
  decl.strStandalone = ToWString(standaloneStr);
  m_pDecoder->XMLDecl(decl);
}

// ============================================================================
// Document type
// ============================================================================

void CXercesSAXConduit::doctypeDecl(const xercesc::DTDElementDecl& elemDecl,
                                    const XMLCh* const publicId, const XMLCh* const systemId,
                                    const bool hasIntSubset, const bool hasExtSubset) {
  SAXParser::doctypeDecl(elemDecl, publicId, systemId, hasIntSubset, hasExtSubset);
  SSAXDocTypeDecl decl;
  decl.strRootName = ToWString(elemDecl.getFullName());
  decl.strPublicId = ToWString(publicId);
  decl.strSystemId = ToWString(systemId);
  decl.bHasInternalSubset = hasIntSubset;
  m_pDecoder->DocTypeDecl(decl);
}

void CXercesSAXConduit::entityDecl(const xercesc::DTDEntityDecl& decl, const bool isPEDecl,
                                   const bool isIgnored) {
  SAXParser::entityDecl(decl, isPEDecl, isIgnored);
  // An external entity is never read (resolveEntity answers it empty), so what it would bring is
  // missing from the drawing: the problem list names it.
  if (!isIgnored && decl.isExternal() && decl.getName()) {
    const CKWString strName = ToWString(decl.getName());
    m_pDecoder->ReportError(kResultUnresolvedReference,
                            CKWString(isPEDecl ? u"external entity not loaded: %" : u"external entity not loaded: ") + strName,
                            nullptr);
  }
  if (isPEDecl || isIgnored || decl.isExternal() || !decl.getName()) return;
  // Every reference in the document expands to at most the longest entity, so the product
  // bounds what expansion can add. Checked when declared, before anything is expanded.
  const size_t nLength = ExpandedLength(decl.getValue(), decl.getValue() ? decl.getValueLen() : 0);
  m_entityLengths[std::u16string(decl.getName())] = nLength;
  if (nLength == 0) return;
  if (nLength > kExpandedCharacterBudget || m_nReferenceBound > kExpandedCharacterBudget / nLength) {
    m_pDecoder->ReportError(kResultXmlParseErrors, CKWString(u"entity expansion limit"), nullptr);
    AbortParse();
  }
}

void CXercesSAXConduit::startIntSubset() {
  SAXParser::startIntSubset();
  m_pDecoder->StartInternalSubset();
}

void CXercesSAXConduit::endIntSubset() {
  SAXParser::endIntSubset();
  m_pDecoder->EndInternalSubset();
}

void CXercesSAXConduit::startExtSubset() {
  SAXParser::startExtSubset();
  m_pDecoder->StartExternalSubset();
}

void CXercesSAXConduit::endExtSubset() {
  SAXParser::endExtSubset();
  m_pDecoder->EndExternalSubset();
}

xercesc::InputSource* CXercesSAXConduit::resolveEntity(
    xercesc::XMLResourceIdentifier* resourceIdentifier) {
  SSAXEntityRequest request;
  if (resourceIdentifier) {
    request.strPublicId = ToWString(resourceIdentifier->getPublicId());
    request.strSystemId = ToWString(resourceIdentifier->getSystemId());
  }
  // Only an answer in memory is taken: a path or no answer gives an empty entity, so nothing
  // outside the document is ever opened, neither a file nor a URL.
  std::vector<unsigned char> bytes;
  if (m_pDecoder->ResolveEntity(request) && request.nKind == SSAXEntityRequest::kBuffer)
    bytes = std::move(request.buffer);
  m_entityBuffers.push_back(std::move(bytes));
  const std::vector<unsigned char>& kept = m_entityBuffers.back();
  static const XMLByte s_empty = 0;
  const std::u16string strId(static_cast<const char16_t*>(request.strSystemId));
  return new xercesc::MemBufInputSource(kept.empty() ? &s_empty : kept.data(), kept.size(),
                                        strId.c_str(), false);
}
