/*
 * Translates between element type ids and tag names from one static table. Id to name is a walk
 * through the rows, while name to id goes through a hash index built from the same rows on first
 * use. Both directions depend on row order wherever a name or an id could match more than once,
 * and both stop at the end row with the null keyword, so new rows belong above it.
 */
#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/base/ElementTypeIds.h"

#include <string_view>
#include <unordered_map>

namespace {

// Order matters: the first row wins for both lookups ("path" is 64, not 111 or 113).
const SKeywordEntry s_aElementTags[] = {
    {kTypeUnknown, "#unknown"},
    {kTypeAnyOther, "#any"},
    {kTypeStub, "#stub"},
    {kTypeSvgDocument, "#svgDocument"},
    {kTypeComment, "#comment"},
    {kTypeProcessingInstruction, "#PI"},
    {kTypeDocumentType, "#doctype"},
    {kTypeA, "a"},
    {kTypeAltGlyph, "altGlyph"},
    {kTypeAltGlyphDef, "altGlyphDef"},
    {kTypeAltGlyphItem, "altGlyphItem"},
    {kTypeAnimate, "animate"},
    {kTypeAnimateColor, "animateColor"},
    {kTypeAnimateMotion, "animateMotion"},
    {kTypeAnimateTransform, "animateTransform"},
    {kTypeCircle, "circle"},
    {kTypeClipPath, "clipPath"},
    {kTypeColorProfile, "color-profile"},
    {kTypeCursor, "cursor"},
    {kTypeDefinitionSrc, "definition-src"},
    {kTypeDefs, "defs"},
    {kTypeDesc, "desc"},
    {kTypeEllipse, "ellipse"},
    {kTypeFeBlend, "feBlend"},
    {kTypeFeColorMatrix, "feColorMatrix"},
    {kTypeFeComponentTransfer, "feComponentTransfer"},
    {kTypeFeComposite, "feComposite"},
    {kTypeFeConvolveMatrix, "feConvolveMatrix"},
    {kTypeFeDiffuseLighting, "feDiffuseLighting"},
    {kTypeFeDisplacementMap, "feDisplacementMap"},
    {kTypeFeDistantLight, "feDistantLight"},
    {kTypeFeFlood, "feFlood"},
    {kTypeFeFuncA, "feFuncA"},
    {kTypeFeFuncB, "feFuncB"},
    {kTypeFeFuncG, "feFuncG"},
    {kTypeFeFuncR, "feFuncR"},
    {kTypeFeGaussianBlur, "feGaussianBlur"},
    {kTypeFeImage, "feImage"},
    {kTypeFeMerge, "feMerge"},
    {kTypeFeMergeNode, "feMergeNode"},
    {kTypeFeMorphology, "feMorphology"},
    {kTypeFeOffset, "feOffset"},
    {kTypeFePointLight, "fePointLight"},
    {kTypeFeSpecularLighting, "feSpecularLighting"},
    {kTypeFeSpotLight, "feSpotLight"},
    {kTypeFeTile, "feTile"},
    {kTypeFeTurbulence, "feTurbulence"},
    {kTypeFilter, "filter"},
    {kTypeFont, "font"},
    {kTypeFontFace, "font-face"},
    {kTypeFontFaceFormat, "font-face-format"},
    {kTypeFontFaceName, "font-face-name"},
    {kTypeFontFaceSrc, "font-face-src"},
    {kTypeFontFaceUri, "font-face-uri"},
    {kTypeForeignObject, "foreignObject"},
    {kTypeG, "g"},
    {kTypeGlyph, "glyph"},
    {kTypeGlyphRef, "glyphRef"},
    {kTypeHkern, "hkern"},
    {kTypeImage, "image"},
    {kTypeLine, "line"},
    {kTypeLinearGradient, "linearGradient"},
    {kTypeMarker, "marker"},
    {kTypeMask, "mask"},
    {kTypeMetadata, "metadata"},
    {kTypeMissingGlyph, "missing-glyph"},
    {kTypeMpath, "mpath"},
    {kTypePath, "path"},
    {kTypePattern, "pattern"},
    {kTypePolygon, "polygon"},
    {kTypePolyline, "polyline"},
    {kTypeRadialGradient, "radialGradient"},
    {kTypeRect, "rect"},
    {kTypeScript, "script"},
    {kTypeSet, "set"},
    {kTypeSourceText, "source"},
    {kTypeSpiral, "path"},
    {kTypeStop, "stop"},
    {kTypeStyle, "style"},
    {kTypeSvg, "svg"},
    {kTypeSwitch, "switch"},
    {kTypeSymbol, "symbol"},
    {kTypeSymmetricShape, "path"},
    {kTypeText, "text"},
    {kTypeTextPath, "textPath"},
    {kTypeTitle, "title"},
    {kTypeTref, "tref"},
    {kTypeTspan, "tspan"},
    {kTypeUse, "use"},
    {kTypeView, "view"},
    {kTypeVkern, "vkern"},
    {kTypeColorControl, "colorControl"},
    {kTypeDialog, "dialog"},
    {kTypeEffectDocument, "#effectDocument"},
    {kTypeEffect, "effect"},
    {kTypeIntegerControl, "integerControl"},
    {kTypeLabel, "label"},
    {kTypeNumberControl, "numberControl"},
    {2, nullptr},
};

}  // namespace

// The extern declaration in the header is what gives this const pointer external linkage. Code
// that searches the table through LookupIdByName gets the end row's 2 for an unknown name, whereas
// GetElementTypeByName answers 0.
const SKeywordEntry* const g_pElementTagTable = s_aElementTags;

// Compares up to 98 rows from the top. The result points at a string literal in the table, so a
// caller may keep it and must not free it.
const char* GetElementName(EVObjectType nType) {
  return LookupNameById(nType, s_aElementTags);
}

// Every start tag is looked up by name, so the tags are hashed once; the first row of a tag
// answers, as a walk from the top would.
EVObjectType GetElementTypeByName(const char* pszName) {
  // The lambda runs once, on the first call, and the language makes that initialisation
  // thread-safe. The keys are views of the table's literals, which live as long as the program, so
  // no text is copied. emplace leaves an existing key alone: "path" is stored with 64, the later
  // rows 111 and 113 are dropped, and the 98 rows yield 96 entries.
  static const std::unordered_map<std::string_view, int> s_index = [] {
    std::unordered_map<std::string_view, int> index;
    for (const SKeywordEntry* pRow = s_aElementTags; pRow->keyword; ++pRow) index.emplace(pRow->keyword, pRow->code);
    return index;
  }();
  // This must come before find, because building a string_view from a null pointer is undefined.
  if (!pszName) return 0;
  // The index also holds the "#" names, so the text "#comment" finds its node kind just as a real
  // tag would.
  const auto it = s_index.find(pszName);
  return it != s_index.end() ? it->second : 0;
}
