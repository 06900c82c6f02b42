/*
 * Gathers decoding problems and supplies default event handlers that mostly do nothing, for
 * derived decoders to override. ReportError builds a record from a code and a detail, while Error,
 * FatalError and Warning store the parser's records unchanged; all end in the same collection.
 * Positions come from the locator set by SetDocumentLocator, which is held only between document
 * start and end.
 */
#include "svgdecode/sax/VSAXDecoder.h"

#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "svgdecode/core/VIVectorObject.h"

VSAXDecoder::VSAXDecoder() : m_pErrors(std::make_unique<CSAXErrorCollection>()) {}

VSAXDecoder::~VSAXDecoder() = default;

void VSAXDecoder::ReportError(int nCode, const CKWString& strDetail, const VSAXLocator* pLocator) {
  // Built in a growable string: a long detail (a whole attribute value) is never cut.
  CKWString strMessage(KGetErrorText(nCode).c_str());
  // A code whose text is T, with detail "a.svg", gives "T (a.svg)"; an empty detail leaves T
  // alone, without brackets.
  if (!strDetail.IsEmpty()) {
    strMessage += u" (";
    strMessage += strDetail;
    strMessage += u')';
  }
  CSAXParseException record;
  record.nSeverity = kSeverityDecoder;
  record.nCode = nCode;
  record.strMessage = strMessage;
  if (pLocator) {
    record.nLine = pLocator->GetLineNumber();
    record.nColumn = pLocator->GetColumnNumber();
    record.strPublicId = pLocator->GetPublicId();
    record.strSystemId = pLocator->GetSystemId();
  } else {
    // These getters are virtual, so a derived decoder's own position is used; here they answer -1
    // and empty ids when no locator is set.
    record.nLine = GetLineNumber();
    record.nColumn = GetColumnNumber();
    record.strPublicId = GetPublicId();
    record.strSystemId = GetSystemId();
  }
  m_pErrors->Add(record);
}

// Goes through the virtual wide overload, so a decoder that overrides that one sees these reports
// too.
void VSAXDecoder::ReportError(int nCode, const CString& strDetail, const VSAXLocator* pLocator) {
  ReportError(nCode, KWStringFromCString(strDetail), pLocator);
}

// Clears the locator, so SetDocumentLocator has to be called after this for positions to be known.
// An override that skips the base call keeps the previous pointer.
void VSAXDecoder::StartDocument() { m_pLocator = nullptr; }
void VSAXDecoder::EndDocument() { m_pLocator = nullptr; }
// Answers 0 for every tag, so by default no element is refused.
int VSAXDecoder::StartElement(const CKWString&, VSAXAttributeList&, int) { return 0; }
void VSAXDecoder::EndElement(const CKWString&) {}
void VSAXDecoder::Characters(const CKWString&, bool) {}
void VSAXDecoder::Comment(const CKWString&) {}
void VSAXDecoder::ProcessingInstruction(const CKWString&, const CKWString&) {}
void VSAXDecoder::IgnorableWhitespace(const CKWString&, bool) {}
void VSAXDecoder::StartEntityReference(const SSAXEntityDecl&) {}
void VSAXDecoder::EndEntityReference(const SSAXEntityDecl&) {}
void VSAXDecoder::SetDocumentLocator(const VSAXLocator* pLocator) { m_pLocator = pLocator; }
void VSAXDecoder::XMLDecl(const SSAXXmlDecl&) {}
void VSAXDecoder::DocTypeDecl(const SSAXDocTypeDecl&) {}
// The severity is not looked at here: the record keeps the one it arrived with, and the parse is
// not stopped.
void VSAXDecoder::Error(const CSAXParseException& record) { m_pErrors->Add(record); }
void VSAXDecoder::FatalError(const CSAXParseException& record) { m_pErrors->Add(record); }
void VSAXDecoder::Warning(const CSAXParseException& record) { m_pErrors->Add(record); }

int VSAXDecoder::GetLineNumber() const { return m_pLocator ? m_pLocator->GetLineNumber() : -1; }
int VSAXDecoder::GetColumnNumber() const {
  return m_pLocator ? m_pLocator->GetColumnNumber() : -1;
}
CKWString VSAXDecoder::GetPublicId() const {
  return m_pLocator ? m_pLocator->GetPublicId() : CKWString();
}
CKWString VSAXDecoder::GetSystemId() const {
  return m_pLocator ? m_pLocator->GetSystemId() : CKWString();
}

bool VSAXDecoder::ResolveEntity(SSAXEntityRequest&) { return false; }

int VSAXDecoder::DecodeReferencedDocument(const CString&, TComPtr<VIVectorObject>&) {
  return KMakeError(kResultFailed);
}

void VSAXDecoder::GetErrors(CSAXErrorCollection& out) const {
  // Goes through Add, so equal neighbouring texts share buffers in out as well, including the
  // first copy with the last record already there.
  for (int i = 0; i < m_pErrors->GetCount(); ++i) out.Add(m_pErrors->GetAt(i));
}
