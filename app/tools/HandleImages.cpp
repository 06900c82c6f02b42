#include "app/tools/HandleImages.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"
#include "platform/dc/CGdiObject.h"
#include "platform/files/KDataFolder.h"

namespace {

int SizeOf(UINT nImage) { return nImage == kHandleResize ? 6 : 10; }

HandlePictureSource g_pfnSource = nullptr;

// Each image once per run: the icon's coverage less its premultiplied colour per channel (the
// icon over white, inverted), so its dark strokes become the bits that flip the screen. An
// icon that cannot be read flips its whole square. Kept in the standard heap: the drawing
// library's memory does not outlive a document.
const std::vector<DWORD>& ImageOf(UINT nImage) {
  static std::map<UINT, std::vector<DWORD>> s_images;
  auto found = s_images.find(nImage);
  if (found != s_images.end()) return found->second;
  const int n = SizeOf(nImage);
  std::vector<DWORD>& pixels = s_images[nImage];
  std::vector<std::uint8_t> bgra;
  const std::string strFolder = KGetDataFolder();
  if (!g_pfnSource || strFolder.empty() || !g_pfnSource(strFolder + "icons/" + std::to_string(nImage) + ".svg", n, n, bgra)) {
    pixels.assign(static_cast<size_t>(n * n), 0xFFFFFF);
    return pixels;
  }
  for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
    const DWORD a = bgra[i + 3];
    pixels.push_back(((a - bgra[i + 2]) << 16) | ((a - bgra[i + 1]) << 8) | (a - bgra[i]));
  }
  return pixels;
}

}  // namespace

void KSetHandlePictureSource(HandlePictureSource pfnSource) { g_pfnSource = pfnSource; }

void KInvertHandleImage(CDC* pDC, UINT nImage, int x, int y) {
  if (!pDC) return;
  const std::vector<DWORD>& image = ImageOf(nImage);
  const int n = SizeOf(nImage);
  if (image.size() != static_cast<size_t>(n * n)) return;
  CBitmap bitmap;
  CDC memory;
  if (!bitmap.CreateCompatibleBitmap(pDC, n, n) || !memory.CreateCompatibleDC(pDC)) return;
  for (int row = 0; row < n; ++row) std::copy_n(image.begin() + row * n, n, bitmap.GetDib()->GetRow(row));
  CBitmap* pOld = memory.SelectObject(&bitmap);
  pDC->BitBlt(x, y, n, n, &memory, 0, 0, SRCINVERT);
  if (pOld) memory.SelectObject(pOld);
}
