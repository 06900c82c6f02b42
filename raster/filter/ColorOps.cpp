/*
 * Recolours pixels one by one, either through a 4 x 5 matrix or through one 256-entry table per
 * channel. The two build functions turn filter parameters into such a matrix or table, and the two
 * operators apply them. Both Apply methods follow the same path: prepare a BGRA input, create an
 * output of the same size, clip the work rectangle, then run row operations over it. Matrix rows
 * and tables are ordered R, G, B, A while pixel bytes are B, G, R, A, so each operator maps
 * between the two orders.
 */
#include "raster/filter/ColorOps.h"

#include <cmath>
#include <cstring>
#include <new>

#include "pixel/rowops/CKRowOpPipeline.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"
#include "raster/filter/EffectRecords.h"
#include "raster/filter/OpRows_p.h"

namespace {

// NaN is near nothing, because the comparison is then false.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// 255 x rounded halves up, clamped to 0..255; NaN gives 0.
std::uint8_t ToByte(double x) {
  const double v = std::floor(255.0 * x + 0.5);
  if (!(v > 0.0)) return 0;
  return v >= 255.0 ? 255 : static_cast<std::uint8_t>(v);
}

// Byte offset in a BGRA pixel of matrix row i (0 R, 1 G, 2 B, 3 A).
constexpr int kRowChannel[4] = {2, 1, 0, 3};

// pPixels may be null when the operand serves only to describe format and position, as when a
// pipeline is built.
KRowRef Operand(const CRowIterator& image, std::uint8_t* pPixels, int x, int y) {
  return KRowRef{image.GetFormat(), image.GetPaletteSize(), image.GetPalette(), pPixels, x, y, image.GetWidth(),
                 image.GetHeight()};
}

}  // namespace

// Building the matrix and the tables
// ==================================

bool BuildColorMatrix(double out[20], int nType, const double* pValues, int nCount) {
  // In rows of five, indices 0, 6, 12 and 18 are the diagonal. Each failing path below returns
  // before changing this identity.
  for (int i = 0; i < 20; ++i) out[i] = (i % 6 == 0) ? 1.0 : 0.0;
  // The rows of the SVG matrices over the first three rows and columns: A + s B (saturate) and
  // A + cos B + sin C (hueRotate).
  static const double kA[3] = {0.213, 0.715, 0.072};
  // Adding kA to each row gives the identity, for example 0.213 + 0.787 = 1 and 0.715 - 0.715 = 0;
  // with s = 0 all three rows equal kA, which is grey.
  static const double kB[3][3] = {{0.787, -0.715, -0.072}, {-0.213, 0.285, -0.072}, {-0.213, -0.715, 0.928}};
  // The rows of kB and kC each sum to 0 and kA sums to 1, so a grey pixel keeps its value at every
  // angle.
  static const double kC[3][3] = {{-0.213, -0.715, 0.928}, {0.143, 0.140, -0.283}, {-0.787, 0.715, 0.072}};
  switch (nType) {
    case 0:
      if (nCount == 0) return true;  // values not given: the identity
      if (nCount != 20 || !pValues) return false;
      std::memcpy(out, pValues, 20 * sizeof(double));
      return true;
    case 1: {
      if (nCount == 0) return true;  // saturate 1 is the identity
      // The range test is written negated so that NaN is refused as well.
      if (nCount != 1 || !pValues || !(pValues[0] >= 0.0 && pValues[0] <= 1.0)) return false;
      const double s = pValues[0];
      // Only the 3 x 3 colour part changes; the alpha row and the offset column stay those of the
      // identity.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[5 * r + c] = kA[c] + s * kB[r][c];
      return true;
    }
    case 2: {
      if (nCount == 0) return true;  // a turn of 0 degrees is the identity
      if (nCount != 1 || !pValues || !(pValues[0] >= 0.0 && pValues[0] <= 360.0)) return false;
      const double theta = pValues[0] * 0.017453292222222222;
      const double dCos = std::cos(theta), dSin = std::sin(theta);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[5 * r + c] = kA[c] + dCos * kB[r][c] + dSin * kC[r][c];
      return true;
    }
    case 3: {
      if (nCount != 0) return false;
      // Clears the three colour rows with their offsets, so the result is black and its alpha is
      // the weighted sum of the input's R, G and B.
      for (int i = 0; i < 15; ++i) out[i] = 0.0;
      const double kAlpha[5] = {0.2125, 0.7154, 0.0721, 0.0, 0.0};
      std::memcpy(out + 15, kAlpha, sizeof(kAlpha));
      return true;
    }
    default:
      return false;
  }
}

