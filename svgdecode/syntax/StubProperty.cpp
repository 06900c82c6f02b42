/*
 * Wraps a name and a text in a new stub property and stub value, which the caller receives as two
 * separate objects; they are not joined here.
 */
#include "svgdecode/syntax/StubProperty.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorName.h"

bool KMakeStubProperty(const CString& strName, const CString& strText, TComPtr<VIVectorProperty>& property,
                       TComPtr<VIVectorValue>& value) {
  CreateVectorProperty(property, kAttrStub);
  CreateVectorValue(value, CVectorStubValue::kTypeId);
  TComPtr<VIVectorName> name;
  name.QueryFrom(value.Get());
  TComPtr<VIVectorStubValue> text;
  text.QueryFrom(value.Get());
  // On false, an object that was created stays in its out parameter, so callers must go by the
  // result and not by the pointers.
  if (!property || !name || !text) return false;
  name->SetName(strName);
  text->SetText(strText);
  return true;
}
