// The path helpers, SafeAtan2 and the folder walk over a small tree made for each test.

#include "app/util/PathHelpers.h"
#include "app/util/SafeAtan2.h"
#include "app/util/VFileReceiver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace UtilTest_cpp {

namespace {

struct SPathCase {
  const char* pszFunction;
  const char* pszIn;
  const char* pszOut;
};

CString Apply(const SPathCase& c) {
  const std::string strFunction = c.pszFunction;
  CString strPath(c.pszIn);
  if (strFunction == "AddBackslash") AddBackslash(strPath);
  else if (strFunction == "RemoveBackslash") RemoveBackslash(strPath);
  else if (strFunction == "GetPathDirectory") strPath = GetPathDirectory(c.pszIn);
  else if (strFunction == "GetParentFolder") strPath = GetParentFolder(c.pszIn);
  else ADD_FAILURE() << "unknown function " << strFunction;
  return strPath;
}

}  // namespace

TEST(PathHelpers, EditAndSplitPathTexts) {
  const SPathCase cases[] = {
      {"AddBackslash", "", ""},          {"AddBackslash", "/a", "/a/"},
      {"AddBackslash", "/a/", "/a/"},    {"AddBackslash", "/", "/"},
      {"RemoveBackslash", "/a/", "/a"},  {"RemoveBackslash", "/a", "/a"},
      {"RemoveBackslash", "/", ""},      {"RemoveBackslash", "", ""},
      {"GetPathDirectory", "/a/b.svg", "/a/"},
      {"GetPathDirectory", "/a/", ""},   {"GetPathDirectory", "b.svg", ""},
      {"GetPathDirectory", "/b.svg", "/"},
      {"GetPathDirectory", "/d\xC3\xA9j\xC3\xA0/x.svg", "/d\xC3\xA9j\xC3\xA0/"},
      {"GetParentFolder", "/a/b/", "/a/"},
      {"GetParentFolder", "/a/b", "/a/"}, {"GetParentFolder", "/a", "/"},
      {"GetParentFolder", "/", ""},      {"GetParentFolder", "", ""},
      {"GetParentFolder", "a", ""},      {"GetParentFolder", "a/b/", "a/"},
  };
  for (const SPathCase& c : cases) EXPECT_EQ(Apply(c), CString(c.pszOut)) << c.pszFunction << "(\"" << c.pszIn << "\")";
}

TEST(PathHelpers, CombinePathAddsOneSeparator) {
  EXPECT_EQ(CombinePath("/a", "b.svg"), CString("/a/b.svg"));
  EXPECT_EQ(CombinePath("/a/", "b.svg"), CString("/a/b.svg"));
  EXPECT_EQ(CombinePath("/", "b.svg"), CString("/b.svg"));
  EXPECT_EQ(CombinePath("", "b.svg"), CString("b.svg"));
}

TEST(PathHelpers, ResolveBareNamesAndSplitOffTheFileName) {
  const struct {
    const char *pszPath, *pszFolder, *pszAbsolute, *pszParent;
  } cases[] = {
      {"a.svg", "/lib", "/lib/a.svg", ""},     {"a.svg", "/lib/", "/lib/a.svg", ""},
      {"a.svg", "", "a.svg", ""},              {"/x/a.svg", "/lib", "/x/a.svg", "/x"},
      {"sub/a.svg", "/lib", "sub/a.svg", "sub"}, {"c:a.svg", "/lib", "c:a.svg", ""},
      {"/x/", "/lib", "/x/", "/x"},            {"", "/lib", "/lib/", ""},
  };
  for (const auto& c : cases) {
    CString strOut("old");
    EXPECT_EQ(MakeAbsolutePath(strOut, c.pszPath, c.pszFolder), 0);
    EXPECT_EQ(strOut, CString(c.pszAbsolute)) << c.pszPath << " in " << c.pszFolder;
    GetParentFolder(strOut, c.pszPath);
    EXPECT_EQ(strOut, CString(c.pszParent)) << c.pszPath;
  }
}

TEST(SafeAtan2, AnswersARoundedRightAngleNearTheVerticalAxis) {
  struct SCase {
    double y, x, dAngle;
  };
  const SCase cases[] = {
      {0, 0, -1.570796327},    {1, 0, 1.570796327},      {-1, 0, -1.570796327},
      {2, 9e-7, 1.570796327},  {2, -9e-7, 1.570796327},  {1, 1, 0.7853981633974483},
      {0, -1, 3.141592653589793},
      {1, 1e-6, 1.5707953267948966},  // 1e-6 itself is not below the limit: the true angle
  };
  for (const SCase& c : cases) EXPECT_NEAR(SafeAtan2(c.y, c.x), c.dAngle, 1e-12) << c.y << ", " << c.x;
}

// Folder walk
// ============================================================================

