// Format lists: entries, extensions and the dialog filter, detection by name and content, and
// the lists the file utility loads at start-up.

#include "FileFormatTestUtil.h"
#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/CFileFormat.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/CStoreFileFmtHook.h"

namespace {

// Cuts at each bar and runs one step past the last character, so the text behind the final bar is
// pushed too. A string that ends in a bar therefore gives an empty last part, "a|b|" makes three,
// and an empty string still gives one part, which keeps an access to part 0 valid.
std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t nStart = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '|') {
      parts.push_back(s.substr(nStart, i - nStart));
      nStart = i + 1;
    }
  }
  return parts;
}

// Reads one format's names through the table that its formats share: the range call gives the
// first entry and the count, and the loop fetches just those entries in table order. An id without
// a range gives an empty vector, so a comparison with the expected names fails instead of reading
// stray entries.
std::vector<std::string> Extensions(CFileFormatOldList& list, int nFormatId) {
  int nFirst = 0, nCount = 0;
  std::vector<std::string> names;
  if (list.GetExtensionRange(nFormatId, nullptr, &nFirst, &nCount) != kResultOk) return names;
  for (int i = nFirst; i < nFirst + nCount; ++i) {
    CString strName;
    list.GetExtensionEntry(i, nullptr, &strName, nullptr);
    names.push_back(strName);
  }
  return names;
}

TEST(FormatList, JpegExtensionsSortAfterTheDefault) {
  CFileFormat list;
  ASSERT_EQ(kResultOk, list.AllocTable());
  ASSERT_EQ(kResultOk, list.AddFormat(17, kFormatKindLibrary, kFormatBoth, true, "JPEG Picture", "",
                                      NormalizeExtensionList("jpg;jpeg;jpe").c_str(), ""));
  // The first name given stays in front as the default, and only the others are sorted: jpg, jpeg,
  // jpe becomes jpg, jpe, jpeg. Display text, filter pattern and default extension below all
  // depend on this order.
  EXPECT_EQ((std::vector<std::string>{"jpg", "jpe", "jpeg"}), Extensions(list, 17));
  CString strDisplay, strDefault;
  ASSERT_EQ(kResultOk, list.GetFilterEntryText(17, &strDisplay, false, nullptr));
  EXPECT_EQ("JPEG Picture (*.jpg,*.jpe,*.jpeg)", strDisplay);
  EXPECT_EQ("JPEG Picture (*.jpg,*.jpe,*.jpeg)|*.jpg;*.jpe;*.jpeg|", list.GetFilterText());
  ASSERT_EQ(kResultOk, list.GetDefaultExtension(17, &strDefault));
  EXPECT_EQ("jpg", strDefault);
  CString strDescription;
  ASSERT_EQ(kResultOk, list.GetFilterPair(17, '|', &strDescription, false));
  EXPECT_EQ("JPEG Picture", strDescription);
  // Other display styles.
  list.SetDisplayStyle(0);
  // The format is added after the style was changed, and its display text now leads with the
  // upper-case extension instead of listing patterns in brackets.
  ASSERT_EQ(kResultOk, list.AddFormat(28, kFormatKindLibrary, kFormatBoth, true, "PNG Picture", "", ".png;", ""));
  ASSERT_EQ(kResultOk, list.GetFilterEntryText(28, &strDisplay, false, nullptr));
  EXPECT_EQ("PNG - PNG Picture", strDisplay);
}

TEST(FormatList, AllFilesFirstThenFormatsByText) {
  CFileFormat list;
  ASSERT_EQ(kResultOk, list.AllocTable());
  // TIFF goes in first on purpose. The filter text must still put the bitmap entry ahead of it,
  // which shows that the text is ordered by description and not by the order of adding.
  ASSERT_EQ(kResultOk, list.AddFormat(36, kFormatKindLibrary, kFormatBoth, true, "TIFF Picture", "", ".tif;.tiff;", ""));
  ASSERT_EQ(kResultOk, list.AddFormat(1, kFormatKindLibrary, kFormatBoth, true, "bitmap", "", ".bmp;", ""));
  list.PrependFilterText("All Files (*.*)|*.*|");
  std::vector<std::string> parts = SplitBars(list.GetFilterText());
  // Three entries of a description and a pattern make six parts, and the closing bar adds the
  // empty seventh. Descriptions therefore sit at the even positions 0, 2 and 4.
  ASSERT_EQ(7u, parts.size());
  EXPECT_EQ("All Files (*.*)", parts[0]);
  EXPECT_EQ("bitmap (*.bmp)", parts[2]);  // before "TIFF" without regard to case
  EXPECT_EQ("TIFF Picture (*.tif,*.tiff)", parts[4]);
  int nId = 0;
  ASSERT_EQ(kResultOk, list.GetIdByIndex(1, &nId));
  EXPECT_EQ(1, nId);
  EXPECT_EQ(kResultBadArgument, list.GetIdByIndex(3, &nId));
  // The table is read through a plain pointer, so the reads stay between Lock and Unlock. The
  // string comparison stops at the first zero byte, so it also shows that the first description
  // ends in a zero where the filter text has a bar.
  ASSERT_TRUE(list.Lock());
  const char* pTable = list.GetFilterTable();
  EXPECT_STREQ("All Files (*.*)", pTable);
  list.Unlock();
}

