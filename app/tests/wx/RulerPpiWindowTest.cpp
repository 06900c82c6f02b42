// Under an X server of 144 pixels an inch (scripts/with-display --dpi 144), with and without a
// window manager: the program takes the display's resolution at start, so the top ruler in
// inches at 100 % draws its inch ticks 144 pixels apart on the screen, and the view counts 144
// user units an inch. Exit status 0 on success, 1 on a failure (each printed), 77 without a
// display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/view/CKRuler.h"
#include "app/view/CSorvaleView.h"
#include "platform/Display.h"
#include "platform/settings/CSettingsStore.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace RulerPpiWindowTest_cpp {

namespace {

constexpr int kDisplayPpi = 144;

// The columns of the top ruler where a label tick stands (its ink from row 2 to row 12, which
// no label's text reaches), read from the screen; empty when the view cannot be read back.
std::vector<int> LabelTicks(CSorvaleView* pView) {
  const std::vector<COLORREF> pixels = ReadScreen(pView);
  CDib32* pDib = pView->GetBackingDib();
  const int w = pDib ? pDib->GetWidth() : 0;
  if (pixels.empty() || w <= CKRuler::kStrip || pixels.size() < static_cast<size_t>(w) * CKRuler::kStrip) return {};
  // The ruler's face: the commonest colour of row 5.
  std::map<COLORREF, int> counts;
  for (int x = CKRuler::kStrip; x < w; ++x) ++counts[pixels[static_cast<size_t>(5 * w + x)]];
  COLORREF crFace = 0;
  int nMost = 0;
  for (const auto& [cr, n] : counts)
    if (n > nMost) crFace = cr, nMost = n;
  std::vector<int> ticks;
  for (int x = CKRuler::kStrip; x < w; ++x) {
    bool bTick = true;
    for (int y = 2; y <= 12 && bTick; ++y) bTick = pixels[static_cast<size_t>(y * w + x)] != crFace;
    if (bTick) ticks.push_back(x);
  }
  return ticks;
}

class CRulerCheck {
 public:
  explicit CRulerCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Run(); });
  }

  bool Skipped() const { return m_bSkipped; }

 private:
  void Run() {
    // The screen must state the resolution the test's own server was asked for (a display not
    // started here may state another).
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GdkScreen* pScreen = gdk_screen_get_default();
    const int nPixels = gdk_screen_get_width(pScreen), nMm = gdk_screen_get_width_mm(pScreen);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (nMm <= 0 || std::lround(nPixels * 25.4 / nMm) != kDisplayPpi) {
      std::printf("ruler ppi window test skipped: the screen does not state %d pixels an inch\n", kDisplayPpi);
      m_bSkipped = true;
      return CloseMainWindowUnchanged(m_app);
    }
    Check(KGetScreenDpi() == kDisplayPpi, "the program took the display's " + std::to_string(kDisplayPpi) +
                                              " pixels an inch, not " + std::to_string(KGetScreenDpi()));
    Check(m_pView->GetViewPort().unitsPerInch == kDisplayPpi, "the view counts the display's pixels an inch");
    const std::vector<int> ticks = LabelTicks(m_pView);
    Check(ticks.size() >= 2, "the top ruler shows at least two inch ticks (" + std::to_string(ticks.size()) + ")");
    if (ticks.size() >= 2)
      Check(ticks[1] - ticks[0] == kDisplayPpi,
            "the ruler's inches are " + std::to_string(kDisplayPpi) + " pixels apart on the screen, not " +
                std::to_string(ticks[1] - ticks[0]));
    CloseMainWindowUnchanged(m_app);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  bool m_bSkipped = false;
};

}  // namespace

int RulerPpiWindowTest(int argc, char** argv) {
  // The screen must state its resolution as the test's own server was asked to (a display not
  // started here may state another).
  const std::filesystem::path folder = MakeQuietTestFolder("ruler-ppi");
  if (folder.empty()) return 1;
  // The rulers show, in inches.
  {
    CSettingsStore settings;
    settings.Open(KDefaultSettingsPath());
    settings.WriteProfileInt("Rulers", "View", 1);
    settings.WriteProfileInt("Rulers", "Units", kRulerInch);
  }
  // A drawing wider than three inches at any resolution the test may meet.
  const std::string strSvg = (folder / "wide.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"700\" height=\"200\"/>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CRulerCheck check(app);
  const int nStatus =
      RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "ruler ppi window test", folder);
  return check.Skipped() ? 77 : nStatus;
}

}  // namespace RulerPpiWindowTest_cpp
