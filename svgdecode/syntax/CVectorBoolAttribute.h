#pragma once
// The boolean attribute (externalResourcesRequired, preserveAlpha): exactly "true" or "false".

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// "true" and "false", compared exactly; 573 for anything else (out unchanged).
int KParseBool(const CString& strText, bool& bOut);

class CVectorBoolAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};
