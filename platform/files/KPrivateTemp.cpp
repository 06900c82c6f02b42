/*
 * Makes one temporary folder per run, on first use, and hands out new files in it. If the folder
 * cannot be made, the empty path is kept and later calls fail too.
 */
#include "platform/files/KPrivateTemp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

void RemoveFolder(const std::string& strFolder) {
  // Errors go to ec instead of being thrown, since this runs from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

struct SFolder {
  std::string strPath;
  ~SFolder() {
    if (!strPath.empty()) RemoveFolder(strPath);
  }
};

}  // namespace

const std::string& KGetPrivateTempFolder() {
  static SFolder s_folder = [] {
    SFolder folder;
    const char* pszTmp = std::getenv("TMPDIR");
    std::string strTemplate = std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/sorvale-XXXXXX";
    if (mkdtemp(strTemplate.data())) folder.strPath = strTemplate + "/";
    return folder;
  }();
  return s_folder.strPath;
}

std::string KCreateNumberedTempFile(const std::string& strName) {
  const std::string& strFolder = KGetPrivateTempFolder();
  const std::string strBase = std::filesystem::path(strName).filename().string();
  if (strFolder.empty() || strBase.empty()) return std::string();
  for (int n = 0; n < 100; ++n) {
    const std::string strPath = strFolder + strBase + "." + std::to_string(n) + ".tmp";
    // O_EXCL tests and creates in one step, so two callers never get the same number.
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return strPath;
    }
    // Only a taken name is worth another number.
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}
