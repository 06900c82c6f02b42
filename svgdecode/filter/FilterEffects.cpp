#include "svgdecode/filter/FilterEffects.h"

#include <atomic>
#include <cmath>
#include <string>
#include <memory>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorUnitSpaceValue.h"

namespace {

constexpr int kObjectBoundingBox = 2;

// A number with its percent flag, from a coordinate or a length value.
struct SRegionLength {
  double dValue;
  bool bPercent;
};

// Reads the length when the element has it; false (out unchanged) when it does not.
bool ReadRegionLength(VIVectorObject* pFilter, int nAttributeId, SRegionLength& out) {
  double dValue = 0.0;
  int nUnit = 0;
  if (TComPtr<VIVectorCoordinateValue> c = filter_p::FindValue<VIVectorCoordinateValue>(pFilter, nAttributeId)) {
    c->GetLength(dValue, nUnit);
  } else if (TComPtr<VIVectorLengthValue> l = filter_p::FindValue<VIVectorLengthValue>(pFilter, nAttributeId)) {
    l->GetLength(dValue, nUnit);
  } else {
    return false;
  }
  out = SRegionLength{dValue, nUnit == kUnitPercent};
  return true;
}

// Where a filter's primitives measure: primitiveUnits and the element's box in user space.
struct SPrimitiveSpace {
  bool bBoundingBox = false;
  CKRect box;
  const CVectorUnitContext* pUnits = nullptr;
};

// Hands the executor the x, y, width and height the primitive gives, in user units.
void SetPrimitiveSubregion(CKFilterExecutor& executor, VIVectorObject* pPrimitive, const SPrimitiveSpace& space) {
  static const int kAttributes[4] = {kAttrX, kAttrY, kAttrWidth, kAttrHeight};
  double xywh[4] = {0.0, 0.0, 0.0, 0.0};
  unsigned nGiven = 0;
  const double bw = space.box.right - space.box.left, bh = space.box.bottom - space.box.top;
  for (int i = 0; i < 4; ++i) {
    SRegionLength l{0.0, false};
    if (!ReadRegionLength(pPrimitive, kAttributes[i], l)) continue;
    const int nAxis = i % 2;
    double v = l.dValue;
    if (space.bBoundingBox) {
      // Fractions (or percentages) of the box; x and y from its corner.
      const double f = l.bPercent ? v * 0.01 : v;
      v = f * (nAxis == 0 ? bw : bh);
      if (i < 2) v += nAxis == 0 ? space.box.left : space.box.top;
    } else if (l.bPercent) {
      if (!space.pUnits) continue;
      v = space.pUnits->ToUserUnits(v, kUnitPercent, nAxis);
    }
    xywh[i] = v;
    nGiven |= 1u << i;
  }
  executor.SetPrimitiveSubregion(xywh, nGiven);
}

// Light positions in bounding-box units are fractions of the box; z scales by the box's
// normalised diagonal.
void LightsToUserSpace(CKEffectRecord& record, const SPrimitiveSpace& space) {
  if (!space.bBoundingBox) return;
  if (record.m_nKind != keFeDiffuseLighting && record.m_nKind != keFeSpecularLighting) return;
  LightingParams& lp = static_cast<CKLightingRecord&>(record).m_lighting;
  const double bw = space.box.right - space.box.left, bh = space.box.bottom - space.box.top;
  const double diagonal = std::sqrt((bw * bw + bh * bh) / 2.0);
  lp.m_dX = space.box.left + lp.m_dX * bw;
  lp.m_dY = space.box.top + lp.m_dY * bh;
  lp.m_dZ *= diagonal;
  lp.m_dPointsAtX = space.box.left + lp.m_dPointsAtX * bw;
  lp.m_dPointsAtY = space.box.top + lp.m_dPointsAtY * bh;
  lp.m_dPointsAtZ *= diagonal;
}

// Colours given in the document are sRGB; a filter that runs in linear light takes them there.
void ToLinearColours(CKEffectRecord& record) {
  const std::uint8_t* pTable = GetSrgbToLinearTable();
  std::uint8_t* pColour = nullptr;
  if (record.m_nKind == keFeFlood) pColour = static_cast<CKFloodRecord&>(record).m_floodColor;
  if (record.m_nKind == keFeDiffuseLighting || record.m_nKind == keFeSpecularLighting)
    pColour = static_cast<CKLightingRecord&>(record).m_lighting.m_lightingColor;
  if (pColour)
    for (int i = 0; i < 3; ++i) pColour[i] = pTable[pColour[i]];
}

void AddRecord(CKFilterExecutor& executor, const CKEffectRecord& record, const CString& strResult,
               const CString& strIn, const CString& strIn2) {
  // A refused primitive is left out; what a later reference to it yields is the executor's.
  executor.AddPrimitive(&record, strResult, strIn, strIn2);
}

}  // namespace

