// The font list: one entry per scalable face and script, sorted by name without regard to case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/CFontList.h"

namespace {

// Checks CFontList through both ways of filling it: from a hand-made list of faces, where the
// whole result can be compared, and from the installed fonts, where only one face is looked for.
// Names flattens each entry to "face/script" in list order, so one comparison covers filtering,
// truncation and sorting.
std::vector<std::string> Names(const CFontList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i).strFaceName + "/" + list.GetAt(i).strScriptName);
  return names;
}

TEST(FontListTest, OneEntryPerScriptScalableFacesOnlySortedWithoutCase) {
  CFontList list;
  list.Fill(std::vector<SFontFace>{
      {"zeta Sans", true, {"en"}, false},
      {"Alpha", true, {"ru", "en", "xx"}, false},
      {"Fixed Bitmap", false, {"en"}, true},
      {"beta Mono", true, {"el"}, true},
      {"Dingbats", true, {}, false},
      {"A face whose name is longer than thirty-one bytes", true, {"en"}, false},
  });
  // The long name is cut to 31 bytes, "ru" before "en" still lists Western first, "xx" adds
  // nothing, and a face without languages becomes Symbol. Byte order would put "Dingbats" before
  // "beta Mono".
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A face whose name is longer tha/Western", "Alpha/Western",
                                                    "Alpha/Cyrillic", "beta Mono/Greek", "Dingbats/Symbol",
                                                    "zeta Sans/Western"}));
  const CFontEntry& cyrillic = list.GetAt(2);
  EXPECT_EQ(cyrillic.logFont.lfCharSet, RUSSIAN_CHARSET);
  EXPECT_STREQ(cyrillic.logFont.lfFaceName, "Alpha");
  EXPECT_EQ(cyrillic.dwFontType & TRUETYPE_FONTTYPE, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_EQ(list.GetAt(3).logFont.lfPitchAndFamily & 0x3, 1);  // fixed pitch
}

TEST(FontListTest, TheInstalledGuiFaceIsListedForEachOfItsScripts) {
  CFontList list;
  // The cast selects the overload that takes a device context. The test needs DejaVu Sans
  // installed.
  list.Fill(static_cast<CDC*>(nullptr));
  std::vector<std::string> scripts;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetAt(i).strFaceName == "DejaVu Sans") scripts.push_back(list.GetAt(i).strScriptName);
  EXPECT_NE(std::find(scripts.begin(), scripts.end(), "Western"), scripts.end());
  EXPECT_NE(std::find(scripts.begin(), scripts.end(), "Cyrillic"), scripts.end());
}

}  // namespace
