#pragma once
// The value of a font-size property in user units. A font size is a bare number (user units),
// a length (em and ex, which the unit context treats alike, against the parent's size, % of it, the absolute units through the unit
// context) or a keyword: xx-small to xx-large around medium 12 with a factor of 1.2 per step,
// larger and smaller (the parent's times or over 1.2), inherit (the parent's).

class CVectorUnitContext;
class VIVectorProperty;

// The size that medium names and that applies where nothing sets one.
constexpr double kMediumFontSize = 12.0;

// False, and dOut unchanged, when the property has no value of the three kinds.
bool KResolveFontSize(VIVectorProperty* pProperty, double dParentSize, const CVectorUnitContext* pUnits, double& dOut);
// Whether the text is one of the font-size keywords, compared exactly.
bool KIsFontSizeKeyword(const char* pszText);
