#pragma once
// The program's string table: texts by numeric id. The object model registers the few texts
// it needs; the application adds its resource strings at start-up.

#include <string>

struct SStringEntry {
  unsigned nId;
  const char* pszText;  // UTF-8
};

// Adds rows to the table; a later row with the same id replaces the earlier one.
void KRegisterStrings(const SStringEntry* pRows, int nCount);

// The text of an id; false and an empty text when the id is unknown.
bool KLoadString(unsigned nId, std::string& out);
std::string KLoadString(unsigned nId);

// Ids of the document-type texts of SVG 1.0.
enum : unsigned {
  kIdsSvg10PublicId = 26008,
  kIdsSvg10SystemId = 26009,
  kIdsSvg10DtdName = 26011,
};
