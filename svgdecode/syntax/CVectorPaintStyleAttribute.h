#pragma once
// fill and stroke: "none", "inherit", "currentColor", "url(#id)" of a gradient or pattern, or a
// colour ("#...", "rgb(...)", a keyword). A url reference may be followed by a fallback
// ("none", "currentColor" or a colour), kept in the paint value. A reference to an element not
// read yet stores a placeholder (the url reference as text, or with a fallback a paint value
// holding the id and the fallback) and is finished when the enclosing svg element ends; with a
// fallback, an element that is no paint server keeps that placeholder without a report.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/syntax/CVectorXMLAttribute.h"
#include "svgdecode/values/VIVectorValue.h"

class VIVectorObject;

class CVectorPaintStyleAttribute : public CVectorXMLAttribute {                 // kind 71
 public:
  // 0, 580 while a reference waits, 573 for malformed text or a reference to an element that
  // is no paint server.
  int Parse(const CString& strText) override;
  // The waiting reference: the paint server (0), 580 while missing, 573 for another element.
  int ResolveForward() override;

 private:
  int ParseReference(const CString& strText);
  // The paint value of a paint server: 0, or 573 when the element is none (0 with the
  // placeholder kept when there is a fallback).
  int StorePaintServer(VIVectorObject* pElement, const CString& strId, bool bResolved);
  // A paint value holding the missing id and the fallback.
  int StoreMissingWithFallback(const CString& strId);

  TComPtr<VIVectorValue> m_pFallback;  // after the url reference, or null
};

// A placeholder URI value for a url(#id) not resolved yet; 0 or the creation failure.
int KStoreUnresolvedUrl(CVectorXMLAttribute& attribute, const CString& strId);
