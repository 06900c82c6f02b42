/*
 * Implements two read streams behind the same calls, one over a stdio stream and one over a block
 * of bytes. Open must come first: asking for size or position, reading or seeking throws on a
 * closed stream. ReplaceContents differs, as it needs just the path and reports a result code.
 */
#include "raster/fileformat/CKFileDisk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <cstring>
#include <string>

#include "platform/FileExists.h"
#include "platform/KResult.h"

CKFileDisk::~CKFileDisk() { Close(); }

void CKFileDisk::Open(int nReason) {
  if (nReason != kFileOpenRead) throw CKException(kResultBadArgument);
  // An open stream is rewound without looking at the path, so a path set meanwhile takes effect
  // after Close.
  if (m_pFile) {
    Seek(0);
    return;
  }
  if (m_strPath.IsEmpty()) throw CKException(kResultBadArgument);
  // Only a regular file: a FIFO or a device is refused without waiting in its open.
  std::FILE* pFile = KOpenRegularFileStream(m_strPath.c_str());
  if (!pFile) throw CKException(kResultBadArgument);
  m_pFile = pFile;
}

void CKFileDisk::Close() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
}

std::uint64_t CKFileDisk::GetFileSize() {
  if (!m_pFile) throw CKException(kResultBadArgument);
  struct stat st;
  if (fstat(fileno(m_pFile), &st) != 0) throw CKException(kResultBadArgument);
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t CKFileDisk::Read(void* pBuffer, std::size_t nBytes) {
  if (!m_pFile) throw CKException(kResultBadArgument);
  std::size_t n = std::fread(pBuffer, 1, nBytes, m_pFile);
  // A short count at the end of the file is a normal answer; ferror singles out a failed read.
  if (n < nBytes && std::ferror(m_pFile)) throw CKException(kResultBadArgument);
  return n;
}

void CKFileDisk::Seek(std::uint64_t nPosition) {
  if (!m_pFile || nPosition > static_cast<std::uint64_t>(INT64_MAX) ||
      fseeko(m_pFile, static_cast<off_t>(nPosition), SEEK_SET) != 0)
    throw CKException(kResultBadArgument);
}

std::uint64_t CKFileDisk::GetPosition() {
  if (!m_pFile) throw CKException(kResultBadArgument);
  off_t n = ftello(m_pFile);
  if (n < 0) throw CKException(kResultBadArgument);
  return static_cast<std::uint64_t>(n);
}

int CKFileDisk::ReplaceContents(const void* pData, std::size_t nBytes) {
  if (m_strPath.IsEmpty()) return kResultFileWriteFailed;
  // A stream left open would go on reading the old file after the rename.
  Close();
  std::string strTemp = std::string(m_strPath.c_str()) + ".XXXXXX";
  // mkstemp fills in the name in place, so strTemp is what rename and unlink need later.
  int fd = mkstemp(strTemp.data());
  if (fd < 0) return kResultFileWriteFailed;
  const auto* p = static_cast<const char*>(pData);
  std::size_t nDone = 0;
  while (nDone < nBytes) {
    ssize_t n = write(fd, p + nDone, nBytes - nDone);
    if (n <= 0) break;
    nDone += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file with access for its owner alone.
  fchmod(fd, 0644);
  // close can report a late write error. With bytes missing it is skipped here and done in the
  // branch below, so the descriptor is closed once either way.
  const bool bWritten = nDone == nBytes && close(fd) == 0;
  if (!bWritten || std::rename(strTemp.c_str(), m_strPath.c_str()) != 0) {
    if (nDone != nBytes) close(fd);
    unlink(strTemp.c_str());
    return kResultFileWriteFailed;
  }
  return kResultOk;
}

void CKFileMemory::Open(int nReason) {
  if (nReason != kFileOpenRead || (!m_pData && m_nSize)) throw CKException(kResultBadArgument);
  m_bOpen = true;
  m_nPosition = 0;
}

std::uint64_t CKFileMemory::GetFileSize() {
  if (!m_bOpen) throw CKException(kResultBadArgument);
  return m_nSize;
}

std::size_t CKFileMemory::Read(void* pBuffer, std::size_t nBytes) {
  if (!m_bOpen) throw CKException(kResultBadArgument);
  // With 10 bytes and position 8, a request for 4 gives 2.
  std::size_t n = m_nPosition < m_nSize ? m_nSize - m_nPosition : 0;
  if (n > nBytes) n = nBytes;
  if (n) std::memcpy(pBuffer, m_pData + m_nPosition, n);
  m_nPosition += n;
  return n;
}

// The position is clamped: Seek(50) on 10 bytes makes GetPosition answer 10.
void CKFileMemory::Seek(std::uint64_t nPosition) {
  if (!m_bOpen) throw CKException(kResultBadArgument);
  // Seeking past the end is allowed; reads there answer nothing.
  m_nPosition = nPosition > m_nSize ? m_nSize : static_cast<std::size_t>(nPosition);
}

std::uint64_t CKFileMemory::GetPosition() {
  if (!m_bOpen) throw CKException(kResultBadArgument);
  return m_nPosition;
}
