#pragma once
// Starts the factories the attribute classes need and parses one attribute the way the
// decoding element does: class by kind, a new property of the attribute id, then Parse.

#include <gtest/gtest.h>

#include <vector>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/syntax/AttributeClasses.h"
#include "svgdecode/syntax/CVectorObjectIdMap.h"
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

// The owner of attributes under test: an id map of its own and the forward references it is
// given, which ResolveAll runs as the end of the svg element does.
class CTestOwner : public CVectorXMLElement {
 public:
  TComPtr<VIVectorObject> LookupId(const CString& strId) override { return ids.Lookup(strId); }
  void AddForwardReference(VVectorXMLFwdRef* pReference) override {
    pReference->Retain();
    waiting.push_back(pReference);
  }
  // Resolves every waiting reference once; the codes in order.
  std::vector<int> ResolveAll() {
    std::vector<int> codes;
    for (VVectorXMLFwdRef* pReference : waiting) {
      codes.push_back(pReference->Resolve());
      pReference->Release();
    }
    waiting.clear();
    return codes;
  }

  CVectorObjectIdMap ids;
  std::vector<VVectorXMLFwdRef*> waiting;

 protected:
  ~CTestOwner() override {
    for (VVectorXMLFwdRef* pReference : waiting) pReference->Release();
  }
};

// Parses text as the attribute named pszName of the given kind, owned by pOwner when given.
inline SParsed ParseAttribute(EVAttributeType nKind, const char* pszName, const char* pszText,
                              CVectorXMLElement* pOwner = nullptr) {
  SParsed parsed;
  CVectorXMLAttribute* pAttribute = CreateAttribute(nKind);
  EXPECT_NE(pAttribute, nullptr) << "no class for kind " << nKind;
  if (!pAttribute) return parsed;
  const int nId = LookupAttributeId(pszName);
  EXPECT_NE(nId, 0) << pszName;
  CreateVectorProperty(parsed.property, nId);
  pAttribute->SetProperty(parsed.property.Get());
  pAttribute->SetOwnerElement(pOwner);
  parsed.nResult = pAttribute->ParseXML(CKWString(pszText));
  parsed.property->GetValue(parsed.value);
  pAttribute->Release();
  return parsed;
}

}  // namespace syntax_test
