/*
 * Chooses which child of a switch is drawn by testing conditional attributes. RenderSelectedChild
 * applies PassesConditions first to the switch itself and then to its children in order, and stops
 * after the first one it renders.
 */
#include "svgdecode/elements/CVectorSwitch.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorSwitchRequiredFeaturesValue.h"
#include "svgdecode/values/CVectorSwitchSystemLanguageValue.h"

namespace {

// The keyword code that passes a test: "org.w3c.svg.static", "en".
constexpr int kPassingCode = 2;

// Passes when the attribute is absent or its value answers TValue with the passing code.
template <class TValue>
bool PassesKeywordTest(VIVectorObject* pElement, int nAttributeId) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (!property) return true;
  TComPtr<TValue> value = KQueryCurrentValue<TValue>(property.Get());
  // A property that is present but has no value of type TValue fails the test, unlike an absent
  // one.
  return value && value->GetValue() == kPassingCode;
}

}  // namespace

HRESULT CVectorSwitch::QueryInterface(REFIID riid, void** ppv) {
  if (CVectorGroup::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorSwitch>(this, riid, ppv);
}

bool CVectorSwitch::PassesConditions(VIVectorObject* pElement) {
  if (!pElement) return false;
  if (!PassesKeywordTest<VIVectorSwitchRequiredFeaturesValue>(pElement, kAttrRequiredFeatures))
    return false;
  if (pElement->FindProperty(kAttrRequiredExtensions, kPropertyKindAll)) return false;
  return PassesKeywordTest<VIVectorSwitchSystemLanguageValue>(pElement, kAttrSystemLanguage);
}

int CVectorSwitch::RenderSelectedChild(VVectorRenderEngine* pEngine, bool) {
  VIVectorObject* pSelf = AsObject();
  // Failing its own conditions is not an error: the switch draws nothing and reports kResultOk.
  if (!PassesConditions(pSelf)) return kResultOk;
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    TComPtr<VIVectorRender> render;
    render.QueryFrom(child.Get());
    // A child that cannot be rendered is passed over without using up the choice. If child 0 is
    // such a node and children 1 and 2 both pass, child 1 is drawn and child 2 is not.
    if (!render || !PassesConditions(child.Get())) continue;
    TComPtr<VIVectorObject> parent;
    child->GetParent(parent);
    render->Render(pEngine, parent.Get() == pSelf ? 1 : 2);
    break;
  }
  return kResultOk;
}
