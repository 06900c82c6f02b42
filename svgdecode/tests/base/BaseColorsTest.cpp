/*
 * Checks system colour keywords and named colours, each from name to colour and back to a name,
 * and the byte layout of a stored point. A system keyword gives a code, and the code gives a name
 * and a colour; 27 is the code for no system colour, with an empty name and the colour 0. System
 * colours are kept for the whole process once read, and the factory is one global object that
 * exists between Create and Destroy, so the order of calls matters in those tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "platform/SysColors.h"
#include "svgdecode/base/CSysColorFactory.h"
#include "svgdecode/base/CSystemColor.h"
#include "svgdecode/base/NamedColors.h"
#include "svgdecode/base/SerializePoint.h"
#include "geometry/CKPoint.h"

namespace BaseColorsTest_cpp {

// Letter case is ignored but the whole keyword must match: a missing or extra letter, an empty
// string and null all miss.
TEST(BaseColors, SystemColorKeywordsIgnoreCase) {
  struct SCase {
    const char* pszKeyword;
    bool bFound;
    int nCode;
  };
  const SCase cases[] = {
      {"Window", true, 23},          {"window", true, 23},        {"WINDOW", true, 23},
      {"ActiveBorder", true, 0},     {"windowtext", true, 25},    {"Scrollbar", true, 18},
      // The two CSS2 keywords the classic rows leave out have codes of their own around 27.
      {"HighlightText", true, 26},   {"threedhighlight", true, 28}, {"Windo", false, 27},
      {"", false, 27},               {nullptr, false, 27},
      {"inactiveCAPTIONtext", true, 13}, {"WindowTextX", false, 27},
      {"WindowWindowWindowWindowWindowWindowWindow", false, 27}, {"Wind\xC3\xB6w", false, 27},
  };
  for (const SCase& c : cases) {
    // Starting from -1 shows that a miss writes 27 instead of leaving the variable alone.
    int nCode = -1;
    EXPECT_EQ(c.bFound, LookupSystemColor(c.pszKeyword, nCode)) << (c.pszKeyword ? c.pszKeyword : "null");
    EXPECT_EQ(c.nCode, nCode) << (c.pszKeyword ? c.pszKeyword : "null");
  }
  // Names come back in one fixed spelling, whatever case was looked up. The gap at 27, a negative
  // code and 29, one past the last, give an empty name.
  EXPECT_EQ("Window", GetSystemColorName(23));
  EXPECT_EQ("Scrollbar", GetSystemColorName(18));
  EXPECT_EQ("", GetSystemColorName(27));
  EXPECT_EQ("", GetSystemColorName(-1));
  EXPECT_EQ("HighlightText", GetSystemColorName(26));
  EXPECT_EQ("ThreeDHighlight", GetSystemColorName(28));
  EXPECT_EQ("", GetSystemColorName(29));
}

TEST(BaseColors, SystemColorsReadTheirClassicIndexOnce) {
  // Each row reads its own system colour index; pairs of rows share one.
  struct SCase {
    int nCode;
    int nSysIndex;
  };
  const SCase cases[] = {{0, COLOR_ACTIVEBORDER}, {3, COLOR_BACKGROUND},     {4, COLOR_BTNFACE},
                         {14, COLOR_INFOBK},      {18, COLOR_SCROLLBAR},     {20, COLOR_BTNFACE},
                         {21, COLOR_3DLIGHT},     {22, COLOR_BTNSHADOW},     {23, COLOR_WINDOW},
                         {25, COLOR_WINDOWTEXT},  {26, COLOR_HIGHLIGHTTEXT}, {28, COLOR_3DHIGHLIGHT}};
  EXPECT_EQ(0, InitSystemColors());
  for (const SCase& c : cases) EXPECT_EQ(GetSysColor(c.nSysIndex), GetSystemColorValue(c.nCode)) << c.nCode;
  EXPECT_NE(GetSystemColorValue(23), GetSystemColorValue(25));  // window and its text differ

  COLORREF before = GetSystemColorValue(23);
  // Flipping all 24 colour bits makes the live colour differ for certain, so the equal reading
  // below can only come from the stored copy.
  KSetSysColor(COLOR_WINDOW, before ^ 0x00FFFFFF);
  EXPECT_EQ(before, GetSystemColorValue(23));  // read once, at first use
  KResetSysColors();

  // 0 is also black as a COLORREF, so the colour alone cannot tell a caller that the code was
  // invalid.
  EXPECT_EQ(0u, GetSystemColorValue(27));
  EXPECT_EQ(0u, GetSystemColorValue(-5));
  EXPECT_EQ(0u, GetSystemColorValue(29));
}

// Unlike system keywords, these match by exact case. COLORREF holds red in its low byte, hence
// 0x000000FF for "red".
TEST(BaseColors, NamedColorsAreExact) {
  struct SCase {
    const char* pszName;
    bool bFound;
    COLORREF color;
  };
  const SCase cases[] = {
      {"red", true, 0x000000FF},        {"Red", false, 0},           {"aliceblue", true, RGB(240, 248, 255)},
      {"yellowgreen", true, RGB(154, 205, 50)}, {"grey", true, RGB(128, 128, 128)},
      {"darkgoldenrod", true, RGB(184, 134, 11)}, {"lightgoldenrodyellow", true, RGB(250, 250, 210)},
      {"rebeccapurple", false, 0},      {"", false, 0},              {nullptr, false, 0},
  };
  for (const SCase& c : cases) {
    // A miss must leave the caller's colour untouched, the opposite of the system lookup; the
    // marker has a non-zero top byte, which no RGB() value has.
    COLORREF color = 0xDEADBEEF;
    EXPECT_EQ(c.bFound, LookupNamedColor(c.pszName, color)) << (c.pszName ? c.pszName : "null");
    EXPECT_EQ(c.bFound ? c.color : 0xDEADBEEF, color) << (c.pszName ? c.pszName : "null");
  }
}

TEST(BaseColors, NamedColorTableAndReverseLookup) {
  int nCount = 0;
  const SNamedColor* pTable = GetNamedColorTable(nCount);
  ASSERT_EQ(147, nCount);
  EXPECT_STREQ("aliceblue", pTable[0].pszName);
  EXPECT_STREQ("yellowgreen", pTable[146].pszName);
  // Alphabetical, except that each "grey" spelling directly follows its "gray".
  for (int i = 1; i < nCount; ++i) {
    const char* pPrev = pTable[i - 1].pszName;
    const char* pName = pTable[i].pszName;
    // The exceptions are for the exact names "gray" and "grey": "grey" before "green" breaks
    // strcmp order, as 'y' sorts after 'n'. Longer names such as "darkgrey" get the strict
    // comparison.
    if (std::strcmp(pPrev, "gray") == 0) {
      EXPECT_STREQ("grey", pName);
      continue;
    }
    if (std::strcmp(pPrev, "grey") == 0) {
      EXPECT_STREQ("green", pName);
      continue;
    }
    EXPECT_LT(std::strcmp(pPrev, pName), 0) << pPrev << " " << pName;
    EXPECT_EQ(0u, pTable[i].color >> 24) << pName;
  }

  struct SCase {
    COLORREF color;
    const char* pszName;  // null: no keyword
  };
  // Where two keywords share a colour, the one earlier in the table is expected: "aqua" before
  // "cyan", "fuchsia" before "magenta", "gray" before "grey".
  const SCase cases[] = {{0x00FFFF00, "aqua"},          {RGB(255, 0, 255), "fuchsia"}, {RGB(169, 169, 169), "darkgray"},
                         {RGB(128, 128, 128), "gray"},  {RGB(47, 79, 79), "darkslategray"},
                         {RGB(0, 128, 0), "green"},     {0x00123456, nullptr}};
  for (const SCase& c : cases) {
    // The preset text shows that a colour without a keyword leaves the string as it was.
    CString name("unchanged");
    EXPECT_EQ(c.pszName != nullptr, GetNamedColorKeyword(name, c.color));
    EXPECT_EQ(c.pszName ? c.pszName : "unchanged", name);
  }
}

TEST(BaseColors, SysColorFactoryLifetime) {
  ASSERT_EQ(kResultOk, CSysColorFactory::Create());
  CSysColorFactory* pFactory = GetSysColorFactory();
  ASSERT_NE(nullptr, pFactory);
  int nIndex = -1;
  EXPECT_TRUE(pFactory->Lookup("buttonface", nIndex));
  EXPECT_EQ(4, nIndex);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pFactory->GetColor(nIndex));
  CString name;
  EXPECT_EQ("ButtonFace", pFactory->GetName(nIndex, name));
  // nIndex still holds 4 from the hit above, so reading 27 next proves that the miss overwrote it.
  EXPECT_FALSE(pFactory->Lookup("nothing", nIndex));
  EXPECT_EQ(27, nIndex);
  EXPECT_EQ(0u, pFactory->GetColor(27));
  EXPECT_EQ("", pFactory->GetName(27, name));
  // From here the getter gives null, so a pointer kept from before must not be used.
  CSysColorFactory::Destroy();
  EXPECT_EQ(nullptr, GetSysColorFactory());
}

TEST(BaseColors, SerializePointStoresXThenY) {
  std::vector<BYTE> bytes;
  double x = 1.5, y = -2.0;
  {
    // The block ends the storing archive before its bytes are examined.
    CArchive ar(bytes, CArchive::store);
    EXPECT_EQ(1, SerializePoint(x, y, ar));
  }
  // Two doubles of 8 bytes without header or padding: x fills bytes 0 to 7 and y bytes 8 to 15, so
  // byte 15 is the top byte of y.
  ASSERT_EQ(16u, bytes.size());
  EXPECT_EQ(0xF8, bytes[6]);  // 1.5 = 0x3FF8000000000000, little-endian
  EXPECT_EQ(0xC0, bytes[15]); // -2.0 = 0xC000000000000000
  CKPoint pt{0, 0};
  CArchive in(bytes, CArchive::load);
  EXPECT_EQ(1, SerializePoint(pt, in));
  // 1.5 and -2.0 are exact in binary, so plain equality holds.
  EXPECT_EQ(1.5, pt.x);
  EXPECT_EQ(-2.0, pt.y);
}

}  // namespace BaseColorsTest_cpp
