// Font records from font properties: the first family of a list, weights, italic and
// underline.

#include <cstring>
#include <string>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/tests/ElementTestSupport.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/values/CVectorFontStyleValue.h"
#include "svgdecode/values/CVectorFontWeightValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTextDecorationValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace element_test {
namespace TextFontRecordTest_cpp {
namespace {

using tree_test::AddValueProperty;

// pszList is the font-family list handed in, pszFace the single face name expected back.
struct SFamilyCase {
  const char* pszList;
  const char* pszFace;
};

class FirstFontFamily : public ::testing::TestWithParam<SFamilyCase> {};

TEST_P(FirstFontFamily, CutsTrimsAndUnquotesOrFallsBack) {
  EXPECT_EQ(std::string(GetFirstFontFamily(CString(GetParam().pszList))), GetParam().pszFace);
}

// The list is cut at its first comma and trimmed before the quotes go, so spaces inside quotes
// survive: "' spaced '" gives " spaced ". The two quotes need not match. An empty first entry
// gives Arial, and so does a name of 32 characters, because lfFaceName has 32 places including the
// terminating zero; 31 characters still fit.
INSTANTIATE_TEST_SUITE_P(
    Lists, FirstFontFamily,
    ::testing::Values(SFamilyCase{"Times New Roman, serif", "Times New Roman"},
                      SFamilyCase{"  'Courier New' ", "Courier New"},
                      SFamilyCase{"\"Odd'", "Odd"},
                      SFamilyCase{"' spaced '", " spaced "},
                      SFamilyCase{"", "Arial"},
                      SFamilyCase{", serif", "Arial"},
                      SFamilyCase{"abcdefghijklmnopqrstuvwxyz012345", "Arial"},
                      SFamilyCase{"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz01234"}));

class FontRecord : public ElementTest {};

TEST_F(FontRecord, KeywordsGiveWeightItalicAndUnderline) {
  // Weight codes: normal, bold, bolder, lighter, 100 ... 900, inherit.
  const int aWeights[] = {400, 700, 800, 300, 100, 200, 300, 400, 500, 600, 700, 800, 900, 400};
  // Bolder and lighter map to the fixed weights 800 and 300 without any parent weight, and inherit
  // (code 13) gives the same 400 as normal.
  for (int nCode = 0; nCode < 14; ++nCode) EXPECT_EQ(KFontWeightOfCode(nCode), aWeights[nCode]) << nCode;

  TComPtr<VIVectorObject> text = Make(kTypeText);
  TComPtr<VIVectorProperties> set = As<VIVectorProperties>(text.Get());
  // The start value of -1 shows below that a set without a font-size leaves dSize untouched;
  // lfWeight is then 0, not 400.
  double dSize = -1;
  LOGFONTA empty = MakeLogFontFromProperties(set.Get(), dSize);
  EXPECT_EQ(empty.lfWeight, 0);
  EXPECT_EQ(dSize, -1);
  EXPECT_EQ(empty.lfHeight, -1000);
  EXPECT_STREQ(empty.lfFaceName, "Arial");

  AddValueProperty<VIVectorStringValue>(set.Get(), kAttrFontFamily, 87)->SetString("'Liberation Sans', sans");
  AddValueProperty<VIVectorRealValue>(set.Get(), kAttrFontSize, 83)->SetValue(11.6);
  auto weight = AddValueProperty<VIVectorFontWeightValue>(set.Get(), kAttrFontWeight, 58);
  auto style = AddValueProperty<VIVectorFontStyleValue>(set.Get(), kAttrFontStyle, 56);
  auto decoration = AddValueProperty<VIVectorTextDecorationValue>(set.Get(), kAttrTextDecoration, 97);
  ASSERT_TRUE(weight && style && decoration);
  weight->SetValue(2);      // bolder
  style->SetValue(2);       // oblique
  decoration->SetValue(1);  // underline
  LOGFONTA record = MakeLogFontFromProperties(set.Get(), dSize);
  EXPECT_STREQ(record.lfFaceName, "Liberation Sans");
  // The size comes back as a whole number: 11.6 gives 12.
  EXPECT_EQ(dSize, 12);
  EXPECT_EQ(record.lfWeight, 800);
  // Oblique (code 2) leaves lfItalic at 0, whereas italic (code 1) sets it in the second record.
  EXPECT_EQ(record.lfItalic, 0);
  EXPECT_EQ(record.lfUnderline, 1);
  // The set still holds these value objects, so changing them is enough to change the next record.
  style->SetValue(1);  // italic
  weight->SetValue(3);  // lighter
  record = MakeLogFontFromProperties(set.Get(), dSize);
  EXPECT_EQ(record.lfItalic, 1);
  EXPECT_EQ(record.lfWeight, 300);
}

}  // namespace
}  // namespace TextFontRecordTest_cpp
}  // namespace element_test
