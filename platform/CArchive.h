#pragma once
// A byte stream that stores into or loads from a memory buffer or a file. Numbers are
// little-endian whatever the host's order, so stored streams read back on any machine.
// Reading past the end raises CArchiveException with cause endOfFile.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/KResult.h"
#include "platform/WinTypes.h"

class CArchiveException : public CKException {
 public:
  enum : int {
    none = 0,
    genericException = 1,  // the file could not be read or written
    readOnly = 2,          // a store on a loading archive
    endOfFile = 3,         // the data ended before the value did
    writeOnly = 4,         // a load from a storing archive
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };
  explicit CArchiveException(int nCause) : CKException(kResultFailed), m_cause(nCause) {}
  int m_cause;
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // Storing appends to buffer; loading reads it from its start. The buffer outlives the archive.
  CArchive(std::vector<BYTE>& buffer, Mode mode);
  // Loads from bytes that the caller keeps alive.
  CArchive(const BYTE* pData, size_t nSize);
  // Closes a file archive; a failure to flush is lost here, so storing callers use Close.
  ~CArchive();

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  // Opens a file: storing creates or truncates it, loading reads it from its start.
  // kResultOk, or kResultFailed when the file cannot be opened.
  static int OpenFile(const char* pszPath, Mode mode, std::unique_ptr<CArchive>& out);

  // Flushes and closes a file archive: kResultOk, or kResultFailed when the data did not reach
  // the file. Later calls on the archive raise genericException.
  int Close();

  bool IsLoading() const { return m_mode == load; }
  bool IsStoring() const { return m_mode == store; }

  // Up to nCount bytes; fewer only at the end of the data. Never raises endOfFile.
  UINT Read(void* pBuffer, UINT nCount);
  void Write(const void* pBuffer, UINT nCount);
  // Exactly nCount bytes, or endOfFile.
  void ReadExact(void* pBuffer, size_t nCount);

  // Element counts: a 16-bit word below 0xFFFF, else 0xFFFF and a 32-bit word.
  void WriteCount(DWORD dwCount);
  DWORD ReadCount();

  // Text without a terminator or a line end of its own.
  void WriteString(const char* psz);
  // One line without its line end (LF, CRLF or CR); false at the end of the data.
  bool ReadString(CString& out);

  CArchive& operator<<(BYTE v);
  CArchive& operator<<(char v) { return *this << static_cast<BYTE>(v); }
  CArchive& operator<<(WORD v);
  CArchive& operator<<(std::int16_t v) { return *this << static_cast<WORD>(v); }
  CArchive& operator<<(DWORD v);
  CArchive& operator<<(std::int32_t v) { return *this << static_cast<DWORD>(v); }
  CArchive& operator<<(std::uint64_t v);
  CArchive& operator<<(std::int64_t v) { return *this << static_cast<std::uint64_t>(v); }
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);

  CArchive& operator>>(BYTE& v);
  CArchive& operator>>(char& v);
  CArchive& operator>>(WORD& v);
  CArchive& operator>>(std::int16_t& v);
  CArchive& operator>>(DWORD& v);
  CArchive& operator>>(std::int32_t& v);
  CArchive& operator>>(std::uint64_t& v);
  CArchive& operator>>(std::int64_t& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);

 private:
  CArchive(std::FILE* pFile, Mode mode);
  void CheckStoring();
  void CheckLoading();
  void WriteLE(std::uint64_t v, int nBytes);
  std::uint64_t ReadLE(int nBytes);

  Mode m_mode;
  std::vector<BYTE>* m_pBuffer = nullptr;  // memory store or load
  const BYTE* m_pData = nullptr;           // read-only memory load
  size_t m_nSize = 0;
  size_t m_nPos = 0;                       // next byte to load from memory
  std::FILE* m_pFile = nullptr;            // owned
  bool m_bClosed = false;
};
