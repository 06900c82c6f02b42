#include "svgdecode/syntax/CVectorOpacityAttribute.h"

#include "svgdecode/base/ValueParse.h"
#include "svgdecode/syntax/NumberAttributes.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"

int CVectorOpacityAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreValueOfType(*this, CVectorInheritValue::kTypeId);
  CString text = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(text, dValue)) return nResult;
  return KStoreReal(*this, CVectorOpacityValue::kTypeId, dValue);
}
