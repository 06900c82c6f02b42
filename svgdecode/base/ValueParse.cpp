#include "svgdecode/base/ValueParse.h"

#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/XmlName.h"
#include "svgdecode/base/SKeywordEntry.h"
#include "platform/KResult.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(const CString& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Length of the leading run of characters that are in chars.
size_t RunOf(std::string_view text, const char* chars) {
  size_t n = 0;
  while (n < text.size() && text[n] != '\0' && std::strchr(chars, text[n]) != nullptr) ++n;
  return n;
}

// Leading sign run: at most one character, else 573. The run is taken in both cases.
int TakeSign(std::string_view& text, bool& negative) {
  const size_t n = RunOf(text, "+-");
  negative = n == 1 && text[0] == '-';
  text.remove_prefix(n);
  return n > 1 ? KMakeError(kResultMalformedValue) : kResultOk;
}

locale_t CLocale() {
  static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return s_locale;
}

// The CString form of a reader: the same reader on a view, then the text it read is erased
// once.
template <class TReader>
int OnString(CString& text, TReader read) {
  std::string_view view(text);
  const int rc = read(view);
  text.erase(0, text.size() - view.size());
  return rc;
}

}  // namespace

void KSkipRun(std::string_view& text, const char* pszChars) { text.remove_prefix(RunOf(text, pszChars)); }

int KParseSvgNumber(std::string_view& text, double& value) {
  value = 0.0;
  bool negative = false;
  if (int rc = TakeSign(text, negative)) return rc;

  // Digits with at most one dot: in "1.5.5" the second dot starts the next number. Up to 15
  // digits are gathered as an integer on the way, with the count of those after the dot.
  size_t n = 0, digits = 0, fraction = 0;
  std::uint64_t mantissa = 0;
  bool dot = false;
  while (n < text.size() && (IsDigit(text[n]) || (text[n] == '.' && !dot))) {
    if (text[n] == '.') {
      dot = true;
    } else {
      if (digits < 15) mantissa = mantissa * 10 + static_cast<unsigned>(text[n] - '0');
      ++digits;
      fraction += dot;
    }
    ++n;
  }
  if (n == 0) return KMakeError(kResultMalformedValue);
  const bool bExponent = n < text.size() && (text[n] == 'e' || text[n] == 'E');
  // The common short decimal ("13.44"): the integer and the power of ten are both exact in a
  // double, so their one rounded quotient is the correctly rounded value from_chars gives.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!bExponent && digits > 0 && digits <= 15 && fraction <= 22) {
    const double parsed = static_cast<double>(mantissa) / kPowersOfTen[fraction];
    text.remove_prefix(n);
    value = negative ? -parsed : parsed;
    return kResultOk;
  }
  if (bExponent) {
    size_t m = n + 1;
    if (m < text.size() && (text[m] == '+' || text[m] == '-')) ++m;
    if (m < text.size() && IsDigit(text[m])) {
      while (m < text.size() && IsDigit(text[m])) ++m;
      n = m;
    }
  }

  // The common case: from_chars reads the C form whatever the user's locale is, and rounds
  // as strtod does. A mantissa of only a dot, or a number beyond a double's range either way,
  // is left to strtod below.
  double parsed = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + n, parsed);
  if (result.ec == std::errc() && result.ptr == text.data() + n) {
    text.remove_prefix(n);
    value = negative ? -parsed : parsed;
    return kResultOk;
  }

  // Read in the C locale whatever the user's locale is; a mantissa of only a dot reads as 0.
  // strtod needs a terminated copy; short numbers stay on the stack.
  char szShort[64];
  std::string strLong;
  const char* pszDigits = szShort;
  if (n < sizeof szShort) {
    std::memcpy(szShort, text.data(), n);
    szShort[n] = '\0';
  } else {
    strLong.assign(text.data(), n);
    pszDigits = strLong.c_str();
  }
  text.remove_prefix(n);
  const locale_t cLocale = CLocale();
  parsed = cLocale ? strtod_l(pszDigits, nullptr, cLocale) : std::strtod(pszDigits, nullptr);
  // A number beyond the range of a double would reach the geometry as infinity.
  if (std::isinf(parsed)) return KMakeError(kResultMalformedValue);
  value = negative ? -parsed : parsed;
  return kResultOk;
}

int KParseSvgNumber(CString& text, double& value) {
  return OnString(text, [&](std::string_view& view) { return KParseSvgNumber(view, value); });
}

