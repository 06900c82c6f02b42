#pragma once
// The text of a text-holding element (id 158): title, desc, kept unknown elements. The text
// lives in the element's source-text children; this interface reads and replaces it as one
// string.

#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorTextNode : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 158;
  // Appends to the last child when it is a source-text node, else adds one.
  virtual void AddText(const CKWString& strText) = 0;
  // The texts of the source-text children in order, with tab, LF, CR and FF as spaces, runs
  // of spaces as one and no leading or trailing space.
  virtual void GetText(CKWString& out) = 0;
  // Removes every child, then AddText.
  virtual void SetText(const CKWString& strText) = 0;
};
