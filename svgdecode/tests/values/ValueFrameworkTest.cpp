// The value framework: the kind table, the keyword tables' shape, and the shared value rules
// (comparison and copying across kinds, cloning).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorDisplayValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/ValueKinds.h"

namespace ValueFrameworkTest_cpp {

namespace {

// Pins down what the value kinds share: the table of 93 kinds, the keyword tables with their
// lookups, and the base rules for comparing, copying and cloning. A keyword table is a list of
// rows closed by one with a null keyword, and that closing row carries the code a failed lookup
// hands back. Values of different kinds compare unequal and copy nothing from one another, while a
// clone is a separate object of the same kind. Adding a kind or a table means updating the counts
// and shape rows here.
TEST(ValueFrameworkKinds, TableHoldsThe93KindsOnce) {
  int nCount = 0;
  const SVectorValueKind* pKinds = KGetValueKinds(nCount);
  ASSERT_EQ(nCount, 93);
  std::set<int> ids;
  std::set<std::string> classes;
  int nKeywordKinds = 0;
  for (int i = 0; i < nCount; ++i) {
    const SVectorValueKind& kind = pKinds[i];
    // insert() reports false for an id already in the set, so a duplicate type id fails here;
    // class names are checked the same way.
    EXPECT_TRUE(ids.insert(kind.nTypeId).second) << kind.nTypeId;
    EXPECT_TRUE(classes.insert(kind.pszClassName).second) << kind.pszClassName;
    EXPECT_GE(kind.nTypeId, 3);
    EXPECT_LE(kind.nTypeId, 112);
    // Compares addresses: the lookup must return the row of this very table, not a copy or another
    // row.
    EXPECT_EQ(KFindValueKind(kind.nTypeId), &kind);
    // Own interfaces are named, and are never the shared value or keyword interfaces.
    EXPECT_NE(KGetInterfaceName(kind.aOwnInterfaces[0]), nullptr) << kind.pszClassName;
    for (VectorInterfaceId nId : kind.aOwnInterfaces) {
      // Negative entries hold no interface and are skipped. The first entry may not be one of
      // them, since its name was required above.
      if (nId < 0) continue;
      EXPECT_NE(KGetInterfaceName(nId), nullptr) << kind.pszClassName;
      EXPECT_NE(nId, 101);
      EXPECT_NE(nId, 47);
    }
    if (kind.bKeyword) ++nKeywordKinds;
  }
  EXPECT_EQ(nKeywordKinds, 53);
  // The gaps in the numbering and some ids just outside it. The range 3 to 112 has 110 ids, of
  // which 17 are listed here as unused, which leaves the 93 kinds counted above.
  for (int nId : {0, 1, 2, 19, 22, 24, 26, 27, 59, 67, 68, 77, 84, 98, 99, 100, 102, 107, 110, 111, 113})
    EXPECT_EQ(KFindValueKind(nId), nullptr) << nId;
}

// The expected form of one keyword table. nEndCode is the code in the closing row, which a lookup
// returns when it finds nothing.
struct SValueTableShape {
  const char* pszClass;
  int nRows;
  int nMinCode;
  int nMaxCode;
  int nEndCode;
};

TEST(ValueFrameworkKeywordTables, EveryTableHasItsRowsAndEndRow) {
  // The rows stand in the order of the program's own list, since the loop pairs them by position.
  // In each row nRows equals nMaxCode - nMinCode + 1, for example 14 rows for codes 0 to 13 of
  // font-weight. With the checks for range and duplicates, this proves that the codes have no
  // gaps.
  const SValueTableShape aShapes[] = {
      {"CVectorClipRuleValue", 3, 1, 3, 0},
      {"CVectorColorInterpolationMethodValue", 4, 1, 4, 0},
      {"CVectorColorRenderingMethodValue", 4, 1, 4, 0},
      {"CVectorControlTypeValue", 2, 1, 2, 0},
      {"CVectorDisplayValue", 18, 1, 18, 0},
      {"CVectorEndCapTypeValue", 4, 1, 4, 0},
      {"CVectorFillRuleValue", 3, 1, 3, 0},
      {"CVectorImageRenderingMethodValue", 4, 1, 4, 0},
      {"CVectorJoinTypeValue", 4, 1, 4, 0},
      {"CVectorMarkerUnitsValue", 2, 1, 2, 0},
      {"CVectorShapeRenderingMethodValue", 5, 1, 5, 0},
      {"CVectorSpreadMethodValue", 3, 1, 3, 0},
      {"CVectorTextRenderingMethodValue", 5, 1, 5, 0},
      {"CVectorUnitSpaceValue", 2, 1, 2, 0},
      {"CVectorVisibilityValue", 4, 1, 4, 0},
      {"CVectorAnimAccumulateModeValue", 2, 1, 2, 0},
      {"CVectorAnimAdditiveModeValue", 2, 1, 2, 0},
      {"CVectorAnimCalcModeValue", 4, 1, 4, 0},
      {"CVectorAnimFillModeValue", 2, 1, 2, 0},
      {"CVectorAnimIndefiniteValue", 1, 1, 1, 0},
      {"CVectorAnimMediaDurValue", 1, 1, 1, 0},
      {"CVectorAnimOriginTypeValue", 1, 1, 1, 0},
      {"CVectorAnimRestartModeValue", 3, 1, 3, 0},
      {"CVectorAnimRotateModeValue", 2, 1, 2, 0},
      {"CVectorAnimTransformTypeValue", 5, 1, 5, 0},
      {"CVectorFeBlendModeValue", 5, 0, 4, -1},
      {"CVectorFeColorMatrixModeValue", 4, 0, 3, -1},
      {"CVectorFeComponentTransferModeValue", 5, 0, 4, -1},
      {"CVectorFeCompositeOpValue", 6, 0, 5, -1},
      {"CVectorFeConvolveMatrixEdgeModeValue", 3, 0, 2, -1},
      {"CVectorFeDisplacementMapChSelectorValue", 4, 0, 3, -1},
      {"CVectorFeMorphologyOpValue", 2, 0, 1, -1},
      {"CVectorFeTurbulenceStitchTilesValue", 2, 0, 1, -1},
      {"CVectorFeTurbulenceTypeValue", 2, 0, 1, -1},
      {"CVectorFeInputTypeValue", 6, 2, 7, 0},
      {"CVectorFontStyleValue", 4, 0, 3, 0},
      {"CVectorFontVariantValue", 3, 0, 2, 0},
      {"CVectorFontWeightValue", 14, 0, 13, 0},
      {"CVectorFontStretchValue", 12, 0, 11, 0},
      {"CVectorTextDecorationValue", 6, 0, 5, 0},
      {"CVectorTextAnchorValue", 4, 0, 3, 0},
      {"CVectorTextDominantBaselineValue", 15, 0, 14, 0},
      {"CVectorTextAlignmentBaselineValue", 12, 0, 11, 0},
      {"CVectorTextBaselineShiftValue", 4, 0, 3, 0},
      {"CVectorKerningValue", 2, 0, 1, 0},
      {"CVectorLetterSpacingValue", 2, 0, 1, 0},
      {"CVectorWordSpacingValue", 2, 0, 1, 0},
      {"CVectorCurrentColorValue", 1, 1, 1, 0},
      {"CVectorSwitchRequiredExtensionsValue", 1, 1, 1, 0},
      {"CVectorSwitchRequiredFeaturesValue", 2, 1, 2, 0},
      {"CVectorSwitchSystemLanguageValue", 2, 1, 2, 0},
      {"CVectorAttributeTypeValue", 3, 0, 2, 3},
  };
  int nCount = 0;
  const SKeywordTableInfo* pTables = KGetKeywordTables(nCount);
  // Has to be an ASSERT: the loop indexes aShapes with this count and would run past its end if
  // the program had more tables.
  ASSERT_EQ(nCount, 52);
  for (int i = 0; i < nCount; ++i) {
    const SValueTableShape& shape = aShapes[i];
    ASSERT_STREQ(pTables[i].pszValueClass, shape.pszClass);
    std::set<int> codes;
    std::set<std::string> keywords;
    int nRows = 0;
    const SKeywordEntry* pRow = pTables[i].pTable;
    // Stops at the null keyword, which leaves pRow on the closing row, so its code can be checked
    // after the loop.
    for (; pRow->keyword; ++pRow, ++nRows) {
      EXPECT_TRUE(codes.insert(pRow->code).second) << shape.pszClass;
      EXPECT_TRUE(keywords.insert(pRow->keyword).second) << shape.pszClass;
      EXPECT_GE(pRow->code, shape.nMinCode) << shape.pszClass;
      EXPECT_LE(pRow->code, shape.nMaxCode) << shape.pszClass;
    }
    EXPECT_EQ(nRows, shape.nRows) << shape.pszClass;
    EXPECT_EQ(pRow->code, shape.nEndCode) << shape.pszClass;
  }
}

TEST(ValueFrameworkKeywordTables, LookupsStopAtTheirOwnEndRow) {
  // -5 is not a code in these tables, so finding another number afterwards proves that the lookup
  // wrote its output, even on failure.
  int nCode = -5;
  EXPECT_TRUE(LookupIdByName("sum", nCode, g_aAnimAdditiveModeKeywords));
  EXPECT_EQ(nCode, 2);
  EXPECT_TRUE(LookupIdByName("sum", nCode, g_aAnimAccumulateModeKeywords));
  EXPECT_EQ(nCode, 2);
  // Words of the neighbouring font tables are not found in font-style; the end row's code,
  // "normal", comes back.
  for (const char* pszWord : {"bold", "small-caps", ""}) {
    nCode = -5;
    EXPECT_FALSE(LookupIdByName(pszWord, nCode, g_aFontStyleKeywords)) << pszWord;
    EXPECT_EQ(nCode, 0);
  }
  // The trailing blank is not trimmed, so the word is unknown and the end code 3 comes back, one
  // above the real codes 0 to 2.
  EXPECT_FALSE(LookupIdByName("CSS ", nCode, g_aAttributeTypeKeywords));
  EXPECT_EQ(nCode, 3);
  EXPECT_FALSE(LookupIdByName("", nCode, g_aFeBlendModeKeywords));
  EXPECT_EQ(nCode, -1);
  // The end row's code is not a name: looking up -1 here, or 0 in the visibility table, gives
  // null.
  EXPECT_EQ(LookupNameById(-1, g_aFeBlendModeKeywords), nullptr);
  EXPECT_EQ(LookupNameById(0, g_aVisibilityKeywords), nullptr);
  // The switch tables have a real row for the empty text, apart from the end row.
  EXPECT_TRUE(LookupIdByName("", nCode, g_aSwitchSystemLanguageKeywords));
  EXPECT_EQ(nCode, 1);
}

// Holds one value of each of two kinds, built with new, so these tests need no factory.
class ValueFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pVisibility.Attach(new CVectorVisibilityValue);
    m_pDisplay.Attach(new CVectorDisplayValue);
  }
  // Returning the common base type lets the tests call through the virtual interface and put both
  // kinds into pairs of one type.
  VIVectorUnknown* Visibility() { return m_pVisibility.Get(); }
  VIVectorUnknown* Display() { return m_pDisplay.Get(); }

