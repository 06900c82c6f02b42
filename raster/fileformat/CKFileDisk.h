#pragma once
// File streams the decoders read from: a file on disk, or bytes in memory (tests, fuzzing).
// Failures are thrown as CKException carrying a result code.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/CString.h"

constexpr int kFileOpenRead = 1;

class vcKFile {
 public:
  virtual ~vcKFile() = default;
  // nReason kFileOpenRead opens for reading; a second Open of an open file rewinds it.
  virtual void Open(int nReason) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual std::uint64_t GetFileSize() = 0;
  // Up to nBytes from the current position; fewer only at the end of the file.
  virtual std::size_t Read(void* pBuffer, std::size_t nBytes) = 0;
  virtual void Seek(std::uint64_t nPosition) = 0;
  virtual std::uint64_t GetPosition() = 0;
  virtual const CString& GetFilePathname() const = 0;
};

class CKFileDisk : public vcKFile {
 public:
  CKFileDisk() = default;
  explicit CKFileDisk(const char* pszPath) : m_strPath(pszPath ? pszPath : "") {}
  ~CKFileDisk() override;
  CKFileDisk(const CKFileDisk&) = delete;
  CKFileDisk& operator=(const CKFileDisk&) = delete;

  void SetFilePathname(const char* pszPath) { m_strPath = pszPath ? pszPath : ""; }
  // 101 when the file cannot be opened (missing, a folder, no permission).
  void Open(int nReason) override;
  void Close() override;
  bool IsOpen() const override { return m_pFile != nullptr; }
  std::uint64_t GetFileSize() override;
  std::size_t Read(void* pBuffer, std::size_t nBytes) override;
  void Seek(std::uint64_t nPosition) override;
  std::uint64_t GetPosition() override;
  const CString& GetFilePathname() const override { return m_strPath; }
  // Replaces the file at the path with the bytes: written beside it first and renamed over it,
  // so a failed write leaves the old file as it was. 0, or 118 when it cannot be written.
  int ReplaceContents(const void* pData, std::size_t nBytes);

 private:
  CString m_strPath;
  std::FILE* m_pFile = nullptr;
};

// Bytes held by the caller, who keeps them alive while the stream is used.
class CKFileMemory : public vcKFile {
 public:
  CKFileMemory(const void* pData, std::size_t nSize, const char* pszName = "")
      : m_pData(static_cast<const std::uint8_t*>(pData)), m_nSize(nSize), m_strPath(pszName ? pszName : "") {}

  void Open(int nReason) override;
  void Close() override { m_bOpen = false; }
  bool IsOpen() const override { return m_bOpen; }
  std::uint64_t GetFileSize() override;
  std::size_t Read(void* pBuffer, std::size_t nBytes) override;
  void Seek(std::uint64_t nPosition) override;
  std::uint64_t GetPosition() override;
  const CString& GetFilePathname() const override { return m_strPath; }

 private:
  const std::uint8_t* m_pData;
  std::size_t m_nSize;
  std::size_t m_nPosition = 0;
  bool m_bOpen = false;
  CString m_strPath;
};
