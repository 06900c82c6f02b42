// Text: drawing 10 000 characters in 100 text elements at two sizes, and converting 1000
// characters into glyph paths. Each iteration is cold for both sides: a new engine (new glyph
// fonts) and a new cairo surface, context and font face. Beside ours, cairo does the same work
// in the same run (cairo_show_text, cairo_text_path with cairo_copy_path); a third benchmark
// renders the whole document file with svgtool render beside rsvg-convert, each in a child
// process. Counters: ours_ms, peer_ms and ratio (ours over the peer, below 1 is faster).

#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 100;
constexpr int kLineLength = 100;
constexpr const char* kFace = "Liberation Sans";

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Line i: letters, digits and spaces, a different rotation of the same alphabet per line.
std::string Line(int i, int length) {
  static const std::string alphabet = "The quick brown fox jumps over the lazy dog 0123456789 ";
  std::string s;
  for (int k = 0; k < length; ++k) s += alphabet[(i * 7 + k) % alphabet.size()];
  return s;
}

int Width(int size) { return kLineLength * size * 6 / 10; }
int Height(int lines, int size) { return lines * size * 12 / 10 + size; }

std::string Document(int lines, int size) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(Width(size)) +
                    "\" height=\"" + std::to_string(Height(lines, size)) + "\" font-family=\"" + kFace +
                    "\" font-size=\"" + std::to_string(size) + "\">";
  for (int i = 0; i < lines; ++i)
    svg += "<text x=\"0\" y=\"" + std::to_string((i + 1) * size * 12 / 10) + "\">" + Line(i, kLineLength) + "</text>";
  return svg + "</svg>";
}

TComPtr<VIVectorObject> Decode(const std::string& text) {
  static const bool bStarted = KStartObjectModel() == 0 && KStartRenderEngine() == 0;
  TComPtr<VIVectorObject> root;
  CSVGDecoder3 decoder;
  if (bStarted &&
      decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "bench.svg") == 0)
    root = decoder.GetRootObject();
  return root;
}

TComPtr<VIVectorObject> SvgOf(VIVectorObject* pDocument) {
  TComPtr<VIVectorObject> svg;
  if (pDocument) pDocument->GetChildAt(svg, 0);
  return svg;
}

// One iteration's two times: ours is the benchmark's time.
struct STimes {
  double dOurs = 0, dPeer = 0;
  int n = 0;
  void Add(benchmark::State& state, double a, double b) {
    state.SetIterationTime(a / 1000);
    dOurs += a;
    dPeer += b;
    ++n;
  }
};

void Report(benchmark::State& state, double ours, double peer, int iterations) {
  state.counters["ours_ms"] = ours / iterations;
  state.counters["peer_ms"] = peer / iterations;
  state.counters["ratio"] = peer > 0 ? ours / peer : 0;
}

void BM_DrawText(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  TComPtr<VIVectorObject> document = Decode(Document(kLines, size));
  TComPtr<VIVectorObject> svg = SvgOf(document.Get());
  if (!svg) {
    state.SkipWithError("the document did not decode");
    return;
  }
  CKRect rect;
  rect.right = Width(size);
  rect.bottom = Height(kLines, size);
  STimes times;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      CVectorKGDIRenderEngine engine;
      engine.RenderObjectInRect(rect, svg.Get(), false, nullptr);
    }
    const double a = Ms(start);
    start = Clock::now();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width(size), Height(kLines, size));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    for (int i = 0; i < kLines; ++i) {
      cairo_move_to(cr, 0, (i + 1) * size * 12 / 10);
      cairo_show_text(cr, Line(i, kLineLength).c_str());
    }
    cairo_surface_flush(surface);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    times.Add(state, a, Ms(start));
  }
  Report(state, times.dOurs, times.dPeer, times.n);
}
BENCHMARK(BM_DrawText)->Arg(12)->Arg(24)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1000 characters: 10 texts of 100.
void BM_TextToPath(benchmark::State& state) {
  constexpr int kTexts = 10;
  TComPtr<VIVectorObject> document = Decode(Document(kTexts, 20));
  TComPtr<VIVectorObject> svg = SvgOf(document.Get());
  if (!svg) {
    state.SkipWithError("the document did not decode");
    return;
  }
  STimes times;
  for (auto _ : state) {
    auto start = Clock::now();
    int nPaths = 0;
    for (int i = 0; i < kTexts; ++i) {
      TComPtr<VIVectorObject> text;
      svg->GetChildAt(text, i);
      TComPtr<VIVectorTransformableObject> t;
      t.QueryFrom(text.Get());
      TComPtr<VIVectorObject> group;
      group.Attach(t ? t->ConvertToPath() : nullptr);
      nPaths += group ? group->GetChildCount() : 0;
    }
    benchmark::DoNotOptimize(nPaths);
    const double a = Ms(start);
    start = Clock::now();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20);
    for (int i = 0; i < kTexts; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0, (i + 1) * 24);
      cairo_text_path(cr, Line(i, kLineLength).c_str());
      cairo_path_t* path = cairo_copy_path(cr);
      benchmark::DoNotOptimize(path->num_data);
      cairo_path_destroy(path);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    times.Add(state, a, Ms(start));
  }
  Report(state, times.dOurs, times.dPeer, times.n);
}
BENCHMARK(BM_TextToPath)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs argv in a child with its output discarded; the wall time in ms.
double RunChild(const std::vector<std::string>& args) { return RunChildProcess(args).dSeconds * 1000.0; }

// The whole file, decoding included, by svgtool render and by rsvg-convert.
void BM_TextDocumentFile(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path();
  const std::string svg = (dir / ("text-bench-" + std::to_string(getpid()) + ".svg")).string();
  const std::string png = (dir / ("text-bench-" + std::to_string(getpid()) + ".png")).string();
  std::ofstream(svg) << Document(kLines, size);
  STimes times;
  for (auto _ : state) {
    const double a = RunChild({SVGTOOL_PATH, "render", svg, png});
    times.Add(state, a, RunChild({"rsvg-convert", "-o", png, svg}));
  }
  Report(state, times.dOurs, times.dPeer, times.n);
  std::error_code ec;
  fs::remove(svg, ec);
  fs::remove(png, ec);
}
BENCHMARK(BM_TextDocumentFile)->Arg(12)->Arg(24)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