void ReadPrimitiveNames(VIVectorObject* pPrimitive, CString& strResult, CString& strIn, CString& strIn2) {
  strResult = filter_p::ReadString(pPrimitive, kAttrResult);
  strIn = filter_p::ReadInput(pPrimitive, kAttrIn);
  strIn2 = filter_p::ReadInput(pPrimitive, kAttrIn2);
}

int AddFilterPrimitives(CKFilterExecutor& executor, VIVectorObject* pFilter, double dOpacity, VFeImageSource* pImages,
                        const CKRect* pUserBox, const CVectorUnitContext* pUnits) {
  // The opacity step runs the whole graph without the linear-light conversion; the primitives
  // added before it are told so.
  const bool bOpacity = std::fabs(dOpacity - 1.0) >= 1e-6;
  if (bOpacity) executor.SetColorInterpolation(0);
  const bool bLinear = executor.GetColorInterpolation() == 1;
  const int nCount = pFilter ? pFilter->GetChildCount() : 0;
  SPrimitiveSpace space;
  space.pUnits = pUnits;
  if (pFilter) {
    int nUnits = 0;
    filter_p::ReadCode<VIVectorUnitSpaceValue>(pFilter, kAttrPrimitiveUnits, nUnits);
    // Without an element's box, bounding-box units have nothing to measure against.
    space.bBoundingBox = nUnits == kObjectBoundingBox && pUserBox;
    if (pUserBox) space.box = *pUserBox;
  }
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    pFilter->GetChildAt(child, i);
    TComPtr<VIVectorFilterPrimitive> primitive;
    primitive.QueryFrom(child.Get());
    if (!child || !primitive) continue;
    const EVObjectType nType = child->GetTypeId();
    SetPrimitiveSubregion(executor, child.Get(), space);
    if (nType == kTypeFeImage) {
      if (pImages) pImages->AddFeImage(executor, child.Get());
    } else if (nType == kTypeFeMerge) {
      AddMergePrimitives(executor, primitive.Get());
    } else {
      std::unique_ptr<CKEffectRecord> record(primitive->CreateEffectRecord());
      if (!record) continue;
      if (bLinear) ToLinearColours(*record);
      LightsToUserSpace(*record, space);
      CString strResult, strIn, strIn2;
      ReadPrimitiveNames(child.Get(), strResult, strIn, strIn2);
      AddRecord(executor, *record, strResult, strIn, strIn2);
    }
  }
  const double none[4] = {0.0, 0.0, 0.0, 0.0};
  executor.SetPrimitiveSubregion(none, 0);
  if (bOpacity) {
    std::unique_ptr<CKComponentTransferRecord> opacity(new (std::nothrow) CKComponentTransferRecord);
    if (!opacity) return kResultOk;  // the group opacity is dropped for this render
    opacity->m_funcA.m_nType = keTransferLinear;
    opacity->m_funcA.m_nCount = 2;
    opacity->m_funcA.m_dValues[0] = dOpacity;
    opacity->m_funcA.m_dValues[1] = 0.0;
    AddRecord(executor, *opacity, "", "", "");
  }
  return kResultOk;
}

namespace {
constexpr int kMergeNameLimit = 200;
std::atomic<unsigned long long> s_nMergeLinks{0};
}  // namespace

