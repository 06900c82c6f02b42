// Element type ids and tag names, and the keyword-table lookups they share with the values.

#include <gtest/gtest.h>

#include <string>

#include "svgdecode/base/ElementTypes.h"

namespace CoreElementNamesTest_cpp {

namespace {

struct SCoreTagCase {
  const char* pszName;
  EVObjectType nType;
};

TEST(CoreElementNames, TagToTypeIsExactAndFirstRowWins) {
  const SCoreTagCase aCases[] = {
      {"svg", 74},   {"SVG", 0},       {"path", 64},      {"rect", 69},    {"Rect", 0},
      {" rect", 0},  {"rect ", 0},     {"", 0},           {"#comment", 91}, {"#PI", 107},
      {"source", 110}, {"feFuncA", 29}, {"numberControl", 104}, {"mask", 60}, {"blink", 0}};
  for (const SCoreTagCase& c : aCases) EXPECT_EQ(GetElementTypeByName(c.pszName), c.nType) << c.pszName;
  EXPECT_EQ(GetElementTypeByName(nullptr), 0);
}

TEST(CoreElementNames, TypeToTag) {
  EXPECT_STREQ(GetElementName(74), "svg");
  EXPECT_STREQ(GetElementName(111), "path");  // the spiral is written as a path
  EXPECT_STREQ(GetElementName(113), "path");  // and so is the symmetric shape
  EXPECT_STREQ(GetElementName(97), "#effectDocument");
  // The editor's own objects without a row, ids without a class, and the end row's code.
  for (EVObjectType nType : {99, 88, 115, 3, 86, 2, -1}) EXPECT_EQ(GetElementName(nType), nullptr) << nType;
}

TEST(CoreElementNames, TableHas98NamedRowsAndEndsWithCode2) {
  int nRows = 0;
  while (g_pElementTagTable[nRows].keyword) ++nRows;
  EXPECT_EQ(nRows, 98);
  EXPECT_EQ(g_pElementTagTable[nRows].code, 2);
}

TEST(CoreKeywordLookup, MissesYieldTheEndRowAndEmptyText) {
  int nCode = -99;
  EXPECT_FALSE(LookupIdByName("Svg", nCode, g_pElementTagTable));
  EXPECT_EQ(nCode, 2);
  EXPECT_TRUE(LookupIdByName("g", nCode, g_pElementTagTable));
  EXPECT_EQ(nCode, 52);
  // An embedded NUL is part of the text: "svg\0x" is not "svg".
  EXPECT_FALSE(LookupIdByName(CString(std::string("svg\0x", 5)), nCode, g_pElementTagTable));

  CString strName = "stale";
  EXPECT_FALSE(LookupNameIntoString(99, strName, g_pElementTagTable));
  EXPECT_TRUE(strName.IsEmpty());
  EXPECT_TRUE(LookupNameIntoString(82, strName, g_pElementTagTable));
  EXPECT_EQ(strName, "tspan");
}

}  // namespace

}  // namespace CoreElementNamesTest_cpp
