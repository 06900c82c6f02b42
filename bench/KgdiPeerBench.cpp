// The drawing library beside cairo and AGG on the same scenes: a 1024 x 1024 premultiplied
// 32-bit surface, anti-aliased, non-zero fills. Each scene is drawn by the three libraries in
// the same run and timed in thread CPU time; the figures are medians.
//
// Cold: every sample is a fresh process of this program (--child), which builds the scene's
// paths and times its first frame, so the heap starts empty as in a user's first paint. Cold
// runs come twice: "fresh", where no library's pixels have been touched before the clock starts
// (every surface arrives as zero pages from the system, and the frame pays its page faults),
// and "touched", where every library's pixels are written once before the clock starts.
// Warm: one process draws the frame once untimed, then times it again and again.
//
// Paths are built before the clock starts. Curves are flattened to the same deviation, half a
// device pixel: the drawing library's flatness 0.25 is a squared distance, cairo's tolerance
// and AGG's curve distance tolerance are distances. Output: one benchmark per scene and mode
// with the counters ours_ms, cairo_ms, agg_ms and the ratios ours / peer (below 1 is faster),
// then a summary table. AGG draws every scene but the gradient.
//
// --samples=N sets the samples per benchmark (default 9 cold, 15 warm). --png SCENE FILE writes
// the drawing library's frame of scene number SCENE (0 to 7, in the order of the summary).

#include <agg_basics.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGradientBrush.h"
#include "kgdi/KFlatten.h"

extern char** environ;

namespace {

constexpr int kSize = 1024;
constexpr double kPi = 3.14159265358979323846;
// The largest distance between a curve and its flattened lines, in device pixels.
constexpr double kCurveDeviation = 0.5;

enum KLibrary : int { keOurs, keCairo, keAgg, keLibraryCount };
const char* const kLibraryNames[keLibraryCount] = {"ours", "cairo", "agg"};

double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// ---------------------------------------------------------------------------------------------
// Scene geometry, shared by both libraries
// =============================================================================================

struct SCubic {
  CKPoint c1, c2, end;
};

struct SShape {
  CKPoint start;
  std::vector<CKPoint> lines;    // a polygon when not empty
  std::vector<SCubic> cubics;    // else a closed cubic outline
  COLORREF colour = 0xC0336699;  // 0xAABBGGRR
};

std::vector<SShape> Triangles() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, kSize);
  std::vector<SShape> shapes(1000);
  for (SShape& s : shapes) {
    s.start = {coord(rng), coord(rng)};
    s.lines = {{coord(rng), coord(rng)}, {coord(rng), coord(rng)}};
  }
  return shapes;
}

// 200 cubic segments around the centre, alternating outer and inner points.
SShape Star() {
  SShape s;
  const double c = kSize / 2.0;
  auto at = [&](double angle, double r) { return CKPoint{c + r * std::cos(angle), c + r * std::sin(angle)}; };
  const int n = 200;
  s.start = at(0, 480);
  for (int i = 1; i <= n; ++i) {
    const double a0 = 2 * kPi * (i - 1) / n, a1 = 2 * kPi * i / n;
    const double r1 = (i % 2) ? 200 : 480;
    s.cubics.push_back({at(a0 + (a1 - a0) / 3, 520), at(a0 + 2 * (a1 - a0) / 3, 150), at(a1, r1)});
  }
  return s;
}

struct SCircle {
  double x, y, r;
};

std::vector<SCircle> Circles() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(0, kSize), radius(2, 6);
  std::vector<SCircle> circles(10000);
  for (SCircle& c : circles) c = {coord(rng), coord(rng), radius(rng)};
  return circles;
}

// A generated drawing: 1300 closed blobs of 4 to 10 cubic segments, most of them small, a few
// large, in random colours of three opacities.
std::vector<SShape> Drawing() {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<SShape> shapes(1300);
  for (SShape& s : shapes) {
    const double cx = unit(rng) * kSize, cy = unit(rng) * kSize;
    const double size = 6 + 220 * std::pow(unit(rng), 3);
    const int n = 4 + static_cast<int>(unit(rng) * 7);
    std::vector<CKPoint> p(n), t(n);
    for (int i = 0; i < n; ++i) {
      const double a = 2 * kPi * (i + 0.3 * unit(rng)) / n;
      const double r = size * (0.5 + 0.5 * unit(rng));
      p[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
      const double k = r * 2 * kPi / n / 3 * (0.5 + unit(rng));
      t[i] = {-std::sin(a) * k, std::cos(a) * k};
    }
    s.start = p[0];
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      s.cubics.push_back({{p[i].x + t[i].x, p[i].y + t[i].y}, {p[j].x - t[j].x, p[j].y - t[j].y}, p[j]});
    }
    static const std::uint32_t kAlpha[3] = {0xFF, 0xC0, 0x80};
    s.colour = (kAlpha[static_cast<int>(unit(rng) * 3) % 3] << 24) | (rng() & 0xFFFFFF);
  }
  return shapes;
}