// A false result covers both the identity, which needs no table, and bad parameters; pbIdentity
// tells them apart. In both cases out is left untouched.
bool BuildTransferTable(std::uint8_t out[256], const CKTransferFunction& f, bool* pbIdentity) {
  if (pbIdentity) *pbIdentity = f.m_nType == keTransferIdentity;
  const int n = f.m_nCount;
  const double* v = f.m_dValues;
  switch (f.m_nType) {
    case keTransferIdentity:
      return false;
    case keTransferTable:
      if (n < 1 || n > CKTransferFunction::kMaxValues) return false;
      for (int i = 0; i < 256; ++i) {
        // A single value would make n - 1 zero in the divisions below, and index 255 must hit the
        // last value exactly.
        if (n == 1 || i == 255) {
          out[i] = ToByte(v[n == 1 ? 0 : n - 1]);
          continue;
        }
        const double c = i / 255.0;
        int k = static_cast<int>(std::floor(c * (n - 1)));
        if (k > n - 2) k = n - 2;
        // Interpolates between neighbouring values. With values 0, 1, 0 and i = 64, c is 0.251, k
        // is 0 and the result is 0.251 x 2 = 0.502, stored as 128.
        out[i] = ToByte(v[k] + (c - static_cast<double>(k) / (n - 1)) * (n - 1) * (v[k + 1] - v[k]));
      }
      return true;
    case keTransferDiscrete:
      if (n < 1 || n > CKTransferFunction::kMaxValues) return false;
      for (int i = 0; i < 256; ++i) {
        int k = n * i / 255;
        // Only i = 255 gets here with k = n. With n = 2, entries 0 to 127 take the first value,
        // 128 to 254 the second, and 255 gives 2, cut to 1.
        if (k > n - 1) k = n - 1;
        out[i] = ToByte(v[k]);
      }
      return true;
    case keTransferLinear:
      if (n != 2) return false;
      for (int i = 0; i < 256; ++i) out[i] = ToByte(v[0] * (i / 255.0) + v[1]);
      return true;
    case keTransferGamma:
      if (n != 3) return false;
      // At i = 0 a negative exponent makes pow infinite; ToByte then clamps the sum, or turns the
      // NaN of a zero factor into 0.
      for (int i = 0; i < 256; ++i) out[i] = ToByte(v[0] * std::pow(i / 255.0, v[1]) + v[2]);
      return true;
    default:
      return false;
  }
}

// CKColorMatrixOp
// ===============

CKColorMatrixOp::CKColorMatrixOp(const double* pValues) : CKImageOp(keOpColorMatrix, 106.0) {
  // A null pointer gives a matrix of zeros, not the identity.
  for (int i = 0; i < 20; ++i) m_dMatrix[i] = pValues ? pValues[i] : 0.0;
}

int CKColorMatrixOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, keFormatBGRA, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& out = *c.m_pOutput;
  if (in.GetFormat() != keFormatBGRA) return c.Release(KMakeError(kResultBadArgument));
  nResult = out.Create(in.GetWidth(), in.GetHeight(), keFormatBGRA);
  if (nResult != kResultOk) return c.Release(nResult);

  // One operation per matrix row; a row that repeats an earlier linear row copies that row's
  // result from the output.
  std::unique_ptr<CKRowOp> ops[4];
  bool bFromOutput[4] = {false, false, false, false};
  // Nonnegative only for rows computed by a linear operation. Rows that copy another row stay -1,
  // so a later duplicate refers to the computed row itself.
  int nLinearOf[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    const double* row = m_dMatrix + 5 * i;
    const int nChannel = kRowChannel[i];
    bool bIdentity = Near(row[4], 0.0), bNoColor = true;
    for (int k = 0; k < 4; ++k) {
      bIdentity = bIdentity && Near(row[k], k == i ? 1.0 : 0.0);
      bNoColor = bNoColor && Near(row[k], 0.0);
    }
    if (bIdentity) {
      ops[i].reset(new (std::nothrow) CKRowOpChannelCopy(nChannel, nChannel));
    } else if (bNoColor) {
      // Without colour terms the channel is the offset alone: 1.0 gives 255, and 0.5 gives 127.5,
      // which rounds to the even 128 in the default rounding mode.
      const double v = std::nearbyint(std::fmin(255.0, std::fmax(0.0, row[4] * 255.0)));
      if (v != 0.0) {
        ops[i].reset(new (std::nothrow) CKRowOpChannelConstant(static_cast<std::uint8_t>(v), nChannel));
      } else {
        ops[i].reset(new (std::nothrow) CKRowOpNOP());
        // No pixel is written for a zero constant; the channel is only recorded as uniformly 0.
        out.SetChannelUniform(nChannel, true, 0);
      }
    } else {
      // A saturate matrix with s = 0 has three equal colour rows: R is computed, then G and B copy
      // it.
      for (int j = 0; j < i && !bFromOutput[i]; ++j) {
        if (nLinearOf[j] < 0) continue;
        const double* earlier = m_dMatrix + 5 * j;
        bool bSame = true;
        for (int k = 0; k < 5; ++k) bSame = bSame && Near(earlier[k], row[k]);
        if (bSame) {
          ops[i].reset(new (std::nothrow) CKRowOpChannelCopy(kRowChannel[j], nChannel));
          bFromOutput[i] = true;
        }
      }
      if (!bFromOutput[i]) {
        // The coefficients multiply samples of 0 to 255 directly, so only the offset needs scaling
        // to that range.
        ops[i].reset(new (std::nothrow) CKRowOpChannelLinear(nChannel, row[0], row[1], row[2], row[3], row[4] * 255.0));
        nLinearOf[i] = nChannel;
      }
    }
    if (!ops[i]) return c.Release(KMakeError(kResultOutOfMemory));
  }

  const RECT r = filter_p::ClippedWorkRect(c, in);
  if (IsRectEmpty(&r)) return c.Release(kResultOk);
  const int n = r.right - r.left;
  CKRowOpPipeline pipelines[4];
  for (int i = 0; i < 4; ++i) {
    // Building needs formats and positions only; the pixel pointers are supplied for each row
    // below.
    KRowArgs args{Operand(out, nullptr, r.left, r.top), Operand(bFromOutput[i] ? out : in, nullptr, r.left, r.top), n};
    if (ops[i]->Kind() != keRoNOP && !filter_p::HasKernel(*ops[i], keFormatBGRA, keFormatBGRA))
      return c.Release(KMakeError(kResultBadArgument));
    pipelines[i].Build(*ops[i], args);
  }
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t *pIn = nullptr, *pOut = nullptr;
    if (in.GetRow(&pIn, y, r.left, n) != kResultOk) continue;
    if (out.GetRow(&pOut, y, r.left, n) == kResultOk) {
      // The order 0 to 3 matters: a copying row reads from pOut what an earlier pipeline has just
      // written on this same row.
      for (int i = 0; i < 4; ++i) {
        KRowArgs args{Operand(out, pOut, r.left, y), Operand(out, bFromOutput[i] ? pOut : pIn, r.left, y), n};
        pipelines[i].RunRow(args);
      }
      out.ReleaseRow(y);
    }
    in.ReleaseRow(y);
  }
  return c.Release(kResultOk);
}

// CKComponentTransferOp
// =====================

CKComponentTransferOp::CKComponentTransferOp(const std::uint8_t* pR, const std::uint8_t* pG, const std::uint8_t* pB,
                                             const std::uint8_t* pA)
    : CKImageOp(keOpComponentTransfer, 40.0) {
  const std::uint8_t* tables[4] = {pR, pG, pB, pA};
  for (int i = 0; i < 4; ++i) {
    if (!tables[i]) continue;
    m_pTables[i].reset(new (std::nothrow) std::uint8_t[256]);
    // The pointer stays null after a failed allocation, just as for a channel given no table;
    // m_bComplete tells the two cases apart.
    if (!m_pTables[i]) {
      m_bComplete = false;
      continue;
    }
    std::memcpy(m_pTables[i].get(), tables[i], 256);
  }
}

int CKComponentTransferOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, keFormatBGRA, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  if (in.GetFormat() != keFormatBGRA) return c.Release(KMakeError(kResultBadArgument));
  nResult = c.m_pOutput->Create(in.GetWidth(), in.GetHeight(), keFormatBGRA);
  if (nResult != kResultOk) return c.Release(nResult);
  // Tables in the byte order of a pixel: blue, green, red, alpha.
  std::uint8_t lookup[1024];
  const int kOrder[4] = {2, 1, 0, 3};
  for (int b = 0; b < 4; ++b) {
    // Byte 0 is blue and takes table 2, byte 2 is red and takes table 0. A channel without a table
    // gets the identity, so one lookup operation handles all four.
    const std::uint8_t* t = m_pTables[kOrder[b]].get();
    if (t) std::memcpy(lookup + 256 * b, t, 256);
    else CopyIdentityTable(lookup + 256 * b);
  }
  const RECT r = filter_p::ClippedWorkRect(c, in);
  if (IsRectEmpty(&r)) return c.Release(kResultOk);
  CKRowOpChannelLUTx4 lut(lookup);
  // The same rectangle serves as source and destination, so pixels keep their positions.
  if (!ApplyRowOpImageToImage(lut, *c.m_pOutput, in, &r, &r)) return c.Release(KMakeError(kResultBadArgument));
  return c.Release(kResultOk);
}
