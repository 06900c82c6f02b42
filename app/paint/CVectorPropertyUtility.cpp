/*
 * Builds SVG attribute properties and gradient elements. A typical builder makes a typed value
 * through NewValue, sets it, and lets Hold wrap it in a property; a step that fails gives null,
 * which Add skips. The gradient builders share StartGradient for geometry, spread and units, and
 * then add their stops. FillMissingStopValues interpolates the colours and opacities that stops
 * lack, so it has to run once the stops are in place. No state is kept between calls.
 */
#include "app/paint/CVectorPropertyUtility.h"

#include <cmath>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorEndCapTypeValue.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"
#include "svgdecode/values/CVectorFeColorMatrixModeValue.h"
#include "svgdecode/values/CVectorFeComponentTransferModeValue.h"
#include "svgdecode/values/CVectorFeCompositeOpValue.h"
#include "svgdecode/values/CVectorFeTurbulenceStitchTilesValue.h"
#include "svgdecode/values/CVectorFeTurbulenceTypeValue.h"
#include "svgdecode/values/CVectorFontStyleValue.h"
#include "svgdecode/values/CVectorFontWeightValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorSpreadMethodValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTextDecorationValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorUnitSpaceValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/CVectorWStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// A new value of the type, asked for the interface; both null when either is missing.
template <class TInterface>
TComPtr<VIVectorValue> NewValue(VectorValueType nType, TComPtr<TInterface>& typed) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, nType);
  typed.QueryFrom(value.Get());
  // Dropping the value lets callers rely on Hold alone: a null typed pointer means a null value,
  // and so no property.
  if (!typed) value.Release();
  return value;
}

// Turns a CKException from the factory into a null property, so builders report that failure by
// returning null. Other exceptions pass through.
TComPtr<VIVectorProperty> NewProperty(int nAttributeId) {
  TComPtr<VIVectorProperty> property;
  try {
    CreateVectorProperty(property, nAttributeId);
  } catch (const CKException&) {
    property.Release();
  }
  return property;
}

// A property of the attribute holding the value; null when either is missing.
TComPtr<VIVectorProperty> Hold(int nAttributeId, VIVectorValue* pValue) {
  // Checked first, so that no property is created for a value that could not be made.
  if (!pValue) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorProperty> property = NewProperty(nAttributeId);
  if (property) property->SetValue(pValue);
  return property;
}

// A property of a keyword or integer value set to the code.
template <class TInterface>
TComPtr<VIVectorProperty> CodeProperty(int nAttributeId, VectorValueType nType, int nCode) {
  TComPtr<TInterface> typed;
  TComPtr<VIVectorValue> value = NewValue(nType, typed);
  // A null typed pointer needs no branch of its own: value is then null too, and Hold returns
  // null.
  if (typed) typed->SetValue(nCode);
  return Hold(nAttributeId, value.Get());
}

// A property of a length-like value (length or coordinate) set to the length.
template <class TInterface>
TComPtr<VIVectorProperty> LengthProperty(int nAttributeId, VectorValueType nType, const CKLength& length) {
  TComPtr<TInterface> typed;
  TComPtr<VIVectorValue> value = NewValue(nType, typed);
  if (typed) typed->SetLength(length);
  return Hold(nAttributeId, value.Get());
}

// A null property is skipped without a sign to the caller, so an attribute that could not be built
// is simply absent from the element.
void Add(VIVectorObject* pElement, TComPtr<VIVectorProperty> property) {
  if (pElement && property) pElement->AddProperty(property.Get(), kPropertyKindAttribute);
}

// Gives a stop's offset as a fraction. The value may be stored as a length, a coordinate or a
// plain number, tried in that order; a percentage is divided by 100, so 25% and a plain 0.25 both
// give 0.25. A value of another kind leaves the result 0.
double Offset(VIVectorObject* pStop) {
  TComPtr<VIVectorProperty> property = pStop->FindProperty(kAttrOffset, kPropertyKindAll);
  double dValue = 0;
  int nUnit = kUnitNone;
  if (TComPtr<VIVectorLengthValue> length = KQueryPropertyValue<VIVectorLengthValue>(property.Get()))
    length->GetLength(dValue, nUnit);
  else if (TComPtr<VIVectorCoordinateValue> coordinate = KQueryPropertyValue<VIVectorCoordinateValue>(property.Get()))
    coordinate->GetLength(dValue, nUnit);
  else if (TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(property.Get()))
    dValue = real->GetValue();
  return nUnit == kUnitPercent ? dValue / 100 : dValue;
}

