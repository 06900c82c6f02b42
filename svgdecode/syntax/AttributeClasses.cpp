/*
 * Connects an attribute kind, the number a schema gives for an attribute, to the class that parses
 * it. Each table row holds the kind, the class name and a function that makes a new object of that
 * class. KGetAttributeClasses exposes the whole table, while KFindAttributeClass answers one kind
 * through an index built on its first call. Both return pointers into the same static table, so a
 * row found by kind is the same object as the one met in a walk. A new class needs its include and
 * one row; the count and the index follow by themselves.
 */
#include "svgdecode/syntax/AttributeClasses.h"

#include <array>
#include <new>

#include "svgdecode/syntax/AnimationValueAttributes.h"
#include "svgdecode/syntax/CVectorBoolAttribute.h"
#include "svgdecode/syntax/CVectorColorAttribute.h"
#include "svgdecode/syntax/CVectorDAttribute.h"
#include "svgdecode/syntax/CVectorFilterAttribute.h"
#include "svgdecode/syntax/CVectorOpacityAttribute.h"
#include "svgdecode/syntax/CVectorPaintStyleAttribute.h"
#include "svgdecode/syntax/CVectorPreserveAspectRatioAttribute.h"
#include "svgdecode/syntax/CVectorRawTextAttribute.h"
#include "svgdecode/syntax/CVectorStringAttribute.h"
#include "svgdecode/syntax/CVectorStyleAttribute.h"
#include "svgdecode/syntax/CVectorTransformAttribute.h"
#include "svgdecode/syntax/KeywordAttributes.h"
#include "svgdecode/syntax/ListAttributes.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/syntax/SpacingAttributes.h"
#include "svgdecode/syntax/TimingAttributes.h"
#include "svgdecode/syntax/VVectorBaseURIAttribute.h"

