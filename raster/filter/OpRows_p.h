#pragma once
// Helpers the operators share: the rectangle an operator writes, clipped to its images, and
// the output image made in the first input's size.

#include "geometry/CKRect.h"
#include "pixel/CRowIterator.h"
#include "pixel/PixelFormat.h"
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

namespace filter_p {

// The input rectangle grown by margins (left and top usually negative) times the scale pair.
inline void GrowRect(SKRECT& out, const SKRECT& in, double left, double top, double right, double bottom,
                     const double scale[2]) {
  out.left = in.left + left * scale[0];
  out.right = in.right + right * scale[0];
  out.top = in.top + top * scale[1];
  out.bottom = in.bottom + bottom * scale[1];
}

// Whether the image's stored pixels are 4-byte pixels read as they are presented.
inline bool IsDirectFourByte(const CRowIterator& image) {
  return !image.IsEmpty() && IsColorWithAlpha(image.GetFormat()) && image.GetFormat() == image.GetImageFormat();
}

// Prepares one input (converted to nFormat, -1 keeps it) that must hold 4-byte pixels read
// directly, and creates the output in its size and format. 0 or the failure's code.
int PrepareLikeInput(CKImageOpContext& c, const CKImageOpContext& from, int nFormat);

// A copy of the image as premultiplied 4-byte pixels (straight pixels are premultiplied).
int MakePremultipliedCopy(CRowIterator& out, CRowIterator& in);
// Relabels a premultiplied image as straight, dividing colour by alpha once (rounded).
void UnpremultiplyInPlace(CRowIterator& image);

}  // namespace filter_p
