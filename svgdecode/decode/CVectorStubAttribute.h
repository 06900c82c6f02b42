#pragma once
// An attribute the editor keeps without understanding it: its name and text go unchanged into
// a stub value under the stub property (attribute id 2), so a save writes them back.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorStubAttribute : public CVectorXMLAttribute {
 public:
  // Throws CKException when the property or the stub value cannot be made.
  CVectorStubAttribute(const CKWString& strName, const CKWString& strValue);

  // The text was stored at construction: nothing to read.
  int Parse(const CString&) override { return 0; }
};
