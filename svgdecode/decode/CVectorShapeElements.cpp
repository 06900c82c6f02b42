/*
 * Checks shape geometry after the attributes are read, in two ways. CheckData serves shapes that
 * mean nothing without their data and returns a failure, on which CreateChild aborts the parse.
 * RepairLengths serves shapes with sizes: it corrects the stored value in place and reports it,
 * and Validate still returns kResultOk, so the element stays in the tree.
 */
#include "svgdecode/decode/CVectorShapeElements.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/sax/VSAXDecoder.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorStubValue.h"

namespace {

void ReportDetail(CVectorXMLElement* pElement, int nCode, const std::string& detail) {
  if (VSAXDecoder* pDecoder = pElement->GetDecoder())
    pDecoder->ReportError(nCode, CString(detail.c_str()), nullptr);
}

// The shape's data must be there, as the value its syntax makes. Text kept unread (a stub
// value under the attribute's own id) passes: it is written back as it came.
template <class TValue>
int CheckData(CVectorXMLElement* pElement, int nAttributeId) {
  VIVectorObject* pObject = pElement->GetObjectPtr();
  if (!pObject) return kResultOk;
  TComPtr<VIVectorProperty> property = pObject->FindProperty(nAttributeId, kPropertyKindAttribute);
  if (KQueryPropertyValue<TValue>(property.Get()) ||
      KQueryPropertyValue<VIVectorStubValue>(property.Get()))
    return kResultOk;
  // There may be no value to quote, so the message shows the attribute's name with dots, as in
  // points="...".
  ReportDetail(pElement, kResultMalformedValue,
               std::string(GetAttributeName(nAttributeId)) + "=\"...\"");
  return KMakeError(kResultMalformedValue);
}

// A negative length becomes 0 with no unit, and is reported.
void RepairLengths(CVectorXMLElement* pElement, std::initializer_list<int> ids, bool bUnit) {
  VIVectorObject* pObject = pElement->GetObjectPtr();
  if (!pObject) return;
  for (int nId : ids) {
    TComPtr<VIVectorLengthValue> length = KQueryPropertyValue<VIVectorLengthValue>(
        pObject->FindProperty(nId, kPropertyKindAttribute).Get());
    // An absent attribute, or one whose value is not a length, is left alone, and 0 is accepted as
    // it is.
    if (!length || length->GetValue() >= 0) continue;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", length->GetValue());
    // The message is built before SetLength overwrites the value, or it would show 0. A width of
    // -5 gives width=" -5", with the unit's suffix before the closing quote when bUnit is set.
    std::string detail = std::string(GetAttributeName(nId)) + "=\" " + buf;
    if (bUnit) detail += GetUnitSuffix(length->GetUnit());
    detail += '"';
    length->SetLength(0.0, 0);
    ReportDetail(pElement, kResultMalformedValue, detail);
  }
}

}  // namespace

int CVectorPathElement::Validate() { return CheckData<VIVectorDValue>(this, kAttrD); }

int CVectorPolylineElement::Validate() {
  return CheckData<VIVectorPointsValue>(this, kAttrPoints);
}

int CVectorPolygonElement::Validate() { return CheckData<VIVectorPointsValue>(this, kAttrPoints); }

int CVectorRectElement::Validate() {
  RepairLengths(this, {kAttrWidth, kAttrHeight}, true);
  return kResultOk;
}

int CVectorCircleElement::Validate() {
  RepairLengths(this, {kAttrR}, true);
  return kResultOk;
}

int CVectorEllipseElement::Validate() {
  RepairLengths(this, {kAttrRx, kAttrRy}, true);
  return kResultOk;
}

int CVectorImageElement::Validate() {
  // Passing false leaves the unit out of the message; the repair itself is the same as for the
  // other shapes.
  RepairLengths(this, {kAttrWidth, kAttrHeight}, false);
  return kResultOk;
}
