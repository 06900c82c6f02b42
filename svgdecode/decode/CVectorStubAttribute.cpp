#include "svgdecode/decode/CVectorStubAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/VIVectorName.h"

CVectorStubAttribute::CVectorStubAttribute(const CKWString& strName, const CKWString& strValue) {
  SetKind(1);
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, kAttrStub);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorStubValue::kTypeId);
  TComPtr<VIVectorName> name;
  name.QueryFrom(value.Get());
  TComPtr<VIVectorStubValue> text;
  text.QueryFrom(value.Get());
  if (!property || !name || !text) throw CKException(KMakeError(kResultNoValueClass));
  name->SetName(strName.AsCString());
  text->SetText(strValue.AsCString());
  SetProperty(property.Get());
  SetValue(value.Get());
}
