#include "platform/files/KReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// The file that writing to strPath would write: symbolic links followed to the end, a relative
// link taken from the folder the link is in. False for a chain that does not end (ELOOP).
bool FollowLinks(std::string& strPath) {
  for (int nLinks = 0; nLinks < 40; ++nLinks) {
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string strTarget(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(strPath.c_str(), strTarget.data(), strTarget.size());
    if (n < 0 || static_cast<std::size_t>(n) >= strTarget.size()) return false;
    strTarget.resize(static_cast<std::size_t>(n));
    if (strTarget.empty()) return false;
    if (strTarget[0] != '/') {
      const std::size_t nSlash = strPath.rfind('/');
      strTarget = (nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1)) + strTarget;
    }
    strPath = strTarget;
  }
  errno = ELOOP;
  return false;
}

int WriteAll(int fd, const void* pData, std::size_t nSize) {
  const auto* p = static_cast<const std::uint8_t*>(pData);
  std::size_t nLeft = nSize;
  while (nLeft > 0) {
    const ssize_t n = write(fd, p, nLeft);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    p += n;
    nLeft -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int KReplaceFileErrno(const std::string& strGiven, const void* pData, std::size_t nSize) {
  if (strGiven.empty() || (!pData && nSize)) return EINVAL;
  std::string strPath = strGiven;
  if (!FollowLinks(strPath)) return errno ? errno : ELOOP;

  // What stands at the target decides: nothing, or a regular file that may be written.
  struct stat st;
  const bool bExists = stat(strPath.c_str(), &st) == 0;
  if (bExists) {
    if (!S_ISREG(st.st_mode)) return EINVAL;
    if (access(strPath.c_str(), W_OK) != 0) return errno;
  }

  std::string strTemp = strPath + ".XXXXXX";
  const int fd = mkstemp(strTemp.data());
  if (fd < 0) return errno;
  // mkstemp makes the file private. A replaced file's owner and group are given back first
  // (a change of owner clears the set-id bits), as far as the process may; then its mode.
  mode_t nMode;
  if (bExists) {
    // Another owner is beyond an ordinary user, but the group may be one of the user's; where
    // neither can be set the new file stays the user's own.
    if ((st.st_uid != geteuid() || st.st_gid != getegid()) && fchown(fd, st.st_uid, st.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0)
      errno = 0;
    nMode = st.st_mode & 07777;
  } else {
    const mode_t nMask = umask(0);
    umask(nMask);
    nMode = 0666 & ~nMask;
  }
  // A file system without modes refuses the change; the bytes matter more.
  if (fchmod(fd, nMode) != 0) errno = 0;
  int nError = WriteAll(fd, pData, nSize);
  if (!nError && fsync(fd) != 0) nError = errno;
  if (close(fd) != 0 && !nError) nError = errno;
  if (!nError && std::rename(strTemp.c_str(), strPath.c_str()) != 0) nError = errno;
  if (nError) unlink(strTemp.c_str());
  return nError;
}

bool KReplaceFile(const std::string& strPath, const void* pData, std::size_t nSize) {
  return KReplaceFileErrno(strPath, pData, nSize) == 0;
}
