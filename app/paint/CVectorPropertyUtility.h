#pragma once
// Helpers that build attribute values, properties and gradients in code rather than from text.
// Every property, value or element they create is returned with one reference the caller owns;
// a property keeps its own reference to the value it holds. Adding a property to an element
// puts it into the element's attribute list (kind 0).

#include <vector>

#include "app/paint/GradientRecords.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

// Spread method codes: 1 pad, 2 reflect, 3 repeat. Unit space codes: 1 userSpaceOnUse,
// 2 objectBoundingBox.
constexpr int kSpreadPad = 1, kSpreadReflect = 2, kSpreadRepeat = 3;
constexpr int kUnitsUserSpace = 1, kUnitsBoundingBox = 2;

// A gradient paint style: how the style pickers describe a gradient to build.
struct SGradientStyleSpec {
  int nReserved = 0;
  int nStyle = 0;         // 0 linear, any other value radial
  int nUnits = 0;         // 0 objectBoundingBox, 1 userSpaceOnUse, others write no gradientUnits
  int nRepeatsStyle = 0;  // 1 repeat, 2 reflect, others pad
  int nIndex = 0;
  int nHorizontalOffset = 0, nVerticalOffset = 0;  // percent: a radial gradient's centre
  CString strName;                                 // the gradient's id
  int nAngle = 0;                                  // degrees
  unsigned nRepeats = 0;
  TComPtr<VIVectorObject> source;  // the gradient whose stops are copied; nothing without one
};

// A gradient read from a gradient file, with how to build it.
struct SGradientFileSpec {
  const SGradient* pGradient = nullptr;  // its colour and transparency stops
  int nFocalX = 0, nFocalY = 0;          // percent; 0 means 50
  int nKind = 0;                         // 0 linear, 1 radial, others build nothing
  int nUnits = 0, nRepeatsStyle = 0;     // as in SGradientStyleSpec
  int nHorizontalOffset = 0, nVerticalOffset = 0;
  CString strName;
  int nAngle = 0;
  unsigned nRepeats = 0;
};

struct SGradientStopSpec {
  COLORREF color = 0;
  double dOpacity = 100;  // percent
  double dOffset = 0;     // percent
};

class CVectorValueUtility {
 public:
  // A coordinate (type 37) or length (type 65) value of the number and CKLength unit; null when
  // the value factory gives none.
  TComPtr<VIVectorValue> MakeCoordinateValue(double dNumber, int nUnit);
  TComPtr<VIVectorValue> MakeLengthValue(double dNumber, int nUnit);
};

class CVectorCommonUtility {};

class CVectorPropertyUtility : public CVectorCommonUtility, public CVectorValueUtility {
 public:
  // A property for the attribute holding a value of the kind named, set from the argument;
  // null when the factories give none.
  TComPtr<VIVectorProperty> MakeColorProperty(int nAttributeId, COLORREF color);
  TComPtr<VIVectorProperty> MakeIntProperty(int nAttributeId, int nValue);
  TComPtr<VIVectorProperty> MakeStringProperty(int nAttributeId, const CString& strText);
  TComPtr<VIVectorProperty> MakeWStringProperty(int nAttributeId, const CKWString& strText);
  TComPtr<VIVectorProperty> MakeCoordinateListProperty(int nAttributeId, const std::vector<CKLength>& lengths);
  // The shifts of text (dx, dy) are lists of lengths.
  TComPtr<VIVectorProperty> MakeLengthListProperty(int nAttributeId, const std::vector<CKLength>& lengths);
  TComPtr<VIVectorProperty> MakeSingleCoordinateListProperty(int nAttributeId, const CKLength& length);
  TComPtr<VIVectorProperty> MakeCoordinateProperty(int nAttributeId, const CKLength& length);
  TComPtr<VIVectorProperty> MakeLengthProperty(int nAttributeId, const CKLength& length);
  TComPtr<VIVectorProperty> MakeURIProperty(int nAttributeId, const CString& strURI);
  TComPtr<VIVectorProperty> MakeRealProperty(int nAttributeId, double dValue);
  TComPtr<VIVectorProperty> MakeOpacityProperty(int nAttributeId, double dValue);
  TComPtr<VIVectorProperty> MakeBoolProperty(int nAttributeId, bool bValue);
  TComPtr<VIVectorProperty> MakeJoinTypeProperty(int nAttributeId, int nCode);
  TComPtr<VIVectorProperty> MakeEndCapTypeProperty(int nAttributeId, int nCode);
  TComPtr<VIVectorProperty> MakeVisibilityProperty(int nAttributeId, int nCode);
  TComPtr<VIVectorProperty> MakeNoneProperty(int nAttributeId);
  TComPtr<VIVectorProperty> MakeInheritProperty(int nAttributeId);
  // A paint (type 78) whose paint is a new colour value.
  TComPtr<VIVectorProperty> MakePaintColorProperty(int nAttributeId, COLORREF color);

  // The keyword properties of fixed attributes, from their codes.
  TComPtr<VIVectorProperty> MakeFontStyleProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFontWeightProperty(int nCode);
  TComPtr<VIVectorProperty> MakeTextDecorationProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFeBlendModeProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFeColorMatrixTypeProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFeCompositeOperatorProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFeFuncTypeProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFeTurbulenceTypeProperty(int nCode);
  TComPtr<VIVectorProperty> MakeFeStitchTilesProperty(int nCode);

  // A property holding a fresh value of the type in its default state.
  TComPtr<VIVectorProperty> MakeProperty(int nAttributeId, int nValueType);
  // A property with the base value and the animated value that are given (either may be null);
  // the caller keeps its references to them. Null when no property can be made.
  TComPtr<VIVectorProperty> MakePropertyFromValue(int nAttributeId, VIVectorValue* pBase, VIVectorValue* pAnimated);
  // Adds a property of the attribute holding the value to the element.
  void AddPropertyValue(VIVectorObject* pElement, int nAttributeId, VIVectorValue* pValue);

  // A paint that refers to a copy of the paint server: a gradient copy gets its missing stop
  // colours and opacities filled in first. Null without a server.
  TComPtr<VIVectorProperty> MakePaintServerProperty(int nAttributeId, VIVectorObject* pServer);
  // A paint that refers to a new pattern copied from the element; null without one.
  TComPtr<VIVectorProperty> MakePatternPaintProperty(int nAttributeId, VIVectorObject* pElement);

  // A linearGradient or radialGradient with copies of the source's stops; null without a source
  // or when a stop cannot be copied.
  TComPtr<VIVectorObject> CreateGradientFromSpec(const SGradientStyleSpec& spec);
  // A gradient from a gradient file's stops; null for another kind or without stops.
  TComPtr<VIVectorObject> CreateGradientFromSpec2(const SGradientFileSpec* pSpec);
  TComPtr<VIVectorObject> CreateGradientStop(const SGradientStopSpec& spec);

  // The text of the element's id (in any property list); empty without one.
  CString GetIdString(VIVectorObject* pElement);
  // Sets the text of the element's existing id; nothing when it has none.
  void SetIdString(VIVectorObject* pElement, const CString& strId);
};

// Gives every stop child lacking stop-color or stop-opacity a value interpolated between the
// stops around it that have one (each channel rounded half away from zero). Answers 0.
int FillMissingStopValues(VIVectorObject* pGradient);

// The end points of a linear gradient from an angle in degrees (0 left to right, 90 top to
// bottom), in percent; with repeats the second point is brought nearer by repeats + 1.
void LinearGradientEnds(int nAngle, unsigned nRepeats, double& x1, double& y1, double& x2, double& y2);
