/*
 * Takes strings from the front of the queue and archives them, count first, since the loading loop
 * relies on that number to know where to stop.
 */
#include "svgdecode/decode/CKWStringList.h"

#include "platform/CArchive.h"

CKWString CKWStringList::RemoveHead() {
  CKWString strHead = m_items.front();
  m_items.pop_front();
  return strHead;
}

void CKWStringList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_items.size()));
    for (const CKWString& s : m_items) ar << s;
  } else {
    const DWORD nCount = ar.ReadCount();
    for (DWORD i = 0; i < nCount; ++i) {
      CKWString s;
      ar >> s;
      m_items.push_back(s);
    }
  }
}
