/*
 * Opens named files for reading and turns failures into errno values and texts. Each function that
 * needs a file goes through KOpenRegularFile, directly or by way of the stream. Errno carries the
 * reason between them, so on a failure path it is set only after the cleanup call, which might
 * overwrite it.
 */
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
  // O_NOCTTY keeps a terminal named by the path from becoming the controlling terminal of the
  // process.
  const int fd = open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  // The status of what was opened, not of the name, which may since name something else.
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  // Non-blocking mode was wanted for the open alone; it is cleared so that later reads wait for
  // their data.
  const int nFlags = fcntl(fd, F_GETFL);
  if (nFlags == -1 || fcntl(fd, F_SETFL, nFlags & ~O_NONBLOCK) == -1) {
    const int nError = errno;
    close(fd);
    errno = nError;
    return -1;
  }
  return fd;
}

std::FILE* KOpenRegularFileStream(const char* pszPath) {
  const int fd = KOpenRegularFile(pszPath);
  if (fd < 0) return nullptr;
  std::FILE* pFile = fdopen(fd, "rb");
  if (!pFile) {
    const int nError = errno;
    close(fd);
    errno = nError;
  }
  return pFile;
}

bool KReadRegularFile(const char* pszPath, std::string& out, std::size_t nMaxBytes) {
  out.clear();
  std::FILE* pFile = KOpenRegularFileStream(pszPath);
  if (!pFile) return false;
  int nError = 0;
  char buffer[64 * 1024];
  for (;;) {
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, sizeof(buffer), pFile);
    // Tested before appending, so out never outgrows nMaxBytes and the subtraction cannot wrap.
    // With a limit of 10, a file of 10 bytes passes and one of 11 gives EFBIG.
    if (n > nMaxBytes - out.size()) {
      nError = EFBIG;
      break;
    }
    out.append(buffer, n);
    if (n < sizeof(buffer)) {
      if (std::ferror(pFile)) nError = errno != 0 ? errno : EIO;
      break;
    }
  }
  std::fclose(pFile);
  if (nError == 0) return true;
  out.clear();
  errno = nError;
  return false;
}

std::string KOpenFailureReason(int nError) {
  return nError == EINVAL ? std::string("not a regular file") : std::string(std::strerror(nError));
}

std::string KUnreadableFileReason(const char* pszPath) {
  const int fd = KOpenRegularFile(pszPath);
  if (fd >= 0) {
    close(fd);
    return std::string();
  }
  return KOpenFailureReason(errno);
}
