#pragma once
// Readers of colour text shared by paint and the colour attributes: "#rgb" and "#rrggbb",
// "rgb(r, g, b)" with numbers or percentages, and a number with an optional "%". Colours are
// COLORREF, 0x00BBGGRR (red in the low byte).

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Accumulates hexadecimal digits (either case); false for any other character, for the empty
// text, or when the value would need more than 28 bits.
bool KParseHexDigits(const CString& strText, unsigned long& value);
// "#" and 3 or 6 hexadecimal digits; 573 otherwise. "#abc" equals "#aabbcc".
int KParseHexColor(const CString& strText, COLORREF& color);
// "rgb(" exactly, three numbers all with or all without "%" separated by commas, then ")";
// white space around each number. Text after ")" is ignored. Percentages are x 2.55; each
// component is rounded half to even and clamped to 0..255. 573 when malformed.
int KParseRgbColor(const CString& strText, COLORREF& color);
// A number off the front of text, then a "%" directly after it, which sets bPercent.
int KParseNumberPercent(CString& text, double& value, bool& bPercent);