TEST(FormatList, UserExtensionsNeverTakeAnotherFormatsOrOverrun) {
  CFileFormat list;
  ASSERT_EQ(kResultOk, list.AllocTable());
  // PNG has to be in the list before JPEG is added, because the user extension png is refused only
  // when another format already owns it.
  ASSERT_EQ(kResultOk, list.AddFormat(28, kFormatKindLibrary, kFormatBoth, true, "PNG Picture", "", ".png;", ""));
  ASSERT_EQ(kResultOk, list.AddFormat(17, kFormatKindLibrary, kFormatBoth, true, "JPEG Picture", "", ".jpg;",
                                      "png;jfif;a*b;pjpeg"));
  // Of the four user names two survive: png belongs to format 28 and a*b holds a wildcard. The
  // survivors follow the format's own jpg.
  EXPECT_EQ((std::vector<std::string>{"jpg", "jfif", "pjpeg"}), Extensions(list, 17));
  int nId = 0;
  // The lookup ignores case and the folder part, and it still leads to format 28 although JPEG
  // asked for the same extension.
  ASSERT_EQ(kResultOk, list.FindFormatByExtension("/photos/x.PNG", &nId, 0));
  EXPECT_EQ(28, nId);
  // A long list of user extensions: at most 20 are taken, and the table stays sound.
  std::string strMany;
  for (int i = 0; i < 300; ++i) strMany += "e" + std::to_string(i) + ";";
  // This replaces the whole set of format 17 while format 28 has entries in the same table, so the
  // shared table has to grow from three names to 22 without disturbing its neighbour.
  ASSERT_EQ(kResultOk, list.ChangeExtensions(17, "JPEG Picture", "jpeg", "jpg;jpeg", strMany.c_str()));
  std::vector<std::string> names = Extensions(list, 17);
  // Two names of the format's own, jpg and jpeg, plus the 20 user names that are accepted out of
  // 300 make 22.
  EXPECT_EQ(22u, names.size());
  EXPECT_EQ("jpeg", names[0]);
  // The format behind it kept its own.
  EXPECT_EQ((std::vector<std::string>{"png"}), Extensions(list, 28));
  // Changing extensions works only on a format that is already in the list, so an unknown id is
  // refused rather than added.
  EXPECT_EQ(kResultBadArgument, list.ChangeExtensions(99, "Nothing", "", "x", ""));
}

TEST(FormatList, FixExtensionGivesTheDefaultUnlessTheFormatsOwnIsThere) {
  CFileFormat list;
  ASSERT_EQ(kResultOk, list.AllocTable());
  ASSERT_EQ(kResultOk, list.AddFormat(28, kFormatKindLibrary, kFormatBoth, true, "PNG Picture", "", ".png;", ""));
  struct SCase {
    const char* pszIn;
    bool bKeepShort;
    const char* pszOut;
  };
  // An extension matches without regard to case and keeps its spelling. A foreign one is replaced
  // unless the flag asks to keep it. The dot in "/a.b/" belongs to a folder, so the name still
  // counts as having no extension. A path that opens with a quote and an empty path come back
  // unchanged.
  for (const SCase& c : {SCase{"picture", false, "picture.png"}, SCase{"picture.PNG", false, "picture.PNG"},
                         SCase{"picture.jpg", false, "picture.png"}, SCase{"picture.jpg", true, "picture.jpg"},
                         SCase{"/a.b/picture", false, "/a.b/picture.png"}, SCase{"\"quoted", false, "\"quoted"},
                         SCase{"", false, ""}}) {
    CString strPath = c.pszIn;
    list.FixExtension(&strPath, 28, c.bKeepShort);
    EXPECT_EQ(c.pszOut, strPath) << c.pszIn;
  }
}

// Gives each test its own store, hook and file utility, so profile entries written by one test do
// not reach the next. The lists are not loaded here, because some tests must write to the store
// first or load a bad set of ids.
class LoadedLists : public ::testing::Test {
 protected:
  // The hook has to be set before a load. A fatal failure here makes gtest skip the test body, so
  // no test runs against a utility without its hook.
  void SetUp() override { ASSERT_EQ(kResultOk, m_utility.SetFileFmtHook(&m_hook)); }
  // The order of these members matters: the hook is built from the store and the utility is given
  // the hook's address. Members are destroyed in reverse, so each one goes before what it refers
  // to.
  CSettingsStore m_store;
  CStoreFileFmtHook m_hook{m_store, "/opt/sorvale", "Sorvale"};
  CFileUtility m_utility;
  CTempFolder m_folder;
};

