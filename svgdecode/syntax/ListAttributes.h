#pragma once
// Attributes holding lists: numbers (viewBox, stdDeviation, kernelMatrix, rotate of text),
// keyTimes, integers, lengths and coordinates of text elements, stroke-dasharray and points.

#include <string_view>
#include <vector>

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// Numbers, each read at the very start of the text and followed by a run (possibly empty) of
// the separator characters. An empty text gives an empty list. 0, or 573. The view form
// advances the view past what it read.
int KParseNumberList(CString& strText, std::vector<double>& values, const char* pszSeparators);
int KParseNumberList(std::string_view& text, std::vector<double>& values, const char* pszSeparators);
// The same with integers.
int KParseIntegerList(CString& strText, std::vector<int>& values, const char* pszSeparators);
int KParseIntegerList(std::string_view& text, std::vector<int>& values, const char* pszSeparators);

// Numbers separated by white space and commas (kind 63); the empty list is accepted.
class CVectorListOfNumbersAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// Numbers separated by white space and ";", no comma (kind 55).
class CVectorKeyTimesAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// Integers separated by white space and commas (kind 61).
class CVectorListOfIntegersAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// Lengths separated by white space (kinds 60 and 62); at least one, and no partial list.
class CVectorListOfCoordinatesAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};
class CVectorListOfLengthsAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// "none", "inherit", or plain numbers (kind 81); an empty list is malformed.
class CVectorStrokeDashArrayAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// Coordinate pairs (kind 72): a comma may separate x from y and one pair from the next, but
// the text may not begin with one; an odd count of numbers is malformed.
class CVectorPointsAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};
