// The fifteen keyword enumeration kinds: creation, keyword round trips, refusals, queries, and
// the comparison and copy rules of keyword values.

#include <gtest/gtest.h>

#include <vector>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorFillRuleValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"

namespace {

// Runs two parameterised tests over fifteen keyword kinds, then a few direct tests on single
// kinds. Each parameterised case creates its value through the factory by type id and sets
// keywords through the keyword interface, while the code is read from the object itself. A known
// keyword sets its code and reads back unchanged; a refused text drops the code to 0 instead of
// keeping the old one. Compare() works on codes, so order follows the numbers in the table of
// kinds.
struct SValueEnumKeyword {
  const char* pszKeyword;
  int nCode;
};

struct SValueEnumKind {
  const char* pszClass;
  VectorValueType nTypeId;
  VectorInterfaceId nOwnInterface;
  std::vector<SValueEnumKeyword> keywords;
};

// GoogleTest finds this by argument-dependent lookup and prints the class name for a case instead
// of the bytes of the struct.
void PrintTo(const SValueEnumKind& kind, std::ostream* os) { *os << kind.pszClass; }

class ValueEnumKinds : public ::testing::TestWithParam<SValueEnumKind> {
 protected:
  void SetUp() override {
    ASSERT_EQ(CVectorValueFactory::Create(), 0);
    CreateVectorValue(m_pValue, GetParam().nTypeId);
    ASSERT_TRUE(m_pValue);
    m_pKeyword.QueryFrom(m_pValue.Get());
    ASSERT_TRUE(m_pKeyword);
  }
  // The fixture's members outlive TearDown(), so without these two releases the value would go
  // away after the factory had been destroyed.
  void TearDown() override {
    m_pKeyword.Release();
    m_pValue.Release();
    CVectorValueFactory::Destroy();
  }
  // The code, whatever the kind's own interface.
  int Code() const { return dynamic_cast<const VVectorKeywordValue&>(*m_pValue.Get()).GetCode(); }

