#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileExists.h"

namespace fs = std::filesystem;

TEST(FileExists, OnlyReadableRegularFilesExist) {
  const fs::path folder = fs::temp_directory_path() / ("sorvale-exists-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "a picture.png";
  std::ofstream(file) << "x";
  const fs::path empty = folder / "empty";
  std::ofstream{empty};

  EXPECT_TRUE(DoesFileExist(file.c_str()));
  EXPECT_TRUE(DoesFileExist(empty.c_str()));
  EXPECT_FALSE(DoesFileExist((folder / "missing.png").c_str()));
  EXPECT_FALSE(DoesFileExist(folder.c_str()));  // a folder is no file
  EXPECT_FALSE(DoesFileExist(""));
  EXPECT_FALSE(DoesFileExist(nullptr));
  fs::remove_all(folder);
}

// What is not a regular file is refused at once, without waiting for a writer or a device: a
// FIFO nobody writes to (a blocking open would wait for ever), a device, a folder; a regular
// file opens for blocking reads.
TEST(FileExists, OnlyARegularFileOpensAndNothingElseBlocksTheOpen) {
  const fs::path folder = fs::temp_directory_path() / ("sorvale-regular-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path fifo = folder / "p.svg", file = folder / "a.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(file) << "<svg/>";
  struct SCase {
    std::string strPath;
    std::string strWhy;
  };
  const SCase cases[] = {{fifo.string(), "not a regular file"},
                         {"/dev/null", "not a regular file"},
                         {folder.string(), "not a regular file"},
                         {(folder / "missing.svg").string(), "No such file or directory"},
                         {file.string(), ""}};
  for (const SCase& c : cases) {
    EXPECT_EQ(KUnreadableFileReason(c.strPath.c_str()), c.strWhy) << c.strPath;
    const int fd = KOpenRegularFile(c.strPath.c_str());
    EXPECT_EQ(fd >= 0, c.strWhy.empty()) << c.strPath;
    if (fd < 0) continue;
    char text[6] = {};
    EXPECT_EQ(read(fd, text, sizeof text), 6) << "a regular file reads";
    close(fd);
  }
  // Read whole: the same refusals, and a file longer than the limit read not at all.
  for (const SCase& c : cases) {
    std::string strText = "left over";
    EXPECT_EQ(KReadRegularFile(c.strPath.c_str(), strText, 1 << 20), c.strWhy.empty()) << c.strPath;
    EXPECT_EQ(strText, c.strWhy.empty() ? "<svg/>" : "") << c.strPath;
  }
  std::string strText;
  EXPECT_FALSE(KReadRegularFile(file.c_str(), strText, 5));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_TRUE(strText.empty());
  EXPECT_FALSE(DoesFileExist(fifo.c_str()));
  fs::remove_all(folder);
}
