/*
 * Walks image rectangles row by row and hands the row pointers to a row operation through a
 * CKRowOpPipeline; filling, copying, compositing and format changes that need a new buffer are
 * built on that walk. The rectangles are clipped or checked first, the pipeline is set up once,
 * and then each row is fetched with GetRow, processed and given back with ReleaseRow. A row that
 * cannot be fetched is skipped, and the walk still reports success. Tiling, clearing colours and
 * switching between straight and premultiplied alpha touch the bytes directly. The lookup tables
 * are built on first use and shared by later callers.
 */
#include "pixel/rowops/ImageRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/KResult.h"
#include "pixel/rowops/CKRowOpPipeline.h"

namespace {

RECT Bounds(const CRowIterator& image) { return RECT{0, 0, image.GetWidth(), image.GetHeight()}; }

// An empty rectangle passes but an inverted one does not, so widths and heights taken after this
// check are zero or more.
bool Inside(const RECT& r, const CRowIterator& image) {
  return r.left >= 0 && r.top >= 0 && r.right <= image.GetWidth() && r.bottom <= image.GetHeight() &&
         r.left <= r.right && r.top <= r.bottom;
}

// An operand of a row: the image's presented format and palette, pixels from column x.
KRowRef Operand(const CRowIterator& image, std::uint8_t* pPixels, int x, int y) {
  // The sub-byte offset is part of x because the 1-bit and 4-bit kernels find their first pixel
  // within a byte from the low bits of x.
  return KRowRef{image.GetFormat(), image.GetPaletteSize(), image.GetPalette(), pPixels,
                 x + image.GetSubByteOffset(), y, image.GetWidth(), image.GetHeight()};
}

}  // namespace

// Running operations over images
// ==============================

bool ApplyRowOpToImage(CKRowOp& op, CRowIterator& image, const RECT* pRect) {
  RECT r;
  GetClippedImageRect(&r, image, pRect);
  if (IsRectEmpty(&r)) return true;
  int n = r.right - r.left;
  // The pixel pointer is still null when the pipeline is built; format, palette and count are
  // already final, and the loop supplies the pointer for each row.
  KRowArgs args{Operand(image, nullptr, r.left, r.top), KRowRef{}, n};
  CKRowOpPipeline pipeline(op, args);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* p = nullptr;
    if (image.GetRow(&p, y, r.left, n) != kResultOk) continue;
    args.dst = Operand(image, p, r.left, y);
    pipeline.RunRow(args);
    image.ReleaseRow(y);
  }
  return true;
}

// Nothing is clipped here: cutting one rectangle alone would pair its pixels with the wrong ones
// of the other. Empty rectangles of equal size count as success.
bool ApplyRowOpImageToImage(CKRowOp& op, CRowIterator& dst, CRowIterator& src, const RECT* pDstRect,
                            const RECT* pSrcRect) {
  RECT dr = pDstRect ? *pDstRect : Bounds(dst);
  RECT sr = pSrcRect ? *pSrcRect : Bounds(src);
  if (dr.right - dr.left != sr.right - sr.left || dr.bottom - dr.top != sr.bottom - sr.top) return false;
  if (!Inside(dr, dst) || !Inside(sr, src)) return false;
  int n = dr.right - dr.left, h = dr.bottom - dr.top;
  if (n == 0 || h == 0) return true;
  KRowArgs args{Operand(dst, nullptr, dr.left, dr.top), Operand(src, nullptr, sr.left, sr.top), n};
  CKRowOpPipeline pipeline(op, args);
  for (int i = 0; i < h; ++i) {
    std::uint8_t *pd = nullptr, *ps = nullptr;
    if (dst.GetRow(&pd, dr.top + i, dr.left, n) != kResultOk) continue;
    // The destination row is already held at this point, so it has to be given back before moving
    // on.
    if (src.GetRow(&ps, sr.top + i, sr.left, n) != kResultOk) {
      dst.ReleaseRow(dr.top + i);
      continue;
    }
    args.dst = Operand(dst, pd, dr.left, dr.top + i);
    args.src = Operand(src, ps, sr.left, sr.top + i);
    pipeline.RunRow(args);
    src.ReleaseRow(sr.top + i);
    dst.ReleaseRow(dr.top + i);
  }
  return true;
}

bool CopyImageRect(CRowIterator& dst, const RECT& dstRect, CRowIterator& src, const RECT& srcRect) {
  CKRowOpCopy copy;
  return ApplyRowOpImageToImage(copy, dst, src, &dstRect, &srcRect);
}

