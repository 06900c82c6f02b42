// Every keyword kind: the enumerations of the painting and rendering properties, the animation
// elements, the filter primitives and the font and text properties. Each keyword of each table,
// the code of a value without keyword, refusals, clones, order and queries, created through the
// value factory.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorAnimAccumulateModeValue.h"
#include "svgdecode/values/CVectorAnimAdditiveModeValue.h"
#include "svgdecode/values/CVectorAnimCalcModeValue.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorFeDisplacementMapChSelectorValue.h"
#include "svgdecode/values/CVectorFillRuleValue.h"
#include "svgdecode/values/CVectorFontStyleValue.h"
#include "svgdecode/values/CVectorFontWeightValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"

namespace ValueKeywordKindsTest_cpp {

namespace {

// Puts the rows of four tables through two parameterised tests, then checks single cases by hand.
// For each parameterised case the fixture registers the kinds, creates the factory and makes one
// value by type id, held both as a value and through its keyword interface. Keywords are set
// through that interface, and the code is read from the object behind it. Each row also gives the
// code of a value without a keyword, 0 or -1 depending on the group. A refused text falls back to
// that code, and values of one kind are ordered by code.
struct SKeyword {
  const char* pszKeyword;
  int nCode;
};

// One parameter of the suite. The keyword list must not be empty, because the clone test calls
// back() on it. Its last entry should have a code other than that of the value it is compared
// with, since the test expects -1 or 1 and not 0.
struct SKeywordKind {
  const char* pszClass;
  VectorValueType nTypeId;
  VectorInterfaceId nOwnInterface;
  int nNoKeywordCode;  // of a new value and after a failed SetKeyword
  std::vector<SKeyword> keywords;
};

// Gives GoogleTest a readable name for the parameter; it finds this function through the namespace
// of the type.
void PrintTo(const SKeywordKind& kind, std::ostream* os) { *os << kind.pszClass; }

class ValueKeywordKinds : public ::testing::TestWithParam<SKeywordKind> {
 protected:
  void SetUp() override {
    // Registration comes before the factory is created and before the first value is requested by
    // type id. SetUp() runs for every case, so this call is repeated each time.
    KRegisterKeywordAndTimingKinds();
    ASSERT_EQ(CVectorValueFactory::Create(), 0);
    m_pValue = New();
    ASSERT_TRUE(m_pValue);
    m_pKeyword.QueryFrom(m_pValue.Get());
    ASSERT_TRUE(m_pKeyword);
  }
  // Drops both references while the factory still exists; left to the fixture's destructor, the
  // value would outlive it.
  void TearDown() override {
    m_pKeyword.Release();
    m_pValue.Release();
    CVectorValueFactory::Destroy();
  }
  // Makes a fresh value of the kind under test through the factory. It serves the fixture's own
  // value and the second operands of the comparisons, so both sides are built the same way.
  TComPtr<VIVectorValue> New() const {
    TComPtr<VIVectorValue> p;
    CreateVectorValue(p, GetParam().nTypeId);
    return p;
  }
  // The cast is to a reference, so an object that is not a keyword value throws std::bad_cast
  // instead of yielding a wrong code.
  static int Code(VIVectorValue* p) { return dynamic_cast<const VVectorKeywordValue&>(*p).GetCode(); }

