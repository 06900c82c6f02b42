#pragma once
// The interface of keyword values (id 47): the keyword text of the held code, and setting the
// code from a keyword. The SVG writer writes every keyword kind through it.

#include "platform/CString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorEnumValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 47;
  // The keyword of the current code; empty when the code has no row.
  virtual CString GetKeyword() const = 0;
  // Exact, case-sensitive match of the whole text: stores the row's code and answers true, or
  // stores the table's end-row code and answers false. The old code is not kept either way.
  virtual bool SetKeyword(const CString& strText) = 0;
};