  // Both pointers hold the same object, which therefore has a reference count of 2 while a test
  // runs.
  TComPtr<VIVectorValue> m_pValue;
  TComPtr<VIVectorEnumValue> m_pKeyword;
};

TEST_P(ValueEnumKinds, KeywordsRoundTripAndStrangersAreRefused) {
  const SValueEnumKind& kind = GetParam();
  EXPECT_EQ(m_pValue->GetValueType(), kind.nTypeId);
  EXPECT_EQ(Code(), 0);
  EXPECT_EQ(m_pKeyword->GetKeyword(), "");

  for (const SValueEnumKeyword& kw : kind.keywords) {
    EXPECT_TRUE(m_pKeyword->SetKeyword(kw.pszKeyword)) << kw.pszKeyword;
    EXPECT_EQ(Code(), kw.nCode) << kw.pszKeyword;
    EXPECT_EQ(m_pKeyword->GetKeyword(), kw.pszKeyword);
    // A second value given the same keyword must compare equal, which shows that equality rests on
    // content and not on identity.
    TComPtr<VIVectorValue> pOther;
    CreateVectorValue(pOther, kind.nTypeId);
    TComPtr<VIVectorEnumValue> pOtherKeyword;
    pOtherKeyword.QueryFrom(pOther.Get());
    pOtherKeyword->SetKeyword(kw.pszKeyword);
    EXPECT_EQ(m_pValue->Compare(pOther.Get()), 0);
  }
  for (const SValueEnumKeyword& kw : kind.keywords) {
    std::string capital(kw.pszKeyword);
    // Flipping bit 0x20 changes the case of an ASCII letter: "auto" becomes "Auto" and "sRGB"
    // becomes "SRGB".
    capital[0] = static_cast<char>(capital[0] ^ 0x20);
    for (const std::string& text : {capital, std::string(kw.pszKeyword) + " ", std::string()}) {
      // Restores a valid code before each refusal. Otherwise the 0 left by the previous text would
      // hide a refusal that failed to clear the code.
      m_pKeyword->SetKeyword(kw.pszKeyword);
      EXPECT_FALSE(m_pKeyword->SetKeyword(CString(text))) << "[" << text << "]";
      EXPECT_EQ(Code(), 0) << "[" << text << "]";
    }
  }
}

TEST_P(ValueEnumKinds, AnswersValueOwnAndKeywordInterfacesOnly) {
  const SValueEnumKind& kind = GetParam();
  for (VectorInterfaceId nId : {101, kind.nOwnInterface, 47, 0}) {
    void* p = m_pValue->QueryInterfaceById(nId);
    EXPECT_NE(p, nullptr) << nId;
    // A successful query adds a reference to the object, and the raw pointer does not give it
    // back. Without this release the count of 2 checked at the end would be wrong.
    if (p) m_pValue->Release();
  }
  // Another kind's interface (44 display, or 103 visibility for the display kind).
  const VectorInterfaceId nForeign = kind.nOwnInterface == 44 ? 103 : 44;
  EXPECT_EQ(m_pValue->QueryInterfaceById(nForeign), nullptr);
  EXPECT_EQ(m_pValue->GetReferenceCount(), 2);  // the holder and the keyword query
}

// A row holds the class name, type id, own interface id and the keywords with their codes. Type
// and interface ids are separate numberings: fill-rule is type 53 but interface 58. Codes need not
// follow the order of the words, as "nonzero" is 2 and "evenodd" is 1.
INSTANTIATE_TEST_SUITE_P(
    All, ValueEnumKinds,
    ::testing::Values(
    SValueEnumKind{"CVectorVisibilityValue", 108, 103, {{"visible", 1}, {"hidden", 2}, {"collapse", 3}, {"inherit", 4}}},
    SValueEnumKind{"CVectorDisplayValue", 41, 44, {{"inline", 1}, {"block", 2}, {"list-item", 3}, {"run-in", 4}, {"compact", 5}, {"marker", 6}, {"table", 7}, {"inline-table", 8}, {"table-row-group", 9}, {"table-header-group", 10}, {"table-footer-group", 11}, {"table-row", 12}, {"table-column-group", 13}, {"table-column", 14}, {"table-cell", 15}, {"table-caption", 16}, {"none", 17}, {"inherit", 18}}},
    SValueEnumKind{"CVectorFillRuleValue", 53, 58, {{"nonzero", 2}, {"evenodd", 1}, {"inherit", 3}}},
    SValueEnumKind{"CVectorClipRuleValue", 32, 36, {{"nonzero", 2}, {"evenodd", 1}, {"inherit", 3}}},
    SValueEnumKind{"CVectorEndCapTypeValue", 42, 46, {{"butt", 1}, {"square", 2}, {"round", 3}, {"inherit", 4}}},
    SValueEnumKind{"CVectorJoinTypeValue", 63, 70, {{"miter", 1}, {"round", 2}, {"bevel", 3}, {"inherit", 4}}},
    SValueEnumKind{"CVectorSpreadMethodValue", 86, 90, {{"pad", 1}, {"reflect", 2}, {"repeat", 3}}},
    SValueEnumKind{"CVectorShapeRenderingMethodValue", 85, 89, {{"auto", 1}, {"optimizeSpeed", 2}, {"crispEdges", 3}, {"geometricPrecision", 4}, {"inherit", 5}}},
    SValueEnumKind{"CVectorColorRenderingMethodValue", 35, 40, {{"auto", 1}, {"optimizeSpeed", 2}, {"optimizeQuality", 3}, {"inherit", 4}}},
    SValueEnumKind{"CVectorColorInterpolationMethodValue", 34, 39, {{"auto", 1}, {"sRGB", 2}, {"linearRGB", 3}, {"inherit", 4}}},
    SValueEnumKind{"CVectorTextRenderingMethodValue", 101, 96, {{"auto", 1}, {"optimizeSpeed", 2}, {"optimizeLegibility", 3}, {"geometricPrecision", 4}, {"inherit", 5}}},
    SValueEnumKind{"CVectorImageRenderingMethodValue", 60, 67, {{"auto", 1}, {"optimizeSpeed", 2}, {"optimizeQuality", 3}, {"inherit", 4}}},
    SValueEnumKind{"CVectorMarkerUnitsValue", 74, 80, {{"strokeWidth", 1}, {"userSpaceOnUse", 2}}},
    SValueEnumKind{"CVectorUnitSpaceValue", 104, 99, {{"userSpaceOnUse", 1}, {"objectBoundingBox", 2}}},
    SValueEnumKind{"CVectorControlTypeValue", 36, 41, {{"numericedit", 1}, {"rotation", 2}}}));

TEST(ValueEnumVisibility, HiddenAndItsMisspellings) {
  CVectorVisibilityValue* pValue = new CVectorVisibilityValue;
  EXPECT_TRUE(pValue->SetKeyword("hidden"));
  EXPECT_EQ(pValue->GetValue(), 2);
  for (const char* pszText : {"Hidden", "hidden "}) {
    // Sets a valid keyword first, so that the 0 read afterwards proves the refusal cleared it.
    EXPECT_TRUE(pValue->SetKeyword("visible"));
    EXPECT_FALSE(pValue->SetKeyword(pszText));
    EXPECT_EQ(pValue->GetValue(), 0);  // "visible" is not kept
  }
  pValue->Release();
}

TEST(ValueEnumVisibility, UnnamedCodesAreKeptAndOrderedByNumber) {
  TComPtr<CVectorVisibilityValue> pNine, pInherit, pCollapse, pHidden;
  for (auto* p : {&pNine, &pInherit, &pCollapse, &pHidden}) p->Attach(new CVectorVisibilityValue);
  // SetValue() does not check its argument: 9 lies outside the named codes 1 to 4, is kept, and
  // has empty text as its keyword.
  pNine->SetValue(9);
  pInherit->SetKeyword("inherit");
  pCollapse->SetKeyword("collapse");
  pHidden->SetKeyword("hidden");
  EXPECT_EQ(pNine->GetValue(), 9);
  EXPECT_EQ(pNine->GetKeyword(), "");
  // The unnamed 9 is still greater than "inherit", which is 4, because the numbers alone are
  // compared.
  EXPECT_EQ(pNine->Compare(pInherit.Get()), 1);
  EXPECT_EQ(pCollapse->Compare(pHidden.Get()), 1);
  EXPECT_EQ(pHidden->Compare(pCollapse.Get()), -1);
  EXPECT_TRUE(pHidden->IsLess(pCollapse.Get()));
}

TEST(ValueEnumOrder, CodesNotMeaningsDecide) {
  TComPtr<CVectorFillRuleValue> pEvenOdd, pNonZero;
  pEvenOdd.Attach(new CVectorFillRuleValue);
  pNonZero.Attach(new CVectorFillRuleValue);
  pEvenOdd->SetKeyword("evenodd");
  pNonZero->SetKeyword("nonzero");
  // "evenodd" is 1 and "nonzero" is 2, so "evenodd" comes first although the table lists it
  // second.
  EXPECT_EQ(pEvenOdd->Compare(pNonZero.Get()), -1);
  EXPECT_EQ(pNonZero->GetValue(), 2);
}

TEST(ValueEnumClone, JoinCloneIsEqualAndIndependent) {
  TComPtr<CVectorJoinTypeValue> pJoin;
  pJoin.Attach(new CVectorJoinTypeValue);
  pJoin->SetKeyword("bevel");
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pJoin->Clone());
  TComPtr<VIVectorJoinTypeValue> pCloneJoin;
  // Finding the join interface shows that the clone kept its kind. The query also adds the second
  // reference counted at the end of the test.
  pCloneJoin.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCloneJoin);
  EXPECT_EQ(pCloneJoin->GetValue(), 3);
  EXPECT_EQ(pClone->Compare(pJoin.Get()), 0);
  pCloneJoin->SetValue(1);
  EXPECT_EQ(pJoin->GetValue(), 3);
  EXPECT_EQ(pClone->GetReferenceCount(), 2);  // the two holders of the one clone
}

}  // namespace
