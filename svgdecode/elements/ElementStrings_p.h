#pragma once
// Texts of the element layer, kept in the program's string table.

#include "platform/CString.h"

enum : unsigned {
  kIdsSvgDocument = 26003,   // "SVG Document"
  kIdsEmptySource = 26005,   // "(Empty)"
  kIdsEmptyComment = 26006,  // "(Empty comment)"
  kIdsEmptyPI = 26007,       // "(Empty PI)"
};

// The text of one of the ids above (the rows are registered on first use).
CString KElementString(unsigned nId);
