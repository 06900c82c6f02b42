#include "svgdecode/filter/FilterAttributes_p.h"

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

int ReadNumbers(VIVectorObject* pElement, int nAttributeId, double* pOut, int nRoom) {
  TComPtr<VIVectorListOfNumbersValue> list = FindValue<VIVectorListOfNumbersValue>(pElement, nAttributeId);
  if (!list) return -1;
  const int nCount = list->GetCount();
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
