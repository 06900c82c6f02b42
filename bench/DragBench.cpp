// A selected rectangle dragged with real input through the X server (XTEST) in the running
// program, on a drawing of 10 000 elements: for each one-pixel pointer move, the time from the
// move sent to the moved outline on the screen (read back from the server, as a person sees
// it). Prints the median and the 90th percentile beside a 16 ms frame, and beside cairo stroking
// the same outline twice into a window-sized surface, cold, as the nearest peer work. Needs an
// X server with XTEST (run under scripts/with-display); not a timed test.
// Usage: drag_bench [MOVES]

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "app/tests/wx/StartUpQuiet.h"

#include <cairo.h>
#include <wx/wx.h>
// Xlib after the toolkit: its macros would rename the toolkit's own words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The dragged rectangle, drawn last over a 100 x 100 grid of small squares.
constexpr int kLeft = 100, kTop = 60, kWidth = 60, kHeight = 40;

std::string WriteDrawing() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-drag-bench.svg";
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
  for (int i = 0; i < 9999; ++i)
    out << "<rect x=\"" << (i % 100) * 10 + 3 << "\" y=\"" << (i / 100) * 10 + 3 << "\" width=\"4\" height=\"4\" fill=\"rgb("
        << (i * 37) % 256 << ",90,160)\"/>\n";
  out << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" fill=\"teal\"/>\n</svg>\n";
  return path.string();
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The pixels of a strip across the rectangle's moving left edge.
std::vector<unsigned long> Strip(Display* pDisplay, int x, int y, int w) {
  std::vector<unsigned long> pixels;
  if (XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), x, y, static_cast<unsigned>(w), 1, AllPlanes, ZPixmap)) {
    for (int i = 0; i < w; ++i) pixels.push_back(XGetPixel(pImage, i, 0));
    XDestroyImage(pImage);
  }
  return pixels;
}

