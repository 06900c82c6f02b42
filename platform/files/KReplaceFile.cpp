#include "platform/files/KReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The temporary file of a write to "folder/name" is "folder/.name.sorvale-PID-XXXXXX": hidden,
// named after the target and the writing process, and locked (flock) by that process while it
// writes. Its start, the name cut to fit a file name's limit.
std::string TempPrefix(const std::string& strName) { return "." + strName.substr(0, 200) + ".sorvale-"; }

// The process id of a temporary file name after its prefix ("PID-XXXXXX"), or 0 when the rest
// is not of that form.
pid_t TempOwner(const char* pszRest) {
  pid_t nPid = 0;
  const char* p = pszRest;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (nPid > 99999999) return 0;
    nPid = nPid * 10 + (*p - '0');
  }
  if (p == pszRest || *p != '-') return 0;
  int nChars = 0;
  for (++p; *p; ++p, ++nChars) {
    const bool bAlnum = (*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
    if (!bAlnum) return 0;
  }
  return nChars == 6 ? nPid : 0;
}

// Removes the temporary files a write to the target left when its process ended before the
// rename (killed, or the machine stopped): files of the target's temporary name whose process
// no longer runs, owned by this user, that no one holds locked. Anything else is left alone.
void RemoveStaleTemps(const std::string& strFolder, const std::string& strName) {
  DIR* pDir = opendir(strFolder.empty() ? "." : strFolder.c_str());
  if (!pDir) return;
  const int nDir = dirfd(pDir);
  const std::string strPrefix = TempPrefix(strName);
  while (const dirent* pEntry = readdir(pDir)) {
    if (strncmp(pEntry->d_name, strPrefix.c_str(), strPrefix.size()) != 0) continue;
    const pid_t nPid = TempOwner(pEntry->d_name + strPrefix.size());
    if (nPid <= 0 || nPid == getpid() || kill(nPid, 0) == 0 || errno != ESRCH) continue;
    const int fd = openat(nDir, pEntry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlinkat(nDir, pEntry->d_name, 0);
    close(fd);
  }
  closedir(pDir);
  errno = 0;
}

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

thread_local int t_nLastWriteErrno = 0;

}  // namespace

int KLastWriteErrno() { return t_nLastWriteErrno; }

void KNoteWriteErrno(int nErrno) { t_nLastWriteErrno = nErrno; }

CReplacementFile::~CReplacementFile() { Abandon(); }

int CReplacementFile::Open(const std::string& strGiven) {
  const int nError = OpenTemp(strGiven);
  KNoteWriteErrno(nError);
  return nError;
}

int CReplacementFile::OpenTemp(const std::string& strGiven) {
  Abandon();
  m_nError = 0;
  m_nSize = 0;
  if (strGiven.empty()) return EINVAL;
  std::string strPath = strGiven;
  if (!FollowLinks(strPath)) return errno ? errno : ELOOP;

  // What stands at the target decides: nothing, or a regular file that may be written.
  struct stat st;
  const bool bExists = stat(strPath.c_str(), &st) == 0;
  if (bExists) {
    if (!S_ISREG(st.st_mode)) return EINVAL;
    if (access(strPath.c_str(), W_OK) != 0) return errno;
  }

  const std::size_t nSlash = strPath.rfind('/');
  const std::string strFolder = nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
  const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
  RemoveStaleTemps(strFolder, strName);
  std::string strTemp = strFolder + TempPrefix(strName) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(strTemp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  // Held until the file is closed (or the process ends): a file still being written is never
  // taken for a stale one.
  flock(fd, LOCK_EX | LOCK_NB);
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
  m_fd = fd;
  m_strPath = strPath;
  m_strTemp = strTemp;
  return 0;
}

int CReplacementFile::Write(const void* pData, std::size_t nSize) {
  if (m_fd < 0 && !m_nError) m_nError = EBADF;
  if (m_nError || nSize == 0) return m_nError;
  if (!pData) return m_nError = EINVAL;
  m_nError = WriteAll(m_fd, pData, nSize);
  if (!m_nError) m_nSize += nSize;
  return m_nError;
}

int CReplacementFile::Truncate(std::size_t nSize) {
  if (m_fd < 0 && !m_nError) m_nError = EBADF;
  if (m_nError || nSize >= m_nSize) return m_nError;
  if (ftruncate(m_fd, static_cast<off_t>(nSize)) != 0 || lseek(m_fd, static_cast<off_t>(nSize), SEEK_SET) < 0)
    return m_nError = errno ? errno : EIO;
  m_nSize = nSize;
  return 0;
}

int CReplacementFile::Commit() {
  if (m_fd < 0 && !m_nError) m_nError = EBADF;
  int nError = m_nError;
  if (m_fd >= 0) {
    if (!nError && fsync(m_fd) != 0) nError = errno;
    if (close(m_fd) != 0 && !nError) nError = errno;
    m_fd = -1;
    if (!nError && std::rename(m_strTemp.c_str(), m_strPath.c_str()) != 0) nError = errno;
    if (nError) unlink(m_strTemp.c_str());
    m_strTemp.clear();
  }
  m_nError = nError;
  KNoteWriteErrno(nError);
  return nError;
}

void CReplacementFile::Abandon() {
  if (m_fd < 0) return;
  close(m_fd);
  m_fd = -1;
  unlink(m_strTemp.c_str());
  m_strTemp.clear();
}

int KReplaceFileErrno(const std::string& strGiven, const void* pData, std::size_t nSize) {
  if (strGiven.empty() || (!pData && nSize)) {
    KNoteWriteErrno(EINVAL);
    return EINVAL;
  }
  CReplacementFile file;
  if (const int nError = file.Open(strGiven)) return nError;
  file.Write(pData, nSize);
  return file.Commit();
}

bool KReplaceFile(const std::string& strPath, const void* pData, std::size_t nSize) {
  return KReplaceFileErrno(strPath, pData, nSize) == 0;
}
