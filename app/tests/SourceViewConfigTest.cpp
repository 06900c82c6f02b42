// The source view's configuration file: where it is read from, what it holds, and writing it
// back where the next read looks first, with what else it held.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "app/shell/SourceViewConfig.h"
#include "platform/files/KDataFolder.h"
#include "platform/settings/CSettingsStore.h"

namespace SourceViewConfigTest_cpp {

namespace {

// Binary mode keeps line ends as they are, so two reads compare byte for byte; a file that can't
// be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The face name tells which folder's file was read, and the Keywords section stands for content
// that a save must carry along. The stream is a temporary, so the file is closed when the
// statement ends and can be read at once.
void WriteIni(const std::filesystem::path& folder, const std::string& strFace) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Sorvale.ini") << "[Font]\nFaceName=" << strFace
                                        << "\n[ColorGroups]\nNumGroups=1\nGroup1=Value\n[Value]\nForeground=1,2,3\n"
                                           "LexerStyles=6,7\n[Keywords]\nList=svg g\n";
}

TEST(SourceViewConfigTest, TheProfileFolderComesFirstThenTheUserThenTheData) {
  struct SCase {
    bool bProfile, bUser, bData;
    const char* pszRead;  // the folder read from, or ""
  } cases[] = {
      {true, true, true, "profile"}, {false, true, true, "user"}, {false, false, true, "data"},
      {true, false, false, "profile"}, {false, false, false, ""},
  };
  // Every case gets a temporary folder of its own, so no file from an earlier row can be found in
  // a later one.
  for (const SCase& c : cases) {
    CTempFolder temp;
    const std::filesystem::path root = temp.Path();
    if (c.bProfile) WriteIni(root / "profile", "profile");
    if (c.bUser) WriteIni(root / "user", "user");
    if (c.bData) WriteIni(root / "data", "data");
    KSetSourceViewConfigFolders((root / "profile/").string(), (root / "user/").string(), (root / "data/").string());
    // An empty pszRead means no folder has the file: the path is then empty, and the face is that
    // of a default SEditorStyles.
    const std::string strExpected = *c.pszRead ? (root / c.pszRead / "Sorvale.ini").string() : std::string();
    EXPECT_EQ(KSourceViewConfigReadPath(), strExpected) << c.pszRead;
    EXPECT_EQ(KSourceViewStyles().strFace, *c.pszRead ? c.pszRead : SEditorStyles().strFace);
  }
  // The folders are state shared by the whole process; clearing them keeps later tests from
  // reading this test's folders.
  KSetSourceViewConfigFolders("", "", "");
}

TEST(SourceViewConfigTest, GroupsReadTheirColoursAndStyles) {
  CSettingsStore store;
  ASSERT_TRUE(store.Open(KGetDataFolder() + "Sorvale.ini"));
  const SEditorStyles styles = KReadEditorStyles(store);
  // ASSERT, not EXPECT, because the eighth group is indexed next and must exist.
  ASSERT_GE(styles.groups.size(), 8u);
  // Group 8 colours quoted attribute values: both string styles of the XML lexer.
  const SEditorColorGroup& value = styles.groups[7];
  EXPECT_EQ(value.styles, (std::vector<int>{6, 7}));
  EXPECT_FALSE(value.bSelection);
  int nSelection = 0;
  for (const SEditorColorGroup& group : styles.groups) nSelection += group.bSelection ? 1 : 0;
  EXPECT_EQ(nSelection, 1);
  // Colours are red, green, blue.
  CSettingsStore small;
  // No file is opened here: the store holds just the values written to it.
  small.WriteProfileString("ColorGroups", "NumGroups", "1");
  small.WriteProfileString("ColorGroups", "Group1", "G");
  small.WriteProfileString("G", "Foreground", "1,2,3");
  // Text that isn't a colour leaves the default background in place instead of failing the group.
  small.WriteProfileString("G", "Background", "bad");
  const SEditorStyles one = KReadEditorStyles(small);
  ASSERT_EQ(one.groups.size(), 1u);
  // A COLORREF has red in its low byte, so 1,2,3 becomes 0x01 | 0x02 << 8 | 0x03 << 16 = 0x030201.
  EXPECT_EQ(one.groups[0].crFore, 0x030201u);
  EXPECT_EQ(one.groups[0].crBack, SEditorColorGroup().crBack);
  // With only colours in the section, the group goes by the section's name.
  EXPECT_EQ(one.groups[0].strName, "G");
}

// The file is outside input: counts and sizes out of range are bounded, not followed.
TEST(SourceViewConfigTest, CountsAndSizesOutOfRangeAreBounded) {
  // Tab sizes are held to 1..32 and font sizes to 4..96, so 33 becomes 32, 97 becomes 96 and a
  // font size of 1 becomes 4. Zero or less isn't clamped but replaced by the defaults, 4 and 10. A
  // negative group count gives no groups.
  const struct {
    const char* pszNumGroups;
    const char* pszTabSize;
    const char* pszSize;
    size_t nGroups;
    int nTabSize, nSize;
  } cases[] = {
      {"2147483647", "2147483647", "2147483647", 2, 32, 96},
      {"3", "-5", "-2147483648", 2, 4, 10},  // Group2 missing; 0 or less: the defaults
      {"1000", "33", "97", 2, 32, 96},
      {"-1", "1", "1", 0, 1, 4},
      {"2", "8", "12", 2, 8, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszNumGroups);
    CSettingsStore store;
    store.WriteProfileString("ColorGroups", "NumGroups", c.pszNumGroups);
    store.WriteProfileString("ColorGroups", "Group1", "A");
    // Group2 is missing in all rows but the last, and the gap is skipped without ending the read:
    // a count of 3 gives A and C. With a count of 2, Group2 is there and Group3 lies past the
    // count, giving A and B.
    store.WriteProfileString("ColorGroups", "Group3", "C");
    if (std::string(c.pszNumGroups) == "2") store.WriteProfileString("ColorGroups", "Group2", "B");
    store.WriteProfileString("Editor", "TabSize", c.pszTabSize);
    store.WriteProfileString("Font", "Size", c.pszSize);
    const SEditorStyles styles = KReadEditorStyles(store);
    ASSERT_EQ(styles.groups.size(), c.nGroups);
    if (c.nGroups) {
      EXPECT_EQ(styles.groups[0].strSection, "A");
    }
    if (c.nGroups == 2) {
      EXPECT_EQ(styles.groups[1].strSection, std::string(c.pszNumGroups) == "2" ? "B" : "C");
    }
    EXPECT_EQ(styles.nTabSize, c.nTabSize);
    EXPECT_EQ(styles.nSize, c.nSize);
  }
}

// The file is outside input: 256 groups that all name one section listing a million styles
// give that section once, with each of the editor's 256 styles at most once.
TEST(SourceViewConfigTest, ASectionIsReadOnceWithAtMostTheEditorsStyles) {
  constexpr int kStyles = 1000000;
  std::string strList;
  strList.reserve(size_t(kStyles) * 5);
  // 7 and 300 share no factor, so the first 300 entries already hold each number from 0 to 299
  // once: 0, 7, 14 and so on. Of these, 256 to 299 are no editor styles and must be dropped;
  // everything after them is a repeat.
  for (int i = 0; i < kStyles; ++i) strList += std::to_string((i * 7) % 300) + ",";
  strList += "selection";
  CSettingsStore store;
  store.WriteProfileInt("ColorGroups", "NumGroups", kEditorStyleCount);
  // Only the second entry differs, so 256 entries name two sections, and the groups come out in
  // the order of first mention: Same, then Other.
  for (int i = 1; i <= kEditorStyleCount; ++i)
    store.WriteProfileString("ColorGroups", ("Group" + std::to_string(i)).c_str(), i == 2 ? "Other" : "Same");
  store.WriteProfileString("Same", "LexerStyles", strList.c_str());
  // The first 9 is kept; x is no number, -1 and 256 lie outside 0..255, the second 9 is a repeat,
  // and 7 is kept, which leaves 9,7.
  store.WriteProfileString("Other", "LexerStyles", "9,x,-1,256,9,7");
  const SEditorStyles styles = KReadEditorStyles(store);
  ASSERT_EQ(styles.groups.size(), 2u);
  const SEditorColorGroup& same = styles.groups[0];
  EXPECT_EQ(same.strSection, "Same");
  ASSERT_EQ(same.styles.size(), size_t(kEditorStyleCount));
  // Sorting a copy leaves the group's own order for the checks that follow. With 256 entries,
  // matching each index proves that every style is there exactly once.
  std::vector<int> sorted = same.styles;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < kEditorStyleCount; ++i) EXPECT_EQ(sorted[size_t(i)], i);
  EXPECT_EQ(same.styles[0], 0);
  EXPECT_EQ(same.styles[1], 7) << "in the order listed";
  EXPECT_TRUE(same.bSelection) << "after the styles, the list is still read for the selection";
  EXPECT_EQ(styles.groups[1].styles, (std::vector<int>{9, 7})) << "styles the editor has, each once";
  EXPECT_FALSE(styles.groups[1].bSelection);
}

