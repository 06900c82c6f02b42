/*
 * Reads colour text into COLORREF values. The hexadecimal form gathers its digits into one integer
 * and cuts the components out of it; the rgb() form works on a copy of the text and erases each
 * piece from the front as it is read. The colour is written only after the checks have passed, so
 * a failed call leaves the caller's colour unchanged.
 */
#include "svgdecode/syntax/ColorParse.h"

#include <cmath>

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"

namespace {

void SkipWhiteSpace(CString& text) {
  const size_t n = text.find_first_not_of(" \t\n\r\f");
  // Text of nothing but white space has no first other character, so all of it is erased.
  text.erase(0, n == CString::npos ? text.size() : n);
}

// Round half to even whatever the current rounding mode is, then clamp.
int ToComponent(double value) {
  // The negated test sends NaN to 0 too, along with zero and negative numbers.
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  const double down = std::floor(value);
  const double fraction = value - down;
  double rounded = down;
  // An exact half goes to the even neighbour: 126.5 stays 126, while 127.5 becomes 128.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0)) rounded = down + 1;
  return static_cast<int>(rounded);
}

}  // namespace

bool KParseHexDigits(const CString& strText, unsigned long& value) {
  if (strText.empty()) return false;
  unsigned long accumulated = 0;
  for (char c : strText) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    // Tested before the multiplication: at most 0xFFFFFF may go on, so the result cannot pass
    // 0xFFFFFFF. Leading zeros do not use up this room.
    if (accumulated > (0x0FFFFFFFul >> 4)) return false;
    accumulated = accumulated * 16 + static_cast<unsigned long>(digit);
  }
  value = accumulated;
  return true;
}

int KParseHexColor(const CString& strText, COLORREF& color) {
  const size_t n = strText.size();
  unsigned long digits = 0;
  if ((n != 4 && n != 7) || strText[0] != '#' || !KParseHexDigits(strText.substr(1), digits))
    return KMakeError(kResultMalformedValue);
  unsigned long r, g, b;
  if (n == 7) {
    r = (digits >> 16) & 0xFF;
    g = (digits >> 8) & 0xFF;
    b = digits & 0xFF;
  } else {
    // Multiplying by 0x11 writes the digit twice: 0xA becomes 0xAA.
    r = ((digits >> 8) & 0xF) * 0x11;
    g = ((digits >> 4) & 0xF) * 0x11;
    b = (digits & 0xF) * 0x11;
  }
  color = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  return 0;
}

int KParseNumberPercent(CString& text, double& value, bool& bPercent) {
  bPercent = false;
  if (int nResult = KParseSvgNumber(text, value)) return nResult;
  if (!text.empty() && text[0] == '%') {
    bPercent = true;
    text.erase(0, 1);
  }
  return 0;
}

int KParseRgbColor(const CString& strText, COLORREF& color) {
  if (strText.compare(0, 4, "rgb(") != 0) return KMakeError(kResultMalformedValue);
  CString text = strText.substr(4);
  double components[3] = {0, 0, 0};
  bool bPercent[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    SkipWhiteSpace(text);
    if (int nResult = KParseNumberPercent(text, components[i], bPercent[i])) return nResult;
    SkipWhiteSpace(text);
    const char cDelimiter = i < 2 ? ',' : ')';
    if (text.empty() || text[0] != cDelimiter) return KMakeError(kResultMalformedValue);
    text.erase(0, 1);
  }
  if (bPercent[0] != bPercent[1] || bPercent[1] != bPercent[2]) return KMakeError(kResultMalformedValue);
  int rgb[3];
  // Percentages are scaled before rounding, so 20% gives 51 and 100% gives 255.
  for (int i = 0; i < 3; ++i) rgb[i] = ToComponent(bPercent[i] ? components[i] * 2.55 : components[i]);
  color = RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
  return 0;
}