// Tells a stop by its interface, not by its type id; FillChannel uses this to pass over other
// children of a gradient.
bool IsStop(VIVectorObject* p) {
  TComPtr<VIVectorGradientStop> stop;
  stop.QueryFrom(p);
  return static_cast<bool>(stop);
}

// Tests presence only. A stop whose colour property holds no readable colour still counts as
// having one, and StopColor then gives 0, black.
bool HasProperty(VIVectorObject* p, int nId) { return static_cast<bool>(p->FindProperty(nId, kPropertyKindAll)); }

COLORREF StopColor(VIVectorObject* p) {
  TComPtr<VIVectorProperty> property = p->FindProperty(kAttrStopColor, kPropertyKindAll);
  TComPtr<VIVectorColorValue> color = KQueryPropertyValue<VIVectorColorValue>(property.Get());
  return color ? color->GetColor() : 0;
}

// The stop opacity as a byte, 0..255.
int StopOpacityByte(VIVectorObject* p) {
  TComPtr<VIVectorProperty> property = p->FindProperty(kAttrStopOpacity, kPropertyKindAll);
  TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(property.Get());
  // A value that cannot be read counts as fully opaque. fmax and fmin hold the number to 0..1
  // before scaling, and a NaN ends as 0; 0.5 gives 127.5, rounded to 128.
  const double d = real ? real->GetValue() : 1.0;
  return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, d)) * 255));
}

// Where dOffset lies between its neighbours: 0.4 between 0.2 and 0.6 gives 0.5. Neighbours at one
// offset would divide by zero, so dNext itself is returned. The quotient stays within 0..1 as long
// as dOffset lies between the two.
double Fraction(double dOffset, double dPrevious, double dNext) {
  return dNext == dPrevious ? dNext : (dOffset - dPrevious) / (dNext - dPrevious);
}

// previous + t x (next - previous), rounded half away from zero.
int Mix(int nPrevious, int nNext, double t) { return static_cast<int>(std::round(nPrevious + t * (nNext - nPrevious))); }

// What one of the two interpolations (colour or opacity) knows as it walks the stops.
struct SChannel {
  int nAttributeId = 0;
  // The last value read from a stop; until one is found, the starting value that
  // FillMissingStopValues put here.
  int nPrevious = 0;
  bool bHasPrevious = false;
  // Starts at 0, so stops ahead of the first given value are mixed from the start of the gradient.
  double dPrevious = 0;
  // Kept from stop to stop, so that a run of stops without the attribute shares one search.
  int nNext = 0;
  double dNext = 0;
  int nSearched = -1;  // the child examined last by the search for the next value
};

// Walks the children in order. A stop with the attribute becomes the previous value; a stop
// without it gets a mix of the previous value and the next one found further on. Filled-in values
// are not taken up as previous, so a whole run lies on one straight line between two given values.
// read turns a stop's attribute into an int, and mixAndStore adds the new property.
template <class FRead, class FMix>
void FillChannel(VIVectorObject* pGradient, SChannel& channel, FRead read, FMix mixAndStore) {
  const int nCount = pGradient->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    pGradient->GetChildAt(child, i);
    if (!child || !IsStop(child.Get())) continue;
    const double dOffset = Offset(child.Get());
    if (HasProperty(child.Get(), channel.nAttributeId)) {
      channel.nPrevious = read(child.Get());
      channel.dPrevious = dOffset;
      channel.bHasPrevious = true;
      continue;
    }
    // Searches again only when this stop lies past the last child examined. With values on
    // children 0 and 3, child 1 searches and sets nSearched to 3, child 2 reuses the result, and a
    // child 4 without a value searches anew.
    if (i > channel.nSearched) {
      // Holds until a later value turns up. With none, next equals previous, so the mix keeps the
      // last value for the remaining stops whatever the fraction.
      channel.nNext = channel.nPrevious;
      channel.dNext = 1.0;
      int n = i + 1;
      for (; n < nCount; ++n) {
        TComPtr<VIVectorObject> next;
        pGradient->GetChildAt(next, n);
        if (next && IsStop(next.Get()) && HasProperty(next.Get(), channel.nAttributeId)) {
          channel.nNext = read(next.Get());
          channel.dNext = Offset(next.Get());
          break;
        }
      }
      // With nothing found, the last index is noted, so the remaining stops do not search again.
      channel.nSearched = n < nCount ? n : nCount - 1;
    }
    mixAndStore(child.Get(), channel, Fraction(dOffset, channel.dPrevious, channel.dNext));
  }
}

}  // namespace

