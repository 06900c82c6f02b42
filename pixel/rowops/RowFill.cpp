/*
 * Writes whole rows of one colour as 32-bit, 24-bit, 16-bit or byte data, and lays a colour over
 * existing pixels through a row of coverage values. Colour words are taken apart with shifts, so
 * the stored byte order does not depend on the machine. The coverage blend goes to the SSE2 kernel
 * when the build has it and otherwise runs the loop here.
 */
#include "pixel/rowops/RowFill.h"

#include <cstring>

#include "pixel/PixelFormat.h"
#include "pixel/rowops/RowKernels_p.h"

void FillRowWithColor(std::uint8_t* p, std::uint32_t color, int nCount) {
  // For example, 0x80402010 is stored as the bytes 40 20 10 80 (hex).
  std::uint8_t px[4] = {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                        static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24)};
  for (int i = 0; i < nCount; ++i, p += 4) std::memcpy(p, px, 4);
}

void FillRowWithPremultipliedColor(std::uint8_t* p, std::uint32_t color, int nCount) {
  FillRowWithColor(p, KPremultiplyColor(color), nCount);
}

void BlendColorWithCoverage(std::uint8_t* p, std::uint32_t color, const std::uint8_t* pCoverage, int nCount) {
#if defined(__SSE2__)
  KBlendSolidCoverageBGRxASse2(p, color, pCoverage, nCount);
#else
  const int alpha = static_cast<int>(color >> 24);
  // Ordered blue, green, red, so rgb[k] matches byte k of a pixel.
  const int rgb[3] = {static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>(color & 0xFF)};
  for (int i = 0; i < nCount; ++i, p += 4) {
    const int al = KMulDiv255(alpha, pCoverage[i]), na = 255 - al;
    if (al == 0) continue;
    const int ad = p[3];
    // The destination already carries its alpha, so it is only scaled by na; the straight colour
    // is multiplied by al here.
    for (int k = 0; k < 3; ++k) p[k] = ClampByte(KMulDiv255(p[k], na) + KMulDiv255(rgb[k], al));
    p[3] = ClampByte(ad - KMulDiv255(ad, al) + al);
  }
#endif
}

void FillBytes(std::uint8_t* p, std::uint8_t value, int nCount) {
  // A negative count would become a huge size_t, so it is stopped before the conversion.
  if (nCount > 0) std::memset(p, value, static_cast<std::size_t>(nCount));
}

void FillBGRRow(std::uint8_t* p, std::uint32_t color, int nCount) {
  for (int i = 0; i < nCount; ++i, p += 3) {
    p[0] = static_cast<std::uint8_t>(color >> 16);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color);
  }
}

void FillWordRow(std::uint8_t* p, std::uint16_t value, int nCount) {
  for (int i = 0; i < nCount; ++i, p += 2) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
  }
}
