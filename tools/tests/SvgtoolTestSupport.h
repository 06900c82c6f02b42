#pragma once
// What the svgtool tests share: running the tool and reading the PNG pictures it writes.

#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace svgtool_test {

struct SImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

inline bool ReadPng(const std::filesystem::path& path, SImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// Runs svgtool with the arguments (shell syntax); its exit status.
inline int RunSvgtool(const std::string& arguments) {
  const int nStatus = std::system((std::string("\"") + SVGTOOL_PATH + "\" " + arguments).c_str());
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

}  // namespace svgtool_test
