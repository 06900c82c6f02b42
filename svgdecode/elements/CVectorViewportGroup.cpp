/*
 * Reads a viewport's position, size and viewBox from the element's properties and turns them into
 * the matrix that places its content. Reads go through FindProperty, writes through BaseValue.
 * Units are resolved in a CVectorUnitContext, either handed in by the caller or built from the
 * parent by MakeContext. GetTransformInContext and ApplyFontSize belong together: the first maps
 * the content, the second gives descendants their viewport size, and both take the viewBox from
 * GetViewBox.
 */
#include "svgdecode/elements/CVectorViewportGroup.h"

#include <cmath>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

constexpr int kAxisHorizontal = 0;
constexpr int kAxisVertical = 1;
// Scale factors below this are not applied.
constexpr double kMinScale = 1e-6;

// The base value of the attribute (list 0) as TValue, created with a new value of nValueType
// when the property or its value is missing.
template <class TValue>
TComPtr<TValue> BaseValue(VIVectorProperties* pElement, int nAttributeId, VectorValueType nValueType) {
  TComPtr<VIVectorProperty> property = pElement->GetProperty(nAttributeId, kPropertyKindAttribute);
  if (!property) return {};
  // A value that is not a TValue gives null here too, so it is replaced below by a fresh one.
  TComPtr<TValue> value = KQueryPropertyValue<TValue>(property.Get());
  if (value) return value;
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, nValueType);
  value.QueryFrom(created.Get());
  // The new value is stored only once it has answered as a TValue, so a failed creation leaves the
  // property's value as it was.
  if (value) property->SetValue(created.Get());
  return value;
}

}  // namespace

HRESULT CVectorViewportGroup::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorViewportGroup>(this, riid, ppv);
}

// The output is reset first, so a caller that ignores the result reads a default length and not an
// older one.
bool CVectorViewportGroup::ReadLength(int nAttributeId, CKLength& out) {
  out = CKLength();
  TComPtr<VIVectorLengthValue> length =
      KQueryCurrentValue<VIVectorLengthValue>(FindProperty(nAttributeId, kPropertyKindAll).Get());
  if (!length) return false;
  length->GetLength(out);
  return true;
}

void CVectorViewportGroup::MakeContext(CVectorUnitContext& context) {
  context = CVectorUnitContext();
  if (TComPtr<VIVectorObject> parent = GetParentObject()) parent->ApplyInheritedFontSize(context);
}

// CVectorViewportGroup - Viewport attributes
// ============================================

bool CVectorViewportGroup::GetWidth(CKLength& out) { return ReadLength(kAttrWidth, out); }

bool CVectorViewportGroup::GetHeight(CKLength& out) { return ReadLength(kAttrHeight, out); }

void CVectorViewportGroup::SetWidth(const CKLength& width) {
  if (auto value = BaseValue<VIVectorLengthValue>(this, kAttrWidth, CVectorLengthValue::kTypeId))
    value->SetLength(width);
}

void CVectorViewportGroup::SetHeight(const CKLength& height) {
  if (auto value = BaseValue<VIVectorLengthValue>(this, kAttrHeight, CVectorLengthValue::kTypeId))
    value->SetLength(height);
}

// One context, built before either value changes, serves both axes. The two are written
// independently: if x cannot be had, y is still set.
void CVectorViewportGroup::SetPosition(const double point[2]) {
  CVectorUnitContext context;
  MakeContext(context);
  if (auto x = BaseValue<VIVectorCoordinateValue>(this, kAttrX, CVectorCoordinateValue::kTypeId))
    x->SetUserValue(point[0], kAxisHorizontal, &context);
  if (auto y = BaseValue<VIVectorCoordinateValue>(this, kAttrY, CVectorCoordinateValue::kTypeId))
    y->SetUserValue(point[1], kAxisVertical, &context);
}

double CVectorViewportGroup::CoordinateInUserUnits(int nAttributeId, int nAxis,
                                                   CVectorUnitContext* pContext) {
  TComPtr<VIVectorCoordinateValue> value = KQueryCurrentValue<VIVectorCoordinateValue>(
      FindProperty(nAttributeId, kPropertyKindAll).Get());
  return value ? value->GetUserValue(nAxis, pContext) : 0.0;
}

void CVectorViewportGroup::GetPosition(double out[2]) {
  CVectorUnitContext context;
  MakeContext(context);
  out[0] = CoordinateInUserUnits(kAttrX, kAxisHorizontal, &context);
  out[1] = CoordinateInUserUnits(kAttrY, kAxisVertical, &context);
}

// Each missing number has its own fallback. With the list 5, 10 and the attributes width 300 and
// height 200 the result is 5, 10, 300, 200; with 5, 10, 80 only the height comes from its
// attribute. Numbers after the fourth are ignored.
bool CVectorViewportGroup::GetViewBox(double& x, double& y, double& width, double& height) {
  x = y = width = height = 0;
  TComPtr<VIVectorProperty> property = FindProperty(kAttrViewBox, kPropertyKindAll);
  if (!property) return false;
  TComPtr<VIVectorListOfNumbersValue> list = KQueryCurrentValue<VIVectorListOfNumbersValue>(property.Get());
  if (!list) return true;
  const int nCount = list->GetCount();
  CKLength size;
  if (nCount >= 1) x = list->GetAt(0);
  if (nCount >= 2) y = list->GetAt(1);
  if (nCount >= 3) {
    width = list->GetAt(2);
  } else if (TComPtr<VIVectorLengthValue> w = KQueryPropertyValue<VIVectorLengthValue>(
                 FindProperty(kAttrWidth, kPropertyKindAll).Get())) {
    width = w->GetValue();
  }
  if (nCount >= 4) {
    height = list->GetAt(3);
  } else if (TComPtr<VIVectorLengthValue> h = KQueryPropertyValue<VIVectorLengthValue>(
                 FindProperty(kAttrHeight, kPropertyKindAll).Get())) {
    height = h->GetValue();
  }
  return true;
}

