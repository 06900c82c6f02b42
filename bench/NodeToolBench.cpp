// The node and path tools' work within a 16 ms frame: one node-drag step on a path of 10 000
// cubic nodes (the exclusive-or feedback drawn on a 1024 x 1024 device context) beside cairo
// stroking the same outline once, as a redraw would; the release of a 2 000-point freehand
// stroke (the curve fit and the append command on the drawing) beside cairo stroking the
// stroke's polyline; switching between the path and node tools in the running program; and
// the spiral dialog's preview redrawn (the tool's new spiral rendered into the preview and
// copied onto it) beside cairo drawing a spiral of the same quarter-turn arcs on a surface of
// the preview's size. Each prints frame_share, its time over 16 ms; all but the switch print
// vs_cairo too.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "app/commands/CCmdVectorNodeEdit.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolShapes.h"
#include "app/tools/ShapeToolDialogs.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/nodes/CNodeCurveFitter.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 0.016;

// A path of n smooth cubic segments in rows over 1024 x 1024.
std::string CubicPath(int n) {
  std::ostringstream d;
  d << "M12 12";
  for (int i = 1; i < n; ++i) {
    const double x = 12 + (i % 100) * 10.0, y = 12 + (i / 100) * 10.0;
    d << " C" << x - 7 << ' ' << y - 4 << ' ' << x - 3 << ' ' << y + 4 << ' ' << x << ' ' << y;
  }
  return d.str();
}

std::unique_ptr<CSorvaleDoc> OpenPath(const std::string& strD) {
  KStartObjectModel();
  if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
  const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\"><path d=\"" +
                              strD + "\" fill=\"none\" stroke=\"black\"/></svg>";
  auto pDoc = std::make_unique<CSorvaleDoc>();
  TComPtr<VIVectorSVGDocument> decoded;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &decoded,
                  false, nullptr, "bench.svg");
  pDoc->AttachParsedDocument(decoded.Get());
  TComPtr<VIVectorObject> path;
  pDoc->GetRoot()->GetChildAt(path, 0);
  pDoc->GetSelection()->AppendChild(path.Get());
  return pDoc;
}

TComPtr<VIVectorNodeEdit> SelectedEdit(CSorvaleDoc& doc) {
  TComPtr<VIVectorObject> path;
  doc.GetSelection()->GetChildAt(path, 0);
  TComPtr<VIVectorNodeEdit> edit;
  if (path) edit.QueryFrom(path.Get());
  return edit;
}

void StrokeWithCairo(const std::vector<CKPoint>& points, bool bCubic) {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 1024);
  cairo_t* cr = cairo_create(pSurface);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) {
    if (bCubic) cairo_curve_to(cr, points[i].x - 7, points[i].y - 4, points[i].x - 3, points[i].y + 4, points[i].x, points[i].y);
    else cairo_line_to(cr, points[i].x, points[i].y);
  }
  cairo_stroke(cr);
  cairo_surface_flush(pSurface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(pSurface));
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
}

void Report(benchmark::State& state, double dOurs, double dPeer) {
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_share"] = dOurs / n / kFrameSeconds;
  if (dPeer > 0) state.counters["vs_cairo"] = dOurs / dPeer;
}