// Puts the ends of a linear gradient on the edges of a 100 by 100 box, in percent, with y pointing
// down as in SVG. Without repeats, angle 0 runs from (0,0) to (100,0), 45 from (0,0) to (100,100)
// and 90 from (0,0) to (0,100), so angles turn clockwise.
void LinearGradientEnds(int nAngle, unsigned nRepeats, double& x1, double& y1, double& x2, double& y2) {
  // Any angle, negative or past a turn, is brought into one turn first (before the quarter
  // turn is added, so that no angle overflows).
  const int d = ((nAngle % 360 + 90) % 360 + 360) % 360;
  // The position inside the current eighth of a turn, 0 to 44, which f scales to a percentage
  // along a box edge. Angle 30 gives d = 120, s = 30 and f = 66.7, so the end is (100, 66.7).
  double s = d % 90;
  if (s >= 45) s -= 45;
  const double f = s * (1.0 / 45) * 100;
  // Only half a turn is worked out; the other half is the same lines run backwards, made by the
  // swap below. Angle 180 gives d = 270 and e = 90, and after the swap runs from (100,0) to (0,0).
  const int e = d < 180 ? d : d - 180;
  if (e < 45) {
    x1 = 0, y1 = 100, x2 = f, y2 = 0;
  } else if (e < 90) {
    x1 = 0, y1 = 100, x2 = 100, y2 = f;
  } else if (e < 135) {
    x1 = 0, y1 = 0, x2 = 100, y2 = f;
  } else {
    // The end now moves along the bottom edge from right to left, hence 100 - f: angle 60 gives d
    // = 150, f = 33.3 and the end (66.7, 100).
    x1 = 0, y1 = 0, x2 = 100 - f, y2 = 100;
  }
  if (d >= 180) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // With 3 repeats at angle 0 the end goes from (100,0) to (25,0), which leaves room for the ramp
  // to be drawn four times. Adding 1.0 makes the sum a double, so the largest unsigned count
  // cannot wrap to a division by zero.
  if (nRepeats > 0) {
    x2 /= nRepeats + 1.0;
    y2 /= nRepeats + 1.0;
  }
}

// Null when the value cannot be made; MakeCoordinateListProperty builds its entries here.
TComPtr<VIVectorValue> CVectorValueUtility::MakeCoordinateValue(double dNumber, int nUnit) {
  TComPtr<VIVectorCoordinateValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorCoordinateValue::kTypeId, typed);
  if (typed) typed->SetLength(dNumber, nUnit);
  return value;
}

TComPtr<VIVectorValue> CVectorValueUtility::MakeLengthValue(double dNumber, int nUnit) {
  TComPtr<VIVectorLengthValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorLengthValue::kTypeId, typed);
  if (typed) typed->SetLength(dNumber, nUnit);
  return value;
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeColorProperty(int nAttributeId, COLORREF color) {
  TComPtr<VIVectorColorValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorColorValue::kTypeId, typed);
  if (typed) typed->SetColor(color);
  return Hold(nAttributeId, value.Get());
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeIntProperty(int nAttributeId, int nValue) {
  return CodeProperty<VIVectorIntValue>(nAttributeId, CVectorIntValue::kTypeId, nValue);
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeStringProperty(int nAttributeId, const CString& strText) {
  TComPtr<VIVectorStringValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorStringValue::kTypeId, typed);
  if (typed) typed->SetString(strText);
  return Hold(nAttributeId, value.Get());
}

// Makes the property before the value, but ends as the builders that use Hold do: null when either
// is missing.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeWStringProperty(int nAttributeId, const CKWString& strText) {
  TComPtr<VIVectorProperty> property = NewProperty(nAttributeId);
  if (!property) return property;
  TComPtr<VIVectorWStringValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorWStringValue::kTypeId, typed);
  if (!typed) return TComPtr<VIVectorProperty>();
  typed->SetString(strText);
  property->SetValue(value.Get());
  return property;
}

