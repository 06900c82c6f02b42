/*
 * Copies a locator's position into its own fields, or resets them when there is none.
 */
#include "svgdecode/sax/CSAXLocatorImpl.h"

// Qualified because an override in a derived class cannot run during construction.
CSAXLocatorImpl::CSAXLocatorImpl(const VSAXLocator* pFrom) { CSAXLocatorImpl::CopyLocation(pFrom); }

void CSAXLocatorImpl::CopyLocation(const VSAXLocator* pFrom) {
  if (pFrom) {
    m_nLine = pFrom->GetLineNumber();
    m_nColumn = pFrom->GetColumnNumber();
    m_strPublicId = pFrom->GetPublicId();
    m_strSystemId = pFrom->GetSystemId();
  } else {
    m_nLine = -1;
    m_nColumn = -1;
    m_strPublicId.Empty();
    m_strSystemId.Empty();
  }
}
