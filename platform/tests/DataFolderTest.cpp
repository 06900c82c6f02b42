// Where the program finds its data folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/KDataFolder.h"

TEST(DataFolderTest, AnInstalledProgramUsesShareBesideItsBinFolder) {
  const std::filesystem::path prefix = std::filesystem::temp_directory_path() / ("sorvale-prefix-" + std::to_string(::getpid()));
  std::filesystem::create_directories(prefix / "bin");
  const std::string strExe = (prefix / "bin" / "sorvale").string();
  // Without share/sorvale the source tree's data folder serves (the build's case).
  EXPECT_TRUE(KDataFolderForExecutable(strExe).ends_with("/data/"));
  std::filesystem::create_directories(prefix / "share" / "sorvale");
  EXPECT_EQ(KDataFolderForExecutable(strExe), (prefix / "share" / "sorvale").string() + "/");
  std::filesystem::remove_all(prefix);
}
