/*
 * Builds the stub property and its value in the constructor, so the attribute is complete without
 * parsing.
 */
#include "svgdecode/decode/CVectorStubAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/syntax/StubProperty.h"

CVectorStubAttribute::CVectorStubAttribute(const CKWString& strName, const CKWString& strValue) {
  SetKind(1);
  TComPtr<VIVectorProperty> property;
  TComPtr<VIVectorValue> value;
  // KeepAsStub and CreateAttribute catch this throw and go on without the attribute.
  if (!KMakeStubProperty(strName.AsCString(), strValue.AsCString(), property, value))
    throw CKException(KMakeError(kResultNoValueClass));
  SetProperty(property.Get());
  SetValue(value.Get());
}
