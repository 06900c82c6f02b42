// CKWString::Format: printf-style formatting into UTF-16. Numbers go through the C library's
// narrow formatting; text and character arguments are padded here, so wide and narrow text
// arguments follow the original platform's wide printf conventions.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Utf.h"
#include "svgdecode/base/CKWString.h"

namespace {

enum ESize { kSizeNone, kSizeHH, kSizeH, kSizeL, kSizeLL, kSizeZ, kSizeLongDouble };


// Formats in two passes: the first only measures, the second writes. Measuring uses up a va_list,
// hence the copy. The second pass may write size() + 1 bytes because the string's own terminator
// slot takes the final 0. An error and an empty result both give the empty string.
std::string VNarrow(const char* pszSpec, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, pszSpec, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, pszSpec, args);
  return out;
}

std::string Narrow(const char* pszSpec, ...) {
  va_list args;
  va_start(args, pszSpec);
  std::string s = VNarrow(pszSpec, args);
  va_end(args);
  return s;
}

// Width counts UTF-16 units and never cuts longer text. The sign test comes before the unsigned
// subtraction, which would otherwise wrap. Width 5 with "abc" adds two spaces.
void AppendPadded(std::u16string& out, std::u16string_view text, int nWidth, bool bLeft) {
  size_t nPad = nWidth > 0 && static_cast<size_t>(nWidth) > text.size() ? nWidth - text.size() : 0;
  if (!bLeft) out.append(nPad, u' ');
  out.append(text);
  if (bLeft) out.append(nPad, u' ');
}

