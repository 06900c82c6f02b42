// Edits in the running program timed as a person sees them: input sent through the X server
// (XTEST) from this process, the program started as a child process of its own on a drawing of
// random shapes (its view 800 x 600 at 100 %, the Overview shown), and the time from the input
// to the last change of the view on the screen (read back after each damage report of the
// server, or every few milliseconds without the damage extension), once the screen has been
// quiet for a while. Rows: a pointer move onto a shape and off it again, timed to the change of
// the pointer's shape that the selection tool's hit test makes (read through the server's fixes
// extension), a click that selects, an arrow-key move, the Undo and the Redo of a move, a drag
// step, a zoom step (keypad + and -), each a median of REPEATS with its spread,
// beside its limit (16 ms at 10 000 shapes, 50 ms at 100 000; the zoom step beside
// rsvg-convert's render of the visible area at the zoomed scale, cold, in the same run), and
// the time until the Overview shows the zoom step, also on steps past the page (the part of it
// after the view first changed beside it); then a Delete and its Undo with the time until the
// Overview shows them (limit one second for either Overview row).
// Needs an X server with XTEST (scripts/with-display); not a timed test.
//
//   win_bench [--shapes N[,N...]] [--repeats R] [--rows ROW[,ROW...]] [--smoke]
//     (defaults: 10000,100000, 21 and every row; rows: hover, select, arrow, undo (Undo and
//     Redo), drag, zoom (with its peer), delete)
//     --smoke: proves that every row still runs, not to measure (CTest's smoke pass): 1000 shapes
//     and one repeat unless given, a change counts as the last after a shorter quiet time, and
//     each input waits up to 3 s for its first change instead (a row that saw none still fails)
//   win_bench --program FILE     (the child: the program on FILE; prints its geometry)

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CNavigatorWnd.h"
#include "app/palettes/COverviewBar.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewPort.h"
#include "platform/memory/StartHeap.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "app/tests/wx/StartUpQuiet.h"

#include <wx/wx.h>
// Xlib after the toolkit: its macros would rename the toolkit's own words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "ScreenRegion.h"

extern char** environ;

