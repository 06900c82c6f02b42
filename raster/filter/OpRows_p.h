#pragma once
// Helpers the operators share: the rectangle an operator writes, clipped to its images, and
// the output image made in the first input's size.

#include "pixel/CRowIterator.h"
#include "pixel/rowops/CKRowOp.h"
#include "platform/WinTypes.h"
#include "raster/filter/CKImageOp.h"

namespace filter_p {

// The work rectangle of the context's subregion over the image, clipped to the image.
inline RECT ClippedWorkRect(const CKImageOpContext& context, const CRowIterator& image) {
  RECT r, bounds;
  GetWorkRect(r, image, &context.m_rcSubregion);
  SetRect(&bounds, 0, 0, image.GetWidth(), image.GetHeight());
  if (!IntersectRect(&r, &r, &bounds)) SetRectEmpty(&r);
  return r;
}

inline bool IsColorWithAlpha(int format) { return format == keFormatBGRA || format == keFormatBGRxA; }

// Whether a kernel runs the operation between the two formats directly.
inline bool HasKernel(const CKRowOp& op, int dstFormat, int srcFormat, int nBlendMode = -1) {
  return op.IsSupported(dstFormat, srcFormat, keKernelBest, nBlendMode);
}

}  // namespace filter_p
