/*
 * Turns an alpha height field into lit colour in one pass down the rows. Apply fills the output
 * with opaque black before it checks the parameters, so a refusal still leaves a defined picture.
 * It then works out what stays constant over the image: light vectors in pixel space, two power
 * tables and the factor for flat pixels under a distant light. A three-row alpha window slides
 * down beside the output, Sobel gradients give a normal per pixel, and normal and light vector
 * reduce to one fixed-point factor, which Shade multiplies into the colour bytes.
 */
#include "raster/filter/LightingOps.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "pixel/rowops/EdgeRowSource.h"
#include "pixel/rowops/LookupTable.h"
#include "pixel/rowops/SampleRowOps.h"
#include "platform/KResult.h"
#include "raster/filter/OpRows_p.h"

namespace {

struct SVector {
  double x, y, z;
};

// A vector of zero or NaN length gives the zero vector instead of a division by zero; a dot
// product with it is 0, so it yields no light. {3, 0, 4} becomes {0.6, 0, 0.8}.
SVector Normalize(SVector v) {
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(len > 0.0)) return SVector{0.0, 0.0, 0.0};
  return SVector{v.x / len, v.y / len, v.z / len};
}

double Dot(const SVector& a, const SVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The unused third parameter is there to fit the function type the lookup tables take.
double Power(double x, double e, double) { return std::pow(x, e); }

// (F x byte) >> 24, saturated at 255.
std::uint8_t Shade(std::uint64_t F, std::uint8_t byte) {
  // F carries 24 fraction bits: 16 from the cosine and 8 from the lighting constant. Full light at
  // constant 1 is 65536 * 256 = 2^24, which returns the byte unchanged.
  const std::uint64_t v = (F * byte) >> 24;
  return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

CKLightingOp::CKLightingOp(bool bSpecular, const LightingParams& params)
    : CKImageOp(bSpecular ? keOpSpecularLighting : keOpDiffuseLighting, bSpecular ? 360.0 : 160.0),
      m_bSpecular(bSpecular),
      m_params(params) {}

int CKLightingOp::Apply(CKImageOpContext& context) {
  CKImageOpContext c;
  int nResult = c.Prepare(context, 1, -1, -1, -1, false);
  if (nResult != kResultOk) return c.Release(nResult);
  CRowIterator& in = *c.m_pInput1;
  CRowIterator& out = *c.m_pOutput;
  const int w = in.GetWidth(), h = in.GetHeight();
  // Specular light is premultiplied: its alpha is the largest of its colours, which the colours
  // therefore never exceed. Diffuse light is opaque, where both forms agree.
  nResult = out.Create(w, h, m_bSpecular ? keFormatBGRxA : keFormatBGRA);
  if (nResult != kResultOk) return c.Release(nResult);
  // The pixel loop writes alpha for specular light only, so diffuse pixels keep the 255 set here.
  // Pixels outside the work rectangle stay as filled.
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = nullptr;
    if (out.GetRow(&p, y) != kResultOk) continue;
    for (int x = 0; x < w; ++x) p[4 * x] = p[4 * x + 1] = p[4 * x + 2] = 0, p[4 * x + 3] = 255;
    out.ReleaseRow(y);
  }
  const LightingParams& lp = m_params;
  const int nKind = lp.m_nLightKind;
  // Written as a negated comparison so that a NaN constant is refused too.
  if (!(lp.m_dLightingConstant >= 0.0) || nKind < keLightDistant || nKind > keLightSpot ||
      !filter_p::IsColorWithAlpha(in.GetFormat()))
    return c.Release(KMakeError(kResultBadArgument));
  // The constant in 8-bit fixed point: 1.0 gives 256, 0.5 gives 128. The cap at 65536 keeps the
  // conversion in range and the later products within 64 bits.
  const std::uint64_t kd = static_cast<std::uint64_t>(std::fmin(lp.m_dLightingConstant, 65536.0) * 256.0 + 0.5);
  const double kDegrees = 3.14159265358979 * 0.005555555555555556;
  const double az = lp.m_dAzimuth * kDegrees, el = lp.m_dElevation * kDegrees;
  const SVector distant{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el)};
  const double e = lp.m_dSpecularExponent < 1.0 ? 1.0 : (lp.m_dSpecularExponent > 128.0 ? 128.0 : lp.m_dSpecularExponent);
  // Both tables sample 0 to 1 in steps of 1/1024, hence 1025 entries and the index rint(value *
  // 1024). Any other count is taken as a failed allocation.
  CIntLookupTable specular(Power, 0.0, 1.0, e, 0.0, true, 1024, 65536.0);
  CDoubleLookupTable spot(Power, 0.0, 1.0, lp.m_dSpotExponent, 0.0, true, 1024, 1.0);
  if (specular.Count() != 1025 || spot.Count() != 1025) return c.Release(KMakeError(kResultOutOfMemory));
  // Light position and target from user space to pixels, where the surface lies.
  const double k = c.m_dScale > 0.0 ? c.m_dScale : 1.0;
  const SVector position{(lp.m_dX - c.m_dOriginX) * k, (lp.m_dY - c.m_dOriginY) * k, lp.m_dZ * k};
  const SVector target{(lp.m_dPointsAtX - c.m_dOriginX) * k, (lp.m_dPointsAtY - c.m_dOriginY) * k, lp.m_dPointsAtZ * k};
  // Points from the light towards its target. If the two coincide the axis is zero, the cosine
  // below is 0 and the spot gives no light.
  const SVector spotAxis = Normalize(SVector{target.x - position.x, target.y - position.y, target.z - position.z});
  // Without a cone the limit is -2, below any cosine, so the cone test cannot reject a pixel.
  const double dConeCos = lp.m_bHasLimitingConeAngle ? std::cos(std::fabs(lp.m_dLimitingConeAngle) * kDegrees) : -2.0;
  const std::uint8_t light[3] = {lp.m_lightingColor[2], lp.m_lightingColor[1], lp.m_lightingColor[0]};  // B, G, R

  // The factor F of a unit normal and light vector: diffuse N.L, specular N.H, in 16.16 times kd.
  auto factor = [&](const SVector& N, const SVector& L, bool bFlatDistant) -> std::uint64_t {
    if (!m_bSpecular) {
      const double f = std::fmax(0.0, Dot(N, L));
      return static_cast<std::uint64_t>(f * 65536.0 + 0.5) * kd;
    }
    // The halfway vector between the light and a viewer straight above the surface, at (0, 0, 1).
    const SVector H = Normalize(SVector{L.x, L.y, L.z + 1.0});
    const double g = std::fmax(0.0, Dot(N, H));
    if (bFlatDistant) return static_cast<std::uint64_t>(65536.0 * std::pow(g, e) + 0.5) * kd;
    return static_cast<std::uint64_t>(specular.Entries()[static_cast<int>(std::nearbyint(g * 1024.0))]) * kd;
  };
  const std::uint64_t nFlatDistant = factor(SVector{0.0, 0.0, 1.0}, distant, true);

  CKChannelRowWindow3 window(in, 3);
  std::vector<std::int16_t> gx, gy;
  try {
    gx.resize(static_cast<std::size_t>(w));
    gy.resize(static_cast<std::size_t>(w));
  } catch (const std::bad_alloc&) {
    return c.Release(KMakeError(kResultOutOfMemory));
  }
  if (!window.IsValid()) return c.Release(KMakeError(kResultOutOfMemory));
  const KSobelRowKernel sobelX = GetSobelRowKernelX(), sobelY = GetSobelRowKernelY();
  // Sobel weights on one side add up to 4, so a full alpha step gives a gradient of 4 * 255 = 1020
  // and a slope as large as the surface scale.
  const double s = -lp.m_dSurfaceScale / 1020.0;
  const RECT r = filter_p::ClippedWorkRect(c, in);
  // The window advances in the loop header, so the rows skipped by continue still move it on and
  // it stays level with y.
  for (int y = 0; y < h; ++y, window.Advance()) {
    if (y < r.top || y >= r.bottom) continue;
    sobelX(gx.data(), window.Previous() + 1, window.Current() + 1, window.Next() + 1, w);
    sobelY(gy.data(), window.Previous() + 1, window.Current() + 1, window.Next() + 1, w);
    std::uint8_t* pOut = nullptr;
    if (out.GetRow(&pOut, y) != kResultOk) continue;
    const double v = y + 0.5;  // the pixel's centre
    for (int x = r.left; x < r.right; ++x) {
      const bool bFlat = (gx[x] | gy[x]) == 0;
      const SVector N = bFlat ? SVector{0.0, 0.0, 1.0} : Normalize(SVector{s * gx[x], s * gy[x], 1.0});
      std::uint8_t colour[3] = {light[0], light[1], light[2]};
      std::uint64_t F;
      if (nKind == keLightDistant) {
        F = bFlat ? nFlatDistant : factor(N, distant, false);
      } else {
        const double u = x + 0.5;
        // The window is padded by one pixel on the left, so column x is at index x + 1.
        const double dHeight = lp.m_dSurfaceScale * window.Current()[x + 1] * 0.00392156862745098;
        const SVector L = Normalize(SVector{position.x - u, position.y - v, position.z - dHeight});
        if (nKind == keLightSpot) {
          // L points to the light and the axis away from it, hence the minus sign: a pixel on the
          // axis has cosine 1.
          const double cosine = -Dot(L, spotAxis);
          if (cosine <= 0.0 || cosine < dConeCos) {
            colour[0] = colour[1] = colour[2] = 0;
          } else {
            const double T = spot.Entries()[static_cast<int>(std::nearbyint(std::fmin(cosine, 1.0) * 1024.0))];
            for (int k = 0; k < 3; ++k) colour[k] = static_cast<std::uint8_t>(std::fmin(255.0, T * colour[k] + 0.5));
          }
        }
        F = factor(N, L, false);
      }
      std::uint8_t* p = pOut + 4 * x;
      for (int k = 0; k < 3; ++k) p[k] = Shade(F, colour[k]);
      if (m_bSpecular) p[3] = p[0] > p[1] ? (p[0] > p[2] ? p[0] : p[2]) : (p[1] > p[2] ? p[1] : p[2]);
    }
    out.ReleaseRow(y);
  }
  return c.Release(kResultOk);
}