namespace {

// Gives every class a creation function of the same signature, so the rows can store them in one
// field type. Naming &CreateAttribute<CVectorBoolAttribute> in a row is what instantiates it. The
// class must therefore be concrete, have a default constructor and convert to
// CVectorXMLAttribute*, or its row does not compile.
template <class TAttribute>
CVectorXMLAttribute* CreateAttribute() {
  // A failed allocation gives null instead of an exception, so the caller must test the result. An
  // exception thrown by the constructor itself would still get out. Nothing here keeps the new
  // object, so the caller has to take charge of it.
  return new (std::nothrow) TAttribute();
}

// Kinds 1, 2, 30, 33, 57, 58, 69, 75, 76, 93, 94, 98, 100 to 105 and 112 have no class.
const SXMLAttributeClass s_aAttributeClasses[] = {
    {3, "CVectorAnimAccumulateModeAttribute", &CreateAttribute<CVectorAnimAccumulateModeAttribute>},
    {4, "CVectorAnimAdditiveModeAttribute", &CreateAttribute<CVectorAnimAdditiveModeAttribute>},
    {5, "CVectorAnimBeginAttribute", &CreateAttribute<CVectorAnimBeginAttribute>},
    {6, "CVectorAnimCalcModeAttribute", &CreateAttribute<CVectorAnimCalcModeAttribute>},
    {7, "CVectorAnimDurAttribute", &CreateAttribute<CVectorAnimDurAttribute>},
    {8, "CVectorAnimEndAttribute", &CreateAttribute<CVectorAnimEndAttribute>},
    {9, "CVectorAnimFillModeAttribute", &CreateAttribute<CVectorAnimFillModeAttribute>},
    {10, "CVectorAnimFromToByAttribute", &CreateAttribute<CVectorAnimFromToByAttribute>},
    {11, "CVectorAnimMinMaxAttribute", &CreateAttribute<CVectorAnimMinMaxAttribute>},
    {12, "CVectorAnimOriginTypeAttribute", &CreateAttribute<CVectorAnimOriginTypeAttribute>},
    {13, "CVectorAnimRepeatCountAttribute", &CreateAttribute<CVectorAnimRepeatCountAttribute>},
    {14, "CVectorAnimRepeatDurAttribute", &CreateAttribute<CVectorAnimRepeatDurAttribute>},
    {15, "CVectorAnimRestartModeAttribute", &CreateAttribute<CVectorAnimRestartModeAttribute>},
    {16, "CVectorAnimRotateAttribute", &CreateAttribute<CVectorAnimRotateAttribute>},
    {17, "CVectorAnimTransformFromToByAttribute", &CreateAttribute<CVectorAnimTransformFromToByAttribute>},
    {18, "CVectorAnimTransformTypeAttribute", &CreateAttribute<CVectorAnimTransformTypeAttribute>},
    {19, "CVectorAnimTransformValuesAttribute", &CreateAttribute<CVectorAnimTransformValuesAttribute>},
    {20, "CVectorAnimValuesAttribute", &CreateAttribute<CVectorAnimValuesAttribute>},
    {21, "CVectorAttributeNameAttribute", &CreateAttribute<CVectorAttributeNameAttribute>},
    {22, "CVectorAttributeTypeAttribute", &CreateAttribute<CVectorAttributeTypeAttribute>},
    {23, "CVectorBoolAttribute", &CreateAttribute<CVectorBoolAttribute>},
    {24, "CVectorClipPathUrlAttribute", &CreateAttribute<CVectorClipPathUrlAttribute>},
    {25, "CVectorClipRuleAttribute", &CreateAttribute<CVectorClipRuleAttribute>},
    {26, "CVectorColorAttribute", &CreateAttribute<CVectorColorAttribute>},
    {27, "CVectorColorCurrentColorAttribute", &CreateAttribute<CVectorColorCurrentColorAttribute>},
    {28, "CVectorColorInterpolationMethodAttribute", &CreateAttribute<CVectorColorInterpolationMethodAttribute>},
    {29, "CVectorColorRenderingMethodAttribute", &CreateAttribute<CVectorColorRenderingMethodAttribute>},
    {31, "CVectorControlTypeAttribute", &CreateAttribute<CVectorControlTypeAttribute>},
    {32, "CVectorCoordinateAttribute", &CreateAttribute<CVectorCoordinateAttribute>},
    {34, "CVectorFeBlendModeAttribute", &CreateAttribute<CVectorFeBlendModeAttribute>},
    {35, "CVectorFeColorMatrixModeAttribute", &CreateAttribute<CVectorFeColorMatrixModeAttribute>},
    {36, "CVectorFeComponentTransferModeAttribute", &CreateAttribute<CVectorFeComponentTransferModeAttribute>},
    {37, "CVectorFeCompositeOpAttribute", &CreateAttribute<CVectorFeCompositeOpAttribute>},
    {38, "CVectorFeConvolveMatrixEdgeModeAttribute", &CreateAttribute<CVectorFeConvolveMatrixEdgeModeAttribute>},
    {39, "CVectorFeDisplacementMapChSelectorAttribute", &CreateAttribute<CVectorFeDisplacementMapChSelectorAttribute>},
    {40, "CVectorFeInputTypeAttribute", &CreateAttribute<CVectorFeInputTypeAttribute>},
    {41, "CVectorFeMorphologyOpAttribute", &CreateAttribute<CVectorFeMorphologyOpAttribute>},
    {42, "CVectorFeTurbulenceStitchTilesAttribute", &CreateAttribute<CVectorFeTurbulenceStitchTilesAttribute>},
    {43, "CVectorFeTurbulenceTypeAttribute", &CreateAttribute<CVectorFeTurbulenceTypeAttribute>},
    {44, "CVectorFillRuleAttribute", &CreateAttribute<CVectorFillRuleAttribute>},
    {45, "CVectorFilterAttribute", &CreateAttribute<CVectorFilterAttribute>},
    {46, "CVectorFontStretchAttribute", &CreateAttribute<CVectorFontStretchAttribute>},
    {47, "CVectorFontStyleAttribute", &CreateAttribute<CVectorFontStyleAttribute>},
    {48, "CVectorFontVariantAttribute", &CreateAttribute<CVectorFontVariantAttribute>},
    {49, "CVectorFontWeightAttribute", &CreateAttribute<CVectorFontWeightAttribute>},
    {50, "CVectorIdAttribute", &CreateAttribute<CVectorIdAttribute>},
    {51, "CVectorImageHrefAttribute", &CreateAttribute<CVectorImageHrefAttribute>},
    {52, "CVectorImageRenderingMethodAttribute", &CreateAttribute<CVectorImageRenderingMethodAttribute>},
    {53, "CVectorIntegerAttribute", &CreateAttribute<CVectorIntegerAttribute>},
    {54, "CVectorKerningAttribute", &CreateAttribute<CVectorKerningAttribute>},
    {55, "CVectorKeyTimesAttribute", &CreateAttribute<CVectorKeyTimesAttribute>},
    {56, "CVectorLengthAttribute", &CreateAttribute<CVectorLengthAttribute>},
    {59, "CVectorLetterSpacingAttribute", &CreateAttribute<CVectorLetterSpacingAttribute>},
    {60, "CVectorListOfCoordinatesAttribute", &CreateAttribute<CVectorListOfCoordinatesAttribute>},
    {61, "CVectorListOfIntegersAttribute", &CreateAttribute<CVectorListOfIntegersAttribute>},
    {62, "CVectorListOfLengthsAttribute", &CreateAttribute<CVectorListOfLengthsAttribute>},
    {63, "CVectorListOfNumbersAttribute", &CreateAttribute<CVectorListOfNumbersAttribute>},
    {64, "CVectorLocalHrefAttribute", &CreateAttribute<CVectorLocalHrefAttribute>},
    {65, "CVectorLocalUrlAttribute", &CreateAttribute<CVectorLocalUrlAttribute>},
    {66, "CVectorMarkerUrlAttribute", &CreateAttribute<CVectorMarkerUrlAttribute>},
    {67, "CVectorMarkerUnitsAttribute", &CreateAttribute<CVectorMarkerUnitsAttribute>},
    {68, "CVectorOpacityAttribute", &CreateAttribute<CVectorOpacityAttribute>},
    {69, "CVectorOrientAttribute", &CreateAttribute<CVectorOrientAttribute>},
    {70, "CVectorDAttribute", &CreateAttribute<CVectorDAttribute>},
    {71, "CVectorPaintStyleAttribute", &CreateAttribute<CVectorPaintStyleAttribute>},
    {72, "CVectorPointsAttribute", &CreateAttribute<CVectorPointsAttribute>},
    {73, "CVectorPreserveAspectRatioAttribute", &CreateAttribute<CVectorPreserveAspectRatioAttribute>},
    {74, "CVectorRealAttribute", &CreateAttribute<CVectorRealAttribute>},
    {77, "CVectorShapeRenderingMethodAttribute", &CreateAttribute<CVectorShapeRenderingMethodAttribute>},
    {78, "CVectorSimpleHrefAttribute", &CreateAttribute<CVectorSimpleHrefAttribute>},
    {79, "CVectorSpreadMethodAttribute", &CreateAttribute<CVectorSpreadMethodAttribute>},
    {80, "CVectorStringAttribute", &CreateAttribute<CVectorStringAttribute>},
    {81, "CVectorStrokeDashArrayAttribute", &CreateAttribute<CVectorStrokeDashArrayAttribute>},
    {82, "CVectorStrokeDashOffsetAttribute", &CreateAttribute<CVectorStrokeDashOffsetAttribute>},
    {83, "CVectorStrokeLineCapAttribute", &CreateAttribute<CVectorStrokeLineCapAttribute>},
    {84, "CVectorStrokeLineJoinAttribute", &CreateAttribute<CVectorStrokeLineJoinAttribute>},
    {85, "CVectorStrokeMiterLimitAttribute", &CreateAttribute<CVectorStrokeMiterLimitAttribute>},
    {86, "CVectorStrokeWidthAttribute", &CreateAttribute<CVectorStrokeWidthAttribute>},
    {87, "CVectorStyleAttribute", &CreateAttribute<CVectorStyleAttribute>},
    {88, "CVectorSwitchRequiredFeaturesAttribute", &CreateAttribute<CVectorSwitchRequiredFeaturesAttribute>},
    {89, "CVectorSwitchRequiredExtensionsAttribute", &CreateAttribute<CVectorSwitchRequiredExtensionsAttribute>},
    {90, "CVectorSwitchSystemLanguageAttribute", &CreateAttribute<CVectorSwitchSystemLanguageAttribute>},
    {91, "CVectorTextHrefAttribute", &CreateAttribute<CVectorTextHrefAttribute>},
    {92, "CVectorTextStartOffsetAttribute", &CreateAttribute<CVectorTextStartOffsetAttribute>},
    {95, "CVectorTextRenderingMethodAttribute", &CreateAttribute<CVectorTextRenderingMethodAttribute>},
    {96, "CVectorTransformAttribute", &CreateAttribute<CVectorTransformAttribute>},
    {97, "CVectorUnitSpaceAttribute", &CreateAttribute<CVectorUnitSpaceAttribute>},
    {99, "CVectorVisibilityAttribute", &CreateAttribute<CVectorVisibilityAttribute>},
    {106, "CVectorTextBaselineShiftAttribute", &CreateAttribute<CVectorTextBaselineShiftAttribute>},
    {107, "CVectorTextAlignmentBaselineAttribute", &CreateAttribute<CVectorTextAlignmentBaselineAttribute>},
    {108, "CVectorTextAnchorAttribute", &CreateAttribute<CVectorTextAnchorAttribute>},
    {109, "CVectorTextDecorationAttribute", &CreateAttribute<CVectorTextDecorationAttribute>},
    {110, "CVectorTextDominantBaselineAttribute", &CreateAttribute<CVectorTextDominantBaselineAttribute>},
    {111, "CVectorWordSpacingAttribute", &CreateAttribute<CVectorWordSpacingAttribute>},
};

}  // namespace

