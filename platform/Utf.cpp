/*
 * Decodes and encodes UTF-8 and UTF-16 one code point at a time and makes text fit to display. The
 * two conversions loop over a Next function, which moves the index, and hand each code point to an
 * Append function. Since a Next function moves by at least one unit even on bad input, the loops
 * end. KFirstInvalidUtf8Byte checks strictly without decoding, and KEscapeControls uses it to
 * decide which bytes to keep.
 */
#include "platform/Utf.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // U+1F600 leaves 0xF600 here: the upper ten bits 0x3D give 0xD83D and the lower ten 0x200 give
    // 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC: four bits in the lead byte, then six in each continuation byte.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

int KUtf8SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

char32_t KUtf8Next(std::string_view text, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const int len = KUtf8SequenceLength(c);
  if (len == 1) {
    ++i;
    return c < 0x80 ? c : kReplacement;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3 and 0x07 for
  // 4.
  char32_t cp = c & (0x7F >> len);
  bool ok = i + len <= text.size();
  for (int k = 1; ok && k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(text[i + k]);
    if ((cc & 0xC0) != 0x80) ok = false;
    else cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes must reach, and
  // is refused.
  if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  if (!ok) {
    // Only the lead byte is passed over, so a good character after it survives: E2 41 gives U+FFFD
    // and then 'A'.
    ++i;
    return kReplacement;
  }
  i += len;
  return cp;
}

char32_t KUtf16Next(std::u16string_view text, size_t& i) {
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF) {
    // The second unit is consumed only when it completes the pair; otherwise it is decoded by
    // itself on the next call.
    if (i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
      return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return kReplacement;
  }
  return c >= 0xDC00 && c <= 0xDFFF ? kReplacement : c;
}

std::u16string KUtf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) AppendUtf16(out, KUtf8Next(text, i));
  return out;
}

std::string KUtf8Of(char32_t ch) {
  std::string out;
  AppendUtf8(out, ch);
  return out;
}

std::string KUtf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) AppendUtf8(out, KUtf16Next(text, i));
  return out;
}

int KFirstInvalidUtf8Byte(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const size_t nLength = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (nLength == 0) return b;
    for (size_t k = 1; k < nLength; ++k) {
      if (i + k >= text.size()) return -2;  // cut short at the end: no byte to name
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      // The lead byte can narrow the range of the second byte alone. For ED A0 80, which would
      // encode the surrogate U+D800, hi is 0x9F and the result is 0xA0.
      unsigned char lo = 0x80, hi = 0xBF;
      if (k == 1) {
        if (b == 0xE0) lo = 0xA0;
        else if (b == 0xED) hi = 0x9F;
        else if (b == 0xF0) lo = 0x90;
        else if (b == 0xF4) hi = 0x8F;
      }
      if (c < lo || c > hi) return c;
    }
    i += nLength;
  }
  return -1;
}

// A backslash in the input is kept as it is, so the result is for reading and cannot be turned
// back reliably.
std::string KEscapeControls(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  auto hexByte = [&](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      if (c == '\t') out += "\\t";
      else if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else hexByte(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A sequence is kept only when it is well formed by itself.
    const size_t nStart = i;
    const int nLength = KUtf8SequenceLength(c);
    const bool bWhole = nLength > 1 && nStart + nLength <= text.size() &&
                        KFirstInvalidUtf8Byte(text.substr(nStart, static_cast<size_t>(nLength))) == -1;
    if (!bWhole) {
      hexByte(c);
      ++i;
      continue;
    }
    const char32_t ch = KUtf8Next(text, i);
    const bool bControl = (ch >= 0x80 && ch <= 0x9F) || (ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069);
    if (bControl) {
      out += "\\u";
      for (int nShift = 12; nShift >= 0; nShift -= 4) out += kHex[(ch >> nShift) & 15];
    } else {
      out.append(text.substr(nStart, i - nStart));
    }
  }
  return out;
}