// An empty vector gives a property with an empty list, not null.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeCoordinateListProperty(int nAttributeId,
                                                                            const std::vector<CKLength>& lengths) {
  TComPtr<VIVectorListOfCoordinatesValue> list;
  TComPtr<VIVectorValue> value = NewValue(CVectorListOfCoordinatesValue::kTypeId, list);
  if (!list) return TComPtr<VIVectorProperty>();
  for (const CKLength& length : lengths) {
    TComPtr<VIVectorValue> item = MakeCoordinateValue(length.Value(), length.Unit());
    TComPtr<VIVectorCoordinateValue> coordinate;
    coordinate.QueryFrom(item.Get());
    // All or nothing: the first entry that cannot be made, or for which Add returns a negative
    // number, gives null rather than a shorter list.
    if (!coordinate || list->Add(coordinate.Get()) < 0) return TComPtr<VIVectorProperty>();
  }
  return Hold(nAttributeId, value.Get());
}

// Works as MakeCoordinateListProperty does, including the null for one failed entry, but with the
// length list and length entries.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeLengthListProperty(int nAttributeId, const std::vector<CKLength>& lengths) {
  TComPtr<VIVectorListOfLengthsValue> list;
  TComPtr<VIVectorValue> value = NewValue(CVectorListOfLengthsValue::kTypeId, list);
  if (!list) return TComPtr<VIVectorProperty>();
  for (const CKLength& length : lengths) {
    TComPtr<VIVectorValue> item = MakeLengthValue(length.Value(), length.Unit());
    TComPtr<VIVectorLengthValue> entry;
    entry.QueryFrom(item.Get());
    if (!entry || list->Add(entry.Get()) < 0) return TComPtr<VIVectorProperty>();
  }
  return Hold(nAttributeId, value.Get());
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeSingleCoordinateListProperty(int nAttributeId,
                                                                                  const CKLength& length) {
  return MakeCoordinateListProperty(nAttributeId, {length});
}

// Coordinates and lengths are separate value types: StartGradient uses this one for ends and
// centres and MakeLengthProperty for the radius. Offset can read either.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeCoordinateProperty(int nAttributeId, const CKLength& length) {
  return LengthProperty<VIVectorCoordinateValue>(nAttributeId, CVectorCoordinateValue::kTypeId, length);
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeLengthProperty(int nAttributeId, const CKLength& length) {
  return LengthProperty<VIVectorLengthValue>(nAttributeId, CVectorLengthValue::kTypeId, length);
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeURIProperty(int nAttributeId, const CString& strURI) {
  TComPtr<VIVectorURIValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorURIValue::kTypeId, typed);
  if (typed) typed->Parse(strURI);
  return Hold(nAttributeId, value.Get());
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeRealProperty(int nAttributeId, double dValue) {
  TComPtr<VIVectorRealValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorRealValue::kTypeId, typed);
  if (typed) typed->SetValue(dValue);
  return Hold(nAttributeId, value.Get());
}

// dValue is a fraction, so the stop builders multiply their percentages by 0.01 first. The value
// has a type of its own but is set through the real-number interface, which is also how
// StopOpacityByte reads it back.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeOpacityProperty(int nAttributeId, double dValue) {
  TComPtr<VIVectorRealValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorOpacityValue::kTypeId, typed);
  if (typed) typed->SetValue(dValue);
  return Hold(nAttributeId, value.Get());
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeBoolProperty(int nAttributeId, bool bValue) {
  TComPtr<VIVectorBoolValue> typed;
  TComPtr<VIVectorValue> value = NewValue(CVectorBoolValue::kTypeId, typed);
  if (typed) typed->SetValue(bValue);
  return Hold(nAttributeId, value.Get());
}

