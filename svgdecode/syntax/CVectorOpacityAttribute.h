#pragma once
// Every opacity property: "inherit" or a number; the opacity value clamps it into [0, 1], and
// text after the number (a "%" among it) is ignored.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorOpacityAttribute : public CVectorXMLAttribute {                    // kind 68
 public:
  int Parse(const CString& strText) override;
};