  TComPtr<VIVectorValue> m_pValue;
  TComPtr<VIVectorEnumValue> m_pKeyword;
};

TEST_P(ValueKeywordKinds, EveryKeywordRoundTripsAndOthersFail) {
  const SKeywordKind& kind = GetParam();
  EXPECT_EQ(kind.nTypeId, m_pValue->GetValueType());
  // A new value must already have the no-keyword code, before any call to SetKeyword().
  EXPECT_EQ(kind.nNoKeywordCode, Code(m_pValue.Get()));

  for (const SKeyword& kw : kind.keywords) {
    EXPECT_TRUE(m_pKeyword->SetKeyword(kw.pszKeyword)) << kw.pszKeyword;
    EXPECT_EQ(kw.nCode, Code(m_pValue.Get())) << kw.pszKeyword;
    EXPECT_EQ(CString(kw.pszKeyword), m_pKeyword->GetKeyword());
    // An independently created value with the same keyword must compare equal, so equality cannot
    // rest on both sides being one object.
    TComPtr<VIVectorValue> pOther = New();
    TComPtr<VIVectorEnumValue> pOtherKeyword;
    pOtherKeyword.QueryFrom(pOther.Get());
    pOtherKeyword->SetKeyword(kw.pszKeyword);
    EXPECT_EQ(0, m_pValue->Compare(pOther.Get())) << kw.pszKeyword;
  }
  // Wrong case, a trailing blank, the empty text and a keyword of another table all fail and
  // leave the no-keyword code, whatever the value held before.
  for (const SKeyword& kw : kind.keywords) {
    std::string capital = kw.pszKeyword;
    // Flips the case of an ASCII letter, so "R" becomes "r". For a digit it gives a control
    // character, as the 0x31 that starts "100" becomes 0x11, and that text is no keyword either.
    capital[0] = static_cast<char>(capital[0] ^ 0x20);
    // The last text is one character longer than "whenNotActive" of the restart kind, so a lookup
    // that matched by prefix would be caught there.
    for (const std::string& text :
         {capital, std::string(kw.pszKeyword) + " ", std::string(), std::string("whenNotActive1")}) {
      // Sets the valid keyword again for every text. The previous refusal left the no-keyword
      // code, and without this step the later rounds would pass even if a refusal changed nothing.
      m_pKeyword->SetKeyword(kw.pszKeyword);
      EXPECT_FALSE(m_pKeyword->SetKeyword(CString(text))) << "[" << text << "]";
      EXPECT_EQ(kind.nNoKeywordCode, Code(m_pValue.Get())) << "[" << text << "]";
    }
  }
}

TEST_P(ValueKeywordKinds, CloneCompareAndQueries) {
  const SKeywordKind& kind = GetParam();
  // Uses the last keyword so that the clone has a code other than that of a new value; a clone
  // that lost its content would then compare unequal.
  m_pKeyword->SetKeyword(kind.keywords.back().pszKeyword);
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(m_pValue->Clone());
  ASSERT_TRUE(pClone);
  EXPECT_EQ(0, pClone->Compare(m_pValue.Get()));
  // The clone starts with a single reference, now owned by pClone, and shares no count with the
  // original.
  EXPECT_EQ(1, pClone->GetReferenceCount());

  // The first keyword against the last; a one-keyword kind's fresh value against its keyword.
  TComPtr<VIVectorValue> pFirst = New();
  TComPtr<VIVectorEnumValue> pFirstKeyword;
  pFirstKeyword.QueryFrom(pFirst.Get());
  if (kind.keywords.size() > 1) pFirstKeyword->SetKeyword(kind.keywords.front().pszKeyword);
  // Derives the expected order from the codes. For fill-rule the first keyword, "nonzero", is 2
  // and the last, "inherit", is 3, which gives -1. A kind with one keyword compares its fresh code
  // 0 with 1, also -1. Swapping the operands must flip the sign.
  const int nExpected = Code(pFirst.Get()) < kind.keywords.back().nCode ? -1 : 1;
  EXPECT_EQ(nExpected, pFirst->Compare(m_pValue.Get()));
  EXPECT_EQ(-nExpected, m_pValue->Compare(pFirst.Get()));
  // The clone is independent: changing it leaves the original.
  TComPtr<VIVectorEnumValue> pCloneKeyword;
  pCloneKeyword.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCloneKeyword);
  // The empty text is refused, so the clone falls to its no-keyword code while the original must
  // keep the code of the last keyword.
  pCloneKeyword->SetKeyword("");
  EXPECT_EQ(kind.keywords.back().nCode, Code(m_pValue.Get()));

