/*
 * Decides whether an attribute of an element may go into a style attribute. A registered test
 * answers alone when there is one; otherwise two sorted id tables, built from name lists on first
 * use, are searched. The registered pointer is shared by all callers, so a change takes effect
 * from the next query.
 */
#include "svgdecode/writer/KStyleProperties.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/AttributeNames.h"

namespace {

PFNIsStyleProperty s_pfnTest = nullptr;

// The element types that take a style attribute.
const char* const s_apszStyledElements[] = {
    "a", "altGlyph", "circle", "clipPath", "defs", "ellipse", "feBlend", "feColorMatrix",
    "feComponentTransfer", "feComposite", "feConvolveMatrix", "feDiffuseLighting",
    "feDisplacementMap", "feFlood", "feGaussianBlur", "feImage", "feMerge", "feMorphology",
    "feOffset", "feSpecularLighting", "feTile", "feTurbulence", "filter", "font",
    "foreignObject", "g", "glyph", "glyphRef", "image", "line", "linearGradient", "marker", "mask",
    "missing-glyph", "path", "pattern", "polygon", "polyline", "radialGradient", "rect", "stop",
    "svg", "switch", "symbol", "text", "textPath", "tref", "tspan", "use"};

// The order here is free, since the ids looked up from these names are sorted afterwards.
const char* const s_apszProperties[] = {
    "alignment-baseline", "baseline-shift", "clip", "clip-path", "clip-rule", "color",
    "color-interpolation", "color-interpolation-filters", "color-profile", "color-rendering",
    "cursor", "direction", "display", "dominant-baseline", "enable-background", "fill",
    "fill-opacity", "fill-rule", "filter", "flood-color", "flood-opacity", "font", "font-family",
    "font-size", "font-size-adjust", "font-stretch", "font-style", "font-variant", "font-weight",
    "glyph-orientation-horizontal", "glyph-orientation-vertical", "image-rendering", "kerning",
    "letter-spacing", "lighting-color", "marker", "marker-end", "marker-mid", "marker-start",
    "mask", "opacity", "overflow", "pointer-events", "shape-rendering", "stop-color",
    "stop-opacity", "stroke", "stroke-dasharray", "stroke-dashoffset", "stroke-linecap",
    "stroke-linejoin", "stroke-miterlimit", "stroke-opacity", "stroke-width", "text-anchor",
    "text-decoration", "text-rendering", "unicode-bidi", "visibility", "word-spacing",
    "writing-mode"};

// Both vectors must stay in ascending order, because KIsPresentationProperty searches them by
// bisection.
struct STables {
  std::vector<int> elements;
  std::vector<int> properties;
};

const STables& Tables() {
  // Built once, on the first call, and constant from then on; the name lookups are not repeated
  // for later queries.
  static const STables s_tables = [] {
    STables t;
    for (const char* psz : s_apszStyledElements) t.elements.push_back(GetElementTypeByName(psz));
    // The editor's spiral and symmetric shapes are written as paths.
    t.elements.push_back(111);
    t.elements.push_back(113);
    // A name without an id yields 0 and is left out; otherwise a query for attribute id 0 would
    // match.
    for (const char* psz : s_apszProperties)
      if (int nId = LookupAttributeId(CString(psz))) t.properties.push_back(nId);
    // Sorted by number, as alphabetical names need not give ascending ids.
    std::sort(t.elements.begin(), t.elements.end());
    std::sort(t.properties.begin(), t.properties.end());
    return t;
  }();
  return s_tables;
}

}  // namespace

void KSetStylePropertyTest(PFNIsStyleProperty pfnTest) { s_pfnTest = pfnTest; }

// The registered test replaces the table rather than adding to it: its false is final.
bool KIsStyleProperty(EVObjectType nElementType, int nAttributeId) {
  return s_pfnTest ? s_pfnTest(nElementType, nAttributeId) : KIsPresentationProperty(nElementType, nAttributeId);
}

bool KIsPresentationProperty(EVObjectType nElementType, int nAttributeId) {
  const STables& t = Tables();
  // The two lists are checked independently, so any listed property passes on any listed element:
  // "stop-color" is accepted on "rect" as well as on "stop".
  return std::binary_search(t.elements.begin(), t.elements.end(), nElementType) &&
         std::binary_search(t.properties.begin(), t.properties.end(), nAttributeId);
}
