#pragma once
// Writes a picture of premultiplied 32-bit BGRA rows as an 8-bit RGBA PNG.

#include <cstdint>

// Where the rows come from: GetRow hands out row y (premultiplied BGRA pixels, the picture's
// width of them), null when it cannot; the row stays readable, from any thread, until
// ReleaseRow(y). Both are called on the writing thread.
class VPngRowSource {
 public:
  virtual const std::uint8_t* GetRow(int y) const = 0;
  virtual void ReleaseRow(int y) const = 0;

 protected:
  ~VPngRowSource() = default;
};

// Un-premultiplies the rows and writes them to pszPath as a PNG without interlace, every row
// with the Sub filter. Bands of rows are filtered and compressed on several threads and their
// streams joined, so the file is one zlib stream as any other PNG's. Every row is taken before
// the writing starts and released after it. False when a row cannot be had or the file cannot
// be written.
bool KWritePremultipliedPng(const char* pszPath, int nWidth, int nHeight, const VPngRowSource& rowSource);