// The position of a row is not its kind. Kinds 3 to 29 fill positions 0 to 26, and as 30 has no
// row, kind 31 sits at position 27. To look up a kind, use KFindAttributeClass or compare nKind;
// do not subscript with it.
const SXMLAttributeClass* KGetAttributeClasses(int& nCount) {
  // Taken from the array's own size, so an added or removed row is counted without an edit here.
  // The division yields an unsigned size, hence the cast to the int of the interface.
  nCount = static_cast<int>(sizeof(s_aAttributeClasses) / sizeof(s_aAttributeClasses[0]));
  // The table has no closing row, so nCount is the only bound for a walk. The rows have static
  // storage and must not be freed.
  return s_aAttributeClasses;
}

// Every attribute of a document asks for its class, so the rows are indexed by kind once; the
// first row of a kind answers, as the walk from the top does.
const SXMLAttributeClass* KFindAttributeClass(EVAttributeType nKind) {
  // Sets how many kinds get a direct slot, not which kinds are legal. The highest kind in the
  // table is 111, so every present row fits. A row of kind 256 or more would still be found by the
  // walk at the end, only more slowly. The price is one pointer for each slot, 2048 bytes where
  // pointers take 8.
  constexpr int kIndexedKinds = 256;
  // The lambda is called on the spot, which lets the finished array be const. As a local static it
  // is filled once, during the first call; if several threads arrive together, the language makes
  // the others wait until it is complete. Later calls only read it.
  static const std::array<const SXMLAttributeClass*, kIndexedKinds> s_index = [] {
    // The empty braces set every slot to null. Both the test for a free slot below and the null
    // answer for a kind without a class depend on that; without them the slots would hold
    // indeterminate pointers.
    std::array<const SXMLAttributeClass*, kIndexedKinds> index{};
    // The loop variable must stay a reference, because its address is stored: a copy would leave
    // pointers to a dead local. The range is tested before the subscript, so an out-of-range kind
    // cannot write outside the array. Row {23, ...} fills slot 23, and a second row of kind 23
    // would find the slot taken and be ignored.
    for (const SXMLAttributeClass& row : s_aAttributeClasses)
      if (row.nKind >= 0 && row.nKind < kIndexedKinds && !index[row.nKind]) index[row.nKind] = &row;
    // The array is returned by value, but its pointers refer to the static table, so they outlive
    // the lambda.
    return index;
  }();
  // Settles every kind from 0 to 255, including those without a class. Kind 23 gives the
  // CVectorBoolAttribute row, while 30 gives null at once without a walk. The 0 that
  // GetAttributeKind returns for no answer also ends here as null, since no row has kind 0.
  if (nKind >= 0 && nKind < kIndexedKinds) return s_index[nKind];
  // Reached only for a negative kind or one of 256 and above, which the index leaves out. It goes
  // from the top and stops at the first match, so duplicates are settled the same way as in the
  // index. With the present rows, kinds 3 to 111, it finds nothing.
  for (const SXMLAttributeClass& row : s_aAttributeClasses)
    if (row.nKind == nKind) return &row;
  // Null means that no class parses this kind, so callers must test the row before using its
  // creation function.
  return nullptr;
}
