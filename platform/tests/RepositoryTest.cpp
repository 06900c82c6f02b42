// The settings layer over the profile store: typed values, string lists and key paths.

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "platform/settings/CSettingsStore.h"
#include "platform/settings/Repository.h"

namespace {

class RepositoryTest : public testing::Test {
 protected:
  void SetUp() override { KSetRegistryStore(&m_store); }
  void TearDown() override { KSetRegistryStore(nullptr); }
  std::list<std::string> Load() {
    std::list<std::string> list{"stale"};
    CRegStringList(kSection, "Folders", &list, true);
    return list;
  }
  void StoreRaw(int nLength, const std::vector<std::uint8_t>& bytes) {
    m_store.WriteProfileInt(kSection, "FoldersLength", nLength);
    m_store.WriteProfileBinary(kSection, "Folders", bytes.data(), bytes.size());
  }
  static constexpr const char* kSection = "Lists";
  CSettingsStore m_store;
};

TEST_F(RepositoryTest, DoublesAreTextInTheirFormat) {
  CRepository& reg = GetRegistry();
  ASSERT_TRUE(reg.WriteDouble("View", "Zoom", 0.1, nullptr));
  EXPECT_EQ(m_store.GetProfileString("View", "Zoom", ""), "0.1");
  EXPECT_DOUBLE_EQ(reg.GetDouble("View", "Zoom", 7), 0.1);
  ASSERT_TRUE(reg.WriteDouble("View", "Fixed", 0.1, "%.2f"));
  EXPECT_EQ(m_store.GetProfileString("View", "Fixed", ""), "0.10");
  m_store.WriteProfileString("View", "Empty", "");
  EXPECT_DOUBLE_EQ(reg.GetDouble("View", "Empty", 2.5), 2.5);
  EXPECT_DOUBLE_EQ(reg.GetDouble("View", "Missing", 3.5), 3.5);
  EXPECT_EQ(reg.ReadInt("View", "Missing", 4), 4);
  std::string s;
  EXPECT_EQ(reg.GetString(s, "View", "Zoom", "x"), "0.1");
  EXPECT_TRUE(reg.IsA("CRegistry"));
  EXPECT_TRUE(reg.IsA("CRepository"));
  EXPECT_FALSE(reg.IsA("cregistry"));
}

TEST_F(RepositoryTest, AStringListStoresItsBytesAndLoadsBack) {
  std::list<std::string> list{"a", "bc"};
  CRegStringList(kSection, "Folders", &list, false).Save();
  EXPECT_EQ(m_store.GetProfileInt(kSection, "FoldersLength", 0), 6);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(m_store.GetProfileBinary(kSection, "Folders", &bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x61, 0x00, 0x62, 0x63, 0x00, 0x00}));
  EXPECT_EQ(Load(), list);

  list.clear();
  CRegStringList(kSection, "Folders", &list, false).Save();
  EXPECT_EQ(m_store.GetProfileInt(kSection, "FoldersLength", 0), 1);
  EXPECT_TRUE(Load().empty());
}

// A damaged value loads as an empty list; nothing is allocated from the stored length.
TEST_F(RepositoryTest, ADamagedListLoadsEmpty) {
  const struct {
    const char* pszWhat;
    int nLength;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"length larger than the bytes", 7, {0x61, 0, 0x62, 0x63, 0, 0}},
      {"length smaller than the bytes", 3, {0x61, 0, 0x62, 0x63, 0, 0}},
      {"no final zero", 3, {0x61, 0, 0x62}},
      {"length 0", 0, {0}},
      {"a huge length", 0x7FFFFFFF, {0x61, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    StoreRaw(c.nLength, c.bytes);
    EXPECT_TRUE(Load().empty());
  }
  CSettingsStore empty;
  KSetRegistryStore(&empty);
  EXPECT_TRUE(Load().empty());
}

TEST_F(RepositoryTest, KeyPathsOpenEveryPartOrNothing) {
  m_store.WriteProfileInt("Software\\Kelm\\Pixmoor", "Path", 1);
  const int nOpenBefore = KOpenRegistryKeyCount();
  HKEY hKey = OpenRegistryKeyPath(KRegistryRoot(), 0, "Software\\Kelm\\Pixmoor");
  ASSERT_NE(hKey, nullptr);
  EXPECT_EQ(hKey->strPath, "Software\\Kelm\\Pixmoor");
  EXPECT_EQ(KOpenRegistryKeyCount(), nOpenBefore + 1);
  KRegCloseKey(hKey);
  EXPECT_EQ(OpenRegistryKeyPath(KRegistryRoot(), 0, "Software\\Nobody\\Pixmoor"), nullptr);
  EXPECT_EQ(KOpenRegistryKeyCount(), nOpenBefore);
  EXPECT_EQ(OpenRegistryKeyPath(KRegistryRoot(), 0, ""), KRegistryRoot());
  // A name that only begins another section's name is not a key.
  EXPECT_EQ(OpenRegistryKeyPath(KRegistryRoot(), 0, "Soft"), nullptr);
}

}  // namespace
