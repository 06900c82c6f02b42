/*
 * Writes rows of straight colour words into the surface's pixel formats. The row functions step
 * through the destination by the format's pixel size and leave each pixel to BlendPixel, which
 * mixes with what is there, or CopyPixel, which replaces it. Formats outside KCompositeSupports
 * fall into empty default cases and leave the row unchanged.
 */
#include "graphics/kgdi/KComposite_p.h"

namespace {

inline int B(std::uint32_t c) { return c & 0xFF; }
inline int G(std::uint32_t c) { return (c >> 8) & 0xFF; }
inline int R(std::uint32_t c) { return (c >> 16) & 0xFF; }
inline int A(std::uint32_t c) { return c >> 24; }

void BlendPixel(std::uint8_t* d, KPixelFormat format, std::uint32_t c) {
  const int a = A(c);
  // Besides saving work, this keeps oa in the keFormatBGRA case above zero, so the division there
  // is defined.
  if (a == 0) return;
  const int ia = 255 - a;
  switch (format) {
    case keFormatBGRxA:
      // The stored colour is premultiplied, so the destination is weighted by ia alone. White with
      // alpha 128 over opaque black gives 128 in each colour byte and 128 + 127 = 255 in alpha.
      d[0] = static_cast<std::uint8_t>(KMulDiv255(B(c), a) + KMulDiv255(d[0], ia));
      d[1] = static_cast<std::uint8_t>(KMulDiv255(G(c), a) + KMulDiv255(d[1], ia));
      d[2] = static_cast<std::uint8_t>(KMulDiv255(R(c), a) + KMulDiv255(d[2], ia));
      d[3] = static_cast<std::uint8_t>(a + KMulDiv255(d[3], ia));
      break;
    case keFormatBGRA: {
      const int da = KMulDiv255(d[3], ia);
      const int oa = a + da;
      const int ch[3] = {B(c), G(c), R(c)};
      // Straight colours are averaged by the alpha each side contributes, and oa / 2 rounds the
      // division. Colour 200 with alpha 128 over an opaque 100 gives da 127, oa 255 and a result
      // of 150.
      for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>((ch[i] * a + d[i] * da + oa / 2) / oa);
      d[3] = static_cast<std::uint8_t>(oa);
      break;
    }
    case keFormatBGR:
      d[0] = static_cast<std::uint8_t>(KMulDiv255(B(c), a) + KMulDiv255(d[0], ia));
      d[1] = static_cast<std::uint8_t>(KMulDiv255(G(c), a) + KMulDiv255(d[1], ia));
      d[2] = static_cast<std::uint8_t>(KMulDiv255(R(c), a) + KMulDiv255(d[2], ia));
      break;
    case keFormatGrey:
      d[0] = static_cast<std::uint8_t>(KMulDiv255(KGreyValue(R(c), G(c), B(c)), a) + KMulDiv255(d[0], ia));
      break;
    case keFormatGreyA:
      d[0] = static_cast<std::uint8_t>(KMulDiv255(KGreyValue(R(c), G(c), B(c)), a) + KMulDiv255(d[0], ia));
      d[1] = static_cast<std::uint8_t>(a + KMulDiv255(d[1], ia));
      break;
    default: break;
  }
}

// Just keFormatBGRxA multiplies the colour by its alpha. Formats without an alpha byte lose the
// alpha, so even a fully transparent colour is written at full strength there.
void CopyPixel(std::uint8_t* d, KPixelFormat format, std::uint32_t c) {
  const int a = A(c);
  switch (format) {
    case keFormatBGRxA:
      d[0] = static_cast<std::uint8_t>(KMulDiv255(B(c), a));
      d[1] = static_cast<std::uint8_t>(KMulDiv255(G(c), a));
      d[2] = static_cast<std::uint8_t>(KMulDiv255(R(c), a));
      d[3] = static_cast<std::uint8_t>(a);
      break;
    case keFormatBGRA:
      d[0] = static_cast<std::uint8_t>(B(c));
      d[1] = static_cast<std::uint8_t>(G(c));
      d[2] = static_cast<std::uint8_t>(R(c));
      d[3] = static_cast<std::uint8_t>(a);
      break;
    case keFormatBGR:
      d[0] = static_cast<std::uint8_t>(B(c));
      d[1] = static_cast<std::uint8_t>(G(c));
      d[2] = static_cast<std::uint8_t>(R(c));
      break;
    case keFormatGrey: d[0] = static_cast<std::uint8_t>(KGreyValue(R(c), G(c), B(c))); break;
    case keFormatGreyA:
      d[0] = static_cast<std::uint8_t>(KGreyValue(R(c), G(c), B(c)));
      d[1] = static_cast<std::uint8_t>(a);
      break;
    default: break;
  }
}

}  // namespace

bool KCompositeSupports(KPixelFormat format) {
  return format == keFormatBGRxA || format == keFormatBGRA || format == keFormatBGR || format == keFormatGrey ||
         format == keFormatGreyA;
}

void KBlendRow(std::uint8_t* pDst, KPixelFormat format, const std::uint32_t* pColours, int n) {
  const int step = KFormatBytesPerPixel(format);
  for (int i = 0; i < n; ++i, pDst += step) BlendPixel(pDst, format, pColours[i]);
}

void KBlendSolidRow(std::uint8_t* pDst, KPixelFormat format, std::uint32_t colour, int n) {
  const int step = KFormatBytesPerPixel(format);
  // At alpha 255 the destination has no weight, so copying gives the blended result without
  // reading it.
  if (A(colour) == 255) {
    for (int i = 0; i < n; ++i, pDst += step) CopyPixel(pDst, format, colour);
  } else {
    for (int i = 0; i < n; ++i, pDst += step) BlendPixel(pDst, format, colour);
  }
}

void KCopyRow(std::uint8_t* pDst, KPixelFormat format, const std::uint32_t* pColours, int n) {
  const int step = KFormatBytesPerPixel(format);
  for (int i = 0; i < n; ++i, pDst += step) CopyPixel(pDst, format, pColours[i]);
}

// Changing alpha alone is enough because the colours are straight. The factor must lie in 0 to
// 255, or the product could leave its byte; alpha 128 with factor 128 becomes 64.
void KScaleAlphaRow(std::uint32_t* pColours, int n, int factor) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t c = pColours[i];
    pColours[i] = (c & 0x00FFFFFFu) | (static_cast<std::uint32_t>(KMulDiv255(A(c), factor)) << 24);
  }
}
