// Kernels of the channel, look-up, arithmetic, fill and mask operations.

#include <cmath>
#include <cstring>

#include "pixel/PixelFormat.h"
#include "pixel/rowops/BitRun.h"
#include "pixel/rowops/RowConverters.h"
#include "pixel/rowops/RowFill.h"
#include "pixel/rowops/RowKernels_p.h"
#include "pixel/rowops/Turbulence.h"

namespace {

using KArgs = const KRowArgs&;

int Bpp(int format) { return KFormatBytesPerPixel(static_cast<KPixelFormat>(format)); }
int Offset(int format, int channel) { return KFormatChannelOffset(static_cast<KPixelFormat>(format), channel); }
// Whether a pixel of the format has the channel (grey stands for every colour channel).
bool HasChannel(int format, int channel) {
  // Rejecting numbers outside 0 to 3 here keeps them from reaching the offset look-up in the
  // kernels that test the channel first.
  if (channel < 0 || channel > 3) return false;
  if (channel == 3) return KFormatHasAlpha(static_cast<KPixelFormat>(format));
  return true;
}

// Quick product: (t + t / 128) >> 8 with t = x * y.
inline int QuickMul(int x, int y) {
  // Approximates x * y / 255 without a division. For 255 * 255, t is 65025, t >> 7 is 508, and
  // 65533 >> 8 gives 255, so full times full stays full; a plain t >> 8 would give 254.
  int t = x * y;
  return (t + (t >> 7)) >> 8;
}

// Stands in the tables for pairs where doing nothing is the right result. It is a different
// function from KNoOpKernel, which CKRowOpPipeline::Build takes as the sign of a missing kernel.
void NopKernel(const CKRowOp*, KArgs) {}

// Sets one byte of every pixel.
void SetChannelBytes(std::uint8_t* p, int nStep, int nCount, std::uint8_t v) {
  for (int i = 0; i < nCount; ++i, p += nStep) *p = v;
}

// keRoChannelConstant
// ===================

void ChannelConstantKernel(const CKRowOp* pOp, KArgs a) {
  // The cast relies on the tables pairing this kernel with keRoChannelConstant alone; the other
  // kernels that cast pOp depend on their tables in the same way.
  auto* op = static_cast<const CKRowOpChannelConstant*>(pOp);
  int f = a.dst.format;
  // A grey pixel is one byte, so it is set whatever channel number the operation holds.
  if (f == keFormatGrey) {
    FillBytes(a.dst.pixels, op->m_nValue, a.count);
    return;
  }
  // A channel the format lacks (alpha of BGR) is left alone rather than written into blue.
  if (!HasChannel(f, op->m_nChannel)) return;
  // The value is a straight one, so the colours are divided by alpha before the write and
  // multiplied again after it. When alpha itself is set, this rescales the colours to the new
  // alpha: a straight colour of 100 is stored as about 50 once alpha becomes 128.
  if (f == keFormatBGRxA) UnpremultiplyRow(a.dst.pixels, a.count);
  SetChannelBytes(a.dst.pixels + Offset(f, op->m_nChannel), Bpp(f), a.count, op->m_nValue);
  if (f == keFormatBGRxA) PremultiplyRow(a.dst.pixels, a.count);
}

// keRoChannelLUT256, keRoChannelLUT256x4
// ======================================

void ChannelLutKernel(const CKRowOp* pOp, KArgs a) {
  auto* op = static_cast<const CKRowOpChannelLUT*>(pOp);
  const std::uint8_t* t = op->m_pTable;
  // Without a table the destination row keeps its contents; nothing is copied from the source.
  if (!t) return;
  int f = a.dst.format, nStep = Bpp(f);
  if (f == keFormatGrey) {
    for (int i = 0; i < a.count; ++i) a.dst.pixels[i] = t[a.src.pixels[i]];
    return;
  }
  if (!HasChannel(f, op->m_nChannel)) return;
  // One offset and one step serve both rows because kLut pairs equal formats only. Just the chosen
  // channel is written, and BGRxA colours are looked up as stored, still premultiplied.
  int o = Offset(f, op->m_nChannel);
  std::uint8_t* d = a.dst.pixels + o;
  const std::uint8_t* s = a.src.pixels + o;
  for (int i = 0; i < a.count; ++i, d += nStep, s += nStep) *d = t[*s];
}

void ChannelLut4Kernel(const CKRowOp* pOp, KArgs a) {
  // Four tables of 256 bytes lie one after another in the byte order of the pixel, so a third byte
  // of 10 reads entry 512 + 10 = 522.
  const std::uint8_t* t = static_cast<const CKRowOpChannelLUTx4*>(pOp)->m_pTables;
  if (!t) return;
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 4, s += 4) {
    d[0] = t[s[0]];
    d[1] = t[256 + s[1]];
    d[2] = t[512 + s[2]];
    d[3] = t[768 + s[3]];
  }
}

