// The user's program lists and the File Locations page's edits of them, over a profile store
// made per test.

#include "app/res/AppStrings.h"
#include "app/shell/CUserFileLocations.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/settings/Repository.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace FileLocationsTest_cpp {

namespace {

using Lines = std::vector<std::string>;

// Runs the lists of text editors and web browsers through a store that lives inside the fixture,
// so no test sees what another saved. Store writes a list under one value name and Stored reads it
// back, both through CRegStringList. CSorvaleFileLocations reads its lists when it is constructed,
// so a test calls Store before making one. CFileLocationsEdit then works on lines of its own, and
// the profile changes when Save or SaveShownKind is called.
class FileLocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the registration fails, this assertion ends SetUp and the test framework skips the test
    // body.
    ASSERT_TRUE(KRegisterAppStrings());
    KSetRegistryStore(&m_store);
  }
  // Runs before the fixture's members are destroyed, so the global pointer never refers to a dead
  // store.
  void TearDown() override { KSetRegistryStore(nullptr); }
  void Store(const char* pszValue, std::list<std::string> list) {
    // With false the given list is kept as it is, and Save writes it out.
    CRegStringList("FileLocations", pszValue, &list, false).Save();
  }
  std::list<std::string> Stored(const char* pszValue) {
    std::list<std::string> list;
    // With true the constructor fills the list. A value that was never stored leaves it empty.
    CRegStringList("FileLocations", pszValue, &list, true);
    return list;
  }
  CSettingsStore m_store;
};

TEST_F(FileLocationsTest, TheProgramsTwoKindsAreReadAtConstruction) {
  Store("TextEditorsPaths", {"/usr/bin/vi", "/opt/ed"});
  Store("TextEditorsNames", {"vi", "ed"});
  Store("WebBrowsersPaths", {"/usr/bin/web"});  // no names: the lists differ, the set is empty
  CSorvaleFileLocations locations;
  ASSERT_EQ(locations.GetSize(), 2);
  const CUserFileSet& editors = *locations.GetAt(0);
  EXPECT_EQ(editors.GetNameId(), IDS_TEXT_EDITORS);
  EXPECT_EQ(editors.GetFilter(), "Programs (*)|*||");
  EXPECT_TRUE(editors.IsFiles());
  EXPECT_EQ(editors.GetPaths(), (std::list<std::string>{"/usr/bin/vi", "/opt/ed"}));
  EXPECT_EQ(editors.GetNames(), (std::list<std::string>{"vi", "ed"}));
  EXPECT_TRUE(locations.GetAt(1)->GetPaths().empty());
  EXPECT_TRUE(locations.GetAt(1)->GetNames().empty());
}

TEST_F(FileLocationsTest, LinesAreAddedReplacedMovedAndDeleted) {
  Store("WebBrowsersPaths", {"/a/one", "/a/two", "/a/three"});
  Store("WebBrowsersNames", {"one", "two", "three"});
  CSorvaleFileLocations locations;
  CFileLocationsEdit edit(locations);
  EXPECT_EQ(edit.GetShownKind(), 0);  // nothing remembered: the first kind
  edit.ShowKind(1);
  EXPECT_EQ(edit.GetLines(), (Lines{"/a/one", "/a/two", "/a/three"}));
  EXPECT_EQ(edit.GetSelection(), -1);

  edit.MoveSelectedUp();  // no selection: nothing happens
  edit.Select(0);
  edit.MoveSelectedUp();  // the first line cannot go up
  EXPECT_EQ(edit.GetLines(), (Lines{"/a/one", "/a/two", "/a/three"}));
  // The selection follows the moved line from index 0 to 1.
  edit.MoveSelectedDown();
  EXPECT_EQ(edit.GetLines(), (Lines{"/a/two", "/a/one", "/a/three"}));
  EXPECT_EQ(edit.GetSelection(), 1);
  edit.Select(2);
  edit.MoveSelectedDown();  // the last line cannot go down
  EXPECT_EQ(edit.GetSelection(), 2);
  // Index -1 appends. With three lines present the new one gets index 3 and is selected.
  edit.SetFile(-1, "/b/four");
  EXPECT_EQ(edit.GetSelection(), 3);
  edit.SetFile(0, "/b/zwei");
  EXPECT_EQ(edit.GetLines(), (Lines{"/b/zwei", "/a/one", "/a/three", "/b/four"}));
  // The name is the last part of the path, "/b/zwei" giving "zwei", and the names keep the order
  // of the paths.
  EXPECT_EQ(edit.GetKind(1).names, (Lines{"zwei", "one", "three", "four"}));
  edit.Select(3);
  edit.DeleteSelected();  // the last line goes: the new last one is selected
  EXPECT_EQ(edit.GetSelection(), 2);
  edit.Select(0);
  // Index 0 stays selected and now means "/a/one", the line that moved up.
  edit.DeleteSelected();
  EXPECT_EQ(edit.GetSelection(), 0);
  EXPECT_EQ(edit.GetLines(), (Lines{"/a/one", "/a/three"}));

  // Nothing reached the profile until OK.
  EXPECT_EQ(Stored("WebBrowsersPaths").size(), 3u);
  edit.Save();
  EXPECT_EQ(Stored("WebBrowsersPaths"), (std::list<std::string>{"/a/one", "/a/three"}));
  EXPECT_EQ(Stored("WebBrowsersNames"), (std::list<std::string>{"one", "three"}));
  EXPECT_TRUE(Stored("TextEditorsPaths").empty());
}

TEST_F(FileLocationsTest, ReopeningShowsTheKindLastShown) {
  CSorvaleFileLocations locations;
  {
    CFileLocationsEdit edit(locations);
    edit.ShowKind(1);
    edit.SaveShownKind();
  }
  // The profile holds the kind's string id, not its index, so the edit opened next has to map it
  // back to 1.
  EXPECT_EQ(m_store.GetProfileInt("FileLocations", "CurShowFor", 0), IDS_WEB_BROWSERS);
  CFileLocationsEdit again(locations);
  EXPECT_EQ(again.GetShownKind(), 1);
}

}  // namespace

}  // namespace FileLocationsTest_cpp