namespace {

// The rows asked for (all when empty).
std::vector<std::string> g_rows;
bool Wanted(const char* pszRow) { return g_rows.empty() || std::find(g_rows.begin(), g_rows.end(), pszRow) != g_rows.end(); }

using Clock = std::chrono::steady_clock;

// A change of the screen counts as its last once this long has passed without another (a
// zoom step's, which may show a scaled picture before the rendered one, after g_nZoomQuietMs).
// An input's first change is waited for g_nFirstChangeMs, at least the quiet time: a smoke
// run shortens the quiet times and waits longer for the first change.
int g_nQuietMs = 500;
int g_nZoomQuietMs = 1000;
int g_nFirstChangeMs = 0;
// Zoom steps out from 100 % (and back) that the range row takes.
constexpr int kRangeSteps = 4;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The shapes the bench acts on, in world units: first in the drawing (so that a click tests
// every shape above them), with no random shape over them.
struct STarget {
  double x, y, w, h;
  const char* pszFill;
};
constexpr STarget kFirst{200, 180, 60, 40, "#1f6f8b"};
constexpr STarget kSecond{420, 260, 60, 40, "#8b1f4d"};
constexpr STarget kDeleted{250, 380, 160, 110, "#2f8b1f"};
constexpr STarget kTargets[] = {kFirst, kSecond, kDeleted};

// Random circles with strokes and half-transparent rectangles on a 2000 x 1500 page, none over
// a target (with a margin for the selection's handles), after the targets.
void WriteDrawing(const std::string& strPath, int nShapes, const std::string& strRoot) {
  std::ofstream out(strPath);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << strRoot << ">\n";
  for (const STarget& t : kTargets)
    out << "<rect x=\"" << t.x << "\" y=\"" << t.y << "\" width=\"" << t.w << "\" height=\"" << t.h << "\" fill=\""
        << t.pszFill << "\"/>\n";
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(0, 1950), y(0, 1450), r(3, 40);
  auto clear = [](double l, double t, double rgt, double b) {
    for (const STarget& g : kTargets)
      if (l < g.x + g.w + 12 && rgt > g.x - 12 && t < g.y + g.h + 12 && b > g.y - 12) return false;
    return true;
  };
  for (int i = 0; i < nShapes;) {
    const bool bCircle = i % 2 != 0;
    const double a = x(rng), b = y(rng), c = r(rng), d = r(rng);
    const unsigned red = rng() % 256, green = rng() % 256, blue = rng() % 256;
    if (bCircle ? !clear(a - c - 1, b - c - 1, a + c + 1, b + c + 1) : !clear(a, b, a + c, b + d)) continue;
    if (bCircle)
      out << "<circle cx=\"" << a << "\" cy=\"" << b << "\" r=\"" << c << "\" fill=\"rgb(" << red << "," << green << ","
          << blue << ")\" stroke=\"black\"/>\n";
    else
      out << "<rect x=\"" << a << "\" y=\"" << b << "\" width=\"" << c << "\" height=\"" << d << "\" fill=\"rgb(" << red
          << "," << green << "," << blue << ")\" fill-opacity=\"0.6\"/>\n";
    ++i;
  }
  out << "</svg>\n";
}

// ---------------------------------------------------------------------------------------------
// The child: the program on the drawing, its view made 800 x 600 at 100 %; once settled it
// prints where the view, its world and the Overview are on the screen, and ends when its
// standard input closes.

CSorvaleView* g_pView = nullptr;

void PrintGeometry(CSorvaleApp& app) {
  wxWindow* pCanvas = CWxHost::GetNativeWindow(g_pView);
  const ViewPort& vp = g_pView->GetViewPort();
  const wxPoint topLeft = pCanvas->ClientToScreen(wxPoint(vp.client.left, vp.client.top));
  std::printf("view %d %d %d %d\n", topLeft.x, topLeft.y, vp.client.right - vp.client.left, vp.client.bottom - vp.client.top);
  std::printf("world %.6f %.6f %.6f %.6f\n", vp.world.left, vp.world.top, vp.world.right, vp.world.bottom);
  std::printf("zoom %.6f next %.6f\n", g_pView->GetZoom(), NextZoomPreset(g_pView->GetZoom(), 1));
  auto* pMain = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  wxWindow* pNav = pMain && pMain->GetOverviewBar()
                       ? CWxHost::GetNativeWindow(&pMain->GetOverviewBar()->GetOverviewDlg().GetNavigator())
                       : nullptr;
  if (pNav && pNav->IsShownOnScreen()) {
    const wxRect rc = pNav->GetScreenRect();
    std::printf("overview %d %d %d %d\n", rc.x, rc.y, rc.width, rc.height);
  } else {
    std::printf("overview none\n");
  }
  std::printf("ready\n");
  std::fflush(stdout);
}

// Sizes the main window so that the view's client is 800 x 600 at 100 %, a step at a time
// until it is, then prints the geometry.
void Settle(CSorvaleApp& app, int nTries) {
  wxWindow* pCanvas = CWxHost::GetNativeWindow(g_pView);
  const ViewPort& vp = g_pView->GetViewPort();
  const int w = vp.client.right - vp.client.left, h = vp.client.bottom - vp.client.top;
  if (std::fabs(g_pView->GetZoom() - 1.0) > 1e-9) g_pView->SetZoomAt(vp.client.left, vp.client.top, 1.0, false);
  if ((w != 800 || h != 600) && nTries > 0) {
    wxWindow* pTop = wxGetTopLevelParent(pCanvas);
    pTop->SetSize(pTop->GetSize() + wxSize(800 - w, 600 - h));
  }
  if (w == 800 && h == 600 && std::fabs(g_pView->GetZoom() - 1.0) <= 1e-9) {
    // Whatever the size change asked for is drawn before the geometry counts.
    wxTheApp->CallAfter([&app] {
      std::thread([&app] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        wxTheApp->CallAfter([&app] { PrintGeometry(app); });
      }).detach();
    });
    return;
  }
  if (nTries <= 0) {
    std::printf("failed: the view is %d x %d at %.3f\n", w, h, g_pView->GetZoom());
    std::fflush(stdout);
    return;
  }
  std::thread([&app, nTries] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    wxTheApp->CallAfter([&app, nTries] { Settle(app, nTries - 1); });
  }).detach();
}

int RunProgram(int argc, char** argv, const char* pszFile) {
  KPrepareStartHeap();  // as the program's main does
  const std::filesystem::path folder = MakeQuietTestFolder("win-bench");
  if (folder.empty()) return 1;
  CSorvaleApp app;
  const char* args[] = {pszFile};
  app.SetCommandLine(1, args);
  std::atomic<bool> bStarted{false};
  CWxHost::SetPresentObserver([&](CWnd* pWnd, const RECT&) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || bStarted.exchange(true)) return;
    g_pView = pView;
    wxTheApp->CallAfter([&app] { Settle(app, 10); });
    // The bench closes standard input when it is done: the program then closes unsaved.
    std::thread([&app] {
      char c;
      while (read(0, &c, 1) > 0) {
      }
      wxTheApp->CallAfter([&app] {
        if (CSorvaleDoc* pDoc = g_pView->GetDocument()) pDoc->SetModifiedFlag(FALSE);
        if (app.m_pMainWnd) ::PostMessage(app.m_pMainWnd, WM_CLOSE);
      });
    }).detach();
  });
  const int nExit = KWxRunApp(app, std::min(argc, 1), argv);
  CWxHost::SetPresentObserver(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return nExit;
}

