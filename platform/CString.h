#pragma once
// Narrow text (UTF-8) with the handful of operations the program uses on it.
// Case-insensitive comparisons fold ASCII letters only.

#include <string>
#include <string_view>

class CString : public std::string {
 public:
  CString() = default;
  CString(const char* psz) : std::string(psz ? psz : "") {}
  CString(std::string s) : std::string(std::move(s)) {}
  CString(std::string_view s) : std::string(s) {}

  int GetLength() const { return static_cast<int>(size()); }
  bool IsEmpty() const { return empty(); }
  void Empty() { clear(); }
  operator const char*() const { return c_str(); }

  // printf-style formatting in the C locale; replaces the content.
  void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

  // Index of the first character that is one of pszChars, or -1.
  int FindOneOf(const char* pszChars) const;
  // Index of the first occurrence at or after nStart, or -1.
  int Find(std::string_view what, int nStart = 0) const;
  int Find(char c, int nStart = 0) const;
  int ReverseFind(char c) const;

  CString Left(int n) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int n) const;
  CString Right(int n) const;

  // Byte-wise: <0, 0 or >0.
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  void MakeUpper();
  void MakeLower();
  void TrimLeft();
  void TrimRight();
  void Trim() { TrimRight(); TrimLeft(); }
};

// Byte-wise comparison with ASCII letters folded; <0, 0 or >0.
int KCompareNoCase(std::string_view a, std::string_view b);

// printf-style formatting into a new string, in the C locale.
std::string KFormat(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
