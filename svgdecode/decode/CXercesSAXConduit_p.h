#pragma once
// The parser itself: a subclass of the XML library's SAX parser that forwards its document,
// document-type and entity callbacks to a VSAXDecoder, and answers the decoder's questions
// about the current position. Only CXercesSAXDecoder uses it.

#include <list>
#include <map>
#include <string>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/framework/XMLEntityHandler.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "svgdecode/decode/CXmlNamespaceScope.h"
#include "svgdecode/sax/VSAXDecoder.h"

class CLongValueFilter;

class CXercesSAXConduit : public xercesc::SAXParser,
                          public xercesc::ErrorHandler,
                          public VSAXLocator {
 public:
  // Thrown through the parser to end a parse that the decoder stopped.
  struct CXercesSAXConduitAbortException {};

  explicit CXercesSAXConduit(VSAXDecoder* pDecoder);
  ~CXercesSAXConduit() override;

  // 0, or 202 when anything left the parse (an error, an abort, an exception of the decoder).
  // nReferenceBound is at least the number of entity references the document can hold (its
  // count of '&' bytes). document holds the source's bytes when they are in memory; otherwise
  // loadDocument, when given, reads them when a message needs them: a message about an invalid
  // byte then names it in hexadecimal. pLongValues, when the source reads through one, holds
  // the long values the parser was given placeholders for.
  int ParseSource(const xercesc::InputSource& source, size_t nReferenceBound,
                  std::string_view document = std::string_view(),
                  std::function<std::string()> loadDocument = {},
                  CLongValueFilter* pLongValues = nullptr);
  [[noreturn]] void AbortParse();
  bool WasAborted() const { return m_bAborted; }

  // VSAXLocator: the reader's current position.
  int GetLineNumber() const override;
  int GetColumnNumber() const override;
  CKWString GetPublicId() const override;
  CKWString GetSystemId() const override;

  // The scanner's report: its code is noted, then the parser makes it an exception for the
  // handler below.
  void error(const unsigned int nCode, const XMLCh* const pszDomain, const xercesc::XMLErrorReporter::ErrTypes type,
             const XMLCh* const pszText, const XMLCh* const pszSystemId, const XMLCh* const pszPublicId,
             const XMLFileLoc nLine, const XMLFileLoc nColumn) override;
  void warning(const xercesc::SAXParseException& exc) override;
  void error(const xercesc::SAXParseException& exc) override;
  void fatalError(const xercesc::SAXParseException& exc) override;
  void resetErrors() override {}

  // XMLDocumentHandler
  void docCharacters(const XMLCh* const chars, const XMLSize_t length,
                     const bool cdataSection) override;
  void docComment(const XMLCh* const comment) override;
  void docPI(const XMLCh* const target, const XMLCh* const data) override;
  void endDocument() override;
  void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                  const bool isRoot, const XMLCh* const elemPrefix) override;
  void endEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                           const bool cdataSection) override;
  void startDocument() override;
  void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                    const XMLCh* const elemPrefix,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                    const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
  void startEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
               const XMLCh* const standaloneStr, const XMLCh* const actualEncodingStr) override;

  // DocTypeHandler
  void doctypeDecl(const xercesc::DTDElementDecl& elemDecl, const XMLCh* const publicId,
                   const XMLCh* const systemId, const bool hasIntSubset,
                   const bool hasExtSubset) override;
  void entityDecl(const xercesc::DTDEntityDecl& entityDecl, const bool isPEDecl,
                  const bool isIgnored) override;
  void startIntSubset() override;
  void endIntSubset() override;
  void startExtSubset() override;
  void endExtSubset() override;

  // XMLEntityHandler: every external entity and the external DTD come from here, from memory.
  xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resourceIdentifier) override;

 private:
  void ForwardError(int nSeverity, const xercesc::SAXParseException& exc);
  // The length of an internal entity once every reference in it is expanded, capped.
  size_t ExpandedLength(const XMLCh* pszValue, XMLSize_t nLength) const;
  // The string of an element or attribute name: a document repeats a few names many times,
  // so each is made once and shared while it stays in a small table of recent names.
  CKWString SharedName(std::u16string_view strName);
  // A column of the parser's as it is in the document (see CLongValueFilter).
  int DocumentColumn(int nLine, int nColumn) const;

  // The document's bytes (or empty), read when a message needs them.
  std::string_view DocumentBytes(std::string& rLoaded) const;

  VSAXDecoder* m_pDecoder;  // not owned
  unsigned m_nErrorCode = 0;  // the scanner's code of the error being reported; 0 for none
  bool m_bAborted = false;
  size_t m_nReferenceBound = 0;
  std::string_view m_document;  // the bytes being parsed, for messages; not owned
  std::function<std::string()> m_loadDocument;  // or what reads them
  CLongValueFilter* m_pLongValues = nullptr;     // not owned; during a parse
  std::map<std::u16string, size_t> m_entityLengths;  // expanded lengths of general entities
  xercesc::SecurityManager m_securityManager;
  xercesc::HandlerBase m_noHandler;
  // Replacement texts handed to the parser; they live until the next parse.
  std::list<std::vector<unsigned char>> m_entityBuffers;
  CXmlNamespaceScope m_namespaces;  // prefixes in scope of the open elements
  struct SSharedName {
    std::u16string strKey;
    CKWString strName;
  };
  std::vector<SSharedName> m_names;  // of SharedName, a slot per hash of the name
};
