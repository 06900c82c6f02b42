#pragma once
// Reading and writing the parts of a filter the editor works with: an element's filter
// reference, a primitive's result name and the names its inputs read.

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

// The filter the element's filter property refers to (any property list), or null.
TComPtr<VIVectorObject> GetElementFilter(VIVectorObject* pElement);
// Gives the element a filter property referring to the filter (attribute list), replacing the
// previous one, which is handed back; null and no change when the filter is not a filter.
TComPtr<VIVectorProperty> SetElementFilter(VIVectorObject* pElement, VIVectorObject* pFilter);
// A new filter property referring to the filter; null when it is not a filter.
TComPtr<VIVectorProperty> MakeFilterProperty(VIVectorObject* pFilter);
// The text of the primitive's result attribute; false when it has none.
bool GetResultName(VIVectorObject* pPrimitive, CString& strName);
// Sets in or in2 (or any input attribute) of the primitive to the name.
void SetPrimitiveInput(VIVectorObject* pPrimitive, int nAttributeId, const CString& strName);
// The name input number nIndex of the primitive reads: in and in2, or for a merge the in of its
// child number nIndex. False when there is no such input or it names nothing.
bool GetPrimitiveInputName(VIVectorObject* pPrimitive, int nIndex, CString& strName);
// Whether the element is one of the filter primitives the diagram shows.
bool IsFilterPrimitive(VIVectorObject* pElement);
// Puts the filter's primitives in an order the filter can run: each after the primitives whose
// results it reads (in, in2, a merge's nodes), otherwise in the order they have, so that the
// last stays last when nothing reads it. A primitive that reads its predecessor's result by
// having no in is given an explicit in naming it when the order gives it another predecessor.
// Other children keep their places.
void KOrderPrimitives(VIVectorObject* pFilter);
