#pragma once
// The SVG colour keywords: 147 names with fixed colours, in the order the SVG 1.0 grammar
// lists them. Lookups are exact and case-sensitive.

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SNamedColor {
  const char* pszName;
  COLORREF color;  // 0x00BBGGRR
};

// True and the colour when a name equals the text exactly.
bool LookupNamedColor(const char* pszKeyword, COLORREF& color);
// True and the first name in table order with this colour ("aqua" before "cyan", "gray"
// before "grey"); false when no name has it.
bool GetNamedColorKeyword(CString& out, COLORREF color);
// The whole table, for lists of colour names.
const SNamedColor* GetNamedColorTable(int& nCount);
