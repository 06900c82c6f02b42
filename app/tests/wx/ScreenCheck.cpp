#include "ScreenCheck.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CWnd.h"
#include "platform/ui/wx/CWxHost.h"

#include <gdk/gdk.h>
#include <wx/wx.h>

#include <cstdio>

namespace {

int g_nFailures = 0;

}  // namespace

void Check(bool bOk, const std::string& strWhat) {
  if (bOk) return;
  ++g_nFailures;
  std::fprintf(stderr, "FAILED: %s\n", strWhat.c_str());
}

int CheckFailures() { return g_nFailures; }

int CountScreenDifferences(CWnd* pWnd, int nReport) {
  CDib32* pDib = pWnd ? pWnd->GetBackingDib() : nullptr;
  wxWindow* pNative = CWxHost::GetNativeWindow(pWnd);
  if (!pDib || pDib->IsEmpty() || !pNative) return -1;
  const int w = pDib->GetWidth(), h = pDib->GetHeight();
  GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(pNative->GTKGetDrawingWindow(), 0, 0, w, h);
  if (!pPixbuf) return -1;
  const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
  const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
  int nDiffer = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const guchar* p = pPixels + y * nStride + x * nChannels;
      if (RGB(p[0], p[1], p[2]) == pDib->GetPixel(x, y)) continue;
      if (++nDiffer <= nReport)
        std::fprintf(stderr, "  at (%d, %d) the screen has %06X, the bitmap %06X\n", x, y,
                     static_cast<unsigned>(RGB(p[0], p[1], p[2])), static_cast<unsigned>(pDib->GetPixel(x, y)));
    }
  g_object_unref(pPixbuf);
  return nDiffer;
}
