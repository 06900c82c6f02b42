/*
 * Holds one constant row per value kind and answers two questions: where the table starts and how
 * long it is, and which row carries a given type id. Callers get pointers into the same static
 * rows, so nothing is allocated or copied. A row lists just the interfaces particular to its kind:
 * the common value interface, 101, appears in no row, and the keyword interface, 47, shows up as
 * bKeyword instead. Interface ids do not identify a kind, since 12 and 28, for example, stand in
 * more than one row; type ids do, as they occur once each.
 */
#include "svgdecode/values/ValueKinds.h"

#include "svgdecode/values/CVectorClipRuleValue.h"
#include "svgdecode/values/CVectorColorInterpolationMethodValue.h"
#include "svgdecode/values/CVectorColorRenderingMethodValue.h"
#include "svgdecode/values/CVectorControlTypeValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorDashArrayValue.h"
#include "svgdecode/values/CVectorDisplayValue.h"
#include "svgdecode/values/CVectorEndCapTypeValue.h"
#include "svgdecode/values/CVectorFillRuleValue.h"
#include "svgdecode/values/CVectorImageRenderingMethodValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorMarkerUnitsValue.h"
#include "svgdecode/values/CVectorPathValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorShapeRenderingMethodValue.h"
#include "svgdecode/values/CVectorSpreadMethodValue.h"
#include "svgdecode/values/CVectorTextRenderingMethodValue.h"
#include "svgdecode/values/CVectorUnitSpaceValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"

