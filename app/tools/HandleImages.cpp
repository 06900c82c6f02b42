#include "app/tools/HandleImages.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/view/SvgIcon.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"
#include "platform/dc/CGdiObject.h"
#include "platform/files/KDataFolder.h"

namespace {

int SizeOf(UINT nImage) { return nImage == kHandleResize ? 6 : 10; }

// Each image once per run: white over black, then inverted, so the icon's dark strokes
// become the bits that flip the screen. An icon that cannot be read flips its whole square.
// Kept in the standard heap: bitmaps do not outlive the drawing library's memory.
const std::vector<DWORD>& ImageOf(UINT nImage) {
  static std::map<UINT, std::vector<DWORD>> s_images;
  auto found = s_images.find(nImage);
  if (found != s_images.end()) return found->second;
  const int n = SizeOf(nImage);
  std::vector<DWORD>& pixels = s_images[nImage];
  CDib32 image;
  if (image.Create(n, n) != 0) return pixels;
  image.Fill(0xFFFFFF);
  const std::string strFolder = KGetDataFolder();
  if (strFolder.empty() || !KRenderSvgIcon(strFolder + "icons/" + std::to_string(nImage) + ".svg", 0, n, n, RGB(255, 255, 255), image))
    image.Fill(0);
  for (int y = 0; y < n; ++y) {
    const DWORD* pRow = image.GetRow(y);
    for (int x = 0; x < n; ++x) pixels.push_back(~pRow[x] & 0xFFFFFF);
  }
  return pixels;
}

}  // namespace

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