TEST_F(LoadedLists, FullListLoadsBothDirections) {
  ASSERT_EQ(kResultOk, m_utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, ""));
  CFileFormat& import = m_utility.GetImportList();
  CFileFormat& exporting = m_utility.GetExportList();
  // 46 ids, of which 7 belong to graphics filter programs that do not run here.
  EXPECT_EQ(39, import.GetFormatCount());
  int nIndex = 0;
  EXPECT_EQ(kResultOk, import.FindIndexById(keFileFormatSVG, &nIndex));
  EXPECT_EQ(kResultBadArgument, exporting.FindIndexById(keFileFormatSVG, &nIndex));  // import only
  EXPECT_EQ(kResultOk, exporting.FindIndexById(keFileFormatPNG, &nIndex));
  EXPECT_TRUE(import.GetOptionsFlag(keFileFormatJPG));
  EXPECT_EQ("All Files (*.*)", SplitBars(import.GetFilterText())[0]);
  // An extension is foreign when it belongs to a format other than the one asked about. The pair
  // of checks also shows that SVG in capitals still counts as the format's own.
  EXPECT_TRUE(import.HasForeignExtension("drawing.png", keFileFormatSVG));
  EXPECT_FALSE(import.HasForeignExtension("drawing.SVG", keFileFormatSVG));
  EXPECT_FALSE(import.IsFileFormatId(keFileFormatSVG));
}

TEST_F(LoadedLists, IdsOutsideTheTableLeaveBothListsEmpty) {
  for (int nBad : {2, 103}) {
    // Two good ids stand before the bad one, so a load that stopped halfway would leave formats
    // behind. The counts of 0 show that both directions are emptied when one id is refused.
    const int ids[] = {1, 28, nBad};
    EXPECT_EQ(kResultBadArgument, m_utility.LoadFormatLists(ids, 3, 0, 0, ""));
    EXPECT_EQ(0, m_utility.GetImportList().GetFormatCount());
    EXPECT_EQ(0, m_utility.GetExportList().GetFormatCount());
    EXPECT_EQ("", m_utility.GetImportList().GetFilterText());
  }
}

TEST_F(LoadedLists, ProfileExtensionsChangeTheirFormat) {
  // The entry name is the format's description, and the value must be written before the load,
  // which is when the extensions are taken from the profile.
  ASSERT_TRUE(m_store.WriteProfileString("FileExtensions", "JPEG Picture", "jpeg;jfif;png"));
  ASSERT_EQ(kResultOk, m_utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, ""));
  CFileFormat& import = m_utility.GetImportList();
  std::vector<std::string> names = Extensions(import, keFileFormatJPG);
  ASSERT_FALSE(names.empty());
  // The first extension in the profile value becomes the new default, in place of the built-in
  // one.
  EXPECT_EQ("jpeg", names[0]);
  int nId = 0;
  ASSERT_EQ(kResultOk, import.FindFormatByExtension("a.jfif", &nId, 0));
  EXPECT_EQ(keFileFormatJPG, nId);
  ASSERT_EQ(kResultOk, import.FindFormatByExtension("a.png", &nId, 0));
  EXPECT_EQ(keFileFormatPNG, nId);  // png stays with its own format
}

TEST_F(LoadedLists, FilesAreRecognisedByNameThenContent) {
  ASSERT_EQ(kResultOk, m_utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, ""));
  CFileFormat& import = m_utility.GetImportList();
  const Bytes png = ReadFile(std::string(SORVALE_TEST_DATA) + "/image.png");
  struct SCase {
    const char* pszName;
    Bytes bytes;
    int nId;
  };
  // Each case pairs a file name with its content, and an expected id of 0 means not recognised.
  // The brush text is given an explicit length because its first byte is zero and a plain
  // conversion would stop there; the 16 takes in 15 characters and the closing zero.
  const SCase cases[] = {
      {"empty.png", Bytes(), 0},                                // a file of 0 bytes is never a picture
      {"picture.png", png, keFileFormatPNG},
      {"no-extension", png, keFileFormatPNG},                   // by content
      {"wrong.tga", png, keFileFormatTGA},                      // the name decides first
      {"unknown.xyz", Text("just some text"), 0},
      {"brush.abr", Text(std::string("\0\x01\0\x08\0\x01 gem-like", 16)), 0},
      {"pcx.xyz", Bytes{0x0A, 5, 1, 8, 0, 0}, keFileFormatPCX},  // a format no reader handles
  };
  // The files are written for real because detection may have to open them. The name is added to
  // the message, since an id alone would not tell which case failed.
  for (const SCase& c : cases) EXPECT_EQ(c.nId, import.GetFileFormat(m_folder.Write(c.pszName, c.bytes).c_str(), 0)) << c.pszName;
  // A path that does not exist answers 0, the same as an unknown content, so a caller cannot tell
  // the two apart by this result.
  EXPECT_EQ(0, import.GetFileFormat((m_folder.Path() + "/missing.png").c_str(), 0));
}

}  // namespace
