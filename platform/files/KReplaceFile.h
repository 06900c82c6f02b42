#pragma once
// Writing a whole file safely: the bytes go to a new temporary file beside the target, which
// is renamed over the target only when every byte was written and flushed. On failure the old
// file stays and no temporary file is left. A symbolic link (or a chain of them) is followed:
// the file it names is replaced in its own folder and the link stays a link. A target that
// exists must be a regular file: a device, a FIFO, a socket or a folder is refused and left
// alone. A replaced file keeps its mode, and its owner and group where the process may set
// them; a new file gets the permissions the process would give it.
//
// The temporary file is "FOLDER/.NAME.sorvale-PID-XXXXXX" (NAME cut to 200 bytes, PID the
// writing process), locked by its writer until it is closed. A write that never ended (the
// process killed) leaves one behind: the next write of the same target removes every such
// file whose process no longer runs, that this user owns and that no one holds locked.

#include <cstddef>
#include <string>

// The same safe replacement written piece by piece: Open makes the locked temporary file, Write
// appends, Truncate cuts it back (a writer dropping text it already wrote), Commit flushes it and
// renames it over the target. The first failure is kept and ends the writing; a file never
// committed is removed, and the target stays as it was.
class CReplacementFile {
 public:
  CReplacementFile() = default;
  ~CReplacementFile();
  CReplacementFile(const CReplacementFile&) = delete;
  CReplacementFile& operator=(const CReplacementFile&) = delete;

  // 0, or the errno of the failure (as KReplaceFileErrno); nothing is made then.
  int Open(const std::string& strPath);
  // 0, or the first failure's errno.
  int Write(const void* pData, std::size_t nSize);
  int Truncate(std::size_t nSize);
  // The bytes written so far.
  std::size_t Size() const { return m_nSize; }
  // 0 when the target was replaced; otherwise the first failure's errno and the target stays.
  int Commit();
  // Removes the temporary file; the target stays.
  void Abandon();

 private:
  int OpenTemp(const std::string& strPath);

  int m_fd = -1;
  int m_nError = 0;
  std::size_t m_nSize = 0;
  std::string m_strPath, m_strTemp;
};

// 0, or the errno of the failure: EINVAL for a target that is not a regular file, ELOOP for
// links that do not end, EACCES when the target exists and may not be written.
int KReplaceFileErrno(const std::string& strPath, const void* pData, std::size_t nSize);
// True when the file was replaced.
bool KReplaceFile(const std::string& strPath, const void* pData, std::size_t nSize);

// The errno of this thread's last write through the functions above (CReplacementFile's Open
// and Commit, KReplaceFileErrno), 0 when it succeeded: a caller that hears only a result code
// can still tell the user why a file was not written. Other writers note theirs here too.
int KLastWriteErrno();
void KNoteWriteErrno(int nErrno);
