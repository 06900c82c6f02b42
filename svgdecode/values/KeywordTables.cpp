/*
 * Maps attribute keywords to integer codes, and lists each table beside the name of its value
 * class. A row pairs a code with a spelling, and a null spelling marks the end row, so a reader
 * has to walk until the spelling is null and not until some code turns up. The code in the end row
 * varies: it is 0 in most tables, where it may also be the code of a real keyword, -1 in the
 * filter-primitive tables that count from 0, and 3 in the attribute type table. KGetKeywordTables
 * gives out the list for code that visits all the tables.
 */
#include "svgdecode/values/KeywordTables.h"

// Rows stand in code order except where a table says otherwise (fill-rule and clip-rule put
// "nonzero" first). The end row closes every table so that no lookup runs into the next one.

const SKeywordEntry g_aClipRuleKeywords[] = {
    {2, "nonzero"},
    {1, "evenodd"},
    {3, "inherit"},
    {0, nullptr},
};

// Codes start at 1 here, so the 0 of the end row belongs to no keyword: "sRGB" is 2, and 0 has no
// spelling in this table.
const SKeywordEntry g_aColorInterpolationMethodKeywords[] = {
    {1, "auto"},
    {2, "sRGB"},
    {3, "linearRGB"},
    {4, "inherit"},
    {0, nullptr},
};

