#pragma once
// Readers of the lexical pieces of attribute values: numbers, integers, unit suffixes, lengths,
// local and file references and clock values. Each reads from the front of the text and removes
// what it read, so a caller can read several pieces in a row and then check what is left.
// They answer 0 or 573 (malformed text) and never throw; after a failure the text is spent.
// None of them trims white space.
//
// The readers of numbers, units and lengths also take a string_view, which they advance past
// what they read: a loop over a long list walks its text once instead of erasing the front of
// a string for every item.

#include <string_view>
#include <vector>

#include "platform/CString.h"

class CClockValue;
class CKLength;

// Reference kinds of KParseUriReference.
enum : int { kUriRefNone = 0, kUriRefFile = 2, kUriRefFragment = 3, kUriRefUrl = 4 };

// [sign] digits-and-one-dot [e [sign] digits]. A second dot starts the next number.
int KParseSvgNumber(CString& text, double& value);
int KParseSvgNumber(std::string_view& text, double& value);
// [sign] digits; 573 as well when the number does not fit an int.
int KParseSvgInteger(CString& text, int& value);
int KParseSvgInteger(std::string_view& text, int& value);
// One of % cm em ex in mm pc pt px (case-sensitive) off the front, else unit 0 and nothing taken.
int KParseUnit(CString& text, int& unit);
int KParseUnit(std::string_view& text, int& unit);
int KParseLengthParts(CString& text, double& value, int& unit);
int KParseLengthParts(std::string_view& text, double& value, int& unit);
int KParseLength(CString& text, CKLength& length);
int KParseLength(std::string_view& text, CKLength& length);
// Appends lengths until the text is used up; separators are optional between lengths.
int KParseLengthList(CString& text, std::vector<CKLength>& lengths, const char* separators);
int KParseLengthList(std::string_view& text, std::vector<CKLength>& lengths, const char* separators);
// Advances past the leading run of characters that are in pszChars.
void KSkipRun(std::string_view& text, const char* pszChars);

// url(...) off the front, as CSS writes it: blanks inside the parentheses, the reference bare
// or in quotes ("..." or '...'); inner is the reference and text keeps what follows the ")".
int KReadUrlFunction(CString& text, CString& inner);
// url(#id) in any of the forms KReadUrlFunction reads; the whole text is used.
int KParseLocalUrlRef(CString& text, CString& id);
// #id or #xpointer(id(id)); the whole text is used, and id must be an XML name.
int KParseFragmentId(CString& text, CString& id);
// file[#id]; without "#" the id is left alone.
int KParseUriWithFragment(CString& text, CString& file, CString& id);
// url(#id) (kind 4), #id (kind 3) or file[#id] (kind 2); kind 0 on failure.
int KParseUriReference(CString& text, int& kind, CString& file, CString& id);

// h:mm:ss[.f], mm:ss[.f] or n[.f][h|min|s|ms]; the clock value is 0 s after a failure.
int KParseClockValue(CString& text, CClockValue& clock);
