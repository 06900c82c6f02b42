#pragma once
// Transform lists (transform, gradientTransform, patternTransform): matrix, rotate, scale,
// skewX, skewY and translate items, separated by white space, one comma or nothing. White
// space may stand between a name and its "(", and before the ")", but not right after the
// "(". Names compare exactly.

#include <string_view>
#include <vector>

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CKTransformList;

// The readers of single items advance the view past what they read.

// Indices of the transform names.
enum : int { kTransformMatrix = 0, kTransformRotate, kTransformScale, kTransformSkewX,
             kTransformSkewY, kTransformTranslate };

// The whole list; the empty text is the empty list. 573 when malformed: nothing is appended
// then.
int KParseTransformList(const CString& strText, CKTransformList& list);
// The name before the first "(" (white space before the "(" is allowed): its index; the name
// and the white space are removed and the "(" stays. 573 without a known name.
int KParseTransformName(std::string_view& text, int& nIndex);
// "(" arguments ")": the argument text; the parentheses, the arguments and the separators that
// follow (white space and at most one comma, which must be followed by another item) are
// removed. 573 when the argument text is empty.
int KParseTransformArguments(std::string_view& text, std::string_view& strArguments);
// Appends one item of the type of nIndex; 573 for an argument count the type does not take
// (matrix 6, translate and scale 1 or 2, rotate 1 or 3, skews 1).
int KMakeTransform(CKTransformList& list, int nIndex, const std::vector<double>& numbers);

class CVectorTransformAttribute : public CVectorXMLAttribute {                  // kind 96
 public:
  int Parse(const CString& strText) override;
};
