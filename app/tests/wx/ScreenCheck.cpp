#include "ScreenCheck.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"

#include <gdk/gdk.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

int g_nFailures = 0;

}  // namespace

void Check(bool bOk, const std::string& strWhat) {
  if (bOk) return;
  ++g_nFailures;
  std::fprintf(stderr, "FAILED: %s\n", strWhat.c_str());
}

int CheckFailures() { return g_nFailures; }

std::vector<COLORREF> ReadScreen(CWnd* pWnd) {
  CDib32* pDib = pWnd ? pWnd->GetBackingDib() : nullptr;
  wxWindow* pNative = CWxHost::GetNativeWindow(pWnd);
  if (!pDib || pDib->IsEmpty() || !pNative) return {};
  const int w = pDib->GetWidth(), h = pDib->GetHeight();
  GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(pNative->GTKGetDrawingWindow(), 0, 0, w, h);
  if (!pPixbuf) return {};
  const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
  const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
  std::vector<COLORREF> screen;
  screen.reserve(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const guchar* p = pPixels + y * nStride + x * nChannels;
      screen.push_back(RGB(p[0], p[1], p[2]));
    }
  g_object_unref(pPixbuf);
  return screen;
}

int CountScreenDifferences(CWnd* pWnd, int nReport) {
  const std::vector<COLORREF> screen = ReadScreen(pWnd);
  if (screen.empty()) return -1;
  CDib32* pDib = pWnd->GetBackingDib();
  const int w = pDib->GetWidth(), h = pDib->GetHeight();
  int nDiffer = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF onScreen = screen[size_t(y) * size_t(w) + size_t(x)];
      if (onScreen == pDib->GetPixel(x, y)) continue;
      if (++nDiffer <= nReport)
        std::fprintf(stderr, "  at (%d, %d) the screen has %06X, the bitmap %06X\n", x, y,
                     static_cast<unsigned>(onScreen), static_cast<unsigned>(pDib->GetPixel(x, y)));
    }
  return nDiffer;
}

int RunWindowTest(CWinApp& app, int argc, char** argv, const std::function<void(CWnd*)>& onPresent,
                  const std::string& strName, const std::filesystem::path& folder, int nSeconds) {
  CWxHost::SetPresentObserver([&onPresent](CWnd* pWnd, const RECT&) { onPresent(pWnd); });
  std::thread([nSeconds] {
    std::this_thread::sleep_for(std::chrono::seconds(nSeconds));
    std::fprintf(stderr, "FAILED: the checks did not end within %d s\n", nSeconds);
    std::_Exit(1);
  }).detach();
  const int nExit = KWxRunApp(app, argc, argv);
  CWxHost::SetPresentObserver(nullptr);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("%s passed\n", strName.c_str());
  return CheckFailures() == 0 ? 0 : 1;
}