// A 100 x 50 image and the rectangle (90, 40, 120, 60) give (90, 40, 100, 50). Without any overlap
// the result is all zeros, which callers detect with IsRectEmpty.
void GetClippedImageRect(RECT* pOut, const CRowIterator& image, const RECT* pRect) {
  RECT b = Bounds(image);
  if (!pRect) {
    *pOut = b;
    return;
  }
  if (!IntersectRect(pOut, &b, pRect)) SetRectEmpty(pOut);
}

// Tiling and formats
// ==================

int TileImage(CRowIterator& dst, CRowIterator& src, const RECT* pRect) {
  if (dst.IsEmpty() || src.IsEmpty() || &dst == &src) return KMakeError(kResultBadArgument);
  int nBits = BitsPerPixel(dst.GetFormat());
  if (nBits != BitsPerPixel(src.GetFormat())) return KMakeError(kResultBadArgument);
  // The pattern is a whole number of bytes, cut to the narrower image so that no source row is
  // read past its width. At 4 bits and 5 pixels it is 20 / 8 = 2 bytes, which is 4 pixels.
  int nPatternBytes = (std::min(dst.GetWidth(), src.GetWidth()) * nBits) / 8;
  if (nPatternBytes <= 0) return KMakeError(kResultBadArgument);
  RECT r;
  GetClippedImageRect(&r, dst, pRect);
  if (IsRectEmpty(&r)) return kResultOk;
  // The column range is widened to whole bytes: at 4 bits, columns 3 to 5 give bytes 1 up to but
  // not including 3.
  int nFirst = (r.left * nBits) / 8, nEnd = (r.right * nBits + 7) / 8;
  int nSrcH = src.GetHeight(), nBuilt = std::min(nSrcH, static_cast<int>(r.bottom - r.top));
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* pd = nullptr;
    if (dst.GetRow(&pd, y) != kResultOk) continue;
    std::uint8_t* ps = nullptr;
    bool bFromSource = y < r.top + nBuilt;
    // Once one full pattern height is written, row y equals the destination row nSrcH above it.
    // With source height 3 and top 4, rows 4, 5 and 6 come from source rows 1, 2 and 0, and row 7
    // repeats destination row 4. This needs the rows to be filled from top to bottom.
    int nFrom = bFromSource ? y % nSrcH : y - nSrcH;
    CRowIterator& from = bFromSource ? src : dst;
    if (from.GetRow(&ps, nFrom) == kResultOk) {
      // The pattern is anchored at byte 0 of the destination, not at the rectangle's left edge, so
      // tiles of neighbouring rectangles line up.
      for (int p = nFirst; p < nEnd; ++p) pd[p] = bFromSource ? ps[p % nPatternBytes] : ps[p];
      from.ReleaseRow(nFrom);
    }
    dst.ReleaseRow(y);
  }
  return kResultOk;
}

int ConvertImageFormat(CRowIterator& image, KPixelFormat format) {
  KPixelFormat from = image.GetFormat();
  if (from == format) return kResultOk;
  if (image.IsEmpty()) return KMakeError(kResultBadArgument);
  // Equal channel counts leave only the two four-byte layouts convertible, and these differ just
  // in whether the colours are multiplied by alpha, so the pixels can be rewritten in place.
  if (KFormatChannelCount(from) == KFormatChannelCount(format)) {
    bool bPremultiply = from == keFormatBGRA && format == keFormatBGRxA;
    bool bUnpremultiply = from == keFormatBGRxA && format == keFormatBGRA;
    if (!bPremultiply && !bUnpremultiply) return KMakeError(kResultBadArgument);
    for (int y = 0; y < image.GetHeight(); ++y) {
      std::uint8_t* p = nullptr;
      if (image.GetRow(&p, y) != kResultOk) continue;
      if (bPremultiply) PremultiplyRow(p, image.GetWidth());
      else UnpremultiplyRow(p, image.GetWidth());
      image.ReleaseRow(y);
    }
    // The format label changes only after the rows have been rewritten, so that it describes the
    // bytes now stored.
    image.Reset(format);
    return kResultOk;
  }
  CRowIterator converted;
  int nResult = converted.Create(image.GetWidth(), image.GetHeight(), format);
  if (nResult != kResultOk) return nResult;
  CKRowOpCopy copy;
  if (!ApplyRowOpImageToImage(copy, converted, image)) return KMakeError(kResultBadArgument);
  // The old image is let go only once the copy has succeeded; on the earlier error returns the
  // caller's image keeps its pixels and format.
  image.Detach();
  return image.TakeImageFrom(converted);
}

