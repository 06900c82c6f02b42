/*
 * Shifts the pixels of the first input by amounts read from two channels of the second. For each
 * row, Apply turns the map pixels into source positions in 1/256 pixel, and the sampler then
 * renders the whole row from them. The output has the map's size and stays premultiplied, like the
 * input it is sampled from.
 */
#include "raster/filter/DisplacementOp.h"

#include <cmath>
#include <cstdint>

#include "pixel/rowops/ImageSampler.h"
#include "platform/KResult.h"
#include "raster/filter/OpRows_p.h"

// A map byte moves a pixel by at most about half the scale; one more unit is margin. A scale of 10
// grows the rectangle by 6 on each side.
bool CKDisplacementMapOp::MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) {
  const double a = std::trunc(m_dScale * -0.5);
  filter_p::GrowRect(out, in, a - 1.0, a - 1.0, 1.0 - a, 1.0 - a, scale);
  return true;
}

int CKDisplacementMapOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  // The input is sampled between pixels, so it is read premultiplied; the map is straight.
  int nResult = c.Prepare(context, 2, keFormatBGRxA, keFormatBGRA, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& map = *c.m_pInput2;
  if (!filter_p::IsDirectFourByte(in) || !filter_p::IsDirectFourByte(map) || m_nXChannel < 0 || m_nXChannel > 3 ||
      m_nYChannel < 0 || m_nYChannel > 3)
    return c.Release(KMakeError(kResultBadArgument));
  CRowIterator& out = *c.m_pOutput;
  nResult = out.Create(map.GetWidth(), map.GetHeight(), keFormatBGRxA);
  if (nResult != kResultOk) return c.Release(nResult);
  const double dStep = std::nearbyint(m_dScale * c.m_dScale * 0.5019607843137255);
  // Keeps 255 x S within 32 bits; the negated form also refuses NaN.
  if (!(std::fabs(dStep) < 1048576.0)) return c.Release(KMakeError(kResultBadArgument));
  const std::int32_t S = static_cast<std::int32_t>(dStep);
  CKImageSpanSampler sampler(in, keSamplerBackground, 0);
  RECT r = filter_p::ClippedWorkRect(c, in);
  // Map and output are accessed at the same coordinates, so the rectangle must fit the map as well
  // as the input.
  if (r.right > map.GetWidth()) r.right = map.GetWidth();
  if (r.bottom > map.GetHeight()) r.bottom = map.GetHeight();
  if (r.left >= r.right || r.top >= r.bottom) return c.Release(kResultOk);
  const int n = r.right - r.left;
  KSpanSample* pSamples = sampler.GetSampleBuffer(n);
  if (!pSamples) return c.Release(KMakeError(kResultOutOfMemory));
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t *pMap = nullptr, *pOut = nullptr;
    if (map.GetRow(&pMap, y) != kResultOk) continue;
    for (int k = 0; k < n; ++k) {
      const std::uint8_t* m = pMap + 4 * (r.left + k);
      // With scale 20 at resolution 1, S is 10: byte 255 moves 2550 / 256 = 9.96 pixels and byte 0
      // as far the other way. 2X - 255 is odd, so no byte gives exactly 0; 127 and 128 move 10 /
      // 256 pixel.
      pSamples[k].sx = 256 * (r.left + k) + (2 * m[m_nXChannel] - 255) * S;
      pSamples[k].sy = 256 * y + (2 * m[m_nYChannel] - 255) * S;
    }
    map.ReleaseRow(y);
    if (out.GetRow(&pOut, y) != kResultOk) continue;
    sampler.RenderSamples(pOut + 4 * r.left, pSamples, n);
    out.ReleaseRow(y);
  }
  return c.Release(kResultOk);
}
