// Replacing a file whole: the old file survives every failure and no temporary file is left.

#include <gtest/gtest.h>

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

}  // namespace
