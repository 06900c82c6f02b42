#pragma once
// Keyword tables: static arrays of {code, keyword} rows closed by one end row whose keyword is
// null and whose code is what a failed text lookup yields. The element tag table, the value
// keyword tables and the attribute name table share this form and these lookups.
// Texts compare exactly: byte for byte, case-sensitive, whole text, nothing trimmed.

#include "platform/CString.h"

struct SKeywordEntry {
  int code;
  const char* keyword;  // null in the end row
};

// The keyword of the first row whose code is nCode, or null. The end row is never compared.
const char* LookupNameById(int nCode, const SKeywordEntry* pTable);

// True and the keyword in strName; false and an empty strName when no row has nCode.
bool LookupNameIntoString(int nCode, CString& strName, const SKeywordEntry* pTable);

// True and the code of the first row whose keyword equals strText; false when none does, with
// the end row's code written to nCode as the default.
bool LookupIdByName(const CString& strText, int& nCode, const SKeywordEntry* pTable);