int AddMergePrimitives(CKFilterExecutor& executor, VIVectorFilterPrimitive* pMerge) {
  TComPtr<VIVectorObject> merge;
  merge.QueryFrom(pMerge);
  if (!merge) return kResultOk;
  const int n = merge->GetChildCount();
  auto nodeAt = [&](int i) {
    TComPtr<VIVectorObject> child;
    merge->GetChildAt(child, i);
    return (child && child->GetTypeId() == kTypeFeMergeNode) ? child : TComPtr<VIVectorObject>();
  };
  int k = n - 1;
  while (k >= 1 && !nodeAt(k)) --k;
  if (k < 1) return kResultOk;
  int nFirst = 0;
  while (nFirst < k && !nodeAt(nFirst)) ++nFirst;
  CString strAccumulated = filter_p::ReadInput(nodeAt(k).Get(), kAttrIn);
  const CString strOwnResult = filter_p::ReadString(merge.Get(), kAttrResult);
  for (int d = k - 1; d >= 0; --d) {
    TComPtr<VIVectorObject> node = nodeAt(d);
    if (!node) continue;
    const CString strNodeIn = filter_p::ReadInput(node.Get(), kAttrIn);
    // The name spells the inputs out while it is short; a long chain numbers its links
    // instead, so that the names of n nodes take space in proportion to n.
    CString strName = strAccumulated.GetLength() + strNodeIn.GetLength() <= kMergeNameLimit
                          ? "MergeNode" + strAccumulated + strNodeIn
                          : "MergeNode#" + CString(std::to_string(++s_nMergeLinks).c_str());
    if (d == nFirst && !strOwnResult.IsEmpty()) strName = strOwnResult;
    std::unique_ptr<CKEffectRecord> record(pMerge->CreateEffectRecord());
    if (record) AddRecord(executor, *record, strName, strAccumulated, strNodeIn);
    strAccumulated = strName;
  }
  return kResultOk;
}

int ComputeFilterRegion(VIVectorObject* pFilter, VIVectorRender* pObject, VVectorRenderEngine* pEngine,
                        const CVectorUnitContext& units, CKRect& out, const CKMatrix3x3* pUserToBounds) {
  if (!pFilter) {
    if (pObject) pObject->GetBounds(out, pEngine, 0, 1);
    return kResultOk;
  }
  if (!pObject) return KMakeError(kResultBadArgument);
  SRegionLength x{-10.0, true}, y{-10.0, true}, w{120.0, true}, h{120.0, true};
  ReadRegionLength(pFilter, kAttrX, x);
  ReadRegionLength(pFilter, kAttrY, y);
  ReadRegionLength(pFilter, kAttrWidth, w);
  ReadRegionLength(pFilter, kAttrHeight, h);
  int nUnits = kObjectBoundingBox;
  filter_p::ReadCode<VIVectorUnitSpaceValue>(pFilter, kAttrFilterUnits, nUnits);
  double left, top, right, bottom;
  if (nUnits == kObjectBoundingBox) {
    CKRect bounds;
    pObject->GetBounds(bounds, pEngine, 0, 0);
    const double bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
    auto fraction = [](const SRegionLength& l) { return l.bPercent ? l.dValue * 0.01 : l.dValue; };
    left = bounds.left + bw * fraction(x);
    top = bounds.top + bh * fraction(y);
    right = left + bw * fraction(w);
    bottom = top + bh * fraction(h);
  } else {
    auto user = [&](const SRegionLength& l, int nAxis) {
      return l.bPercent ? units.ToUserUnits(l.dValue, kUnitPercent, nAxis) : l.dValue;
    };
    left = user(x, 0);
    top = user(y, 1);
    right = left + user(w, 0);
    bottom = top + user(h, 1);
  }
  out.top = top;
  out.left = left;
  out.right = right;
  out.bottom = bottom;
  if (nUnits != kObjectBoundingBox && pUserToBounds) pUserToBounds->TransformDRect(out);
  return kResultOk;
}