int CreateFilledImage(CRowIterator& image, int nWidth, int nHeight, KPixelFormat format, std::uint32_t color) {
  int nResult = image.Create(nWidth, nHeight, format);
  if (nResult != kResultOk) return nResult;
  for (int c = 0; c < 4; ++c) image.SetChannelUniform(c, true, color);
  CKRowOpFill fill(color, -1);
  ApplyRowOpToImage(fill, image);
  return kResultOk;
}

// An image that is not 32 bits per pixel is left as it is, without any report. The first three
// channels are marked uniform at 0; the mark of the fourth is not touched.
void KeepAlphaOnly(CRowIterator& image) {
  if (BitsPerPixel(image.GetFormat()) != 32) return;
  for (int c = 0; c < 3; ++c) image.SetChannelUniform(c, true, 0);
  for (int y = 0; y < image.GetHeight(); ++y) {
    std::uint8_t* p = nullptr;
    if (image.GetRow(&p, y) != kResultOk) continue;
    for (int x = 0; x < image.GetWidth(); ++x, p += 4) p[0] = p[1] = p[2] = 0;
    image.ReleaseRow(y);
  }
}

// Bitmaps in and out
// ==================

int CopyDibAndMaskToImage(CRowIterator& image, HGLOBAL hDib, HGLOBAL hMask, const RECT* pRect) {
  RECT r;
  GetClippedImageRect(&r, image, pRect);
  if (IsRectEmpty(&r)) return KMakeError(kResultBadArgument);
  // The rows are written as four-byte pixels: a narrower image would be overrun.
  if (BitsPerPixel(image.GetFormat()) != 32) return KMakeError(kResultBadArgument);
  int w = r.right - r.left, h = r.bottom - r.top;
  {
    CRowIterator dib;
    int nResult = dib.AttachHandle(hDib, false);
    if (nResult != kResultOk) return nResult;
    // The bitmap is never scaled: its size must equal the rectangle after clipping, so a rectangle
    // hanging over the image edge needs a bitmap of the clipped size.
    if (dib.GetWidth() != w || dib.GetHeight() != h) return KMakeError(kResultBadArgument);
    CKRowOpCopy copy;
    CRowIterator asBgra;
    // A second iterator over the same pixels presents them as BGRA, so the copy writes straight
    // colours whatever 32-bit format the image itself carries.
    asBgra.ShareImageOf(image);
    asBgra.Reset(keFormatBGRA);
    RECT src{0, 0, w, h};
    ApplyRowOpImageToImage(copy, asBgra, dib, &r, &src);
  }
  if (!hMask) {
    CKRowOpChannelConstant opaque(255, 3);
    ApplyRowOpToImage(opaque, image);
    return kResultOk;
  }
  CRowIterator mask;
  int nResult = mask.AttachHandle(hMask, false, nullptr, 0, 0, keFormatGrey);
  // The colours are already in place by now, so an error from the mask leaves the image with the
  // new colours and its alpha not yet set from the mask.
  if (nResult != kResultOk) return nResult;
  if (mask.GetWidth() != w || mask.GetHeight() != h) return KMakeError(kResultBadArgument);
  CKRowOpChannelSet alpha(3);
  RECT src{0, 0, w, h};
  ApplyRowOpImageToImage(alpha, image, mask, &r, &src);
  return kResultOk;
}

int CompositeImageOverColorToDib(CRowIterator& image, HGLOBAL* phDib, std::uint32_t color, const RECT* pRect) {
  // The handle is cleared before the other checks, so after a failure the caller finds null there
  // and not an old value.
  if (!phDib) return KMakeError(kResultBadArgument);
  *phDib = nullptr;
  RECT r;
  GetClippedImageRect(&r, image, pRect);
  if (IsRectEmpty(&r)) return KMakeError(kResultBadArgument);
  int w = r.right - r.left, h = r.bottom - r.top;
  CRowIterator out;
  int nResult = out.CreateBGR(w, h);
  if (nResult != kResultOk) return nResult;
  // The top byte is forced to 255 whatever the caller passed: 0x12345678 fills as 0xFF345678. The
  // fill must come before the blend, which lays the image over what is already in the buffer.
  CKRowOpFill fill((color & 0x00FFFFFFu) | 0xFF000000u, -1);
  RECT whole{0, 0, w, h};
  ApplyRowOpToImage(fill, out);
  CKRowOpBlend over(keBlendOver);
  ApplyRowOpImageToImage(over, out, image, &whole, &r);
  out.Detach(phDib);
  return kResultOk;
}

