#pragma once
// Element tests that draw: the recording render engine of the tree tests, setters for the
// attributes the viewport, instance, marker and pattern classes read, and a drawn stand-in for
// the shapes, whose classes live elsewhere.

#include <vector>

#include "geometry/CKTransform.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/tests/ElementTestSupport.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace element_test {

using tree_test::CRecordingEngine;
using tree_test::Map;

// A drawn shape (a rect unless told otherwise) that draws nothing but its children.
inline TComPtr<VIVectorObject> MakeShape(EVObjectType nType = kTypeRect) { return tree_test::MakeElement(nType); }

inline void SetLength(VIVectorObject* p, int nAttributeId, double dValue, int nUnit = kUnitNone) {
  tree_test::AddValueProperty<VIVectorLengthValue>(p, nAttributeId, CVectorLengthValue::kTypeId)
      ->SetLength(dValue, nUnit);
}

inline void SetCoordinate(VIVectorObject* p, int nAttributeId, double dValue, int nUnit = kUnitNone) {
  tree_test::AddValueProperty<VIVectorCoordinateValue>(p, nAttributeId, CVectorCoordinateValue::kTypeId)
      ->SetLength(dValue, nUnit);
}

inline void SetNumbers(VIVectorObject* p, int nAttributeId, std::vector<double> numbers) {
  auto list = tree_test::AddValueProperty<VIVectorListOfNumbersValue>(p, nAttributeId,
                                                                    CVectorListOfNumbersValue::kTypeId);
  for (double d : numbers) list->InsertAt(list->GetCount(), d);
}

inline void SetReal(VIVectorObject* p, int nAttributeId, double dValue) {
  tree_test::AddValueProperty<VIVectorRealValue>(p, nAttributeId, CVectorRealValue::kTypeId)->SetValue(dValue);
}

inline void SetString(VIVectorObject* p, int nAttributeId, const char* pszText) {
  tree_test::AddValueProperty<VIVectorStringValue>(p, nAttributeId, CVectorStringValue::kTypeId)->SetString(pszText);
}

inline void SetScale(VIVectorObject* p, double sx, double sy) {
  CKTransform item;
  item.SetScale(sx, sy);
  tree_test::AddValueProperty<VIVectorTransformValue>(p, kAttrTransform, CVectorTransformValue::kTypeId)
      ->Initialize(item);
}

// xlink:href bound to the element, as a resolved "#id" reference is.
inline void SetHref(VIVectorObject* p, VIVectorObject* pTarget) {
  tree_test::AddValueProperty<VIVectorURIValue>(p, kAttrXlinkHref, CVectorURIValue::kTypeId)
      ->SetObjectReference(pTarget);
}

inline VIVectorRender* RenderOf(VIVectorObject* p) { return tree_test::RenderOf(p); }

// The elements drawn, in order.
inline std::vector<VIVectorRender*> Drawn(const CRecordingEngine& engine) {
  std::vector<VIVectorRender*> drawn;
  for (const auto& call : engine.draws) drawn.push_back(call.pObject);
  return drawn;
}

// The transform the element was drawn with (its first drawing); the identity if it was not.
inline CKMatrix3x3 DrawnMatrix(const CRecordingEngine& engine, VIVectorObject* pElement) {
  for (const auto& call : engine.draws)
    if (call.pObject == RenderOf(pElement)) return call.matrix;
  ADD_FAILURE() << "not drawn";
  return CKMatrix3x3();
}

inline void ExpectPoint(const CKPoint& actual, double x, double y, const char* pszWhat) {
  EXPECT_NEAR(actual.x, x, 1e-9) << pszWhat;
  EXPECT_NEAR(actual.y, y, 1e-9) << pszWhat;
}

}  // namespace element_test
