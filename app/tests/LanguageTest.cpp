// The language at start-up: from the settings, the chooser or the system's locale; each set's
// files; and that every choice runs with the English resources.

#include <fstream>

#include "AppFixture.h"
#include "TempFolder.h"
#include "app/shell/Languages.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialog.h"

namespace LanguageTest_cpp {

namespace {

// Tests the choice of language from its parts up to a started application. A locale maps to an
// index, an index to a record of file names, and the files found in a folder decide which
// languages count as installed. At start the stored setting comes before the system's locale, and
// the chooser can override both. The chosen index and the index in use are separate values: the
// first may be 1 or 3 while the second stays 0.
TEST(LanguageTest, TheSystemLocaleGivesTheLanguageIndex) {
  // Region matters for Chinese and English: zh_CN gives 8 but zh_SG gives 7, and en_AU gives 6 but
  // en_GB gives 0. A codeset after the dot changes nothing, and an unlisted language such as pt_BR
  // gives 0.
  const struct {
    const char* pszLocale;
    int nIndex;
  } kCases[] = {
      {"de_DE", 1},       {"de_AT.UTF-8", 1}, {"fr_FR.UTF-8", 2}, {"es_ES", 10},  {"zh_CN.UTF-8", 8}, {"zh_SG", 7},
      {"zh_TW", 7},       {"zh_HK", 7},       {"en_AU", 6},       {"en_PH", 6},   {"en_US.UTF-8", 0}, {"en_GB", 0},
      {"ja_JP.eucJP", 9}, {"C", 0},           {"", 0},            {"pt_BR", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(KLanguageIndexForLocale(c.pszLocale), c.nIndex) << c.pszLocale;
}

TEST(LanguageTest, ALanguageNeedsEveryFileOfItsSet) {
  const SLanguageRecord italian = KLanguageRecord(3);
  EXPECT_EQ(italian.nRequired, 5);
  EXPECT_EQ(italian.names[0], "QLVR_Italian.dll");
  EXPECT_EQ(italian.names[6], "KBrwsUtil_Italian.dll");
  // Index 10 is a valid locale result yet has an empty record, just like 0 and the out-of-range 42
  // and -1.
  for (int nIndex : {0, 10, 42, -1}) {
    const SLanguageRecord none = KLanguageRecord(nIndex);
    EXPECT_EQ(none.nRequired, 0) << nIndex;
    for (const std::string& strName : none.names) EXPECT_EQ(strName, "") << nIndex;
  }
  CTempFolder folder;
  const SLanguageRecord german = KLanguageRecord(1);
  // Four files leave the set incomplete; the one in slot 6, written below, completes it. Slots 1
  // and 5 are never written. Index 0 is listed even with no files of its own.
  for (int i : {0, 2, 3, 4}) std::ofstream(folder.Path() / german.names[static_cast<size_t>(i)]) << "x";
  EXPECT_FALSE(FindFileInModuleFolder(german, folder.Path().string()));
  EXPECT_EQ(KInstalledLanguages(folder.Path().string()), std::vector<int>{0});
  std::ofstream(folder.Path() / german.names[6]) << "x";
  EXPECT_TRUE(FindFileInModuleFolder(german, folder.Path().string()));
  EXPECT_EQ(KInstalledLanguages(folder.Path().string()), (std::vector<int>{0, 1}));
}

class LanguageStartTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Clearing all three lets LANG alone decide, since the other two would outrank it. An unset
    // variable is saved as empty text, which TearDown takes as a request to unset it.
    for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* pszOld = getenv(pszName);
      m_saved.emplace_back(pszName, pszOld ? pszOld : "");
      unsetenv(pszName);
    }
    setenv("LANG", "de_DE.UTF-8", 1);
  }
  void TearDown() override {
    AppTest::TearDown();
    for (const auto& [strName, strValue] : m_saved)
      if (strValue.empty()) unsetenv(strName.c_str());
      else setenv(strName.c_str(), strValue.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(LanguageStartTest, TheSystemChoosesAndEnglishRuns) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pApp->GetChosenLanguage(), 1);
  EXPECT_EQ(m_pApp->GetLanguageIndex(), 0);
  EXPECT_EQ(m_pApp->GetLanguageRecord().nRequired, 0);
}

TEST_F(LanguageStartTest, TheSettingChoosesWhateverTheSystemSaysAndEnglishRuns) {
  m_profile.WriteProfileInt("Settings", "Language", 3);
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pApp->GetChosenLanguage(), 3);
  EXPECT_EQ(m_pApp->GetLanguageIndex(), 0);
}

// The chooser lists what is installed (English alone here); Cancel falls back to the setting,
// then to the system; OK takes the choice.
TEST_F(LanguageStartTest, TheChooserRunsWhenAskedForAndCancelFallsBack) {
  m_profile.WriteProfileInt("Settings", "Lingvar", 1);
  // With 4 stored, Cancel gives 4. With -1 stored, Cancel falls through to the German locale set
  // in SetUp and gives 1. OK takes the only entry, English, so the stored 4 gives way to 0.
  const struct {
    int nStored;
    UINT nEnd;
    int nChosen;
  } kCases[] = {{4, IDCANCEL, 4}, {-1, IDCANCEL, 1}, {4, IDOK, 0}};
  for (const auto& c : kCases) {
    m_profile.WriteProfileInt("Settings", "Language", c.nStored);
    m_host.ExpectDialog(IDD_CHOOSE_LANGUAGE, [&](CDialog& shown) {
      auto* pList = dynamic_cast<CComboBox*>(shown.GetDlgItem(IDC_LANGUAGE_LIST));
      ASSERT_TRUE(pList);
      EXPECT_EQ(pList->GetCount(), 1);
      EXPECT_EQ(pList->GetCurSel(), 0);
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.nEnd));
    });
    EXPECT_EQ(KChooseLanguage(*m_pApp, ""), c.nChosen) << c.nStored << " " << c.nEnd;
  }
}

}  // namespace

}  // namespace LanguageTest_cpp
