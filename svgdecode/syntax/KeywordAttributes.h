#pragma once
// The keyword attribute classes: each parses exactly the keyword set of its value type
// (the sets live with the value kinds, see svgdecode/values/KeywordTables.h).

#include "svgdecode/syntax/CVectorEnumAttribute.h"

// Animation modes (value types 4 to 29).
using CVectorAnimAccumulateModeAttribute = TVectorKeywordAttribute<4>;      // kind 3
using CVectorAnimAdditiveModeAttribute = TVectorKeywordAttribute<5>;        // kind 4
using CVectorAnimCalcModeAttribute = TVectorKeywordAttribute<7>;            // kind 6
using CVectorAnimFillModeAttribute = TVectorKeywordAttribute<10>;           // kind 9
using CVectorAnimOriginTypeAttribute = TVectorKeywordAttribute<15>;         // kind 12
using CVectorAnimRestartModeAttribute = TVectorKeywordAttribute<17>;        // kind 15
using CVectorAnimTransformTypeAttribute = TVectorKeywordAttribute<23>;      // kind 18
using CVectorAttributeNameAttribute = TVectorKeywordAttribute<28>;          // kind 21
using CVectorAttributeTypeAttribute = TVectorKeywordAttribute<29>;          // kind 22
using CVectorControlTypeAttribute = TVectorKeywordAttribute<36>;            // kind 31

// Presentation properties; "inherit" is a keyword of their own sets.
using CVectorClipRuleAttribute = TVectorKeywordAttribute<32>;               // kind 25
using CVectorColorInterpolationMethodAttribute = TVectorKeywordAttribute<34>;  // kind 28
using CVectorColorRenderingMethodAttribute = TVectorKeywordAttribute<35>;   // kind 29
using CVectorFillRuleAttribute = TVectorKeywordAttribute<53>;               // kind 44
using CVectorImageRenderingMethodAttribute = TVectorKeywordAttribute<60>;   // kind 52
using CVectorShapeRenderingMethodAttribute = TVectorKeywordAttribute<85>;   // kind 77
using CVectorStrokeLineCapAttribute = TVectorKeywordAttribute<42>;          // kind 83
using CVectorStrokeLineJoinAttribute = TVectorKeywordAttribute<63>;         // kind 84
using CVectorTextRenderingMethodAttribute = TVectorKeywordAttribute<101>;   // kind 95
using CVectorVisibilityAttribute = TVectorKeywordAttribute<108>;            // kind 99

// Filter primitives.
using CVectorFeBlendModeAttribute = TVectorKeywordAttribute<43>;            // kind 34
using CVectorFeColorMatrixModeAttribute = TVectorKeywordAttribute<44>;      // kind 35
using CVectorFeComponentTransferModeAttribute = TVectorKeywordAttribute<45>;  // kind 36
using CVectorFeCompositeOpAttribute = TVectorKeywordAttribute<46>;          // kind 37
using CVectorFeConvolveMatrixEdgeModeAttribute = TVectorKeywordAttribute<47>;  // kind 38
using CVectorFeDisplacementMapChSelectorAttribute = TVectorKeywordAttribute<48>;  // kind 39
using CVectorFeInputTypeAttribute = TVectorKeywordAttribute<49>;            // kind 40
using CVectorFeMorphologyOpAttribute = TVectorKeywordAttribute<50>;         // kind 41
using CVectorFeTurbulenceStitchTilesAttribute = TVectorKeywordAttribute<51>;  // kind 42
using CVectorFeTurbulenceTypeAttribute = TVectorKeywordAttribute<52>;       // kind 43

// Units, paint servers and conditional processing.
using CVectorMarkerUnitsAttribute = TVectorKeywordAttribute<74>;            // kind 67
using CVectorSpreadMethodAttribute = TVectorKeywordAttribute<86>;           // kind 79
using CVectorUnitSpaceAttribute = TVectorKeywordAttribute<104>;             // kind 97
using CVectorSwitchRequiredFeaturesAttribute = TVectorKeywordAttribute<91>;    // kind 88
using CVectorSwitchRequiredExtensionsAttribute = TVectorKeywordAttribute<90>;  // kind 89
using CVectorSwitchSystemLanguageAttribute = TVectorKeywordAttribute<92>;      // kind 90

// Font and text properties: "inherit" stores the inherit value.
using CVectorFontStretchAttribute = TVectorInheritKeywordAttribute<55>;     // kind 46
using CVectorFontStyleAttribute = TVectorInheritKeywordAttribute<56>;       // kind 47
using CVectorFontVariantAttribute = TVectorInheritKeywordAttribute<57>;     // kind 48
using CVectorFontWeightAttribute = TVectorInheritKeywordAttribute<58>;      // kind 49
using CVectorTextAlignmentBaselineAttribute = TVectorInheritKeywordAttribute<95>;  // kind 107
using CVectorTextAnchorAttribute = TVectorInheritKeywordAttribute<93>;      // kind 108
using CVectorTextDecorationAttribute = TVectorInheritKeywordAttribute<97>;  // kind 109
using CVectorTextDominantBaselineAttribute = TVectorInheritKeywordAttribute<94>;  // kind 110

// The rotate attribute of animateMotion: only "auto" and "auto-reverse"; every failure,
// whatever its cause, is a malformed value.
class CVectorAnimRotateAttribute : public CVectorEnumAttribute {                // kind 16
 public:
  CVectorAnimRotateAttribute() : CVectorEnumAttribute(18) {}
  int Parse(const CString& strText) override;
};
