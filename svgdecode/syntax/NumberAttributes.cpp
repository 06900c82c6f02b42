/*
 * Parses attributes that hold one number or one length, and offers the store helpers that other
 * parsers can share. A parser reads the text first and creates the value only when that succeeded;
 * the helper then fills the value through its typed interface and passes it to the property as the
 * last step. An error on the way therefore leaves the property untouched.
 */
#include "svgdecode/syntax/NumberAttributes.h"

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorRealValue.h"

// For values whose type says everything, such as inherit: the new object is stored without being
// filled.
int KStoreValueOfType(CVectorXMLAttribute& attribute, VectorValueType nType) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  attribute.SetValue(value.Get());
  return 0;
}

int KStoreReal(CVectorXMLAttribute& attribute, VectorValueType nType, double dValue) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(value.Get());
  // The caller chooses the type, so a type whose class does not hold a real number is caught here,
  // before anything is stored.
  if (!real) return KMakeError(kResultNoValueClass);
  real->SetValue(dValue);
  attribute.SetValue(value.Get());
  return 0;
}

int KStoreLength(CVectorXMLAttribute& attribute, VectorValueType nType, const CKLength& length) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  TComPtr<VIVectorLengthValue> asLength;
  // Lengths and coordinates have separate interfaces, so both are queried and the type passed in
  // may be of either sort. The length interface is tried first.
  asLength.QueryFrom(value.Get());
  TComPtr<VIVectorCoordinateValue> asCoordinate;
  asCoordinate.QueryFrom(value.Get());
  if (asLength)
    asLength->SetLength(length);
  else if (asCoordinate)
    asCoordinate->SetLength(length);
  else
    return KMakeError(kResultNoValueClass);
  attribute.SetValue(value.Get());
  return 0;
}

int CVectorRealAttribute::Parse(const CString& strText) {
  // A copy is needed because the number reader takes what it has read off the front of its text.
  CString text = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(text, dValue)) return nResult;
  return KStoreReal(*this, CVectorRealValue::kTypeId, dValue);
}

int CVectorIntegerAttribute::Parse(const CString& strText) {
  CString text = strText;
  int nValue = 0;
  if (int nResult = KParseSvgInteger(text, nValue)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorIntValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorIntValue> integer;
  integer.QueryFrom(value.Get());
  if (!integer) return KMakeError(kResultNoValueClass);
  integer->SetValue(nValue);
  SetValue(value.Get());
  return 0;
}

int CVectorLengthAttributeBase::Parse(const CString& strText) {
  // Without m_bInherit the word gets no special treatment and goes to the length parser like other
  // text.
  if (m_bInherit && strText.Compare("inherit") == 0)
    return KStoreValueOfType(*this, CVectorInheritValue::kTypeId);
  CString text = strText;
  CKLength length;
  if (int nResult = KParseLength(text, length)) return nResult;
  return KStoreLength(*this, m_nValueType, length);
}

int CVectorStrokeMiterLimitAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreValueOfType(*this, CVectorInheritValue::kTypeId);
  CString text = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(text, dValue)) return nResult;
  // The limit itself is allowed: 1 is stored, 0.5 is malformed.
  if (dValue < 1) return KMakeError(kResultMalformedValue);
  return KStoreReal(*this, CVectorRealValue::kTypeId, dValue);
}
