/*
 * Moves bytes between the caller and either a file or memory, and builds numbers, counts and text
 * lines on top of that. Read and Write choose the medium and first check the mode and the closed
 * flag, so the layers above them need no checks of their own. Typed operators pass through WriteLE
 * or ReadLE, and short data surfaces as an exception from ReadExact.
 */
#include "platform/CArchive.h"

#include <cstring>

CArchive::CArchive(std::vector<BYTE>& buffer, Mode mode) : m_mode(mode), m_pBuffer(&buffer) {}

// A null pointer counts as no data, whatever size comes with it.
CArchive::CArchive(const BYTE* pData, size_t nSize)
    : m_mode(load), m_pData(pData), m_nSize(pData ? nSize : 0) {}

CArchive::CArchive(std::FILE* pFile, Mode mode) : m_mode(mode), m_pFile(pFile) {}

// Close sets m_pFile to null, so a file closed there is not closed again here.
CArchive::~CArchive() {
  if (m_pFile) std::fclose(m_pFile);
}

// The result is cleared first, so after a failure the caller holds no archive, not even an earlier
// one.
int CArchive::OpenFile(const char* pszPath, Mode mode, std::unique_ptr<CArchive>& out) {
  out.reset();
  if (!pszPath) return KMakeError(kResultFailed);
  std::FILE* pFile = std::fopen(pszPath, mode == store ? "wb" : "rb");
  if (!pFile) return KMakeError(kResultFailed);
  out.reset(new CArchive(pFile, mode));
  return kResultOk;
}

// Only the first call can report a failure; repeated calls return kResultOk. Closing a memory
// archive just sets the flag that makes later reads and writes throw.
int CArchive::Close() {
  if (m_bClosed) return kResultOk;
  m_bClosed = true;
  if (!m_pFile) return kResultOk;
  // Buffered data can fail as late as the flush or the close, so both results count, along with
  // any error the stream already recorded.
  bool bOk = std::fflush(m_pFile) == 0 && !std::ferror(m_pFile);
  if (std::fclose(m_pFile) != 0) bOk = false;
  m_pFile = nullptr;
  return bOk ? kResultOk : KMakeError(kResultFailed);
}

void CArchive::CheckStoring() {
  if (m_bClosed) throw CArchiveException(CArchiveException::genericException);
  if (m_mode != store) throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() {
  if (m_bClosed) throw CArchiveException(CArchiveException::genericException);
  if (m_mode != load) throw CArchiveException(CArchiveException::writeOnly);
}

UINT CArchive::Read(void* pBuffer, UINT nCount) {
  // The check comes before the test for zero, so even an empty read throws on a closed or storing
  // archive.
  CheckLoading();
  if (nCount == 0) return 0;
  if (m_pFile) {
    size_t n = std::fread(pBuffer, 1, nCount, m_pFile);
    if (n < nCount && std::ferror(m_pFile)) throw CArchiveException(CArchiveException::genericException);
    return static_cast<UINT>(n);
  }
  // The vector's address is fetched again for each read, so it may have been reallocated since the
  // last one.
  const BYTE* pData = m_pBuffer ? m_pBuffer->data() : m_pData;
  size_t nSize = m_pBuffer ? m_pBuffer->size() : m_nSize;
  size_t nLeft = m_nPos < nSize ? nSize - m_nPos : 0;
  size_t n = nCount < nLeft ? nCount : nLeft;
  if (n) std::memcpy(pBuffer, pData + m_nPos, n);
  m_nPos += n;
  return static_cast<UINT>(n);
}

// Splits the request because Read takes a UINT count: 2.5 GiB becomes chunks of 1, 1 and 0.5 GiB.
// When the data runs out, the bytes that were there have already been consumed.
void CArchive::ReadExact(void* pBuffer, size_t nCount) {
  BYTE* p = static_cast<BYTE*>(pBuffer);
  while (nCount > 0) {
    UINT nChunk = nCount > 0x40000000u ? 0x40000000u : static_cast<UINT>(nCount);
    UINT n = Read(p, nChunk);
    if (n < nChunk) throw CArchiveException(CArchiveException::endOfFile);
    p += n;
    nCount -= n;
  }
}

void CArchive::Write(const void* pBuffer, UINT nCount) {
  CheckStoring();
  if (nCount == 0) return;
  if (m_pFile) {
    if (std::fwrite(pBuffer, 1, nCount, m_pFile) != nCount)
      throw CArchiveException(CArchiveException::genericException);
    return;
  }
  const BYTE* p = static_cast<const BYTE*>(pBuffer);
  m_pBuffer->insert(m_pBuffer->end(), p, p + nCount);
}

// Sends the lowest byte first: 0x1234 in 2 bytes becomes 34 12. nBytes is at most 8, the size of
// the local array.
void CArchive::WriteLE(std::uint64_t v, int nBytes) {
  BYTE bytes[8];
  for (int i = 0; i < nBytes; ++i) bytes[i] = static_cast<BYTE>(v >> (8 * i));
  Write(bytes, static_cast<UINT>(nBytes));
}

std::uint64_t CArchive::ReadLE(int nBytes) {
  BYTE bytes[8];
  ReadExact(bytes, static_cast<size_t>(nBytes));
  std::uint64_t v = 0;
  // Starts at the last byte, the most significant one: 34 12 gives 0x12, then 0x1234.
  for (int i = nBytes - 1; i >= 0; --i) v = (v << 8) | bytes[i];
  return v;
}

// 0xFFFF marks the long form, so that count itself must use it: 65534 is stored as FE FF, 65535 as
// FF FF FF FF 00 00.
void CArchive::WriteCount(DWORD dwCount) {
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    *this << static_cast<WORD>(0xFFFF);
    *this << dwCount;
  }
}

