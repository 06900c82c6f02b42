#pragma once
// One problem found while a document is decoded: who raised it, where, and its text.

#include "svgdecode/base/CKWString.h"

enum ESAXSeverity : int {
  kSeverityDecoder = 0,  // reported by the decoder itself
  kSeverityError = 1,
  kSeverityFatal = 2,
  kSeverityWarning = 3,
};

struct CSAXParseException {
  int nSeverity = kSeverityDecoder;
  int nCode = 0;     // the result code: the decoder's own, or 202 for the parser's records
  int nColumn = -1;  // -1 when unknown
  int nLine = -1;    // -1 when unknown
  CKWString strMessage;
  CKWString strPublicId;  // of the entity being read
  CKWString strSystemId;
};
