#pragma once
// The points of polyline and polygon: pairs of numbers. A comma may separate x from y and one
// pair from the next, but the text may not begin with one; an odd count of numbers is
// malformed.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorPointsAttribute : public CVectorXMLAttribute {                     // kind 72
 public:
  int Parse(const CString& strText) override;
};
