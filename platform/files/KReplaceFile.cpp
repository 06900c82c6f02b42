#include "platform/files/KReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

bool KReplaceFile(const std::string& strPath, const void* pData, std::size_t nSize) {
  if (strPath.empty() || (!pData && nSize)) return false;
  std::string strTemp = strPath + ".XXXXXX";
  int fd = mkstemp(strTemp.data());
  if (fd < 0) return false;
  const auto* p = static_cast<const std::uint8_t*>(pData);
  std::size_t nLeft = nSize;
  bool bOk = true;
  while (nLeft > 0) {
    ssize_t n = write(fd, p, nLeft);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bOk = false;
      break;
    }
    p += n;
    nLeft -= static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; an existing target keeps its mode, a new one gets 0666
  // less the umask.
  struct stat st;
  mode_t nMode;
  if (stat(strPath.c_str(), &st) == 0) {
    nMode = st.st_mode & 07777;
  } else {
    mode_t nMask = umask(0);
    umask(nMask);
    nMode = 0666 & ~nMask;
  }
  if (fchmod(fd, nMode) != 0) bOk = false;
  if (close(fd) != 0) bOk = false;
  if (bOk && std::rename(strTemp.c_str(), strPath.c_str()) != 0) bOk = false;
  if (!bOk) unlink(strTemp.c_str());
  return bOk;
}
