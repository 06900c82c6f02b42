/*
 * Reads a colour text into a new colour value. KCreateColorValue picks the reader by how the text
 * starts and hands the value back without storing it, which is left to Parse. The derived
 * attribute tests its own keyword first and passes the rest to the base, so it takes "inherit"
 * too.
 */
#include "svgdecode/syntax/CVectorColorAttribute.h"

#include <cctype>

#include "platform/KResult.h"
#include "svgdecode/syntax/ColorParse.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorInheritValue.h"

int KCreateColorValue(CVectorXMLAttribute& attribute, const CString& strInput, TComPtr<VIVectorValue>& out) {
  COLORREF color = 0;
  bool bKeyword = false;
  // Colour keywords and the rgb() function are CSS names: any letter case reads the same.
  CString strText = strInput;
  // "RGB(1,2,3)" becomes "rgb(1,2,3)" here and so passes the prefix test below; hex text keeps its
  // case.
  if (strText.empty() || strText[0] != '#')
    for (char& c : strText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!strText.empty() && strText[0] == '#') {
    if (int nResult = KParseHexColor(strText, color)) return nResult;
  } else if (strText.compare(0, 4, "rgb(") == 0) {
    if (int nResult = KParseRgbColor(strText, color)) return nResult;
  } else if (IsColorKeyword(strText)) {
    bKeyword = true;
  } else {
    return KMakeError(kResultMalformedValue);
  }
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorColorValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorColorValue> colorValue;
  colorValue.QueryFrom(value.Get());
  if (!colorValue) return KMakeError(kResultNoValueClass);
  // For a keyword, color is still 0, so the text itself is handed over; passing color would store
  // black.
  if (bKeyword ? !colorValue->SetColorKeyword(strText) : !colorValue->SetColor(color))
    return KMakeError(kResultMalformedValue);
  out = value;
  return 0;
}

int CVectorColorAttribute::Parse(const CString& strText) {
  // Compared before any case folding, so "Inherit" is not taken here and goes on to the colour
  // reader.
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  TComPtr<VIVectorValue> value;
  if (int nResult = KCreateColorValue(*this, strText, value)) return nResult;
  SetValue(value.Get());
  return 0;
}

int CVectorColorCurrentColorAttribute::Parse(const CString& strText) {
  if (strText.Compare("currentColor") == 0)
    return KStoreFlagValue(*this, CVectorCurrentColorValue::kTypeId);
  return CVectorColorAttribute::Parse(strText);
}
