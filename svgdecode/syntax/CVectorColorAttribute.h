#pragma once
// The colour attributes: color (kind 26) takes "inherit", "#rgb", "#rrggbb", "rgb(...)" and the
// colour keywords; flood-color, lighting-color and stop-color (kind 27) also "currentColor".
// Neither takes "none" or a url reference.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// The colour of a "#...", "rgb(...)" or keyword text in a new colour value. 0, 573 for any
// other text, 575 when the value class is missing.
int KCreateColorValue(CVectorXMLAttribute& attribute, const CString& strText, TComPtr<VIVectorValue>& out);

class CVectorColorAttribute : public CVectorXMLAttribute {                      // kind 26
 public:
  int Parse(const CString& strText) override;
};

class CVectorColorCurrentColorAttribute : public CVectorColorAttribute {        // kind 27
 public:
  int Parse(const CString& strText) override;
};