// This and the other keyword builders hand nCode to the value as it is, so it has to be a code of
// that value type.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeJoinTypeProperty(int nAttributeId, int nCode) {
  return CodeProperty<VIVectorJoinTypeValue>(nAttributeId, CVectorJoinTypeValue::kTypeId, nCode);
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeEndCapTypeProperty(int nAttributeId, int nCode) {
  return CodeProperty<VIVectorEndCapTypeValue>(nAttributeId, CVectorEndCapTypeValue::kTypeId, nCode);
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeVisibilityProperty(int nAttributeId, int nCode) {
  return CodeProperty<VIVectorVisibilityValue>(nAttributeId, CVectorVisibilityValue::kTypeId, nCode);
}

// The value type itself is the whole content, so nothing is set on it.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeNoneProperty(int nAttributeId) {
  return MakeProperty(nAttributeId, CVectorNoneValue::kTypeId);
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeInheritProperty(int nAttributeId) {
  return MakeProperty(nAttributeId, CVectorInheritValue::kTypeId);
}

// Builds two values, a colour inside a paint value, the same holder that takes a gradient or a
// pattern in the paint server builders. Both must exist, or the result is null.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakePaintColorProperty(int nAttributeId, COLORREF color) {
  TComPtr<VIVectorPaintStyleValue> paint;
  TComPtr<VIVectorValue> value = NewValue(CVectorPaintStyleValue::kTypeId, paint);
  TComPtr<VIVectorColorValue> typed;
  TComPtr<VIVectorValue> colorValue = NewValue(CVectorColorValue::kTypeId, typed);
  if (!paint || !typed) return TComPtr<VIVectorProperty>();
  typed->SetColor(color);
  paint->SetPaint(colorValue.Get());
  return Hold(nAttributeId, value.Get());
}

TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFontStyleProperty(int nCode) {
  return CodeProperty<VIVectorFontStyleValue>(kAttrFontStyle, CVectorFontStyleValue::kTypeId, nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFontWeightProperty(int nCode) {
  return CodeProperty<VIVectorFontWeightValue>(kAttrFontWeight, CVectorFontWeightValue::kTypeId, nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeTextDecorationProperty(int nCode) {
  return CodeProperty<VIVectorTextDecorationValue>(kAttrTextDecoration, CVectorTextDecorationValue::kTypeId, nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFeBlendModeProperty(int nCode) {
  return CodeProperty<VIVectorFeBlendModeValue>(kAttrMode, CVectorFeBlendModeValue::kTypeId, nCode);
}
// Three builders write kAttrType, each with its own value type: this one, MakeFeFuncTypeProperty
// and MakeFeTurbulenceTypeProperty. The one called has to match the element that receives the
// property.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFeColorMatrixTypeProperty(int nCode) {
  return CodeProperty<VIVectorFeColorMatrixModeValue>(kAttrType, CVectorFeColorMatrixModeValue::kTypeId, nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFeCompositeOperatorProperty(int nCode) {
  return CodeProperty<VIVectorFeCompositeOpValue>(kAttrOperator, CVectorFeCompositeOpValue::kTypeId, nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFeFuncTypeProperty(int nCode) {
  return CodeProperty<VIVectorFeComponentTransferModeValue>(kAttrType, CVectorFeComponentTransferModeValue::kTypeId,
                                                            nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFeTurbulenceTypeProperty(int nCode) {
  return CodeProperty<VIVectorFeTurbulenceTypeValue>(kAttrType, CVectorFeTurbulenceTypeValue::kTypeId, nCode);
}
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeFeStitchTilesProperty(int nCode) {
  return CodeProperty<VIVectorFeTurbulenceStitchTilesValue>(kAttrStitchTiles,
                                                            CVectorFeTurbulenceStitchTilesValue::kTypeId, nCode);
}

// Leaves the value as the factory made it, which suits types without content such as none and
// inherit. The int is cast without a check, so it must be a VectorValueType number.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakeProperty(int nAttributeId, int nValueType) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, static_cast<VectorValueType>(nValueType));
  return Hold(nAttributeId, value.Get());
}

// Unlike Hold, this accepts null values: with both null the result is a property on which nothing
// was set. Null comes back only when the property itself cannot be made.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakePropertyFromValue(int nAttributeId, VIVectorValue* pBase,
                                                                        VIVectorValue* pAnimated) {
  TComPtr<VIVectorProperty> property = NewProperty(nAttributeId);
  if (!property) return property;
  if (pBase) property->SetValue(pBase);
  if (pAnimated) property->SetAnimatedValue(pAnimated);
  return property;
}

// A null pValue does not stop the call: a property with no value set is added.
void CVectorPropertyUtility::AddPropertyValue(VIVectorObject* pElement, int nAttributeId, VIVectorValue* pValue) {
  Add(pElement, MakePropertyFromValue(nAttributeId, pValue, nullptr));
}

// The missing stop values are filled in on the clone, not on pServer, and before the paint value
// receives it. A server that is not a gradient is wrapped just as it was cloned.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakePaintServerProperty(int nAttributeId, VIVectorObject* pServer) {
  if (!pServer) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorObject> copy = pServer->CloneObject();
  if (!copy) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorGradient> gradient;
  gradient.QueryFrom(copy.Get());
  if (gradient) FillMissingStopValues(copy.Get());
  TComPtr<VIVectorPaintStyleValue> paint;
  TComPtr<VIVectorValue> value = NewValue(CVectorPaintStyleValue::kTypeId, paint);
  if (!paint) return TComPtr<VIVectorProperty>();
  paint->SetPaint(copy.Get());
  return Hold(nAttributeId, value.Get());
}

// Accepts only a pattern, tested by type id on the clone; an element of another type gives null.
TComPtr<VIVectorProperty> CVectorPropertyUtility::MakePatternPaintProperty(int nAttributeId, VIVectorObject* pElement) {
  if (!pElement) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorObject> pattern = pElement->CloneObject();
  if (!pattern || pattern->GetTypeId() != kTypePattern) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorPaintStyleValue> paint;
  TComPtr<VIVectorValue> value = NewValue(CVectorPaintStyleValue::kTypeId, paint);
  if (!paint) return TComPtr<VIVectorProperty>();
  paint->SetPaint(pattern.Get());
  return Hold(nAttributeId, value.Get());
}

namespace {

// The geometry, spread method and units shared by both gradient builders; null for no element.
TComPtr<VIVectorObject> StartGradient(CVectorPropertyUtility& util, bool bLinear, int nAngle, unsigned nRepeats,
                                      int nRepeatsStyle, int nUnits, int nCx, int nCy, int nFx, int nFy) {
  TComPtr<VIVectorObject> gradient;
  CreateVectorObject(gradient, bLinear ? kTypeLinearGradient : kTypeRadialGradient);
  if (!gradient) return gradient;
  // No repeats means no repeat style, whatever the caller passed: the spread becomes pad and a
  // radial gradient keeps its radius of 50.
  if (nRepeats == 0) nRepeatsStyle = 0;
  if (bLinear) {
    double x1, y1, x2, y2;
    // Writes all four ends for any angle, so the variables above need no starting values.
    LinearGradientEnds(nAngle, nRepeats, x1, y1, x2, y2);
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrX1, CKLength(x1, kUnitPercent)));
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrY1, CKLength(y1, kUnitPercent)));
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrX2, CKLength(x2, kUnitPercent)));
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrY2, CKLength(y2, kUnitPercent)));
  } else {
    // Repeated or reflected, the rings are drawn nRepeats + 1 times across the radius, as the
    // linear gradient's ramp is shortened along its line.
    const double r = nRepeatsStyle == 1 || nRepeatsStyle == 2 ? 50.0 / (nRepeats + 1.0) : 50.0;
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrCx, CKLength(nCx, kUnitPercent)));
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrCy, CKLength(nCy, kUnitPercent)));
    Add(gradient.Get(), util.MakeLengthProperty(kAttrR, CKLength(r, kUnitPercent)));
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrFx, CKLength(nFx, kUnitPercent)));
    Add(gradient.Get(), util.MakeCoordinateProperty(kAttrFy, CKLength(nFy, kUnitPercent)));
  }
  // Style codes other than 1 and 2 fall back to pad, where the end colours continue outwards.
  const int nSpread = nRepeatsStyle == 1 ? kSpreadRepeat : nRepeatsStyle == 2 ? kSpreadReflect : kSpreadPad;
  Add(gradient.Get(), CodeProperty<VIVectorSpreadMethodValue>(kAttrSpreadMethod, CVectorSpreadMethodValue::kTypeId,
                                                              nSpread));
  // Another code leaves the attribute out, for which SVG's default is the bounding box.
  if (nUnits == 0 || nUnits == 1)
    Add(gradient.Get(), CodeProperty<VIVectorUnitSpaceValue>(kAttrGradientUnits, CVectorUnitSpaceValue::kTypeId,
                                                             nUnits == 0 ? kUnitsBoundingBox : kUnitsUserSpace));
  return gradient;
}

// -1 and -2 (foreground and background) are shown black and white.
COLORREF ResolveColor(int nColor) {
  if (nColor == kForegroundColor) return RGB(0, 0, 0);
  if (nColor == kBackgroundColor) return RGB(255, 255, 255);
  return static_cast<COLORREF>(nColor);
}

}  // namespace

