// The Tip of the Day's reader: which lines are tips, wrapping at the end, the position kept
// between runs, files without tips, a missing file, and the tips file the program ships.

#include "app/shell/CTipReader.h"
#include "platform/settings/CSettingsStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TipReaderTest_cpp {

namespace {

// Drives a tip reader over a scratch tips file that the tests write and re-date, and compares the
// tips it gives and the entries it leaves in the settings. Each test has its own folder and
// profile, so a test starts with no stored position; readers made within one test share that
// profile, which is how a later one goes on where an earlier one stopped.
class TipReaderTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works on an empty path.
  void SetUp() override {
    ASSERT_FALSE(m_temp.Path().empty());
    m_folder = m_temp.Path();
    m_strPath = (m_folder / "tips.txt").string();
  }

  // Binary mode keeps "\r\n" as written, and the temporary stream is closed when the statement
  // ends, before a reader opens the file.
  void Write(const std::string& strText) { std::ofstream(m_strPath, std::ios::binary) << strText; }
  // Gives the file another modification time, as an edit would.
  void Touch(long nSecondsAgo) {
    // The first entry leaves the access time alone; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - nSecondsAgo, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, m_strPath.c_str(), times, 0), 0);
  }
  // The tips shown by a run: the first one and nNext more through Next Tip.
  std::vector<std::string> Run(int nNext) {
    // The reader is local, so it is gone before the caller looks at the profile or makes the next
    // run.
    CTipReader reader(m_strPath, m_profile);
    std::vector<std::string> tips = {reader.GetTip()};
    for (int i = 0; i < nNext; ++i) {
      reader.ShowNextTip();
      tips.push_back(reader.GetTip());
    }
    return tips;
  }

  CTempFolder m_temp;
  std::filesystem::path m_folder;
  std::string m_strPath;
  CSettingsStore m_profile;
};

// Only One, Two and Three are tips. Lines that start with a semicolon, a space, a tab or a line
// break are passed over.
const char kTips[] = "; comment\n\nOne\n  indented\n\tTabbed\nTwo\n\r\nThree\r\n";

}  // namespace

TEST_F(TipReaderTest, ShowsTipLinesInOrderAndTheFirstAfterTheLast) {
  Write(kTips);
  EXPECT_EQ(Run(4), (std::vector<std::string>{"One\n", "Two\n", "Three\r\n", "One\n", "Two\n"}));
}

// Run(1) stops after Two, so the next run opens on Three, the one after wraps to One, and then
// comes Two. The new file time then brings back One, where the kept position would have given
// Three.
TEST_F(TipReaderTest, TheNextRunGoesOnAfterTheLastTipUntilTheFileChanges) {
  Write(kTips);
  Touch(3600);
  EXPECT_EQ(Run(1), (std::vector<std::string>{"One\n", "Two\n"}));
  const std::string strStamp = m_profile.GetProfileString("Tip", "TimeStamp", "");
  EXPECT_FALSE(strStamp.empty());
  EXPECT_NE(strStamp.back(), '\n');
  EXPECT_EQ(Run(0), (std::vector<std::string>{"Three\r\n"}));
  EXPECT_EQ(Run(0), (std::vector<std::string>{"One\n"}));  // the last run read up to the end

  EXPECT_EQ(Run(0), (std::vector<std::string>{"Two\n"}));
  Touch(60);
  EXPECT_EQ(Run(0), (std::vector<std::string>{"One\n"}));
  EXPECT_NE(m_profile.GetProfileString("Tip", "TimeStamp", ""), strStamp);
}

TEST_F(TipReaderTest, AFileWithoutTipLinesGivesAnEmptyTipAndNoNext) {
  for (const char* pszText : {"", "; only a comment\n\n  indented\n\tTabbed\n\r\n", "\n\n\n"}) {
    Write(pszText);
    CTipReader reader(m_strPath, m_profile);
    EXPECT_EQ(reader.GetTip(), CString("")) << pszText;
    EXPECT_FALSE(reader.CanShowNext()) << pszText;
    EXPECT_FALSE(reader.HadReadError()) << pszText;
    // The old text shows that a failed call empties its argument instead of leaving it.
    CString strTip = "old";
    EXPECT_FALSE(reader.GetNextTip(strTip));
    EXPECT_EQ(strTip, CString(""));
  }
  // With one tip, Next stays possible and comes round to the same tip.
  Write("Only one\n");
  CTipReader reader(m_strPath, m_profile);
  EXPECT_TRUE(reader.CanShowNext());
  reader.ShowNextTip();
  EXPECT_EQ(reader.GetTip(), CString("Only one\n"));
}

TEST_F(TipReaderTest, AMissingFileOrABadPositionIsReported) {
  {
    CTipReader reader((m_folder / "none.txt").string(), m_profile);
    EXPECT_EQ(reader.GetTip(), CString("Tips file does not exist in the prescribed folder"));
    EXPECT_FALSE(reader.CanShowNext());
  }
  EXPECT_EQ(m_profile.GetProfileInt("Tip", "FilePos", -1), -1);  // no file, no position written

  Write(kTips);
  Run(0);  // takes the file's time stamp
  // The stored stamp must match the file here. With a changed file the reader would start from the
  // top and not use the -5.
  m_profile.WriteProfileInt("Tip", "FilePos", -5);
  CTipReader reader(m_strPath, m_profile);
  EXPECT_TRUE(reader.HadReadError());
  EXPECT_EQ(reader.GetTip(), CString(""));
}

TEST_F(TipReaderTest, ShowAtStartupIsStartUpZero) {
  Write(kTips);
  {
    CTipReader reader(m_strPath, m_profile);
    EXPECT_TRUE(reader.GetShowAtStartup());  // a fresh profile shows them
    reader.WriteShowAtStartup(false);
  }
  // The entry is inverted: 1 means tips are off, 0 means they are on.
  EXPECT_EQ(m_profile.GetProfileInt("Tip", "StartUp", -1), 1);
  {
    CTipReader reader(m_strPath, m_profile);
    EXPECT_FALSE(reader.GetShowAtStartup());
    reader.WriteShowAtStartup(true);
  }
  EXPECT_EQ(m_profile.GetProfileInt("Tip", "StartUp", -1), 0);
}

TEST(ShippedTips, EveryTipComesRoundAgain) {
  const std::string strPath = (std::filesystem::path(SORVALE_TEST_DATA).parent_path() / "../../data/tips.txt").string();
  CSettingsStore profile;
  CTipReader reader(strPath, profile);
  ASSERT_TRUE(reader.CanShowNext());
  const CString strFirst = reader.GetTip();
  EXPECT_GT(strFirst.GetLength(), 20);
  int nTips = 1;
  // The limit of 100 ends the loop if the first tip never returns. Counting starts at 1 for the
  // tip already shown, so a file of five tips ends with nTips at 5.
  for (reader.ShowNextTip(); reader.GetTip() != strFirst && nTips < 100; reader.ShowNextTip()) {
    EXPECT_GT(reader.GetTip().GetLength(), 20);
    ++nTips;
  }
  EXPECT_GE(nTips, 5);
  EXPECT_LT(nTips, 100);
}

}  // namespace TipReaderTest_cpp
