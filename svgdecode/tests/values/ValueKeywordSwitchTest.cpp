// The conditional-processing values: the supported text, the empty text and any other text kept
// verbatim, and their comparison by text before code.

#include <gtest/gtest.h>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorSwitchRequiredExtensionsValue.h"
#include "svgdecode/values/CVectorSwitchRequiredFeaturesValue.h"
#include "svgdecode/values/CVectorSwitchSystemLanguageValue.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"

namespace ValueKeywordSwitchTest_cpp {

namespace {

// Conditional-processing values turn a text given to SetKeyword into a small code plus, where the
// code alone can't restore it, the kept text; GetKeyword rebuilds the original from the pair. The
// table test reaches the values through the factory by type id, so the factory has to be created
// before the first value and is destroyed after the last. The other two tests construct the
// classes directly and need no factory. They check how code and text move together or apart, and
// how Compare and Assign use both.
struct SSwitchCase {
  VectorValueType nTypeId;
  const char* pszText;
  int nCode;
  const char* pszKept;
};

TEST(ValueKeywordSwitch, TextsClassifyAndWriteBackUnchanged) {
  KRegisterKeywordAndTimingKinds();
  ASSERT_EQ(0, CVectorValueFactory::Create());
  // Code 1 is the empty text and 2 the supported one, which needs no kept copy; 3 is other text,
  // kept verbatim. Matching is exact, so "EN" and "en-US" both get 3 rather than the 2 of "en".
  // Type 90 has no fixed supported text: a non-empty string gets 2 and is still kept.
  const SSwitchCase cases[] = {
      {91, "org.w3c.svg.static", 2, ""},
      {91, "org.w3c.svg.static org.w3c.svg.animation", 3, "org.w3c.svg.static org.w3c.svg.animation"},
      {91, "", 1, ""},
      {92, "en", 2, ""},
      {92, "en-US", 3, "en-US"},
      {92, "EN", 3, "EN"},
      {92, "fr", 3, "fr"},
      {90, "", 1, ""},
      {90, "http://example.org/ext", 2, "http://example.org/ext"},
  };
  for (const SSwitchCase& c : cases) {
    TComPtr<VIVectorValue> pValue;
    CreateVectorValue(pValue, c.nTypeId);
    ASSERT_TRUE(pValue) << c.nTypeId;
    TComPtr<VIVectorEnumValue> pKeyword;
    pKeyword.QueryFrom(pValue.Get());
    ASSERT_TRUE(pKeyword);
    EXPECT_EQ(CString(), pKeyword->GetKeyword());  // a new value: code 0, no text
    EXPECT_TRUE(pKeyword->SetKeyword(c.pszText)) << c.pszText;
    EXPECT_EQ(CString(c.pszText), pKeyword->GetKeyword()) << c.pszText;
    // The cast to a reference throws when the created object is not a switch value, so a wrong
    // class for the type id can't pass unnoticed.
    EXPECT_EQ(c.nCode, dynamic_cast<const VVectorSwitchTestValue&>(*pValue.Get()).GetCode()) << c.pszText;
    TComPtr<VIVectorUnknown> pClone;
    pClone.Attach(pValue->Clone());
    EXPECT_EQ(0, pClone->Compare(pValue.Get())) << c.pszText;
  }
  CVectorValueFactory::Destroy();
}

TEST(ValueKeywordSwitch, CodesAndKeptTexts) {
  TComPtr<CVectorSwitchSystemLanguageValue> pLanguage;
  pLanguage.Attach(new CVectorSwitchSystemLanguageValue);
  EXPECT_EQ(0, pLanguage->GetValue());
  pLanguage->SetKeyword("en-US");
  EXPECT_EQ(3, pLanguage->GetValue());
  EXPECT_EQ(CString("en-US"), pLanguage->GetText());
  // A keyword empties the kept text.
  pLanguage->SetKeyword("en");
  EXPECT_EQ(2, pLanguage->GetValue());
  EXPECT_EQ(CString(), pLanguage->GetText());
  pLanguage->SetKeyword("");
  EXPECT_EQ(1, pLanguage->GetValue());
  EXPECT_EQ(CString(), pLanguage->GetKeyword());

  TComPtr<CVectorSwitchRequiredExtensionsValue> pExtensions;
  pExtensions.Attach(new CVectorSwitchRequiredExtensionsValue);
  pExtensions->SetKeyword("x");
  EXPECT_EQ(2, pExtensions->GetValue());

  // SetValue and SetText each leave the other field alone.
  TComPtr<CVectorSwitchRequiredFeaturesValue> pFeatures;
  pFeatures.Attach(new CVectorSwitchRequiredFeaturesValue);
  pFeatures->SetText("kept");
  // Code 2 answers with the fixed supported text and ignores "kept"; once the code is 3, the same
  // untouched field becomes the answer.
  pFeatures->SetValue(2);
  EXPECT_EQ(CString("org.w3c.svg.static"), pFeatures->GetKeyword());
  EXPECT_EQ(CString("kept"), pFeatures->GetText());
  pFeatures->SetValue(3);
  EXPECT_EQ(CString("kept"), pFeatures->GetKeyword());
}

TEST(ValueKeywordSwitch, CompareByTextThenCode) {
  auto make = [](const char* pszText) {
    TComPtr<CVectorSwitchSystemLanguageValue> p;
    p.Attach(new CVectorSwitchSystemLanguageValue);
    p->SetKeyword(pszText);
    return p;
  };
  // As code and kept text these are (3, "fr"), (3, "de"), (2, "") and (1, "").
  auto pFr = make("fr"), pDe = make("de"), pEn = make("en"), pEmpty = make("");
  EXPECT_EQ(1, pFr->Compare(pDe.Get()));
  EXPECT_EQ(-1, pDe->Compare(pFr.Get()));
  EXPECT_EQ(-1, pEn->Compare(pDe.Get()));  // no kept text sorts before "de"
  EXPECT_EQ(1, pDe->Compare(pEn.Get()));
  EXPECT_EQ(1, pEn->Compare(pEmpty.Get()));  // codes 2 and 1, both without text
  EXPECT_EQ(-1, pEmpty->Compare(pEn.Get()));
  // The temporary lives until the end of the full expression, so its raw pointer stays valid
  // during Compare.
  EXPECT_EQ(0, pFr->Compare(make("fr").Get()));

  // Another kind with the same code and text is unequal both ways, and copies nothing.
  TComPtr<CVectorSwitchRequiredFeaturesValue> pFeatures;
  pFeatures.Attach(new CVectorSwitchRequiredFeaturesValue);
  pFeatures->SetKeyword("fr");
  EXPECT_EQ(-1, pFeatures->Compare(pFr.Get()));
  EXPECT_EQ(-1, pFr->Compare(pFeatures.Get()));
  pEn->Assign(pFeatures.Get());
  EXPECT_EQ(2, pEn->GetValue());
  EXPECT_EQ(CString(), pEn->GetText());
  // With a source of the same kind, code and text are copied together: (2, "") becomes (3, "fr").
  pEn->Assign(pFr.Get());
  EXPECT_EQ(3, pEn->GetValue());
  EXPECT_EQ(CString("fr"), pEn->GetText());
}

}  // namespace

}  // namespace ValueKeywordSwitchTest_cpp
