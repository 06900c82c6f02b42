// The resource libraries over folders made for each test: which files are read again, the order
// of the items, adding and removing, the read-only shipped folder, and the shipped libraries.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/GradientFiles.h"
#include "app/paint/ResourceLibraries.h"
#include "app/res/AppStrings.h"
#include "platform/files/KDataFolder.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/VReferenceCountedObject.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace ResourceCacheTest_cpp {

namespace fs = std::filesystem;

namespace {

// An SVG library file holding the elements.
std::string Library(const std::string& strBody) {
  // The wrapper is the same for each file, so two files differ in length only by their bodies.
  // Adding an element therefore makes the file longer, which the rescan tests below use.
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\">\n" + strBody +
         "</svg>\n";
}

// A linear gradient of the id whose second stop has the colour.
std::string Linear(const std::string& strId, const std::string& strColor = "#0000ff") {
  // The first stop is fixed to red, so two gradients made with the same colour have equal stops
  // whatever their ids are. The tests that compare by stops build on this: Linear("listed") equals
  // Linear("same"), but not Linear("new", "#123456").
  return "<linearGradient id=\"" + strId + "\"><stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"100%\" stop-color=\"" +
         strColor + "\"/></linearGradient>\n";
}

std::string Rect(const std::string& strId) { return "<rect id=\"" + strId + "\" width=\"100\" height=\"100\"/>\n"; }

// Gives each test an empty data folder and an empty user folder under one temporary root and
// points the resource libraries at them. Libraries are made inside the tests, after SetUp, because
// they take no path themselves and find their files through that shared setting.
class ResourceCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_TRUE(KRegisterAppStrings());
    m_data = m_root.Path() / "data";
    m_user = m_root.Path() / "user";
    fs::create_directories(m_data);
    fs::create_directories(m_user);
    // The setting belongs to the whole program and not to one library, so it must be made before
    // the first Load or Rescan of a test and taken back in TearDown.
    SetResourceLibraryFolders(m_data.string().c_str(), m_user.string().c_str());
  }
  void TearDown() override {
    // A read-only folder must be writable again to be removed.
    std::error_code error;
    // A folder is visited before the iterator steps into it, so its permissions are back by the
    // time its contents are listed. The add option leaves the other permission bits as they are.
    for (auto& entry : fs::recursive_directory_iterator(m_root.Path(), error))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    // The setting outlives the fixture, so the paths into the temporary root are dropped before
    // that root goes.
    SetResourceLibraryFolders("", "");
  }
  // Replaces the whole file and makes its parent folders, so a test may name a file in a folder
  // that does not exist yet. The stream is a temporary: it closes at the end of the statement, and
  // the text is on disk before the next library call.
  static void Write(const fs::path& path, const std::string& strText) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The ids of the library's items, joined by spaces.
  static std::string Ids(VResourceCache& library) {
    CVectorPropertyUtility util;
    std::string strIds;
    // Going by index makes the string show the order as well as the members, so one comparison
    // checks both. An empty library gives an empty string.
    for (int i = 0; i < library.GetCount(); ++i) {
      if (!strIds.empty()) strIds += ' ';
      strIds += util.GetIdString(library.GetItem(i).Get());
    }
    return strIds;
  }
  // The root of a drawing holding the elements.
  static TComPtr<VIVectorObject> ParseRoot(const std::string& strElements) {
    const std::string strText = Library(strElements);
    TComPtr<VIVectorSVGDocument> document;
    // EXPECT is used because the ASSERT macros need a function that returns void. After a failed
    // decode the document may be null, which the return line allows for.
    EXPECT_EQ(DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()),
                              &document, false, nullptr, "test"),
              0);
    return document ? document->GetRootSVGElement() : TComPtr<VIVectorObject>();
  }

  CTempFolder m_root;
  fs::path m_data, m_user;
};