DWORD CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD dw;
  *this >> dw;
  return dw;
}

void CArchive::WriteString(const char* psz) {
  if (psz) Write(psz, static_cast<UINT>(std::strlen(psz)));
}

// The flag bAny tells an empty line from the end of the data: "a\n\n" yields "a", then an empty
// line, then false. A last line without a line end is still returned.
bool CArchive::ReadString(CString& out) {
  out.Empty();
  bool bAny = false;
  BYTE c;
  while (Read(&c, 1) == 1) {
    bAny = true;
    if (c == '\n') return true;
    if (c == '\r') {
      BYTE next;
      // An LF after the CR is swallowed here, as part of the same line end.
      if (Read(&next, 1) == 1 && next != '\n') {
        // A lone CR ends the line; the byte after it belongs to the next one.
        if (m_pFile) std::ungetc(next, m_pFile);
        else --m_nPos;
      }
      return true;
    }
    out.push_back(static_cast<char>(c));
  }
  return bAny;
}

CArchive& CArchive::operator<<(BYTE v) { WriteLE(v, 1); return *this; }
CArchive& CArchive::operator<<(WORD v) { WriteLE(v, 2); return *this; }
CArchive& CArchive::operator<<(DWORD v) { WriteLE(v, 4); return *this; }
CArchive& CArchive::operator<<(std::uint64_t v) { WriteLE(v, 8); return *this; }

// Floating-point values travel as their bit pattern, so they come back exactly, without rounding
// through text.
CArchive& CArchive::operator<<(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  WriteLE(bits, 4);
  return *this;
}

CArchive& CArchive::operator<<(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  WriteLE(bits, 8);
  return *this;
}

// The value is assigned only after ReadLE returns, so an exception leaves the caller's variable
// unchanged. Signed types are read as unsigned bits and cast back: FE FF becomes -2 as a 16-bit
// value.
CArchive& CArchive::operator>>(BYTE& v) { v = static_cast<BYTE>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(char& v) { v = static_cast<char>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(WORD& v) { v = static_cast<WORD>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(std::int16_t& v) { v = static_cast<std::int16_t>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(DWORD& v) { v = static_cast<DWORD>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(std::int32_t& v) { v = static_cast<std::int32_t>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(std::uint64_t& v) { v = ReadLE(8); return *this; }
CArchive& CArchive::operator>>(std::int64_t& v) { v = static_cast<std::int64_t>(ReadLE(8)); return *this; }

CArchive& CArchive::operator>>(float& v) {
  std::uint32_t bits = static_cast<std::uint32_t>(ReadLE(4));
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  std::uint64_t bits = ReadLE(8);
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}