// Gives copies of a source gradient's stops a new geometry and name. Null comes back for no
// source, or when a stop cannot be copied or appended; a source that is not a gradient gives a
// gradient without stops. Values the stops lack are not filled here, but MakePaintServerProperty
// does so on its clone.
TComPtr<VIVectorObject> CVectorPropertyUtility::CreateGradientFromSpec(const SGradientStyleSpec& spec) {
  if (!spec.source) return TComPtr<VIVectorObject>();
  TComPtr<VIVectorObject> gradient =
      StartGradient(*this, spec.nStyle == 0, spec.nAngle, spec.nRepeats, spec.nRepeatsStyle, spec.nUnits,
                    spec.nHorizontalOffset, spec.nVerticalOffset, 50, 50);
  if (!gradient) return gradient;
  TComPtr<VIVectorGradient> source;
  source.QueryFrom(spec.source.Get());
  const int nStops = source ? source->GetStopCount() : 0;
  for (int i = 0; i < nStops; ++i) {
    TComPtr<VIVectorObject> child;
    spec.source->GetChildAt(child, i);
    // Cloned because the child belongs to the source; the copy gets the new gradient as its
    // parent.
    TComPtr<VIVectorObject> copy = child ? child->CloneObject() : TComPtr<VIVectorObject>();
    if (!copy || gradient->AppendChild(copy.Get()) != kResultOk) return TComPtr<VIVectorObject>();
    copy->SetParent(gradient.Get());
  }
  Add(gradient.Get(), MakeStringProperty(kAttrId, spec.strName));
  return gradient;
}

// Builds a gradient, kind 0 linear and kind 1 radial, from separate colour and transparency lists.
// The lists are paired by index, one stop to a pair, and the stop takes the colour's location, not
// the transparency's.
TComPtr<VIVectorObject> CVectorPropertyUtility::CreateGradientFromSpec2(const SGradientFileSpec* pSpec) {
  if (!pSpec || !pSpec->pGradient || (pSpec->nKind != 0 && pSpec->nKind != 1)) return TComPtr<VIVectorObject>();
  // A focal coordinate of 0 counts as not given and becomes the centre, 50.
  const int nFx = pSpec->nFocalX ? pSpec->nFocalX : 50, nFy = pSpec->nFocalY ? pSpec->nFocalY : 50;
  TComPtr<VIVectorObject> gradient =
      StartGradient(*this, pSpec->nKind == 0, pSpec->nAngle, pSpec->nRepeats, pSpec->nRepeatsStyle, pSpec->nUnits,
                    pSpec->nHorizontalOffset, pSpec->nVerticalOffset, nFx, nFy);
  if (!gradient) return gradient;
  const std::vector<SColor>& colors = pSpec->pGradient->colors;
  const std::vector<STransparency>& alphas = pSpec->pGradient->transparencies;
  // Locations are read as unsigned shorts, so -1 equals none of them and the first colour is not
  // moved.
  int nPreviousLocation = -1;
  for (size_t i = 0; i < colors.size() || i < alphas.size(); ++i) {
    int nLocation = 999, nColor = 0;
    if (i < colors.size()) {
      nColor = colors[i].nColor;
      nLocation = static_cast<unsigned short>(colors[i].nLocation);
      // Two colours in a row at one location are set apart by one percent: 50 and 50 become 50 and
      // 51.
      if (nLocation == nPreviousLocation) ++nLocation;
    }
    nPreviousLocation = nLocation;
    // Once the transparencies run out, 999 lies beyond any colour location from 0 to 100, so no
    // opacity is written below and the fill supplies it.
    int nAlphaLocation = 999, nOpacity = 100;
    if (i < alphas.size()) {
      nOpacity = alphas[i].nOpacity;
      nAlphaLocation = static_cast<unsigned short>(alphas[i].nLocation);
    }
    TComPtr<VIVectorObject> stop;
    CreateVectorObject(stop, kTypeStop);
    if (!stop) return TComPtr<VIVectorObject>();
    Add(stop.Get(), MakeColorProperty(kAttrStopColor, ResolveColor(nColor)));
    Add(stop.Get(), MakeLengthProperty(kAttrOffset, CKLength(nLocation, kUnitPercent)));
    // An opacity is written only when the stop has reached the transparency's own location: a
    // colour at 50 paired with a transparency at 60 leaves the stop without one. nOpacity is a
    // percentage, so 40 becomes 0.4.
    if (nAlphaLocation <= nLocation) Add(stop.Get(), MakeOpacityProperty(kAttrStopOpacity, nOpacity * 0.01));
    stop->SetParent(gradient.Get());
    if (gradient->AppendChild(stop.Get()) != kResultOk) return TComPtr<VIVectorObject>();
  }
  Add(gradient.Get(), MakeStringProperty(kAttrId, pSpec->strName));
  // Must follow the loop, since the fill looks ahead to later stops. With opacity 100 at 0, none
  // at 50 and 0 at 100, the middle stop gets 127.5, rounded to 128, and 128 / 255 is about 0.502.
  FillMissingStopValues(gradient.Get());
  return gradient;
}

