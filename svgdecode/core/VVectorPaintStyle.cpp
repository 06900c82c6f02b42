/*
 * Previews a paint server by building a temporary rectangle element, filling it with the server
 * and sending it through the normal element render path. RenderPreview gets the area from
 * GetPreviewBounds and hands it to KRenderPaintSwatch, which uses AddNewValue to give the
 * rectangle its size and fill before rendering it.
 */
#include "svgdecode/core/VVectorPaintStyle.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypes.h"

#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"

namespace {
constexpr VectorValueType kLengthValueType = 65;
constexpr VectorValueType kPaintValueType = 78;
constexpr int kPercentUnit = 9;

// Adds a property with a new value of the type to the element (kind 0); the value is handed
// back for setting, null when no value class serves the type.
template <class TValue>
TComPtr<TValue> AddNewValue(VIVectorObject* pElement, int nAttributeId, VectorValueType nType) {
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, nAttributeId);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, nType);
  TComPtr<TValue> typed;
  typed.QueryFrom(value.Get());
  // Checked before anything is attached, so a failure leaves the element without a half-made
  // property.
  if (!property || !typed) return {};
  // The caller fills in the value after this, so the property and the returned pointer have to
  // share one object.
  property->SetValue(value.Get());
  pElement->AddProperty(property.Get(), kPropertyKindAttribute);
  return typed;
}

}  // namespace

// Out of line: inlined into a most-derived constructor, the virtual-base adjustments make
// GCC warn about bounds that are in fact fine.
VVectorPaintStyle::VVectorPaintStyle() = default;
VVectorPaintStyle::~VVectorPaintStyle() = default;

HRESULT VVectorPaintStyle::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorTransformableObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorPaintStyle, VIVectorRenderPreview>(this, riid, ppv);
}

bool VVectorPaintStyle::GetPreviewBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int,
                                         int) {
  bounds.top = 0;
  bounds.left = 0;
  bounds.right = 100.0;
  bounds.bottom = 100.0;
  // Without a world there is nothing to take a percentage of, so the 100 by 100 square stands. A
  // 640 by 480 viewport gives (0, 0)-(640, 480); the last argument picks width (0) or height (1).
  if (CVectorKelmWorld* pWorld = pEngine ? pEngine->GetWorld() : nullptr) {
    bounds.right = pWorld->GetUnitContext().ToUserUnits(100.0, kPercentUnit, 0);
    bounds.bottom = pWorld->GetUnitContext().ToUserUnits(100.0, kPercentUnit, 1);
  }
  return true;
}

// Only the size of the bounds counts: x from 10 to 60 gives a width of 50, drawn from the origin.
// The answer is kResultOk even when the rectangle cannot be rendered, and Render's own result is
// dropped.
int KRenderPaintSwatch(VIVectorPaintStyle* pServer, const CKRect& bounds, VVectorRenderEngine* pEngine) {
  TComPtr<VIVectorObject> rect;
  CreateVectorObject(rect, kTypeRect);
  TComPtr<VIVectorRender> render;
  render.QueryFrom(rect.Get());
  if (!render) return kResultOk;
  if (auto width = AddNewValue<VIVectorLengthValue>(rect.Get(), kAttrWidth, kLengthValueType))
    width->SetLength(bounds.right - bounds.left, 0);
  if (auto height = AddNewValue<VIVectorLengthValue>(rect.Get(), kAttrHeight, kLengthValueType))
    height->SetLength(bounds.bottom - bounds.top, 0);
  if (auto fill = AddNewValue<VIVectorPaintStyleValue>(rect.Get(), kAttrFill, kPaintValueType))
    fill->SetPaint(pServer);
  render->Render(pEngine, 1);
  return kResultOk;
}

int VVectorPaintStyle::RenderPreview(VVectorRenderEngine* pEngine) {
  CKRect bounds;
  GetPreviewBounds(bounds, pEngine, 2, 1);
  return KRenderPaintSwatch(this, bounds, pEngine);
}
