#pragma once
// Pictures rendered by the peer beside fixtures in render/tests/peer, and the suite's way of
// counting how far a rendering differs from one.

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/tests/RenderTestSupport.h"

namespace render_test {

// The text of a fixture in render/tests/peer (name without extension); empty when missing.
inline std::string ReadPeerFixture(const std::string& name) {
  std::ifstream in(std::string(RENDER_REF_DIR) + "/../peer/" + name + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The peer's picture over white, as RGB rows; empty when it cannot be read. The picture is laid
// over white here, in its own 8-bit values as the renderers blend, not in linear light.
inline std::vector<unsigned char> ReadPeerPicture(const std::string& path, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  const bool bRead = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!bRead || static_cast<int>(image.width) != w || static_cast<int>(image.height) != h) return {};
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    const int a = rgba[4 * i + 3];
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<unsigned char>((rgba[4 * i + c] * a + 127) / 255 + 255 - a);
  }
  return rgb;
}

// The share of pixels that differ from the peer's picture as the suite counts them: more than 48
// in a channel from every peer pixel within 1 px.
inline double ShareDifferingFromPeer(CKGdiContext& gc, const std::vector<unsigned char>& peer, int w, int h) {
  int nDiffering = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = PixelAt(gc, x, y);
      const int a = static_cast<int>(v >> 24);
      const int ours[3] = {static_cast<int>((v >> 16) & 0xFF) + 255 - a, static_cast<int>((v >> 8) & 0xFF) + 255 - a,
                           static_cast<int>(v & 0xFF) + 255 - a};
      bool bNear = false;
      for (int py = std::max(0, y - 1); py <= std::min(h - 1, y + 1) && !bNear; ++py)
        for (int px = std::max(0, x - 1); px <= std::min(w - 1, x + 1) && !bNear; ++px) {
          const unsigned char* p = &peer[(static_cast<size_t>(py) * w + px) * 3];
          int nMax = 0;
          for (int c = 0; c < 3; ++c) nMax = std::max(nMax, std::abs(ours[c] - p[c]));
          bNear = nMax <= 48;
        }
      if (!bNear) ++nDiffering;
    }
  }
  return static_cast<double>(nDiffering) / (w * h);
}

}  // namespace render_test