TEST(SourceViewConfigTest, WritingGoesToTheUserDirectoryAndKeepsTheRest) {
  CTempFolder temp;
  const std::filesystem::path root = temp.Path();
  WriteIni(root / "data", "data");
  std::filesystem::create_directories(root / "user");
  KSetSourceViewConfigFolders("", (root / "user/").string(), (root / "data/").string());
  // Nothing read, nothing written.
  EXPECT_TRUE(KSaveSourceViewConfig());
  EXPECT_FALSE(std::filesystem::exists(root / "user/Sorvale.ini"));
  // Edits to this copy take effect only through KSetSourceViewStyles, which the save below depends
  // on.
  SEditorStyles styles = KSourceViewStyles();
  styles.strFace = "Changed";
  // Pure red, unlike the 1,2,3 in the file, so reading it back proves that the colour was written.
  styles.groups[0].crFore = 0x0000FF;
  KSetSourceViewStyles(styles);
  // Taken before the save, to show that the file the styles came from is left as it was.
  const std::string strData = ReadFile(root / "data/Sorvale.ini");
  EXPECT_TRUE(KSaveSourceViewConfig());
  EXPECT_EQ(ReadFile(root / "data/Sorvale.ini"), strData);
  // Read again: the user directory's file, with the change and the rest.
  KSetSourceViewConfigFolders("", (root / "user/").string(), (root / "data/").string());
  EXPECT_EQ(KSourceViewConfigReadPath(), (root / "user/Sorvale.ini").string());
  const SEditorStyles& back = KSourceViewStyles();
  EXPECT_EQ(back.strFace, "Changed");
  ASSERT_EQ(back.groups.size(), 1u);
  EXPECT_EQ(back.groups[0].crFore, 0x0000FFu);
  EXPECT_EQ(back.groups[0].styles, (std::vector<int>{6, 7}));
  // A separate store opened on the written file checks what is on disk, not what the configuration
  // still holds in memory.
  CSettingsStore user;
  ASSERT_TRUE(user.Open((root / "user/Sorvale.ini").string()));
  EXPECT_EQ(user.GetProfileString("Keywords", "List", ""), "svg g");
  KSetSourceViewConfigFolders("", "", "");
}