// ---------------------------------------------------------------------------------------------
// The bench: the child's geometry, input through XTEST, the screen read back.

struct SRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct SGeometry {
  SRect view, overview;
  double worldLeft = 0, worldTop = 0, worldRight = 0, worldBottom = 0;
  double zoom = 0, next = 0;
  bool bOverview = false;
  // The screen point of a world point.
  int X(double wx) const { return view.x + static_cast<int>(std::lround((wx - worldLeft) * view.w / (worldRight - worldLeft))); }
  int Y(double wy) const { return view.y + static_cast<int>(std::lround((wy - worldTop) * view.h / (worldBottom - worldTop))); }
};

// The program as a child process: its standard output read for the geometry, its standard
// input held open until the end.
class CProgram {
 public:
  bool Start(const std::string& strSelf, const std::string& strFile) {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<std::string> args = {strSelf, "--program", strFile};
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    const bool bSpawned = posix_spawn(&m_pid, strSelf.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    m_nOut = out[0];
    m_nIn = in[1];
    if (!bSpawned) m_pid = 0;
    return bSpawned;
  }
  // The geometry lines up to "ready"; false when the child failed or took over two minutes.
  bool ReadGeometry(SGeometry& g) {
    std::string strText;
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    while (strText.find("ready\n") == std::string::npos && strText.find("failed") == std::string::npos) {
      pollfd fd{m_nOut, POLLIN, 0};
      if (Clock::now() > deadline || poll(&fd, 1, 1000) < 0) return false;
      if (!(fd.revents & (POLLIN | POLLHUP))) continue;
      char buffer[512];
      const ssize_t n = read(m_nOut, buffer, sizeof buffer);
      if (n <= 0) break;
      strText.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream lines(strText);
    std::string strWord;
    bool bView = false, bWorld = false;
    while (lines >> strWord) {
      if (strWord == "view") bView = static_cast<bool>(lines >> g.view.x >> g.view.y >> g.view.w >> g.view.h);
      else if (strWord == "world") bWorld = static_cast<bool>(lines >> g.worldLeft >> g.worldTop >> g.worldRight >> g.worldBottom);
      else if (strWord == "zoom") lines >> g.zoom >> strWord >> g.next;
      else if (strWord == "overview") {
        std::string strFirst;
        lines >> strFirst;
        g.bOverview = strFirst != "none";
        if (g.bOverview) {
          g.overview.x = std::atoi(strFirst.c_str());
          lines >> g.overview.y >> g.overview.w >> g.overview.h;
        }
      } else if (strWord == "failed") {
        std::fprintf(stderr, "win_bench: the program %s\n", strText.c_str());
        return false;
      }
    }
    return bView && bWorld && g.view.w > 0 && g.worldRight > g.worldLeft;
  }
  // The part of the rectangle on the screen (a window may reach past its edge).
  static void ClipToScreen(Display* pDisplay, SRect& rc) {
    const int w = DisplayWidth(pDisplay, DefaultScreen(pDisplay)), h = DisplayHeight(pDisplay, DefaultScreen(pDisplay));
    const int right = std::min(rc.x + rc.w, w), bottom = std::min(rc.y + rc.h, h);
    rc.x = std::max(rc.x, 0), rc.y = std::max(rc.y, 0);
    rc.w = std::max(0, right - rc.x), rc.h = std::max(0, bottom - rc.y);
  }
  // Closes its input and waits up to 20 s for it to end; then ends it.
  void Stop() {
    if (m_nIn >= 0) close(m_nIn);
    m_nIn = -1;
    if (m_pid) {
      int status = 0;
      for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (waitpid(m_pid, &status, WNOHANG) == 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, &status, 0);
      }
      m_pid = 0;
    }
    if (m_nOut >= 0) close(m_nOut);
    m_nOut = -1;
  }
  ~CProgram() { Stop(); }

 private:
  pid_t m_pid = 0;
  int m_nOut = -1, m_nIn = -1;
};

// Input through XTEST and the screen's changes, seen through damage reports where the server
// makes them.
class CScreen {
 public:
  explicit CScreen(Display* pDisplay) : m_pDisplay(pDisplay) {
    int nError = 0;
    if (XDamageQueryExtension(pDisplay, &m_nDamageEvent, &nError))
      m_damage = XDamageCreate(pDisplay, DefaultRootWindow(pDisplay), XDamageReportRawRectangles);
    if (XFixesQueryExtension(pDisplay, &m_nFixesEvent, &nError)) {
      XFixesSelectCursorInput(pDisplay, DefaultRootWindow(pDisplay), XFixesDisplayCursorNotifyMask);
      m_bCursorEvents = true;
    }
    XSync(pDisplay, False);
  }
  ~CScreen() {
    if (m_damage) XDamageDestroy(m_pDisplay, m_damage);
  }
  bool HasDamage() const { return m_damage != 0; }
  bool HasCursorEvents() const { return m_bCursorEvents; }

