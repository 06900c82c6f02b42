// Reading pictures through the file layer, in pixels per second (items_per_second): a 2048 x
// 2048 PNG, opaque and with an alpha channel (flattened over white), and a 2048 x 2048 JPEG,
// each loaded by LoadImageFileToDIB from a file written at start. The PNGs are set beside
// cairo loading the same file once, cold, in the same run ("vs_cairo" is our rate over
// cairo's, above 1: we are faster); cairo reads no JPEG, so that figure stands alone.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/CStoreFileFmtHook.h"
#include "raster/fileformat/ReadCompositeImage.h"
#include "raster/layer/LayerTables.h"

// After the project's headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace {

constexpr int kSide = 2048;

// Smooth gradients with some noise: compresses like a photograph or a drawing's backdrop.
std::vector<std::uint8_t> Picture(int nChannels) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * nChannels);
  unsigned nNoise = 1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      nNoise = nNoise * 1103515245u + 12345u;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSide + x) * nChannels];
      p[0] = static_cast<std::uint8_t>(x * 255 / kSide);
      p[1] = static_cast<std::uint8_t>(y * 255 / kSide);
      p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin((x + y) / 64.0) + ((nNoise >> 16) & 7));
      if (nChannels == 4) p[3] = static_cast<std::uint8_t>(x < kSide / 2 ? 255 : (x + y) & 255);
    }
  return pixels;
}

std::string WritePng(bool bAlpha) {
  std::string strPath = "/tmp/sorvale-bench-" + std::to_string(getpid()) + (bAlpha ? "-alpha.png" : ".png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kSide;
  image.height = kSide;
  image.format = bAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels = Picture(bAlpha ? 4 : 3);
  png_image_write_to_file(&image, strPath.c_str(), 0, pixels.data(), 0, nullptr);
  return strPath;
}

std::string WriteJpeg() {
  std::string strPath = "/tmp/sorvale-bench-" + std::to_string(getpid()) + ".jpg";
  std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, pFile);
  info.image_width = kSide;
  info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> pixels = Picture(3);
  while (info.next_scanline < info.image_height) {
    JSAMPROW pRow = &pixels[static_cast<std::size_t>(info.next_scanline) * kSide * 3];
    jpeg_write_scanlines(&info, &pRow, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(pFile);
  return strPath;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double CairoLoadSeconds(const std::string& strPath) {
  auto t0 = std::chrono::steady_clock::now();
  cairo_surface_t* s = cairo_image_surface_create_from_png(strPath.c_str());
  cairo_surface_flush(s);
  double d = Seconds(t0);
  cairo_surface_destroy(s);
  return d;
}

// The file layer as the program sets it up at start.
struct SFileLayer {
  SFileLayer() {
    BuildDivTables();
    utility.SetFileFmtHook(&hook);
    utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, "");
  }
  CSettingsStore store;
  CStoreFileFmtHook hook{store, "/tmp", "Sorvale"};
  CFileUtility utility;
};

double LoadSeconds(benchmark::State& state, const std::string& strPath) {
  double dSeconds = 0;
  for (auto _ : state) {
    HGLOBAL hDib = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    int nResult = LoadImageFileToDIB(strPath.c_str(), &hDib);
    dSeconds += Seconds(t0);
    if (nResult != 0) state.SkipWithError("the picture did not load");
    KML_GlobalFree(hDib, __FILE__, __LINE__);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide);
  return dSeconds;
}

void BM_ReadPng(benchmark::State& state) {
  SFileLayer layer;
  bool bAlpha = state.range(0) != 0;
  std::string strPath = WritePng(bAlpha);
  double dOurs = LoadSeconds(state, strPath);
  double dCairo = CairoLoadSeconds(strPath);
  state.SetLabel(bAlpha ? "alpha, flattened" : "opaque");
  if (dOurs > 0 && dCairo > 0) {
    state.counters["cairo_px/s"] = double(kSide) * kSide / dCairo;
    state.counters["vs_cairo"] = dCairo / (dOurs / static_cast<double>(state.iterations()));
  }
  unlink(strPath.c_str());
}
BENCHMARK(BM_ReadPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadJpeg(benchmark::State& state) {
  SFileLayer layer;
  std::string strPath = WriteJpeg();
  LoadSeconds(state, strPath);
  unlink(strPath.c_str());
}
BENCHMARK(BM_ReadJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
