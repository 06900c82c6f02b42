#include "platform/FileExists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool DoesFileExist(const char* pszPath) {
  const int fd = KOpenRegularFile(pszPath);
  if (fd < 0) return false;
  close(fd);
  return true;
}

int KOpenRegularFile(const char* pszPath) {
  if (!pszPath || !*pszPath) {
    errno = ENOENT;
    return -1;
  }
  const int fd = open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  // The status of what was opened, not of the name, which may since name something else.
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  const int nFlags = fcntl(fd, F_GETFL);
  if (nFlags == -1 || fcntl(fd, F_SETFL, nFlags & ~O_NONBLOCK) == -1) {
    const int nError = errno;
    close(fd);
    errno = nError;
    return -1;
  }
  return fd;
}

std::string KUnreadableFileReason(const char* pszPath) {
  const int fd = KOpenRegularFile(pszPath);
  if (fd >= 0) {
    close(fd);
    return std::string();
  }
  return errno == EINVAL ? std::string("not a regular file") : std::string(std::strerror(errno));
}
