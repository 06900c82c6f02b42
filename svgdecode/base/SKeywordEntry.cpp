/*
 * Searches keyword tables from the top, by code or by text, until the null keyword; a table
 * without that end row would be read past its end.
 */
#include "svgdecode/base/SKeywordEntry.h"

#include <cstring>

const char* LookupNameById(int nCode, const SKeywordEntry* pTable) {
  for (const SKeywordEntry* pRow = pTable; pRow->keyword; ++pRow)
    if (pRow->code == nCode) return pRow->keyword;
  return nullptr;
}

bool LookupNameIntoString(int nCode, CString& strName, const SKeywordEntry* pTable) {
  const char* pszName = LookupNameById(nCode, pTable);
  strName = CString(pszName);
  return pszName != nullptr;
}

bool LookupIdByName(const CString& strText, int& nCode, const SKeywordEntry* pTable) {
  const SKeywordEntry* pRow = pTable;
  for (; pRow->keyword; ++pRow) {
    // Compare whole byte strings: a text with an embedded NUL matches no keyword.
    if (strText.size() == std::strlen(pRow->keyword) &&
        std::memcmp(strText.data(), pRow->keyword, strText.size()) == 0) {
      nCode = pRow->code;
      return true;
    }
  }
  // After a full walk pRow rests on the end row, which is why it is declared outside the loop.
  nCode = pRow->code;
  return false;
}
