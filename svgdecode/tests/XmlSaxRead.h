#pragma once
// A plain namespace-aware reading of an XML text by a SAX handler of a test's own, outside the
// decoder under test: no external DTD is loaded.

#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

// Hands the text to the handler (its content and error events); false when the reader threw.
inline bool KReadXmlWith(const std::string& strText, xercesc::DefaultHandler& handler) {
  std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
  reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
  reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
  xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(strText.data()), strText.size(), "test");
  try {
    reader->parse(source);
  } catch (...) {
    return false;
  }
  return true;
}

// A handler that collects strings from a reading; TSelf fills m_out from its content events.
template <class TSelf>
class TXmlCollector : public xercesc::DefaultHandler {
 public:
  // What a reading of the text collects; empty when the text is not well-formed.
  static std::vector<std::string> Read(const std::string& strText) {
    TSelf handler;
    if (!KReadXmlWith(strText, handler) || handler.m_bFailed) return {};
    return handler.m_out;
  }
  void error(const xercesc::SAXParseException&) override { m_bFailed = true; }
  void fatalError(const xercesc::SAXParseException&) override { m_bFailed = true; }

 protected:
  std::vector<std::string> m_out;
  bool m_bFailed = false;
};