// Holds the same words and codes as g_aImageRenderingMethodKeywords, but as a separate array, so
// an edit to one does not reach the other.
const SKeywordEntry g_aColorRenderingMethodKeywords[] = {
    {1, "auto"},
    {2, "optimizeSpeed"},
    {3, "optimizeQuality"},
    {4, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aControlTypeKeywords[] = {
    {1, "numericedit"},
    {2, "rotation"},
    {0, nullptr},
};

// "none" has the ordinary code 17, so a test for zero does not find it. The codes follow the row
// order: "inline" is 1, "table" is 7 and "inherit" is 18.
const SKeywordEntry g_aDisplayKeywords[] = {
    {1, "inline"},
    {2, "block"},
    {3, "list-item"},
    {4, "run-in"},
    {5, "compact"},
    {6, "marker"},
    {7, "table"},
    {8, "inline-table"},
    {9, "table-row-group"},
    {10, "table-header-group"},
    {11, "table-footer-group"},
    {12, "table-row"},
    {13, "table-column-group"},
    {14, "table-column"},
    {15, "table-cell"},
    {16, "table-caption"},
    {17, "none"},
    {18, "inherit"},
    {0, nullptr},
};

// A code has meaning only together with its table: "round" is 3 here but 2 in g_aJoinTypeKeywords.
const SKeywordEntry g_aEndCapTypeKeywords[] = {
    {1, "butt"},
    {2, "square"},
    {3, "round"},
    {4, "inherit"},
    {0, nullptr},
};

// The code cannot be worked out from the row index: index 0 holds code 2, index 1 holds code 1 and
// index 2 holds code 3. The rows match those of g_aClipRuleKeywords.
const SKeywordEntry g_aFillRuleKeywords[] = {
    {2, "nonzero"},
    {1, "evenodd"},
    {3, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aImageRenderingMethodKeywords[] = {
    {1, "auto"},
    {2, "optimizeSpeed"},
    {3, "optimizeQuality"},
    {4, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aJoinTypeKeywords[] = {
    {1, "miter"},
    {2, "round"},
    {3, "bevel"},
    {4, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aMarkerUnitsKeywords[] = {
    {1, "strokeWidth"},
    {2, "userSpaceOnUse"},
    {0, nullptr},
};

const SKeywordEntry g_aShapeRenderingMethodKeywords[] = {
    {1, "auto"},
    {2, "optimizeSpeed"},
    {3, "crispEdges"},
    {4, "geometricPrecision"},
    {5, "inherit"},
    {0, nullptr},
};

// There is no "inherit" row because spreadMethod is a plain attribute in SVG and not a style
// property.
const SKeywordEntry g_aSpreadMethodKeywords[] = {
    {1, "pad"},
    {2, "reflect"},
    {3, "repeat"},
    {0, nullptr},
};

// Differs from the shape rendering table only at code 3, which is "optimizeLegibility" here and
// "crispEdges" there.
const SKeywordEntry g_aTextRenderingMethodKeywords[] = {
    {1, "auto"},
    {2, "optimizeSpeed"},
    {3, "optimizeLegibility"},
    {4, "geometricPrecision"},
    {5, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aUnitSpaceKeywords[] = {
    {1, "userSpaceOnUse"},
    {2, "objectBoundingBox"},
    {0, nullptr},
};

const SKeywordEntry g_aVisibilityKeywords[] = {
    {1, "visible"},
    {2, "hidden"},
    {3, "collapse"},
    {4, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aAnimAccumulateModeKeywords[] = {
    {1, "none"},
    {2, "sum"},
    {0, nullptr},
};

// "sum" is 2 here and in the accumulate table, but code 1 is "replace" here and "none" there.
const SKeywordEntry g_aAnimAdditiveModeKeywords[] = {
    {1, "replace"},
    {2, "sum"},
    {0, nullptr},
};

const SKeywordEntry g_aAnimCalcModeKeywords[] = {
    {1, "discrete"},
    {2, "linear"},
    {3, "paced"},
    {4, "spline"},
    {0, nullptr},
};

const SKeywordEntry g_aAnimFillModeKeywords[] = {
    {1, "remove"},
    {2, "freeze"},
    {0, nullptr},
};

// Even a single keyword gets a table with an end row, so it can be walked like the others. Its
// code is 1, which keeps it apart from the 0 of the end row.
const SKeywordEntry g_aAnimIndefiniteKeywords[] = {
    {1, "indefinite"},
    {0, nullptr},
};

const SKeywordEntry g_aAnimMediaDurKeywords[] = {
    {1, "media"},
    {0, nullptr},
};

const SKeywordEntry g_aAnimOriginTypeKeywords[] = {
    {1, "default"},
    {0, nullptr},
};

const SKeywordEntry g_aAnimRestartModeKeywords[] = {
    {1, "always"},
    {2, "never"},
    {3, "whenNotActive"},
    {0, nullptr},
};

// Only the words have rows. An angle such as 45, which SVG also allows for rotate, has no code
// here.
const SKeywordEntry g_aAnimRotateModeKeywords[] = {
    {1, "auto"},
    {2, "auto-reverse"},
    {0, nullptr},
};

// "matrix" has no row because SVG does not offer it as a type for animateTransform.
const SKeywordEntry g_aAnimTransformTypeKeywords[] = {
    {1, "translate"},
    {2, "scale"},
    {3, "rotate"},
    {4, "skewX"},
    {5, "skewY"},
    {0, nullptr},
};

// From this table to g_aFeTurbulenceTypeKeywords the codes count from 0, so 0 is a real keyword
// and the end row carries -1 instead. Here "normal" is 0 and "lighten" is 4.
const SKeywordEntry g_aFeBlendModeKeywords[] = {
    {0, "normal"},
    {1, "multiply"},
    {2, "screen"},
    {3, "darken"},
    {4, "lighten"},
    {-1, nullptr},
};

const SKeywordEntry g_aFeColorMatrixModeKeywords[] = {
    {0, "matrix"},
    {1, "saturate"},
    {2, "hueRotate"},
    {3, "luminanceToAlpha"},
    {-1, nullptr},
};

const SKeywordEntry g_aFeComponentTransferModeKeywords[] = {
    {0, "identity"},
    {1, "table"},
    {2, "linear"},
    {3, "gamma"},
    {4, "discrete"},
    {-1, nullptr},
};

const SKeywordEntry g_aFeCompositeOpKeywords[] = {
    {0, "over"},
    {1, "in"},
    {2, "atop"},
    {3, "out"},
    {4, "xor"},
    {5, "arithmetic"},
    {-1, nullptr},
};

const SKeywordEntry g_aFeConvolveMatrixEdgeModeKeywords[] = {
    {0, "none"},
    {1, "duplicate"},
    {2, "wrap"},
    {-1, nullptr},
};

// The codes follow the order R, G, B, A, so alpha is 3 and not 0.
const SKeywordEntry g_aFeDisplacementMapChSelectorKeywords[] = {
    {0, "R"},
    {1, "G"},
    {2, "B"},
    {3, "A"},
    {-1, nullptr},
};

const SKeywordEntry g_aFeMorphologyOpKeywords[] = {
    {0, "dilate"},
    {1, "erode"},
    {-1, nullptr},
};

// The code does not work as an on/off flag for stitching: "stitch" is 0 and "noStitch" is 1, so a
// nonzero code means no stitching.
const SKeywordEntry g_aFeTurbulenceStitchTilesKeywords[] = {
    {0, "stitch"},
    {1, "noStitch"},
    {-1, nullptr},
};

const SKeywordEntry g_aFeTurbulenceTypeKeywords[] = {
    {0, "fractalNoise"},
    {1, "turbulence"},
    {-1, nullptr},
};

// Codes start at 2, so each is the row index plus 2: "FillPaint" at index 4 has code 6. The name
// of an earlier filter result, which SVG also allows as an input, has no row.
const SKeywordEntry g_aFeInputTypeKeywords[] = {
    {2, "SourceGraphic"},
    {3, "SourceAlpha"},
    {4, "BackgroundImage"},
    {5, "BackgroundAlpha"},
    {6, "FillPaint"},
    {7, "StrokePaint"},
    {0, nullptr},
};

// From this table to g_aWordSpacingKeywords the first keyword and the end row both carry code 0.
// Only the spelling tells them apart, so a search by code must check for the null spelling too:
// code 0 is "normal" at index 0, while at index 4 it marks the end.
const SKeywordEntry g_aFontStyleKeywords[] = {
    {0, "normal"},
    {1, "italic"},
    {2, "oblique"},
    {3, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aFontVariantKeywords[] = {
    {0, "normal"},
    {1, "small-caps"},
    {2, "inherit"},
    {0, nullptr},
};

// A numeric weight of n hundreds has code n + 3: "400" is 7 and "900" is 12. CSS treats "normal"
// as 400 and "bold" as 700, yet the codes stay distinct, 0 against 7 and 1 against 10.
const SKeywordEntry g_aFontWeightKeywords[] = {
    {0, "normal"},
    {1, "bold"},
    {2, "bolder"},
    {3, "lighter"},
    {4, "100"},
    {5, "200"},
    {6, "300"},
    {7, "400"},
    {8, "500"},
    {9, "600"},
    {10, "700"},
    {11, "800"},
    {12, "900"},
    {13, "inherit"},
    {0, nullptr},
};

// Codes 3 to 10 run from the narrowest width to the widest, but "normal" is 0 and the relative
// words are 1 and 2. Comparing codes therefore does not compare widths: "normal" would come before
// "ultra-condensed".
const SKeywordEntry g_aFontStretchKeywords[] = {
    {0, "normal"},
    {1, "wider"},
    {2, "narrower"},
    {3, "ultra-condensed"},
    {4, "extra-condensed"},
    {5, "condensed"},
    {6, "semi-condensed"},
    {7, "semi-expanded"},
    {8, "expanded"},
    {9, "extra-expanded"},
    {10, "ultra-expanded"},
    {11, "inherit"},
    {0, nullptr},
};

// The codes are consecutive numbers and not bits to be combined: 3 is "line-through", not
// "underline" (1) together with "overline" (2).
const SKeywordEntry g_aTextDecorationKeywords[] = {
    {0, "none"},
    {1, "underline"},
    {2, "overline"},
    {3, "line-through"},
    {4, "blink"},
    {5, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aTextAnchorKeywords[] = {
    {0, "start"},
    {1, "middle"},
    {2, "end"},
    {3, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aTextDominantBaselineKeywords[] = {
    {0, "auto"},
    {1, "use-script"},
    {2, "no-change"},
    {3, "reset-size"},
    {4, "alphabetic"},
    {5, "hanging"},
    {6, "ideographic"},
    {7, "mathematical"},
    {8, "central"},
    {9, "middle"},
    {10, "text-after-edge"},
    {11, "text-before-edge"},
    {12, "text-top"},
    {13, "text-bottom"},
    {14, "inherit"},
    {0, nullptr},
};

// Shares many words with the dominant baseline table but not their codes: "middle" is 4 here and 9
// there, "hanging" 8 here and 5 there.
const SKeywordEntry g_aTextAlignmentBaselineKeywords[] = {
    {0, "auto"},
    {1, "baseline"},
    {2, "before-edge"},
    {3, "text-before-edge"},
    {4, "middle"},
    {5, "after-edge"},
    {6, "text-after-edge"},
    {7, "alphabetic"},
    {8, "hanging"},
    {9, "ideographic"},
    {10, "mathematical"},
    {11, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aTextBaselineShiftKeywords[] = {
    {0, "baseline"},
    {1, "sub"},
    {2, "super"},
    {3, "inherit"},
    {0, nullptr},
};

// This table and the two spacing tables after it list words only; a length, which SVG also allows
// for these properties, has no row.
const SKeywordEntry g_aKerningKeywords[] = {
    {0, "auto"},
    {1, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aLetterSpacingKeywords[] = {
    {0, "normal"},
    {1, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aWordSpacingKeywords[] = {
    {0, "normal"},
    {1, "inherit"},
    {0, nullptr},
};

const SKeywordEntry g_aCurrentColorKeywords[] = {
    {1, "currentColor"},
    {0, nullptr},
};

const SKeywordEntry g_aSwitchRequiredExtensionsKeywords[] = {
    {1, ""},
    {0, nullptr},
};

const SKeywordEntry g_aSwitchRequiredFeaturesKeywords[] = {
    {1, ""},
    {2, "org.w3c.svg.static"},
    {0, nullptr},
};

const SKeywordEntry g_aSwitchSystemLanguageKeywords[] = {
    {1, ""},
    {2, "en"},
    {0, nullptr},
};

// The end row has code 3, one past "auto", so it matches no keyword. A walk that stopped at code 0
// would stop at "XML", the first row.
const SKeywordEntry g_aAttributeTypeKeywords[] = {
    {0, "XML"},
    {1, "CSS"},
    {2, "auto"},
    {3, nullptr},
};

namespace {

// The class names are plain strings that the compiler does not check, so renaming a class leaves
// its row unchanged. A new table must get a row here to be seen by code that walks the list. This
// array has no end row, which is why its length is handed out with it.
const SKeywordTableInfo s_aKeywordTables[] = {
    {"CVectorClipRuleValue", g_aClipRuleKeywords},
    {"CVectorColorInterpolationMethodValue", g_aColorInterpolationMethodKeywords},
    {"CVectorColorRenderingMethodValue", g_aColorRenderingMethodKeywords},
    {"CVectorControlTypeValue", g_aControlTypeKeywords},
    {"CVectorDisplayValue", g_aDisplayKeywords},
    {"CVectorEndCapTypeValue", g_aEndCapTypeKeywords},
    {"CVectorFillRuleValue", g_aFillRuleKeywords},
    {"CVectorImageRenderingMethodValue", g_aImageRenderingMethodKeywords},
    {"CVectorJoinTypeValue", g_aJoinTypeKeywords},
    {"CVectorMarkerUnitsValue", g_aMarkerUnitsKeywords},
    {"CVectorShapeRenderingMethodValue", g_aShapeRenderingMethodKeywords},
    {"CVectorSpreadMethodValue", g_aSpreadMethodKeywords},
    {"CVectorTextRenderingMethodValue", g_aTextRenderingMethodKeywords},
    {"CVectorUnitSpaceValue", g_aUnitSpaceKeywords},
    {"CVectorVisibilityValue", g_aVisibilityKeywords},
    {"CVectorAnimAccumulateModeValue", g_aAnimAccumulateModeKeywords},
    {"CVectorAnimAdditiveModeValue", g_aAnimAdditiveModeKeywords},
    {"CVectorAnimCalcModeValue", g_aAnimCalcModeKeywords},
    {"CVectorAnimFillModeValue", g_aAnimFillModeKeywords},
    {"CVectorAnimIndefiniteValue", g_aAnimIndefiniteKeywords},
    {"CVectorAnimMediaDurValue", g_aAnimMediaDurKeywords},
    {"CVectorAnimOriginTypeValue", g_aAnimOriginTypeKeywords},
    {"CVectorAnimRestartModeValue", g_aAnimRestartModeKeywords},
    {"CVectorAnimRotateModeValue", g_aAnimRotateModeKeywords},
    {"CVectorAnimTransformTypeValue", g_aAnimTransformTypeKeywords},
    {"CVectorFeBlendModeValue", g_aFeBlendModeKeywords},
    {"CVectorFeColorMatrixModeValue", g_aFeColorMatrixModeKeywords},
    {"CVectorFeComponentTransferModeValue", g_aFeComponentTransferModeKeywords},
    {"CVectorFeCompositeOpValue", g_aFeCompositeOpKeywords},
    {"CVectorFeConvolveMatrixEdgeModeValue", g_aFeConvolveMatrixEdgeModeKeywords},
    {"CVectorFeDisplacementMapChSelectorValue", g_aFeDisplacementMapChSelectorKeywords},
    {"CVectorFeMorphologyOpValue", g_aFeMorphologyOpKeywords},
    {"CVectorFeTurbulenceStitchTilesValue", g_aFeTurbulenceStitchTilesKeywords},
    {"CVectorFeTurbulenceTypeValue", g_aFeTurbulenceTypeKeywords},
    {"CVectorFeInputTypeValue", g_aFeInputTypeKeywords},
    {"CVectorFontStyleValue", g_aFontStyleKeywords},
    {"CVectorFontVariantValue", g_aFontVariantKeywords},
    {"CVectorFontWeightValue", g_aFontWeightKeywords},
    {"CVectorFontStretchValue", g_aFontStretchKeywords},
    {"CVectorTextDecorationValue", g_aTextDecorationKeywords},
    {"CVectorTextAnchorValue", g_aTextAnchorKeywords},
    {"CVectorTextDominantBaselineValue", g_aTextDominantBaselineKeywords},
    {"CVectorTextAlignmentBaselineValue", g_aTextAlignmentBaselineKeywords},
    {"CVectorTextBaselineShiftValue", g_aTextBaselineShiftKeywords},
    {"CVectorKerningValue", g_aKerningKeywords},
    {"CVectorLetterSpacingValue", g_aLetterSpacingKeywords},
    {"CVectorWordSpacingValue", g_aWordSpacingKeywords},
    {"CVectorCurrentColorValue", g_aCurrentColorKeywords},
    {"CVectorSwitchRequiredExtensionsValue", g_aSwitchRequiredExtensionsKeywords},
    {"CVectorSwitchRequiredFeaturesValue", g_aSwitchRequiredFeaturesKeywords},
    {"CVectorSwitchSystemLanguageValue", g_aSwitchSystemLanguageKeywords},
    {"CVectorAttributeTypeValue", g_aAttributeTypeKeywords},
};

}  // namespace

// The length is worked out here because the array is visible only in this file, and sizeof needs
// the array itself, not a pointer to it. With 52 rows nCount becomes 52, whatever it held before,
// and valid indexes are 0 to 51. The result points at static data, so the caller must not free it.
const SKeywordTableInfo* KGetKeywordTables(int& nCount) {
  nCount = static_cast<int>(sizeof(s_aKeywordTables) / sizeof(s_aKeywordTables[0]));
  return s_aKeywordTables;
}
