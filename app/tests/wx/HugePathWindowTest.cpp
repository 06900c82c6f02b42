// Under an X server, with real input through XTEST from the input helper's own process, on a
// drawing of one black path of 100 000 arcs that covers its 100 x 100 pixel page in ink: a click
// on the path with the selection tool selects it, and Ctrl+S typed straight after saves the
// drawing; the path's pixels read back from the screen are still ink (the selection's outline of
// a path denser than its pixels is its box, not an exclusive-or over the whole path). The CPU
// time and the peak memory of the click are printed.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/dc/CDib32.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace HugePathWindowTest_cpp {

namespace {

constexpr int kArcs = 100000;

// The drawing: arcs "A rx ry 0 0 1 x y" with the radii in 1..20 and the ends in 0..100, from a
// fixed linear congruential sequence.
std::string HugePathDrawing() {
  std::uint64_t nState = 2;
  auto below = [&nState](int n) {
    nState = nState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((nState >> 33) % static_cast<std::uint64_t>(n));
  };
  std::string strPath = "M0 0";
  strPath.reserve(kArcs * 20);
  for (int i = 0; i < kArcs; ++i) {
    const int rx = below(20) + 1, ry = below(20) + 1, x = below(101), y = below(101);
    strPath += " A" + std::to_string(rx) + ' ' + std::to_string(ry) + " 0 0 1 " + std::to_string(x) + ' ' +
               std::to_string(y);
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n<path d=\"" + strPath +
         "\" fill=\"none\" stroke=\"black\"/>\n</svg>\n";
}

double CpuSeconds(const rusage& r) {
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

class CHugePathCheck {
 public:
  CHugePathCheck(CSorvaleApp& app, std::string strPath, std::string strWritten)
      : m_app(app), m_strPath(std::move(strPath)), m_strWritten(std::move(strWritten)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    HideTimelineBar();
    WhenShown(m_pView, [this] { Click(); });
  }

 private:
  // The screen's colour at a drawing point, from a read-back of the view.
  COLORREF ScreenAt(const std::vector<COLORREF>& screen, int x, int y) {
    CDib32* pDib = m_pView->GetBackingDib();
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    if (!pDib || screen.empty() || pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight())
      return CLR_INVALID;
    return screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)];
  }
  static bool Dark(COLORREF cr) {
    return cr != CLR_INVALID && GetRValue(cr) < 64 && GetGValue(cr) < 64 && GetBValue(cr) < 64;
  }
  std::string Saved() {
    std::ifstream file(m_strPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The points of the path's inside, away from its box and the selection's handles, that the
  // screen shows in ink.
  std::vector<POINT> InkPoints() {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    std::vector<POINT> points;
    for (int y = 15; y <= 85; y += 2)
      for (int x = 15; x <= 85; x += 2)
        if (Dark(ScreenAt(screen, x, y))) points.push_back(POINT{x, y});
    return points;
  }
  bool StillInk() {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    for (const POINT& p : m_ink)
      if (!Dark(ScreenAt(screen, p.x, p.y))) return false;
    return true;
  }

  void Click() {
    m_ink = InkPoints();
    Check(m_ink.size() > 500, "the path covers its page in ink (" + std::to_string(m_ink.size()) + " points)");
    getrusage(RUSAGE_SELF, &m_before);
    const POINT pt = m_pView->WorldToClientPoint(50, 50);
    SendAndCheck(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) +
                     std::vector<std::string>{"click", "1", "key", "ctrl+s"},
                 [this] {
                   return m_pView->GetDocument()->GetSelectionCount() == 1 && GetCapture() == nullptr &&
                          Saved() != m_strWritten && Saved().find("<path") != std::string::npos &&
                          ViewSettled(m_pView);
                 },
                 "the click selected the path and the Ctrl+S typed straight after saved it",
                 [this] {
                   rusage after{};
                   getrusage(RUSAGE_SELF, &after);
                   std::printf("click and save: %.2f s CPU, peak memory %ld MB before, %ld MB after\n",
                               CpuSeconds(after) - CpuSeconds(m_before), m_before.ru_maxrss / 1024,
                               after.ru_maxrss / 1024);
                   WaitFor([this] { return StillInk(); }, [this](bool bInk) {
                     Check(bInk, "the selected path's pixels are still ink on the screen");
                     Close();
                   });
                 },
                 [this] { Close(); });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  std::string m_strPath;
  std::string m_strWritten;
  CSorvaleView* m_pView = nullptr;
  std::vector<POINT> m_ink;
  rusage m_before{};
};

}  // namespace

int HugePathWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("hugepath");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "arcs.svg").string();
  const std::string strWritten = HugePathDrawing();
  std::ofstream(strSvg) << strWritten;
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CHugePathCheck check(app, strSvg, strWritten);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "huge path window test",
                       folder);
}

}  // namespace HugePathWindowTest_cpp
