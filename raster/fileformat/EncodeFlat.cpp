/*
 * Turns a packed DIB into a BMP or JPEG file. Both encoders first copy the picture into one tight
 * top-down buffer of blue, green, red, so the formats of the source matter only in that step. Each
 * then builds the complete file in memory and hands it to a shared writer as its last act, which
 * is why a failed encoding never touches the target file.
 */
#include "raster/fileformat/EncodeFlat.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pixel/CRowIterator.h"
#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"

// After the project's headers: the library defines TRUE and FALSE when they are not defined.
#include <jpeglib.h>

namespace {

// Appends the low nBytes bytes, lowest first, whatever the byte order of the machine: 54 in four
// bytes becomes 54, 0, 0, 0.
void PutLE(std::vector<unsigned char>& out, unsigned long nValue, int nBytes) {
  for (int i = 0; i < nBytes; ++i) out.push_back(static_cast<unsigned char>(nValue >> (8 * i)));
}

// The picture's pixels as rows of blue, green, red from the top; false when it cannot be read.
bool ReadRowsBGR(HGLOBAL hDib, int& nWidth, int& nHeight, std::vector<unsigned char>& pixels) {
  CRowIterator image;
  if (!hDib || image.AttachHandle(hDib, false) != kResultOk) return false;
  nWidth = image.GetWidth();
  nHeight = image.GetHeight();
  const int nStep = KFormatBytesPerPixel(image.GetFormat());
  // Fewer than three bytes per pixel means a palette or similar format, which is refused here.
  // Each exit after a successful attach detaches the image first.
  if (nWidth <= 0 || nHeight <= 0 || nStep < 3) {
    image.Detach();
    return false;
  }
  pixels.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3);
  for (int y = 0; y < nHeight; ++y) {
    std::uint8_t* pRow = nullptr;
    if (image.GetRow(&pRow, y) != kResultOk || !pRow) {
      image.Detach();
      return false;
    }
    unsigned char* pOut = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(nWidth) * 3;
    // Steps by the source pixel size but copies three bytes, which drops the fourth byte of a
    // 32-bit pixel.
    for (int x = 0; x < nWidth; ++x) std::memcpy(pOut + x * 3, pRow + x * nStep, 3);
    image.ReleaseRow(y);
  }
  image.Detach();
  return true;
}

int WriteWhole(const char* pszPath, const std::vector<unsigned char>& bytes) {
  if (!pszPath || !*pszPath) return KMakeError(kResultFileWriteFailed);
  return KReplaceFile(pszPath, bytes.data(), bytes.size()) ? kResultOk : KMakeError(kResultFileWriteFailed);
}

}  // namespace

int EncodeFlatBMP(const char* pszPath, HGLOBAL hDib, int /*nFlags*/) {
  int nWidth = 0, nHeight = 0;
  std::vector<unsigned char> pixels;
  if (!ReadRowsBGR(hDib, nWidth, nHeight, pixels)) return KMakeError(kResultBadArgument);
  // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
  // stride of 16.
  const unsigned long nStride = (static_cast<unsigned long>(nWidth) * 3 + 3) & ~3ul;
  const unsigned long nImage = nStride * static_cast<unsigned long>(nHeight);
  std::vector<unsigned char> out;
  out.reserve(54 + nImage);
  out.push_back('B');
  out.push_back('M');
  // The file header takes 14 bytes and the info header 40, so pixels start at 54. A 5 by 2 picture
  // makes a file of 54 + 32 = 86 bytes.
  PutLE(out, 54 + nImage, 4);
  PutLE(out, 0, 4);
  PutLE(out, 54, 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<unsigned long>(nWidth), 4);
  PutLE(out, static_cast<unsigned long>(nHeight), 4);  // bottom-up
  PutLE(out, 1, 2);
  PutLE(out, 24, 2);
  PutLE(out, 0, 4);
  PutLE(out, nImage, 4);
  PutLE(out, 3780, 4);  // 96 dpi
  PutLE(out, 3780, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  // A positive height in the header promises the bottom row first, so the top-down buffer is
  // walked backwards.
  for (int y = nHeight - 1; y >= 0; --y) {
    const unsigned char* pRow = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(nWidth) * 3;
    out.insert(out.end(), pRow, pRow + static_cast<size_t>(nWidth) * 3);
    out.resize(out.size() + (nStride - static_cast<unsigned long>(nWidth) * 3), 0);
  }
  return WriteWhole(pszPath, out);
}

namespace {

// The manager must stay the first member: libjpeg hands back only a pointer to it, and OnJpegError
// casts that pointer to the whole struct.
struct SJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg would end the process on an error: it jumps back to the encoder instead.
[[noreturn]] void OnJpegError(j_common_ptr pInfo) {
  auto* pError = reinterpret_cast<SJpegError*>(pInfo->err);
  std::longjmp(pError->jump, 1);
}

// Drops warnings and trace messages, which libjpeg would otherwise handle itself.
void OnJpegMessage(j_common_ptr, int) {}

}  // namespace

int EncodeFlatJPG(const char* pszPath, HGLOBAL hDib, int nQuality) {
  int nWidth = 0, nHeight = 0;
  std::vector<unsigned char> pixels;
  if (!ReadRowsBGR(hDib, nWidth, nHeight, pixels)) return KMakeError(kResultBadArgument);
  // The encoder reads red, green, blue.
  for (size_t i = 0; i + 2 < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
  jpeg_compress_struct info{};
  SJpegError error;
  // The error manager has to be in place before jpeg_create_compress, which can already report an
  // error.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = OnJpegMessage;
  // Only trivially destroyed locals live between here and the jump back.
  unsigned char* pBuffer = nullptr;
  unsigned long nSize = 0;
  std::vector<unsigned char> out;
  // Zero is the direct pass; an error inside libjpeg returns here with 1 and skips the block.
  if (setjmp(error.jump) == 0) {
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &pBuffer, &nSize);
    info.image_width = static_cast<JDIMENSION>(nWidth);
    info.image_height = static_cast<JDIMENSION>(nHeight);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality is clamped, so 0 becomes 1 and 150 becomes 100. TRUE keeps the quantization values
    // within the 8 bits that baseline JPEG allows.
    jpeg_set_quality(&info, nQuality < 1 ? 1 : nQuality > 100 ? 100 : nQuality, TRUE);
    info.write_JFIF_header = TRUE;
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < nHeight; ++y) {
      JSAMPROW row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(nWidth) * 3;
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    if (pBuffer) out.assign(pBuffer, pBuffer + nSize);
  }
  jpeg_destroy_compress(&info);
  std::free(pBuffer);
  // Only a finished compression fills the output, so an empty one marks the jump back from an
  // error.
  if (out.empty()) return KMakeError(kResultFileWriteFailed);
  return WriteWhole(pszPath, out);
}
