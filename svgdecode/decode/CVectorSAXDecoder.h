#pragma once
// Builds an object-model tree from the parser's events. Keeps a stack of decoding elements,
// one per open tag, above the document element that the concrete decoder supplies; a refused
// tag makes the decoder skip its whole subtree. A DOCTYPE becomes a document-type node that
// is put first under the root when the document ends.

#include <vector>

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/elements/VIVectorDocumentType.h"

class CVectorSAXDecoder : public CXercesSAXDecoder {
 public:
  // The deepest element read, the outermost one at depth 1. A start tag below it ends the
  // parse (202, with the depth), before anything is built for it, so no later step meets a
  // tree deeper than this.
  static constexpr int kMaxElementDepth = 1000;

  CVectorSAXDecoder();
  ~CVectorSAXDecoder() override;

  void StartDocument() override;
  void EndDocument() override;
  // Answers the new depth.
  int StartElement(const CKWString& strName, VSAXAttributeList& attributes, int nCount) override;
  void EndElement(const CKWString& strName) override;
  void Characters(const CKWString& strText, bool bCData) override;
  void Comment(const CKWString& strText) override;
  void ProcessingInstruction(const CKWString& strTarget, const CKWString& strData) override;
  void IgnorableWhitespace(const CKWString& strText, bool bCData) override;
  void StartEntityReference(const SSAXEntityDecl& decl) override;
  void EndEntityReference(const SSAXEntityDecl& decl) override;
  void DocTypeDecl(const SSAXDocTypeDecl& decl) override;
  // Through DecodeSVGFile, once per file during the outermost load (CFileLoadScope).
  int DecodeReferencedDocument(const CString& strPath, TComPtr<VIVectorObject>& out) override;

  // The decoded root object (null before a document starts).
  virtual TComPtr<VIVectorObject> GetRootObject() = 0;
  // The decoding element that stands for the document.
  virtual TTempRefPtr<CVectorXMLElement> GetDocumentElement() = 0;

  int GetDepth() const { return m_nDepth; }

 protected:
  bool IsSkipping() const { return m_nSkipDepth != 0; }
  // The element on top of the stack, or null.
  CVectorXMLElement* Current() const { return m_stack.empty() ? nullptr : m_stack.back().Get(); }
  TComPtr<VIVectorDocumentType> m_pDocumentType;
  // Lets go of the open decoding elements (an aborted parse leaves some, holding elements).
  void ClearStack();

 private:

  std::vector<TTempRefPtr<CVectorXMLElement>> m_stack;  // bottom first
  int m_nDepth = -1;
  int m_nSkipDepth = -1;
};