// keRoChannelGet, keRoChannelSet, keRoChannelCopy
// ===============================================

void ChannelGetKernel(const CKRowOp* pOp, KArgs a) {
  auto* op = static_cast<const CKRowOpChannelGet*>(pOp);
  int f = a.src.format, c = op->m_nChannel;
  // Any channel of a grey row is its single byte, so asking for alpha returns the grey value too.
  if (f == keFormatGrey) {
    CopyStridedBytes(a.dst.pixels, 1, a.src.pixels, 1, a.count);
  } else if (f == keFormatBGR && c == 3) {
    FillBytes(a.dst.pixels, 255, a.count);
  } else if (f == keFormatBGRxA && c != 3 && !op->m_bRaw) {
    // The table has 256 entries for each alpha, so alpha 128 with a stored colour of 64 reads
    // entry 128 * 256 + 64 = 32832. Alpha itself, or any channel when m_bRaw is set, takes the
    // plain copy below.
    const std::uint8_t* t = GetUnpremultiplyTable();
    const std::uint8_t* s = a.src.pixels;
    int o = Offset(f, c);
    for (int i = 0; i < a.count; ++i, s += 4) a.dst.pixels[i] = t[s[3] * 256 + s[o]];
  } else {
    CopyStridedBytes(a.dst.pixels, 1, a.src.pixels + Offset(f, c), Bpp(f), a.count);
  }
}

void ChannelSetKernel(const CKRowOp* pOp, KArgs a) {
  int f = a.dst.format, c = static_cast<const CKRowOpChannelSet*>(pOp)->m_nChannel;
  if (f == keFormatGrey) {
    CopyStridedBytes(a.dst.pixels, 1, a.src.pixels, 1, a.count);
    return;
  }
  if (!HasChannel(f, c)) return;
  // The source bytes are straight values and must go in while the row is unpremultiplied. Writing
  // them into premultiplied pixels could leave a colour larger than its alpha.
  if (f == keFormatBGRxA) UnpremultiplyRow(a.dst.pixels, a.count);
  CopyStridedBytes(a.dst.pixels + Offset(f, c), Bpp(f), a.src.pixels, 1, a.count);
  if (f == keFormatBGRxA) PremultiplyRow(a.dst.pixels, a.count);
}

void ChannelCopyKernel(const CKRowOp* pOp, KArgs a) {
  auto* op = static_cast<const CKRowOpChannelCopy*>(pOp);
  int ca = op->m_nSrcChannel, cb = op->m_nDstChannel;
  if (!HasChannel(a.dst.format, cb)) return;
  int ob = Offset(a.dst.format, cb), oa = Offset(a.src.format, ca);
  // Every destination in kCopyChannel has 4-byte pixels, hence the fixed step of 4; the source
  // step still depends on its format.
  if (a.dst.format != keFormatBGRxA) {
    CopyStridedBytes(a.dst.pixels + ob, 4, a.src.pixels + oa, Bpp(a.src.format), a.count);
    return;
  }
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  // BGRxA is paired only with itself, so both rows step by 4 and hold alpha in byte 3.
  for (int i = 0; i < a.count; ++i, d += 4, s += 4) {
    int v = s[oa], sa = s[3];
    // A colour is first freed of the source alpha, with half the divisor added for rounding:
    // stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 gives 0 and avoids the
    // division.
    if (ca != 3) v = sa == 0 ? 0 : (v * 255 + sa / 2) / sa;
    // A colour is then multiplied by the destination's own alpha, so 128 going to a pixel of alpha
    // 128 is stored as 64. An alpha target takes the value as it is.
    if (cb != 3) v = KMulDiv255(v, d[3]);
    // A stored colour above its alpha makes the division exceed 255, as 200 at alpha 100 gives
    // 510, so the result is clamped.
    d[ob] = ClampByte(v);
  }
}