TEST_F(ResourceCacheTest, ARescanReadsOnlyNewAndChangedFilesAndDropsDeletedOnes) {
  const fs::path folder = m_user / "PresetShapes";
  Write(folder / "a.svg", Library(Rect("a1")));
  Write(folder / "b.svg", Library(Rect("b1") + Rect("b2")));
  Write(folder / "c.svg", Library(Rect("c1")));
  CPresetShapeCache library;
  ASSERT_EQ(library.Rescan(), 0);
  ASSERT_EQ(Ids(library), "a1 b1 b2 c1");
  // Holding these references keeps the first parse alive, so elements parsed later cannot get the
  // same addresses. That is what makes the pointer comparisons below a sure sign of whether a file
  // was read again.
  const TComPtr<VIVectorObject> a = library.GetItem(0), c = library.GetItem(3);

  fs::remove(folder / "b.svg");
  ASSERT_EQ(library.Rescan(), 0);
  // The two items of b.svg go together, so c1 moves from index 3 to index 1.
  EXPECT_EQ(Ids(library), "a1 c1");
  EXPECT_EQ(library.GetItem(0).Get(), a.Get());  // the same parsed elements: not read again
  EXPECT_EQ(library.GetItem(1).Get(), c.Get());

  Write(folder / "c.svg", Library(Rect("c1") + Rect("c2")));  // a new size
  ASSERT_EQ(library.Rescan(), 0);
  EXPECT_EQ(Ids(library), "a1 c1 c2");
  EXPECT_EQ(library.GetItem(0).Get(), a.Get());
  // The text of c1 did not change, but its file did. Files are read again whole, so pointers to
  // any item of a changed file are out of date after a rescan.
  EXPECT_NE(library.GetItem(1).Get(), c.Get());
}

TEST_F(ResourceCacheTest, EntriesAreFoundInSubFoldersAndOrderedIgnoringCase) {
  const fs::path folder = m_user / "PresetShapes";
  Write(folder / "B.svg", Library(Rect("B")));
  Write(folder / "a.svg", Library(Rect("a")));
  Write(folder / "A.svg", Library(Rect("A")));  // another file than a.svg
  Write(folder / "deeper" / "c.svg", Library(Rect("c")));
  // The item d must not show up in the list: the search goes into "deeper" but passes over ".git".
  Write(folder / ".git" / "d.svg", Library(Rect("d")));
  Write(folder / "empty.svg", Library(""));
  Write(folder / "broken.svg", "<svg");
  CPresetShapeCache library;
  ASSERT_EQ(library.Rescan(), 0);
  // A and a are equal when case is ignored, so a second rule must order them, and the capital
  // comes first. The items of empty.svg and broken.svg add nothing, and the broken file does not
  // make Rescan fail.
  EXPECT_EQ(Ids(library), "A a B c");
  EXPECT_EQ(library.GetFileCache()->Entries().size(), 6u);  // the empty root keeps its entry
  // One past the end, a negative index and a library that was never loaded all give a null
  // pointer, so callers can test the result instead of the index.
  EXPECT_FALSE(library.GetItem(library.GetCount()));
  EXPECT_FALSE(library.GetItem(-1));
  EXPECT_FALSE(CPresetShapeCache().GetItem(0));
}

TEST_F(ResourceCacheTest, TheFirstLoadFixesThePatterns) {
  const fs::path folder = m_user / "Gradients";
  Write(folder / "a.svg", Library(Linear("svg")));
  Write(folder / "b.xml", Library(Linear("xml")));
  CGradientCache library;
  const std::vector<CString> xml = {CString("*.xml")}, none;
  ASSERT_EQ(library.Load(&xml), 0);
  EXPECT_EQ(Ids(library), "xml");
  ASSERT_EQ(library.Load(&none), 0);  // the first patterns stay
  EXPECT_EQ(Ids(library), "xml");
  // Flush drops the fixed patterns along with the items, so the next Load chooses anew.
  library.Flush();
  ASSERT_EQ(library.Load(&none), 0);  // no patterns: "*.svg"
  EXPECT_EQ(Ids(library), "svg");
}