int KParseSvgInteger(std::string_view& text, int& value) {
  value = 0;
  bool negative = false;
  if (int rc = TakeSign(text, negative)) return rc;
  const size_t n = RunOf(text, "0123456789");
  if (n == 0) return KMakeError(kResultMalformedValue);
  long long parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + n, parsed);
  text.remove_prefix(n);
  if (result.ec != std::errc()) return KMakeError(kResultMalformedValue);
  if (negative) parsed = -parsed;
  if (parsed < INT_MIN || parsed > INT_MAX) return KMakeError(kResultMalformedValue);
  value = static_cast<int>(parsed);
  return kResultOk;
}

int KParseSvgInteger(CString& text, int& value) {
  return OnString(text, [&](std::string_view& view) { return KParseSvgInteger(view, value); });
}

int KParseUnit(std::string_view& text, int& unit) {
  unit = 0;
  if (text.empty()) return kResultOk;
  if (text[0] == '%') {
    unit = 9;
    text.remove_prefix(1);
    return kResultOk;
  }
  static const struct {
    const char* suffix;
    int unit;
  } kUnits[] = {{"cm", 6}, {"em", 1}, {"ex", 2}, {"in", 8}, {"mm", 7}, {"pc", 5}, {"pt", 4}, {"px", 3}};
  for (const auto& u : kUnits) {
    if (StartsWith(text, u.suffix)) {
      unit = u.unit;
      text.remove_prefix(2);
      break;
    }
  }
  return kResultOk;
}

int KParseUnit(CString& text, int& unit) {
  return OnString(text, [&](std::string_view& view) { return KParseUnit(view, unit); });
}

int KParseLengthParts(std::string_view& text, double& value, int& unit) {
  unit = 0;
  if (int rc = KParseSvgNumber(text, value)) return rc;
  return KParseUnit(text, unit);
}

int KParseLengthParts(CString& text, double& value, int& unit) {
  return OnString(text, [&](std::string_view& view) { return KParseLengthParts(view, value, unit); });
}

int KParseLength(std::string_view& text, CKLength& length) {
  double value = 0.0;
  int unit = 0;
  const int rc = KParseLengthParts(text, value, unit);
  length.Set(value, unit);
  return rc;
}

int KParseLength(CString& text, CKLength& length) {
  return OnString(text, [&](std::string_view& view) { return KParseLength(view, length); });
}

int KParseLengthList(std::string_view& text, std::vector<CKLength>& lengths, const char* separators) {
  if (text.empty()) return KMakeError(kResultMalformedValue);
  for (;;) {
    KSkipRun(text, separators ? separators : "");
    if (text.empty()) return lengths.empty() ? KMakeError(kResultMalformedValue) : kResultOk;
    CKLength length;
    if (int rc = KParseLength(text, length)) return rc;
    lengths.push_back(length);
    if (text.empty()) return kResultOk;
  }
}

int KParseLengthList(CString& text, std::vector<CKLength>& lengths, const char* separators) {
  return OnString(text, [&](std::string_view& view) { return KParseLengthList(view, lengths, separators); });
}

int KReadUrlFunction(CString& text, CString& inner) {
  static const char kSpace[] = " \t\r\n\f";
  if (!StartsWith(text, "url(")) return KMakeError(kResultMalformedValue);
  std::string_view rest(text);
  rest.remove_prefix(4);
  KSkipRun(rest, kSpace);
  std::string content;
  if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
    // A quoted string; a backslash takes the next character as it is.
    const char cQuote = rest[0];
    size_t i = 1;
    for (; i < rest.size() && rest[i] != cQuote; ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
      content += rest[i];
    }
    if (i >= rest.size()) return KMakeError(kResultMalformedValue);
    rest.remove_prefix(i + 1);
  } else {
    // Unquoted: up to white space or ")", except that an XPointer fragment keeps its own two.
    static const char kXPointer[] = "#xpointer(";
    size_t nEnd = 0;
    if (rest.substr(0, sizeof(kXPointer) - 1) == kXPointer) {
      nEnd = rest.find("))");
      if (nEnd == std::string_view::npos) return KMakeError(kResultMalformedValue);
      nEnd += 2;
    } else {
      nEnd = rest.find_first_of(" \t\r\n\f)");
      if (nEnd == std::string_view::npos) return KMakeError(kResultMalformedValue);
    }
    content.assign(rest.substr(0, nEnd));
    rest.remove_prefix(nEnd);
  }
  KSkipRun(rest, kSpace);
  if (rest.empty() || rest[0] != ')') return KMakeError(kResultMalformedValue);
  rest.remove_prefix(1);
  inner = CString(content.c_str());
  text = CString(rest);
  return kResultOk;
}

