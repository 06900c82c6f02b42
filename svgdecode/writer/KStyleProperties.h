#pragma once
// Which properties the writer may put into a style attribute: the presentation properties of
// elements that accept a style attribute. The decoder's schema registers its own test when it
// starts; until then a built-in table of the SVG 1.0 presentation properties serves.

#include "svgdecode/core/ElementTypes.h"

using PFNIsStyleProperty = bool (*)(EVObjectType nElementType, int nAttributeId);

// Null restores the built-in table.
void KSetStylePropertyTest(PFNIsStyleProperty pfnTest);
bool KIsStyleProperty(EVObjectType nElementType, int nAttributeId);
// The built-in table.
bool KIsPresentationProperty(EVObjectType nElementType, int nAttributeId);