TEST_F(ResourceCacheTest, GradientLibraryListsSvgAndGradientFilesAndComparesByStops) {
  const fs::path folder = m_user / "Gradients";
  Write(folder / "a.svg", Library(Linear("a1") + Linear("a2", "#00ff00")));
  SGradient g;
  g.colors = {{0, 0, 50}, {0xFFFFFF, 100, 50}};
  g.transparencies = {{100, 0, 50}};
  std::vector<SGradient> three(3, g);
  // The three copies have equal stops and differ in name only. The names come back as the ids b1,
  // b2 and b3 when the file is listed.
  for (int i = 0; i < 3; ++i) three[i].strName = CString(("b" + std::to_string(i + 1)).c_str());
  ASSERT_EQ(WriteGradientFile(0, (folder / "b.grd").string().c_str(), three), 0);
  CGradientCache library;
  ASSERT_EQ(library.Load(&CGradientCache::LoadPatterns()), 0);
  EXPECT_EQ(Ids(library), "a1 a2 b1 b2 b3");

  // A radial gradient with a2's stops is a2; one in no file cannot be removed.
  TComPtr<VIVectorObject> drawing = ParseRoot(
      "<radialGradient id=\"other\"><stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"100%\" "
      "stop-color=\"#00ff00\"/></radialGradient>");
  TComPtr<VIVectorObject> radial;
  drawing->GetChildAt(radial, 0);
  // Neither the element type nor the id counts here: a radial gradient called "other" is found at
  // the index of the linear a2, because red and green stops match.
  EXPECT_EQ(library.IndexOf(radial.Get()), 1);
  // Equal stops are enough to find an item but not to remove one. The call returns 110 and a2
  // stays in the list.
  EXPECT_EQ(library.RemoveResource(radial.Get()), 110);
  EXPECT_EQ(library.GetCount(), 5);

  // Added in memory to the own file, which does not exist: gone after the next load.
  ASSERT_EQ(library.AddResource(radial.Get()), 0);
  // AddResource does not look for an equal item first: the gradient that IndexOf just matched with
  // a2 is still added, so 5 becomes 6.
  EXPECT_EQ(library.GetCount(), 6);
  EXPECT_FALSE(fs::exists(folder / "UserGradients.svg"));
  // The own file has an entry in the cache, with a root element to hold the added gradient,
  // although nothing has been written to disk.
  CSVG2* pOwn = library.GetFileCache()->Find(CString((folder / "UserGradients.svg").string().c_str()));
  ASSERT_TRUE(pOwn && pOwn->GetRoot());
  EXPECT_EQ(pOwn->GetRoot()->GetTypeId(), kTypeSvg);
  ASSERT_EQ(library.Load(&CGradientCache::LoadPatterns()), 0);
  EXPECT_EQ(library.GetCount(), 5);
}

TEST_F(ResourceCacheTest, AnOpenedDrawingsNewGradientsAreAddedOnce) {
  Write(m_user / "Gradients" / "a.svg", Library(Linear("listed")));
  CGradientCache library;
  ASSERT_EQ(library.Load(&CGradientCache::LoadPatterns()), 0);
  // The gradients sit inside a group, so the search must go below the direct children of the root.
  // "same" has the stops of "listed" and is skipped in spite of its other id.
  TComPtr<VIVectorObject> root = ParseRoot("<g>" + Linear("same") + Linear("new", "#123456") + "</g>");
  ASSERT_EQ(library.AddFromDocument(root.Get()), 0);
  EXPECT_EQ(Ids(library), "listed new");
  // "new" is now in the library itself, so a second pass over the same drawing finds nothing to
  // add.
  ASSERT_EQ(library.AddFromDocument(root.Get()), 0);
  EXPECT_EQ(library.GetCount(), 2);
}

