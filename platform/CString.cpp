/*
 * Implements the text operations on top of std::string, with int positions and -1 for "not found"
 * instead of npos. Formatting goes through VFormat, and case folding goes through FoldAscii except
 * in MakeUpper. Letters and spaces are tested by their ASCII codes, so the locale has no influence
 * and the bytes of multi-byte UTF-8 characters stay as they are.
 */
#include "platform/CString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Formats twice: the first pass only measures, the second fills a string of that size. A
// formatting error gives an empty string, just as empty output does.
std::string VFormat(const char* pszFormat, va_list args) {
  va_list copy;
  // A pass uses up its argument list, so the measuring pass works on a copy.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  // The extra byte is the terminator, which lands on the string's own closing null.
  std::vsnprintf(out.data(), out.size() + 1, pszFormat, args);
  return out;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Bytes compare as unsigned, so those from 0x80 up sort after ASCII. When one text is the start of
// the other, the shorter comes first: "ab" against "ABC" gives -1.
int KCompareNoCase(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(FoldAscii(a[i]));
    unsigned char cb = static_cast<unsigned char>(FoldAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string KFormat(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  std::string s = VFormat(pszFormat, args);
  va_end(args);
  return s;
}

void CString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // The text is complete before the old content goes, so this string may be one of the arguments.
  assign(VFormat(pszFormat, args));
  va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  append(VFormat(pszFormat, args));
  va_end(args);
}

int CString::FindOneOf(const char* pszChars) const {
  size_t pos = find_first_of(pszChars);
  return pos == npos ? -1 : static_cast<int>(pos);
}

// A start equal to the length is allowed: an empty text is found there, and other texts give -1.
int CString::Find(std::string_view what, int nStart) const {
  if (nStart < 0 || static_cast<size_t>(nStart) > size()) return -1;
  size_t pos = find(what, static_cast<size_t>(nStart));
  return pos == npos ? -1 : static_cast<int>(pos);
}

int CString::Find(char c, int nStart) const {
  if (nStart < 0 || static_cast<size_t>(nStart) > size()) return -1;
  size_t pos = find(c, static_cast<size_t>(nStart));
  return pos == npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char c) const {
  size_t pos = rfind(c);
  return pos == npos ? -1 : static_cast<int>(pos);
}

// A count beyond the end is cut down by substr, so Left(10) of "abc" is "abc".
CString CString::Left(int n) const {
  if (n <= 0) return CString();
  return CString(substr(0, static_cast<size_t>(n)));
}

CString CString::Mid(int nFirst) const {
  if (nFirst < 0) nFirst = 0;
  if (static_cast<size_t>(nFirst) >= size()) return CString();
  return CString(substr(static_cast<size_t>(nFirst)));
}

// A negative start moves to 0 without shortening n: Mid(-1, 2) of "abcd" is "ab".
CString CString::Mid(int nFirst, int n) const {
  if (nFirst < 0) nFirst = 0;
  if (n <= 0 || static_cast<size_t>(nFirst) >= size()) return CString();
  return CString(substr(static_cast<size_t>(nFirst), static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
  if (n <= 0) return CString();
  // Must precede the subtraction below, which would wrap round for an n above the length.
  if (static_cast<size_t>(n) >= size()) return *this;
  return CString(substr(size() - static_cast<size_t>(n)));
}

// A null argument compares as empty text.
int CString::Compare(const char* psz) const { return std::strcmp(c_str(), psz ? psz : ""); }

int CString::CompareNoCase(const char* psz) const { return KCompareNoCase(*this, psz ? psz : ""); }

void CString::MakeUpper() {
  for (char& c : *this)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void CString::MakeLower() {
  for (char& c : *this) c = FoldAscii(c);
}

// Counts the spaces first and erases them at once, so the rest moves only one time.
void CString::TrimLeft() {
  size_t i = 0;
  while (i < size() && IsSpace((*this)[i])) ++i;
  erase(0, i);
}

void CString::TrimRight() {
  size_t n = size();
  while (n > 0 && IsSpace((*this)[n - 1])) --n;
  resize(n);
}