  void Move(int x, int y) {
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XFlush(m_pDisplay);
  }
  void Button(bool bDown) {
    XTestFakeButtonEvent(m_pDisplay, 1, bDown ? True : False, CurrentTime);
    XFlush(m_pDisplay);
  }
  // Presses the keys in turn and releases them in the other order.
  void Chord(std::initializer_list<KeySym> keys) {
    for (KeySym k : keys) XTestFakeKeyEvent(m_pDisplay, XKeysymToKeycode(m_pDisplay, k), True, CurrentTime);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
      XTestFakeKeyEvent(m_pDisplay, XKeysymToKeycode(m_pDisplay, *it), False, CurrentTime);
    XFlush(m_pDisplay);
  }

  // A region watched for changes: its picture before the input, and when it last changed.
  struct SWatch {
    CScreenRegion* pRegion;
    SRect rc;
    int nQuietMs = g_nQuietMs;
    int nFirstMs = 0;  // how long the first change is waited for (at least nQuietMs)
    std::vector<char> last;
    double dLast = -1;
    double dFirst = -1;
  };
  SWatch Before(CScreenRegion& region, const SRect& rc, int nQuietMs = g_nQuietMs, int nFirstMs = g_nFirstChangeMs) {
    return SWatch{&region, rc, nQuietMs, nFirstMs, Copy(region)};
  }
  // Watches the regions until each has been quiet for its time after its last change, or without
  // a change for its first-change time (or nCapMs passed); each region's dLast is then when it
  // last changed, in ms after t0 (-1: never), and dFirst when it first did. A
  // region is read back after each damage report over it, and every 4 ms without the reports.
  void Watch(std::initializer_list<SWatch*> watches, Clock::time_point t0, int nCapMs = 5000) {
    for (;;) {
      bool bWaiting = false;
      for (SWatch* w : watches)
        bWaiting = bWaiting || Ms(Clock::now() - t0) < (w->dLast < 0 ? std::max(w->nFirstMs, w->nQuietMs)
                                                                       : w->dLast + w->nQuietMs);
      if (!bWaiting || Ms(Clock::now() - t0) > nCapMs) return;
      std::vector<bool> damaged(watches.size(), false);
      if (!WaitForDamage(watches, damaged, m_damage ? 50 : 4)) continue;
      // The change was on the screen when its report came, before the read-back's own time.
      const double dSeen = Ms(Clock::now() - t0);
      size_t i = 0;
      for (SWatch* w : watches) {
        if (!damaged[i++]) continue;
        std::vector<char> now = Copy(*w->pRegion);
        if (now.empty() || now == w->last) continue;
        w->last.swap(now);
        w->dLast = dSeen;
        if (w->dFirst < 0) w->dFirst = w->dLast;
      }
    }
  }
  // When the region last changed after t0, once quiet; -1 when it did not change.
  double LastChange(CScreenRegion& region, const SRect& rc, std::function<void()> send, int nQuietMs = g_nQuietMs) {
    SWatch w = Before(region, rc, nQuietMs);
    const Clock::time_point t0 = Clock::now();
    send();
    Watch({&w}, t0);
    return w.dLast;
  }
  // When the pointer's shape on the screen changed after t0 (the server reports each change),
  // once the input is sent; -1 when it did not within nCapMs.
  double CursorChange(std::function<void()> send, int nCapMs = 3000) {
    // What the server reported before the input is no answer to it.
    XSync(m_pDisplay, False);
    while (XPending(m_pDisplay)) {
      XEvent event;
      XNextEvent(m_pDisplay, &event);
    }
    const Clock::time_point t0 = Clock::now();
    send();
    for (;;) {
      while (XPending(m_pDisplay)) {
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        if (event.type == m_nFixesEvent + XFixesCursorNotify) return Ms(Clock::now() - t0);
      }
      const double dLeft = nCapMs - Ms(Clock::now() - t0);
      if (dLeft <= 0) return -1;
      pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
      poll(&fd, 1, std::max(1, static_cast<int>(dLeft)));
    }
  }
  // Waits until the region has had no change for nQuietMs (at most nCapMs).
  void Settle(CScreenRegion& region, const SRect& rc, int nQuietMs = g_nQuietMs, int nCapMs = 5000) {
    SWatch w = Before(region, rc, nQuietMs, 0);
    Watch({&w}, Clock::now(), nCapMs);
  }

