/*
 * Builds one shared set of default style properties and starts each render world from a copy of
 * its pointers. A table of attribute ids and value types drives the build: each row creates a
 * property and a value, fills in the default content and puts the property in its style slot. The
 * shared table is made on demand, but not before the property factory exists; until then a world
 * gets an empty style table. The shared table owns the properties and the worlds merely borrow
 * them, so it has to outlive every use of a world's defaults.
 */
#include "svgdecode/core/CVectorKelmWorld.h"

#include "svgdecode/base/AttributeNames.h"

#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorClipRuleValue.h"
#include "svgdecode/values/CVectorEndCapTypeValue.h"
#include "svgdecode/values/CVectorFillRuleValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// Holds one reference per filled slot. Null means not built yet, not buildable yet, or destroyed.
SVectorStyleTable* g_pDefaults = nullptr;

// The value type must answer the interface that the attribute's case in SetDefaultContent asks
// for; otherwise the value silently stays as created.
struct SDefaultProperty {
  int nAttributeId;
  VectorValueType nValueType;
};

// In the order the defaults are built (and released).
constexpr SDefaultProperty kDefaults[] = {
    {210, 75},  // stroke: none
    {55, 78},   // fill: a paint holding black
    {217, 65},  // stroke-width: 1
    {58, 54},   // filter
    {57, 53},   // fill-rule: nonzero
    {155, 83},  // opacity: 1
    {216, 83},  // stroke-opacity: 1
    {56, 83},   // fill-opacity: 1
    {8, 30},    // the nameless boolean: true
    {254, 108}, // visibility: visible
    {213, 42},  // stroke-linecap: butt
    {214, 63},  // stroke-linejoin: miter
    {215, 83},  // stroke-miterlimit: 4
    {211, 72},  // stroke-dasharray: empty list
    {212, 83},  // stroke-dashoffset: 0
    {28, 32},   // clip-rule: nonzero
    {115, 73},  // marker-start
    {114, 73},  // marker-mid
    {113, 73},  // marker-end
    {27, 31},   // clip-path
    {205, 33},  // stop-color: black
    {206, 83},  // stop-opacity: 1
    {30, 33},   // color: black
    {65, 83},   // font-size: 12
    {64, 87},   // font-family: Arial
    {68, 56},   // font-style: normal
    {70, 58},   // font-weight: normal
    {228, 97},  // text-decoration: none
};

template <class TInterface>
TComPtr<TInterface> As(VIVectorValue* pValue) {
  // The result is null when the value does not answer the interface, so callers test it before
  // use. The smart pointer keeps its reference for the length of the caller's if statement.
  TComPtr<TInterface> p;
  p.QueryFrom(pValue);
  return p;
}

void SetKeyword(VIVectorValue* pValue, const char* pszKeyword) {
  if (TComPtr<VIVectorEnumValue> keyword = As<VIVectorEnumValue>(pValue))
    keyword->SetKeyword(pszKeyword);
}

