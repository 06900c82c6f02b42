// Replacing a file whole: the old file survives every failure and no temporary file is left.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/writer/KReplaceFile.h"
#include "svgdecode/writer/WriterResults.h"

namespace WriterReplaceFileTest_cpp {

namespace {

TEST(WriterReplaceFile, ReplacesOrLeavesTheOldFile) {
  CWriterTempDir dir;
  const std::string strTarget = dir.Path("doc.svg");
  CWriterTempDir::WriteFile(strTarget, "a much longer old content");
  ASSERT_EQ(KReplaceFile(strTarget.c_str(), "new", 3), kResultOk);
  EXPECT_EQ(CWriterTempDir::ReadFile(strTarget), "new");
  EXPECT_EQ(dir.FileCount(), 1);

  // A folder where the file should be cannot be replaced; the folder stays.
  std::filesystem::create_directory(dir.Path("folder.svg"));
  EXPECT_EQ(KReplaceFile(dir.Path("folder.svg").c_str(), "x", 1), kResultFileWriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("folder.svg")));
  EXPECT_EQ(KReplaceFile(dir.Path("missing/doc.svg").c_str(), "x", 1), kResultFileWriteFailed);
  EXPECT_EQ(dir.FileCount(), 2);
}

// Saving through a link replaces the file the link names, in that file's folder, and keeps the
// link; a save that fails there leaves link and file as they were.
TEST(WriterReplaceFile, FollowsSymbolicLinksToTheFileTheyName) {
  namespace fs = std::filesystem;
  CWriterTempDir dir;
  fs::create_directory(dir.Path("real"));
  const std::string strReal = dir.Path("real/doc.svg");
  CWriterTempDir::WriteFile(strReal, "old");
  fs::create_symlink("real/doc.svg", dir.Path("relative.svg"));   // relative to the link's folder
  fs::create_symlink(dir.Path("relative.svg"), dir.Path("chain.svg"));  // a link to a link

  ASSERT_EQ(KReplaceFile(dir.Path("chain.svg").c_str(), "new", 3), kResultOk);
  EXPECT_EQ(CWriterTempDir::ReadFile(strReal), "new");
  EXPECT_TRUE(fs::is_symlink(dir.Path("chain.svg")));
  EXPECT_TRUE(fs::is_symlink(dir.Path("relative.svg")));
  EXPECT_EQ(dir.FileCount(), 3);  // real/, the two links: the temporary file went into real/
  int nInReal = 0;
  for (auto it = fs::directory_iterator(dir.Path("real")); it != fs::directory_iterator(); ++it) ++nInReal;
  EXPECT_EQ(nInReal, 1);

  // A link to a file in a folder that may not be written: nothing changes.
  fs::permissions(dir.Path("real"), fs::perms::owner_read | fs::perms::owner_exec);
  if (access(dir.Path("real").c_str(), W_OK) != 0) {  // root may write anywhere
    EXPECT_EQ(KReplaceFile(dir.Path("relative.svg").c_str(), "lost", 4), kResultAccessDenied);
    EXPECT_EQ(CWriterTempDir::ReadFile(strReal), "new");
    EXPECT_TRUE(fs::is_symlink(dir.Path("relative.svg")));
  }
  fs::permissions(dir.Path("real"), fs::perms::owner_all);

  // A link whose file cannot be made (its folder is a file): link and that file stay.
  fs::create_symlink("real/doc.svg/inner.svg", dir.Path("bad.svg"));
  EXPECT_EQ(KReplaceFile(dir.Path("bad.svg").c_str(), "x", 1), kResultFileWriteFailed);
  EXPECT_TRUE(fs::is_symlink(dir.Path("bad.svg")));
  EXPECT_EQ(CWriterTempDir::ReadFile(strReal), "new");

  // A link that names itself never ends: refused, and the link stays.
  fs::create_symlink("loop.svg", dir.Path("loop.svg"));
  EXPECT_EQ(KReplaceFile(dir.Path("loop.svg").c_str(), "x", 1), kResultFileWriteFailed);
  EXPECT_TRUE(fs::is_symlink(dir.Path("loop.svg")));
}

// A target that is not a regular file is refused and stays what it was: a FIFO, a character
// device reached through a link, a socket-like special file never becomes a regular file.
TEST(WriterReplaceFile, RefusesTargetsThatAreNotRegularFiles) {
  namespace fs = std::filesystem;
  CWriterTempDir dir;
  ASSERT_EQ(mkfifo(dir.Path("pipe.svg").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir.Path("null.svg"));
  fs::create_symlink("pipe.svg", dir.Path("to-pipe.svg"));
  for (const char* pszName : {"pipe.svg", "null.svg", "to-pipe.svg"})
    EXPECT_EQ(KReplaceFile(dir.Path(pszName).c_str(), "x", 1), kResultFileWriteFailed) << pszName;
  EXPECT_TRUE(fs::is_fifo(dir.Path("pipe.svg")));
  EXPECT_TRUE(fs::is_symlink(dir.Path("null.svg")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(dir.FileCount(), 3);  // no temporary file left beside them
}

// A replaced file keeps its mode, its owner and its group: as root another owner and group,
// otherwise one of the user's other groups when there is one (which an ordinary user may give).
TEST(WriterReplaceFile, KeepsModeOwnerAndGroup) {
  CWriterTempDir dir;
  const std::string strTarget = dir.Path("kept.svg");
  CWriterTempDir::WriteFile(strTarget, "old");
  ASSERT_EQ(chmod(strTarget.c_str(), 0640), 0);
  std::vector<gid_t> groups(static_cast<size_t>(getgroups(0, nullptr) + 1));
  groups.resize(static_cast<size_t>(getgroups(static_cast<int>(groups.size()), groups.data())));
  if (geteuid() == 0) {
    ASSERT_EQ(chown(strTarget.c_str(), 4321, 4321), 0);
  } else {
    for (gid_t g : groups)
      if (g != getegid() && chown(strTarget.c_str(), static_cast<uid_t>(-1), g) == 0) break;
  }
  struct stat before {};
  ASSERT_EQ(stat(strTarget.c_str(), &before), 0);
  ASSERT_EQ(KReplaceFile(strTarget.c_str(), "new", 3), kResultOk);
  struct stat after {};
  ASSERT_EQ(stat(strTarget.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file took the old one's place
  EXPECT_EQ(CWriterTempDir::ReadFile(strTarget), "new");
}

}  // namespace

}  // namespace WriterReplaceFileTest_cpp
