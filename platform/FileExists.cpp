#include "platform/FileExists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool DoesFileExist(const char* pszPath) {
  if (!pszPath || !*pszPath) return false;
  const int fd = open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info{};
  const bool bFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return bFile;
}
