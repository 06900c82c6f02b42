#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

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
