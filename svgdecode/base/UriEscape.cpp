/*
 * Converts between URI reference text and plain text or local file paths. Both decoders go through
 * UnescapeBytes, which builds a separate result, and they assign the caller's string only on
 * success. The two encoders differ in reach: EscapeUri replaces only the blanks and leaves "%"
 * alone, so escapes already present survive, while KUriFromFilePath also escapes "%", so a path
 * that holds a literal "%20" decodes to itself again.
 */
#include "svgdecode/base/UriEscape.h"

#include "platform/KResult.h"

#include <filesystem>

namespace {

// Shared by CheckUriText and EscapeUri, so whatever EscapeUri returns with success passes the
// check.
constexpr char kUriBlanks[] = " \n\r\f\t";

// Takes both cases, since EscapeUri writes lower-case digits and AppendEscaped upper-case ones; -1
// marks any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool CheckUriText(const CString& text) { return !text.IsEmpty() && text.FindOneOf(kUriBlanks) < 0; }

namespace {

// "%hh" escapes replaced by their bytes; false for an escape cut short, digits that are not
// hexadecimal or the byte 0 (which would cut the text).
bool UnescapeBytes(const CString& text, CString& result) {
  result.clear();
  result.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '%') {
      result.push_back(text[i]);
      continue;
    }
    // The "%" and its two digits need three characters from i on; "%4" at the end leaves two.
    if (n - i < 3) return false;
    const int hi = HexDigitValue(text[i + 1]);
    const int lo = HexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
    // "%2F" gives 2 * 16 + 15 = 47, the slash. The byte goes straight to the result and is not
    // scanned again, so "%2541" becomes "%41", not "A".
    result.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Length of a leading "scheme:" (RFC 3986: a letter, then letters, digits, "+", "-", "."),
// without the colon; 0 when the text does not start with one.
size_t SchemeLength(const CString& text) {
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty() || !isAlpha(text[0])) return 0;
  size_t i = 1;
  while (i < text.size() && (isAlpha(text[i]) || (text[i] >= '0' && text[i] <= '9') || text[i] == '+' ||
                             text[i] == '-' || text[i] == '.'))
    ++i;
  // "file:/a" gives 4; "a/b:c" stops at the slash and gives 0, so it stays a relative path.
  return i < text.size() && text[i] == ':' ? i : 0;
}

}  // namespace

int UnescapeUri(CString& text) {
  CString result;
  if (!CheckUriText(text) || !UnescapeBytes(text, result)) return KMakeError(kResultMalformedValue);
  text = std::move(result);
  return kResultOk;
}

int KFilePathFromUri(const CString& strUri, CString& strPath) {
  CString rest = strUri;
  if (const size_t nScheme = SchemeLength(strUri)) {
    if (CString(strUri.substr(0, nScheme).c_str()).CompareNoCase("file") != 0)
      return KMakeError(kResultMalformedValue);
    rest = CString(strUri.substr(nScheme + 1).c_str());
    if (rest.compare(0, 2, "//") == 0) {
      // file://host/path: only the local machine, named or not.
      const size_t nSlash = rest.find('/', 2);
      // For "//localhost/a" nSlash is 11, so the host is the 9 characters from index 2.
      const CString host(rest.substr(2, nSlash == std::string::npos ? std::string::npos : nSlash - 2).c_str());
      if (nSlash == std::string::npos || (!host.IsEmpty() && host.CompareNoCase("localhost") != 0))
        return KMakeError(kResultMalformedValue);
      // The slash stays, which makes the path absolute.
      rest = CString(rest.substr(nSlash).c_str());
    }
  }
  CString path;
  // Escapes are replaced only after scheme and host are split off, so an escaped ":" or "/" cannot
  // act as a delimiter.
  if (rest.IsEmpty() || !UnescapeBytes(rest, path)) return KMakeError(kResultMalformedValue);
  strPath = std::move(path);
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

namespace {

// Bytes above 0x7F pass as they are; the caller adds "%", "#" and "?" itself.
bool IsUnsafeInUri(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return true;
  switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
      return true;
    default:
      return false;
  }
}

void AppendEscaped(CString& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out.push_back('%');
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

}  // namespace

CString KUriFromFilePath(const CString& strPath) {
  CString result;
  result.reserve(strPath.size() + 2);
  const size_t nColon = strPath.find(':');
  // "a:b/c" gets the prefix, "a/b:c" does not. Without any slash find gives npos, the largest
  // size_t, so "a:b" gets it too.
  if (!strPath.empty() && strPath[0] != '/' && nColon != std::string::npos && nColon < strPath.find('/'))
    result = "./";
  for (char c : strPath) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (IsUnsafeInUri(u) || c == '%' || c == '#' || c == '?') AppendEscaped(result, u);
    else result.push_back(c);
  }
  return result;
}

CString KPathFromFolder(const CString& strPath, const CString& strFolder) {
  const std::filesystem::path path(static_cast<const char*>(strPath)), folder(static_cast<const char*>(strFolder));
  if (strFolder.IsEmpty() || !path.is_absolute() || !folder.is_absolute()) return strPath;
  // Works on the text alone, without touching the disk, so symbolic links are not resolved.
  // Normalizing first lets "/a/b/../c/x.svg" in folder "/a/c" come out as "x.svg".
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  // "." means that the path is the folder itself. Comparing the whole first component keeps a file
  // named "..x" from passing for a parent step.
  if (relative.empty() || relative == "." || *relative.begin() == "..") return strPath;
  return CString(relative.generic_string().c_str());
}
