/*
 * Hands the value factory one constructor object for each kind in a fixed array. The rows are
 * pointers to the static s_instance objects of the constructor classes, so nothing is allocated or
 * freed here and the array stays constant. KRegisterKeywordAndTimingKinds walks the rows from
 * first to last and passes each pointer to CVectorValueFactory::RegisterConstructor. A new kind
 * needs its header among the includes and a row in the array. Having a keyword table is not enough
 * to be registered, since the tables and this array are separate lists that nothing here keeps in
 * step.
 */
#include "svgdecode/values/KeywordAndTimingKinds.h"

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorAccessKeyValue.h"
#include "svgdecode/values/CVectorAnimAccumulateModeValue.h"
#include "svgdecode/values/CVectorAnimAdditiveModeValue.h"
#include "svgdecode/values/CVectorAnimCalcModeValue.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorAnimMediaDurValue.h"
#include "svgdecode/values/CVectorAnimOriginTypeValue.h"
#include "svgdecode/values/CVectorAnimRestartModeValue.h"
#include "svgdecode/values/CVectorAnimRotateModeValue.h"
#include "svgdecode/values/CVectorAnimTransformTypeValue.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorAttributeTypeValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"
#include "svgdecode/values/CVectorFeColorMatrixModeValue.h"
#include "svgdecode/values/CVectorFeComponentTransferModeValue.h"
#include "svgdecode/values/CVectorFeCompositeOpValue.h"
#include "svgdecode/values/CVectorFeConvolveMatrixEdgeModeValue.h"
#include "svgdecode/values/CVectorFeDisplacementMapChSelectorValue.h"
#include "svgdecode/values/CVectorFeMorphologyOpValue.h"
#include "svgdecode/values/CVectorFeTurbulenceStitchTilesValue.h"
#include "svgdecode/values/CVectorFeTurbulenceTypeValue.h"
#include "svgdecode/values/CVectorFontStretchValue.h"
#include "svgdecode/values/CVectorFontStyleValue.h"
#include "svgdecode/values/CVectorFontVariantValue.h"
#include "svgdecode/values/CVectorFontWeightValue.h"
#include "svgdecode/values/CVectorKerningValue.h"
#include "svgdecode/values/CVectorLetterSpacingValue.h"
#include "svgdecode/values/CVectorMediaMarkerValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorRepeatValue.h"
#include "svgdecode/values/CVectorSwitchRequiredExtensionsValue.h"
#include "svgdecode/values/CVectorSwitchRequiredFeaturesValue.h"
#include "svgdecode/values/CVectorSwitchSystemLanguageValue.h"
#include "svgdecode/values/CVectorSyncBaseValue.h"
#include "svgdecode/values/CVectorSyncToPrevValue.h"
#include "svgdecode/values/CVectorTextAlignmentBaselineValue.h"
#include "svgdecode/values/CVectorTextAnchorValue.h"
#include "svgdecode/values/CVectorTextBaselineShiftValue.h"
#include "svgdecode/values/CVectorTextDecorationValue.h"
#include "svgdecode/values/CVectorTextDominantBaselineValue.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/CVectorWallClockValue.h"
#include "svgdecode/values/CVectorWordSpacingValue.h"

namespace {

// In the value factory's order: alphabetical by kind, the font and text kinds last.
const VVectorValueConstructor* const s_aConstructors[] = {
    &CVectorAccessKeyValueConstructor::s_instance,
    &CVectorAnimAccumulateModeValueConstructor::s_instance,
    &CVectorAnimAdditiveModeValueConstructor::s_instance,
    &CVectorAnimCalcModeValueConstructor::s_instance,
    &CVectorAnimFillModeValueConstructor::s_instance,
    &CVectorAnimIndefiniteValueConstructor::s_instance,
    &CVectorAnimMediaDurValueConstructor::s_instance,
    &CVectorAnimOriginTypeValueConstructor::s_instance,
    &CVectorAnimRestartModeValueConstructor::s_instance,
    &CVectorAnimRotateModeValueConstructor::s_instance,
    &CVectorAnimTransformTypeValueConstructor::s_instance,
    &CVectorAttributeNameValueConstructor::s_instance,
    &CVectorAttributeTypeValueConstructor::s_instance,
    &CVectorBeginValuesConstructor::s_instance,
    &CVectorEndValuesConstructor::s_instance,
    &CVectorEventValueConstructor::s_instance,
    &CVectorFeBlendModeValueConstructor::s_instance,
    &CVectorFeColorMatrixModeValueConstructor::s_instance,
    &CVectorFeComponentTransferModeValueConstructor::s_instance,
    &CVectorFeCompositeOpValueConstructor::s_instance,
    &CVectorFeConvolveMatrixEdgeModeValueConstructor::s_instance,
    &CVectorFeDisplacementMapChSelectorValueConstructor::s_instance,
    &CVectorFeMorphologyOpValueConstructor::s_instance,
    &CVectorFeTurbulenceStitchTilesValueConstructor::s_instance,
    &CVectorFeTurbulenceTypeValueConstructor::s_instance,
    &CVectorMediaMarkerValueConstructor::s_instance,
    &CVectorOffsetValueConstructor::s_instance,
    &CVectorRepeatValueConstructor::s_instance,
    &CVectorSwitchRequiredExtensionsValueConstructor::s_instance,
    &CVectorSwitchRequiredFeaturesValueConstructor::s_instance,
    &CVectorSwitchSystemLanguageValueConstructor::s_instance,
    &CVectorSyncBaseValueConstructor::s_instance,
    &CVectorSyncToPrevValueConstructor::s_instance,
    &CVectorValueListValueConstructor::s_instance,
    &CVectorWallClockValueConstructor::s_instance,
    &CVectorFontStyleValueConstructor::s_instance,
    &CVectorFontVariantValueConstructor::s_instance,
    &CVectorFontWeightValueConstructor::s_instance,
    &CVectorFontStretchValueConstructor::s_instance,
    &CVectorTextDecorationValueConstructor::s_instance,
    &CVectorTextAnchorValueConstructor::s_instance,
    &CVectorTextDominantBaselineValueConstructor::s_instance,
    &CVectorTextAlignmentBaselineValueConstructor::s_instance,
    &CVectorTextBaselineShiftValueConstructor::s_instance,
    &CVectorKerningValueConstructor::s_instance,
    &CVectorLetterSpacingValueConstructor::s_instance,
    &CVectorWordSpacingValueConstructor::s_instance,
};

}  // namespace

// No flag guards the walk, so a second call passes the same 47 pointers again. The promise in the
// header that later calls change nothing therefore rests on RegisterConstructor and not on this
// function. Two kinds that also have keyword tables, CVectorFeInputTypeValue and
// CVectorCurrentColorValue, are not in this array: KRegisterScalarAndReferenceKinds registers
// them. A factory needs both functions to know both groups, and a kind moved from one group to the
// other has to leave the first array when it enters the second.
void KRegisterKeywordAndTimingKinds() {
  // The loop takes its length from the array type, so adding or removing a row needs no count to
  // be updated. Registration follows row order: the access key kind goes first and the word
  // spacing kind last, and moving a row changes when the factory sees that kind. The factory is
  // given a pointer to the shared constructor object, not a new object. No result is looked at, so
  // the outcome for one kind does not decide whether the next is offered.
  for (const VVectorValueConstructor* pConstructor : s_aConstructors)
    CVectorValueFactory::RegisterConstructor(pConstructor);
}