namespace {

// Records each file as "folder-relative-to-root|name" and answers nAnswer for the file named
// pszStopAt (0 for every other).
class CRecorder : public VFileReceiver {
 public:
  CRecorder(std::string strRoot, const char* pszStopAt, int nAnswer)
      : m_strRoot(std::move(strRoot)), m_pszStopAt(pszStopAt), m_nAnswer(nAnswer) {}
  int ReceiveFile(const char* pszFolder, const char* pszName) override {
    std::string strFolder = pszFolder;
    if (strFolder.rfind(m_strRoot, 0) == 0) strFolder.erase(0, m_strRoot.size());
    m_files.push_back(strFolder + "|" + pszName);
    return m_pszStopAt && std::string(pszName) == m_pszStopAt ? m_nAnswer : 0;
  }
  std::vector<std::string> m_files;

 private:
  std::string m_strRoot;
  const char* m_pszStopAt;
  int m_nAnswer;
};

class ScanFolderTest : public ::testing::Test {
 protected:
  // top/ holds a.svg, b.svg, the hidden .h.svg, c.txt, a fifo p.svg, sub/ (F.SVG, d.svg and a
  // link "up" back to top), the folder x.svg/ (g.svg) and the hidden folder .dot/ (e.svg).
  void SetUp() override {
    ASSERT_FALSE(m_temp.Path().empty());
    m_root = m_temp.Path();
    m_strTop = (m_root / "top").string() + "/";
    for (const char* pszFolder : {"top", "top/sub", "top/x.svg", "top/.dot"})
      std::filesystem::create_directory(m_root / pszFolder);
    for (const char* pszFile : {"top/a.svg", "top/b.svg", "top/.h.svg", "top/c.txt", "top/sub/F.SVG", "top/sub/d.svg",
                                "top/x.svg/g.svg", "top/.dot/e.svg"})
      std::ofstream(m_root / pszFile) << "<svg/>";
    ASSERT_EQ(mkfifo((m_root / "top/p.svg").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(m_root / "top", m_root / "top/sub/up");
  }
  CTempFolder m_temp;
  std::filesystem::path m_root;
  std::string m_strTop;
};

}  // namespace

TEST_F(ScanFolderTest, ReportsVisibleMatchingFilesInNameOrderThenTheSubFolders) {
  struct SCase {
    const char* pszPattern;
    bool bRecurse;
    const char* pszStopAt;
    int nAnswer;
    int nResult;
    std::vector<std::string> files;
  };
  const SCase cases[] = {
      // The link sub/up leads back to top, which this walk has entered: it is not walked again.
      {"*.svg", true, nullptr, 0, 0, {"|a.svg", "|b.svg", "sub/|F.SVG", "sub/|d.svg", "x.svg/|g.svg"}},
      {"*.svg", false, nullptr, 0, 0, {"|a.svg", "|b.svg"}},
      {"*.*", false, nullptr, 0, 0, {"|a.svg", "|b.svg", "|c.txt"}},
      {"?.txt", true, nullptr, 0, 0, {"|c.txt"}},
      // An answer for a file of the top folder ends the walk before any sub-folder.
      {"*.svg", true, "b.svg", 5, 5, {"|a.svg", "|b.svg"}},
      // An answer in a sub-folder ends that folder only; the walk goes on and answers 0.
      {"*.svg", true, "F.SVG", 7, 0, {"|a.svg", "|b.svg", "sub/|F.SVG", "x.svg/|g.svg"}},
  };
  for (const SCase& c : cases) {
    CRecorder recorder(m_strTop, c.pszStopAt, c.nAnswer);
    EXPECT_EQ(recorder.ScanFolder(m_strTop.c_str(), c.pszPattern, c.bRecurse), c.nResult) << c.pszPattern;
    EXPECT_EQ(recorder.m_files, c.files) << c.pszPattern << (c.bRecurse ? " recursive" : "");
  }
}

TEST_F(ScanFolderTest, StartsBelowALinkOnceAndIgnoresAMissingFolder) {
  // Walked from sub/, the link up leads to top, which is new to this walk: top is walked once,
  // and its own sub/ (the starting folder) is not entered again.
  CRecorder recorder(m_strTop, nullptr, 0);
  EXPECT_EQ(recorder.ScanFolder((m_strTop + "sub").c_str(), "*.svg", true), 0);
  EXPECT_EQ(recorder.m_files, (std::vector<std::string>{"sub/|F.SVG", "sub/|d.svg", "sub/up/|a.svg", "sub/up/|b.svg",
                                                        "sub/up/x.svg/|g.svg"}));

  CRecorder missing(m_strTop, nullptr, 0);
  EXPECT_EQ(missing.ScanFolder((m_strTop + "none").c_str(), "*.svg", true), 0);
  EXPECT_TRUE(missing.m_files.empty());
}

}  // namespace UtilTest_cpp
