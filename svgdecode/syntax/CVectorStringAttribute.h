#pragma once
// Text attributes kept as written (class, font-family, result, media and the like), and the
// element id.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// Any text, stored unchanged in a string value.
class CVectorStringAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// The id: no white space, at least one character; "%hh" escapes are decoded. The decoding
// element registers the id once it is stored and refuses a duplicate.
class CVectorIdAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};