void CVectorViewportGroup::SetViewBox(double x, double y, double width, double height) {
  auto list = BaseValue<VIVectorListOfNumbersValue>(this, kAttrViewBox, CVectorListOfNumbersValue::kTypeId);
  if (!list) return;
  // Sized first so that the indexes 0 to 3 exist whatever the list held before.
  list->SetSize(4);
  list->SetAt(0, x);
  list->SetAt(1, y);
  list->SetAt(2, width);
  list->SetAt(3, height);
}

bool CVectorViewportGroup::HasEmptyViewBox() {
  double x, y, w, h;
  // Written as !(w > 0) so that a NaN counts as empty too, which w <= 0 would let through.
  return GetViewBox(x, y, w, h) && (!(w > 0) || !(h > 0));
}

// CVectorViewportGroup - Viewport mapping
// =========================================

double CVectorViewportGroup::SizeInUserUnits(bool bHeight, CVectorUnitContext* pContext) {
  CKLength size;
  const bool bHas = bHeight ? GetHeight(size) : GetWidth(size);
  if (!bHas) {
    if (!pContext) return 0.0;
    double dWidth = 0, dHeight = 0;
    pContext->GetViewportSize(dWidth, dHeight);
    return bHeight ? dHeight : dWidth;
  }
  // These lengths need no context, so none is built for them when pContext is null.
  if (size.Unit() == kUnitNone || size.Unit() == kUnitPx) return size.Value();
  const int nAxis = bHeight ? kAxisVertical : kAxisHorizontal;
  if (pContext) return pContext->ToUserUnits(size.Value(), size.Unit(), nAxis);
  CVectorUnitContext context;
  MakeContext(context);
  return context.ToUserUnits(size.Value(), size.Unit(), nAxis);
}

double CVectorViewportGroup::GetWidthInUserUnits(CVectorUnitContext* pContext) {
  return SizeInUserUnits(false, pContext);
}

double CVectorViewportGroup::GetHeightInUserUnits(CVectorUnitContext* pContext) {
  return SizeInUserUnits(true, pContext);
}

void CVectorViewportGroup::ReadPlacement(CVectorUnitContext* pContext, SPlacement& out) {
  out.dWidth = GetWidthInUserUnits(pContext);
  out.dHeight = GetHeightInUserUnits(pContext);
  // The position resolves in the same context as the size: the one the element sits in.
  out.x = CoordinateInUserUnits(kAttrX, kAxisHorizontal, pContext);
  out.y = CoordinateInUserUnits(kAttrY, kAxisVertical, pContext);
  out.bViewBox = GetViewBox(out.vx, out.vy, out.vw, out.vh);
}

// Each step multiplies on the right, so the last one written here is the first applied to a point.
// For x = 5, width 200 and the viewBox 10 0 100 50 the horizontal factor is 200 / 100 = 2, and
// content at 30 lands on 5 + 2 * (30 - 10) = 45 when the element has no transform of its own.
void CVectorViewportGroup::GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) {
  // Declared outside the block below because pContext may point to it until the method ends.
  CVectorUnitContext own;
  if (!pContext) {
    MakeContext(own);
    pContext = &own;
  }
  SPlacement place;
  ReadPlacement(pContext, place);
  m.SetIdentity();
  if (place.x != 0 || place.y != 0) m.Translate(place.x, place.y);
  // A viewBox without area maps nothing (its content is not drawn): no division by it.
  if (place.MapsViewBox()) {
    const double sx = place.dWidth / place.vw;
    const double sy = place.dHeight / place.vh;
    // Both factors are applied or neither: if one is too small, such as 0 from a width of 0, the
    // scale is left out whole, while the shift by the viewBox origin is still made.
    if (std::abs(sx) >= kMinScale && std::abs(sy) >= kMinScale) m.Scale(sx, sy);
    m.Translate(-place.vx, -place.vy);
  }
  CKMatrix3x3 transform;
  GetTransform(transform);
  m.Multiply(transform);
}

bool CVectorViewportGroup::ApplyFontSize(CVectorUnitContext& context) {
  // The font size goes in before width and height are resolved below, so that font-relative
  // lengths can use it.
  VVectorShape::ApplyFontSize(context);
  double vx, vy, vw, vh;
  if (GetViewBox(vx, vy, vw, vh)) {
    context.SetViewportSize(vw, vh);
    return true;
  }
  // The enclosing size is saved and the element's own size worked out in full before
  // SetViewportSize replaces what a missing width or height falls back on. Inside 400 x 300, a
  // width of 200 without a height gives descendants 200 x 300.
  double dWidth = 0, dHeight = 0;
  context.GetViewportSize(dWidth, dHeight);
  const double w = GetWidthInUserUnits(&context);
  const double h = GetHeightInUserUnits(&context);
  context.SetViewportSize(w > 0 ? w : dWidth, h > 0 ? h : dHeight);
  return true;
}

int CVectorViewportGroup::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  // A group that draws nothing reports success, so the caller does not take it for a failure.
  if (!bEnable || HasEmptyViewBox()) return kResultOk;
  return VVectorShape::RenderChildren(pEngine, bEnable);
}
