#pragma once
// Attributes that hold a list of numbers, integers, coordinates or lengths, and the two list
// readers they share with the transform list and the dash array.

#include <vector>

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// Reads numbers until the text is used up; each must stand at the very start of what is left,
// and a run of separator characters (possibly none) may follow it. The empty text is an empty
// list. 0, or 573 with the numbers read so far.
int KParseNumberList(const CString& strText, std::vector<double>& numbers, const char* pszSeparators);
int KParseIntegerList(const CString& strText, std::vector<int>& numbers, const char* pszSeparators);

// Numbers separated by white space and commas; may be empty (viewBox, stdDeviation, ...).
class CVectorListOfNumbersAttribute : public CVectorXMLAttribute {              // kind 63
 public:
  int Parse(const CString& strText) override;
};

// Numbers separated by white space and ";" (no comma); may be empty. No range or order check.
class CVectorKeyTimesAttribute : public CVectorXMLAttribute {                   // kind 55
 public:
  int Parse(const CString& strText) override;
};

// Integers separated by white space and commas; may be empty.
class CVectorListOfIntegersAttribute : public CVectorXMLAttribute {             // kind 61
 public:
  int Parse(const CString& strText) override;
};

// Lengths separated by white space only; at least one.
class CVectorListOfCoordinatesAttribute : public CVectorXMLAttribute {          // kind 60
 public:
  int Parse(const CString& strText) override;
};

class CVectorListOfLengthsAttribute : public CVectorXMLAttribute {              // kind 62
 public:
  int Parse(const CString& strText) override;
};

// "none", "inherit", or at least one plain number (no unit), separated by white space and
// commas in any run: "5,,3 2" is 5, 3, 2.
class CVectorStrokeDashArrayAttribute : public CVectorXMLAttribute {            // kind 81
 public:
  int Parse(const CString& strText) override;
};

// Stores the numbers in a new list of numbers value: 0, or the creation failure.
int KStoreNumberList(CVectorXMLAttribute& attribute, const std::vector<double>& numbers);
