#pragma once
// Writes a grey RGB picture of the size as a PNG file, for tests that import pictures.

#include <png.h>

#include <string>
#include <vector>

inline bool WriteTestPng(const std::string& strPath, int nWidth, int nHeight) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(nWidth);
  image.height = static_cast<png_uint_32>(nHeight);
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(static_cast<size_t>(nWidth) * nHeight * 3, 160);
  return png_image_write_to_file(&image, strPath.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}