// With a profile folder set, a change is written there, the folder read first: the next read
// gives it back, whichever folder the styles first came from; the user directory stays empty.
TEST(SourceViewConfigTest, WithAProfileFolderAChangeIsReadBackWhereItWasWritten) {
  // The styles come first from the profile folder itself, then from the data folder while no
  // profile folder exists yet; in the second case the save has to work although only the data
  // folder was made.
  for (const char* pszFirst : {"profile", "data"}) {
    SCOPED_TRACE(pszFirst);
    CTempFolder temp;
    const std::filesystem::path root = temp.Path();
    WriteIni(root / pszFirst, pszFirst);
    // Called before the first read and again after the save, so that the second read goes back to
    // the files instead of returning the styles just set.
    auto point = [&] {
      KSetSourceViewConfigFolders((root / "profile/").string(), (root / "user/").string(), (root / "data/").string());
    };
    point();
    SEditorStyles styles = KSourceViewStyles();
    ASSERT_EQ(styles.strFace, pszFirst);
    styles.strFace = "Changed";
    KSetSourceViewStyles(styles);
    EXPECT_TRUE(KSaveSourceViewConfig());
    EXPECT_FALSE(std::filesystem::exists(root / "user/Sorvale.ini"));
    point();
    EXPECT_EQ(KSourceViewConfigReadPath(), (root / "profile/Sorvale.ini").string());
    EXPECT_EQ(KSourceViewStyles().strFace, "Changed");
    CSettingsStore kept;
    // When the styles came from the data folder, the keywords can only have been carried over from
    // that file.
    ASSERT_TRUE(kept.Open((root / "profile/Sorvale.ini").string()));
    EXPECT_EQ(kept.GetProfileString("Keywords", "List", ""), "svg g");
  }
  KSetSourceViewConfigFolders("", "", "");
}

}  // namespace

}  // namespace SourceViewConfigTest_cpp
