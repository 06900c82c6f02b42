/*
 * Builds the records of the primitives that blur, reshape, convolve, move, tile or displace an
 * image. Each method allocates its record and overwrites the constructed defaults with the
 * attributes that can be read. The convolution alone also checks its input: order and kernel must
 * agree before the divisor can be derived, and a mismatch gives null just as a failed allocation
 * does.
 */
#include "svgdecode/filter/CVectorFeSpatial.h"

#include <cmath>
#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorFeConvolveMatrixEdgeModeValue.h"
#include "svgdecode/values/CVectorFeDisplacementMapChSelectorValue.h"
#include "svgdecode/values/CVectorFeMorphologyOpValue.h"

CKEffectRecord* CVectorFeGaussianBlur::CreateEffectRecord() {
  CKGaussianBlurRecord* pRecord = new (std::nothrow) CKGaussianBlurRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadPair(this, kAttrStdDeviation, pRecord->m_dStdDeviationX, pRecord->m_dStdDeviationY);
  return pRecord;
}

CKEffectRecord* CVectorFeMorphology::CreateEffectRecord() {
  CKMorphologyRecord* pRecord = new (std::nothrow) CKMorphologyRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadCode<VIVectorFeMorphologyOpValue>(this, kAttrOperator, pRecord->m_nOperator);
  if (filter_p::ReadPair(this, kAttrRadius, pRecord->m_dRadiusX, pRecord->m_dRadiusY)) {
    // Radii are cut to whole numbers toward zero, so 2.9 becomes 2 and 0.9 becomes 0.
    pRecord->m_dRadiusX = std::trunc(pRecord->m_dRadiusX);
    pRecord->m_dRadiusY = std::trunc(pRecord->m_dRadiusY);
  }
  return pRecord;
}

CKEffectRecord* CVectorFeConvolveMatrix::CreateEffectRecord() {
  CKConvolveMatrixRecord* pRecord = new (std::nothrow) CKConvolveMatrixRecord;
  if (!pRecord) return nullptr;
  pRecord->m_nOrderX = pRecord->m_nOrderY = 3;
  // The pair is read as reals and converted afterwards, so that the range can be tested before the
  // cast to int.
  double dOrderX = 3.0, dOrderY = 3.0;
  if (filter_p::ReadPair(this, kAttrOrder, dOrderX, dOrderY)) {
    // Orders outside the int range stay out of range for the record to refuse.
    auto order = [](double d) { return d >= -1.0 && d <= 65536.0 ? static_cast<int>(d) : 0; };
    // A fraction is cut off, so 3.7 gives 3. A value such as 70000, or a NaN, fails the range test
    // and gives 0.
    pRecord->m_nOrderX = order(dOrderX);
    pRecord->m_nOrderY = order(dOrderY);
  }
  const int nCount =
      filter_p::ReadNumbers(this, kAttrKernelMatrix, pRecord->m_dKernelMatrix, CKConvolveMatrixRecord::kMaxKernel);
  // The kernel holds exactly orderX x orderY numbers (without a kernelMatrix, the default 3 x 3
  // one): a list of another length would leave weights unread or read stale ones.
  const long long nOrderY = pRecord->m_nOrderY == -1 ? pRecord->m_nOrderX : pRecord->m_nOrderY;
  // An orderY of -1 stands for orderX, so 5 and -1 need 25 numbers. The product is formed in 64
  // bits because 65536 x 65536 would overflow an int.
  const long long nNeeded = static_cast<long long>(pRecord->m_nOrderX) * nOrderY;
  // Eight numbers for a 3 x 3 order are refused, and so is an order of 5 x 5 without a list, since
  // the default kernel has 9 weights. The test also keeps the summing loop below inside the kernel
  // array, so it must stay ahead of it.
  if (nCount > CKConvolveMatrixRecord::kMaxKernel || (nCount > 0 ? nCount != nNeeded : nNeeded != 9)) {
    // The record has not been handed to the caller yet, so it must be freed here.
    delete pRecord;
    return nullptr;
  }
  if (!filter_p::ReadNumber(this, kAttrDivisor, pRecord->m_dDivisor)) {
    // Without a divisor the weights are divided by their sum, or by 1 when they sum to 0.
    double dSum = 0.0;
    for (long long i = 0; i < nNeeded; ++i) dSum += pRecord->m_dKernelMatrix[i];
    // Nine weights of 1 give a divisor of 9. An edge kernel with 4 in the middle and four
    // neighbours of -1 sums to 0 and gets 1, which avoids a division by zero.
    pRecord->m_dDivisor = dSum == 0.0 ? 1.0 : dSum;
  }
  filter_p::ReadNumber(this, kAttrBias, pRecord->m_dBias);
  filter_p::ReadInteger(this, kAttrTargetX, pRecord->m_nTargetX);
  filter_p::ReadInteger(this, kAttrTargetY, pRecord->m_nTargetY);
  filter_p::ReadCode<VIVectorFeConvolveMatrixEdgeModeValue>(this, kAttrEdgeMode, pRecord->m_nEdgeMode);
  filter_p::ReadPair(this, kAttrKernelUnitLength, pRecord->m_dKernelUnitLengthX, pRecord->m_dKernelUnitLengthY);
  bool bPreserve = false;
  // The flag is read into a local bool and stored as 1 or 0; when the attribute is missing the
  // record's own value stays.
  if (filter_p::ReadBool(this, kAttrPreserveAlpha, bPreserve)) pRecord->m_bPreserveAlpha = bPreserve ? 1 : 0;
  return pRecord;
}

// The two offsets are read separately, so one can be given without the other.
CKEffectRecord* CVectorFeOffset::CreateEffectRecord() {
  CKOffsetRecord* pRecord = new (std::nothrow) CKOffsetRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadNumber(this, kAttrDx, pRecord->m_dDx);
  filter_p::ReadNumber(this, kAttrDy, pRecord->m_dDy);
  return pRecord;
}

// No attribute is read for a tile; the result is null when the allocation fails.
CKEffectRecord* CVectorFeTile::CreateEffectRecord() { return new (std::nothrow) CKTileRecord; }

CKEffectRecord* CVectorFeDisplacementMap::CreateEffectRecord() {
  CKDisplacementMapRecord* pRecord = new (std::nothrow) CKDisplacementMapRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadNumber(this, kAttrScale, pRecord->m_dScale);
  // Both selectors are read through the same value type, so they share one set of channel codes,
  // and a missing one does not affect the other.
  filter_p::ReadCode<VIVectorFeDisplacementMapChSelectorValue>(this, kAttrXChannelSelector,
                                                               pRecord->m_nXChannelSelector);
  filter_p::ReadCode<VIVectorFeDisplacementMapChSelectorValue>(this, kAttrYChannelSelector,
                                                               pRecord->m_nYChannelSelector);
  return pRecord;
}
