/*
 * Produces and compares pictures for the rendering tests. A file is rendered by running svgtool,
 * and its PNG is read back and blended over white into plain RGB; a bitmap can be compared with
 * that channel by channel or written out as a PNG.
 */
#include "SvgtoolRender.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

bool RenderWithSvgtool(const std::string& strSvg, const std::string& strPng, SRenderedImage& out,
                       const std::string& strOptions) {
  // The options stay outside the quotes so that the shell splits "--width 300" into two arguments.
  const std::string strCommand = std::string(SORVALE_SVGTOOL) + " render '" + strSvg + "' '" + strPng + "' " + strOptions;
  if (std::system(strCommand.c_str()) != 0) return false;
  return ReadTestPng(strPng, out);
}

bool ReadTestPng(const std::string& strPng, SRenderedImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, strPng.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  // Sized only after the format is set, because PNG_IMAGE_SIZE depends on it.
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
  out.nWidth = static_cast<int>(image.width);
  out.nHeight = static_cast<int>(image.height);
  out.rgb.clear();
  // Blends each channel over white by its alpha, and the 127 rounds to nearest: black at alpha 128
  // gives (0 + 255 * 127 + 127) / 255 = 127.
  for (size_t i = 0; i < rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      out.rgb.push_back(static_cast<unsigned char>((rgba[i + c] * rgba[i + 3] + 255 * (255 - rgba[i + 3]) + 127) / 255));
  return true;
}

bool WriteDibPng(const CDib32& dib, const std::string& strPng) {
  std::vector<unsigned char> rgb;
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x) {
      const COLORREF cr = dib.GetPixel(x, y);
      rgb.insert(rgb.end(), {static_cast<unsigned char>(GetRValue(cr)), static_cast<unsigned char>(GetGValue(cr)),
                             static_cast<unsigned char>(GetBValue(cr))});
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(dib.GetWidth());
  image.height = static_cast<png_uint_32>(dib.GetHeight());
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, strPng.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// The bitmap must cover the image's size from (x0, y0). Equal pixels, or an empty image, give 0.
int MaxDifference(const CDib32& dib, int x0, int y0, const SRenderedImage& image) {
  int nMax = 0;
  for (int y = 0; y < image.nHeight; ++y)
    for (int x = 0; x < image.nWidth; ++x) {
      const COLORREF cr = dib.GetPixel(x0 + x, y0 + y);
      const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.nWidth + x) * 3];
      nMax = std::max({nMax, std::abs(GetRValue(cr) - p[0]), std::abs(GetGValue(cr) - p[1]), std::abs(GetBValue(cr) - p[2])});
    }
  return nMax;
}
