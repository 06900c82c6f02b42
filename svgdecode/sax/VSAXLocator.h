#pragma once
// A position in the document being read: line, column and the ids of the entity.

#include "svgdecode/base/CKWString.h"

class VSAXLocator {
 public:
  virtual ~VSAXLocator() = default;
  virtual int GetLineNumber() const = 0;
  virtual int GetColumnNumber() const = 0;
  virtual CKWString GetPublicId() const = 0;
  virtual CKWString GetSystemId() const = 0;
};
