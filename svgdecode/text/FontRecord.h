#pragma once
// Font records from SVG font properties: the first family of a font-family list and a logical
// font record (face, weight, italic, underline) with the font size beside it.

#include "platform/CString.h"
#include "platform/fonts/LogFont.h"

struct KGlyphMetrics;
struct SVectorStyleTable;
class VIVectorProperties;
class VIVectorProperty;

// The text before the first comma, trimmed of blanks, with a pair of enclosing quotes (single
// or double, in any combination) removed; "Arial" when that is empty or longer than 31.
CString GetFirstFontFamily(const CString& strFamilies);

// A record of height -1000 whose face, weight, italic and underline come from the style
// table's font-family, font-weight, font-style and text-decoration entries. dSize receives
// the font size rounded to a whole number when there is one and is left otherwise.
LOGFONTA MakeLogFontFromStyle(const SVectorStyleTable& style, double& dSize);
// The same from properties 64, 65, 68, 70 and 228 of the set (all lists).
LOGFONTA MakeLogFontFromProperties(VIVectorProperties* pProperties, double& dSize);

// The glyph metrics of one character in the set's font, scaled to its font size; false without
// a set or when no font can be made.
bool KGlyphMetricsOf(char32_t character, VIVectorProperties* pProperties, KGlyphMetrics& out);
// The advance and height of one character in the set's font, in whole document units: origin x
// plus advance x, and the glyph's top above the baseline (negative) plus advance y, each term
// rounded first. (0, 0) without a set or when no font can be made.
SIZE MeasureChar(char32_t character, VIVectorProperties* pProperties);

// The weight of a font-weight keyword code: normal 400, bold 700, bolder 800, lighter 300,
// 100 to 900 as named; anything else 400.
int KFontWeightOfCode(int nCode);
