// Whole-document rendering: svgtool render beside rsvg-convert on the same files at the same
// pixel size, each file in a cold child process. Reports both wall times, both peak resident
// sizes and the time ratio (ours over theirs). Sets: the generated large drawing, and the test
// suite's files at their reference images' sizes; at 1x and 4x; 10 000 and 100 000 random
// shapes at 1024 x 1024. And the drawings at the renderer's limits (make-hostile-drawings.py),
// each alone at 100 x 100: a use fan-out of 10^10 instances, a 10 000-level use chain and a
// million stroked lines, and the drawings that are small to write and costly to handle (merge
// nodes, linked primitives, tspans, unknown attributes, namespace declarations, animation
// values, character data, doubling pattern and feImage chains, arcs, chained offsets, the
// three edge values and a compressed drawing past the size limit); both programs stop early where their limits say so (svgtool exits 3
// then). And writing one 1024 x 1024 picture as a PNG: svgtool's writer beside cairo's, in
// process on the same pixels.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include "ChildProcess.h"
#include "tools/PngWrite.h"
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SFile {
  std::string path;
  int width = 0, height = 0;
};

// The size in a PNG's header; 0 when it cannot be read.
bool PngSize(const fs::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return w > 0 && h > 0;
}

std::vector<SFile> SuiteFiles() {
  std::vector<SFile> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(SORVALE_SVG_SUITE "/tests", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".svg") continue;
    fs::path png = it->path();
    png.replace_extension(".png");
    int w = 0, h = 0;
    if (PngSize(png, w, h)) files.push_back({it->path().string(), w, h});
  }
  std::sort(files.begin(), files.end(), [](const SFile& a, const SFile& b) { return a.path < b.path; });
  return files;
}

void RenderSet(benchmark::State& state, const std::vector<SFile>& files) {
  const int nScale = static_cast<int>(state.range(0));
  const std::string out = (fs::temp_directory_path() / ("render-bench-" + std::to_string(getpid()) + ".png")).string();
  for (auto _ : state) {
    SChildRun ours, theirs;
    for (const SFile& f : files) {
      const std::string w = std::to_string(f.width * nScale), h = std::to_string(f.height * nScale);
      const SChildRun a = RunChildProcess({SVGTOOL_PATH, "render", f.path, out, "--width", w, "--height", h});
      const SChildRun b = RunChildProcess({"rsvg-convert", "-w", w, "-h", h, "-o", out, f.path});
      ours.dSeconds += a.dSeconds;
      theirs.dSeconds += b.dSeconds;
      ours.dPeakMb = std::max(ours.dPeakMb, a.dPeakMb);
      theirs.dPeakMb = std::max(theirs.dPeakMb, b.dPeakMb);
    }
    state.SetIterationTime(ours.dSeconds);
    state.counters["ours_s"] = ours.dSeconds;
    state.counters["rsvg_s"] = theirs.dSeconds;
    state.counters["ratio"] = theirs.dSeconds > 0 ? ours.dSeconds / theirs.dSeconds : 0;
    state.counters["ours_peak_MiB"] = ours.dPeakMb;
    state.counters["rsvg_peak_MiB"] = theirs.dPeakMb;
  }
  std::error_code ec;
  fs::remove(out, ec);
}

void BM_LargeDrawing(benchmark::State& state) { RenderSet(state, {{LARGE_DRAWING_PATH, 1024, 1024}}); }
BENCHMARK(BM_LargeDrawing)->Arg(1)->Arg(4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// N random shapes on 1024 x 1024, a third each: rectangles, translucent circles and stroked
// triangles (the mix bench/startup-bench.sh draws beside resvg-js), written once per N.
std::string RandomShapes(int count) {
  const fs::path path = fs::temp_directory_path() / ("render-bench-shapes-" + std::to_string(count) + ".svg");
  std::mt19937 rng(static_cast<unsigned>(count));
  std::uniform_real_distribution<double> place(0, 1000), side(2, 30), radius(1, 15), offset(-20, 20);
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\">\n";
  char colour[8];
  out.setf(std::ios::fixed);
  out.precision(1);
  for (int i = 0; i < count; ++i) {
    const double x = place(rng), y = place(rng);
    std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(rng() & 0xFEFEFE));
    if (i % 3 == 0) {
      out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << side(rng) << "\" height=\"" << side(rng)
          << "\" fill=\"" << colour << "\"/>\n";
    } else if (i % 3 == 1) {
      out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << radius(rng) << "\" fill=\"" << colour
          << "\" fill-opacity=\"0.7\"/>\n";
    } else {
      out << "<path d=\"M" << x << ' ' << y << 'l';
      for (int k = 0; k < 4; ++k) out << (k ? " " : "") << offset(rng);
      out << "z\" fill=\"" << colour << "\" stroke=\"#000\"/>\n";
    }
  }
  out << "</svg>\n";
  return path.string();
}