// One step of the drag loop: the selected node's part moved, the feedback drawn twice
// (erased and drawn again) on the view's device context, into the gesture's scratch set.
void BM_NodeDragStep(benchmark::State& state) {
  std::unique_ptr<CSorvaleDoc> pDoc = OpenPath(CubicPath(10000));
  TComPtr<VIVectorNodeEdit> edit = SelectedEdit(*pDoc);
  CKRect click;
  click.left = click.right = 512;
  click.top = click.bottom = 502;
  edit->SelectNodes(click, false, false, nullptr, nullptr);
  TComPtr<VIVectorProperties> scratch;
  CVectorProperties::Create(scratch);
  CDib32 dib;
  dib.Create(1024, 1024);
  dib.Fill(RGB(255, 255, 255));
  CDC dc(&dib);
  CKMatrix3x3 view;
  std::vector<CKPoint> outline;
  for (int i = 0; i < 10000; ++i) outline.push_back({12 + (i % 100) * 10.0, 12 + (i / 100) * 10.0});
  double dOurs = 0, dPeer = 0;
  int nStep = 0;
  for (auto _ : state) {
    const CKPoint delta{(nStep++ % 2) ? 1.0 : -1.0, 0.5};
    const Clock::time_point t0 = Clock::now();
    edit->TrackNodes(&dc, CKPoint{512, 502}, delta, CKPoint{512 + delta.x, 502 + delta.y}, 0, false, false, &view,
                     scratch.Get(), false, nullptr, nullptr);
    const Clock::time_point t1 = Clock::now();
    StrokeWithCairo(outline, true);
    const Clock::time_point t2 = Clock::now();
    dOurs += std::chrono::duration<double>(t1 - t0).count();
    dPeer += std::chrono::duration<double>(t2 - t1).count();
  }
  Report(state, dOurs, dPeer);
}
BENCHMARK(BM_NodeDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The release of a freehand stroke: the fit with the tool's parameter and the append command,
// undone after each round (not timed).
void BM_FreehandRelease(benchmark::State& state) {
  std::unique_ptr<CSorvaleDoc> pDoc = OpenPath("M0 0 L1 1");
  std::vector<CKPoint> stroke;
  for (int i = 0; i < 2000; ++i) {
    const double a = i * 0.01, r = 40 + i * 0.2;
    stroke.push_back({512 + r * std::cos(a) + 3 * std::sin(i * 0.3), 512 + r * std::sin(a)});
  }
  double dOurs = 0, dPeer = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    std::vector<CKPoint> points = stroke;
    auto* pNodes = new CVectorNodeCollection;
    CNodeCurveFitter fitter(points, pNodes, 25.0, false);
    auto* pCommand = new CCmdVectorNodeEdit;
    pCommand->m_nMode = CCmdVectorNodeEdit::kModeAppend;
    pCommand->SetAppendedNodes(pNodes);
    pDoc->DoCommand(pCommand, false);
    const Clock::time_point t1 = Clock::now();
    StrokeWithCairo(stroke, false);
    const Clock::time_point t2 = Clock::now();
    state.PauseTiming();
    pDoc->OnEditUndo();
    state.ResumeTiming();
    dOurs += std::chrono::duration<double>(t1 - t0).count();
    dPeer += std::chrono::duration<double>(t2 - t1).count();
  }
  Report(state, dOurs, dPeer);
}
BENCHMARK(BM_FreehandRelease)->Unit(benchmark::kMillisecond)->UseRealTime();

// The path tool and the node tool chosen in turn in the running program (headless host).
void BM_SwitchTools(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "node-tool-bench.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><path d=\""
                      << CubicPath(1000) << "\"/></svg>";
  SHeadlessApp app(file.string());
  if (!app.pView) {
    state.SkipWithError("the program did not open the drawing");
    return;
  }
  double dOurs = 0;
  int n = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    CToolManager::GetInstance().SetTool(n++ % 2 ? 2992 : 3003);
    SHeadlessApp::Drain();
    dOurs += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  Report(state, dOurs, 0);
  std::filesystem::remove(file);
}
BENCHMARK(BM_SwitchTools)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rounded spiral of the revolutions, as quarter-circle arcs of growing radius, fitted
// into cx x cy with a white background and a stroke of width 1.
void SpiralWithCairo(int cx, int cy, int nRevolutions) {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
  cairo_t* cr = cairo_create(pSurface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0);
  const int nArcs = 4 * nRevolutions;
  const double dStep = 0.5 * std::min(cx, cy) / nArcs;
  for (int i = 0; i < nArcs; ++i)
    cairo_arc(cr, cx / 2.0, cy / 2.0, dStep * (i + 1), i * M_PI / 2, (i + 1) * M_PI / 2);
  cairo_stroke(cr);
  cairo_surface_flush(pSurface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(pSurface));
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
}

// The spiral tool current in the running program: one redraw of its dialog's preview.
void BM_SpiralPreviewRedraw(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "spiral-preview-bench.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"/>";
  SHeadlessApp app(file.string());
  auto* pFrame = dynamic_cast<CMainFrame*>(app.app.m_pMainWnd);
  if (!app.pView || !pFrame || !pFrame->GetToolOptionsBar()) {
    state.SkipWithError("the program did not open the drawing");
    return;
  }
  CToolManager::GetInstance().SetTool(3010);
  SHeadlessApp::Drain();
  auto* pDlg = dynamic_cast<CToolSpiralDlg3*>(pFrame->GetToolOptionsBar()->GetToolOptionsDlg()->GetToolDialog());
  auto* pTool = dynamic_cast<CToolSpiral*>(CToolManager::GetInstance().GetCurrentTool());
  if (!pDlg || !pTool || !pDlg->GetPreview().IsWindowVisible()) {
    state.SkipWithError("the spiral dialog shows no preview");
    return;
  }
  RECT rc;
  pDlg->GetPreview().GetClientRect(&rc);
  double dOurs = 0, dPeer = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    pDlg->RedrawPreview();
    const Clock::time_point t1 = Clock::now();
    SpiralWithCairo(rc.right - rc.left, rc.bottom - rc.top, pTool->m_nRevolutions);
    const Clock::time_point t2 = Clock::now();
    dOurs += std::chrono::duration<double>(t1 - t0).count();
    dPeer += std::chrono::duration<double>(t2 - t1).count();
  }
  Report(state, dOurs, dPeer);
  std::filesystem::remove(file);
}
BENCHMARK(BM_SpiralPreviewRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
