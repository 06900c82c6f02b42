/*
 * Checks path parsing, opening a file in the browser, and replacing a file on disk. The parsing
 * tests work mostly on strings and byte offsets. The others act on real files in a fresh folder
 * from mkdtemp, which each test empties again before rmdir, since rmdir removes only empty
 * folders. The browser test also changes PATH for the whole process and puts it back at the end.
 * The replacement tests compare full folder listings, so a temporary file left behind shows up as
 * well as a wrong result.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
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
  // 0 when there is no separator, even for an empty path, but -1 when the path ends in one and so
  // has no name.
  int nFileName;
  // Points just after the last dot, or is -1 without one: in "name.txt" the dot is at 4 and the
  // extension at 5.
  int nExtension;
};

class PathOffsets : public ::testing::TestWithParam<SPathCase> {};

// Offsets count bytes, not characters, and the separator is '/' in spite of the function names. In
// the path with the two-byte character, that character fills bytes 2 and 3, so the second slash is
// at 5, the name at 6 and the extension, after the dot at 9, at 10.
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

// The result is the number of separators added or removed, so a second call returns 0 and leaves
// the path as it is.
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

  // A writable array, because mkdtemp replaces the X's in place.
  char szTemplate[] = "/tmp/sorvale-path-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(szTemplate));
  std::string strFolder = szTemplate;
  ASSERT_EQ(0, mkdir((strFolder + "/inner").c_str(), 0700));
  CString strOut;
  // Only the last part may be missing, as for a file about to be saved; the folders before it must
  // exist.
  EXPECT_EQ(0, ExpandLongPathName((strFolder + "/inner/not-yet.svg").c_str(), &strOut));
  EXPECT_EQ(strFolder + "/inner/not-yet.svg", strOut);
  EXPECT_EQ(0, ExpandLongPathName("/", &strOut));
  EXPECT_EQ("/", strOut);
  // 210 is the result for a missing folder, a relative path and, further down, a plain file in a
  // folder's place.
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
  // Blanks after the name are dropped before the extension is taken.
  EXPECT_EQ("png", CopyFileExtension("picture.png  ", strExt));
  EXPECT_EQ("", CopyFileExtension("picture", strExt));
  EXPECT_STREQ("gz", FileExtensionOf("a.svg.gz"));
  // Without a dot the result is an empty string, not null, so callers can compare it directly.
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
    // The arguments go to a side file that is renamed once complete, so the polling loop below
    // can't read a half-written log. The stream is closed at the end of this block, since Linux
    // refuses to run a script still open for writing.
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << strLog << ".part'; done\n"
        << "mv '" << strLog << ".part' '" << strLog << "'\n";
  }
  ASSERT_EQ(0, chmod(strScript.c_str(), 0700));
  const char* pszOldPath = std::getenv("PATH");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  std::string strOldPath = pszOldPath ? pszOldPath : "";
  setenv("PATH", (strFolder + ":" + strOldPath).c_str(), 1);

  struct SCase {
    const char* pszFile;
    const char* pszExpected;
  };
  // A null expectation means that the file name must arrive unchanged. A name that starts with a
  // dash gets "./" in front, so the handler can't take it for an option.
  const SCase cases[] = {
      {"/tmp/a b\"; touch /tmp/sorvale-pwned; $(id) `id` %1 'q'.svg", nullptr},
      {"--version", "./--version"},
  };
  for (const SCase& c : cases) {
    ASSERT_TRUE(KOpenInBrowser(c.pszFile, 1));
    std::string strArgs;
    // The handler runs as a separate process, so its log is awaited for up to 500 times 10 ms,
    // about five seconds.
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
    // The log has one line per argument, so a name split at its blanks would give several lines
    // and fail here.
    EXPECT_EQ(std::string(c.pszExpected ? c.pszExpected : c.pszFile) + "\n", strArgs);
    // Removed so that the next case waits for its own log and doesn't read this one.
    unlink(strLog.c_str());
  }
  // This file would exist if a shell had interpreted the first name.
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

// Sorted, because readdir gives no fixed order. A folder that can't be opened yields an empty
// list.
std::vector<std::string> FolderEntries(const std::string& strFolder) {
  std::vector<std::string> names;
  DIR* pDir = opendir(strFolder.c_str());
  while (dirent* p = pDir ? readdir(pDir) : nullptr)
    if (std::string(p->d_name) != "." && std::string(p->d_name) != "..") names.push_back(p->d_name);
  if (pDir) closedir(pDir);
  std::sort(names.begin(), names.end());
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
  // The mask drops the file type bits and leaves the permissions, which must be the old file's and
  // not those of a newly created one.
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ(std::vector<std::string>{"a.svg"}, FolderEntries(strFolder));  // no temporary file left
  EXPECT_FALSE(KReplaceFile(strFolder + "/missing/b.svg", "x", 1));
  EXPECT_FALSE(KReplaceFile(strPath, nullptr, 2));
  unlink(strPath.c_str());
  rmdir(strFolder.c_str());
}

// Written in pieces: text cut back is gone from the result, and the target changes only at the
// commit; a file abandoned (or never committed) leaves the old target and no temporary file.
TEST(ReplaceFile, PiecesCutBackAndCommittedReplaceTheTargetOnlyAtTheEnd) {
  char szTemplate[] = "/tmp/sorvale-replace-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(szTemplate));
  const std::string strFolder = szTemplate, strPath = strFolder + "/a.svg";
  std::ofstream(strPath) << "old";
  // Opens the path afresh on each call, so it sees whichever file has that name at the moment.
  auto Read = [&] {
    std::ifstream in(strPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  {
    CReplacementFile file;
    ASSERT_EQ(0, file.Open(strPath));
    EXPECT_EQ(0, file.Write("first second", 12));
    // Cuts "first second" to "first ", 6 bytes; the next write goes on from there, and its 5 bytes
    // make 11.
    EXPECT_EQ(0, file.Truncate(6));
    EXPECT_EQ(0, file.Write("third", 5));
    EXPECT_EQ(11u, file.Size());
    EXPECT_EQ("old", Read());
    EXPECT_EQ(2u, FolderEntries(strFolder).size());  // the temporary file beside the target
    EXPECT_EQ(0, file.Commit());
  }
  EXPECT_EQ("first third", Read());
  EXPECT_EQ(std::vector<std::string>{"a.svg"}, FolderEntries(strFolder));
  {
    // Goes out of scope without a commit, so its destructor has to remove the temporary file.
    CReplacementFile file;
    ASSERT_EQ(0, file.Open(strPath));
    file.Write("lost", 4);
  }
  EXPECT_EQ("first third", Read());
  EXPECT_EQ(std::vector<std::string>{"a.svg"}, FolderEntries(strFolder));
  CReplacementFile missing;
  EXPECT_NE(0, missing.Open(strFolder + "/missing/b.svg"));
  // After a failed Open the object stays usable, but Write and Commit report errors.
  EXPECT_NE(0, missing.Write("x", 1));
  EXPECT_NE(0, missing.Commit());
  unlink(strPath.c_str());
  rmdir(strFolder.c_str());
}

// A write killed before its rename leaves its temporary file; the next write of the same target
// removes it. Only files of that target's temporary name whose process has ended, that are
// regular, this user's and not locked by anyone go: everything else in the folder stays.
TEST(ReplaceFile, TheNextWriteRemovesTheTemporaryFilesOfEndedWrites) {
  char szTemplate[] = "/tmp/sorvale-replace-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(szTemplate));
  const std::string strFolder = szTemplate, strPath = strFolder + "/a.svg";
  std::ofstream(strPath) << "old";
  // A process that has ended.
  const pid_t nEnded = fork();
  ASSERT_GE(nEnded, 0);
  // _exit leaves out the exit handlers and buffer flushes that the child copied from the test
  // process.
  if (nEnded == 0) _exit(0);
  // Reaps the child: until then its process number still counts as existing, and its files would
  // look as if they were being written.
  ASSERT_EQ(nEnded, waitpid(nEnded, nullptr, 0));
  const std::string strEnded = std::to_string(nEnded), strRunning = std::to_string(getpid());
  // The form is a dot, the target's name, ".sorvale-", the process number, a dash and six
  // characters. "locked", "folder" and "linkto" below also have six, so those entries match by
  // name and are spared only for what they are.
  const std::string strStale = ".a.svg.sorvale-" + strEnded + "-k3Q9zX";
  const std::vector<std::string> kept = {
      ".a.svg.sorvale-" + strRunning + "-k3Q9zX",  // its process still runs
      ".a.svg.sorvale-" + strEnded + "-k3Q9z",     // not the name's form
      ".a.svg.sorvale-" + strEnded + "-k3Q9zX.bak",
      ".b.svg.sorvale-" + strEnded + "-k3Q9zX",    // another target's
      "a.svg.sorvale-" + strEnded + "-k3Q9zX",
      ".a.svg.sorvale-" + strEnded + "-locked",    // locked: still being written
      ".a.svg.sorvale-" + strEnded + "-folder",    // not a file
      ".a.svg.sorvale-" + strEnded + "-linkto",    // a link
  };
  for (const std::string& strName : kept)
    if (strName.find("folder") == std::string::npos && strName.find("linkto") == std::string::npos)
      std::ofstream(strFolder + "/" + strName) << "keep";
  ASSERT_EQ(0, mkdir((strFolder + "/.a.svg.sorvale-" + strEnded + "-folder").c_str(), 0700));
  ASSERT_EQ(0, symlink(strPath.c_str(), (strFolder + "/.a.svg.sorvale-" + strEnded + "-linkto").c_str()));
  std::ofstream(strFolder + "/" + strStale) << "half a drawi";
  const int fdLocked = open((strFolder + "/.a.svg.sorvale-" + strEnded + "-locked").c_str(), O_RDONLY);
  ASSERT_GE(fdLocked, 0);
  // A flock lock belongs to the open file, not the process, so it also holds against another open
  // of the same file made by this process.
  ASSERT_EQ(0, flock(fdLocked, LOCK_EX));

  ASSERT_TRUE(KReplaceFile(strPath, "new", 3));
  // Everything in the list must survive and a.svg must be there; the stale file is missing from
  // the list on purpose.
  std::vector<std::string> expected = kept;
  expected.push_back("a.svg");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, FolderEntries(strFolder));
  std::ifstream in(strPath);
  EXPECT_EQ("new", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  EXPECT_TRUE(std::ifstream(strFolder + "/.a.svg.sorvale-" + strEnded + "-linkto").good()) << "the link still names a.svg";

  close(fdLocked);
  // Goes first, because unlink in the loop below can't remove a folder.
  rmdir((strFolder + "/.a.svg.sorvale-" + strEnded + "-folder").c_str());
  for (const std::string& strName : FolderEntries(strFolder)) unlink((strFolder + "/" + strName).c_str());
  rmdir(strFolder.c_str());
}

}  // namespace
