#pragma once
// The receiver of the parser's events and the keeper of the problems found while decoding.
// The parser layer (CXercesSAXDecoder) drives it; the SVG and effect decoders build on it.
// Calling order: construct, ParseFile or ParseBuffer, read the results and GetErrors, destroy.

#include <memory>
#include <vector>

#include "platform/CString.h"
#include "svgdecode/sax/CSAXErrorCollection.h"
#include "svgdecode/sax/VSAXAttributeList.h"
#include "svgdecode/sax/VSAXLocator.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;

// What the parser asks for when it meets an external entity, and the decoder's answer.
struct SSAXEntityRequest {
  enum EKind : int { kNoAnswer = 0, kFile = 1, kBuffer = 2 };
  CKWString strPublicId;
  CKWString strSystemId;
  CString strPath;  // kFile: the file to read instead
  int nKind = kNoAnswer;
  std::vector<unsigned char> buffer;  // kBuffer: the bytes to read instead
};

struct SSAXXmlDecl {
  CKWString strVersion;
  CKWString strEncoding;
  CKWString strActualEncoding;
  CKWString strStandalone;
};

struct SSAXDocTypeDecl {
  CKWString strRootName;
  CKWString strPublicId;
  CKWString strSystemId;
  bool bHasInternalSubset = false;
};

// The entity of an entity reference; the parser layer hands over an empty record.
struct SSAXEntityDecl {
  CKWString strName;
  CKWString strPublicId;
  CKWString strSystemId;
  CKWString strNotationName;
};

class VSAXDecoder {
 public:
  VSAXDecoder();
  virtual ~VSAXDecoder();
  VSAXDecoder(const VSAXDecoder&) = delete;
  VSAXDecoder& operator=(const VSAXDecoder&) = delete;

  // Stops the running parse (which then answers 202).
  virtual void Abort() = 0;
  // Records a problem of severity 0: the code's text, then " (detail)" when there is a detail,
  // at pLocator's position or, without one, at the current parse position. Never stops the
  // parse.
  virtual void ReportError(int nCode, const CKWString& strDetail, const VSAXLocator* pLocator);
  virtual void ReportError(int nCode, const CString& strDetail, const VSAXLocator* pLocator);

  // 0, or 202 when the text had errors or the parse was aborted.
  virtual int ParseFile(const CString& strPath) = 0;
  virtual int ParseBuffer(const unsigned char* pBytes, size_t nLength, const CString& strName) = 0;
  // Turns a file reference of this document (a relative path, an absolute one or a file: URL,
  // with %hh escapes) into the path of a local file, relative ones against the document's
  // folder: 0, or 573 for a reference that names no local file (another scheme, a host, a
  // relative path in a document without a location).
  virtual int ResolvePath(CString& strPath) = 0;
  // Decodes the SVG file at a resolved path for a reference of this document (an image, a tref):
  // 0 and the document object; 580 when the file is already in load (CFileLoadScope);
  // another code when it does not decode. 110 here: this decoder reads no other files.
  virtual int DecodeReferencedDocument(const CString& strPath, TComPtr<VIVectorObject>& out);

  virtual void StartDocument();
  virtual void EndDocument();
  virtual int StartElement(const CKWString& strName, VSAXAttributeList& attributes, int nCount);
  virtual void EndElement(const CKWString& strName);
  virtual void Characters(const CKWString& strText, bool bCData);
  virtual void Comment(const CKWString& strText);
  virtual void ProcessingInstruction(const CKWString& strTarget, const CKWString& strData);
  virtual void IgnorableWhitespace(const CKWString& strText, bool bCData);
  virtual void StartEntityReference(const SSAXEntityDecl& decl);
  virtual void EndEntityReference(const SSAXEntityDecl& decl);
  virtual void SetDocumentLocator(const VSAXLocator* pLocator);
  virtual void XMLDecl(const SSAXXmlDecl& decl);
  virtual void DocTypeDecl(const SSAXDocTypeDecl& decl);
  virtual void StartInternalSubset() {}
  virtual void EndInternalSubset() {}
  virtual void StartExternalSubset() {}
  virtual void EndExternalSubset() {}
  virtual void Error(const CSAXParseException& record);
  virtual void FatalError(const CSAXParseException& record);
  virtual void Warning(const CSAXParseException& record);

  // The current parse position; -1 and empty ids outside a parse.
  virtual int GetLineNumber() const;
  virtual int GetColumnNumber() const;
  virtual CKWString GetPublicId() const;
  virtual CKWString GetSystemId() const;

  // True when the request has been answered in it; false lets the parser layer supply nothing.
  virtual bool ResolveEntity(SSAXEntityRequest& request);

  // Appends a copy of every collected record to out, in order.
  void GetErrors(CSAXErrorCollection& out) const;
  const CSAXErrorCollection& Errors() const { return *m_pErrors; }

 protected:
  const VSAXLocator* m_pLocator = nullptr;  // not owned: the parser's, valid during a parse
  std::unique_ptr<CSAXErrorCollection> m_pErrors;
};
