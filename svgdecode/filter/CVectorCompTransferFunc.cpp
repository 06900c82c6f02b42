/*
 * Fills one channel of a component-transfer record from the attributes of a transfer-function
 * element. The element's type selects the channel, and its "type" attribute selects which
 * parameters are read into the shared value array. The record may already hold an earlier function
 * of the same channel, so what is left unwritten stays in effect.
 */
#include "svgdecode/filter/CVectorCompTransferFunc.h"

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorFeComponentTransferModeValue.h"

HRESULT CVectorCompTransferFunc::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorCompTransferFunc>(this, riid, ppv);
}

void CVectorCompTransferFunc::FillTransferFunction(CKComponentTransferRecord& record) {
  CKTransferFunction* pFunction = nullptr;
  // GetType is virtual, so this one body serves the four channel elements; the base type ends in
  // the default branch and leaves the record untouched.
  switch (GetType()) {
    case kTypeFeFuncR: pFunction = &record.m_funcR; break;
    case kTypeFeFuncG: pFunction = &record.m_funcG; break;
    case kTypeFeFuncB: pFunction = &record.m_funcB; break;
    case kTypeFeFuncA: pFunction = &record.m_funcA; break;
    default: return;
  }
  CKTransferFunction& f = *pFunction;
  if (!filter_p::ReadCode<VIVectorFeComponentTransferModeValue>(this, kAttrType, f.m_nType)) return;
  struct SSlot { int nAttributeId; double dInitial; };
  static const SSlot kLinear[] = {{kAttrSlope, 1.0}, {kAttrIntercept, 0.0}};
  static const SSlot kGamma[] = {{kAttrAmplitude, 1.0}, {kAttrExponent, 1.0}, {kAttrOffset, 0.0}};
  auto readSlots = [&](const SSlot* pSlots, int nSlots) {
    for (int i = 0; i < nSlots; ++i) {
      // The initial value is written before the read, so a missing attribute cannot keep a number
      // from an earlier function. A linear function with slope 2 and no intercept gives the values
      // 2 and 0 and a count of 2.
      f.m_dValues[i] = pSlots[i].dInitial;
      filter_p::ReadReal(this, pSlots[i].nAttributeId, f.m_dValues[i]);
    }
    f.m_nCount = nSlots;
  };
  switch (f.m_nType) {
    case keTransferLinear: readSlots(kLinear, 2); break;
    case keTransferGamma: readSlots(kGamma, 3); break;
    case keTransferTable:
    case keTransferDiscrete: {
      const int nCount = filter_p::ReadNumbers(this, kAttrTableValues, f.m_dValues, CKTransferFunction::kMaxValues);
      // A count of 0 passes this test and is stored; a negative one leaves the count alone.
      if (nCount >= 0) f.m_nCount = nCount;
      break;
    }
    default:
      break;
  }
}