void AppendAscii(std::u16string& out, const std::string& s) {
  // Going through unsigned char keeps a byte above 0x7F from being sign-extended into 0xFFxx.
  for (char c : s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

}  // namespace

void CKWString::Format(const char16_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CKWString::FormatV(const char16_t* pszFormat, va_list argList) {
  // Arguments are read from a copy, so the caller's list is not advanced.
  va_list args;
  va_copy(args, argList);
  // The result is built apart from this string and assigned at the end, because the format or an
  // argument may point into the buffer being replaced.
  std::u16string out;
  const char16_t* p = pszFormat ? pszFormat : u"";
  while (*p) {
    if (*p != u'%') {
      out.push_back(*p++);
      continue;
    }
    // Remembers the percent sign so that an incomplete or unknown conversion can be copied out
    // unchanged.
    const char16_t* pStart = p++;
    if (*p == u'%') {
      out.push_back(u'%');
      ++p;
      continue;
    }
    // The conversion is rebuilt in narrow form for the C library, with star values already turned
    // into digits: "%*.*f" with 8 and 2 becomes "%8.2f".
    std::string spec = "%";
    bool bLeft = false;
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
      if (*p == u'-') bLeft = true;
      spec.push_back(static_cast<char>(*p++));
    }
    // Zeros in front were taken as flags above, so "%08x" has flag 0 and width 8. Digits stop
    // being added once the value reaches 100000, which keeps the int from overflowing; the rest
    // are skipped.
    int nWidth = 0;
    if (*p == u'*') {
      nWidth = va_arg(args, int);
      ++p;
      if (nWidth < 0) {
        bLeft = true;
        // A negative star width means left alignment. INT32_MIN has no positive counterpart in
        // int, so it becomes 0.
        nWidth = nWidth == INT32_MIN ? 0 : -nWidth;
        spec.push_back('-');
      }
    } else {
      while (*p >= u'0' && *p <= u'9' && nWidth < 100000) nWidth = nWidth * 10 + (*p++ - u'0');
      while (*p >= u'0' && *p <= u'9') ++p;
    }
    if (nWidth > 0) spec += std::to_string(nWidth);
    int nPrecision = -1;
    if (*p == u'.') {
      ++p;
      // A dot without digits means precision 0. A negative star value stays out of the rebuilt
      // conversion and counts as no precision.
      nPrecision = 0;
      if (*p == u'*') {
        nPrecision = va_arg(args, int);
        ++p;
      } else {
        while (*p >= u'0' && *p <= u'9' && nPrecision < 100000) nPrecision = nPrecision * 10 + (*p++ - u'0');
        while (*p >= u'0' && *p <= u'9') ++p;
      }
      if (nPrecision >= 0) spec += "." + std::to_string(nPrecision);
    }
    ESize size = kSizeNone;
    bool bWideArg = false;  // l or w before c or s
    if (*p == u'h') {
      ++p;
      size = kSizeH;
      if (*p == u'h') { ++p; size = kSizeHH; }
    } else if (*p == u'l') {
      ++p;
      size = kSizeL;
      bWideArg = true;
      if (*p == u'l') { ++p; size = kSizeLL; }
    } else if (*p == u'w') {
      ++p;
      bWideArg = true;
    } else if (*p == u'L') {
      ++p;
      size = kSizeLongDouble;
    } else if (*p == u'z' || *p == u'j' || *p == u't') {
      ++p;
      size = kSizeZ;
    } else if (*p == u'I') {
      // The tests stop at the first mismatch, so they do not read beyond the terminator of a
      // format ending in I.
      if (p[1] == u'6' && p[2] == u'4') { p += 3; size = kSizeLL; }
      else if (p[1] == u'3' && p[2] == u'2') { p += 3; size = kSizeNone; }
      else { ++p; size = kSizeZ; }
    }
    char16_t conv = *p;
    // The format ended inside a conversion. Leaving here keeps the increment below from stepping
    // over the terminator.
    if (!conv) {
      out.append(pStart, p);
      break;
    }
    ++p;
    switch (conv) {
      case u'd':
      case u'i': {
        long long v;
        // Types smaller than int arrive promoted, so they are read as int and cut back: %hhd with
        // 300 prints 44.
        switch (size) {
          case kSizeHH: v = static_cast<signed char>(va_arg(args, int)); break;
          case kSizeH: v = static_cast<short>(va_arg(args, int)); break;
          case kSizeL: v = va_arg(args, long); break;
          case kSizeLL: v = va_arg(args, long long); break;
          case kSizeZ: v = va_arg(args, std::ptrdiff_t); break;
          default: v = va_arg(args, int); break;
        }
        // Every size is widened to long long, so one suffix serves them all: "%05d" is formatted
        // as "%05lld", and -42 gives "-0042".
        AppendAscii(out, Narrow((spec + "lld").c_str(), v));
        break;
      }
      case u'u':
      case u'o':
      case u'x':
      case u'X': {
        unsigned long long v;
        // Cutting to the unsigned type clears the upper bits before widening, so %hx with -1
        // prints ffff.
        switch (size) {
          case kSizeHH: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
          case kSizeH: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
          case kSizeL: v = va_arg(args, unsigned long); break;
          case kSizeLL: v = va_arg(args, unsigned long long); break;
          case kSizeZ: v = va_arg(args, size_t); break;
          default: v = va_arg(args, unsigned); break;
        }
        AppendAscii(out, Narrow((spec + "ll" + static_cast<char>(conv)).c_str(), v));
        break;
      }
      case u'e':
      case u'E':
      case u'f':
      case u'F':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        // Only L selects long double. A float arrives promoted to double, and an l prefix changes
        // nothing, so %lf also reads a double.
        if (size == kSizeLongDouble)
          AppendAscii(out, Narrow((spec + "L" + static_cast<char>(conv)).c_str(), va_arg(args, long double)));
        else
          AppendAscii(out, Narrow((spec + static_cast<char>(conv)).c_str(), va_arg(args, double)));
        break;
      case u'p':
        AppendAscii(out, Narrow((spec + "p").c_str(), va_arg(args, void*)));
        break;
      case u'c':
      case u'C': {
        int ch = va_arg(args, int);
        // Lower-case c is wide unless h is given; upper-case C is narrow unless l or w is given.
        // The s and S pair below follows the same rule.
        bool bWide = conv == u'c' ? size != kSizeH : bWideArg;
        std::u16string text;
        if (bWide)
          text.push_back(static_cast<char16_t>(ch));
        else
          text = KUtf8ToUtf16(std::string(1, static_cast<char>(ch)));
        AppendPadded(out, text, nWidth, bLeft);
        break;
      }
      case u's':
      case u'S': {
        bool bWide = conv == u's' ? size != kSizeH : bWideArg;
        std::u16string text;
        if (bWide) {
          const char16_t* psz = va_arg(args, const char16_t*);
          text = psz ? psz : u"(null)";
        } else {
          const char* psz = va_arg(args, const char*);
          text = KUtf8ToUtf16(psz ? psz : "(null)");
        }
        if (nPrecision >= 0 && text.size() > static_cast<size_t>(nPrecision)) text.resize(nPrecision);
        AppendPadded(out, text, nWidth, bLeft);
        break;
      }
      // The pointer is still taken from the list so that later conversions read their own
      // arguments.
      case u'n':
        (void)va_arg(args, void*);  // counts are never written back through the argument list
        break;
      default:
        // No argument is consumed for it, apart from star values already read.
        out.append(pStart, p);  // an unknown conversion is kept as written
        break;
    }
  }
  va_end(args);
  *this = CKWString(out.data(), static_cast<int>(out.size()));
}
