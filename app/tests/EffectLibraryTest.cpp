// The effect library over folders made for each test: which files it lists and parses again,
// where custom effects are written and under which name, what a saved effect holds when read
// back, and the effects shipped with the program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TempFolder.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/EffectCache.h"
#include "app/res/AppStrings.h"
#include "platform/files/KDataFolder.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace EffectLibraryTest_cpp {

namespace fs = std::filesystem;

namespace {

// An effect document of one blur whose filter has the id.
std::string Effect(const std::string& strId, const std::string& strCaption = "Blur") {
  // The control's xlink:href "#b" names the blur's id, which ties the dialog to the primitive
  // inside the filter. Both arguments go in as they are, so they must hold no characters that XML
  // would need escaped. Their length also sets the length of the document, which the size limit
  // test relies on.
  return "<?xml version=\"1.0\"?>\n<effect xmlns:xlink=\"http://www.w3.org/1999/xlink\"><svg><filter id=\"" + strId +
         "\"><feGaussianBlur id=\"b\" stdDeviation=\"2\"/></filter></svg><dialog caption=\"" + strCaption +
         "\"><numberControl xlink:href=\"#b\" attributeName=\"stdDeviation\" x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>"
         "</dialog></effect>\n";
}

// An effect whose filter does not answer as a VIVectorObject gives "?", so a comparison fails with
// readable text instead of a null pointer being used.
std::string FilterId(VIVectorEffect* pEffect) {
  TComPtr<VIVectorObject> filter;
  filter.QueryFrom(pEffect->GetFilter().Get());
  return filter ? std::string(CVectorPropertyUtility().GetIdString(filter.Get()).c_str()) : "?";
}

// Each test gets its own root folder, settings and cache, while the library folders are set
// through a free function and so have to be put in place and replaced around each test.
class EffectLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here also keeps the test body from running, so no test works on an object
    // model that did not start.
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_TRUE(KRegisterAppStrings());
    m_app.SetProfileStore(&m_profile);
    m_data = m_root.Path() / "data";
    m_user = m_root.Path() / "user";
    // Only the shipped folder is made. The user folder stays absent so that tests can see Load
    // cope without it and AddCustomFilter create it.
    fs::create_directories(m_data / "Effects");
    SetResourceLibraryFolders(m_data.string().c_str(), m_user.string().c_str());
  }
  void TearDown() override {
    // The cache lets go of its effects first, while the folders they came from are still set.
    m_cache.Flush();
    SetResourceLibraryFolders("", "");
  }
  static void Write(const fs::path& path, const std::string& strText) {
    // Parent folders are made on demand, so a test can name a nested path directly. Binary mode
    // keeps the byte count exact, and the temporary stream closes at the end of the statement, so
    // the text is on disk before the next Load.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
  }
  // The filter ids of the listed effects, joined by spaces.
  std::string Ids() {
    std::string s;
    // The ids follow the order of the list, so comparing this string checks the order as well as
    // the contents.
    for (const auto& effect : m_cache.GetList()) s += (s.empty() ? "" : " ") + FilterId(effect.Get());
    return s;
  }
  // The names of the files in a folder.
  static std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // With the error code overload a folder that does not exist gives an empty set instead of an
    // exception.
    for (auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
    return names;
  }
  // The filter of a drawing the test keeps alive.
  TComPtr<VIVectorObject> ParseFilter(const std::string& strFilter) {
    const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\">" + strFilter + "</svg>";
    TComPtr<VIVectorSVGDocument> document;
    // A drawing that fails to decode gives a null pointer, which callers must check before use.
    if (DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()),
                        &document, false, nullptr, "test") != 0)
      return TComPtr<VIVectorObject>();
    TComPtr<VIVectorObject> filter;
    // Child 0 is the filter because the wrapping svg element is written with no text before it.
    document->GetRootSVGElement()->GetChildAt(filter, 0);
    m_documents.push_back(document);
    return filter;
  }

  // Members are destroyed in reverse order: the cache goes before the documents, and m_app before
  // m_profile, whose address it was given in SetUp.
  CTempFolder m_root;
  fs::path m_data, m_user;
  CSettingsStore m_profile;
  CWinApp m_app;
  std::vector<TComPtr<VIVectorSVGDocument>> m_documents;
  CXMLFilterCache m_cache;
};