TEST_F(ResourceCacheTest, ShippedItemsStayAndOnlyTheUsersFileIsRewritten) {
  Write(m_data / "Gradients" / "shipped.svg", Library(Linear("shipped")));
  Write(m_user / "Gradients" / "mine.svg", Library(Linear("mine", "#00ff00") + Linear("kept", "#0000aa")));
  const std::string strShipped = Read(m_data / "Gradients" / "shipped.svg");
  // Read and execute let the folder be listed and its files opened, while no file can be created,
  // renamed or deleted in it.
  fs::permissions(m_data / "Gradients", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(m_data, fs::perms::owner_read | fs::perms::owner_exec);
  CGradientCache library;
  ASSERT_EQ(library.Load(&CGradientCache::LoadPatterns()), 0);
  ASSERT_EQ(Ids(library), "shipped mine kept");  // by path: .../data/ before .../user/

  // A shipped item is refused with the same 110 as an element that is in no file, and the list in
  // memory stays whole too.
  EXPECT_EQ(library.RemoveResource(library.GetItem(0).Get()), 110);
  EXPECT_EQ(Ids(library), "shipped mine kept");
  ASSERT_EQ(library.RemoveResource(library.GetItem(1).Get()), 0);
  EXPECT_EQ(Ids(library), "shipped kept");
  const std::string strMine = Read(m_user / "Gradients" / "mine.svg");
  // The quotes are part of the search, so it matches the id value and not the same letters
  // elsewhere in the file.
  EXPECT_EQ(strMine.find("\"mine\""), std::string::npos);
  EXPECT_NE(strMine.find("\"kept\""), std::string::npos);
  EXPECT_EQ(Read(m_data / "Gradients" / "shipped.svg"), strShipped);
  // The count is the number of entries in the folder. One means that the refused removal left no
  // extra file beside shipped.svg.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_data / "Gradients"), fs::directory_iterator()), 1);

  // The rewritten file reads back as what remained.
  CGradientCache fresh;
  ASSERT_EQ(fresh.Load(&CGradientCache::LoadPatterns()), 0);
  EXPECT_EQ(Ids(fresh), "shipped kept");
}

TEST_F(ResourceCacheTest, PatternAndShapeLibrariesListTheirFoldersFiles) {
  CPatternCache2 patterns;
  ASSERT_EQ(patterns.Rescan(), 0);  // no folder at all
  EXPECT_EQ(patterns.GetCount(), 0);
  Write(m_user / "Patterns" / "Z.svg", Library("<pattern id=\"z\" width=\"4\" height=\"4\"/>\n"));
  Write(m_user / "Patterns" / "y.svg", Library("<pattern id=\"y\" width=\"4\" height=\"4\"/>\n"));
  ASSERT_EQ(patterns.Rescan(), 0);
  // Byte order would put Z.svg before y.svg; ignoring case puts y first.
  EXPECT_EQ(Ids(patterns), "y z");

  const fs::path shapes = m_user / "PresetShapes" / "PresetShapes.svg";
  Write(shapes, Library(Rect("s1") + Rect("s2") + Rect("s3") + Rect("s4")));
  CPresetShapeCache library;
  ASSERT_EQ(library.Rescan(), 0);
  ASSERT_EQ(Ids(library), "s1 s2 s3 s4");
  ASSERT_EQ(library.RemoveResource(library.GetItem(1).Get()), 0);
  EXPECT_EQ(Ids(library), "s1 s3 s4");
  const std::string strText = Read(shapes);
  EXPECT_EQ(strText.find("s2"), std::string::npos);
  EXPECT_NE(strText.find("s4"), std::string::npos);
  CPresetShapeCache fresh;
  ASSERT_EQ(fresh.Rescan(), 0);
  EXPECT_EQ(Ids(fresh), "s1 s3 s4");
}

// A library file whose elements refer to themselves (a pattern painted with itself, a group
// that uses itself) is deleted whole when it is read again, when it goes, and with the library.
TEST_F(ResourceCacheTest, ElementsReferringToThemselvesAreDeletedWhenTheFileIsReadAgainOrGoes) {
  const fs::path file = m_user / "Patterns" / "cycles.svg";
  // The extra text is only white space in these tests. It changes the length of the file while the
  // elements stay the same, so the number of live objects can be compared between readings.
  auto write = [&](const std::string& strExtra) {
    Write(file, "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
                "<pattern id='p' width='4' height='4' patternUnits='userSpaceOnUse'>"
                "<rect width='4' height='4' fill='url(#p)'/></pattern>"
                "<g id='g'><use xlink:href='#g'/></g>" + strExtra + "</svg>");
  };
  write("");
  // The count covers the whole program, so it is taken before the library exists and compared as a
  // difference.
  const long nBefore = VReferenceCountedObject::GetLiveObjectCount();
  {
    CPatternCache2 patterns;
    ASSERT_EQ(patterns.Rescan(), 0);
    // The group is listed in the pattern library as well: items are not limited to pattern
    // elements.
    ASSERT_EQ(Ids(patterns), "p g");
    const long nLoaded = VReferenceCountedObject::GetLiveObjectCount();
    EXPECT_GT(nLoaded, nBefore);
    for (int i = 0; i < 3; ++i) {
      write(std::string(static_cast<size_t>(i + 1), ' '));  // a new size: read again
      ASSERT_EQ(patterns.Rescan(), 0);
      ASSERT_EQ(Ids(patterns), "p g");
      // Elements that hold each other in a circle would survive the loss of the file's own
      // reference, and the count would then grow with each reading. An equal count shows that the
      // former set is gone.
      EXPECT_EQ(VReferenceCountedObject::GetLiveObjectCount(), nLoaded) << "read again " << i + 1;
    }
    fs::remove(file);
    ASSERT_EQ(patterns.Rescan(), 0);
    EXPECT_EQ(patterns.GetCount(), 0);
    EXPECT_EQ(VReferenceCountedObject::GetLiveObjectCount(), nBefore) << "the file is gone";
    // The file is brought back so that the library still holds loaded elements when the block ends
    // and destroys it.
    write("");
    ASSERT_EQ(patterns.Rescan(), 0);
    ASSERT_EQ(patterns.GetCount(), 2);
  }
  EXPECT_EQ(VReferenceCountedObject::GetLiveObjectCount(), nBefore) << "the library is gone";
}

TEST_F(ResourceCacheTest, EveryShippedLibraryLoadsCleanly) {
  // Only the data folder is changed to the shipped one. The user folder stays the empty temporary
  // one, so no personal files can alter the counts below.
  SetResourceLibraryFolders(KGetDataFolder().c_str(), m_user.string().c_str());
  CGradientCache gradients;
  CPatternCache2 patterns;
  CPresetShapeCache shapes;
  ASSERT_EQ(gradients.Load(&CGradientCache::LoadPatterns()), 0);
  ASSERT_EQ(patterns.Rescan(), 0);
  ASSERT_EQ(shapes.Rescan(), 0);
  EXPECT_GE(gradients.GetCount(), 20);
  EXPECT_EQ(patterns.GetCount(), 5);
  EXPECT_GE(shapes.GetCount(), 12);
  // A file that cannot be parsed adds no items, and the lower bound of 20 might still hold without
  // it. Looking at each entry catches that and names the path.
  for (auto& [strPath, entry] : gradients.GetFileCache()->Entries()) EXPECT_EQ(entry->m_nState, 1) << strPath;
  CVectorPropertyUtility util;
  for (int i = 0; i < gradients.GetCount(); ++i) {
    TComPtr<VIVectorObject> item = gradients.GetItem(i);
    TComPtr<VIVectorGradient> gradient;
    gradient.QueryFrom(item.Get());
    // ASSERT ends the test here, before the next line would use a null pointer for an item that is
    // no gradient.
    ASSERT_TRUE(gradient) << i;
    EXPECT_GE(gradient->GetStopCount(), 2) << i;
    EXPECT_FALSE(util.GetIdString(item.Get()).IsEmpty()) << i;
  }
  for (int i = 0; i < patterns.GetCount(); ++i) {
    EXPECT_EQ(patterns.GetItem(i)->GetTypeId(), kTypePattern) << i;
    EXPECT_FALSE(util.GetIdString(patterns.GetItem(i).Get()).IsEmpty()) << i;
  }
  for (int i = 0; i < shapes.GetCount(); ++i) EXPECT_FALSE(util.GetIdString(shapes.GetItem(i).Get()).IsEmpty()) << i;
}

}  // namespace

}  // namespace ResourceCacheTest_cpp
