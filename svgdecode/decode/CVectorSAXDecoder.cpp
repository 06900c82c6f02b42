/*
 * Turns parser events into calls on a stack of decoding elements. StartDocument puts the document
 * element at the bottom, StartElement asks the top element to create a child and pushes it, and
 * EndElement pops that child and lets it finish; text, comments and the like go to the top
 * element. Two counters steer this: m_nDepth follows open tags even inside skipped content, and
 * m_nSkipDepth is non-zero while a refused subtree passes by. Referenced files are decoded
 * separately and shared through CFileLoadScope.
 */
#include "svgdecode/decode/CVectorSAXDecoder.h"

#include "platform/KResult.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "platform/KResult.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/sax/CFileLoadScope.h"

CVectorSAXDecoder::CVectorSAXDecoder() { m_stack.reserve(256); }

CVectorSAXDecoder::~CVectorSAXDecoder() = default;

void CVectorSAXDecoder::ClearStack() {
  // Popped one by one from the top, so children go before their parents.
  while (!m_stack.empty()) m_stack.pop_back();
}

void CVectorSAXDecoder::StartDocument() {
  CXercesSAXDecoder::StartDocument();
  m_pDocumentType.Release();
  ClearStack();
  TTempRefPtr<CVectorXMLElement> document = GetDocumentElement();
  if (!document) {
    // Nothing can hold the document: every event is ignored.
    m_nDepth = -1;
    // Non-zero, so IsSkipping() holds. When the outermost tag closes, the depth is back at -1 and
    // the skip ends, but the empty stack still makes the handlers drop what follows.
    m_nSkipDepth = -1;
    return;
  }
  m_nDepth = 1;
  m_nSkipDepth = 0;
  document->SetDecoder(this);
  m_stack.push_back(std::move(document));
}

void CVectorSAXDecoder::EndDocument() {
  TComPtr<VIVectorObject> root = GetRootObject();
  if (m_pDocumentType && root) {
    TComPtr<VIVectorObject> node;
    node.QueryFrom(m_pDocumentType.Get());
    if (node) {
      node->SetParent(root.Get());
      root->InsertChildAt(0, node.Get());
    }
  }
  m_pDocumentType.Release();
  ClearStack();
  m_nDepth = 1;
  m_nSkipDepth = 0;
  CXercesSAXDecoder::EndDocument();
}

int CVectorSAXDecoder::StartElement(const CKWString& strName, VSAXAttributeList& attributes,
                                    int nCount) {
  // m_nDepth is the depth the arriving element would get, starting at 1, so 1000 nested tags pass
  // and the 1001st is refused.
  if (m_nDepth > kMaxElementDepth) {
    CKWString strDetail;
    strDetail.Format(u"elements nested %d deep; at most %d levels are read", m_nDepth,
                     kMaxElementDepth);
    ReportError(kResultXmlParseErrors, strDetail, nullptr);
    Abort();
  }
  if (IsSkipping() || m_stack.empty()) return ++m_nDepth;
  TTempRefPtr<CVectorXMLElement> child;
  child.Attach(Current()->CreateChild(strName, attributes, nCount));
  if (child) {
    child->SetDecoder(this);
    m_stack.push_back(std::move(child));
  } else {
    // Stored before the depth is raised. A tag refused at depth 3 stores 3 and raises the depth to
    // 4; a child moves it to 5 and back; the tag's own end brings it to 3, which matches and ends
    // the skip.
    m_nSkipDepth = m_nDepth;
  }
  return ++m_nDepth;
}

void CVectorSAXDecoder::EndElement(const CKWString&) {
  --m_nDepth;
  if (IsSkipping()) {
    if (m_nDepth == m_nSkipDepth) m_nSkipDepth = 0;
    return;
  }
  // The document element stays until the document ends.
  if (m_stack.size() <= 1) return;
  // Taken off the stack before it finishes: the local reference keeps it alive during EndElement,
  // and if that aborts the parse, the stack no longer holds it.
  TTempRefPtr<CVectorXMLElement> top = std::move(m_stack.back());
  m_stack.pop_back();
  top->EndElement();
}

void CVectorSAXDecoder::Characters(const CKWString& strText, bool bCData) {
  if (!IsSkipping() && Current()) Current()->Characters(strText, bCData);
}

void CVectorSAXDecoder::Comment(const CKWString& strText) {
  if (!IsSkipping() && Current()) Current()->Comment(strText);
}

void CVectorSAXDecoder::ProcessingInstruction(const CKWString& strTarget,
                                              const CKWString& strData) {
  if (!IsSkipping() && Current()) Current()->ProcessingInstruction(strTarget, strData);
}

void CVectorSAXDecoder::IgnorableWhitespace(const CKWString& strText, bool bCData) {
  if (!IsSkipping() && Current()) Current()->IgnorableWhitespace(strText, bCData);
}

void CVectorSAXDecoder::StartEntityReference(const SSAXEntityDecl& decl) {
  if (!IsSkipping() && Current()) Current()->StartEntityReference(decl);
}

void CVectorSAXDecoder::EndEntityReference(const SSAXEntityDecl& decl) {
  if (!IsSkipping() && Current()) Current()->EndEntityReference(decl);
}

void CVectorSAXDecoder::DocTypeDecl(const SSAXDocTypeDecl& decl) {
  TComPtr<VIVectorObject> node;
  CreateVectorObject(node, kTypeDocumentType);
  m_pDocumentType.QueryFrom(node.Get());
  if (!m_pDocumentType) return;
  m_pDocumentType->SetName(decl.strRootName);
  m_pDocumentType->SetPublicId(decl.strPublicId);
  m_pDocumentType->SetSystemId(decl.strSystemId);
  m_pDocumentType->SetInternalSubset(CKWString());
}

int CVectorSAXDecoder::DecodeReferencedDocument(const CString& strPath, TComPtr<VIVectorObject>& out) {
  out = nullptr;
  if (int nResult = CFileLoadScope::CheckReference(strPath)) return nResult;
  out = CFileLoadScope::FindDecoded(strPath);
  if (out) return kResultOk;
  // The referenced file's own problems stay with it: the user's load reports only what it
  // could not take (the caller's affair) and cycles (CheckReference).
  TComPtr<VIVectorSVGDocument> document;
  if (int nResult = DecodeSVGFile(strPath, &document, false, nullptr)) return nResult;
  out.QueryFrom(document.Get());
  if (!out) return KMakeError(kResultFailed);
  // Reached after a successful decode, so a later reference to the same path gets this same object
  // instead of a second tree.
  CFileLoadScope::AddDecoded(strPath, out.Get());
  return kResultOk;
}
