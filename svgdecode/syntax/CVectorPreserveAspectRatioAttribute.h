#pragma once
// preserveAspectRatio: the text is kept as it is; the viewport reads it when it maps itself.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorPreserveAspectRatioAttribute : public CVectorXMLAttribute {        // kind 73
 public:
  // Any text is accepted: 0, or 575 when the value class is missing.
  int Parse(const CString& strText) override;
};