  // Among the kinds tested here, the indefinite kind alone also answers interface 28; for the
  // others that query must return null.
  const bool bTrigger = kind.nTypeId == CVectorAnimIndefiniteValue::kTypeId;
  for (VectorInterfaceId nId : {0, 101, kind.nOwnInterface, 47, 28}) {
    void* p = m_pValue->QueryInterfaceById(nId);
    EXPECT_EQ(nId != 28 || bTrigger, p != nullptr) << nId;
    // Gives back the reference added by the query. A failed query adds none, so the count at the
    // end returns to 2.
    if (p) m_pValue->Release();
  }
  // Another kind's interface: 103 is the visibility kind's, 44 the display kind's.
  EXPECT_EQ(nullptr, m_pValue->QueryInterfaceById(kind.nOwnInterface == 103 ? 44 : 103));
  EXPECT_EQ(2, m_pValue->GetReferenceCount());  // the holder and the keyword query
}

// Codes start at 1 in this group, which leaves 0 free to mean no keyword. The codes are part of
// the expectation and need not follow the order of the words: "nonzero" is 2 and "evenodd" is 1.
INSTANTIATE_TEST_SUITE_P(
    Enumeration, ValueKeywordKinds,
    ::testing::Values(
        SKeywordKind{"CVectorVisibilityValue", 108, 103, 0, {{"visible", 1}, {"hidden", 2}, {"collapse", 3}, {"inherit", 4}}},
        SKeywordKind{"CVectorDisplayValue", 41, 44, 0, {{"inline", 1}, {"block", 2}, {"list-item", 3}, {"run-in", 4}, {"compact", 5}, {"marker", 6}, {"table", 7}, {"inline-table", 8}, {"table-row-group", 9}, {"table-header-group", 10}, {"table-footer-group", 11}, {"table-row", 12}, {"table-column-group", 13}, {"table-column", 14}, {"table-cell", 15}, {"table-caption", 16}, {"none", 17}, {"inherit", 18}}},
        SKeywordKind{"CVectorFillRuleValue", 53, 58, 0, {{"nonzero", 2}, {"evenodd", 1}, {"inherit", 3}}},
        SKeywordKind{"CVectorClipRuleValue", 32, 36, 0, {{"nonzero", 2}, {"evenodd", 1}, {"inherit", 3}}},
        SKeywordKind{"CVectorEndCapTypeValue", 42, 46, 0, {{"butt", 1}, {"square", 2}, {"round", 3}, {"inherit", 4}}},
        SKeywordKind{"CVectorJoinTypeValue", 63, 70, 0, {{"miter", 1}, {"round", 2}, {"bevel", 3}, {"inherit", 4}}},
        SKeywordKind{"CVectorSpreadMethodValue", 86, 90, 0, {{"pad", 1}, {"reflect", 2}, {"repeat", 3}}},
        SKeywordKind{"CVectorShapeRenderingMethodValue", 85, 89, 0, {{"auto", 1}, {"optimizeSpeed", 2}, {"crispEdges", 3}, {"geometricPrecision", 4}, {"inherit", 5}}},
        SKeywordKind{"CVectorColorRenderingMethodValue", 35, 40, 0, {{"auto", 1}, {"optimizeSpeed", 2}, {"optimizeQuality", 3}, {"inherit", 4}}},
        SKeywordKind{"CVectorColorInterpolationMethodValue", 34, 39, 0, {{"auto", 1}, {"sRGB", 2}, {"linearRGB", 3}, {"inherit", 4}}},
        SKeywordKind{"CVectorTextRenderingMethodValue", 101, 96, 0, {{"auto", 1}, {"optimizeSpeed", 2}, {"optimizeLegibility", 3}, {"geometricPrecision", 4}, {"inherit", 5}}},
        SKeywordKind{"CVectorImageRenderingMethodValue", 60, 67, 0, {{"auto", 1}, {"optimizeSpeed", 2}, {"optimizeQuality", 3}, {"inherit", 4}}},
        SKeywordKind{"CVectorMarkerUnitsValue", 74, 80, 0, {{"strokeWidth", 1}, {"userSpaceOnUse", 2}}},
        SKeywordKind{"CVectorUnitSpaceValue", 104, 99, 0, {{"userSpaceOnUse", 1}, {"objectBoundingBox", 2}}},
        SKeywordKind{"CVectorControlTypeValue", 36, 41, 0, {{"numericedit", 1}, {"rotation", 2}}}));

// These codes also start at 1, with 0 for no keyword. Three of the kinds have a single keyword and
// therefore take the fresh-value branch of the comparison test.
INSTANTIATE_TEST_SUITE_P(
    Animation, ValueKeywordKinds,
    ::testing::Values(
        SKeywordKind{"CVectorAnimAccumulateModeValue", 4, 9, 0, {{"none", 1}, {"sum", 2}}},
        SKeywordKind{"CVectorAnimAdditiveModeValue", 5, 10, 0, {{"replace", 1}, {"sum", 2}}},
        SKeywordKind{"CVectorAnimCalcModeValue", 7, 13, 0,
                     {{"discrete", 1}, {"linear", 2}, {"paced", 3}, {"spline", 4}}},
        SKeywordKind{"CVectorAnimFillModeValue", 10, 16, 0, {{"remove", 1}, {"freeze", 2}}},
        SKeywordKind{"CVectorAnimIndefiniteValue", 11, 17, 0, {{"indefinite", 1}}},
        SKeywordKind{"CVectorAnimMediaDurValue", 12, 18, 0, {{"media", 1}}},
        SKeywordKind{"CVectorAnimOriginTypeValue", 15, 21, 0, {{"default", 1}}},
        SKeywordKind{"CVectorAnimRestartModeValue", 17, 23, 0,
                     {{"always", 1}, {"never", 2}, {"whenNotActive", 3}}},
        SKeywordKind{"CVectorAnimRotateModeValue", 18, 24, 0, {{"auto", 1}, {"auto-reverse", 2}}},
        SKeywordKind{"CVectorAnimTransformTypeValue", 23, 29, 0,
                     {{"translate", 1}, {"scale", 2}, {"rotate", 3}, {"skewX", 4}, {"skewY", 5}}}));

// The first keyword has code 0 in this group, so a value without a keyword needs a code outside
// the list and uses -1.
INSTANTIATE_TEST_SUITE_P(
    FilterPrimitive, ValueKeywordKinds,
    ::testing::Values(
        SKeywordKind{"CVectorFeBlendModeValue", 43, 48, -1,
                     {{"normal", 0}, {"multiply", 1}, {"screen", 2}, {"darken", 3}, {"lighten", 4}}},
        SKeywordKind{"CVectorFeColorMatrixModeValue", 44, 49, -1,
                     {{"matrix", 0}, {"saturate", 1}, {"hueRotate", 2}, {"luminanceToAlpha", 3}}},
        SKeywordKind{"CVectorFeComponentTransferModeValue", 45, 50, -1,
                     {{"identity", 0}, {"table", 1}, {"linear", 2}, {"gamma", 3}, {"discrete", 4}}},
        SKeywordKind{"CVectorFeCompositeOpValue", 46, 51, -1,
                     {{"over", 0}, {"in", 1}, {"atop", 2}, {"out", 3}, {"xor", 4}, {"arithmetic", 5}}},
        SKeywordKind{"CVectorFeConvolveMatrixEdgeModeValue", 47, 52, -1,
                     {{"none", 0}, {"duplicate", 1}, {"wrap", 2}}},
        SKeywordKind{"CVectorFeDisplacementMapChSelectorValue", 48, 53, -1,
                     {{"R", 0}, {"G", 1}, {"B", 2}, {"A", 3}}},
        SKeywordKind{"CVectorFeMorphologyOpValue", 50, 55, -1, {{"dilate", 0}, {"erode", 1}}},
        SKeywordKind{"CVectorFeTurbulenceStitchTilesValue", 51, 56, -1, {{"stitch", 0}, {"noStitch", 1}}},
        SKeywordKind{"CVectorFeTurbulenceTypeValue", 52, 57, -1, {{"fractalNoise", 0}, {"turbulence", 1}}}));

// Here 0 is both the code of the first keyword and the one left by a refusal, so the code alone
// cannot tell a refused text from "normal", "auto" or whichever word comes first. Callers have to
// look at the result of SetKeyword(). The numeric weights are keywords too, with codes by
// position: "100" is 4 and "900" is 12.
INSTANTIATE_TEST_SUITE_P(
    FontAndText, ValueKeywordKinds,
    ::testing::Values(
        SKeywordKind{"CVectorFontStyleValue", 56, 62, 0,
                     {{"normal", 0}, {"italic", 1}, {"oblique", 2}, {"inherit", 3}}},
        SKeywordKind{"CVectorFontVariantValue", 57, 63, 0, {{"normal", 0}, {"small-caps", 1}, {"inherit", 2}}},
        SKeywordKind{"CVectorFontWeightValue", 58, 64, 0,
                     {{"normal", 0}, {"bold", 1}, {"bolder", 2}, {"lighter", 3}, {"100", 4}, {"200", 5},
                      {"300", 6}, {"400", 7}, {"500", 8}, {"600", 9}, {"700", 10}, {"800", 11}, {"900", 12},
                      {"inherit", 13}}},
        SKeywordKind{"CVectorFontStretchValue", 55, 61, 0,
                     {{"normal", 0}, {"wider", 1}, {"narrower", 2}, {"ultra-condensed", 3},
                      {"extra-condensed", 4}, {"condensed", 5}, {"semi-condensed", 6}, {"semi-expanded", 7},
                      {"expanded", 8}, {"extra-expanded", 9}, {"ultra-expanded", 10}, {"inherit", 11}}},
        SKeywordKind{"CVectorTextDecorationValue", 97, 153, 0,
                     {{"none", 0}, {"underline", 1}, {"overline", 2}, {"line-through", 3}, {"blink", 4},
                      {"inherit", 5}}},
        SKeywordKind{"CVectorTextAnchorValue", 93, 149, 0,
                     {{"start", 0}, {"middle", 1}, {"end", 2}, {"inherit", 3}}},
        SKeywordKind{"CVectorTextDominantBaselineValue", 94, 150, 0,
                     {{"auto", 0}, {"use-script", 1}, {"no-change", 2}, {"reset-size", 3}, {"alphabetic", 4},
                      {"hanging", 5}, {"ideographic", 6}, {"mathematical", 7}, {"central", 8}, {"middle", 9},
                      {"text-after-edge", 10}, {"text-before-edge", 11}, {"text-top", 12},
                      {"text-bottom", 13}, {"inherit", 14}}},
        SKeywordKind{"CVectorTextAlignmentBaselineValue", 95, 151, 0,
                     {{"auto", 0}, {"baseline", 1}, {"before-edge", 2}, {"text-before-edge", 3}, {"middle", 4},
                      {"after-edge", 5}, {"text-after-edge", 6}, {"alphabetic", 7}, {"hanging", 8},
                      {"ideographic", 9}, {"mathematical", 10}, {"inherit", 11}}},
        SKeywordKind{"CVectorTextBaselineShiftValue", 96, 152, 0,
                     {{"baseline", 0}, {"sub", 1}, {"super", 2}, {"inherit", 3}}},
        SKeywordKind{"CVectorKerningValue", 64, 71, 0, {{"auto", 0}, {"inherit", 1}}},
        SKeywordKind{"CVectorLetterSpacingValue", 66, 73, 0, {{"normal", 0}, {"inherit", 1}}},
        SKeywordKind{"CVectorWordSpacingValue", 112, 161, 0, {{"normal", 0}, {"inherit", 1}}}));

// Builds a value of a concrete class with new, without factory or registration, so that GetValue()
// and SetValue() can be called on it directly. A null keyword leaves the value as constructed. The
// result of SetKeyword() is not checked, so a misspelled word here gives a value with the
// no-keyword code.
template <class TValue>
TComPtr<TValue> Make(const char* pszKeyword = nullptr) {
  TComPtr<TValue> p;
  p.Attach(new TValue);
  if (pszKeyword) p->SetKeyword(pszKeyword);
  return p;
}

TEST(ValueKeywordCases, SharedWordsBelongToTheirKind) {
  // "sum" is 2 for both accumulate and additive; "Sum" fails even after "none".
  auto pAccumulate = Make<CVectorAnimAccumulateModeValue>();
  auto pAdditive = Make<CVectorAnimAdditiveModeValue>();
  EXPECT_TRUE(pAccumulate->SetKeyword("sum"));
  EXPECT_TRUE(pAdditive->SetKeyword("sum"));
  EXPECT_EQ(2, pAccumulate->GetValue());
  EXPECT_EQ(2, pAdditive->GetValue());
  pAccumulate->SetKeyword("none");
  EXPECT_FALSE(pAccumulate->SetKeyword("Sum"));
  EXPECT_EQ(0, pAccumulate->GetValue());
  // Same code, different kinds: never equal, never greater.
  pAccumulate->SetKeyword("sum");
  // Both hold code 2, yet each reports -1 against the other, because the kinds are told apart
  // before the codes could count as equal.
  EXPECT_EQ(-1, pAccumulate->Compare(pAdditive.Get()));
  EXPECT_EQ(-1, pAdditive->Compare(pAccumulate.Get()));

  auto pStyle = Make<CVectorFontStyleValue>("italic");
  // "bold" belongs to font-weight. The refusal discards "italic" and leaves 0, which in this kind
  // is "normal", so the keyword reads as a real word and not as empty text.
  EXPECT_FALSE(pStyle->SetKeyword("bold"));
  EXPECT_EQ(0, pStyle->GetValue());
  EXPECT_EQ(CString("normal"), pStyle->GetKeyword());

  auto pWeight = Make<CVectorFontWeightValue>();
  // Weights are matched as text and not as numbers: "400" gives its code 7, while "450" is not in
  // the list and falls to 0, the code of "normal".
  EXPECT_TRUE(pWeight->SetKeyword("400"));
  EXPECT_EQ(7, pWeight->GetValue());
  EXPECT_FALSE(pWeight->SetKeyword("450"));
  EXPECT_EQ(0, pWeight->GetValue());

  auto pChannel = Make<CVectorFeDisplacementMapChSelectorValue>("A");
  // Channel letters are case-sensitive, so "r" is refused and the former "A", code 3, is replaced
  // by -1.
  EXPECT_FALSE(pChannel->SetKeyword("r"));
  EXPECT_EQ(-1, pChannel->GetValue());
  // The missing keyword's -1 orders below "R", which is 0. The temporary from Make() lives until
  // the end of the full expression, so the raw pointer stays valid during the comparison.
  EXPECT_EQ(-1, pChannel->Compare(Make<CVectorFeDisplacementMapChSelectorValue>("R").Get()));
}

TEST(ValueKeywordCases, UnnamedCodesAndOrderByCode) {
  auto pCalc = Make<CVectorAnimCalcModeValue>();
  // SetValue() takes a code outside the table as it is. 9 has no name, so the keyword is empty,
  // and it orders above "spline", which is 4.
  pCalc->SetValue(9);
  EXPECT_EQ(9, pCalc->GetValue());
  EXPECT_EQ(CString(), pCalc->GetKeyword());
  EXPECT_EQ(1, pCalc->Compare(Make<CVectorAnimCalcModeValue>("spline").Get()));

  auto pFreeze = Make<CVectorAnimFillModeValue>("freeze");
  auto pRemove = Make<CVectorAnimFillModeValue>("remove");
  // "freeze" is 2 and "remove" is 1, so the result is 1 this way and -1 the other; IsGreater()
  // must agree with it.
  EXPECT_EQ(1, pFreeze->Compare(pRemove.Get()));
  EXPECT_EQ(-1, pRemove->Compare(pFreeze.Get()));
  EXPECT_TRUE(pFreeze->IsGreater(pRemove.Get()));

  auto pNine = Make<CVectorVisibilityValue>();
  pNine->SetValue(9);
  EXPECT_EQ(9, pNine->GetValue());
  // The same rule in another kind: the unnamed 9 is greater than the highest named code, 4 for
  // "inherit".
  EXPECT_EQ(1, pNine->Compare(Make<CVectorVisibilityValue>("inherit").Get()));

  // Codes, not meanings: "bold" (1) orders before "100" (4), evenodd (1) before nonzero (2).
  EXPECT_EQ(-1, Make<CVectorFontWeightValue>("bold")->Compare(Make<CVectorFontWeightValue>("100").Get()));
  EXPECT_EQ(-1, Make<CVectorFillRuleValue>("evenodd")->Compare(Make<CVectorFillRuleValue>("nonzero").Get()));
}

}  // namespace

}  // namespace ValueKeywordKindsTest_cpp