TEST_F(EffectLibraryTest, ListsTheXmlFilesOfBothFoldersAndTheirSubFolders) {
  EXPECT_EQ(0, m_cache.Load());
  EXPECT_EQ(0, m_cache.GetCount()) << "no files, and a user folder that does not exist";

  Write(m_data / "Effects" / "a.xml", Effect("shipped"));
  // The content is a valid effect, so only the extension can keep it out of the list.
  Write(m_data / "Effects" / "b.svg", Effect("notXml"));
  Write(m_data / "Effects" / "more" / "c.xml", Effect("nested"));
  Write(m_data / "Effects" / ".hidden" / "d.xml", Effect("hidden"));
  // One file that cannot be parsed neither fails the Load nor hides the others.
  Write(m_data / "Effects" / "broken.xml", "<effect><svg>");
  Write(m_user / "Effects" / "e.xml", Effect("mine"));
  EXPECT_EQ(0, m_cache.Load());
  // Shipped effects come before the user's, and here a.xml comes before the file in the
  // sub-folder.
  EXPECT_EQ("shipped nested mine", Ids());

  // Unchanged files are not parsed again; a touched one is; a deleted one leaves the list.
  const int nParses = CXMLFilterCache::GetParseCount();
  EXPECT_EQ(0, m_cache.Load());
  EXPECT_EQ(nParses, CXMLFilterCache::GetParseCount()) << "the broken file is not retried while unchanged either";
  // The new id is five characters longer, so the file changes in size as well as in content.
  Write(m_data / "Effects" / "a.xml", Effect("shippedAgain"));
  fs::remove(m_user / "Effects" / "e.xml");
  EXPECT_EQ(0, m_cache.Load());
  // Only a.xml costs a parse: c.xml and broken.xml are unchanged, and dropping the deleted e.xml
  // needs none.
  EXPECT_EQ(nParses + 1, CXMLFilterCache::GetParseCount());
  EXPECT_EQ("shippedAgain nested", Ids());

  // A flush forgets everything; the next load reads the files again.
  m_cache.Flush();
  EXPECT_EQ(0, m_cache.GetCount());
  // Right after a flush RebuildList answers 101 instead of 0, yet the Load that follows succeeds.
  EXPECT_EQ(101, m_cache.RebuildList());
  EXPECT_EQ(0, m_cache.Load());
  EXPECT_EQ("shippedAgain nested", Ids());
}

// Effect files are a few kilobytes: one over the limit is left unread and named, with why,
// among the failed files, once; one of exactly the limit is read.
TEST_F(EffectLibraryTest, AFileOverTheSizeLimitIsNotReadAndIsNamed) {
  const std::string strAtLimit = Effect("atLimit");
  // The 8 is the comment's own marks: four characters to open it, three to close it and the line
  // break. Document plus padding then comes to exactly kMaxEffectFileBytes, and a comment after
  // the root element is still well-formed XML.
  const std::string strPadding = "<!--" + std::string(size_t(kMaxEffectFileBytes) - strAtLimit.size() - 8, 'x') + "-->\n";
  Write(m_user / "Effects" / "a.xml", strAtLimit + strPadding);
  ASSERT_EQ(fs::file_size(m_user / "Effects" / "a.xml"), uintmax_t(kMaxEffectFileBytes));
  // This file is three bytes over the limit: "overLimit" is two characters longer than "atLimit",
  // and the space adds one.
  Write(m_user / "Effects" / "b.xml", Effect("overLimit") + strPadding + " ");
  Write(m_user / "Effects" / "c.xml", Effect("small"));
  const int nParses = CXMLFilterCache::GetParseCount();
  EXPECT_EQ(0, m_cache.Load());
  EXPECT_EQ("atLimit small", Ids());
  EXPECT_EQ(nParses + 2, CXMLFilterCache::GetParseCount()) << "the large file is not parsed";
  const std::vector<CString> failed = m_cache.TakeFailedFiles();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(std::string(failed[0]), (m_user / "Effects" / "b.xml").string() + " (larger than 1 MB)");
  EXPECT_EQ(0, m_cache.Load());
  EXPECT_TRUE(m_cache.TakeFailedFiles().empty()) << "named once while it stays as it is";
  EXPECT_EQ(nParses + 2, CXMLFilterCache::GetParseCount());
}