// Row helpers and tables
// ======================

namespace {

// Straight colours do not depend on alpha, so only the fourth byte is scaled: alpha 255 at opacity
// 128 becomes 128.
void OpacityBGRA(std::uint8_t* p, int n, int o) {
  for (int i = 0; i < n; ++i, p += 4) p[3] = static_cast<std::uint8_t>(KMulDiv255(p[3], o));
}

// Premultiplied colours must shrink together with alpha, or they would end up larger than it;
// hence all 4 * n bytes are scaled.
void OpacityBGRxA(std::uint8_t* p, int n, int o) {
  for (int i = 0; i < 4 * n; ++i) p[i] = static_cast<std::uint8_t>(KMulDiv255(p[i], o));
}

// The value must lie within 0 to 255 after rounding, since the cast does not clamp.
std::uint8_t RoundToByte(double v) { return static_cast<std::uint8_t>(std::nearbyint(v)); }

}  // namespace

FOpacityRow GetOpacityRowFunc(KPixelFormat format) {
  if (format == keFormatBGRA) return OpacityBGRA;
  if (format == keFormatBGRxA) return OpacityBGRxA;
  return nullptr;
}

// Every call returns the same object, so passing a header changes what earlier callers see through
// their pointer. With null the last header stays, which is all zeros until one has been given.
const SBitmapInfo256* MakeGreyBitmapInfo(const BITMAPINFOHEADER* pHeader) {
  static SBitmapInfo256 s_info = [] {
    SBitmapInfo256 info{};
    for (int i = 0; i < 256; ++i) info.bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    return info;
  }();
  if (pHeader) s_info.bmiHeader = *pHeader;
  return &s_info;
}

const std::uint8_t* GetIdentityTable() {
  static const auto s_table = [] {
    std::vector<std::uint8_t> t(256);
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
    return t;
  }();
  return s_table.data();
}

void CopyIdentityTable(std::uint8_t* pBuffer) { std::memcpy(pBuffer, GetIdentityTable(), 256); }

// Dark values take the linear branch and the others the power curve: 10 is 0.0392, below the
// limit, and becomes 1, while 128 becomes 55.
const std::uint8_t* GetSrgbToLinearTable() {
  static const auto s_table = [] {
    std::vector<std::uint8_t> t(256);
    for (int i = 0; i < 256; ++i) {
      double c = i * 0.00392156862745098;
      double l = c <= 0.04045 ? c * 0.07739938080495357 : std::pow((c + 0.055) * 0.9478672985781991, 2.4);
      t[i] = RoundToByte(255.0 * l);
    }
    return t;
  }();
  return s_table.data();
}

// Undoes the other table only as far as bytes allow: 55 goes back to 128, but 10 became 1, and 1
// comes back as 13.
const std::uint8_t* GetLinearToSrgbTable() {
  static const auto s_table = [] {
    std::vector<std::uint8_t> t(256);
    // The power formula would give about -14 for 0, which does not fit a byte, so this entry is
    // set by hand. From 1 / 255 upward the curve needs no linear part.
    t[0] = 0;
    for (int i = 1; i < 256; ++i)
      t[i] = RoundToByte(255.0 * (1.055 * std::pow(i / 255.0, 0.4166666666666667) - 0.055));
    return t;
  }();
  return s_table.data();
}

namespace {

// Value v of byte k in a pixel is found at 256 * k + v, so each channel has its own 256 entries.
std::vector<std::uint8_t> FourFold(const std::uint8_t* p) {
  std::vector<std::uint8_t> t(1024);
  for (int k = 0; k < 4; ++k) std::memcpy(t.data() + 256 * k, p, 256);
  return t;
}

}  // namespace

const std::uint8_t* GetSrgbToLinearTable4() {
  static const auto s_table = FourFold(GetSrgbToLinearTable());
  return s_table.data();
}

const std::uint8_t* GetLinearToSrgbTable4() {
  static const auto s_table = FourFold(GetLinearToSrgbTable());
  return s_table.data();
}
