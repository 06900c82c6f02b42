/*
 * Ties a dialog control to the attribute value it edits, once the control's own tag has closed.
 * EndElement follows the control's href to an object, finds the named attribute on it and passes
 * that attribute's value to BindControl. The subclasses differ in the control interface they query
 * from the decoded object there. The id lookup runs at the end tag, so the target must already
 * have been registered by then.
 */
#include "svgdecode/decode/CVectorEffectControlElements.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/filter/EffectDocument.h"
#include "svgdecode/sax/VSAXDecoder.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VIVectorValue.h"

int VVectorEffectControlElement::EndElement() {
  VIVectorObject* pControl = GetObjectPtr();
  if (!pControl) return kResultOk;
  // A failure ends the reading of the document.
  auto fail = [this](int nCode, const char* pszDetail) {
    if (VSAXDecoder* pDecoder = GetDecoder()) {
      pDecoder->ReportError(KMakeError(nCode), CString(pszDetail), nullptr);
      pDecoder->Abort();
    }
    return KMakeError(nCode);
  };
  TComPtr<VIVectorProperty> href = pControl->FindProperty(kAttrXlinkHref, kPropertyKindAttribute);
  if (!href) return fail(kResultMissingAttribute, "xlink:href");
  TComPtr<VIVectorURIValue> uri = KQueryPropertyValue<VIVectorURIValue>(href.Get());
  // A plain fragment such as "#blur" passes; text before the # or an empty fragment counts as
  // malformed.
  if (!uri || !uri->GetURI().IsEmpty() || uri->GetFragment().IsEmpty())
    return fail(kResultMalformedValue, "xlink:href");
  TComPtr<VIVectorObject> target = LookupId(uri->GetFragment());
  if (!target) return fail(kResultUnresolvedReference, "xlink:href");
  TComPtr<VIVectorAttributeNameValue> name = KQueryPropertyValue<VIVectorAttributeNameValue>(
      pControl->FindProperty(kAttrAttributeName, kPropertyKindAttribute).Get());
  if (!name) return fail(kResultMissingAttribute, "attributeName");
  TComPtr<VIVectorProperty> attribute = target->FindProperty(name->GetValue(), kPropertyKindAll);
  TComPtr<VIVectorValue> value = KQueryPropertyValue<VIVectorValue>(attribute.Get());
  if (!value) return fail(kResultUnresolvedReference, "attributeName");
  // A refusal from the binder is passed back without a report or an Abort, unlike the failures
  // above.
  return BindControl(value.Get());
}

int CVectorNumberControlElement::GetValueOffset() {
  TComPtr<VIVectorIntValue> offset = KQueryPropertyValue<VIVectorIntValue>(
      GetObjectPtr() ? GetObjectPtr()->FindProperty(kAttrValueOffset, kPropertyKindAll).Get() : nullptr);
  // An offset written as 0 or 3 is handed on unchanged; the binder has to judge its range.
  return offset && offset->GetValue() != -1 ? offset->GetValue() : 1;
}

int CVectorNumberControlElement::BindControl(VIVectorValue* pValue) {
  TComPtr<VIVectorNumberControl> control;
  control.QueryFrom(GetObjectPtr());
  if (!control) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(pValue);
  // A single real number is bound whole and needs no offset. Whatever else arrives is tried as a
  // list, where the offset picks the item.
  if (real) return control->BindValue(pValue);
  return control->BindListItem(pValue, GetValueOffset());
}

int CVectorIntegerControlElement::BindControl(VIVectorValue* pValue) {
  TComPtr<VIVectorIntegerControl> control;
  control.QueryFrom(GetObjectPtr());
  return control ? control->BindValue(pValue) : KMakeError(kResultMalformedValue);
}

int CVectorColorControlElement::BindControl(VIVectorValue* pValue) {
  TComPtr<VIVectorColorControl> control;
  control.QueryFrom(GetObjectPtr());
  return control ? control->BindValue(pValue) : KMakeError(kResultMalformedValue);
}