// Offset and opacity both come in as percentages; the opacity is turned into a fraction, while the
// offset keeps its percent unit. No parent is set here.
TComPtr<VIVectorObject> CVectorPropertyUtility::CreateGradientStop(const SGradientStopSpec& spec) {
  TComPtr<VIVectorObject> stop;
  CreateVectorObject(stop, kTypeStop);
  if (!stop) return stop;
  Add(stop.Get(), MakeColorProperty(kAttrStopColor, spec.color));
  Add(stop.Get(), MakeLengthProperty(kAttrOffset, CKLength(spec.dOffset, kUnitPercent)));
  Add(stop.Get(), MakeOpacityProperty(kAttrStopOpacity, spec.dOpacity * 0.01));
  return stop;
}

// A null element, an id that is not a string and a CKException all give an empty string, so the
// caller cannot tell these cases from an empty id.
CString CVectorPropertyUtility::GetIdString(VIVectorObject* pElement) {
  if (!pElement) return CString();
  try {
    TComPtr<VIVectorProperty> property = pElement->FindProperty(kAttrId, kPropertyKindAll);
    TComPtr<VIVectorStringValue> text = KQueryPropertyValue<VIVectorStringValue>(property.Get());
    return text ? text->GetString() : CString();
  } catch (const CKException&) {
    return CString();
  }
}

// Changes the string of an id the element already has; without one, nothing is added. A
// CKException ends the call quietly, so the caller gets no sign of it.
void CVectorPropertyUtility::SetIdString(VIVectorObject* pElement, const CString& strId) {
  if (!pElement) return;
  try {
    TComPtr<VIVectorProperty> property = pElement->FindProperty(kAttrId, kPropertyKindAll);
    if (TComPtr<VIVectorStringValue> text = KQueryPropertyValue<VIVectorStringValue>(property.Get()))
      text->SetString(strId);
  } catch (const CKException&) {
  }
}

// Runs two independent passes, colour and then opacity, so a stop may have one and lack the other.
// Given values are left alone. A null gradient is accepted and also gives kResultOk.
int FillMissingStopValues(VIVectorObject* pGradient) {
  if (!pGradient) return kResultOk;
  CVectorPropertyUtility util;
  // The colour starts from 0, so stops ahead of the first coloured one are mixed from black.
  SChannel color{kAttrStopColor, 0};
  FillChannel(
      pGradient, color, [](VIVectorObject* p) { return static_cast<int>(StopColor(p)); },
      [&util](VIVectorObject* pStop, const SChannel& c, double t) {
        // The three bytes are mixed separately, because mixing the packed number would carry from
        // one colour into the next. Halfway from RGB(255,0,0) to RGB(0,0,255), red and blue both
        // come to 127.5 and round to 128, giving RGB(128,0,128).
        COLORREF mixed = 0;
        for (int nShift = 0; nShift < 24; nShift += 8)
          mixed |= static_cast<COLORREF>(Mix((c.nPrevious >> nShift) & 0xFF, (c.nNext >> nShift) & 0xFF, t) & 0xFF)
                   << nShift;
        Add(pStop, util.MakeColorProperty(kAttrStopColor, mixed));
      });
  // The opacity starts from 255, so a gradient in which no stop has one becomes fully opaque.
  SChannel opacity{kAttrStopOpacity, 255};
  FillChannel(pGradient, opacity, StopOpacityByte, [&util](VIVectorObject* pStop, const SChannel& c, double t) {
    // Mixed as bytes, then brought back to a fraction: a quarter of the way from 255 to 0 gives
    // 191.25, rounded to 191 and stored as about 0.749.
    Add(pStop, util.MakeOpacityProperty(kAttrStopOpacity, Mix(c.nPrevious, c.nNext, t) / 255.0));
  });
  return kResultOk;
}
