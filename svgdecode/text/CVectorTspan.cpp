#include "svgdecode/text/CVectorTspan.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/text/TextPositions_p.h"

void VVectorTspanContent::SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) {
  KSetTextPositionAppending(this, x, y, nIndex, pOverrides);
}

void VVectorTspanContent::GetFirstDx(double& out) {
  out = 0;
  KReadShift(this, kAttrDx, 0, 0, out);
}

void VVectorTspanContent::GetFirstDy(double& out) {
  out = 0;
  KReadShift(this, kAttrDy, 1, 0, out);
}

HRESULT CVectorTspan::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode, VIVectorTspan>(this, riid, ppv);
}

HRESULT CVectorTref::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode, VIVectorTref>(this, riid, ppv);
}

int CVectorTspan::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  TComPtr<VIVectorTspan> self;
  self.QueryFrom(static_cast<VIVectorTspan*>(this));
  if (pEngine && self) pEngine->DrawTspan(self.Get());
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

int CVectorTref::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  TComPtr<VIVectorTref> self;
  self.QueryFrom(static_cast<VIVectorTref*>(this));
  if (pEngine && self) pEngine->DrawTref(self.Get());
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}
