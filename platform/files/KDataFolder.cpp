/*
 * Finds the data folder from the running executable's path, trying the installed layout before the
 * source tree. The answer is worked out once and kept for the life of the process.
 */
#include "platform/files/KDataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool IsFolder(const std::string& strPath) {
  struct stat st{};
  return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  // readlink writes no terminator, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string KDataFolderForExecutable(const std::string& strExePath) {
  const size_t nSlash = strExePath.rfind('/');
  if (nSlash != std::string::npos) {
    // Two path parts are removed: /opt/x/bin/app leads to /opt/x/share/sorvale/.
    const std::string strBin = strExePath.substr(0, nSlash);
    const size_t nUp = strBin.rfind('/');
    if (nUp != std::string::npos) {
      const std::string strInstalled = strBin.substr(0, nUp) + "/share/sorvale/";
      if (IsFolder(strInstalled)) return strInstalled;
    }
  }
  const std::string strSource = SORVALE_SOURCE_DATA_DIR;
  return IsFolder(strSource) ? strSource : std::string();
}

std::string KGetDataFolder() {
  static const std::string s_strFolder = KDataFolderForExecutable(ExecutablePath());
  return s_strFolder;
}
