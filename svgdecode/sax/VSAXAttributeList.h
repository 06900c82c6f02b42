#pragma once
// The attributes of one start tag as the parser delivered them, in document order.

#include "platform/CString.h"
#include "svgdecode/base/CKWString.h"

class VSAXAttributeList {
 public:
  virtual ~VSAXAttributeList() = default;
  virtual int GetLength() const = 0;
  // Null for an index outside 0..length-1.
  virtual const char16_t* GetName(int nIndex) const = 0;
  virtual const char16_t* GetType(const char16_t* pszName) const = 0;
  virtual const char16_t* GetType(int nIndex) const = 0;
  // By name: the first attribute whose name matches ignoring case; null when none does.
  virtual const char16_t* GetValue(const char16_t* pszName) const = 0;
  virtual const char16_t* GetValue(int nIndex) const = 0;
  // The name and value at an index as strings, empty outside 0..length-1. A list that keeps
  // them as strings hands out shares instead of copies.
  virtual CKWString GetNameString(int nIndex) const { return CKWString(GetName(nIndex)); }
  virtual CKWString GetValueString(int nIndex) const { return CKWString(GetValue(nIndex)); }
  // The value as UTF-8 where the list holds it only so (values too long to keep twice); null
  // otherwise. GetValue and GetValueString answer such a value too, converted when asked.
  virtual const CString* GetNarrowValue(int) const { return nullptr; }
};
