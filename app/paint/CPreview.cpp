/*
 * Lets a preview window's parent do the drawing, and reads the colour table of a packed DIB in
 * global memory into a palette. The two halves share no state. PaletteFromDIB only wraps what
 * BuildLogPaletteFromDIB returns and passes its null on.
 */
#include "app/paint/CPreview.h"

#include <cstring>

#include "platform/BitmapInfo.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CPreview, CWnd)

void CPreview::OnPaint() {
  {
    CPaintDC dc(this);  // validates the window
  }
  // The block above has ended, so the window's own paint DC is closed before the parent starts to
  // draw.
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_PREVIEW_PAINT, 0, 0);
}

void CPreview::OnEnable(BOOL bEnable) {
  if (!bEnable) return;
  Invalidate();
  UpdateWindow();
}

std::unique_ptr<SLogPalette> BuildLogPaletteFromDIB(HGLOBAL hDib) {
  const std::uint32_t nSize = KML_GlobalSize(hDib, __FILE__, __LINE__);
  if (nSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  const auto* pBytes = static_cast<const std::uint8_t*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
  if (!pBytes) return nullptr;
  BITMAPINFOHEADER header;
  std::memcpy(&header, pBytes, sizeof header);
  std::unique_ptr<SLogPalette> palette;
  std::uint32_t nColors = 0;
  if (header.biBitCount < 9) {
    const std::uint32_t nMost = 1u << header.biBitCount;
    nColors = header.biClrUsed != 0 && header.biClrUsed < nMost ? header.biClrUsed : nMost;
  }
  // Summed in 64 bits so that a huge biSize cannot wrap past the check; a 40-byte header with 256
  // colours needs 40 + 1024 = 1064 bytes.
  const std::uint64_t nTableEnd = static_cast<std::uint64_t>(header.biSize) + 4ull * nColors;
  if (header.biSize >= sizeof(BITMAPINFOHEADER) && nTableEnd <= nSize) {
    palette = std::make_unique<SLogPalette>();
    palette->entries.resize(nColors);
    for (std::uint32_t i = 0; i < nColors; ++i) {
      const std::uint8_t* pQuad = pBytes + header.biSize + 4 * i;
      // A DIB stores blue, green, red, so the bytes are turned round.
      palette->entries[i] = SPaletteEntry{pQuad[2], pQuad[1], pQuad[0], 0};
    }
  }
  KML_GlobalUnlock(hDib, __FILE__, __LINE__);
  return palette;
}

std::unique_ptr<CPalette> PaletteFromDIB(HGLOBAL hDib) {
  std::unique_ptr<SLogPalette> palette = BuildLogPaletteFromDIB(hDib);
  if (!palette) return nullptr;
  return std::make_unique<CPalette>(std::move(*palette));
}
