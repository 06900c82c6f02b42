/*
 * Turns the parameter records of filter primitives into the image operators that carry them out.
 * Each CreateOperator checks or normalises its values where needed, then allocates the operator
 * without throwing on a failed allocation. The records keep no pointer to the result, so the
 * caller owns it. A null result can mean refused values or lack of memory, and the caller cannot
 * tell which.
 */
#include "raster/filter/EffectRecords.h"

#include <cmath>
#include <new>

#include "pixel/rowops/CKRowOp.h"
#include "pixel/rowops/EdgeRowSource.h"
#include "raster/filter/ColorOps.h"
#include "raster/filter/CompositeOps.h"
#include "raster/filter/ConvolveOps.h"
#include "raster/filter/DisplacementOp.h"
#include "raster/filter/LightingOps.h"
#include "raster/filter/MorphologyOps.h"
#include "raster/filter/SourceOps.h"

CKEffectRecord::CKEffectRecord(KFilterPrimitiveKind kind) : m_nKind(kind) {
  m_subregion.top = 0.0;
  m_subregion.left = 0.0;
  m_subregion.right = 1.0;
  m_subregion.bottom = 1.0;
}

// A centre weight of 1 in a 3 x 3 kernel stored row by row: the identity when the divisor is 1 and
// the bias 0.
CKConvolveMatrixRecord::CKConvolveMatrixRecord() : CKEffectRecord(keFeConvolveMatrix), m_dKernelMatrix{} {
  m_dKernelMatrix[4] = 1.0;
}

// Compositing
// ===========

CKImageOp* CKBlendRecord::CreateOperator() const {
  // An unknown mode is not refused: it yields an operator that only copies the second input.
  const int nMode = (m_nMode >= keBlendModeNormal && m_nMode <= keBlendModeLighten) ? m_nMode : CKBlendOp::kNoBlend;
  return new (std::nothrow) CKBlendOp(nMode);
}

CKImageOp* CKCompositeRecord::CreateOperator() const {
  // The keRoRowBlend modes of over, in, atop, out and xor.
  static const int kModes[5] = {keBlendOver2, keBlendIn, keBlendAtop, keBlendOut, keBlendXor};
  // The check also bounds the index, so the values from over to xor must stay 0 to 4 in the order
  // of kModes.
  if (m_nOperator >= keCompositeOver && m_nOperator <= keCompositeXor)
    return new (std::nothrow) CKBlendOp(kModes[m_nOperator]);
  if (m_nOperator == keCompositeArithmetic)
    return new (std::nothrow) CKArithmeticCompositeOp(m_dK1, m_dK2, m_dK3, m_dK4);
  return nullptr;
}

// Colour
// ======

CKImageOp* CKColorMatrixRecord::CreateOperator() const {
  // Counts above what the record holds were cut when the values were copied: refused.
  if (m_nValueCount < 0 || m_nValueCount > kMaxValues) return nullptr;
  double matrix[20];
  // The matrix is a local array; the operator holds its own twenty values.
  if (!BuildColorMatrix(matrix, m_nType, m_dValues, m_nValueCount)) return nullptr;
  return new (std::nothrow) CKColorMatrixOp(matrix);
}

CKImageOp* CKComponentTransferRecord::CreateOperator() const {
  const CKTransferFunction* functions[4] = {&m_funcR, &m_funcG, &m_funcB, &m_funcA};
  std::uint8_t tables[4][256];
  const std::uint8_t* pTables[4] = {nullptr, nullptr, nullptr, nullptr};
  for (int i = 0; i < 4; ++i) {
    bool bIdentity = false;
    // Three outcomes per channel: a built table is passed on, an identity leaves the pointer null,
    // which the operator takes as identity, and a refused function refuses the whole operator.
    if (BuildTransferTable(tables[i], *functions[i], &bIdentity)) pTables[i] = tables[i];
    else if (!bIdentity) return nullptr;
  }
  CKComponentTransferOp* pOp = new (std::nothrow) CKComponentTransferOp(pTables[0], pTables[1], pTables[2], pTables[3]);
  // An operator that could not copy one of its tables would treat that channel as identity, so it
  // is dropped instead.
  if (pOp && !pOp->IsComplete()) {
    delete pOp;
    return nullptr;
  }
  return pOp;
}

// Spatial
// =======

CKImageOp* CKConvolveMatrixRecord::CreateOperator() const {
  // Sizes are checked before they size or index anything.
  const int nOrderX = m_nOrderX;
  // A negative order Y means not given and takes order X; a 0 is refused below.
  const int nOrderY = m_nOrderY < 0 ? nOrderX : m_nOrderY;
  // The product is formed in 64 bits, since two large orders could overflow int and slip under the
  // limit. The loop over the weights relies on this bound.
  if (nOrderX < 1 || nOrderY < 1 || static_cast<long long>(nOrderX) * nOrderY > kMaxKernel) return nullptr;
  // A target not given falls on the centre: order 3 gives 1, order 4 gives 2.
  const int nTargetX = m_nTargetX < 0 ? nOrderX / 2 : m_nTargetX;
  const int nTargetY = m_nTargetY < 0 ? nOrderY / 2 : m_nTargetY;
  if (nTargetX >= nOrderX || nTargetY >= nOrderY) return nullptr;
  for (int i = 0; i < nOrderX * nOrderY; ++i)
    if (!std::isfinite(m_dKernelMatrix[i])) return nullptr;
  // A divisor of 0 passes, because the CKConvolveOp constructor replaces it with 1.
  if (!std::isfinite(m_dDivisor) || !std::isfinite(m_dBias)) return nullptr;
  // An edge mode other than duplicate or wrap ends up as the zero rule.
  const int nEdge = m_nEdgeMode == keEdgeDuplicate ? keEdgeRuleDuplicate
                    : m_nEdgeMode == keEdgeWrap    ? keEdgeRuleWrap
                                                   : keEdgeRuleZero;
  return new (std::nothrow) CKConvolveOp(m_dKernelMatrix, nOrderX, nOrderY, m_dDivisor, nTargetX, nTargetY, nEdge,
                                         m_bPreserveAlpha ? keChannelColor : keChannelAll, m_dBias);
}