namespace {

// A kind whose class exists names its constructor here: the value factory registers these
// at start-up, and naming them keeps the linker from dropping the classes.
// In the value factory's registration order: alphabetical by kind, the four list kinds as one
// group (integers, numbers, lengths, coordinates), the twelve font and text kinds last.
const SVectorValueKind s_aValueKinds[] = {
    {3, "CVectorAccessKeyValue", {28, 8, -1}, false, nullptr},
    {4, "CVectorAnimAccumulateModeValue", {9, -1, -1}, true, nullptr},
    {5, "CVectorAnimAdditiveModeValue", {10, -1, -1}, true, nullptr},
    {7, "CVectorAnimCalcModeValue", {13, -1, -1}, true, nullptr},
    {10, "CVectorAnimFillModeValue", {16, -1, -1}, true, nullptr},
    {11, "CVectorAnimIndefiniteValue", {17, 28, -1}, true, nullptr},
    {12, "CVectorAnimMediaDurValue", {18, -1, -1}, true, nullptr},
    {15, "CVectorAnimOriginTypeValue", {21, -1, -1}, true, nullptr},
    {17, "CVectorAnimRestartModeValue", {23, -1, -1}, true, nullptr},
    {18, "CVectorAnimRotateModeValue", {24, -1, -1}, true, nullptr},
    {23, "CVectorAnimTransformTypeValue", {29, -1, -1}, true, nullptr},
    {28, "CVectorAttributeNameValue", {32, -1, -1}, true, nullptr},
    {29, "CVectorAttributeTypeValue", {33, -1, -1}, true, nullptr},
    {6, "CVectorBeginValues", {12, 11, -1}, false, nullptr},
    {30, "CVectorBoolValue", {34, -1, -1}, false, nullptr},
    {31, "CVectorClipPathValue", {35, -1, -1}, false, nullptr},
    {32, "CVectorClipRuleValue", {36, -1, -1}, true, &CVectorClipRuleValueConstructor::s_instance},
    {34, "CVectorColorInterpolationMethodValue", {39, -1, -1}, true, &CVectorColorInterpolationMethodValueConstructor::s_instance},
    {35, "CVectorColorRenderingMethodValue", {40, -1, -1}, true, &CVectorColorRenderingMethodValueConstructor::s_instance},
    {33, "CVectorColorValue", {38, -1, -1}, false, nullptr},
    {36, "CVectorControlTypeValue", {41, -1, -1}, true, &CVectorControlTypeValueConstructor::s_instance},
    {37, "CVectorCoordinateValue", {37, -1, -1}, false, nullptr},
    {38, "CVectorCurrentColorValue", {42, -1, -1}, true, nullptr},
    {40, "CVectorDashArrayValue", {43, -1, -1}, false, &CVectorDashArrayValueConstructor::s_instance},
    {41, "CVectorDisplayValue", {44, -1, -1}, true, &CVectorDisplayValueConstructor::s_instance},
    {39, "CVectorDValue", {45, -1, -1}, false, &CVectorDValueConstructor::s_instance},
    {42, "CVectorEndCapTypeValue", {46, -1, -1}, true, &CVectorEndCapTypeValueConstructor::s_instance},
    {8, "CVectorEndValues", {12, 14, -1}, false, nullptr},
    {9, "CVectorEventValue", {28, 20, 15}, false, nullptr},
    {43, "CVectorFeBlendModeValue", {48, -1, -1}, true, nullptr},
    {44, "CVectorFeColorMatrixModeValue", {49, -1, -1}, true, nullptr},
    {45, "CVectorFeComponentTransferModeValue", {50, -1, -1}, true, nullptr},
    {46, "CVectorFeCompositeOpValue", {51, -1, -1}, true, nullptr},
    {47, "CVectorFeConvolveMatrixEdgeModeValue", {52, -1, -1}, true, nullptr},
    {48, "CVectorFeDisplacementMapChSelectorValue", {53, -1, -1}, true, nullptr},
    {49, "CVectorFeInputTypeValue", {54, -1, -1}, true, nullptr},
    {50, "CVectorFeMorphologyOpValue", {55, -1, -1}, true, nullptr},
    {51, "CVectorFeTurbulenceStitchTilesValue", {56, -1, -1}, true, nullptr},
    {52, "CVectorFeTurbulenceTypeValue", {57, -1, -1}, true, nullptr},
    {53, "CVectorFillRuleValue", {58, -1, -1}, true, &CVectorFillRuleValueConstructor::s_instance},
    {54, "CVectorFilterValue", {59, -1, -1}, false, nullptr},
    {60, "CVectorImageRenderingMethodValue", {67, -1, -1}, true, &CVectorImageRenderingMethodValueConstructor::s_instance},
    {61, "CVectorInheritValue", {68, -1, -1}, false, nullptr},
    {62, "CVectorIntValue", {69, -1, -1}, false, nullptr},
    {63, "CVectorJoinTypeValue", {70, -1, -1}, true, &CVectorJoinTypeValueConstructor::s_instance},
    {65, "CVectorLengthValue", {72, -1, -1}, false, nullptr},
    {70, "CVectorListOfIntegersValue", {77, -1, -1}, false, &CVectorListOfIntegersValueConstructor::s_instance},
    {72, "CVectorListOfNumbersValue", {78, -1, -1}, false, &CVectorListOfNumbersValueConstructor::s_instance},
    {71, "CVectorListOfLengthsValue", {76, -1, -1}, false, &CVectorListOfLengthsValueConstructor::s_instance},
    {69, "CVectorListOfCoordinatesValue", {75, -1, -1}, false, &CVectorListOfCoordinatesValueConstructor::s_instance},
    {74, "CVectorMarkerUnitsValue", {80, -1, -1}, true, &CVectorMarkerUnitsValueConstructor::s_instance},
    {73, "CVectorMarkerValue", {79, -1, -1}, false, nullptr},
    {13, "CVectorMediaMarkerValue", {28, 19, -1}, false, nullptr},
    {75, "CVectorNoneValue", {81, -1, -1}, false, nullptr},
    {14, "CVectorOffsetValue", {28, 20, -1}, false, nullptr},
    {76, "CVectorOpacityValue", {82, 88, -1}, false, nullptr},
    {78, "CVectorPaintStyleValue", {84, -1, -1}, false, nullptr},
    {79, "CVectorPathValue", {83, -1, -1}, false, &CVectorPathValueConstructor::s_instance},
    {80, "CVectorPercentValue", {85, 88, -1}, false, nullptr},
    {81, "CVectorPointsValue", {86, -1, -1}, false, &CVectorPointsValueConstructor::s_instance},
    {82, "CVectorPreserveAspectRatioValue", {87, -1, -1}, false, nullptr},
    {83, "CVectorRealValue", {88, -1, -1}, false, nullptr},
    {16, "CVectorRepeatValue", {28, 20, 22}, false, nullptr},
    {85, "CVectorShapeRenderingMethodValue", {89, -1, -1}, true, &CVectorShapeRenderingMethodValueConstructor::s_instance},
    {86, "CVectorSpreadMethodValue", {90, -1, -1}, true, &CVectorSpreadMethodValueConstructor::s_instance},
    {87, "CVectorStringValue", {91, -1, -1}, false, nullptr},
    {88, "CVectorStubValue", {2, 1, -1}, false, nullptr},
    {89, "CVectorStyleValue", {92, -1, -1}, false, nullptr},
    {90, "CVectorSwitchRequiredExtensionsValue", {94, -1, -1}, true, nullptr},
    {91, "CVectorSwitchRequiredFeaturesValue", {93, -1, -1}, true, nullptr},
    {92, "CVectorSwitchSystemLanguageValue", {95, -1, -1}, true, nullptr},
    {20, "CVectorSyncBaseValue", {28, 20, 26}, false, nullptr},
    {21, "CVectorSyncToPrevValue", {28, 20, 27}, false, nullptr},
    {101, "CVectorTextRenderingMethodValue", {96, -1, -1}, true, &CVectorTextRenderingMethodValueConstructor::s_instance},
    {103, "CVectorTransformValue", {98, -1, -1}, false, nullptr},
    {104, "CVectorUnitSpaceValue", {99, -1, -1}, true, &CVectorUnitSpaceValueConstructor::s_instance},
    {105, "CVectorURIValue", {100, -1, -1}, false, nullptr},
    {106, "CVectorValueListValue", {102, -1, -1}, false, nullptr},
    {108, "CVectorVisibilityValue", {103, -1, -1}, true, &CVectorVisibilityValueConstructor::s_instance},
    {25, "CVectorWallClockValue", {28, 30, -1}, false, nullptr},
    {109, "CVectorWStringValue", {162, -1, -1}, false, nullptr},
    {56, "CVectorFontStyleValue", {62, -1, -1}, true, nullptr},
    {57, "CVectorFontVariantValue", {63, -1, -1}, true, nullptr},
    {58, "CVectorFontWeightValue", {64, -1, -1}, true, nullptr},
    {55, "CVectorFontStretchValue", {61, -1, -1}, true, nullptr},
    {97, "CVectorTextDecorationValue", {153, -1, -1}, true, nullptr},
    {93, "CVectorTextAnchorValue", {149, -1, -1}, true, nullptr},
    {94, "CVectorTextDominantBaselineValue", {150, -1, -1}, true, nullptr},
    {95, "CVectorTextAlignmentBaselineValue", {151, -1, -1}, true, nullptr},
    {96, "CVectorTextBaselineShiftValue", {152, -1, -1}, true, nullptr},
    {64, "CVectorKerningValue", {71, -1, -1}, true, nullptr},
    {66, "CVectorLetterSpacingValue", {73, -1, -1}, true, nullptr},
    {112, "CVectorWordSpacingValue", {161, -1, -1}, true, nullptr},
};

}  // namespace

