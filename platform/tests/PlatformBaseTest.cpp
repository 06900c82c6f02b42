/*
 * Checks the small building blocks the rest of the platform code rests on: Win32-style rectangles,
 * colours and result codes, error and resource texts, screen settings, text conversion and
 * CString. Most tests are plain calls with fixed answers. The string table, system colours and
 * screen resolution are state shared by the whole process, so the colour and resolution tests end
 * by restoring the defaults for whatever runs next.
 */
#include <gtest/gtest.h>

#include "platform/CString.h"
#include "platform/ComBase.h"
#include "platform/Display.h"
#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/Utf.h"

#include <utility>
#include "platform/WinTypes.h"

TEST(WinTypes, RectOperations) {
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, r{};
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  EXPECT_EQ((RECT{5, 5, 10, 10}).right, r.right);
  EXPECT_EQ(5, r.left);
  RECT far{30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&r, &a, &far));
  // Rectangles that don't meet leave an empty result, not the one from the call before.
  EXPECT_TRUE(IsRectEmpty(&r));
  EXPECT_TRUE(UnionRect(&r, &a, &far));
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(40, r.bottom);
  EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
  // The right and bottom edges lie outside: x runs from 0 to 9, so 10 is already out.
  EXPECT_FALSE(PtInRect(&a, POINT{10, 0}));
}

// 3 * 1 / 2 is 1.5 and gives 2, and -1.5 gives -2. A zero divisor gives -1. The last case has a
// product of 10^12, which fits only in a 64-bit intermediate.
TEST(WinTypes, MulDivRoundsHalfAwayFromZero) {
  EXPECT_EQ(2, MulDiv(3, 1, 2));
  EXPECT_EQ(-2, MulDiv(-3, 1, 2));
  EXPECT_EQ(-1, MulDiv(1, 1, 0));
  EXPECT_EQ(1000000, MulDiv(1000000, 1000000, 1000000));
}

