#pragma once
// Text properties that take a keyword or a length: kerning ("auto"), letter-spacing and
// word-spacing ("normal"), and baseline-shift ("baseline", "sub", "super", or a length, number
// or percentage). "inherit" stores the inherit value. Keywords compare exactly.

#include "svgdecode/syntax/CVectorEnumAttribute.h"

// The keyword of the set, else a length (negative lengths are kept; text after it is ignored).
class CVectorKeywordOrLengthAttribute : public CVectorEnumAttribute {
 public:
  int Parse(const CString& strText) override;

 protected:
  CVectorKeywordOrLengthAttribute(VectorValueType nValueType, const char* pszKeyword)
      : CVectorEnumAttribute(nValueType), m_pszKeyword(pszKeyword) {}

 private:
  const char* m_pszKeyword;  // compared without regard to case, then stored only when exact
};

class CVectorKerningAttribute : public CVectorKeywordOrLengthAttribute {       // kind 54
 public:
  CVectorKerningAttribute() : CVectorKeywordOrLengthAttribute(64, "auto") {}
};

class CVectorLetterSpacingAttribute : public CVectorKeywordOrLengthAttribute { // kind 59
 public:
  CVectorLetterSpacingAttribute() : CVectorKeywordOrLengthAttribute(66, "normal") {}
};

class CVectorWordSpacingAttribute : public CVectorKeywordOrLengthAttribute {   // kind 111
 public:
  CVectorWordSpacingAttribute() : CVectorKeywordOrLengthAttribute(112, "normal") {}
};

// A text with "%" is a number read into a percent value, as a percentage only when the "%"
// follows the number directly ("5 %" is the plain number 5); other texts are lengths.
class CVectorTextBaselineShiftAttribute : public CVectorEnumAttribute {         // kind 106
 public:
  CVectorTextBaselineShiftAttribute() : CVectorEnumAttribute(96) {}
  int Parse(const CString& strText) override;
};
