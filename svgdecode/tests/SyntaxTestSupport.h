#pragma once
// Starts the factories the attribute classes need and parses one attribute the way the
// decoding element does: class by kind, a new property of the attribute id, then Parse.

#include <gtest/gtest.h>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/syntax/AttributeClasses.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"

namespace syntax_test {

class SyntaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
  }
};

// A new attribute of the kind (count 1, kind set), or null when the kind has no class.
inline CVectorXMLAttribute* CreateAttribute(EVAttributeType nKind) {
  const SXMLAttributeClass* pRow = KFindAttributeClass(nKind);
  CVectorXMLAttribute* pAttribute = pRow ? pRow->pfnCreate() : nullptr;
  if (pAttribute) pAttribute->SetKind(nKind);
  return pAttribute;
}

struct SParsed {
  int nResult = -1;
  TComPtr<VIVectorProperty> property;
  TComPtr<VIVectorValue> value;  // the property's value after the parse
};

// Parses text as the attribute named pszName of the given kind.
inline SParsed ParseAttribute(EVAttributeType nKind, const char* pszName, const char* pszText) {
  SParsed parsed;
  CVectorXMLAttribute* pAttribute = CreateAttribute(nKind);
  EXPECT_NE(pAttribute, nullptr) << "no class for kind " << nKind;
  if (!pAttribute) return parsed;
  const int nId = LookupAttributeId(pszName);
  EXPECT_NE(nId, 0) << pszName;
  CreateVectorProperty(parsed.property, nId);
  pAttribute->SetProperty(parsed.property.Get());
  parsed.nResult = pAttribute->ParseXML(CKWString(pszText));
  parsed.property->GetValue(parsed.value);
  pAttribute->Release();
  return parsed;
}

}  // namespace syntax_test
