#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings/CSettingsStore.h"

namespace {

std::string MakeTempFolder() {
  char szTemplate[] = "/tmp/sorvale-settings-XXXXXX";
  const char* psz = mkdtemp(szTemplate);
  return psz ? psz : "";
}

std::string ReadAll(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(SettingsStore, NamesCompareWithoutCaseAndKeepTheFirstSpelling) {
  CSettingsStore store;
  ASSERT_TRUE(store.WriteProfileInt("ToolOptions\\3006", "StarPoints", 5));
  EXPECT_EQ(5, store.GetProfileInt("TOOLOPTIONS\\3006", "starpoints", 0));
  ASSERT_TRUE(store.WriteProfileInt("tooloptions\\3006", "STARPOINTS", 7));
  EXPECT_EQ(7, store.GetProfileInt("ToolOptions\\3006", "StarPoints", 0));
  EXPECT_EQ("[ToolOptions\\3006]\nStarPoints=7\n", store.Serialize());
  EXPECT_EQ(-3, store.GetProfileInt("ToolOptions\\3006", "Missing", -3));
  EXPECT_EQ("dflt", store.GetProfileString("Nowhere", "Nothing", "dflt"));
}

TEST(SettingsStore, ValuesOfEachKindReadBackAndBadOnesGiveTheDefault) {
  CSettingsStore store;
  ASSERT_TRUE(store.WriteProfileString("General", "Text", "a\\b\nc=d"));
  ASSERT_TRUE(store.WriteProfileString("General", "Number", "12abc"));
  const std::uint8_t bytes[] = {0x00, 0x7F, 0xA5, 0xFF};
  ASSERT_TRUE(store.WriteProfileBinary("General", "Blob", bytes, sizeof bytes));
  EXPECT_EQ("a\\b\nc=d", store.GetProfileString("general", "text", ""));
  EXPECT_EQ(9, store.GetProfileInt("General", "Number", 9));
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(store.GetProfileBinary("General", "Blob", &data));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 4), data);
  EXPECT_FALSE(store.GetProfileBinary("General", "Text", &data));
  EXPECT_EQ(0, store.GetProfileInt("General", "Text", 0));
  // Names that cannot be written to the file are refused.
  EXPECT_FALSE(store.WriteProfileInt("Sec]tion", "Entry", 1));
  EXPECT_FALSE(store.WriteProfileInt("Section", "En=try", 1));
  EXPECT_FALSE(store.WriteProfileInt("Section", "Line\nBreak", 1));
  EXPECT_FALSE(store.WriteProfileInt("", "Entry", 1));
}

TEST(SettingsStore, FileIsWrittenOnEveryChangeAndReadBack) {
  std::string strFolder = MakeTempFolder();
  ASSERT_FALSE(strFolder.empty());
  std::string strPath = strFolder + "/sub/sorvale.ini";
  {
    CSettingsStore store;
    ASSERT_TRUE(store.Open(strPath));  // a missing file is an empty store
    ASSERT_TRUE(store.WriteProfileInt("Decoding", "JPGPrompt", 0));
    ASSERT_TRUE(store.WriteProfileString("FileExtensions", "JPEG Image", "jpeg;jfif"));
  }
  EXPECT_EQ("[Decoding]\nJPGPrompt=0\n\n[FileExtensions]\nJPEG Image=jpeg;jfif\n", ReadAll(strPath));

  // A file written by hand: CRLF lines, comments, blanks around names.
  {
    std::ofstream out(strPath, std::ios::binary);
    out << "; settings\r\n[ Decoding ]\r\n EPSAntialias = 5\r\nJunk line\r\n[Encoding]\r\nGIFVariant=41\r\n";
  }
  CSettingsStore store;
  ASSERT_TRUE(store.Open(strPath));
  EXPECT_EQ(5, store.GetProfileInt("decoding", "epsantialias", 0));
  EXPECT_EQ(41, store.GetProfileInt("Encoding", "GIFVariant", 0));
  std::remove(strPath.c_str());
  rmdir((strFolder + "/sub").c_str());
  rmdir(strFolder.c_str());
}

