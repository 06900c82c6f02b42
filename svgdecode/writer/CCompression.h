#pragma once
// The document coder: gzip between files or buffers (mode 0), base64 between buffers (mode 1).
// Open and save of compressed documents use the gzip mode between two named files; IsGzipFile
// tells a gzip file by its magic number.
//
// Results: 0 success; -1 bad or missing arguments, an unknown mode, a file that cannot be read
// or written, or data that does not decode; -2 the output buffer is too small (the output length
// then holds the size needed), or gzip data that inflates past the output limit; 1 base64
// decoding that ended at "=" padding.

#include <cstdint>

#include "platform/WinTypes.h"
#include "svgdecode/writer/GzipCoding.h"

class CCompression {
 public:
  enum : int { kModeNone = -1, kModeGzip = 0, kModeBase64 = 1 };

  CCompression() = default;
  virtual ~CCompression() = default;

  void SetMode(int nMode) { m_nMode = nMode; }
  int GetMode() const { return m_nMode; }

  // The input comes from this file; the input buffer is forgotten. Not copied: the text must
  // outlive the coder.
  void SetSourceFile(const char* pszPath);
  // The output goes to this file (replaced whole when everything was written); the output
  // buffer is forgotten. Not copied.
  void SetDestFile(const char* pszPath);
  // Input bytes (base64 characters for Decompress in mode 1); not copied.
  void SetInput(const BYTE* pInput, std::uint32_t nLength);
  // Where the output goes; not owned.
  void SetOutput(BYTE* pOutput, std::uint32_t nCapacity);
  // Bytes produced, or needed when the result was -2.
  std::uint32_t GetOutputLength() const { return m_nOutputLength; }
  // Gzip data that inflates past this many bytes is refused while inflating (result -2).
  void SetOutputLimit(size_t nBytes) { m_nOutputLimit = nBytes; }

  int Compress();
  int Decompress();

  // Result -1 when the file cannot be opened (nIsGzip untouched); otherwise 0, with nIsGzip 0
  // when the file starts with the bytes 0x1F 0x8B and -1 when it does not (or is shorter).
  static int IsGzipFile(const char* pszPath, int& nIsGzip);

 private:
  int RunGzip(bool bCompress);
  int Base64Encode();
  int Base64Decode();

  int m_nMode = kModeNone;
  const char* m_pszSourceFile = nullptr;
  const char* m_pszDestFile = nullptr;
  const BYTE* m_pInput = nullptr;
  std::uint32_t m_nInputLength = 0;
  BYTE* m_pOutput = nullptr;
  std::uint32_t m_nOutputCapacity = 0;
  std::uint32_t m_nOutputLength = 0;
  size_t m_nOutputLimit = kGzipMaxInflated;
};
