#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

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
