#pragma once
// CKWString: the object model's string of UTF-16 code units. One pointer per object to a
// reference-counted buffer that copies share and that is copied before a write. Buffers of up
// to 512 characters come from four fixed-size pools; longer ones from the heap.
// Reference counts are atomic, and the pools take a lock, so copies of one string may be
// released on different threads; the text itself is not guarded.

#include <cstdarg>

#include "platform/CString.h"

class CArchive;

class CKWString {
 public:
  CKWString();
  CKWString(const CKWString& other);
  // A pointer whose value is at most 0xFFFF (but not null) is a string-table id: the text is
  // loaded with LoadString. A null pointer gives the empty string.
  CKWString(const char16_t* psz);
  CKWString(const char16_t* pch, int nCount);
  // Narrow text is UTF-8; null gives the empty string.
  CKWString(const char* psz);
  ~CKWString();

  CKWString& operator=(const CKWString& other);
  CKWString& operator=(const char16_t* psz);
  CKWString& operator=(const char* psz);

  int GetLength() const;
  // Characters that fit in the buffer without reallocation (0 for the empty string).
  int GetAllocLength() const;
  bool IsEmpty() const { return GetLength() == 0; }
  operator const char16_t*() const { return m_pchData; }
  char16_t GetAt(int nIndex) const;

  void Empty();

  CKWString& operator+=(const char16_t* psz);
  CKWString& operator+=(char16_t ch);
  CKWString& operator+=(const CKWString& other);

  // An unshared, locked buffer of at least nMinLength characters holding the text; a locked
  // buffer is copied, never shared, until ReleaseBuffer.
  char16_t* GetBuffer(int nMinLength);
  // Sets the length (-1: up to the first 0) and unlocks the buffer.
  void ReleaseBuffer(int nNewLength = -1);
  char16_t* GetBufferSetLength(int nNewLength);

  CKWString Left(int nCount) const;
  CKWString Right(int nCount) const;
  CKWString SpanIncluding(const char16_t* pszCharSet) const;

  int Replace(char16_t chOld, char16_t chNew);
  int Replace(const char16_t* pszOld, const char16_t* pszNew);

  void TrimRight();
  void TrimRight(const char16_t* pszTargets);
  void TrimLeft();
  void TrimLeft(const char16_t* pszTargets);

  // printf-style. Conversions follow the wide printf family of the original platform: %s, %ls,
  // %ws and %c take wide (char16_t) arguments, %hs, %S, %hc and %C narrow (UTF-8) ones; the
  // size prefixes h, l, ll, I64, I32, I, z and L are accepted. %n writes nothing.
  void Format(const char16_t* pszFormat, ...);
  void FormatV(const char16_t* pszFormat, va_list args);

  // False and no change when the string table has no such id.
  bool LoadString(unsigned nId);

  CString ToCString() const;
  CString AsCString() const { return ToCString(); }
  CString& CopyToCString(CString& out) const;

  bool operator==(const CKWString& other) const;
  bool operator==(const char16_t* psz) const;

  // Test hooks: buffers currently handed out by the pool of a capacity (64, 128, 256, 512).
  static int GetPoolBuffersInUse(int nCapacity);

 private:
  void AllocBuffer(int nLength);
  void Release();
  void AssignCopy(const char16_t* pch, int nCount);
  void CopyBeforeWrite();
  void ConcatInPlace(const char16_t* pch, int nCount);

  char16_t* m_pchData;
};

CKWString operator+(const CKWString& a, const CKWString& b);
CKWString operator+(const CKWString& a, const char16_t* b);
CKWString operator+(const char16_t* a, const CKWString& b);
CKWString operator+(const CKWString& a, char16_t ch);

CKWString KWStringFromCString(const CString& text);
CKWString KToWString(const CString& text);

// Archive form: 0xFF and the word 0xFFFE mark wide text, then the length (a byte below 255;
// else 0xFF and a word below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit word), then UTF-16LE.
// Loading also reads the unmarked narrow form (UTF-8 bytes). Short data raise the archive's
// end-of-file exception.
CArchive& operator<<(CArchive& ar, const CKWString& text);
CArchive& operator>>(CArchive& ar, CKWString& text);