TEST(WinTypes, ColorRefHasRedInTheLowByte) {
  EXPECT_EQ(0x00563412u, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(0x12, GetRValue(0x00563412u));
  EXPECT_EQ(0x56, GetBValue(0x00563412u));
}

TEST(ComBase, ResultCodes) {
  EXPECT_EQ(static_cast<HRESULT>(0x80004002u), E_NOINTERFACE);
  EXPECT_TRUE(FAILED(E_NOINTERFACE));
  EXPECT_TRUE(SUCCEEDED(S_OK));
  GUID g = IID_IUnknown;
  EXPECT_TRUE(g == IID_IUnknown);
  // Changes just the last byte of the identifier, so the comparison has to look at all of it.
  g.Data4[7] = 0;
  EXPECT_FALSE(g == IID_IUnknown);
}

TEST(ErrorText, EveryOverviewCodeHasItsOwnText) {
  const int codes[] = {0, 100, 101, 102, 104, 110, 118, 201, 202, 203, 571, 572, 573, 574, 575, 576, 577, 579, 580};
  std::string unknown = KGetErrorText(99999);
  EXPECT_NE(std::string::npos, unknown.find("99999"));
  for (int c : codes) {
    std::string t = KGetErrorText(c);
    EXPECT_FALSE(t.empty()) << c;
    // The generic text quotes the number, as checked for 99999, so a text that contains its own
    // code counts as missing. New texts must therefore not mention their code.
    EXPECT_EQ(std::string::npos, t.find(std::to_string(c))) << c << " fell back to the generic text";
  }
  EXPECT_EQ(102, CKException(102).GetErrorCode());
  // The writer's file results say what failed.
  for (int c : {kResultFileWriteFailed, kResultFileException})
    EXPECT_NE(std::string::npos, KGetErrorText(c).find("could not be written")) << c;
  EXPECT_NE(std::string::npos, KGetErrorText(kResultAccessDenied).find("access to it was denied"));
}

TEST(StringTable, DocumentTypeTextsAndRegistration) {
  EXPECT_EQ("-//W3C//DTD SVG 1.0//EN", KLoadString(kIdsSvg10PublicId));
  EXPECT_EQ("svg10.dtd", KLoadString(kIdsSvg10DtdName));
  std::string s26009 = KLoadString(kIdsSvg10SystemId);
  // The identifier must end in the 9 characters of "svg10.dtd".
  EXPECT_EQ(s26009.size() - 9, s26009.rfind("svg10.dtd"));
  // Filled beforehand to show that a failed lookup clears the output.
  std::string out = "x";
  EXPECT_FALSE(KLoadString(424242, out));
  EXPECT_TRUE(out.empty());
  const SStringEntry rows[] = {{424242, "Hello"}};
  // Registration lasts for the rest of the process, so the failing lookup of the same number has
  // to come before it.
  KRegisterStrings(rows, 1);
  EXPECT_EQ("Hello", KLoadString(424242));
}

TEST(SysColors, ClassicTableAndOverrides) {
  KResetSysColors();
  EXPECT_EQ(RGB(255, 255, 255), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(RGB(0, 0, 0), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(0u, GetSysColor(-1));
  // Valid indexes run from 0 to kSysColorCount - 1. Outside them the result is 0, which is also
  // black, so it can't serve as an error sign.
  EXPECT_EQ(0u, GetSysColor(kSysColorCount));
  KSetSysColor(COLOR_WINDOW, RGB(1, 2, 3));
  EXPECT_EQ(RGB(1, 2, 3), GetSysColor(COLOR_WINDOW));
  KResetSysColors();
  EXPECT_EQ(RGB(255, 255, 255), GetSysColor(COLOR_WINDOW));
}

TEST(Display, DefaultResolutionIs96) {
  EXPECT_EQ(96, KGetScreenDpi());
  KSetScreenDpi(120);
  EXPECT_EQ(120, KGetScreenDpi());
  // 0 is not stored as a resolution but brings back the default of 96.
  KSetScreenDpi(0);
  EXPECT_EQ(96, KGetScreenDpi());
}

TEST(Utf, RoundTripsAndReplacesMalformedInput) {
  std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  std::u16string wide = KUtf8ToUtf16(text);
  // The last character, U+1F600, needs a surrogate pair: less 0x10000 it is 0xF600, whose upper
  // ten bits give 0xD83D and lower ten 0xDE00.
  EXPECT_EQ((std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00}), wide);
  EXPECT_EQ(text, KUtf16ToUtf8(wide));
  // A truncated sequence, an overlong slash and an encoded surrogate each become U+FFFD.
  EXPECT_EQ(u"\uFFFDx", KUtf8ToUtf16("\xE2\x82x").substr(1));
  // Each malformed byte is replaced by itself, not each sequence: two bytes give two marks here,
  // and the three of the surrogate below give three.
  EXPECT_EQ(u"\uFFFD\uFFFD", KUtf8ToUtf16("\xC0\xAF"));
  EXPECT_EQ(std::u16string(3, 0xFFFD), KUtf8ToUtf16("\xED\xA0\x80"));
  // A lone surrogate in wide text becomes U+FFFD in UTF-8.
  EXPECT_EQ("\xEF\xBF\xBD", KUtf16ToUtf8(std::u16string(1, char16_t(0xD800))));
}

// Outside text quoted in a message keeps what it says and shows every control character, and
// every byte that is no UTF-8, as an escape: nothing of it reaches a terminal as a command.
TEST(Utf, EscapeControlsShowsControlsAndStrayBytesAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain/name ä €.svg", "plain/name ä €.svg"},
      {"a\x1B[2Jb", "a\\x1B[2Jb"},
      {"tab\there\nline\r", "tab\\there\\nline\\r"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"c1 \xC2\x9B" "31m", "c1 \\u009B31m"},
      {"bidi \xE2\x80\xAEgpj.exe", "bidi \\u202Egpj.exe"},
      {"stray \xFF\xC3 cut", "stray \\xFF\\xC3 cut"},
      {"end \xE2\x82", "end \\xE2\\x82"},
  };
  for (const auto& [strIn, strOut] : cases) EXPECT_EQ(KEscapeControls(strIn), strOut) << strOut;
}

TEST(CString, FormattingAndSearching) {
  CString s;
  s.Format("%s=\"%g\"", "width", 2.5);
  EXPECT_EQ("width=\"2.5\"", s);
  // Gives the first position where any of the characters occurs: "width" takes 0 to 4, so '=' is
  // at 5.
  EXPECT_EQ(5, s.FindOneOf("=\""));
  EXPECT_EQ(-1, s.FindOneOf("#"));
  EXPECT_EQ(0, CString("SVG").CompareNoCase("svg"));
  EXPECT_NE(0, CString("SVG").Compare("svg"));
  EXPECT_EQ("ab", CString("abc").Left(2));
  // Starts and lengths beyond the text are cut to fit, so Mid gives an empty string and Right the
  // whole one.
  EXPECT_EQ("", CString("abc").Mid(7));
  EXPECT_EQ("abc", CString("abc").Right(9));
  CString t("  x \t");
  t.Trim();
  EXPECT_EQ("x", t);
  // Only ASCII letters fold.
  EXPECT_NE(0, KCompareNoCase("\xC3\xA9", "\xC3\x89"));
}
