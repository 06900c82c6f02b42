#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/files/KOpenInBrowser.h"
#include "platform/files/KReplaceFile.h"
#include "platform/files/PathFunctions.h"

namespace {

struct SPathCase {
  const char* pszPath;
  int nNext;       // PathNextBackslash(path, 1)
  int nLast;
  int nFileName;
  int nExtension;
};

class PathOffsets : public ::testing::TestWithParam<SPathCase> {};

TEST_P(PathOffsets, FindSeparatorsNameAndExtension) {
  const SPathCase& c = GetParam();
  EXPECT_EQ(c.nNext, PathNextBackslash(c.pszPath, 1));
  EXPECT_EQ(c.nLast, PathLastBackslash(c.pszPath));
  EXPECT_EQ(c.nFileName, PathFileNameOffset(c.pszPath));
  EXPECT_EQ(c.nExtension, PathExtensionOffset(c.pszPath));
}

// "\xE2\x80\xAF" is a three-byte character; "\xC3\xAE" a two-byte one.
INSTANTIATE_TEST_SUITE_P(Paths, PathOffsets,
                         ::testing::Values(SPathCase{"/dir/name.txt", 4, 4, 5, 10},
                                           SPathCase{"/dir/", 4, 4, -1, -1},
                                           SPathCase{"name.txt", -1, -1, 0, 5},
                                           SPathCase{"", -1, -1, 0, -1},
                                           SPathCase{"/d\xC3\xAEr/a.b.c", 5, 5, 6, 10},
                                           SPathCase{"/\xE2\x80\xAF/x", 4, 4, 5, -1}));

TEST(PathFunctions, TrailingSeparatorIsAddedOrStrippedOnce) {
  CString strPath = "/dir";
  EXPECT_EQ(1, PathAddTrailingBackslash(strPath));
  EXPECT_EQ("/dir/", strPath);
  EXPECT_EQ(0, PathAddTrailingBackslash(strPath));
  EXPECT_EQ("/dir/", strPath);
  EXPECT_EQ(1, PathStripTrailingBackslash(strPath));
  EXPECT_EQ("/dir", strPath);
  EXPECT_EQ(0, PathStripTrailingBackslash(strPath));
  EXPECT_EQ("/dir", strPath);
}

TEST(PathFunctions, RootAndExpansionOfFolders) {
  EXPECT_EQ(1, PathRootLength("/x"));
  EXPECT_EQ(-1, PathRootLength("x/y"));
  EXPECT_EQ(-1, PathRootLength(""));

  char szTemplate[] = "/tmp/sorvale-path-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(szTemplate));
  std::string strFolder = szTemplate;
  ASSERT_EQ(0, mkdir((strFolder + "/inner").c_str(), 0700));
  CString strOut;
  EXPECT_EQ(0, ExpandLongPathName((strFolder + "/inner/not-yet.svg").c_str(), &strOut));
  EXPECT_EQ(strFolder + "/inner/not-yet.svg", strOut);
  EXPECT_EQ(0, ExpandLongPathName("/", &strOut));
  EXPECT_EQ("/", strOut);
  EXPECT_EQ(210, ExpandLongPathName((strFolder + "/missing/file.svg").c_str(), &strOut));
  EXPECT_EQ(210, ExpandLongPathName("relative/file.svg", &strOut));
  // A file where a folder should be is not a folder.
  std::ofstream((strFolder + "/plain").c_str()) << "x";
  EXPECT_EQ(210, ExpandLongPathName((strFolder + "/plain/file.svg").c_str(), &strOut));
  unlink((strFolder + "/plain").c_str());
  rmdir((strFolder + "/inner").c_str());
  rmdir(strFolder.c_str());
}

TEST(PathFunctions, ExtensionsScanBytes) {
  CString strExt;
  EXPECT_EQ("png", CopyFileExtension("picture.png  ", strExt));
  EXPECT_EQ("", CopyFileExtension("picture", strExt));
  EXPECT_STREQ("gz", FileExtensionOf("a.svg.gz"));
  EXPECT_STREQ("", FileExtensionOf("noext"));
}

// A fake handler on PATH records its arguments, one per line, so the test sees exactly what the
// browser would receive.
TEST(OpenInBrowser, FileArrivesAsOneArgumentWhateverItContains) {
  char szTemplate[] = "/tmp/sorvale-browser-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(szTemplate));
  std::string strFolder = szTemplate;
  std::string strScript = strFolder + "/xdg-open";
  std::string strLog = strFolder + "/args";
  {
    std::ofstream out(strScript);
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << strLog << ".part'; done\n"
        << "mv '" << strLog << ".part' '" << strLog << "'\n";
  }
  ASSERT_EQ(0, chmod(strScript.c_str(), 0700));
  const char* pszOldPath = std::getenv("PATH");
  std::string strOldPath = pszOldPath ? pszOldPath : "";
  setenv("PATH", (strFolder + ":" + strOldPath).c_str(), 1);

  struct SCase {
    const char* pszFile;
    const char* pszExpected;
  };
  const SCase cases[] = {
      {"/tmp/a b\"; touch /tmp/sorvale-pwned; $(id) `id` %1 'q'.svg", nullptr},
      {"--version", "./--version"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(KOpenInBrowser(c.pszFile, 1));
    std::string strArgs;
    for (int i = 0; i < 500 && strArgs.empty(); ++i) {
      std::ifstream in(strLog);
      if (in) {
        std::ostringstream s;
        s << in.rdbuf();
        strArgs = s.str();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    EXPECT_EQ(std::string(c.pszExpected ? c.pszExpected : c.pszFile) + "\n", strArgs);
    unlink(strLog.c_str());
  }
  EXPECT_NE(0, access("/tmp/sorvale-pwned", F_OK));
  EXPECT_FALSE(KOpenInBrowser("", 1));

  // Without a handler nothing starts.
  setenv("PATH", strFolder.c_str(), 1);
  unlink(strScript.c_str());
  EXPECT_FALSE(KOpenInBrowser("/tmp/x.svg", 1));
  setenv("PATH", strOldPath.c_str(), 1);
  rmdir(strFolder.c_str());
}

}  // namespace

namespace {

std::vector<std::string> FolderEntries(const std::string& strFolder) {
  std::vector<std::string> names;
  DIR* pDir = opendir(strFolder.c_str());
  while (dirent* p = pDir ? readdir(pDir) : nullptr)
    if (p->d_name[0] != '.') names.push_back(p->d_name);
  if (pDir) closedir(pDir);
  return names;
}

TEST(ReplaceFile, TargetIsReplacedWholeAndKeepsItsMode) {
  char szTemplate[] = "/tmp/sorvale-replace-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(szTemplate));
  std::string strFolder = szTemplate, strPath = strFolder + "/a.svg";
  std::ofstream(strPath) << "old and longer";
  ASSERT_EQ(0, chmod(strPath.c_str(), 0640));
  ASSERT_TRUE(KReplaceFile(strPath, "new", 3));
  std::ifstream in(strPath);
  std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ("new", strText);
  struct stat st;
  ASSERT_EQ(0, stat(strPath.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ(std::vector<std::string>{"a.svg"}, FolderEntries(strFolder));  // no temporary file left
  EXPECT_FALSE(KReplaceFile(strFolder + "/missing/b.svg", "x", 1));
  EXPECT_FALSE(KReplaceFile(strPath, nullptr, 2));
  unlink(strPath.c_str());
  rmdir(strFolder.c_str());
}

}  // namespace