CKImageOp* CKDisplacementMapRecord::CreateOperator() const {
  // R, G, B, A to the byte positions of a BGRA pixel.
  auto byteOf = [](int nChannel) { return nChannel == keChannelR ? 2 : nChannel == keChannelG ? 1 : nChannel == keChannelB ? 0 : 3; };
  if (!std::isfinite(m_dScale)) return nullptr;
  // A selector other than R, G or B becomes byte 3, alpha, so both positions lie in the 0 to 3
  // that CKDisplacementMapOp::Apply demands.
  return new (std::nothrow) CKDisplacementMapOp(byteOf(m_nXChannelSelector), byteOf(m_nYChannelSelector), m_dScale);
}

CKImageOp* CKGaussianBlurRecord::CreateOperator() const {
  // The constructor applies the same fallback; it is done here first so that the checks see the
  // deviation really used.
  const double dY = std::fabs(m_dStdDeviationY) < 1e-6 ? m_dStdDeviationX : m_dStdDeviationY;
  // The negated comparison refuses NaN as well as negative values.
  if (!(m_dStdDeviationX >= 0.0 && dY >= 0.0) || !std::isfinite(m_dStdDeviationX) || !std::isfinite(dY))
    return nullptr;
  return new (std::nothrow) CKGaussianBlurOp(m_dStdDeviationX, dY);
}

CKImageOp* CKMorphologyRecord::CreateOperator() const {
  if (m_nOperator != keMorphologyDilate && m_nOperator != keMorphologyErode) return nullptr;
  // A radius Y near 0 takes X, so radii 3 and 0 act as 3 and 3.
  const double dY = std::fabs(m_dRadiusY) < 1e-6 ? m_dRadiusX : m_dRadiusY;
  if (!(m_dRadiusX >= 0.0 && dY >= 0.0) || !std::isfinite(m_dRadiusX) || !std::isfinite(dY)) return nullptr;
  return new (std::nothrow) CKMorphologyOp(m_nOperator == keMorphologyDilate, m_dRadiusX, dY);
}

CKImageOp* CKOffsetRecord::CreateOperator() const {
  if (!std::isfinite(m_dDx) || !std::isfinite(m_dDy)) return nullptr;
  return new (std::nothrow) CKOffsetOp(m_dDx, m_dDy);
}

CKImageOp* CKTileRecord::CreateOperator() const { return new (std::nothrow) CKTileOp(1.0); }

// Sources
// =======

CKImageOp* CKFloodRecord::CreateOperator() const {
  // Byte 0 ends up lowest: bytes 10, 20, 30, FF (hex) give FF302010. Each byte is widened to
  // unsigned first, as 255 shifted by 24 does not fit a signed int.
  const std::uint32_t nColor = static_cast<std::uint32_t>(m_floodColor[3]) << 24 |
                               static_cast<std::uint32_t>(m_floodColor[2]) << 16 |
                               static_cast<std::uint32_t>(m_floodColor[1]) << 8 | m_floodColor[0];
  return new (std::nothrow) CKFloodOp(nColor);
}

CKImageOp* CKImageRecord::CreateOperator() const {
  CKImageSourceOp* pOp = new (std::nothrow) CKImageSourceOp;
  // SetImage takes a non-const reference, hence the cast in this const method. If it fails, the
  // operator is deleted here, as nobody else holds it yet.
  if (pOp && !pOp->SetImage(const_cast<CRowIterator&>(m_image))) {
    delete pOp;
    return nullptr;
  }
  return pOp;
}

CKImageOp* CKTurbulenceRecord::CreateOperator() const {
  if (!std::isfinite(m_dBaseFrequencyX) || !std::isfinite(m_dBaseFrequencyY) || !std::isfinite(m_dSeed)) return nullptr;
  // Limited before the conversion, because a double outside the int range has no defined result: a
  // seed of 3e9 becomes 2147483647. Fractions round to nearest, so 2.7 becomes 3.
  const double dSeed = std::nearbyint(std::fmax(-2147483647.0, std::fmin(2147483647.0, m_dSeed)));
  return new (std::nothrow) CKTurbulenceOp(m_dBaseFrequencyX, m_dBaseFrequencyY, m_nNumOctaves, m_nType == keFractalNoise,
                                           static_cast<int>(dSeed), m_nStitchTiles == keStitch);
}

// Lighting
// ========

CKImageOp* CKDiffuseLightingRecord::CreateOperator() const { return new (std::nothrow) CKLightingOp(false, m_lighting); }
// Diffuse and specular share one operator class and differ only in this flag.
CKImageOp* CKSpecularLightingRecord::CreateOperator() const { return new (std::nothrow) CKLightingOp(true, m_lighting); }
