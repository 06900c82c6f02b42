#pragma once
// Element type ids (EVObjectType) and the tag table that maps them to XML tag names and back.
// Names that begin with "#" are node kinds without a tag (document, comment, stub, ...).

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/SKeywordEntry.h"

using EVObjectType = int;

// The tag table: 98 named rows and an end row of code 2. Constant data, never released.
extern const SKeywordEntry* const g_pElementTagTable;

// The tag name of nType, or null when no row has that id (the editor's own objects 88, 89, 92,
// ...). The spiral (111) and symmetric (113) shapes answer "path".
const char* GetElementName(EVObjectType nType);

// The id of the first row named pszName (exact and case-sensitive: "svg" is 74, "SVG" is 0),
// or 0 ("#unknown"). "path" gives 64.
EVObjectType GetElementTypeByName(const char* pszName);