int KParseLocalUrlRef(CString& text, CString& id) {
  CString inner;
  if (KReadUrlFunction(text, inner) != kResultOk || !text.empty()) return KMakeError(kResultMalformedValue);
  return KParseFragmentId(inner, id);
}

int KParseFragmentId(CString& text, CString& id) {
  if (!StartsWith(text, "#")) return KMakeError(kResultMalformedValue);
  text.erase(0, 1);
  if (text.find('(') != std::string::npos) {
    static const char kPrefix[] = "xpointer(id(";
    const size_t prefix = sizeof(kPrefix) - 1;
    if (text.size() < prefix + 2 || !StartsWith(text, kPrefix) || !EndsWith(text, "))"))
      return KMakeError(kResultMalformedValue);
    text.erase(text.size() - 2);
    text.erase(0, prefix);
  }
  id = text;
  text.clear();
  return CheckXmlName(id) ? kResultOk : KMakeError(kResultMalformedValue);
}

int KParseUriWithFragment(CString& text, CString& file, CString& id) {
  if (text.empty()) return KMakeError(kResultMalformedValue);
  const size_t hash = text.find('#');
  if (hash == std::string::npos) {
    file = text;
    text.clear();
    return kResultOk;
  }
  file = text.substr(0, hash);
  text.erase(0, hash);
  return KParseFragmentId(text, id);
}

int KParseUriReference(CString& text, int& kind, CString& file, CString& id) {
  kind = kUriRefNone;
  if (StartsWith(text, "url(")) {
    const int rc = KParseLocalUrlRef(text, id);
    if (rc == kResultOk) kind = kUriRefUrl;
    return rc;
  }
  const int rc = KParseUriWithFragment(text, file, id);
  if (rc == kResultOk) kind = file.empty() ? kUriRefFragment : kUriRefFile;
  return rc;
}

namespace {

int ParseClock(CString& text, double& seconds) {
  // A sign in front applies to the whole value, fraction included: "-1.5s" is -1.5 s.
  const bool negative = !text.empty() && text[0] == '-';
  int fields[3] = {0, 0, 0};
  int count = 0;
  for (;;) {
    if (int rc = KParseSvgInteger(text, fields[count])) return rc;
    ++count;
    if (text.empty() || text[0] != ':') break;
    if (count == 3) return KMakeError(kResultMalformedValue);
    text.erase(0, 1);
  }

  double hours = 0.0, minutes = 0.0;
  double secs = std::fabs(static_cast<double>(fields[count - 1]));
  if (count == 3) {
    hours = std::fabs(static_cast<double>(fields[0]));
    minutes = fields[1];
    if (fields[1] < 0 || fields[1] >= 60) return KMakeError(kResultMalformedValue);
  } else if (count == 2) {
    minutes = std::fabs(static_cast<double>(fields[0]));
  }
  if (count >= 2 && (fields[count - 1] < 0 || fields[count - 1] >= 60))
    return KMakeError(kResultMalformedValue);

  const size_t dot = text.find('.');
  if (dot != std::string::npos) {
    if (dot != 0) return KMakeError(kResultMalformedValue);
    double fraction = 0.0;
    if (int rc = KParseSvgNumber(text, fraction)) return rc;
    secs += fraction;
  }

  if (!text.empty()) {
    int unit = 0;
    if (!LookupIdByName(text, unit, GetClockUnitTable()) || count > 1)
      return KMakeError(kResultMalformedValue);
    text.clear();
    CClockValue clock;
    clock.Set(negative ? -secs : secs, unit);
    seconds = clock.GetValueIn(kClockUnitSeconds);
    return kResultOk;
  }
  seconds = secs + 60.0 * minutes + 3600.0 * hours;
  if (negative) seconds = -seconds;
  return kResultOk;
}

}  // namespace

int KParseClockValue(CString& text, CClockValue& clock) {
  double seconds = 0.0;
  const int rc = ParseClock(text, seconds);
  clock.Set(rc == kResultOk ? seconds : 0.0, kClockUnitSeconds);
  return rc;
}
