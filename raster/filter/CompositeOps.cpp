#include "raster/filter/CompositeOps.h"

#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"
#include "raster/filter/OpRows_p.h"

namespace {

// in and in2 of one format with alpha and of one size; the output (re)made like in, holding
// in2 inside the work rectangle. 0, 101 or the creation's code.
int PrepareOutputFromIn2(CKImageOpContext& c, RECT& rcWork) {
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& in2 = *c.m_pInput2;
  if (!filter_p::IsColorWithAlpha(in.GetFormat()) || in.GetFormat() != in2.GetFormat() ||
      in.GetWidth() != in2.GetWidth() || in.GetHeight() != in2.GetHeight())
    return KMakeError(kResultBadArgument);
  int nResult = c.m_pOutput->Create(in.GetWidth(), in.GetHeight(), in.GetFormat());
  if (nResult != kResultOk) return nResult;
  rcWork = filter_p::ClippedWorkRect(c, in);
  if (IsRectEmpty(&rcWork)) return kResultOk;
  return CopyImageRect(*c.m_pOutput, rcWork, in2, rcWork) ? kResultOk : KMakeError(kResultBadArgument);
}

}  // namespace

int CKBlendOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 2, -1, -1, -1, true);
  if (nResult != kResultOk) return c.Release(nResult);
  RECT r;
  nResult = PrepareOutputFromIn2(c, r);
  if (nResult != kResultOk || IsRectEmpty(&r) || m_nMode == kNoBlend) return c.Release(nResult);
  CKRowOpBlend blend(m_nMode);
  const int nFormat = c.m_pInput1->GetFormat();
  if (!filter_p::HasKernel(blend, nFormat, nFormat, m_nMode)) return c.Release(KMakeError(kResultBadArgument));
  if (!ApplyRowOpImageToImage(blend, *c.m_pOutput, *c.m_pInput1, &r, &r))
    return c.Release(KMakeError(kResultBadArgument));
  return c.Release(kResultOk);
}

int CKArithmeticCompositeOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 2, keFormatBGRxA, keFormatBGRxA, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  RECT r;
  nResult = PrepareOutputFromIn2(c, r);
  if (nResult != kResultOk || IsRectEmpty(&r)) return c.Release(nResult);
  // The row operation computes c1 P(d, s) + c2 d + c3 s + c4 with the destination d holding
  // in2 and the source s holding in.
  CKRowOpArithmetic arithmetic(m_dK[0], m_dK[2], m_dK[1], 255.0 * m_dK[3]);
  if (!ApplyRowOpImageToImage(arithmetic, *c.m_pOutput, *c.m_pInput1, &r, &r))
    return c.Release(KMakeError(kResultBadArgument));
  return c.Release(kResultOk);
}
