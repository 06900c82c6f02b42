#include "SvgtoolRender.h"

#include <png.h>

#include <cstdlib>

bool RenderWithSvgtool(const std::string& strSvg, const std::string& strPng, SRenderedImage& out) {
  const std::string strCommand = std::string(SORVALE_SVGTOOL) + " render '" + strSvg + "' '" + strPng + "'";
  if (std::system(strCommand.c_str()) != 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, strPng.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
  out.nWidth = static_cast<int>(image.width);
  out.nHeight = static_cast<int>(image.height);
  out.rgb.clear();
  for (size_t i = 0; i < rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      out.rgb.push_back(static_cast<unsigned char>((rgba[i + c] * rgba[i + 3] + 255 * (255 - rgba[i + 3]) + 127) / 255));
  return true;
}
