#pragma once
// The keyword tables of the keyword value kinds, one per kind, each closed by its end row.
// A kind binds its table as its keyword handle; the attribute syntax and the dialogs read the
// tables directly too (the timing keywords, the visibility choices).

#include "svgdecode/base/SKeywordEntry.h"

extern const SKeywordEntry g_aClipRuleKeywords[];  // CVectorClipRuleValue
extern const SKeywordEntry g_aColorInterpolationMethodKeywords[];  // CVectorColorInterpolationMethodValue
extern const SKeywordEntry g_aColorRenderingMethodKeywords[];  // CVectorColorRenderingMethodValue
extern const SKeywordEntry g_aControlTypeKeywords[];  // CVectorControlTypeValue
extern const SKeywordEntry g_aDisplayKeywords[];  // CVectorDisplayValue
extern const SKeywordEntry g_aEndCapTypeKeywords[];  // CVectorEndCapTypeValue
extern const SKeywordEntry g_aFillRuleKeywords[];  // CVectorFillRuleValue
extern const SKeywordEntry g_aImageRenderingMethodKeywords[];  // CVectorImageRenderingMethodValue
extern const SKeywordEntry g_aJoinTypeKeywords[];  // CVectorJoinTypeValue
extern const SKeywordEntry g_aMarkerUnitsKeywords[];  // CVectorMarkerUnitsValue
extern const SKeywordEntry g_aShapeRenderingMethodKeywords[];  // CVectorShapeRenderingMethodValue
extern const SKeywordEntry g_aSpreadMethodKeywords[];  // CVectorSpreadMethodValue
extern const SKeywordEntry g_aTextRenderingMethodKeywords[];  // CVectorTextRenderingMethodValue
extern const SKeywordEntry g_aUnitSpaceKeywords[];  // CVectorUnitSpaceValue
extern const SKeywordEntry g_aVisibilityKeywords[];  // CVectorVisibilityValue
extern const SKeywordEntry g_aAnimAccumulateModeKeywords[];  // CVectorAnimAccumulateModeValue
extern const SKeywordEntry g_aAnimAdditiveModeKeywords[];  // CVectorAnimAdditiveModeValue
extern const SKeywordEntry g_aAnimCalcModeKeywords[];  // CVectorAnimCalcModeValue
extern const SKeywordEntry g_aAnimFillModeKeywords[];  // CVectorAnimFillModeValue
extern const SKeywordEntry g_aAnimIndefiniteKeywords[];  // CVectorAnimIndefiniteValue
extern const SKeywordEntry g_aAnimMediaDurKeywords[];  // CVectorAnimMediaDurValue
extern const SKeywordEntry g_aAnimOriginTypeKeywords[];  // CVectorAnimOriginTypeValue
extern const SKeywordEntry g_aAnimRestartModeKeywords[];  // CVectorAnimRestartModeValue
extern const SKeywordEntry g_aAnimRotateModeKeywords[];  // CVectorAnimRotateModeValue
extern const SKeywordEntry g_aAnimTransformTypeKeywords[];  // CVectorAnimTransformTypeValue
extern const SKeywordEntry g_aFeBlendModeKeywords[];  // CVectorFeBlendModeValue
extern const SKeywordEntry g_aFeColorMatrixModeKeywords[];  // CVectorFeColorMatrixModeValue
extern const SKeywordEntry g_aFeComponentTransferModeKeywords[];  // CVectorFeComponentTransferModeValue
extern const SKeywordEntry g_aFeCompositeOpKeywords[];  // CVectorFeCompositeOpValue
extern const SKeywordEntry g_aFeConvolveMatrixEdgeModeKeywords[];  // CVectorFeConvolveMatrixEdgeModeValue
extern const SKeywordEntry g_aFeDisplacementMapChSelectorKeywords[];  // CVectorFeDisplacementMapChSelectorValue
extern const SKeywordEntry g_aFeMorphologyOpKeywords[];  // CVectorFeMorphologyOpValue
extern const SKeywordEntry g_aFeTurbulenceStitchTilesKeywords[];  // CVectorFeTurbulenceStitchTilesValue
extern const SKeywordEntry g_aFeTurbulenceTypeKeywords[];  // CVectorFeTurbulenceTypeValue
extern const SKeywordEntry g_aFeInputTypeKeywords[];  // CVectorFeInputTypeValue
extern const SKeywordEntry g_aFontStyleKeywords[];  // CVectorFontStyleValue
extern const SKeywordEntry g_aFontVariantKeywords[];  // CVectorFontVariantValue
extern const SKeywordEntry g_aFontWeightKeywords[];  // CVectorFontWeightValue
extern const SKeywordEntry g_aFontStretchKeywords[];  // CVectorFontStretchValue
extern const SKeywordEntry g_aTextDecorationKeywords[];  // CVectorTextDecorationValue
extern const SKeywordEntry g_aTextAnchorKeywords[];  // CVectorTextAnchorValue
extern const SKeywordEntry g_aTextDominantBaselineKeywords[];  // CVectorTextDominantBaselineValue
extern const SKeywordEntry g_aTextAlignmentBaselineKeywords[];  // CVectorTextAlignmentBaselineValue
extern const SKeywordEntry g_aTextBaselineShiftKeywords[];  // CVectorTextBaselineShiftValue
extern const SKeywordEntry g_aKerningKeywords[];  // CVectorKerningValue
extern const SKeywordEntry g_aLetterSpacingKeywords[];  // CVectorLetterSpacingValue
extern const SKeywordEntry g_aWordSpacingKeywords[];  // CVectorWordSpacingValue
extern const SKeywordEntry g_aCurrentColorKeywords[];  // CVectorCurrentColorValue
extern const SKeywordEntry g_aSwitchRequiredExtensionsKeywords[];  // CVectorSwitchRequiredExtensionsValue
extern const SKeywordEntry g_aSwitchRequiredFeaturesKeywords[];  // CVectorSwitchRequiredFeaturesValue
extern const SKeywordEntry g_aSwitchSystemLanguageKeywords[];  // CVectorSwitchSystemLanguageValue
extern const SKeywordEntry g_aAttributeTypeKeywords[];  // CVectorAttributeTypeValue

// The 52 tables with the value class that owns each, for code that walks them all.
struct SKeywordTableInfo {
  const char* pszValueClass;
  const SKeywordEntry* pTable;
};
const SKeywordTableInfo* KGetKeywordTables(int& nCount);
