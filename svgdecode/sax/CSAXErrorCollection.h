#pragma once
// The decoding problems of one document, in the order they were found, with a cursor to walk
// them. Records are copied in and owned. A text equal to the one of the record before shares
// that record's buffer, so a long run of the same problem (a tag without a class repeated a
// million times) costs little more than its positions.

#include <deque>

#include "svgdecode/sax/CSAXParseException.h"

class CSAXErrorCollection {
 public:
  CSAXErrorCollection() = default;
  CSAXErrorCollection(const CSAXErrorCollection& other) = default;
  // Replaces the records by copies of the other's; assigning a collection to itself keeps it.
  CSAXErrorCollection& operator=(const CSAXErrorCollection& other);

  void Add(const CSAXParseException& record);
  // The first record (and the cursor on it), or null when empty.
  const CSAXParseException* GetFirst();
  // The record after the cursor, or null at the end.
  const CSAXParseException* GetNext();

  int GetCount() const { return static_cast<int>(m_records.size()); }
  const CSAXParseException& GetAt(int nIndex) const { return m_records.at(nIndex); }
  void RemoveAll();

 private:
  std::deque<CSAXParseException> m_records;  // no reallocation of a long list
  size_t m_nCursor = 0;
};
