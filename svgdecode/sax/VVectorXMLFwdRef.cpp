/*
 * Fills in the shared part of a forward reference: the position of the referring element, copied
 * at construction, and the list of elements held until the reference goes.
 */
#include "svgdecode/sax/VVectorXMLFwdRef.h"

#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VSAXDecoder.h"

VVectorXMLFwdRef::VVectorXMLFwdRef(const VSAXLocator* pLocator) : CSAXLocatorImpl(pLocator) {}

// The base starts without a position, so a null decoder leaves line and column at -1.
VVectorXMLFwdRef::VVectorXMLFwdRef(const VSAXDecoder* pDecoder) : CSAXLocatorImpl(nullptr) {
  if (!pDecoder) return;
  SetLineNumber(pDecoder->GetLineNumber());
  SetColumnNumber(pDecoder->GetColumnNumber());
  SetPublicId(pDecoder->GetPublicId());
  SetSystemId(pDecoder->GetSystemId());
}

VVectorXMLFwdRef::~VVectorXMLFwdRef() = default;

bool VVectorXMLFwdRef::Describe(CString&) { return false; }

void VVectorXMLFwdRef::AddWaiting(CVectorXMLElement* pElement) {
  TTempRefPtr<CVectorXMLElement> element;
  element = pElement;
  m_waiting.push_back(std::move(element));
}
