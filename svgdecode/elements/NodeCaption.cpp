/*
 * Builds a one-line caption in two passes: the text is first cut into whole UTF-8 sequences, then
 * line controls are replaced and the length limit is applied to what is left.
 */
#include "svgdecode/elements/NodeCaption_p.h"

#include <string>
#include <vector>

namespace {

constexpr size_t kMaxTaken = 64;
constexpr size_t kMaxShown = 32;
constexpr size_t kShownBeforeEllipsis = 29;
constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022

// The text split into whole UTF-8 sequences; a stray continuation byte stands alone.
std::vector<std::string> SplitCharacters(const std::string& text, size_t nMax) {
  std::vector<std::string> chars;
  size_t i = 0;
  while (i < text.size() && chars.size() < nMax) {
    size_t n = 1;
    // Takes up to three continuation bytes (10xxxxxx) after the first byte: E2 80 A2 gives n = 3,
    // one character.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80 &&
           n < 4)
      ++n;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

bool IsLineControl(const std::string& c) {
  return c == "\t" || c == "\n" || c == "\r" || c == "\f";
}

}  // namespace

CString KMakeNodeCaption(const CString& strText, const CString& strEmpty) {
  std::vector<std::string> chars = SplitCharacters(strText, kMaxTaken);
  std::vector<std::string> shown;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == "\r" && i + 1 < chars.size() && chars[i + 1] == "\n") continue;
    shown.push_back(IsLineControl(chars[i]) ? kBullet : chars[i]);
  }
  if (shown.empty()) return strEmpty;
  std::string caption;
  // Exactly 32 characters are shown whole; 33 become 29 plus three dots, so the result stays
  // within 32.
  const size_t nTaken = shown.size() > kMaxShown ? kShownBeforeEllipsis : shown.size();
  for (size_t i = 0; i < nTaken; ++i) caption += shown[i];
  if (shown.size() > kMaxShown) caption += "...";
  return CString(caption);
}