// keRoChannelLinear
// =================

void ChannelLinearKernel(const CKRowOp* pOp, KArgs a) {
  auto* op = static_cast<const CKRowOpChannelLinear*>(pOp);
  if (!HasChannel(a.dst.format, op->m_nChannel)) return;
  bool bPremul = a.src.format == keFormatBGRxA;
  int o = Offset(a.dst.format, op->m_nChannel);
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 4, s += 4) {
    // The coefficients run red, green, blue, alpha, constant, while the bytes lie blue first.
    int R = s[2], G = s[1], B = s[0], A = s[3];
    int v;
    if (op->m_bFixed) {
      if (bPremul) {
        // This path rounds each colour to its straight value before weighting, so it can differ
        // slightly from the floating-point path, which divides the weighted sum once.
        R = A == 0 ? 0 : (R * 255 + A / 2) / A;
        G = A == 0 ? 0 : (G * 255 + A / 2) / A;
        B = A == 0 ? 0 : (B * 255 + A / 2) / A;
      }
      const std::int32_t* c = op->m_nCoef;
      // The sum is 64 bits wide because a large 32-bit coefficient times 255 overflows an int.
      long long sum = static_cast<long long>(c[0]) * R + static_cast<long long>(c[1]) * G +
                      static_cast<long long>(c[2]) * B + static_cast<long long>(c[3]) * A + c[4];
      // Coefficients carry 8 fraction bits, so 256 means 1.0, and the constant is scaled the same
      // way. Weights 77, 150 and 29 add up to 256 and map white to 255. The fraction is dropped,
      // not rounded.
      sum >>= 8;
      v = sum < 0 ? 0 : sum > 255 ? 255 : static_cast<int>(sum);
    } else {
      const double* c = op->m_dCoef;
      double dColor = c[0] * R + c[1] * G + c[2] * B;
      // Only the colour part is divided by alpha. The alpha term and the constant are not
      // premultiplied and are added afterwards.
      if (bPremul) dColor = A == 0 ? 0.0 : dColor * 255.0 / A;
      double dv = dColor + c[3] * A + c[4];
      dv = dv < 0.0 ? 0.0 : dv > 255.0 ? 255.0 : dv;
      v = static_cast<int>(std::nearbyint(dv));
    }
    d[o] = static_cast<std::uint8_t>(v);
  }
}

// keRoRowArithmetic, keRoRowPlusEqual, keRoRowMulEqual
// ====================================================

void ArithmeticKernel(const CKRowOp* pOp, KArgs a) {
  const double* k = static_cast<const CKRowOpArithmetic*>(pOp)->m_dK;
  // The loop runs over bytes, not pixels, so alpha is computed by the same formula as the colours.
  int n = a.count * Bpp(a.dst.format);
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < n; ++i) {
    // With factors 0, 0.5, 0.5, 0 this averages the rows: 100 and 50 give 75. The first factor
    // weights the product, which is already scaled back to 0 to 255.
    double v = k[0] * KMulDiv255(d[i], s[i]) + k[1] * d[i] + k[2] * s[i] + k[3];
    // k values near the double's range make inf - inf: NaN counts as nothing.
    v = v > 0.0 ? (v < 255.0 ? v : 255.0) : 0.0;
    // In the default rounding mode halves go to the even neighbour, so 74.5 becomes 74.
    d[i] = static_cast<std::uint8_t>(std::nearbyint(v));
  }
}