 private:
  static std::vector<char> Copy(CScreenRegion& region) {
    XImage* pImage = region.Read();
    if (!pImage) return {};
    return std::vector<char>(pImage->data, pImage->data + static_cast<size_t>(pImage->bytes_per_line) * pImage->height);
  }
  // True when a damage report over one of the regions came within nMs, marking those it
  // touched (without the extension: after nMs, all of them).
  bool WaitForDamage(std::initializer_list<SWatch*> watches, std::vector<bool>& damaged, int nMs) {
    if (!m_damage) {
      std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
      damaged.assign(damaged.size(), true);
      return true;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(nMs);
    bool bOver = false;
    for (;;) {
      while (XPending(m_pDisplay)) {
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        if (event.type != m_nDamageEvent + XDamageNotify) continue;
        const XRectangle& a = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
        size_t i = 0;
        for (const SWatch* w : watches) {
          const SRect& rc = w->rc;
          if (a.x < rc.x + rc.w && a.x + a.width > rc.x && a.y < rc.y + rc.h && a.y + a.height > rc.y) damaged[i] = bOver = true;
          ++i;
        }
      }
      if (bOver) return true;
      const double dLeft = Ms(deadline - Clock::now());
      if (dLeft <= 0) return false;
      pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
      poll(&fd, 1, std::max(1, static_cast<int>(dLeft)));
    }
  }

  Display* m_pDisplay;
  int m_nDamageEvent = 0;
  Damage m_damage = 0;
  int m_nFixesEvent = 0;
  bool m_bCursorEvents = false;
};

struct SStats {
  std::vector<double> samples;
  int nMissed = 0;
  double Median() const { return Quantile(0.5); }
  double Quantile(double q) const {
    if (samples.empty()) return -1;
    std::vector<double> v = samples;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
  }
  void Add(double d) {
    if (d >= 0) samples.push_back(d);
    else ++nMissed;
  }
};

// One row: the median, the spread (lowest and highest, and the middle half), and the limit.
bool PrintRow(const char* pszName, const SStats& s, double dLimit, const char* pszLimit) {
  if (s.samples.empty()) {
    std::printf("  %-34s no change seen (%d missed)  limit %s\n", pszName, s.nMissed, pszLimit);
    return false;
  }
  const double dMedian = s.Median();
  std::printf("  %-34s median %8.2f ms  [min %7.2f, 25%% %7.2f, 75%% %7.2f, max %8.2f; n %zu%s]  limit %s: %s\n", pszName,
              dMedian, s.Quantile(0), s.Quantile(0.25), s.Quantile(0.75), s.Quantile(1), s.samples.size(),
              s.nMissed ? (", " + std::to_string(s.nMissed) + " missed").c_str() : "", pszLimit,
              dMedian <= dLimit ? "within" : "OVER");
  return dMedian <= dLimit;
}

double CenterX(const SGeometry& g, const STarget& t) { return g.X(t.x + t.w / 2); }
double CenterY(const SGeometry& g, const STarget& t) { return g.Y(t.y + t.h / 2); }

// The peer: rsvg-convert renders the part of the page the view shows after a zoom step in, at
// the view's size, cold (a whole run, parsing included); wall time of each run, in ms.
SStats PeerVisibleArea(const SGeometry& g, int nShapes, int nRuns) {
  const double cx = (g.worldLeft + g.worldRight) / 2, cy = (g.worldTop + g.worldBottom) / 2;
  const double ww = g.view.w / g.next, wh = g.view.h / g.next;
  char szRoot[256];
  std::snprintf(szRoot, sizeof szRoot, "width=\"%d\" height=\"%d\" viewBox=\"%g %g %g %g\"", g.view.w, g.view.h,
                cx - ww / 2, cy - wh / 2, ww, wh);
  const std::string strFile =
      (std::filesystem::temp_directory_path() / ("sorvale-win-bench-visible-" + std::to_string(getpid()) + ".svg")).string();
  WriteDrawing(strFile, nShapes, szRoot);
  SStats s;
  for (int i = 0; i < nRuns; ++i) {
    const SChildRun run = RunChildProcess({"rsvg-convert", "-o", strFile + ".png", strFile});
    s.Add(run.bOk ? run.dSeconds * 1000 : -1);
  }
  std::remove((strFile + ".png").c_str());
  std::remove(strFile.c_str());
  return s;
}

// The whole run on one drawing size; false when something could not be measured.
bool RunSize(Display* pDisplay, const std::string& strSelf, int nShapes, int nRepeats, bool& bWithin) {
  const std::string strFile =
      (std::filesystem::temp_directory_path() / ("sorvale-win-bench-" + std::to_string(nShapes) + "-" + std::to_string(getpid()) + ".svg"))
          .string();
  WriteDrawing(strFile, nShapes, "width=\"2000\" height=\"1500\"");
  CProgram program;
  SGeometry g;
  if (!program.Start(strSelf, strFile) || !program.ReadGeometry(g)) {
    std::fprintf(stderr, "win_bench: the program did not start on %d shapes\n", nShapes);
    std::remove(strFile.c_str());
    return false;
  }
  for (const STarget& t : kTargets)
    if (t.x < g.worldLeft || t.y < g.worldTop || t.x + t.w > g.worldRight || t.y + t.h > g.worldBottom) {
      std::fprintf(stderr, "win_bench: the view does not show the shapes it acts on\n");
      return false;
    }
  SRect shown = g.view;
  CProgram::ClipToScreen(pDisplay, shown);
  CProgram::ClipToScreen(pDisplay, g.overview);
  if (shown.w != g.view.w || shown.h != g.view.h || (g.bOverview && g.overview.w * g.overview.h == 0)) {
    std::fprintf(stderr, "win_bench: the view or the Overview is off the screen\n");
    return false;
  }
  CScreen screen(pDisplay);
  CScreenRegion view(pDisplay, g.view.x, g.view.y, g.view.w, g.view.h);
  const double dLimit = nShapes <= 10000 ? 16 : 50;
  const std::string strLimit = std::to_string(static_cast<int>(dLimit)) + " ms";
  auto timed = [&](std::function<void()> send, int nQuietMs = g_nQuietMs) {
    screen.Settle(view, g.view);
    return screen.LastChange(view, g.view, send, nQuietMs);
  };
  // An input whose time is not kept (it may change nothing): sent, then the view left to settle.
  auto untimed = [&](std::function<void()> send) {
    send();
    screen.Settle(view, g.view);
  };
  auto press = [&] {
    screen.Button(true);
    screen.Button(false);
  };
  auto click = [&](const STarget& t) {
    screen.Move(static_cast<int>(CenterX(g, t)), static_cast<int>(CenterY(g, t)));
    return timed(press);
  };
  auto select = [&](const STarget& t) {
    screen.Move(static_cast<int>(CenterX(g, t)), static_cast<int>(CenterY(g, t)));
    untimed(press);
  };

  std::printf("%d shapes: view %d x %d at %.0f %% (input to the last change on the screen)%s\n", nShapes, g.view.w, g.view.h,
              g.zoom * 100, screen.HasDamage() ? "" : "; no damage reports: the screen is read every 4 ms");
  std::fflush(stdout);  // not again in a child process
  SStats hover, selected, arrow, undo, redo, drag, zoom;
  // The pointer onto the first shape (the move cursor) and off it into the clear margin left of
  // it, away from where handles would stand (the tool's own cursor): each move's hit test walks
  // every shape above the first, or all of them.
  if (Wanted("hover") && screen.HasCursorEvents()) {
    const int nOnX = static_cast<int>(CenterX(g, kFirst)), nOnY = static_cast<int>(CenterY(g, kFirst));
    const int nOffX = g.X(kFirst.x - 9), nOffY = g.Y(kFirst.y + 8);
    // The first motion the view gets changes no cursor: a move into the margin comes before the
    // one that shows the tool's own cursor there.
    screen.Move(nOffX - 2, nOffY);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    screen.CursorChange([&] { screen.Move(nOffX, nOffY); }, 2000);
    for (int i = 0; i < 2 * nRepeats; ++i) {
      // The program answers a move once the one before is done with.
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      hover.Add(screen.CursorChange([&] { screen.Move(i % 2 ? nOffX : nOnX, i % 2 ? nOffY : nOnY); }));
    }
  }
  if (Wanted("select")) {
    select(kFirst);
    for (int i = 0; i < nRepeats; ++i) selected.Add(click(i % 2 ? kFirst : kSecond));
  }
  select(kFirst);
  for (int i = 0; i < nRepeats && Wanted("arrow"); ++i)
    arrow.Add(timed([&] { screen.Chord({static_cast<KeySym>(i % 2 ? XK_Left : XK_Right)}); }));
  for (int i = 0; i < nRepeats && Wanted("undo"); ++i) {
    untimed([&] { screen.Chord({static_cast<KeySym>(i % 2 ? XK_Left : XK_Right)}); });
    undo.Add(timed([&] { screen.Chord({XK_Control_L, XK_z}); }));
    redo.Add(timed([&] { screen.Chord({XK_Control_L, XK_Alt_L, XK_z}); }));
  }
  // A drag of the first shape: pressed, past the drag threshold, then a step of 2 pixels each.
  if (Wanted("drag")) {
    int x = static_cast<int>(CenterX(g, kFirst));
    const int y = static_cast<int>(CenterY(g, kFirst));
    screen.Move(x, y);
    untimed([&] { screen.Button(true); });
    x += 6;
    untimed([&] { screen.Move(x, y); });
    for (int i = 0; i < nRepeats; ++i) {
      x += 2;
      drag.Add(timed([&] { screen.Move(x, y); }));
    }
    untimed([&] { screen.Button(false); });
    untimed([&] { screen.Chord({XK_Control_L, XK_z}); });
  }
  // A zoom step, and with the Overview shown the time until it last changed too (a step that
  // changes the scroll range lays its picture out anew, rendered in idle time).
  SStats zoomOverview, rangeOverview, rangeAfterView;
  std::unique_ptr<CScreenRegion> pNav;
  if (g.bOverview) pNav = std::make_unique<CScreenRegion>(pDisplay, g.overview.x, g.overview.y, g.overview.w, g.overview.h);
  // Until the view and the Overview have both been quiet for a while.
  auto settleBoth = [&] {
    CScreen::SWatch inView = screen.Before(view, g.view, g_nQuietMs, 0), inOverview = screen.Before(*pNav, g.overview, g_nQuietMs, 0);
    screen.Watch({&inView, &inOverview}, Clock::now(), 20000);
  };
  auto zoomStep = [&](KeySym key, SStats* pView, SStats* pOverview, SStats* pAfterView = nullptr) {
    const auto send = [&] { screen.Chord({key}); };
    if (!pNav) {
      const double dMs = timed(send, g_nZoomQuietMs);
      if (pView) pView->Add(dMs);
      return;
    }
    settleBoth();
    CScreen::SWatch inView = screen.Before(view, g.view, g_nZoomQuietMs), inOverview = screen.Before(*pNav, g.overview);
    const Clock::time_point t0 = Clock::now();
    send();
    screen.Watch({&inView, &inOverview}, t0, 20000);
    if (pView) pView->Add(inView.dLast);
    if (pOverview) pOverview->Add(inOverview.dLast);
    if (pAfterView && inView.dFirst >= 0 && inOverview.dLast >= inView.dFirst) pAfterView->Add(inOverview.dLast - inView.dFirst);
  };
  if (Wanted("zoom")) {
    for (int i = 0; i < nRepeats; ++i) zoomStep(i % 2 ? XK_KP_Subtract : XK_KP_Add, &zoom, &zoomOverview);
    if (nRepeats % 2) zoomStep(XK_KP_Subtract, nullptr, nullptr);
    // Zoomed out step by step until the view shows more than the page, and back: each step past
    // the page changes the scroll range, and the Overview renders its whole picture anew.
    if (pNav) {
      for (int i = 0; i < kRangeSteps; ++i) zoomStep(XK_KP_Subtract, nullptr, &rangeOverview, &rangeAfterView);
      for (int i = 0; i < kRangeSteps; ++i) zoomStep(XK_KP_Add, nullptr, &rangeOverview, &rangeAfterView);
    }
  }

  // A Delete of the large shape and its Undo: the view, and the Overview's picture.
  SStats deleted, overview;
  const int nOverviewRuns = std::min(nRepeats, 5);
  if (pNav && Wanted("delete")) {
    CScreenRegion& nav = *pNav;
    select(kDeleted);
    for (int i = 0; i < 2 * nOverviewRuns; ++i) {
      settleBoth();
      CScreen::SWatch inView = screen.Before(view, g.view), inOverview = screen.Before(nav, g.overview);
      const Clock::time_point t0 = Clock::now();
      if (i % 2) screen.Chord({XK_Control_L, XK_z});
      else screen.Chord({XK_Delete});
      screen.Watch({&inView, &inOverview}, t0, 20000);
      deleted.Add(inView.dLast);
      overview.Add(inOverview.dLast);
    }
  }
  program.Stop();
  std::remove(strFile.c_str());

  const SStats peer = Wanted("zoom") ? PeerVisibleArea(g, nShapes, nRepeats) : SStats{};
  bool bOk = true;
  if (Wanted("hover") && !screen.HasCursorEvents()) std::printf("  no cursor reports from the server: pointer moves not measured\n");
  else if (Wanted("hover")) bOk = PrintRow("pointer move, to its cursor", hover, dLimit, strLimit.c_str()) && bOk;
  if (Wanted("select")) bOk = PrintRow("click that selects", selected, dLimit, strLimit.c_str()) && bOk;
  if (Wanted("arrow")) bOk = PrintRow("arrow-key move", arrow, dLimit, strLimit.c_str()) && bOk;
  if (Wanted("undo")) {
    bOk = PrintRow("Undo of a move", undo, dLimit, strLimit.c_str()) && bOk;
    bOk = PrintRow("Redo of a move", redo, dLimit, strLimit.c_str()) && bOk;
  }
  if (Wanted("drag")) bOk = PrintRow("drag step", drag, dLimit, strLimit.c_str()) && bOk;
  if (Wanted("zoom")) {
    char szPeer[64];
    std::snprintf(szPeer, sizeof szPeer, "%.2f ms (the peer)", peer.Median());
    bOk = PrintRow("zoom step (keypad + and -)", zoom, peer.Median(), szPeer) && bOk;
    std::printf("  %-34s median %8.2f ms  [min %7.2f, max %8.2f; n %zu] at %.0f %%, cold\n", "peer: rsvg-convert, visible area",
                peer.Median(), peer.Quantile(0), peer.Quantile(1), peer.samples.size(), g.next * 100);
    if (zoom.Median() > 0 && peer.Median() > 0)
      std::printf("  %-34s %.2f (limit 1.0)\n", "zoom step / rsvg-convert", zoom.Median() / peer.Median());
    if (g.bOverview) {
      bOk = PrintRow("... the Overview shows the zoom step", zoomOverview, 1000, "1000 ms") && bOk;
      bOk = PrintRow("zoom past the page: the Overview", rangeOverview, 1000, "1000 ms") && bOk;
      // Where that time goes: the view's own render first, then the Overview's in idle time.
      if (!rangeAfterView.samples.empty())
        std::printf("  %-34s median %8.2f ms  [min %7.2f, max %8.2f; n %zu]\n", "... after the view first changed",
                    rangeAfterView.Median(), rangeAfterView.Quantile(0), rangeAfterView.Quantile(1), rangeAfterView.samples.size());
    }
  }
  if (!Wanted("delete")) {
  } else if (g.bOverview) {
    PrintRow("Delete and its Undo, the view", deleted, dLimit, strLimit.c_str());
    bOk = PrintRow("... the Overview shows them", overview, 1000, "1000 ms") && bOk;
  } else {
    std::printf("  the Overview is not on the screen: not measured\n");
    bOk = false;
  }
  bWithin = bWithin && bOk;
  // A row without one change seen measured nothing.
  const std::pair<const char*, const SStats*> rows[] = {{"hover", &hover}, {"select", &selected}, {"arrow", &arrow}, {"undo", &undo},
                                                        {"undo", &redo},     {"drag", &drag},   {"zoom", &zoom},
                                                        {"zoom", &peer}};
  for (const auto& [pszRow, p] : rows)
    if (Wanted(pszRow) && p->samples.empty() && (p != &hover || screen.HasCursorEvents())) return false;
  return !g.bOverview || !Wanted("delete") || (!deleted.samples.empty() && !overview.samples.empty());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--program") == 0) return RunProgram(argc, argv, argv[2]);
  std::vector<int> sizes = {10000, 100000};
  int nRepeats = 21;
  bool bSmoke = false, bSizes = false, bRepeats = false;
  for (int i = 1; i < argc; ++i) {
    const bool bValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--smoke") == 0) {
      bSmoke = true;
    } else if (bValue && std::strcmp(argv[i], "--shapes") == 0) {
      bSizes = true;
      sizes.clear();
      std::stringstream list(argv[++i]);
      for (std::string s; std::getline(list, s, ',');) sizes.push_back(std::max(1, std::atoi(s.c_str())));
    } else if (bValue && std::strcmp(argv[i], "--repeats") == 0) {
      bRepeats = true;
      nRepeats = std::max(1, std::atoi(argv[++i]));
    } else if (bValue && std::strcmp(argv[i], "--rows") == 0) {
      std::stringstream list(argv[++i]);
      for (std::string s; std::getline(list, s, ',');) {
        if (s != "hover" && s != "select" && s != "arrow" && s != "undo" && s != "drag" && s != "zoom" && s != "delete") {
          std::fprintf(stderr, "win_bench: no row %s (hover, select, arrow, undo, drag, zoom, delete)\n", s.c_str());
          return 2;
        }
        g_rows.push_back(s);
      }
    } else {
      std::fprintf(stderr, "usage: win_bench [--shapes N[,N...]] [--repeats R] [--rows ROW[,ROW...]] [--smoke]\n");
      return 2;
    }
  }
  if (bSmoke) {
    g_nQuietMs = 150;
    g_nZoomQuietMs = 300;
    g_nFirstChangeMs = 3000;
    if (!bSizes) sizes = {1000};
    if (!bRepeats) nRepeats = 1;
  }
  Display* pDisplay = XOpenDisplay(nullptr);
  int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
  if (!pDisplay || !XTestQueryExtension(pDisplay, &nEvent, &nError, &nMajor, &nMinor)) {
    std::fprintf(stderr, "win_bench: needs an X server with XTEST (scripts/with-display): skipped\n");
    return 77;
  }
  const std::string strSelf = std::filesystem::canonical("/proc/self/exe").string();
  bool bWithin = true;
  for (const int n : sizes)
    if (!RunSize(pDisplay, strSelf, n, nRepeats, bWithin)) {
      std::fprintf(stderr, "win_bench: a row measured nothing on %d shapes\n", n);
      XCloseDisplay(pDisplay);
      return 1;
    }
  XCloseDisplay(pDisplay);
  std::printf("%s\n", bWithin ? "every row within its limit" : "a row is over its limit");
  return 0;
}