// Gives a freshly created value its default content.
void SetDefaultContent(int nAttributeId, VIVectorValue* pValue) {
  switch (nAttributeId) {
    case kAttrStrokeWidth:
      // Unit 0 means a plain number without a suffix, so the default stroke width is 1 in user
      // units.
      if (auto length = As<VIVectorLengthValue>(pValue)) length->SetLength(1.0, 0);
      break;
    case kAttrFill:
      if (auto paint = As<VIVectorPaintStyleValue>(pValue)) {
        TComPtr<VIVectorValue> color;
        // Type 33 is also the type of the stop-color and color rows. Those get no content of their
        // own either, so black is simply the state in which such a value is created.
        CreateVectorValue(color, 33);
        paint->SetPaint(color.Get());
      }
      break;
    case kAttrFillRule:
      if (auto rule = As<VIVectorFillRuleValue>(pValue)) rule->SetValue(2);
      break;
    case kAttrClipRule:
      if (auto rule = As<VIVectorClipRuleValue>(pValue)) rule->SetValue(2);
      break;
    case kAttrVisibility:
      if (auto visibility = As<VIVectorVisibilityValue>(pValue)) visibility->SetValue(1);
      break;
    case kAttrStrokeLinecap:
      if (auto cap = As<VIVectorEndCapTypeValue>(pValue)) cap->SetValue(1);
      break;
    case kAttrStrokeLinejoin:
      if (auto join = As<VIVectorJoinTypeValue>(pValue)) join->SetValue(1);
      break;
    case kAttrOpacity:
    case kAttrStrokeOpacity:
    case kAttrFillOpacity:
    case kAttrStopOpacity:
      if (auto real = As<VIVectorRealValue>(pValue)) real->SetValue(1.0);
      break;
    case kAttrStrokeMiterlimit:
      if (auto real = As<VIVectorRealValue>(pValue)) real->SetValue(4.0);
      break;
    case kAttrFontSize:
      if (auto real = As<VIVectorRealValue>(pValue)) real->SetValue(12.0);
      break;
    case kAttrFontFamily:
      if (auto text = As<VIVectorStringValue>(pValue)) text->SetString("Arial");
      break;
    case kAttrFontStyle:
    case kAttrFontWeight:
      SetKeyword(pValue, "normal");
      break;
    case kAttrTextDecoration:
      SetKeyword(pValue, "none");
      break;
    default:
      break;  // the value as created
  }
}

// Walks the same rows as the build, so the release order matches the creation order. The null test
// lets it run on a table whose build stopped half way, and the slot is bound by reference so that
// clearing it changes the table itself.
void ReleaseSlots(SVectorStyleTable& table) {
  for (const SDefaultProperty& row : kDefaults) {
    VIVectorProperty*& pSlot = table.pSlots[KStyleSlotOfAttribute(row.nAttributeId)];
    if (pSlot) pSlot->Release();
    pSlot = nullptr;
  }
}

// Builds the global table once the property factory exists; before that there is nothing to
// build from, and the next world tries again.
SVectorStyleTable* DefaultTable() {
  // An existing table is returned even after the factory is gone; without a table and a factory
  // the answer is null.
  if (g_pDefaults || !GetVectorPropertyFactory()) return g_pDefaults;
  CVectorProperty::Register();
  auto* pTable = new SVectorStyleTable;
  try {
    // Each row needs a slot of its own: a second row for the same slot would overwrite the first
    // pointer without releasing it.
    for (const SDefaultProperty& row : kDefaults) {
      TComPtr<VIVectorProperty> property;
      CreateVectorProperty(property, row.nAttributeId);
      TComPtr<VIVectorValue> value;
      CreateVectorValue(value, row.nValueType);
      if (value) {
        SetDefaultContent(row.nAttributeId, value.Get());
        property->SetValue(value.Get());
      }
      // The table keeps the property's one reference.
      pTable->pSlots[KStyleSlotOfAttribute(row.nAttributeId)] = property.Detach();
    }
  } catch (...) {
    // If row 5 throws, the four properties already stored are released here, while the one under
    // construction is released by its own smart pointer.
    ReleaseSlots(*pTable);
    delete pTable;
    throw;
  }
  // Published only when complete, so a failed build leaves null behind and the next call starts
  // afresh.
  g_pDefaults = pTable;
  return g_pDefaults;
}

}  // namespace

CVectorKelmWorld::CVectorKelmWorld() { LoadDefaultProperties(); }

CVectorKelmWorld::~CVectorKelmWorld() = default;

void CVectorKelmWorld::LoadDefaultProperties() {
  const SVectorStyleTable* pDefaults = DefaultTable();
  // Overwrites every slot, including what a render left there. Nothing is released first, because
  // the world's table holds no references.
  m_styleTable = pDefaults ? *pDefaults : SVectorStyleTable();
}

void CVectorKelmWorld::SetViewportSize(double dWidth, double dHeight) {
  m_unitContext.SetViewportSize(dWidth, dHeight);
}

const SVectorStyleTable* GetDefaultStyleTable() { return DefaultTable(); }

void DestroyDefaultProperties() {
  // Makes a second call harmless. A later request builds a new set only if the property factory
  // still exists.
  if (!g_pDefaults) return;
  ReleaseSlots(*g_pDefaults);
  delete g_pDefaults;
  g_pDefaults = nullptr;
}
