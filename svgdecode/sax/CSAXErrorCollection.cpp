/*
 * Stores problem records in order and walks them with a single cursor, which GetFirst, assignment
 * and RemoveAll put back to the start.
 */
#include "svgdecode/sax/CSAXErrorCollection.h"

CSAXErrorCollection& CSAXErrorCollection::operator=(const CSAXErrorCollection& other) {
  if (this != &other) {
    m_records = other.m_records;
    m_nCursor = 0;
  }
  return *this;
}

void CSAXErrorCollection::Add(const CSAXParseException& record) {
  m_records.push_back(record);
  if (m_records.size() < 2) return;
  CSAXParseException& added = m_records.back();
  const CSAXParseException& before = m_records[m_records.size() - 2];
  // Not a no-op: assigning the equal text lets the new record drop its own buffer for the earlier
  // one.
  if (added.strMessage == before.strMessage) added.strMessage = before.strMessage;
  if (added.strPublicId == before.strPublicId) added.strPublicId = before.strPublicId;
  if (added.strSystemId == before.strSystemId) added.strSystemId = before.strSystemId;
}

const CSAXParseException* CSAXErrorCollection::GetFirst() {
  m_nCursor = 0;
  return m_records.empty() ? nullptr : &m_records[0];
}

const CSAXParseException* CSAXErrorCollection::GetNext() {
  // With two records, GetFirst leaves the cursor at 0, the next call moves it to 1, and the one
  // after sets it to 2 and answers null.
  if (m_nCursor + 1 >= m_records.size()) {
    m_nCursor = m_records.size();
    return nullptr;
  }
  return &m_records[++m_nCursor];
}

void CSAXErrorCollection::RemoveAll() {
  m_records.clear();
  m_nCursor = 0;
}