void BM_RandomShapes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = RandomShapes(count);
  RenderSet(state, {{path, 1024, 1024}});
  std::error_code ec;
  fs::remove(path, ec);
}
BENCHMARK(BM_RandomShapes)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SuiteFiles(benchmark::State& state) {
  static const std::vector<SFile> files = SuiteFiles();
  RenderSet(state, files);
}
BENCHMARK(BM_SuiteFiles)->Arg(1)->Arg(4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LimitDrawing(benchmark::State& state) {
  static const char* const kFiles[] = {"fan-out.svg",          "use-chain.svg",          "strokes.svg",
                                       "merge-nodes.svg",      "primitives.svg",         "tspans.svg",
                                       "unknown-attributes.svg", "namespaces.svg",       "animation-values.svg",
                                       "text-chunks.svg",      "doubling-patterns.svg",  "doubling-images.svg",
                                       "arcs.svg",             "offset-chain.svg",       "turbulence-stitch.svg",
                                       "composite-nan.svg",    "tspan-dy.svg",           "bomb.svgz"};
  state.SetLabel(kFiles[state.range(1)]);
  RenderSet(state, {{std::string(HOSTILE_DIR) + "/" + kFiles[state.range(1)], 100, 100}});
}
BENCHMARK(BM_LimitDrawing)
    ->ArgsProduct({{1}, benchmark::CreateDenseRange(0, 17, 1)})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A picture like a render of many shapes: flat rectangles, opaque or at 70 %, on a clear
// ground, premultiplied. Cairo's ARGB32 is the same bytes on this machine (little-endian).
class CShapesPicture : public VPngRowSource {
 public:
  CShapesPicture() : m_pixels(static_cast<size_t>(kSide) * kSide) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> place(0, kSide - 1), side(2, 30);
    for (int i = 0; i < 5000; ++i) {
      const int x0 = place(rng), y0 = place(rng), w = side(rng), h = side(rng);
      const std::uint32_t a = i % 2 ? 255 : 178, rgb = rng() & 0xFEFEFE;
      std::uint32_t v = a << 24;
      for (int c = 0; c < 24; c += 8) v |= (((rgb >> c) & 0xFF) * a / 255) << c;
      for (int y = y0; y < std::min(kSide, y0 + h); ++y)
        for (int x = x0; x < std::min(kSide, x0 + w); ++x) m_pixels[static_cast<size_t>(y) * kSide + x] = v;
    }
  }
  const std::uint8_t* GetRow(int y) const override {
    return reinterpret_cast<const std::uint8_t*>(m_pixels.data() + static_cast<size_t>(y) * kSide);
  }
  void ReleaseRow(int) const override {}
  unsigned char* Bytes() { return reinterpret_cast<unsigned char*>(m_pixels.data()); }
  static constexpr int kSide = 1024;

 private:
  std::vector<std::uint32_t> m_pixels;
};

void BM_WritePng(benchmark::State& state) {
  CShapesPicture picture;
  const int n = CShapesPicture::kSide;
  cairo_surface_t* pSurface =
      cairo_image_surface_create_for_data(picture.Bytes(), CAIRO_FORMAT_ARGB32, n, n, n * 4);
  const fs::path ours = fs::temp_directory_path() / ("render-bench-ours-" + std::to_string(getpid()) + ".png");
  const fs::path theirs = fs::temp_directory_path() / ("render-bench-cairo-" + std::to_string(getpid()) + ".png");
  using Clock = std::chrono::steady_clock;
  double dOurs = 0, dTheirs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!KWritePremultipliedPng(ours.c_str(), n, n, picture)) state.SkipWithError("our writer failed");
    const auto t1 = Clock::now();
    if (cairo_surface_write_to_png(pSurface, theirs.c_str()) != CAIRO_STATUS_SUCCESS)
      state.SkipWithError("cairo failed");
    const auto t2 = Clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count(), b = std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(a);
    dOurs += a;
    dTheirs += b;
  }
  cairo_surface_destroy(pSurface);
  std::error_code ec;
  state.counters["ours_ms"] = benchmark::Counter(dOurs * 1000, benchmark::Counter::kAvgIterations);
  state.counters["cairo_ms"] = benchmark::Counter(dTheirs * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = dTheirs > 0 ? dOurs / dTheirs : 0;
  state.counters["ours_KiB"] = static_cast<double>(fs::file_size(ours, ec)) / 1024;
  state.counters["cairo_KiB"] = static_cast<double>(fs::file_size(theirs, ec)) / 1024;
  if (!std::getenv("KEEP_PNG")) fs::remove(ours, ec);
  fs::remove(theirs, ec);
}
BENCHMARK(BM_WritePng)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
