#include "raster/filter/EffectRecords.h"

#include <new>

#include "pixel/rowops/CKRowOp.h"
#include "raster/filter/ColorOps.h"
#include "raster/filter/CompositeOps.h"

CKEffectRecord::CKEffectRecord(KFilterPrimitiveKind kind) : m_nKind(kind) {
  m_subregion.top = 0.0;
  m_subregion.left = 0.0;
  m_subregion.right = 1.0;
  m_subregion.bottom = 1.0;
}

CKConvolveMatrixRecord::CKConvolveMatrixRecord() : CKEffectRecord(keFeConvolveMatrix), m_dKernelMatrix{} {
  m_dKernelMatrix[4] = 1.0;
}

// Compositing
// ===========

CKImageOp* CKBlendRecord::CreateOperator() const {
  const int nMode = (m_nMode >= keBlendModeNormal && m_nMode <= keBlendModeLighten) ? m_nMode : CKBlendOp::kNoBlend;
  return new (std::nothrow) CKBlendOp(nMode);
}

CKImageOp* CKCompositeRecord::CreateOperator() const {
  // The keRoRowBlend modes of over, in, atop, out and xor.
  static const int kModes[5] = {keBlendOver2, keBlendIn, keBlendAtop, keBlendOut, keBlendXor};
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
  if (!BuildColorMatrix(matrix, m_nType, m_dValues, m_nValueCount)) return nullptr;
  return new (std::nothrow) CKColorMatrixOp(matrix);
}

CKImageOp* CKComponentTransferRecord::CreateOperator() const {
  const CKTransferFunction* functions[4] = {&m_funcR, &m_funcG, &m_funcB, &m_funcA};
  std::uint8_t tables[4][256];
  const std::uint8_t* pTables[4] = {nullptr, nullptr, nullptr, nullptr};
  for (int i = 0; i < 4; ++i) {
    bool bIdentity = false;
    if (BuildTransferTable(tables[i], *functions[i], &bIdentity)) pTables[i] = tables[i];
    else if (!bIdentity) return nullptr;
  }
  CKComponentTransferOp* pOp = new (std::nothrow) CKComponentTransferOp(pTables[0], pTables[1], pTables[2], pTables[3]);
  if (pOp && !pOp->IsComplete()) {
    delete pOp;
    return nullptr;
  }
  return pOp;
}

// Primitives whose operators are not built yet
// ============================================

CKImageOp* CKConvolveMatrixRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKDiffuseLightingRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKDisplacementMapRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKFloodRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKGaussianBlurRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKImageRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKMorphologyRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKOffsetRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKSpecularLightingRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKTileRecord::CreateOperator() const { return nullptr; }
CKImageOp* CKTurbulenceRecord::CreateOperator() const { return nullptr; }
