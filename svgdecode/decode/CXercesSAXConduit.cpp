#include "svgdecode/decode/CXercesSAXConduit_p.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "platform/KResult.h"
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

}  // namespace

CXercesSAXConduit::CXercesSAXConduit(VSAXDecoder* pDecoder) : m_pDecoder(pDecoder) {
  m_securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
}

CXercesSAXConduit::~CXercesSAXConduit() = default;

int CXercesSAXConduit::ParseSource(const xercesc::InputSource& source, size_t nReferenceBound) {
  m_bAborted = false;
  m_nReferenceBound = nReferenceBound;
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
  return pLocator ? ClampPosition(pLocator->getColumnNumber()) : -1;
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

void CXercesSAXConduit::ForwardError(int nSeverity, const xercesc::SAXParseException& exc) {
  CSAXParseException record;
  record.nSeverity = nSeverity;
  record.nCode = kResultXmlParseErrors;
  record.nLine = ClampPosition(exc.getLineNumber());
  record.nColumn = ClampPosition(exc.getColumnNumber());
  record.strMessage = ToWString(exc.getMessage());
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
  CSAXAttributeListImpl attributes;
  for (XMLSize_t i = 0; i < attrCount; ++i) {
    const xercesc::XMLAttr* pAttr = attrList.elementAt(i);
    // Attributes defaulted from a DTD are not the document's own.
    if (!pAttr->getSpecified()) continue;
    attributes.AddAttribute(ToWString(pAttr->getQName()), nullptr, ToWString(pAttr->getValue()));
  }
  const CKWString strName = ToWString(elemDecl.getFullName());
  m_pDecoder->StartElement(strName, attributes, attributes.GetLength());
  if (isEmpty) m_pDecoder->EndElement(strName);
}

void CXercesSAXConduit::endElement(const xercesc::XMLElementDecl& elemDecl,
                                   const unsigned int urlId, const bool isRoot,
                                   const XMLCh* const elemPrefix) {
  SAXParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
  m_pDecoder->EndElement(ToWString(elemDecl.getFullName()));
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
