#pragma once
// Writes a picture of premultiplied 32-bit BGRA rows as an 8-bit RGBA PNG.

#include <cstdint>
#include <functional>

// Copies row y of the picture (nWidth premultiplied BGRA pixels) to pBgra; false when the row
// cannot be read. Called on the writing thread, rows in order, once each.
using KPngRowReader = std::function<bool(int y, std::uint8_t* pBgra)>;

// Un-premultiplies the rows and writes them to pszPath as a PNG without interlace, every row
// with the Sub filter. Bands of rows are filtered and compressed on several threads and their
// streams joined, so the file is one zlib stream as any other PNG's. False when a row cannot
// be read or the file cannot be written.
bool KWritePremultipliedPng(const char* pszPath, int nWidth, int nHeight, const KPngRowReader& readRow);
