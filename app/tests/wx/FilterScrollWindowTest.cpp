// Under an X server: a 2400-unit-wide drawing whose one filtered group (bars 40 units wide every
// 100 units, moved 10 to the left by feOffset, a filter region over the whole drawing) is
// scrolled with the horizontal bar's thumb dragged by real input (XTEST, from the input helper's
// own process), so the group crosses the view's left edge. Read back from the server, every bar
// in view stands at its own place and width: the filter's picture is cut to the view, not
// squeezed into it.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FilterScrollWindowTest_cpp {

namespace {

constexpr int kBars = 24;      // at x = 100 k + 30 .. 100 k + 70 before the offset
constexpr double kShift = -10;  // the feOffset

class CFilterScrollCheck {
 public:
  explicit CFilterScrollCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenSettled(m_pView, [this] {
      WaitFor([this] { return CountScreenDifferences(m_pView) == 0; },
              [this](bool bShown) {
                Check(bShown, "the drawing shows");
                DragTheThumb();
              });
    });
  }

 private:
  wxScrollBar* HorizontalBar() {
    wxWindow* pCanvas = CWxHost::GetNativeWindow(m_pView);
    for (wxWindow* pChild : pCanvas->GetChildren())
      if (auto* p = dynamic_cast<wxScrollBar*>(pChild); p && !p->IsVertical() && p->IsShown()) return p;
    return nullptr;
  }

  // The thumb pressed at its middle and released a third of the bar further right.
  void DragTheThumb() {
    wxScrollBar* pBar = HorizontalBar();
    Check(pBar != nullptr, "the view shows a horizontal bar");
    if (!pBar || pBar->GetRange() <= 0) return Finish();
    m_dLeft = m_pView->GetViewPort().world.left;
    const wxSize size = pBar->GetSize();
    const double dThumb = (pBar->GetThumbPosition() + pBar->GetThumbSize() / 2.0) / pBar->GetRange();
    const wxPoint from = pBar->ClientToScreen(wxPoint(static_cast<int>(dThumb * size.x), size.y / 2));
    const wxPoint to(from.x + size.x / 3, from.y);
    SendInput({"drag", std::to_string(from.x), std::to_string(from.y), std::to_string(to.x), std::to_string(to.y), "10"},
              [this](bool bSent) {
                Check(bSent, "the input helper sent the drag");
                if (!bSent) return Finish();
                WaitFor([this] { return m_pView->GetViewPort().world.left > m_dLeft + 50 && ScreenSettled(); },
                        [this](bool bScrolled) {
                          Check(bScrolled, "the drag scrolled the view and it was drawn (left " +
                                               std::to_string(m_pView->GetViewPort().world.left) + ")");
                          if (bScrolled) CheckBars();
                          Finish();
                        });
              });
  }

  // The screen equals the bitmap on ten polls in a row (half a second): a render has ended.
  bool ScreenSettled() {
    if (CountScreenDifferences(m_pView) != 0) return m_nSame = 0, false;
    return ++m_nSame >= 10;
  }

  // Each bar in view, read from the server: its middle is blue, the middle of the gap after it
  // white, and its edges lie within a pixel of where its world place maps.
  void CheckBars() {
    const ViewPort& vp = m_pView->GetViewPort();
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    CDib32* pDib = m_pView->GetBackingDib();
    if (screen.empty() || !pDib) return Check(false, "the window reads back");
    const int w = pDib->GetWidth();
    const int y = vp.WorldToScreenY(100);
    auto blue = [&](int x) {
      const COLORREF c = screen[size_t(y) * size_t(w) + size_t(x)];
      return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60;
    };
    auto white = [&](int x) {
      const COLORREF c = screen[size_t(y) * size_t(w) + size_t(x)];
      return GetBValue(c) > 200 && GetRValue(c) > 200 && GetGValue(c) > 200;
    };
    int nChecked = 0;
    for (int k = 0; k < kBars; ++k) {
      const double dLeft = 100.0 * k + 30 + kShift, dRight = dLeft + 40;
      const double xl = vp.WorldToScreenXExact(dLeft), xr = vp.WorldToScreenXExact(dRight);
      const double xGap = vp.WorldToScreenXExact(dRight + 30);
      if (xl < vp.client.left + 2 || xGap > vp.client.right - 2) continue;
      const std::string strBar = "bar " + std::to_string(k) + " at client " + std::to_string(xl) + ".." + std::to_string(xr);
      Check(blue(static_cast<int>((xl + xr) / 2)), strBar + ": its middle is blue");
      Check(white(static_cast<int>(xGap)), strBar + ": the gap after it is white");
      Check(blue(static_cast<int>(std::ceil(xl)) + 1) && !blue(static_cast<int>(std::floor(xl)) - 2),
            strBar + ": its left edge is in place");
      Check(blue(static_cast<int>(std::floor(xr)) - 2) && !blue(static_cast<int>(std::ceil(xr)) + 1),
            strBar + ": its right edge is in place");
      ++nChecked;
    }
    Check(nChecked >= 3, "at least three bars in view (" + std::to_string(nChecked) + ")");
    // Whether a bar or a gap is at the edge, the group itself crosses it.
    Check(vp.world.left > 0 && vp.world.left < 100.0 * kBars, "the filtered group crosses the view's left edge");
  }

  void Finish() {
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  double m_dLeft = 0;
  int m_nSame = 0;
};

}  // namespace

int FilterScrollWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("filter-scroll");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "bars.svg").string();
  std::string strBars;
  for (int k = 0; k < kBars; ++k)
    strBars += "<rect x=\"" + std::to_string(100 * k + 30) + "\" y=\"40\" width=\"40\" height=\"120\"/>\n";
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 100 * kBars
                        << "\" height=\"200\">\n<filter id=\"f\" filterUnits=\"userSpaceOnUse\" x=\"-100\" y=\"0\" width=\""
                        << 100 * kBars + 200 << "\" height=\"200\"><feOffset dx=\"" << kShift
                        << "\"/></filter>\n<g fill=\"#0000ff\" filter=\"url(#f)\">\n"
                        << strBars << "</g>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CFilterScrollCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "filter scroll window test",
                       folder);
}

}  // namespace FilterScrollWindowTest_cpp
