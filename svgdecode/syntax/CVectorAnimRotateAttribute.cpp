/*
 * Parses a keyword through the base class, turning every failure into the malformed code.
 */
#include "platform/KResult.h"
#include "svgdecode/syntax/KeywordAttributes.h"

int CVectorAnimRotateAttribute::Parse(const CString& strText) {
  return CVectorEnumAttribute::Parse(strText) == 0 ? 0 : KMakeError(kResultMalformedValue);
}
