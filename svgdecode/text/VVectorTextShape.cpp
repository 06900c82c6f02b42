/*
 * Answers the display name from the element's type id, with an empty string for a type without a
 * tag.
 */
#include "svgdecode/text/VVectorTextShape.h"

#include "svgdecode/base/ElementTypes.h"

void VVectorTextShape::GetDisplayName(CString& out) {
  const char* pszTag = GetElementName(GetTypeId());
  out = pszTag ? pszTag : "";
}
