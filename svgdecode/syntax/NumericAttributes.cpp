/*
 * Turns the text of numeric attributes into typed values. Each parse works on a copy that the
 * shared parse functions consume, creates a value through CreateTyped, fills it through the
 * interface of its type and hands it to SetValue last, so a malformed text or a missing value
 * class leaves the attribute without a new value. CVectorRealAttribute first branches on its
 * property id, because font-size and version keep more of the source text than a plain number
 * does. KStoreFlagValue stores values whose type alone carries the meaning, such as inherit, and
 * other attribute classes use it too.
 */
#include "svgdecode/syntax/NumericAttributes.h"

#include <numbers>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/FontSize.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace {

// A new value of the type queried for TInterface; 575 when either is missing.
template <class TInterface>
int CreateTyped(CVectorXMLAttribute& attribute, VectorValueType nType,
                TComPtr<VIVectorValue>& value, TComPtr<TInterface>& typed) {
  // Both pointers refer to one object: typed is used to fill it, value to store it. A class that
  // exists but lacks the interface fails just like a missing class, so a caller that gets 0 can
  // use typed without a check.
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  typed.QueryFrom(value.Get());
  return typed ? 0 : KMakeError(kResultNoValueClass);
}

// The text as it stands, in a string value.
int StoreText(CVectorXMLAttribute& attribute, const CString& strText) {
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorStringValue> text;
  if (int nResult = CreateTyped(attribute, CVectorStringValue::kTypeId, value, text)) return nResult;
  text->SetString(strText);
  attribute.SetValue(value.Get());
  return 0;
}

}  // namespace

// No interface is queried because there is nothing to fill in.
int KStoreFlagValue(CVectorXMLAttribute& attribute, VectorValueType nType) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  attribute.SetValue(value.Get());
  return 0;
}

int CVectorRealAttribute::Parse(const CString& strText) {
  if (GetPropertyId() == kAttrFontSize) return ParseFontSize(strText);
  if (GetPropertyId() == kAttrVersion) return ParseVersion(strText);
  CString strRest = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(strRest, dValue)) return nResult;
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorRealValue> real;
  if (int nResult = CreateTyped(*this, CVectorRealValue::kTypeId, value, real)) return nResult;
  real->SetValue(dValue);
  SetValue(value.Get());
  return 0;
}

// The number is parsed only as a check and then dropped; what is stored is the whole text,
// including anything after the number.
int CVectorRealAttribute::ParseVersion(const CString& strText) {
  CString strRest = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(strRest, dValue)) return nResult;
  return StoreText(*this, strText);
}

// Keywords are tested before the length parse because they hold no number. One length parse then
// serves both other forms: "12" has no unit and becomes the real value 12, while "12px" or "120%"
// becomes a length value.
int CVectorRealAttribute::ParseFontSize(const CString& strText) {
  if (KIsFontSizeKeyword(strText)) return StoreText(*this, strText);
  // Declared outside the branches so that the object outlives the typed pointer of either branch
  // and one SetValue serves both.
  TComPtr<VIVectorValue> value;
  CString strRest = strText;
  CKLength length;
  if (int nResult = KParseLength(strRest, length)) return nResult;
  if (length.Unit() == kUnitNone) {
    TComPtr<VIVectorRealValue> real;
    if (int nResult = CreateTyped(*this, CVectorRealValue::kTypeId, value, real)) return nResult;
    real->SetValue(length.Value());
  } else {
    TComPtr<VIVectorLengthValue> typed;
    if (int nResult = CreateTyped(*this, CVectorLengthValue::kTypeId, value, typed)) return nResult;
    typed->SetLength(length);
  }
  SetValue(value.Get());
  return 0;
}

int CVectorOrientAttribute::Parse(const CString& strText) {
  if (strText == "auto") return StoreText(*this, strText);
  CString strRest = strText;
  double dAngle = 0;
  if (int nResult = KParseSvgNumber(strRest, dAngle)) return nResult;
  // Unlike the other number parses here, what follows the number matters: "100grad" gives 100 * 9
  // / 10 = 90, "1rad" about 57.3, "45" and "45deg" both 45, and "45turn" is malformed.
  if (strRest == "grad")
    dAngle = dAngle * 9 / 10;
  else if (strRest == "rad")
    dAngle *= 180.0 / std::numbers::pi;
  else if (!strRest.IsEmpty() && strRest != "deg")
    return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorRealValue> real;
  if (int nResult = CreateTyped(*this, CVectorRealValue::kTypeId, value, real)) return nResult;
  real->SetValue(dAngle);
  SetValue(value.Get());
  return 0;
}

int CVectorIntegerAttribute::Parse(const CString& strText) {
  CString strRest = strText;
  int nValue = 0;
  if (int nResult = KParseSvgInteger(strRest, nValue)) return nResult;
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorIntValue> integer;
  if (int nResult = CreateTyped(*this, CVectorIntValue::kTypeId, value, integer)) return nResult;
  integer->SetValue(nValue);
  SetValue(value.Get());
  return 0;
}

int VVectorLengthAttribute::Parse(const CString& strText) { return StoreLength(strText); }

int VVectorLengthAttribute::StoreLength(const CString& strText) {
  CString strRest = strText;
  CKLength length;
  if (int nResult = KParseLength(strRest, length)) return nResult;
  TComPtr<VIVectorValue> value;
  // The type picks the interface as well as the class, since a coordinate value takes its length
  // through its own interface.
  if (m_nValueType == CVectorCoordinateValue::kTypeId) {
    TComPtr<VIVectorCoordinateValue> coordinate;
    if (int nResult = CreateTyped(*this, m_nValueType, value, coordinate)) return nResult;
    coordinate->SetLength(length);
  } else {
    TComPtr<VIVectorLengthValue> typed;
    if (int nResult = CreateTyped(*this, m_nValueType, value, typed)) return nResult;
    typed->SetLength(length);
  }
  SetValue(value.Get());
  return 0;
}

// The keyword must match exactly; "Inherit" goes on to the length parse like other text.
int VVectorInheritLengthAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  return StoreLength(strText);
}

int CVectorStrokeMiterLimitAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  CString strRest = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(strRest, dValue)) return nResult;
  // The limit itself passes: "1" is stored, "0.99" is malformed.
  if (dValue < 1) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorRealValue> real;
  if (int nResult = CreateTyped(*this, CVectorRealValue::kTypeId, value, real)) return nResult;
  real->SetValue(dValue);
  SetValue(value.Get());
  return 0;
}
