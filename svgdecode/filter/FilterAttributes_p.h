#pragma once
// How a filter element reads an attribute: the property of the id from the element's lists
// (kinds 1, 0, 4 in that order), its value as the interface of the expected kind. An absent
// attribute or a value of another kind reads nothing and leaves the caller's default.

#include <cstdint>

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

namespace filter_p {

template <class TValue>
TComPtr<TValue> FindValue(VIVectorObject* pElement, int nAttributeId) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  return KQueryPropertyValue<TValue>(property.Get());
}

// The code of a keyword value of interface TKeyword (GetValue); false when absent.
template <class TKeyword>
bool ReadCode(VIVectorObject* pElement, int nAttributeId, int& nCode) {
  TComPtr<TKeyword> value = FindValue<TKeyword>(pElement, nAttributeId);
  if (!value) return false;
  nCode = value->GetValue();
  return true;
}

bool ReadReal(VIVectorObject* pElement, int nAttributeId, double& dValue);
// A number given as a real or an integer value.
bool ReadNumber(VIVectorObject* pElement, int nAttributeId, double& dValue);
bool ReadInteger(VIVectorObject* pElement, int nAttributeId, int& nValue);
bool ReadBool(VIVectorObject* pElement, int nAttributeId, bool& bValue);
// A number pair from a list of numbers or integers: one number for both, two for x and y,
// three or more the first for both. False (nothing written) when absent or empty.
bool ReadPair(VIVectorObject* pElement, int nAttributeId, double& dX, double& dY);
// A colour attribute (red in the low byte): the colour given, or for currentColor the "color"
// in effect at the element (from its ancestors down to it), else black. False when absent.
bool ReadColor(VIVectorObject* pElement, int nAttributeId, std::uint32_t& nColor);
// Copies at most nRoom numbers of a list into pOut and answers how many the list holds; -1
// when the attribute is absent.
int ReadNumbers(VIVectorObject* pElement, int nAttributeId, double* pOut, int nRoom);
// The keyword text of in or in2 (a standard input or a result name); empty when absent.
CString ReadInput(VIVectorObject* pElement, int nAttributeId);
// The text of a string attribute (result); empty when absent.
CString ReadString(VIVectorObject* pElement, int nAttributeId);

}  // namespace filter_p
