/*
 * Turns a drawing surface into a plain RGB image and checks it against a stored PNG. The surface
 * is read row by row and blended over white; the result is then either written out as the new
 * reference or compared with the one on disk. A comparison counts the pixels beyond the tolerance
 * while it fills a three-part picture, which is saved only on failure. Results are returned as
 * text, and an empty string means success.
 */
#include "kgdi/tests/RefImage.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kgdi/CKGdiContext.h"
#include "pixel/CRowIterator.h"

namespace {

// Three bytes per pixel with no padding between rows, which is the layout the row stride of 0 in
// the libpng calls stands for.
struct SImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top-down
};

bool ReadPng(const std::string& path, SImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it; libpng
  // converts the file's pixels to this format as it reads.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool WritePng(const std::string& path, const SImage& img) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.width);
  image.height = static_cast<png_uint_32>(img.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, img.rgb.data(), 0, nullptr) != 0;
}

SImage FlattenOverWhite(CKGdiContext& gc) {
  SImage out;
  CRowIterator* image = gc.GetDibSurface()->GetImage();
  out.width = image->GetWidth();
  out.height = image->GetHeight();
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    std::uint8_t* p = nullptr;
    image->GetRow(&p, y);
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t* px = p + 4 * x;  // premultiplied blue, green, red, alpha
      std::uint8_t* o = &out.rgb[(static_cast<size_t>(y) * out.width + x) * 3];
      // Colours are premultiplied, so white adds just 255 - alpha. Red at alpha 128 is stored as
      // (0, 0, 128, 128) and becomes RGB (255, 127, 127). No channel exceeds its alpha, so the sum
      // stays within 255; the index 2 - c turns blue-first into red-first.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(px[2 - c] + (255 - px[3]));
    }
    image->ReleaseRow(y);
  }
  return out;
}

}  // namespace

std::string CompareWithReference(CKGdiContext& gc, const std::string& name, int tolerance) {
  const std::string refPath = std::string(KGDI_REF_DIR) + "/" + name + ".png";
  const SImage actual = FlattenOverWhite(gc);
  const char* regen = std::getenv("REGEN_REFS");
  // Comes before the reference is read, so a reference that does not exist yet can be created.
  // Only the exact value "1" counts.
  if (regen && std::string(regen) == "1") return WritePng(refPath, actual) ? "" : "cannot write " + refPath;
  SImage expected;
  if (!ReadPng(refPath, expected)) return "cannot read " + refPath;
  // The loops below use one index for both images, so their sizes must agree first.
  if (expected.width != actual.width || expected.height != actual.height) return "size differs from " + refPath;
  int worst = 0;
  long differing = 0;
  SImage strip;
  strip.width = actual.width * 3;
  strip.height = actual.height;
  strip.rgb.assign(static_cast<size_t>(strip.width) * strip.height * 3, 255);
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3;
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(actual.rgb[i + c] - expected.rgb[i + c]));
      worst = std::max(worst, d);
      if (d > tolerance) ++differing;
      std::uint8_t* row = &strip.rgb[static_cast<size_t>(y) * strip.width * 3];
      for (int c = 0; c < 3; ++c) {
        row[x * 3 + c] = expected.rgb[i + c];
        row[(2 * actual.width + x) * 3 + c] = actual.rgb[i + c];
      }
      // Closeness shows as a fade from white to red: a difference of 1 within tolerance gives 255
      // - 16 = 239, a pale pink, while a pixel beyond tolerance is pure red. From 16 upwards a
      // tolerated difference is pure red as well.
      const std::uint8_t shade = static_cast<std::uint8_t>(d > tolerance ? 0 : 255 - std::min(255, d * 16));
      row[(actual.width + x) * 3] = 255;
      row[(actual.width + x) * 3 + 1] = shade;
      row[(actual.width + x) * 3 + 2] = shade;
    }
  }
  if (differing == 0) return "";
  const std::string failedPath = std::string(KGDI_OUT_DIR) + "/" + name + "-failed.png";
  WritePng(failedPath, strip);
  return std::to_string(differing) + " pixels differ (worst " + std::to_string(worst) + "); see " + failedPath;
}