TEST_F(EffectLibraryTest, CustomEffectsTakeTheFirstFreeNameInTheUserFolder) {
  TComPtr<VIVectorObject> filter = ParseFilter("<filter id=\"Hazy\"><feGaussianBlur stdDeviation=\"3\"/></filter>");
  ASSERT_TRUE(filter);
  struct {
    std::set<std::string> existing;
    std::string strWritten;
  } cases[] = {
      {{}, "Custom1.xml"},
      {{"Custom1.xml", "Custom2.xml"}, "Custom3.xml"},
      {{"Custom2.xml"}, "Custom1.xml"},
  };
  for (const auto& k : cases) {
    // Removing the whole folder means the first case also needs AddCustomFilter to create it. The
    // third case shows that a gap is filled: with only Custom2.xml present, the new file is
    // Custom1.xml.
    fs::remove_all(m_user / "Effects");
    for (const std::string& strName : k.existing) Write(m_user / "Effects" / strName, "keep");
    CString strPath;
    ASSERT_EQ(0, m_cache.AddCustomFilter(filter.Get(), nullptr, &strPath));
    EXPECT_EQ((m_user / "Effects" / k.strWritten).string(), std::string(strPath.c_str()));
    std::set<std::string> expected = k.existing;
    expected.insert(k.strWritten);
    EXPECT_EQ(expected, Files(m_user / "Effects")) << "no temporary file is left behind";
    for (const std::string& strName : k.existing) {
      std::ifstream in(m_user / "Effects" / strName);
      EXPECT_EQ("keep", std::string(std::istreambuf_iterator<char>(in), {})) << "an existing file is never replaced";
    }
  }
  EXPECT_EQ(std::set<std::string>{}, Files(m_data / "Effects")) << "nothing is written to the shipped folder";

  // The written file is an effect document without a DOCTYPE line: read back, it is listed with
  // the filter (its primitives kept) and a dialog captioned with the filter's name.
  const std::string strText = [&] {
    std::ifstream in(m_user / "Effects" / "Custom1.xml");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_EQ(std::string::npos, strText.find("DOCTYPE"));
  EXPECT_NE(std::string::npos, strText.find("stdDeviation=\"3\""));
  // The last case left Custom2.xml holding "keep", which is not an effect, so only the written
  // file remains for the Load.
  for (const auto& entry : fs::directory_iterator(m_user / "Effects"))
    if (entry.path().filename() != "Custom1.xml") fs::remove(entry.path());
  ASSERT_EQ(0, m_cache.Load());
  // The three cases each added an effect to this same cache; after Load the list holds just what
  // is on disk.
  ASSERT_EQ(1, m_cache.GetCount());
  EXPECT_EQ("Hazy", FilterId(m_cache.GetList()[0].Get()));
  EXPECT_EQ("Hazy", std::string(KEffectCaption(m_cache.GetList()[0].Get()).c_str()));
}

TEST_F(EffectLibraryTest, AFilterWithoutIdIsCaptionedWithItsTagAndTheProfileFolderWins) {
  m_profile.WriteProfileString("ExternalData", "Effects", (m_root.Path() / "elsewhere").string().c_str());
  // The folder was stored without a trailing slash and comes back with one.
  EXPECT_EQ((m_root.Path() / "elsewhere").string() + "/", std::string(m_cache.GetFolder().c_str()));
  TComPtr<VIVectorObject> filter = ParseFilter("<filter><feOffset dx=\"2\"/></filter>");
  ASSERT_TRUE(filter);
  ASSERT_EQ(0, m_cache.AddCustomFilter(filter.Get(), nullptr));
  EXPECT_EQ(1, m_cache.GetCount()) << "listed until the next load";
  std::ifstream in(m_root.Path() / "elsewhere" / "Custom1.xml");
  const std::string strText(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(std::string::npos, strText.find("caption=\"filter\"")) << strText;
  // With the profile folder set, the user folder is not even created.
  EXPECT_FALSE(fs::exists(m_user / "Effects"));
  EXPECT_NE(0, m_cache.AddCustomFilter(nullptr, nullptr));

  // An unwritable folder is reported, and nothing is listed.
  m_profile.WriteProfileString("ExternalData", "Effects", "/proc/no-such-folder");
  const int nBefore = m_cache.GetCount();
  EXPECT_NE(0, m_cache.AddCustomFilter(filter.Get(), nullptr));
  EXPECT_EQ(nBefore, m_cache.GetCount());
}

TEST_F(EffectLibraryTest, TheShippedEffectsAllLoadWithFilterAndCaptionedDialog) {
  // This replaces the empty data folder from SetUp with the program's own. The user folder still
  // does not exist, so the list holds shipped effects alone.
  SetResourceLibraryFolders(KGetDataFolder().c_str(), m_user.string().c_str());
  ASSERT_EQ(0, m_cache.Load());
  // The exact list is pinned, so adding, removing or renaming a shipped effect means changing this
  // line too.
  EXPECT_EQ("DropShadow Emboss Glow SoftBlur", Ids());
  for (const auto& effect : m_cache.GetList()) {
    TComPtr<VIVectorObject> dialog;
    dialog.QueryFrom(effect->GetDialog().Get());
    // ASSERT leaves the test here, since the loop below dereferences the dialog.
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(KEffectCaption(effect.Get()).IsEmpty());
    // Every parameter control is bound to its primitive.
    for (int i = 0; i < dialog->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> item;
      dialog->GetChildAt(item, i);
      TComPtr<VIVectorNumberControl> number;
      number.QueryFrom(item.Get());
      TComPtr<VIVectorColorControl> color;
      color.QueryFrom(item.Get());
      // An item that is neither a number nor a color control leaves both pointers null and is
      // passed over.
      if (number) {
        EXPECT_TRUE(number->IsBound()) << FilterId(effect.Get()) << " item " << i;
      }
      if (color) {
        EXPECT_TRUE(color->IsBound()) << FilterId(effect.Get()) << " item " << i;
      }
    }
  }
}

}  // namespace

}  // namespace EffectLibraryTest_cpp
