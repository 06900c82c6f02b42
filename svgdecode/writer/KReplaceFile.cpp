#include "svgdecode/writer/KReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/KResult.h"
#include "svgdecode/writer/WriterResults.h"

namespace {

int FailureFor(int nErrno) {
  return KMakeError(nErrno == EACCES || nErrno == EPERM || nErrno == EROFS ? kResultAccessDenied
                                                                          : kResultFileWriteFailed);
}

// The file that writing to strPath would write: symbolic links followed to the end, a relative
// link taken from the folder the link is in. False for a chain that does not end (ELOOP).
bool FollowLinks(std::string& strPath) {
  for (int nLinks = 0; nLinks < 40; ++nLinks) {
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string strTarget(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(strPath.c_str(), strTarget.data(), strTarget.size());
    if (n < 0 || static_cast<size_t>(n) >= strTarget.size()) return false;
    strTarget.resize(static_cast<size_t>(n));
    if (strTarget.empty()) return false;
    if (strTarget[0] != '/') {
      const size_t nSlash = strPath.rfind('/');
      strTarget = (nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1)) + strTarget;
    }
    strPath = strTarget;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

int KReplaceFile(const char* pszPath, const void* pData, size_t nSize) {
  if (!pszPath || !*pszPath || (nSize && !pData)) return KMakeError(kResultFileWriteFailed);
  std::string strPath(pszPath);
  if (!FollowLinks(strPath)) return KMakeError(kResultFileWriteFailed);
  pszPath = strPath.c_str();
  // A target that exists but may not be written is refused, as an in-place write would be.
  if (access(pszPath, F_OK) == 0 && access(pszPath, W_OK) != 0) return FailureFor(errno);

  std::string strTemp = std::string(pszPath) + ".XXXXXX";
  int fd = mkstemp(strTemp.data());
  if (fd < 0) return FailureFor(errno);

  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat st;
  mode_t mode = 0666;
  if (stat(pszPath, &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  fchmod(fd, mode);

  const char* p = static_cast<const char*>(pData);
  size_t nLeft = nSize;
  int nError = 0;
  while (nLeft > 0) {
    ssize_t n = write(fd, p, nLeft);
    if (n < 0) {
      if (errno == EINTR) continue;
      nError = errno;
      break;
    }
    p += n;
    nLeft -= static_cast<size_t>(n);
  }
  if (!nError && fsync(fd) != 0) nError = errno;
  if (close(fd) != 0 && !nError) nError = errno;
  if (!nError && std::rename(strTemp.c_str(), pszPath) != 0) nError = errno;
  if (nError) {
    unlink(strTemp.c_str());
    return FailureFor(nError);
  }
  return kResultOk;
}