// Cairo's stroke of the rectangle's outline, erased and drawn again, into a fresh surface of the
// canvas's size: the work of one step of an outline drag, cold.
double CairoStepMs(int nCanvasW, int nCanvasH) {
  const auto t0 = Clock::now();
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nCanvasW, nCanvasH);
  cairo_t* pCr = cairo_create(pSurface);
  cairo_set_operator(pCr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(pCr, 1, 1, 1);
  cairo_set_line_width(pCr, 1);
  for (int n = 0; n < 2; ++n) {
    cairo_rectangle(pCr, kLeft + n + 0.5, kTop + 0.5, kWidth, kHeight);
    cairo_stroke(pCr);
  }
  cairo_surface_flush(pSurface);
  cairo_destroy(pCr);
  cairo_surface_destroy(pSurface);
  return Ms(Clock::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
  const int nMoves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 60;
  if (!XInitThreads()) return 1;
  Display* pProbe = XOpenDisplay(nullptr);
  int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
  if (!pProbe || !XTestQueryExtension(pProbe, &nEvent, &nError, &nMajor, &nMinor)) {
    std::fprintf(stderr, "drag_bench: needs an X server with XTEST (scripts/with-display): skipped\n");
    return 77;
  }
  // A settings folder of its own, with no tip or splash over the canvas.
  const std::filesystem::path folder = MakeQuietTestFolder("drag-bench");
  if (folder.empty()) return 1;
  const std::string strSvg = WriteDrawing();
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  std::vector<double> latencies, peers;
  int nMissed = 0;
  std::atomic<bool> bStarted{false}, bMeasuring{false};
  std::thread worker;
  // Each present of the view gives the points again (the first ones come before the window has
  // its size); the worker reads the latest once the window has settled.
  std::atomic<int> pressX{0}, pressY{0}, stripX{0}, stripY{0}, canvasW{0}, canvasH{0};
  CWxHost::SetPresentObserver([&](CWnd* pWnd, const RECT&) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView) return;
    wxWindow* pCanvas = CWxHost::GetNativeWindow(pView);
    const POINT centre = pView->WorldToClientPoint(kLeft + kWidth / 2, kTop + kHeight / 2);
    const POINT edge = pView->WorldToClientPoint(kLeft, kTop + kHeight / 2);
    const wxPoint press = pCanvas->ClientToScreen(wxPoint(centre.x, centre.y));
    const wxPoint strip = pCanvas->ClientToScreen(wxPoint(edge.x - 2, edge.y));
    if (!bMeasuring) {
      pressX = press.x, pressY = press.y, stripX = strip.x, stripY = strip.y;
      canvasW = pCanvas->GetClientSize().GetWidth(), canvasH = pCanvas->GetClientSize().GetHeight();
    }
    if (bStarted.exchange(true)) return;
    worker = std::thread([&, pView] {
      Display* pDisplay = XOpenDisplay(nullptr);
      const int nScreen = DefaultScreen(pDisplay);
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      bMeasuring = true;
      const wxPoint press(pressX, pressY), strip(stripX, stripY);
      const wxSize canvas(canvasW, canvasH);
      // A click selects the rectangle; a press on it and a move past the drag threshold start
      // moving it.
      XTestFakeMotionEvent(pDisplay, nScreen, press.x, press.y, CurrentTime);
      XTestFakeButtonEvent(pDisplay, 1, True, CurrentTime);
      XTestFakeButtonEvent(pDisplay, 1, False, CurrentTime);
      XSync(pDisplay, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      XTestFakeButtonEvent(pDisplay, 1, True, CurrentTime);
      XSync(pDisplay, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      int x = press.x + 4;
      XTestFakeMotionEvent(pDisplay, nScreen, x, press.y, CurrentTime);
      XSync(pDisplay, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      for (int n = 0; n < nMoves; ++n) {
        const std::vector<unsigned long> before = Strip(pDisplay, strip.x + x - press.x, strip.y, 16);
        const auto t0 = Clock::now();
        XTestFakeMotionEvent(pDisplay, nScreen, ++x, press.y, CurrentTime);
        XSync(pDisplay, False);
        bool bSeen = false;
        while (!bSeen && Clock::now() - t0 < std::chrono::milliseconds(500))
          bSeen = Strip(pDisplay, strip.x + x - 1 - press.x, strip.y, 16) != before;
        if (bSeen) latencies.push_back(Ms(Clock::now() - t0));
        else ++nMissed;
        peers.push_back(CairoStepMs(canvas.GetWidth(), canvas.GetHeight()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      XTestFakeButtonEvent(pDisplay, 1, False, CurrentTime);
      XSync(pDisplay, False);
      XCloseDisplay(pDisplay);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      wxTheApp->CallAfter([&app, pView] {
        if (CSorvaleDoc* pDoc = pView->GetDocument()) pDoc->SetModifiedFlag(FALSE);
        if (app.m_pMainWnd) ::PostMessage(app.m_pMainWnd, WM_CLOSE);
      });
    });
  });
  const int nExit = KWxRunApp(app, argc > 1 ? 1 : argc, argv);
  CWxHost::SetPresentObserver(nullptr);
  if (worker.joinable()) worker.join();
  XCloseDisplay(pProbe);
  std::filesystem::remove(strSvg);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (latencies.empty()) {
    std::fprintf(stderr, "drag_bench: no move showed on the screen (%d missed)\n", nMissed);
    return 1;
  }
  const double dMedian = Percentile(latencies, 0.5), dP90 = Percentile(latencies, 0.9), dPeer = Percentile(peers, 0.5);
  std::printf("drag of a selected rectangle among 10 000 elements, %zu moves seen, %d missed\n", latencies.size(), nMissed);
  std::printf("  move to outline on screen: median %.2f ms, 90th percentile %.2f ms\n", dMedian, dP90);
  std::printf("  frame budget 16 ms: median / frame = %.2f (%s)\n", dMedian / 16.0, dMedian <= 16.0 ? "within" : "over");
  std::printf("  peer: cairo erase-and-draw of the outline, cold: median %.3f ms; ours / peer = %.1f\n", dPeer,
              dPeer > 0 ? dMedian / dPeer : 0.0);
  return nExit;
}
