#pragma once
// fill and stroke: "none", "inherit", "currentColor", "url(#id)" of a gradient or pattern, or a
// colour ("#...", "rgb(...)", a keyword). Nothing may follow a url reference, so a fallback
// colour after it is malformed. A reference to an element not read yet stores a placeholder
// (the url reference as text) and is finished when the enclosing svg element ends.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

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
  // The paint value of a paint server: 0, or 573 when the element is none.
  int StorePaintServer(VIVectorObject* pElement, bool bResolved);
};

// A placeholder URI value for a url(#id) not resolved yet; 0 or the creation failure.
int KStoreUnresolvedUrl(CVectorXMLAttribute& attribute, const CString& strId);
