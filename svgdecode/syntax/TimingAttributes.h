#pragma once
// The SMIL timing attributes of the animation elements: dur, repeatDur, min, max, repeatCount,
// begin and end. Each tries its alternatives in order on the trimmed text; the first that
// reads the whole text gives the value. Event, sync-base, repeat, access-key, wall-clock and
// media-marker forms are not read here (their values exist and are written back).
//   dur          "media", "indefinite" or a clock value
//   repeatDur    "indefinite" or a clock value
//   min, max     "media" or a clock value
//   repeatCount  "indefinite" or a number of at least 1e-6 (text after the number is ignored)
//   begin        a ';' list of "indefinite", "prev.begin"/"prev.end" [clock] or clock values
//   end          a ';' list of "indefinite" or clock values
// Every syntax failure is 573; a list with one bad entry stores nothing.

#include <vector>

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// Splits text at single separators into entries trimmed of " \t\r\n\f". 573 for an empty
// text, an empty entry (a leading separator, "a;;b", "a; ;b"); one separator at the end is
// allowed ("1s;" is one entry).
int KSplitList(const CString& strText, char chSeparator, std::vector<CString>& items);

class CVectorAnimBeginAttribute : public CVectorXMLAttribute {        // kind 5
 public:
  int Parse(const CString& strText) override;
};

class CVectorAnimDurAttribute : public CVectorXMLAttribute {          // kind 7
 public:
  int Parse(const CString& strText) override;
};

class CVectorAnimEndAttribute : public CVectorXMLAttribute {          // kind 8
 public:
  int Parse(const CString& strText) override;
};

class CVectorAnimMinMaxAttribute : public CVectorXMLAttribute {       // kind 11
 public:
  int Parse(const CString& strText) override;
};

class CVectorAnimRepeatCountAttribute : public CVectorXMLAttribute {  // kind 13
 public:
  int Parse(const CString& strText) override;
};

class CVectorAnimRepeatDurAttribute : public CVectorXMLAttribute {    // kind 14
 public:
  int Parse(const CString& strText) override;
};
