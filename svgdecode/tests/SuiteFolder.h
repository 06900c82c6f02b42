#pragma once
// Where the shared suite of real SVG files lies for a test: the nearest
// "shared/testsuites/svg/tests" at or above a folder of the test's own (SORVALE_SVG_SUITE names
// another); empty when there is none, and the test then skips.

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path KFindSuiteFolder(const std::filesystem::path& from) {
  if (const char* pszSuite = std::getenv("SORVALE_SVG_SUITE")) return pszSuite;
  std::error_code ec;
  for (std::filesystem::path folder = std::filesystem::absolute(from, ec); !folder.empty();
       folder = folder.parent_path()) {
    const std::filesystem::path suite = folder / "shared" / "testsuites" / "svg" / "tests";
    if (std::filesystem::is_directory(suite, ec)) return suite;
    if (folder == folder.root_path()) break;
  }
  return {};
}
