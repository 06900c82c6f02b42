/*
 * Codes a document as gzip or base64 in the direction the caller picks. The caller first sets the
 * mode, a source and a destination; on each side a file name and a buffer exclude each other, so
 * the last setter wins. Gzip between two named files goes to the file coder, other gzip pairings
 * pass through memory, and base64 works on buffers alone. When the output buffer is too small, the
 * needed length is stored before -2 is returned, so the caller can allocate and call again.
 */
#include "svgdecode/writer/CCompression.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "svgdecode/writer/GzipCoding.h"
#include "svgdecode/writer/KReplaceFile.h"

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Index(BYTE c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

void CCompression::SetSourceFile(const char* pszPath) {
  m_pszSourceFile = pszPath;
  m_pInput = nullptr;
  m_nInputLength = 0;
}

void CCompression::SetDestFile(const char* pszPath) {
  m_pszDestFile = pszPath;
  m_pOutput = nullptr;
  m_nOutputCapacity = 0;
}

void CCompression::SetInput(const BYTE* pInput, std::uint32_t nLength) {
  m_pszSourceFile = nullptr;
  m_pInput = pInput;
  m_nInputLength = nLength;
}

void CCompression::SetOutput(BYTE* pOutput, std::uint32_t nCapacity) {
  m_pszDestFile = nullptr;
  m_pOutput = pOutput;
  m_nOutputCapacity = nCapacity;
}

int CCompression::Compress() {
  if (m_nMode == kModeGzip) return RunGzip(true);
  if (m_nMode == kModeBase64) return Base64Encode();
  return -1;
}

int CCompression::Decompress() {
  if (m_nMode == kModeGzip) return RunGzip(false);
  if (m_nMode == kModeBase64) return Base64Decode();
  return -1;
}

// Buffers are coded in memory: no temporary file stands in for either side.
int CCompression::RunGzip(bool bCompress) {
  if (m_pszSourceFile && m_pszDestFile)
    return bCompress ? GzipCompressFile(m_pszSourceFile, m_pszDestFile)
                     : GzipDecompressFile(m_pszSourceFile, m_pszDestFile, m_nOutputLimit);

  std::vector<BYTE> fileInput;
  const BYTE* pIn = m_pInput;
  size_t nIn = m_nInputLength;
  if (m_pszSourceFile) {
    // The read limit holds for compression too, not just for inflating.
    if (KReadWholeFile(m_pszSourceFile, fileInput, kGzipMaxInflated) != 0) return -1;
    pIn = fileInput.data();
    nIn = fileInput.size();
  } else if (!pIn && nIn) {
    // A null buffer is refused only with a non-zero length; null with length 0 counts as empty
    // input.
    return -1;
  }

  std::vector<BYTE> out;
  int nResult = bCompress ? KGzipCompressBuffer(pIn, nIn, out) : KGzipDecompressBuffer(pIn, nIn, out, m_nOutputLimit);
  if (nResult == kGzipTooLarge) return -2;
  if (nResult != 0) return -1;

  // With a file as destination the output length keeps its earlier value.
  if (m_pszDestFile) return KReplaceFile(m_pszDestFile, out.data(), out.size()) == kResultOk ? 0 : -1;
  if (out.size() > 0xFFFFFFFFu) return -1;
  m_nOutputLength = static_cast<std::uint32_t>(out.size());
  // The length is already stored here, so a call without an output buffer works as a size query.
  if (!m_pOutput || m_nOutputLength > m_nOutputCapacity) return -2;
  if (!out.empty()) std::memcpy(m_pOutput, out.data(), out.size());
  return 0;
}

int CCompression::Base64Encode() {
  // Base64 does not open files: a side set by file name has a null buffer and ends here.
  if (!m_pInput || !m_pOutput || m_nInputLength == 0 || m_nOutputCapacity == 0) return -1;
  // Every started group of three bytes takes four characters: 5 bytes give 4 * (7 / 3) = 8. The
  // sum is done in 64 bits so that the 32-bit check below sees the true size; that check also
  // keeps i + 3 from wrapping in the loop.
  const std::uint64_t nNeeded = 4 * ((static_cast<std::uint64_t>(m_nInputLength) + 2) / 3);
  if (nNeeded > 0xFFFFFFFFu) return -1;
  m_nOutputLength = static_cast<std::uint32_t>(nNeeded);
  if (m_nOutputCapacity < m_nOutputLength) return -2;

  BYTE* pOut = m_pOutput;
  std::uint32_t i = 0;
  for (; i + 3 <= m_nInputLength; i += 3) {
    std::uint32_t n = (m_pInput[i] << 16) | (m_pInput[i + 1] << 8) | m_pInput[i + 2];
    *pOut++ = kBase64Alphabet[(n >> 18) & 63];
    *pOut++ = kBase64Alphabet[(n >> 12) & 63];
    *pOut++ = kBase64Alphabet[(n >> 6) & 63];
    *pOut++ = kBase64Alphabet[n & 63];
  }
  std::uint32_t nRest = m_nInputLength - i;
  if (nRest > 0) {
    // The missing bytes count as zero bits. "Ma" (0x4D 0x61) gives n = 0x4D6100, the indexes 19,
    // 22 and 4, and so "TWE=".
    std::uint32_t n = m_pInput[i] << 16;
    if (nRest == 2) n |= m_pInput[i + 1] << 8;
    *pOut++ = kBase64Alphabet[(n >> 18) & 63];
    *pOut++ = kBase64Alphabet[(n >> 12) & 63];
    *pOut++ = nRest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
    *pOut++ = '=';
  }
  return 0;
}

int CCompression::Base64Decode() {
  if (!m_pInput || !m_pOutput || m_nInputLength == 0 || m_nOutputCapacity == 0) return -1;
  // A first estimate that counts padding as data: "TWE=" asks for room for 3 bytes though it
  // yields 2. The real count replaces it at the end.
  m_nOutputLength = (m_nInputLength / 4) * 3;
  if (m_nOutputCapacity < m_nOutputLength) return -2;

  std::uint32_t nWritten = 0;
  std::uint32_t nGroup = 0;  // bits collected, six per character
  int nCount = 0;
  int nResult = 0;
  for (std::uint32_t i = 0; i < m_nInputLength; ++i) {
    const BYTE c = m_pInput[i];
    if (c == '=') {
      // Padding ends the data: the characters of the group so far give their whole bytes.
      nGroup <<= 6 * (4 - nCount);
      // Two characters hold one whole byte and three hold two; the left-over bits are dropped.
      const std::uint32_t nBytes = static_cast<std::uint32_t>(nCount * 6 / 8);
      // Padding after a short tail can need a byte more than the whole groups promised.
      if (nWritten + nBytes > m_nOutputCapacity) {
        // "TWFuTQ=" has 7 characters, so the estimate was 3, but the tail adds a fourth byte.
        m_nOutputLength = nWritten + nBytes;
        return -2;
      }
      for (std::uint32_t k = 0; k < nBytes; ++k) m_pOutput[nWritten++] = static_cast<BYTE>(nGroup >> (16 - 8 * k));
      nResult = 1;
      break;
    }
    const int nIndex = Base64Index(c);
    // Line breaks and blanks are outside the alphabet too, so they end the decoding with -1; the
    // output length then tells how many bytes came before.
    if (nIndex < 0) {
      nResult = -1;
      break;
    }
    nGroup = (nGroup << 6) | static_cast<std::uint32_t>(nIndex);
    if (++nCount == 4) {
      if (nWritten + 3 > m_nOutputCapacity) {
        m_nOutputLength = nWritten + 3;
        return -2;
      }
      m_pOutput[nWritten++] = static_cast<BYTE>(nGroup >> 16);
      m_pOutput[nWritten++] = static_cast<BYTE>(nGroup >> 8);
      m_pOutput[nWritten++] = static_cast<BYTE>(nGroup);
      nGroup = 0;
      nCount = 0;
    }
  }
  m_nOutputLength = nWritten;
  return nResult;
}

int CCompression::IsGzipFile(const char* pszPath, int& nIsGzip) {
  if (!pszPath) return -1;
  std::FILE* pFile = KOpenRegularFileStream(pszPath);
  if (!pFile) return -1;
  BYTE magic[2] = {0, 0};
  size_t n = std::fread(magic, 1, 2, pFile);
  std::fclose(pFile);
  nIsGzip = (n == 2 && magic[0] == 0x1F && magic[1] == 0x8B) ? 0 : -1;
  return 0;
}
