#include "svgdecode/text/CVectorText.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/text/TextPositions_p.h"
#include "svgdecode/values/CVectorTextAnchorValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// SetTextAnchor could make no property or text-anchor value.
constexpr int kResultNoAnchorValue = 106;

}  // namespace

HRESULT CVectorText::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorText, VIVectorTextNode>(this, riid, ppv);
}

void CVectorText::SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) {
  KSetTextPositionMoving(this, x, y, nIndex, pOverrides);
}

int CVectorText::GetTextAnchor(int& nCode, bool bInherited) {
  nCode = kTextAnchorStart;
  try {
    TComPtr<VIVectorProperty> property = FindProperty(kAttrTextAnchor, kPropertyKindAll);
    // The ancestors' own sets, nearest first.
    for (TComPtr<VIVectorObject> ancestor = GetParentObject(); !property && bInherited && ancestor;) {
      property = ancestor->FindProperty(kAttrTextAnchor, kPropertyKindAll);
      TComPtr<VIVectorObject> parent;
      ancestor->GetParent(parent);
      ancestor = parent;
    }
    if (TComPtr<VIVectorTextAnchorValue> value =
            KQueryPropertyValue<VIVectorTextAnchorValue>(property.Get()))
      nCode = value->GetValue();
    return kResultOk;
  } catch (...) {
    return kResultFailed;
  }
}

int CVectorText::SetTextAnchor(int nCode, VIVectorProperties* pOverrides) {
  try {
    TComPtr<VIVectorProperty> property = FindProperty(kAttrTextAnchor, kPropertyKindAll);
    if (!property) property = GetOrCreateProperty(kAttrTextAnchor, kPropertyKindAll, pOverrides);
    if (!property) return kResultNoAnchorValue;
    TComPtr<VIVectorValue> value;
    property->GetValue(value);
    if (!value) CreateVectorValue(value, CVectorTextAnchorValue::kTypeId);
    if (!value) return kResultNoAnchorValue;
    property->SetValue(value.Get());
    TComPtr<VIVectorTextAnchorValue> anchor;
    anchor.QueryFrom(value.Get());
    if (!anchor) return kResultNoAnchorValue;
    anchor->SetValue(nCode);
    return kResultOk;
  } catch (...) {
    return kResultFailed;
  }
}

int CVectorText::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  TComPtr<VIVectorText> self;
  self.QueryFrom(static_cast<VIVectorText*>(this));
  if (pEngine && self) pEngine->DrawText(self.Get());
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}