TEST(SettingsStore, AValueWrittenAgainUnchangedLeavesTheFileAlone) {
  const std::string strFolder = MakeTempFolder();
  ASSERT_FALSE(strFolder.empty());
  const std::string strPath = strFolder + "/sorvale.ini";
  // Every write that changes the file replaces it with a new one: its inode tells.
  const auto inode = [&strPath] {
    struct stat info {};
    return stat(strPath.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  CSettingsStore store;
  ASSERT_TRUE(store.Open(strPath));
  ASSERT_TRUE(store.WriteProfileString("Recent File List", "File1", "/tmp/a.svg"));
  const ino_t nWritten = inode();
  ASSERT_NE(ino_t{0}, nWritten);
  EXPECT_TRUE(store.WriteProfileString("recent file list", "FILE1", "/tmp/a.svg"));
  EXPECT_EQ(nWritten, inode()) << "the same value again rewrote the file";
  EXPECT_TRUE(store.WriteProfileString("Recent File List", "File1", "/tmp/b.svg"));
  EXPECT_NE(nWritten, inode());
  EXPECT_EQ("[Recent File List]\nFile1=/tmp/b.svg\n", ReadAll(strPath));
  std::remove(strPath.c_str());
  rmdir(strFolder.c_str());
}

TEST(SettingsStore, DefaultPathFollowsTheConfigFolder) {
  const char* pszOld = std::getenv("XDG_CONFIG_HOME");
  std::string strOld = pszOld ? pszOld : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ("/cfg/sorvale/sorvale.ini", KDefaultSettingsPath());
  unsetenv("XDG_CONFIG_HOME");
  const char* pszHome = std::getenv("HOME");
  EXPECT_EQ(std::string(pszHome ? pszHome : "") + "/.config/sorvale/sorvale.ini", KDefaultSettingsPath());
  if (pszOld) setenv("XDG_CONFIG_HOME", strOld.c_str(), 1);
}

// Names met again in another case join the first: a section or entry keeps its first place and
// spelling, a repeated entry takes the later value; the order written back is the order read.
TEST(SettingsStore, RepeatedNamesJoinTheFirstInAnyCaseAndKeepTheirOrder) {
  std::string strFolder = MakeTempFolder();
  ASSERT_FALSE(strFolder.empty());
  const std::string strPath = strFolder + "/sorvale.ini";
  std::string strText;
  constexpr int kSections = 300, kEntries = 20;
  for (int nPass = 0; nPass < 2; ++nPass)
    for (int s = 0; s < kSections; ++s) {
      strText += nPass == 0 ? "[Section" + std::to_string(s) + "]\n" : "[SECTION" + std::to_string(s) + "]\n";
      for (int e = 0; e < kEntries; ++e)
        strText += (nPass == 0 ? "Key" : "kEY") + std::to_string(e) + "=" + std::to_string(s * 100 + e + nPass) + "\n";
    }
  std::ofstream(strPath, std::ios::binary) << strText;
  CSettingsStore store;
  ASSERT_TRUE(store.Open(strPath));
  const std::vector<std::string> names = store.GetSectionNames();
  ASSERT_EQ(names.size(), static_cast<size_t>(kSections));
  EXPECT_EQ(names[0], "Section0");
  EXPECT_EQ(names[kSections - 1], "Section" + std::to_string(kSections - 1));
  EXPECT_EQ(store.GetProfileInt("section7", "KEY3", 0), 7 * 100 + 3 + 1);
  // A new entry goes last in its section; a new section last in the file.
  ASSERT_TRUE(store.WriteProfileInt("SECTION0", "Added", 1));
  ASSERT_TRUE(store.WriteProfileInt("New", "Entry", 2));
  const std::string strSaved = ReadAll(strPath);
  EXPECT_EQ(strSaved.substr(0, strSaved.find("\n\n") + 2),
            [&] {
              std::string s = "[Section0]\n";
              for (int e = 0; e < kEntries; ++e) s += "Key" + std::to_string(e) + "=" + std::to_string(e + 1) + "\n";
              return s + "Added=1\n\n";
            }());
  const std::string strTail = "\n[New]\nEntry=2\n";
  EXPECT_EQ(strSaved.substr(strSaved.size() - strTail.size()), strTail);
  std::remove(strPath.c_str());
  rmdir(strFolder.c_str());
}

// A change that cannot be written is not kept: a new section or entry goes again, a changed
// value gets its old one back, and the store goes on working.
TEST(SettingsStore, AWriteThatFailsLeavesTheValuesAsTheyWere) {
  std::string strFolder = MakeTempFolder();
  ASSERT_FALSE(strFolder.empty());
  CSettingsStore store, memory;
  ASSERT_TRUE(memory.WriteProfileInt("Section", "Entry", 1));
  const std::string strBefore = memory.Serialize();
  const std::string strPath = strFolder + "/sorvale.ini";
  ASSERT_TRUE(store.Open(strPath));
  ASSERT_TRUE(store.WriteProfileInt("Section", "Entry", 1));
  // A folder where the file was: it is not replaced.
  ASSERT_EQ(0, std::remove(strPath.c_str()));
  ASSERT_EQ(0, mkdir(strPath.c_str(), 0700));
  EXPECT_FALSE(store.WriteProfileInt("section", "ENTRY", 2));
  EXPECT_FALSE(store.WriteProfileInt("Section", "Other", 3));
  EXPECT_FALSE(store.WriteProfileInt("Another", "Entry", 4));
  EXPECT_EQ(store.Serialize(), strBefore);
  EXPECT_EQ(store.GetProfileInt("Section", "Entry", 0), 1);
  EXPECT_EQ(store.GetProfileInt("Section", "Other", 0), 0);
  ASSERT_EQ(0, rmdir(strPath.c_str()));
  EXPECT_TRUE(store.WriteProfileInt("Another", "Entry", 4));
  EXPECT_EQ(store.GetProfileInt("another", "entry", 0), 4);
  EXPECT_EQ(store.Serialize(), strBefore + "\n[Another]\nEntry=4\n");
  std::remove(strPath.c_str());
  rmdir(strFolder.c_str());
}