// ---------------------------------------------------------------------------------------------
// The two drawers
// =============================================================================================

enum KSceneKind : int {
  keTrianglesOnePath,
  keTrianglesSeparate,
  keStarFill,
  keStarStroke1,
  keStarStroke20,
  keRadial64,
  keCircles,
  keDrawing,
  keSceneCount
};

const char* const kSceneNames[keSceneCount] = {"TrianglesOnePath", "TrianglesSeparate", "StarFill",
                                               "StarStroke1",      "StarStroke20",      "Radial64Stops",
                                               "Circles10000",     "Drawing1300Fills"};

void Radial64(std::vector<COLORREF>& colours, std::vector<double>& offsets) {
  colours.resize(64);
  offsets.resize(64);
  for (int i = 0; i < 64; ++i) {
    colours[i] = 0xFF000000u | static_cast<COLORREF>((i * 4) | ((255 - i * 4) << 8) | ((i * 37 % 256) << 16));
    offsets[i] = i / 63.0;
  }
}

class VDrawer {
 public:
  virtual ~VDrawer() = default;
  virtual void Draw() = 0;
};

// The drawing library.
class COurs : public VDrawer {
 public:
  COurs(int scene, bool bTouched) : m_nScene(scene), m_gc(keFormatBGRxA) {
    KSetFlatness(kCurveDeviation * kCurveDeviation);
    m_gc.SetBounds(0, 0, kSize, kSize, 1.0);
    // The surface's pixels come from the system untouched; "touched" writes every row once.
    if (CRowIterator* pImage = bTouched ? m_gc.GetDibSurface()->GetImage() : nullptr) {
      for (int y = 0; y < kSize; ++y) {
        std::uint8_t* pRow = nullptr;
        pImage->GetRow(&pRow, y, 0, kSize);
        if (pRow) std::memset(pRow, 0, static_cast<size_t>(kSize) * 4);
        pImage->ReleaseRow(y);
      }
    }
    m_gc.SetFillColor(0xC0336699);
    m_gc.SetStrokeColor(0xFF202020);
    m_gc.SetLineJoin(keJoinRound);
    switch (scene) {
      case keTrianglesOnePath: {
        CKGdiPathRef one;
        for (const SShape& s : Triangles()) AddShape(one, s);
        m_paths.push_back(one);
        break;
      }
      case keTrianglesSeparate:
        for (const SShape& s : Triangles()) AddShape(m_paths.emplace_back(), s);
        break;
      case keStarFill:
      case keStarStroke1:
      case keStarStroke20:
        AddShape(m_paths.emplace_back(), Star());
        m_gc.SetStrokeWidth(scene == keStarStroke1 ? 1 : 20);
        break;
      case keRadial64: {
        std::vector<COLORREF> colours;
        std::vector<double> offsets;
        Radial64(colours, offsets);
        CKBrushRef brush;
        brush.SetRadialGradient(SKRECT{0, 0, kSize, kSize}, {300, 400}, 0.5, colours.data(), offsets.data(), 64,
                                keSpreadReflect, nullptr);
        m_gc.SetFill(brush);
        break;
      }
      case keCircles:
        for (const SCircle& c : Circles()) {
          CKGdiPathRef& ref = m_paths.emplace_back();
          ref.Adopt(KNewEllipsePath(c.x - c.r, c.y - c.r, c.x + c.r, c.y + c.r));
        }
        break;
      case keDrawing:
        for (const SShape& s : Drawing()) {
          AddShape(m_paths.emplace_back(), s);
          m_colours.push_back(s.colour);
        }
        break;
      default: break;
    }
  }

  CRowIterator* Image() { return m_gc.GetDibSurface()->GetImage(); }

  void Draw() override {
    switch (m_nScene) {
      case keStarStroke1:
      case keStarStroke20: m_gc.StrokePath(m_paths[0]); break;
      case keRadial64: m_gc.FillClip(); break;
      case keDrawing:
        for (size_t i = 0; i < m_paths.size(); ++i) {
          m_gc.SetFillColor(m_colours[i]);
          m_gc.FillPath(m_paths[i]);
        }
        break;
      default:
        for (const CKGdiPathRef& p : m_paths) m_gc.FillPath(p);
        break;
    }
  }

