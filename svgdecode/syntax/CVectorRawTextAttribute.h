#pragma once
// Attribute classes whose syntax is not read yet. They keep the attribute's text as written,
// in a stub value (name and text) under the attribute's own id, so that nothing of a document
// is lost: the writer gives the text back unchanged. Each class is replaced by its parser as
// the syntax arrives; the names are those the attribute factory registers.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorRawTextAttribute : public CVectorXMLAttribute {
 public:
  // Stores the text; 0, or 575 when the stub value class is missing.
  int Parse(const CString& strText) override;
};

