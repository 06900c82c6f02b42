/*
 * Reads the text into a local vector of points first and builds the value only once the whole text
 * has parsed, so malformed input stores nothing. The value then receives a node list, the points
 * are added through it, and SetValue comes last.
 */
#include "svgdecode/syntax/CVectorPointsAttribute.h"

#include <new>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace {

void SkipRun(CString& text, const char* pszChars) {
  const size_t n = text.find_first_not_of(pszChars);
  // When the text holds nothing but skipped characters, the search gives npos and all of it is
  // erased.
  text.erase(0, n == CString::npos ? text.size() : n);
}

}  // namespace

int CVectorPointsAttribute::Parse(const CString& strText) {
  static const char kWhiteSpace[] = " \t\r\n\f";
  static const char kSeparators[] = " \t\r\n\f,";
  CString text = strText;
  std::vector<CKPoint> points;
  const char* pszSeparators = kWhiteSpace;  // no comma before the first pair
  for (;;) {
    SkipRun(text, pszSeparators);
    if (text.empty()) break;
    CKPoint pt{0, 0};
    if (int nResult = KParseSvgNumber(text, pt.x)) return nResult;
    SkipRun(text, kSeparators);
    // An odd count ends here: in "10,20 30" the 30 is read as x and no text is left for y.
    if (int nResult = KParseSvgNumber(text, pt.y)) return nResult;
    points.push_back(pt);
    SkipRun(text, kWhiteSpace);
    if (text.empty()) break;
    // From the second pair on a comma may lead: in "1,2 3,4" the blank before 3 is skipped, and
    // ",3" would pass too.
    pszSeparators = kSeparators;
  }
  // Empty or blank text leaves the loop without a point and is rejected.
  if (points.empty()) return KMakeError(kResultMalformedValue);

  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorPointsValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorPointsValue> pointsValue;
  pointsValue.QueryFrom(value.Get());
  if (!pointsValue) return KMakeError(kResultNoValueClass);
  CVectorNodeCollection* pNodes = new (std::nothrow) CVectorNodeCollection;
  if (!pNodes) return KMakeError(kResultOutOfMemory);
  pointsValue->SetNodes(pNodes);  // the value owns the list from here
  if (int nResult = pointsValue->AddPoints(points)) return nResult;
  SetValue(value.Get());
  return 0;
}
