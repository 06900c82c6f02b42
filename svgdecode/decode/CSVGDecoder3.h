#pragma once
// Decodes an SVG document into a document object (#svgDocument) with the svg element under it.
// The root element must be svg: another root is reported (577) and fails the load. The
// document's own external DTD is answered with a one-line substitute, so no DTD is read.
//
//   CSVGDecoder3 decoder;
//   int nResult = decoder.ParseBuffer(bytes, size, path);  // 0, or 202: a failed load
//   decoder.GetErrors(errors);
//   decoder.GetSVGDocument(document);

#include "svgdecode/decode/CVectorDocumentElements.h"
#include "svgdecode/decode/CVectorSAXDecoder.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"

class CSVGDecoder3 : public CVectorSAXDecoder {
 public:
  CSVGDecoder3();
  ~CSVGDecoder3() override;

  void StartDocument() override;
  int StartElement(const CKWString& strName, VSAXAttributeList& attributes, int nCount) override;
  void DocTypeDecl(const SSAXDocTypeDecl& decl) override;
  bool ResolveEntity(SSAXEntityRequest& request) override;

  TComPtr<VIVectorObject> GetRootObject() override { return m_pRoot; }
  TTempRefPtr<CVectorXMLElement> GetDocumentElement() override;
  // The document, or null when there is none.
  void GetSVGDocument(TComPtr<VIVectorSVGDocument>& out);

  // Whether a public or system id names the SVG 1.0 DTD.
  static bool NamesSvg10Dtd(const CKWString& strPublicId, const CKWString& strSystemId);

 private:
  bool m_bDtdAnswered = false;
  TComPtr<VIVectorObject> m_pRoot;
  TTempRefPtr<CVectorSVGDocumentElement> m_pDocument;
};

// Decodes a filter-effect preset document into its document object (#effectDocument).
class CEffectDecoder : public CVectorSAXDecoder {
 public:
  CEffectDecoder();
  ~CEffectDecoder() override;

  void StartDocument() override;
  TComPtr<VIVectorObject> GetRootObject() override { return m_pRoot; }
  TTempRefPtr<CVectorXMLElement> GetDocumentElement() override;

 private:
  TComPtr<VIVectorObject> m_pRoot;
  TTempRefPtr<CVectorEffectDocumentElement> m_pDocument;
};
