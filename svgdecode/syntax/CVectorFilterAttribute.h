#pragma once
// filter: "none", "inherit" or "url(#id)" of a filter element. A reference to an element not
// read yet stores a placeholder and is finished when the enclosing svg element ends.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class VIVectorObject;

class CVectorFilterAttribute : public CVectorXMLAttribute {                     // kind 45
 public:
  // 0, 580 while the reference waits, 573 for malformed text or an element that is no filter.
  int Parse(const CString& strText) override;
  // The waiting reference: the filter (0), 580 while missing, 573 for another element.
  int ResolveForward() override;

 private:
  int StoreFilter(VIVectorObject* pElement, bool bResolved);
};