// Gives the whole table for a walk by index from 0 to nCount - 1; there is no end row to stop at.
// Whatever nCount held before is overwritten. The rows live as long as the program and must not be
// deleted. Code that walks the table to create values must test pConstructor first: the row of id
// 3 has null there, while that of id 32 points at a constructor. A constructor made from
// TVectorValueConstructor answers null unless it is passed its class's kTypeId, so nTypeId in a
// row has to match its class.
const SVectorValueKind* KGetValueKinds(int& nCount) {
  // The count follows the initializer, so adding or removing a row needs no change here. The
  // division works because s_aValueKinds is still an array in this scope; on a pointer, sizeof
  // would give the pointer's own size and a wrong count. The row size differs between 32-bit and
  // 64-bit builds, but it cancels out and the result is 93 in both.
  nCount = static_cast<int>(sizeof(s_aValueKinds) / sizeof(s_aValueKinds[0]));
  // The array turns into a pointer to its first row and loses its length, which is why the count
  // travels separately. Element 0 is the row of id 3 and element 92 the row of id 112.
  return s_aValueKinds;
}

// Walks the same rows as KGetValueKinds from the top until an id matches. Id 30, for instance,
// passes fourteen rows, the last of them id 6, and stops at index 14: CVectorBoolValue, with own
// interface 34, no keyword interface and a null constructor. A result other than null therefore
// tells that the kind is known, not that a value can be created from its row.
const SVectorValueKind* KFindValueKind(VectorValueType nTypeId) {
  // The rows are not sorted by id (6 comes after 29, and 66 is followed by 112 but preceded by 64
  // and 96), so a binary search would miss entries. The loop variable has to be a reference: with
  // a copy, the returned address would point at an object that is gone after the return. The first
  // match wins, so a second row with the same id would be counted by KGetValueKinds but not found
  // here.
  for (const SVectorValueKind& kind : s_aValueKinds)
    if (kind.nTypeId == nTypeId) return &kind;
  // Reached after 93 failed comparisons, for negative and too large ids as well as for gaps in the
  // numbering. Id 24, the kTypeId of VVectorTriggerValue, is such a gap, so test for null before
  // using the row.
  return nullptr;
}
