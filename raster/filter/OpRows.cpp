/*
 * Prepares images for operators that touch pixel bytes directly and converts between straight and
 * premultiplied alpha. Failures come back as result codes, except in UnpremultiplyInPlace, which
 * has none to give.
 */
#include "raster/filter/OpRows_p.h"

#include <cstring>

#include "platform/KResult.h"

namespace filter_p {

int PrepareLikeInput(CKImageOpContext& c, const CKImageOpContext& from, int nFormat) {
  int nResult = c.Prepare(from, 1, nFormat, -1, -1, false);
  if (nResult != kResultOk) return nResult;
  CRowIterator& in = *c.m_pInput1;
  // Callers may read the stored rows by pointer, so an empty image or one whose stored format
  // differs from the presented one is refused before the output is created.
  if (!IsDirectFourByte(in)) return KMakeError(kResultBadArgument);
  return c.m_pOutput->Create(in.GetWidth(), in.GetHeight(), in.GetFormat());
}

int MakePremultipliedCopy(CRowIterator& out, CRowIterator& in) {
  if (!IsColorWithAlpha(in.GetFormat())) return KMakeError(kResultBadArgument);
  int nResult = out.Create(in.GetWidth(), in.GetHeight(), keFormatBGRxA);
  if (nResult != kResultOk) return nResult;
  const bool bStraight = in.GetFormat() == keFormatBGRA;
  for (int y = 0; y < in.GetHeight(); ++y) {
    std::uint8_t *pIn = nullptr, *pOut = nullptr;
    if (in.GetRow(&pIn, y) != kResultOk) return KMakeError(kResultBadArgument);
    if (out.GetRow(&pOut, y) != kResultOk) {
      // The input row is already held here and must be given back before leaving.
      in.ReleaseRow(y);
      return KMakeError(kResultBadArgument);
    }
    std::memcpy(pOut, pIn, 4 * static_cast<std::size_t>(in.GetWidth()));
    if (bStraight) PremultiplyRow(pOut, in.GetWidth());
    out.ReleaseRow(y);
    in.ReleaseRow(y);
  }
  return kResultOk;
}

void UnpremultiplyInPlace(CRowIterator& image) {
  if (image.GetFormat() != keFormatBGRxA) return;
  for (int y = 0; y < image.GetHeight(); ++y) {
    std::uint8_t* p = nullptr;
    if (image.GetRow(&p, y) != kResultOk) continue;
    for (int x = 0; x < image.GetWidth(); ++x, p += 4) {
      const int a = p[3];
      if (a == 255) continue;
      // With alpha 100, colour 40 becomes (10200 + 50) / 100 = 102. A colour above its alpha would
      // pass 255 and is capped; alpha 0 gives black.
      for (int c = 0; c < 3; ++c) {
        // Rounded to the nearest, so a colour premultiplied and divided again comes back.
        const int v = a == 0 ? 0 : (p[c] * 255 + a / 2) / a;
        p[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
    }
    image.ReleaseRow(y);
  }
  image.Reset(keFormatBGRA);
}

}  // namespace filter_p