 private:
  static void AddShape(CKGdiPathRef& ref, const SShape& s) {
    CKGdiPath* p = ref.Get();
    p->MoveTo(s.start, nullptr);
    for (const CKPoint& q : s.lines) p->LineTo(q, nullptr);
    for (const SCubic& c : s.cubics) p->CubicTo(c.c1, c.c2, c.end, nullptr);
    p->Close(nullptr);
  }

  int m_nScene;
  CKGdiContext m_gc;
  std::vector<CKGdiPathRef> m_paths;
  std::vector<COLORREF> m_colours;
};

// cairo, on an ARGB32 image surface (premultiplied, as the drawing library's surfaces are).
class CCairo : public VDrawer {
 public:
  CCairo(int scene, bool bTouched) : m_nScene(scene) {
    m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    if (bTouched) {
      cairo_surface_flush(m_pSurface);
      std::memset(cairo_image_surface_get_data(m_pSurface), 0,
                  static_cast<size_t>(cairo_image_surface_get_stride(m_pSurface)) * kSize);
      cairo_surface_mark_dirty(m_pSurface);
    }
    m_pCr = cairo_create(m_pSurface);
    cairo_set_tolerance(m_pCr, kCurveDeviation);
    cairo_set_fill_rule(m_pCr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(m_pCr, CAIRO_LINE_JOIN_ROUND);
    switch (scene) {
      case keTrianglesOnePath:
        for (const SShape& s : Triangles()) AddShape(s);
        Keep();
        break;
      case keTrianglesSeparate:
        for (const SShape& s : Triangles()) {
          AddShape(s);
          Keep();
        }
        break;
      case keStarFill:
      case keStarStroke1:
      case keStarStroke20:
        AddShape(Star());
        Keep();
        cairo_set_line_width(m_pCr, scene == keStarStroke1 ? 1 : 20);
        break;
      case keRadial64: {
        std::vector<COLORREF> colours;
        std::vector<double> offsets;
        Radial64(colours, offsets);
        m_pPattern = cairo_pattern_create_radial(300, 400, 0, kSize / 2.0, kSize / 2.0, kSize / 2.0);
        for (int i = 0; i < 64; ++i) {
          const COLORREF c = colours[i];
          cairo_pattern_add_color_stop_rgba(m_pPattern, offsets[i], (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                            ((c >> 16) & 0xFF) / 255.0, (c >> 24) / 255.0);
        }
        cairo_pattern_set_extend(m_pPattern, CAIRO_EXTEND_REFLECT);
        break;
      }
      case keCircles:
        for (const SCircle& c : Circles()) {
          cairo_new_sub_path(m_pCr);
          cairo_arc(m_pCr, c.x, c.y, c.r, 0, 2 * kPi);
          cairo_close_path(m_pCr);
          Keep();
        }
        break;
      case keDrawing:
        for (const SShape& s : Drawing()) {
          AddShape(s);
          Keep();
          m_colours.push_back(s.colour);
        }
        break;
      default: break;
    }
  }

  ~CCairo() override {
    for (cairo_path_t* p : m_paths) cairo_path_destroy(p);
    if (m_pPattern) cairo_pattern_destroy(m_pPattern);
    cairo_destroy(m_pCr);
    cairo_surface_destroy(m_pSurface);
  }

  void Draw() override {
    switch (m_nScene) {
      case keStarStroke1:
      case keStarStroke20:
        SetColour(0xFF202020);
        cairo_append_path(m_pCr, m_paths[0]);
        cairo_stroke(m_pCr);
        break;
      case keRadial64:
        cairo_set_source(m_pCr, m_pPattern);
        cairo_paint(m_pCr);
        break;
      case keDrawing:
        for (size_t i = 0; i < m_paths.size(); ++i) {
          SetColour(m_colours[i]);
          cairo_append_path(m_pCr, m_paths[i]);
          cairo_fill(m_pCr);
        }
        break;
      default:
        SetColour(0xC0336699);
        for (cairo_path_t* p : m_paths) {
          cairo_append_path(m_pCr, p);
          cairo_fill(m_pCr);
        }
        break;
    }
    cairo_surface_flush(m_pSurface);
  }

 private:
  void SetColour(COLORREF c) {
    cairo_set_source_rgba(m_pCr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                          (c >> 24) / 255.0);
  }
  void AddShape(const SShape& s) {
    cairo_move_to(m_pCr, s.start.x, s.start.y);
    for (const CKPoint& q : s.lines) cairo_line_to(m_pCr, q.x, q.y);
    for (const SCubic& c : s.cubics) cairo_curve_to(m_pCr, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.end.x, c.end.y);
    cairo_close_path(m_pCr);
  }
  // Takes the path built so far for drawing later and starts a new one.
  void Keep() {
    m_paths.push_back(cairo_copy_path(m_pCr));
    cairo_new_path(m_pCr);
  }

  int m_nScene;
  cairo_surface_t* m_pSurface = nullptr;
  cairo_t* m_pCr = nullptr;
  cairo_pattern_t* m_pPattern = nullptr;
  std::vector<cairo_path_t*> m_paths;
  std::vector<COLORREF> m_colours;
};

// AGG on a premultiplied BGRA buffer of its own, curves through its subdividing converter.
class CAgg : public VDrawer {
 public:
  using TPixels = agg::pixfmt_bgra32_pre;
  using TRenderer = agg::renderer_base<TPixels>;
  using TCurves = agg::conv_curve<agg::path_storage>;

  CAgg(int scene, bool bTouched)
      : m_nScene(scene),
        m_pBits(static_cast<agg::int8u*>(std::calloc(static_cast<size_t>(kSize) * kSize, 4))),
        m_buffer(m_pBits, kSize, kSize, kSize * 4),
        m_pixels(m_buffer),
        m_renderer(m_pixels),
        m_curves(m_path) {
    if (bTouched) {
      // The compiler knows calloc's memory is zero and drops a plain clearing: the barrier
      // keeps it, so the pages are really written.
      benchmark::DoNotOptimize(m_pBits);
      benchmark::ClobberMemory();
      std::memset(m_pBits, 0, static_cast<size_t>(kSize) * kSize * 4);
      benchmark::ClobberMemory();
    }
    // The subdivision's distance tolerance is 0.5 / scale device pixels.
    m_curves.approximation_scale(0.5 / kCurveDeviation);
    m_curves.approximation_method(agg::curve_div);
    m_rasterizer.filling_rule(agg::fill_non_zero);
    switch (scene) {
      case keTrianglesOnePath:
        m_ids.push_back(m_path.start_new_path());
        for (const SShape& s : Triangles()) AddShape(s);
        break;
      case keTrianglesSeparate:
        for (const SShape& s : Triangles()) {
          m_ids.push_back(m_path.start_new_path());
          AddShape(s);
        }
        break;
      case keStarFill:
      case keStarStroke1:
      case keStarStroke20:
        m_ids.push_back(m_path.start_new_path());
        AddShape(Star());
        m_dStrokeWidth = scene == keStarStroke1 ? 1 : 20;
        break;
      case keCircles:
        // Four quarter cubics, as the other two libraries build a circle.
        for (const SCircle& c : Circles()) {
          m_ids.push_back(m_path.start_new_path());
          const double k = 0.5522847498308 * c.r;
          m_path.move_to(c.x + c.r, c.y);
          m_path.curve4(c.x + c.r, c.y + k, c.x + k, c.y + c.r, c.x, c.y + c.r);
          m_path.curve4(c.x - k, c.y + c.r, c.x - c.r, c.y + k, c.x - c.r, c.y);
          m_path.curve4(c.x - c.r, c.y - k, c.x - k, c.y - c.r, c.x, c.y - c.r);
          m_path.curve4(c.x + k, c.y - c.r, c.x + c.r, c.y - k, c.x + c.r, c.y);
          m_path.close_polygon();
        }
        break;
      case keDrawing:
        for (const SShape& s : Drawing()) {
          m_ids.push_back(m_path.start_new_path());
          AddShape(s);
          m_colours.push_back(s.colour);
        }
        break;
      default: break;
    }
  }
  ~CAgg() override { std::free(m_pBits); }

  void Draw() override {
    switch (m_nScene) {
      case keStarStroke1:
      case keStarStroke20: {
        agg::conv_stroke<TCurves> stroke(m_curves);
        stroke.width(m_dStrokeWidth);
        stroke.line_join(agg::round_join);
        stroke.approximation_scale(1.0);
        m_rasterizer.reset();
        m_rasterizer.add_path(stroke, m_ids[0]);
        agg::render_scanlines_aa_solid(m_rasterizer, m_scanline, m_renderer, Colour(0xFF202020));
        break;
      }
      case keRadial64: break;
      default:
        for (size_t i = 0; i < m_ids.size(); ++i) {
          m_rasterizer.reset();
          m_rasterizer.add_path(m_curves, m_ids[i]);
          agg::render_scanlines_aa_solid(m_rasterizer, m_scanline, m_renderer,
                                         Colour(m_colours.empty() ? 0xC0336699 : m_colours[i]));
        }
        break;
    }
  }

 private:
  static agg::rgba8 Colour(COLORREF c) {
    agg::rgba8 colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24);
    return colour.premultiply();
  }
  void AddShape(const SShape& s) {
    m_path.move_to(s.start.x, s.start.y);
    for (const CKPoint& q : s.lines) m_path.line_to(q.x, q.y);
    for (const SCubic& c : s.cubics) m_path.curve4(c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.end.x, c.end.y);
    m_path.close_polygon();
  }

  int m_nScene;
  agg::int8u* m_pBits;
  agg::rendering_buffer m_buffer;
  TPixels m_pixels;
  TRenderer m_renderer;
  agg::path_storage m_path;
  TCurves m_curves;
  agg::rasterizer_scanline_aa<> m_rasterizer;
  agg::scanline_p8 m_scanline;
  std::vector<unsigned> m_ids;
  std::vector<COLORREF> m_colours;
  double m_dStrokeWidth = 1;
};

std::unique_ptr<VDrawer> MakeDrawer(int scene, int library, bool bTouched) {
  switch (library) {
    case keCairo: return std::make_unique<CCairo>(scene, bTouched);
    case keAgg: return std::make_unique<CAgg>(scene, bTouched);
    default: return std::make_unique<COurs>(scene, bTouched);
  }
}

// ---------------------------------------------------------------------------------------------
// Timing
// =============================================================================================

std::string g_self;
int g_nSamples = 0;

// Seconds of the first frame, drawn in a new process; negative when the child failed.
double ColdFrame(int scene, int library, bool bTouched) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string self = g_self, child = "--child", sceneArg = std::to_string(scene), lib = kLibraryNames[library],
              state = bTouched ? "touched" : "fresh";
  char* argv[] = {self.data(), child.data(), sceneArg.data(), lib.data(), state.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[128];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atof(out.c_str());
}

// Draws the scene once with the drawing library and writes the frame as a PNG (through cairo,
// whose ARGB32 rows are laid out as ours), to compare frames byte for byte between builds.
int WriteOurs(int scene, const char* pszPath) {
  if (scene < 0 || scene >= keSceneCount) return 2;
  COurs ours(scene, false);
  ours.Draw();
  CRowIterator* pImage = ours.Image();
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_surface_flush(pSurface);
  unsigned char* pData = cairo_image_surface_get_data(pSurface);
  const int stride = cairo_image_surface_get_stride(pSurface);
  for (int y = 0; y < kSize; ++y) {
    std::uint8_t* pRow = nullptr;
    if (pImage->GetRow(&pRow, y, 0, kSize) == 0 && pRow)
      std::memcpy(pData + static_cast<size_t>(y) * stride, pRow, static_cast<size_t>(kSize) * 4);
    pImage->ReleaseRow(y);
  }
  cairo_surface_mark_dirty(pSurface);
  const bool ok = cairo_surface_write_to_png(pSurface, pszPath) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pSurface);
  return ok ? 0 : 1;
}

