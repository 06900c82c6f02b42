/*
 * Turns an element's attribute values into plain numbers, flags, colours and text for the filter
 * code. The readers that answer a bool write their output only on success, so a caller presets its
 * default and may ignore the answer. ReadColor looks up the property itself, because it must tell
 * an absent attribute from one that holds no usable colour.
 */
#include "svgdecode/filter/FilterAttributes_p.h"

#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace filter_p {

bool ReadReal(VIVectorObject* pElement, int nAttributeId, double& dValue) {
  TComPtr<VIVectorRealValue> value = FindValue<VIVectorRealValue>(pElement, nAttributeId);
  if (!value) return false;
  dValue = value->GetValue();
  return true;
}

// The real value is tried first; an integer is then widened to double, which is exact.
bool ReadNumber(VIVectorObject* pElement, int nAttributeId, double& dValue) {
  if (ReadReal(pElement, nAttributeId, dValue)) return true;
  int nValue = 0;
  if (!ReadInteger(pElement, nAttributeId, nValue)) return false;
  dValue = nValue;
  return true;
}

bool ReadInteger(VIVectorObject* pElement, int nAttributeId, int& nValue) {
  TComPtr<VIVectorIntValue> value = FindValue<VIVectorIntValue>(pElement, nAttributeId);
  if (!value) return false;
  nValue = value->GetValue();
  return true;
}

bool ReadBool(VIVectorObject* pElement, int nAttributeId, bool& bValue) {
  TComPtr<VIVectorBoolValue> value = FindValue<VIVectorBoolValue>(pElement, nAttributeId);
  if (!value) return false;
  bValue = value->GetValue();
  return true;
}

bool ReadPair(VIVectorObject* pElement, int nAttributeId, double& dX, double& dY) {
  double values[2] = {0.0, 0.0};
  int nCount = ReadNumbers(pElement, nAttributeId, values, 2);
  // A negative count means there is no list of numbers, so a list of integers is tried. An empty
  // list of numbers counts 0 and does not get here.
  if (nCount < 0) {
    TComPtr<VIVectorListOfIntegersValue> list = FindValue<VIVectorListOfIntegersValue>(pElement, nAttributeId);
    if (!list) return false;
    nCount = list->GetCount();
    for (int i = 0; i < nCount && i < 2; ++i) values[i] = list->GetAt(i);
  }
  if (nCount <= 0) return false;
  dX = values[0];
  // The count is the list's full length, not the two numbers copied: 3 gives (3, 3), 3 5 gives (3,
  // 5), and 3 5 7 counts three and gives (3, 3).
  dY = nCount == 2 ? values[1] : values[0];
  return true;
}

bool ReadColor(VIVectorObject* pElement, int nAttributeId, std::uint32_t& nColor) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (!property) return false;
  // Black is set before the value is examined, so a property that is present without a usable
  // colour still answers true.
  nColor = 0;
  if (TComPtr<VIVectorColorValue> colour = KQueryCurrentValue<VIVectorColorValue>(property.Get())) {
    nColor = colour->GetColor() & 0xFFFFFFu;
  } else if (KQueryCurrentValue<VIVectorCurrentColorValue>(property.Get())) {
    // The style has to be collected from the ancestors, since the element itself may not set the
    // colour. If the slot holds no colour value, black remains.
    SVectorStyleTable style;
    pElement->CollectInheritedStyle(style);
    if (TComPtr<VIVectorColorValue> current = KQueryCurrentValue<VIVectorColorValue>(style.pSlots[kStyleColor]))
      nColor = current->GetColor() & 0xFFFFFFu;
  }
  return true;
}

int ReadNumbers(VIVectorObject* pElement, int nAttributeId, double* pOut, int nRoom) {
  TComPtr<VIVectorListOfNumbersValue> list = FindValue<VIVectorListOfNumbersValue>(pElement, nAttributeId);
  if (!list) return -1;
  const int nCount = list->GetCount();
  // Copying stops at nRoom but the full count is returned, so a caller can detect a list that is
  // too long: five numbers with room for two write two and answer 5.
  for (int i = 0; i < nCount && i < nRoom; ++i) pOut[i] = list->GetAt(i);
  return nCount;
}

CString ReadInput(VIVectorObject* pElement, int nAttributeId) {
  TComPtr<VIVectorEnumValue> value = FindValue<VIVectorEnumValue>(pElement, nAttributeId);
  return value ? value->GetKeyword() : CString();
}

CString ReadString(VIVectorObject* pElement, int nAttributeId) {
  TComPtr<VIVectorStringValue> value = FindValue<VIVectorStringValue>(pElement, nAttributeId);
  return value ? value->GetString() : CString();
}

}  // namespace filter_p
