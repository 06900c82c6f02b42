#pragma once
// The syntax check of XML names (ids, fragment identifiers).

#include "platform/CString.h"

// True for a non-empty name without white space whose first character is a letter, "_" or
// ":" and whose further characters are letters, digits, "-", ".", ":" or "_". Letters and
// digits are the ASCII ones; every byte of a UTF-8 sequence beyond ASCII counts as a letter,
// so names in other scripts pass.
bool CheckXmlName(const CString& name);

// A name that passes CheckXmlName made from free text (a name shown to the user): a valid name
// (and empty text) stays as it is; otherwise each byte that may not stand where it is (white
// space, "/", ":" ...) becomes "_", and "_" goes before a first character that may only follow.
CString KMakeXmlName(const CString& text);
