#include "svgdecode/base/UriEscape.h"

#include "platform/KResult.h"

namespace {

constexpr char kUriBlanks[] = " \n\r\f\t";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool CheckUriText(const CString& text) { return !text.IsEmpty() && text.FindOneOf(kUriBlanks) < 0; }

int UnescapeUri(CString& text) {
  if (!CheckUriText(text)) return KMakeError(kResultMalformedValue);
  CString result;
  result.reserve(text.size());
  size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '%') {
      result.push_back(text[i]);
      continue;
    }
    if (n - i < 3) return KMakeError(kResultMalformedValue);
    int hi = HexDigitValue(text[i + 1]);
    int lo = HexDigitValue(text[i + 2]);
    // Anything but two digits naming a byte other than 0 is refused: a 0 would cut the text.
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return KMakeError(kResultMalformedValue);
    result.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  text = std::move(result);
  return kResultOk;
}

int EscapeUri(CString& text) {
  if (text.IsEmpty()) return KMakeError(kResultMalformedValue);
  static const char kHex[] = "0123456789abcdef";
  CString result;
  result.reserve(text.size());
  for (char c : text) {
    bool bBlank = false;
    for (const char* p = kUriBlanks; *p; ++p)
      if (c == *p) bBlank = true;
    if (!bBlank) {
      result.push_back(c);
      continue;
    }
    unsigned char u = static_cast<unsigned char>(c);
    result.push_back('%');
    result.push_back(kHex[u >> 4]);
    result.push_back(kHex[u & 0xF]);
  }
  text = std::move(result);
  return kResultOk;
}