int RunChild(int scene, const char* pszLibrary, bool bTouched) {
  if (scene < 0 || scene >= keSceneCount) return 2;
  int library = keOurs;
  while (library < keLibraryCount && std::strcmp(kLibraryNames[library], pszLibrary) != 0) ++library;
  if (library == keLibraryCount) return 2;
  std::unique_ptr<VDrawer> p = MakeDrawer(scene, library, bTouched);
  rusage before, after;
  getrusage(RUSAGE_THREAD, &before);
  const double t0 = ThreadSeconds();
  p->Draw();
  const double t1 = ThreadSeconds();
  getrusage(RUSAGE_THREAD, &after);
  // Seconds, then the page faults of the frame (for reading by hand).
  std::printf("%.9f %ld\n", t1 - t0, after.ru_minflt - before.ru_minflt);
  return 0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The peers that draw the scene (AGG has no gradient here).
bool Draws(int scene, int library) { return library != keAgg || scene != keRadial64; }

enum KMode : int { keColdFresh, keColdTouched, keWarm };
const char* const kModeNames[3] = {"fresh", "touch", "warm"};

struct SResult {
  int scene;
  int mode;
  double ms[keLibraryCount];
};
std::vector<SResult> g_results;

void Report(benchmark::State& state, int scene, int mode, const std::vector<double> (&samples)[keLibraryCount]) {
  SResult r{scene, mode, {}};
  for (int l = 0; l < keLibraryCount; ++l) {
    r.ms[l] = Median(samples[l]) * 1e3;
    state.counters[std::string(kLibraryNames[l]) + "_ms"] = r.ms[l];
  }
  state.counters["vs_cairo"] = r.ms[keCairo] > 0 ? r.ms[keOurs] / r.ms[keCairo] : 0;
  state.counters["vs_agg"] = r.ms[keAgg] > 0 ? r.ms[keOurs] / r.ms[keAgg] : 0;
  g_results.push_back(r);
}

void BM_Cold(benchmark::State& state, int scene, bool bTouched) {
  std::vector<double> samples[keLibraryCount];
  int nRound = 0;
  for (auto _ : state) {
    // Rotate which library goes first so that none always meets the others' traces.
    for (int k = 0; k < keLibraryCount; ++k) {
      const int library = (nRound + k) % keLibraryCount;
      if (!Draws(scene, library)) continue;
      const double t = ColdFrame(scene, library, bTouched);
      if (t < 0) {
        state.SkipWithError("a child process failed");
        return;
      }
      samples[library].push_back(t);
    }
    ++nRound;
    state.SetIterationTime(samples[keOurs].back());
  }
  Report(state, scene, bTouched ? keColdTouched : keColdFresh, samples);
}

void BM_Warm(benchmark::State& state, int scene) {
  std::unique_ptr<VDrawer> drawers[keLibraryCount];
  for (int l = 0; l < keLibraryCount; ++l)
    if (Draws(scene, l)) {
      drawers[l] = MakeDrawer(scene, l, true);
      drawers[l]->Draw();
    }
  std::vector<double> samples[keLibraryCount];
  for (auto _ : state) {
    for (int l = 0; l < keLibraryCount; ++l) {
      if (!drawers[l]) continue;
      const double t = ThreadSeconds();
      drawers[l]->Draw();
      samples[l].push_back(ThreadSeconds() - t);
    }
    state.SetIterationTime(samples[keOurs].back());
  }
  Report(state, scene, keWarm, samples);
}

void PrintSummary() {
  if (g_results.empty()) return;
  std::printf("\nfresh: no library's pixels touched before the clock; touch: every library's pixels written\n"
              "before it; warm: the same frame drawn again.\n");
  std::printf("%-18s %-5s %9s %9s %9s %8s %8s\n", "scene", "mode", "ours ms", "cairo ms", "agg ms", "/cairo",
              "/agg");
  for (const SResult& r : g_results) {
    std::printf("%-18s %-5s %9.3f %9.3f ", kSceneNames[r.scene], kModeNames[r.mode], r.ms[keOurs], r.ms[keCairo]);
    if (r.ms[keAgg] > 0) std::printf("%9.3f ", r.ms[keAgg]);
    else std::printf("%9s ", "-");
    std::printf("%8.2f ", r.ms[keCairo] > 0 ? r.ms[keOurs] / r.ms[keCairo] : 0.0);
    if (r.ms[keAgg] > 0) std::printf("%8.2f\n", r.ms[keOurs] / r.ms[keAgg]);
    else std::printf("%8s\n", "-");
  }
}

}  // namespace

int main(int argc, char** argv) {
  char path[4096];
  const ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
  g_self = len > 0 ? std::string(path, static_cast<size_t>(len)) : std::string(argv[0]);
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
    return RunChild(std::atoi(argv[2]), argv[3], std::strcmp(argv[4], "touched") == 0);
  if (argc == 4 && std::strcmp(argv[1], "--png") == 0) return WriteOurs(std::atoi(argv[2]), argv[3]);
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--samples=", 10) == 0) g_nSamples = std::max(1, std::atoi(argv[i] + 10));
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  for (int scene = 0; scene < keSceneCount; ++scene) {
    for (const bool bTouched : {false, true})
      benchmark::RegisterBenchmark((std::string(bTouched ? "ColdTouched/" : "ColdFresh/") + kSceneNames[scene]).c_str(),
                                   BM_Cold, scene, bTouched)
          ->Iterations(g_nSamples ? g_nSamples : 9)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Warm/") + kSceneNames[scene]).c_str(), BM_Warm, scene)
        ->Iterations(g_nSamples ? g_nSamples : 15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