  TComPtr<CVectorVisibilityValue> m_pVisibility;
  TComPtr<CVectorDisplayValue> m_pDisplay;
};

TEST_F(ValueFramework, DifferentKindsAreUnequalAndNeverGreater) {
  // Both values hold code 2, so the kind is their one difference.
  m_pVisibility->SetValue(2);
  m_pDisplay->SetValue(2);
  for (auto [pA, pB] : {std::pair{Visibility(), Display()}, std::pair{Display(), Visibility()}}) {
    EXPECT_EQ(pA->Compare(pB), -1);
    // Each value is less than the other, so IsLess() gives a usable order just within one kind.
    EXPECT_TRUE(pA->IsLess(pB));
    EXPECT_FALSE(pA->IsGreater(pB));
    EXPECT_FALSE(pA->IsEqual(pB));
  }
}

// An object of the model that is not a value.
class CValueFrameworkStranger final : public virtual VIVectorUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<>(this, riid, ppv);
  }
  // Minimal answers are enough, because the test passes the stranger as an argument and does not
  // compare or assign through it.
  VIVectorUnknown* Assign(VIVectorUnknown*) override { return this; }
  int Compare(VIVectorUnknown*) override { return -1; }
};

TEST_F(ValueFramework, ForeignObjectsCompareUnequalAndCopyNothing) {
  TComPtr<VIVectorUnknown> pStranger;
  pStranger.Attach(new CValueFrameworkStranger);
  m_pVisibility->SetValue(2);
  EXPECT_EQ(Visibility()->Compare(pStranger.Get()), -1);
  EXPECT_EQ(Visibility()->Compare(nullptr), -1);
  // The shared default that classes without content of their own keep.
  EXPECT_EQ(m_pVisibility->VVectorValue::Compare(pStranger.Get()), -1);
  // The qualified name bypasses the virtual override and reaches the shared default. That gives -1
  // for the display value and 0 for the visibility value itself.
  EXPECT_EQ(m_pVisibility->VVectorValue::Compare(Display()), -1);
  EXPECT_EQ(m_pVisibility->VVectorValue::Compare(Visibility()), 0);

  // Uses 5 so that any copy across kinds would show, as the visibility value must still hold 2
  // after all four attempts.
  m_pDisplay->SetValue(5);
  // Assign() returns its target even when it has copied nothing, so the result does not tell
  // whether a copy took place.
  EXPECT_EQ(Visibility()->Assign(Display()), Visibility());
  m_pVisibility->CopyValue(Display());
  Visibility()->CopyFrom(pStranger.Get());
  Visibility()->Assign(nullptr);
  EXPECT_EQ(m_pVisibility->GetValue(), 2);
}

TEST_F(ValueFramework, CloneIsAnIndependentEqualCopy) {
  m_pVisibility->SetValue(3);
  TComPtr<VIVectorValue> pClone;
  // The clone arrives with one reference, which Attach() takes over; the count of 1 below confirms
  // that nothing else holds it.
  pClone.Attach(m_pVisibility->CloneValue());
  ASSERT_TRUE(pClone);
  EXPECT_EQ(pClone->GetReferenceCount(), 1);
  EXPECT_EQ(pClone->GetValueType(), 108);
  EXPECT_EQ(pClone->Compare(Visibility()), 0);

  TComPtr<VIVectorVisibilityValue> pCloneVisibility;
  pCloneVisibility.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCloneVisibility);
  // Writes to the clone through its own interface; the original must keep its 3.
  pCloneVisibility->SetValue(1);
  EXPECT_EQ(m_pVisibility->GetValue(), 3);
}

}  // namespace

}  // namespace ValueFrameworkTest_cpp
