/*
 * Sets up the root object and the document element that wraps it when a document starts, then
 * hands the event to the base decoder. The SVG decoder also compares the root name in both the
 * document type declaration and the first start tag, and reports and aborts on a mismatch. It
 * answers a request for the document's own DTD from memory. The effect decoder adds neither check.
 */
#include "svgdecode/decode/CSVGDecoder3.h"

#include <cstring>
#include <new>

#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace {

// Declares svg and nothing else: the parser needs no more to read a document.
constexpr char kSubstituteDtd[] = "<!ELEMENT svg (#PCDATA)*>";

bool EqualsNoCase(const char16_t* a, const char16_t* b) {
  auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
  for (; *a && *b; ++a, ++b)
    if (fold(*a) != fold(*b)) return false;
  return *a == *b;
}

}  // namespace

// ============================================================================
// CSVGDecoder3
// ============================================================================

CSVGDecoder3::CSVGDecoder3() = default;

CSVGDecoder3::~CSVGDecoder3() {
  // The document goes last: what still holds its elements would keep their references alive.
  ClearStack();
  m_pDocument.Release();
  m_pRoot.Release();
}

TTempRefPtr<CVectorXMLElement> CSVGDecoder3::GetDocumentElement() {
  TTempRefPtr<CVectorXMLElement> element;
  element = m_pDocument.Get();
  return element;
}

void CSVGDecoder3::GetSVGDocument(TComPtr<VIVectorSVGDocument>& out) {
  out.QueryFrom(m_pRoot.Get());
}

void CSVGDecoder3::StartDocument() {
  // Cleared for each document, so a decoder that is used again can answer the DTD request of the
  // next one.
  m_bDtdAnswered = false;
  CreateVectorObject(m_pRoot, kTypeSvgDocument);
  // Without a root object, or when the allocation fails, m_pDocument stays null and
  // GetDocumentElement gives a null element.
  m_pDocument.Attach(m_pRoot ? new (std::nothrow) CVectorSVGDocumentElement(m_pRoot.Get())
                             : nullptr);
  CVectorSAXDecoder::StartDocument();
}

int CSVGDecoder3::StartElement(const CKWString& strName, VSAXAttributeList& attributes,
                               int nCount) {
  // A document whose root is not svg is no SVG document: loading it as an empty one would let
  // a later save overwrite the file.
  if (GetDepth() == 1 && !IsSkipping() && !(strName == u"svg")) {
    ReportError(kResultRootNotSvg, strName, nullptr);
    Abort();
  }
  return CVectorSAXDecoder::StartElement(strName, attributes, nCount);
}

void CSVGDecoder3::DocTypeDecl(const SSAXDocTypeDecl& decl) {
  CVectorSAXDecoder::DocTypeDecl(decl);
  if (!(decl.strRootName == u"svg")) {
    ReportError(kResultRootNotSvg, decl.strRootName, nullptr);
    Abort();
  }
  // m_pDocumentType is read only after the base class has had the declaration, and may still be
  // null here.
  if (m_pDocumentType && NamesSvg10Dtd(decl.strPublicId, decl.strSystemId))
    m_pDocumentType->SetDtdStatus(1);
}

bool CSVGDecoder3::NamesSvg10Dtd(const CKWString& strPublicId, const CKWString& strSystemId) {
  // A public id that is present decides alone: when it differs, the system id is not consulted,
  // even if that one would match.
  if (!strPublicId.IsEmpty()) return strPublicId == CKWString(KLoadString(kIdsSvg10PublicId).c_str());
  if (strSystemId.IsEmpty()) return false;
  if (strSystemId == CKWString(KLoadString(kIdsSvg10SystemId).c_str())) return true;
  const CKWString strName(KLoadString(kIdsSvg10DtdName).c_str());
  if (EqualsNoCase(strSystemId, strName)) return true;
  const int nName = strName.GetLength();
  const int nLength = strSystemId.GetLength();
  // An id of the same length was already compared whole above. Leaving here also keeps the index
  // on the next line from going below zero.
  if (nLength <= nName) return false;
  const char16_t chBefore = strSystemId.GetAt(nLength - nName - 1);
  // The DTD's file name must be a whole path component. With a name of 9 characters and an id of
  // 20, the character at 10 must be a slash or backslash and the 9 from 11 on must match, so a
  // longer file name with the same ending is refused.
  return (chBefore == u'/' || chBefore == u'\\') &&
         EqualsNoCase(static_cast<const char16_t*>(strSystemId) + (nLength - nName), strName);
}

// Answers once per document, and only when both ids equal those of the document type; false leaves
// any other request unanswered here.
bool CSVGDecoder3::ResolveEntity(SSAXEntityRequest& request) {
  if (m_bDtdAnswered || !m_pDocumentType) return false;
  if (!(request.strPublicId == m_pDocumentType->GetPublicId()) ||
      !(request.strSystemId == m_pDocumentType->GetSystemId()))
    return false;
  m_bDtdAnswered = true;
  request.nKind = SSAXEntityRequest::kBuffer;
  // strlen leaves the terminating zero out of the buffer, so the parser gets the declaration's
  // text alone.
  request.buffer.assign(kSubstituteDtd, kSubstituteDtd + std::strlen(kSubstituteDtd));
  return true;
}

// ============================================================================
// CEffectDecoder
// ============================================================================

CEffectDecoder::CEffectDecoder() = default;

CEffectDecoder::~CEffectDecoder() {
  m_pDocument.Release();
  m_pRoot.Release();
}

TTempRefPtr<CVectorXMLElement> CEffectDecoder::GetDocumentElement() {
  TTempRefPtr<CVectorXMLElement> element;
  element = m_pDocument.Get();
  return element;
}

void CEffectDecoder::StartDocument() {
  CreateVectorObject(m_pRoot, kTypeEffectDocument);
  m_pDocument.Attach(m_pRoot ? new (std::nothrow) CVectorEffectDocumentElement(m_pRoot.Get())
                             : nullptr);
  CVectorSAXDecoder::StartDocument();
}
