/*
 * Builds a toolbar's images as one horizontal strip of icons, drawn from SVG files over a fixed
 * grey and then recoloured to the current system colours. KBuildToolbarColorMap gives the colour
 * pairs, KRenderToolbarImages draws and recolours the strip, and KLoadToolbar hands it to the bar.
 * The map is a snapshot, so a change of system colours needs a new map and a new strip.
 */
#include "app/paint/ToolbarImages.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/paint/SvgPicture.h"
#include "platform/KResult.h"
#include "platform/SysColors.h"
#include "platform/dc/CDib32.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/VUiHost.h"

namespace {

// Must stay equal to the map's 0xC0C0C0 entry, which is what turns the icon background into the
// system's button face colour.
constexpr COLORREF kFaceGrey = 0xC0C0C0;

COLORREF SysColor(int nIndex) {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetSysColor(nIndex) : GetSysColor(nIndex);
}

COLORREF Average(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// DIB pixels are 0x00RRGGBB; colour references 0x00BBGGRR.
DWORD PixelOf(COLORREF cr) { return (DWORD{GetRValue(cr)} << 16) | (DWORD{GetGValue(cr)} << 8) | GetBValue(cr); }

// Renders the icon file into the strip at x over the face grey; false when it cannot be read.
bool RenderIcon(const std::string& strPath, int x, int cx, int cy, CDib32& strip) {
  std::vector<std::uint8_t> bgra;
  if (!KRenderSvgFilePicture(strPath, cx, cy, bgra)) return false;
  const DWORD face = PixelOf(kFaceGrey);
  // The source pixels are contiguous, so this pointer runs on from row to row, while the output
  // restarts at x in each strip row.
  const std::uint8_t* pPixel = bgra.data();
  for (int y = 0; y < cy; ++y) {
    DWORD* pOut = strip.GetRow(y) + x;
    // Premultiplied BGRA over the face grey.
    for (int i = 0; i < cx; ++i, pPixel += 4) {
      // The source is already multiplied by alpha, so only the background is scaled. Alpha 0
      // leaves exactly 192, which the colour map later recognises; half-transparent white (128,
      // alpha 128) gives 128 + 127 * 192 / 255 = 223, which matches no map entry and stays as it
      // is.
      const unsigned a = pPixel[3];
      auto over = [a](unsigned src, unsigned bg) { return (src + (255 - a) * bg / 255) & 0xFF; };
      pOut[i] = (over(pPixel[2], (face >> 16) & 0xFF) << 16) | (over(pPixel[1], (face >> 8) & 0xFF) << 8) | over(pPixel[0], face & 0xFF);
    }
  }
  return true;
}

}  // namespace

ToolbarColorMap KBuildToolbarColorMap() {
  const COLORREF text = SysColor(COLOR_BTNTEXT), dark = SysColor(COLOR_3DDKSHADOW), shadow = SysColor(COLOR_BTNSHADOW),
                 face = SysColor(COLOR_BTNFACE), light = SysColor(COLOR_BTNHIGHLIGHT), window = SysColor(COLOR_WINDOW);
  // Both columns are colour references, so 0xFF0000 is blue. Black must come first, because an
  // all-zero pair ends the map at any other place, and black maps to zero when the button text is
  // black.
  return ToolbarColorMap{{{0x000000, text},
                          {0x404040, dark},
                          {0x606060, Average(dark, shadow)},
                          {0x808080, shadow},
                          {0xA0A0A0, Average(shadow, face)},
                          {0xC0C0C0, face},
                          {0xE0E0E0, light},
                          {0xFFFFFF, window},
                          {0xFF0000, 0xFF0000},
                          {0xFF8080, face},
                          {0x00FFFF, 0x00FFFF},
                          {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
}

void KApplyColorMap(CDib32& dib, const ToolbarColorMap& map) {
  // The used entries: up to the first all-zero entry after black's.
  size_t nUsed = 0;
  while (nUsed < map.size() && (nUsed == 0 || map[nUsed].from != 0 || map[nUsed].to != 0)) ++nUsed;
  for (int y = 0; y < dib.GetHeight(); ++y) {
    DWORD* pRow = dib.GetRow(y);
    for (int x = 0; x < dib.GetWidth(); ++x) {
      // Matching uses the pixel as it was before recolouring and stops at the first hit, so a
      // colour just written is not mapped a second time. Only exact matches change; blended edge
      // pixels mostly keep their colour.
      const DWORD pixel = pRow[x] & 0xFFFFFF;
      for (size_t n = 0; n < nUsed; ++n) {
        if (PixelOf(map[n].from) != pixel) continue;
        pRow[x] = PixelOf(map[n].to);
        break;
      }
    }
  }
}

BOOL KRenderToolbarImages(UINT nIDResource, const ToolbarColorMap& map, CDib32& strip) {
  const SToolbarResource* pBar = KFindResourceToolbar(nIDResource);
  if (!pBar) return FALSE;
  // Zero ids get no cell: buttons 10, 0, 11 make two images, with 11 at x = cx.
  int nImages = 0;
  for (UINT nID : pBar->buttons)
    if (nID) ++nImages;
  strip.Destroy();
  if (nImages == 0 || strip.Create(nImages * pBar->cx, pBar->cy) != 0) return FALSE;
  strip.Fill(kFaceGrey);
  const std::string strFolder = KGetDataFolder();
  int nImage = 0;
  for (UINT nID : pBar->buttons) {
    if (!nID) continue;
    // A failed icon leaves its cell plain grey, and nImage still advances, so the later icons stay
    // lined up with their buttons.
    if (!strFolder.empty()) RenderIcon(strFolder + "icons/" + std::to_string(nID) + ".svg", nImage * pBar->cx, pBar->cx, pBar->cy, strip);
    ++nImage;
  }
  KApplyColorMap(strip, map);
  return TRUE;
}

BOOL KLoadToolbar(CToolBar& bar, UINT nIDResource, const CDib32& strip) {
  if (!bar.LoadToolBar(nIDResource)) return FALSE;
  // An empty strip leaves the bar with whatever images LoadToolBar gave it, and the load still
  // counts as successful.
  if (!strip.IsEmpty()) bar.SetImages(strip);
  return TRUE;
}
