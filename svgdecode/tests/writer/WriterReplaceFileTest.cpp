// Replacing a file whole: the old file survives every failure and no temporary file is left.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/KResult.h"
#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/writer/KReplaceFile.h"
#include "svgdecode/writer/WriterResults.h"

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

}  // namespace