void PlusEqualKernel(const CKRowOp*, KArgs a) {
  int n = a.count * Bpp(a.dst.format);
  for (int i = 0; i < n; ++i) {
    // The sum is held in an int so that it can pass 255 before it is capped: 200 + 100 is stored
    // as 255 instead of wrapping to 44.
    int v = a.dst.pixels[i] + a.src.pixels[i];
    a.dst.pixels[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
  }
}

void MulEqualKernel(const CKRowOp*, KArgs a) {
  int n = a.count * Bpp(a.dst.format);
  // A source byte of 255 leaves the destination byte as it is, and 0 clears it. Alpha bytes are
  // multiplied too.
  for (int i = 0; i < n; ++i) a.dst.pixels[i] = static_cast<std::uint8_t>(QuickMul(a.dst.pixels[i], a.src.pixels[i]));
}

// keRoRowDematte, keRoRowFill
// ===========================

void DematteKernel(const CKRowOp*, KArgs a) {
  // BGRA rows are divided as if their colours were premultiplied. A BGRxA row holds straight
  // colours afterwards although its format value is unchanged, so the caller has to keep track of
  // that.
  if (a.dst.format == keFormatBGRA || a.dst.format == keFormatBGRxA) UnpremultiplyRow(a.dst.pixels, a.count);
}

void FillKernel(const CKRowOp* pOp, KArgs a) {
  auto* op = static_cast<const CKRowOpFill*>(pOp);
  std::uint32_t c = op->m_nColor;
  int f = a.dst.format, n = a.count;
  if (n <= 0) return;
  if (KIsIndexedFormat(static_cast<KPixelFormat>(f))) {
    // A negative index asks for the palette entry nearest to the colour. The search is repeated
    // for each row, so a caller that knows the index saves time by setting it.
    int i = op->m_nIndex < 0 ? FindNearestPaletteIndex(c, a.dst.palette, a.dst.paletteCount) : op->m_nIndex;
    if (f == keFormatIndex1) {
      // The run may start inside a byte. With x = 13 and n = 5 it starts at bit 5 and touches (5 +
      // 5 + 7) / 8 = 2 bytes.
      int nFirst = a.dst.x & 7, nBytes = (nFirst + n + 7) / 8;
      // One bit per pixel leaves two cases: any index other than 0 sets the bits.
      if (i != 0) SetBitRun(a.dst.pixels, nFirst, nBytes, n);
      else ClearBitRun(a.dst.pixels, nFirst, nBytes, n);
    } else if (f == keFormatIndex4) {
      FillNibbleRow(i, a.dst.pixels, a.dst.x & 1, (n + 2) / 2, n);
    } else {
      FillBytes(a.dst.pixels, static_cast<std::uint8_t>(i), n);
    }
    return;
  }
  int g = KGreyValue(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  switch (f) {
    case keFormatGrey: FillBytes(a.dst.pixels, static_cast<std::uint8_t>(g), n); break;
    // Grey goes into the low byte and alpha into the high one: grey 0xC8 with alpha 0x80 makes the
    // word 0x80C8.
    case keFormatGreyA: FillWordRow(a.dst.pixels, static_cast<std::uint16_t>(((c >> 24) << 8) | g), n); break;
    case keFormatBGR: FillBGRRow(a.dst.pixels, c, n); break;
    case keFormatBGRA: FillRowWithColor(a.dst.pixels, c, n); break;
    case keFormatBGRxA: FillRowWithPremultipliedColor(a.dst.pixels, c, n); break;
    default: break;
  }
}

// Kinds without an operation class: their kernels read no parameters.
// ====================================================================

void AdjustQrtKernel(const CKRowOp*, KArgs a) {
  int nStep = Bpp(a.dst.format);
  std::uint8_t* d = a.dst.pixels;
  // Each source byte dims the colours of one pixel by 255 minus its value, and the last byte,
  // alpha, is left out. A colour of 100 under a source byte of 51 becomes 100 * 204 / 255 = 80;
  // under 255 it becomes 0.
  for (int i = 0; i < a.count; ++i, d += nStep)
    for (int b = 0; b < nStep - 1; ++b) d[b] = static_cast<std::uint8_t>(KMulDiv255(d[b], 255 - a.src.pixels[i]));
}

void MaskKernel(const CKRowOp*, KArgs a) {
  int nStep = Bpp(a.dst.format);
  // Starts at the last byte of the first pixel, which is alpha in all formats of kMask. An alpha
  // of 200 under a mask byte of 51 becomes 40.
  std::uint8_t* d = a.dst.pixels + nStep - 1;
  for (int i = 0; i < a.count; ++i, d += nStep) *d = static_cast<std::uint8_t>(KMulDiv255(*d, a.src.pixels[i]));
}

void NoiseKernel(const CKRowOp*, KArgs a) {
  // Park-Miller minimal standard generator with Schrage's decomposition. A state of 0 would
  // stay fixed, so it starts at 1.
  static std::int32_t s_nState = 1;
  // The state is carried over from call to call, so a new row continues the sequence instead of
  // repeating it, and its bytes depend on how many were drawn before.
  int n = a.count * Bpp(a.dst.format);
  for (int i = 0; i < n; ++i) {
    // Multiplies by 16807 modulo 2147483647 within 32 bits, as 2147483647 = 16807 * 127773 + 2836.
    // From state 1 the next states are 16807 and 282475249, whose low bytes are 167 and 241.
    std::int32_t hi = s_nState / 127773, lo = s_nState % 127773;
    s_nState = 16807 * lo - 2836 * hi;
    // The difference can be negative; adding the modulus brings the state back into 1 to
    // 2147483646.
    if (s_nState <= 0) s_nState += 2147483647;
    a.dst.pixels[i] = static_cast<std::uint8_t>(s_nState & 0xFF);
  }
}

constexpr int I1 = keFormatIndex1, I4 = keFormatIndex4, I8 = keFormatIndex8, G = keFormatGrey, GA = keFormatGreyA,
              C3 = keFormatBGR, C4 = keFormatBGRA, X4 = keFormatBGRxA;
// Entries hold the destination format, the source format (-1 where the kernel reads no source), a
// number that is 0 throughout, and the kernel. Tables are handed out without a length, so each
// must close with this entry.
constexpr KRowKernelEntry kEnd = {0, 0, 0, nullptr};

const KRowKernelEntry kNop[] = {{G, -1, 0, NopKernel}, {C3, -1, 0, NopKernel}, {C4, -1, 0, NopKernel},
                                {X4, -1, 0, NopKernel}, kEnd};
const KRowKernelEntry kConstant[] = {{G, -1, 0, ChannelConstantKernel},  {GA, -1, 0, ChannelConstantKernel},
                                     {C3, -1, 0, ChannelConstantKernel}, {C4, -1, 0, ChannelConstantKernel},
                                     {X4, -1, 0, ChannelConstantKernel}, kEnd};
const KRowKernelEntry kLut[] = {{G, G, 0, ChannelLutKernel}, {C3, C3, 0, ChannelLutKernel},
                                {C4, C4, 0, ChannelLutKernel}, {X4, X4, 0, ChannelLutKernel}, kEnd};
// The kernel handles four bytes per pixel, so a shorter format must not be added here.
const KRowKernelEntry kLut4[] = {{C4, C4, 0, ChannelLut4Kernel}, {X4, X4, 0, ChannelLut4Kernel}, kEnd};
// The destination is grey in every entry because the kernel writes one byte per pixel.
const KRowKernelEntry kGet[] = {{G, G, 0, ChannelGetKernel},  {G, GA, 0, ChannelGetKernel}, {G, C3, 0, ChannelGetKernel},
                                {G, C4, 0, ChannelGetKernel}, {G, X4, 0, ChannelGetKernel}, kEnd};
const KRowKernelEntry kSet[] = {{G, G, 0, ChannelSetKernel},  {GA, G, 0, ChannelSetKernel}, {C3, G, 0, ChannelSetKernel},
                                {C4, G, 0, ChannelSetKernel}, {X4, G, 0, ChannelSetKernel}, kEnd};
const KRowKernelEntry kCopyChannel[] = {{C4, G, 0, ChannelCopyKernel},  {C4, C3, 0, ChannelCopyKernel},
                                        {C4, C4, 0, ChannelCopyKernel}, {X4, X4, 0, ChannelCopyKernel}, kEnd};
const KRowKernelEntry kLinear[] = {{C4, C4, 0, ChannelLinearKernel}, {X4, X4, 0, ChannelLinearKernel}, kEnd};
// Only formats that end in alpha belong here and in kMask. With BGR the kernels would take its
// last colour byte for alpha.
const KRowKernelEntry kAdjustQrt[] = {{GA, G, 0, AdjustQrtKernel}, {C4, G, 0, AdjustQrtKernel},
                                      {X4, G, 0, AdjustQrtKernel}, kEnd};
// The kernel pairs bytes by position, so both rows must have the same format; kMulEqual and
// kPlusEqual follow the same rule.
const KRowKernelEntry kArithmetic[] = {{G, G, 0, ArithmeticKernel}, {C3, C3, 0, ArithmeticKernel},
                                       {C4, C4, 0, ArithmeticKernel}, {X4, X4, 0, ArithmeticKernel}, kEnd};
// Formats without alpha have nothing to divide and get the do-nothing kernel, so the operation
// still counts as supported for them.
const KRowKernelEntry kDematte[] = {{G, -1, 0, NopKernel}, {C3, -1, 0, NopKernel}, {C4, -1, 0, DematteKernel},
                                    {X4, -1, 0, DematteKernel}, kEnd};
const KRowKernelEntry kFill[] = {{I1, -1, 0, FillKernel}, {I4, -1, 0, FillKernel}, {I8, -1, 0, FillKernel},
                                 {G, -1, 0, FillKernel},  {GA, -1, 0, FillKernel}, {C3, -1, 0, FillKernel},
                                 {C4, -1, 0, FillKernel}, {X4, -1, 0, FillKernel}, kEnd};
const KRowKernelEntry kMask[] = {{GA, G, 0, MaskKernel}, {C4, G, 0, MaskKernel}, {X4, G, 0, MaskKernel}, kEnd};
const KRowKernelEntry kMulEqual[] = {{G, G, 0, MulEqualKernel}, {C3, C3, 0, MulEqualKernel},
                                     {C4, C4, 0, MulEqualKernel}, {X4, X4, 0, MulEqualKernel}, kEnd};
const KRowKernelEntry kNoise[] = {{G, -1, 0, NoiseKernel}, {C3, -1, 0, NoiseKernel}, {C4, -1, 0, NoiseKernel},
                                  {X4, -1, 0, NoiseKernel}, kEnd};
const KRowKernelEntry kPlusEqual[] = {{G, G, 0, PlusEqualKernel}, {C3, C3, 0, PlusEqualKernel},
                                      {C4, C4, 0, PlusEqualKernel}, {X4, X4, 0, PlusEqualKernel}, kEnd};
// BGRA is the only destination listed, so other formats depend on the BGRA work rows of
// CKRowOpPipeline.
const KRowKernelEntry kTurbulence[] = {{C4, -1, 0, TurbulenceKernel}, kEnd};
// Kinds whose kernels are not built here: an empty table, so every pair runs the no-op kernel.
const KRowKernelEntry kEmpty[] = {kEnd};

}  // namespace

// A null result means the kind is not handled here, whereas kEmpty marks a known kind without
// kernels. Callers must tell the two apart before reading an entry.
const KRowKernelEntry* ChannelKernelTable(int kind) {
  switch (kind) {
    case keRoNOP: return kNop;
    case keRoChannelConstant: return kConstant;
    case keRoChannelLUT256: return kLut;
    case keRoChannelLUT256x4: return kLut4;
    case keRoChannelGet: return kGet;
    case keRoChannelSet: return kSet;
    case keRoChannelCopy: return kCopyChannel;
    case keRoChannelLinear: return kLinear;
    case keRoRowAdjustQrt: return kAdjustQrt;
    case keRoRowArithmetic: return kArithmetic;
    case keRoRowCopyIndexed: return kEmpty;
    case keRoRowDematte: return kDematte;
    case keRoRowFill: return kFill;
    case keRoRowMask: return kMask;
    case keRoRowMulEqual: return kMulEqual;
    case keRoRowNoise: return kNoise;
    case keRoRowPlusEqual: return kPlusEqual;
    case keRoRowTurbulence: return kTurbulence;
    default: return nullptr;
  }
}

// The blend mode matters for keRoRowBlend alone, so callers asking for another kind can pass -1,
// as CKRowOpPipeline does for copies. The last parameter is ignored.
const KRowKernelEntry* GetRowKernelTable(int kind, int blendMode, int) {
  switch (kind) {
    case keRoRowBlend: return GetBlendKernelTable(blendMode);
    case keRoRowBlendSolid: return BlendSolidKernelTable();
    case keRoRowCopy: return CopyKernelTable();
    case keRoRowBlendQrt: return nullptr;
    default: return ChannelKernelTable(kind);
  }
}

const KRowKernelEntry* GetBlendKernelTable(int mode) { return BlendModeKernelTable(mode); }
