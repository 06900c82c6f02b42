#pragma once
// Attribute classes whose syntax is not read yet. They keep the attribute's text as written,
// in a stub value (name and text) under the attribute's own id, so that nothing of a document
// is lost: the writer gives the text back unchanged. Each class is replaced by its parser as
// the syntax arrives; the names are those the attribute factory registers.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorRawTextAttribute : public CVectorXMLAttribute {
 public:
  // Stores the text; 0, or 575 when the stub value class is missing.
  int Parse(const CString& strText) override;
  // Animation values arrive in the second pass: kept the same way.
  int ParseDeferred(const CString& strText) override { return Parse(strText); }
};

// Timing (SMIL begin, dur, end, min, max, repeatCount, repeatDur).
class CVectorAnimBeginAttribute : public CVectorRawTextAttribute {};            // kind 5
class CVectorAnimDurAttribute : public CVectorRawTextAttribute {};              // kind 7
class CVectorAnimEndAttribute : public CVectorRawTextAttribute {};              // kind 8
class CVectorAnimMinMaxAttribute : public CVectorRawTextAttribute {};           // kind 11
class CVectorAnimRepeatCountAttribute : public CVectorRawTextAttribute {};      // kind 13
class CVectorAnimRepeatDurAttribute : public CVectorRawTextAttribute {};        // kind 14
// Animation values (parsed in the second pass).
class CVectorAnimFromToByAttribute : public CVectorRawTextAttribute {};         // kind 10
class CVectorAnimTransformFromToByAttribute : public CVectorRawTextAttribute {};  // kind 17
class CVectorAnimTransformValuesAttribute : public CVectorRawTextAttribute {};  // kind 19
class CVectorAnimValuesAttribute : public CVectorRawTextAttribute {};           // kind 20
