/*
 * Turns typed text into lengths, length lists, numbers and clock values, and formats the first
 * three back into text. The IsValidText methods are more than tests: each parses into a local and
 * stores it in the field's public value only after the whole text and any bounds have passed, so a
 * refused text leaves the last good value in place. The setters go the other way, storing the
 * value before they show its text, and skip the work when the field already holds it.
 */
#include "app/controls/SVGValueEdits.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "svgdecode/base/ValueParse.h"

IMPLEMENT_DYNAMIC(CSVGLengthEdit, CDelayedEdit)
IMPLEMENT_DYNAMIC(CSVGListOfLengthsEdit, CSVGLengthEdit)
IMPLEMENT_DYNAMIC(CSVGNumberEdit, CDelayedEdit)
IMPLEMENT_DYNAMIC(CSVGTimeEdit, CDelayedEdit)

namespace {

// These sets filter single characters only; whether the characters form a value in the right order
// is left to IsValidText.
constexpr const char kLengthChars[] = "0123456789+-eE.ceimnptx%";
constexpr const char kListChars[] = "0123456789+-eE.ceimnptx% ";
constexpr const char kNumberChars[] = "0123456789+-eE.";
constexpr const char kTimeChars[] = "0123456789+-.:Eehimns";
constexpr const char kListSeparators[] = " \t\r\n\f";
constexpr double kTolerance = 1e-6;

bool InCharSet(const char* pszSet, UINT nChar) {
  // strchr also finds the closing null of the set, so 0 needs its own test; codes from 0x80 up are
  // refused before the search.
  return nChar != 0 && nChar < 0x80 && std::strchr(pszSet, static_cast<int>(nChar)) != nullptr;
}

}  // namespace

bool KIsInSvgRange(double v, double dMin, bool bMinInclusive, double dMax, bool bMaxInclusive) {
  // With an exclusive minimum of 0, 0.0000005 counts as being at the bound and is refused; with an
  // inclusive one, -0.0000005 passes.
  const bool bAtMin = std::fabs(v - dMin) < kTolerance;
  const bool bAtMax = std::fabs(dMax - v) < kTolerance;
  const bool bLow = bAtMin ? bMinInclusive : v >= dMin;
  const bool bHigh = bAtMax ? bMaxInclusive : v <= dMax;
  return bLow && bHigh;
}

CString KFormatSvgNumber(double dValue) {
  char buffer[64];
  // The general format with six significant digits, as "%g" gives it, whatever the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::general, 6);
  // to_chars writes no closing null, so result.ptr marks the end. 1234567 comes out as
  // 1.23457e+06: digits past the sixth are lost in the text.
  return CString(std::string(buffer, result.ptr));
}

CString KFormatSvgLength(const CKLength& length) {
  return KFormatSvgNumber(length.Value()) + GetUnitSuffix(length.Unit());
}

CString KFormatSvgLengthList(const std::vector<CKLength>& lengths) {
  CString strText;
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (i) strText += " ";
    strText += KFormatSvgLength(lengths[i]);
  }
  return strText;
}

// One length
// ============================================================================================

bool CSVGLengthEdit::IsValidChar(UINT nChar) { return InCharSet(kLengthChars, nChar); }

bool CSVGLengthEdit::IsValidText(const CString& strText) {
  std::string_view text(strText.c_str(), strText.size());
  CKLength length;
  // Text left over after the parsed length means refusal, even when the start was a good length.
  if (KParseLength(text, length) != 0 || !text.empty()) return false;
  if (!IsInRange(length.Value())) return false;
  m_length = length;
  return true;
}

void CSVGLengthEdit::SetLength(const CKLength& length) {
  // The empty-text test makes a fresh field show its value even when that equals what the member
  // already holds.
  if (!GetText().IsEmpty() && length == m_length) return;
  m_length = length;
  SetText(KFormatSvgLength(length), true);
}

void CSVGLengthEdit::SetRange(double dMin, bool bMinInclusive) {
  m_dMin = dMin;
  m_bMinInclusive = bMinInclusive;
}

// A list of lengths
// ============================================================================================

bool CSVGListOfLengthsEdit::IsValidChar(UINT nChar) { return InCharSet(kListChars, nChar); }

bool CSVGListOfLengthsEdit::IsValidText(const CString& strText) {
  if (strText.IsEmpty()) {
    if (!m_bAllowEmpty) return false;
    m_lengths.clear();
    return true;
  }
  std::string_view text(strText.c_str(), strText.size());
  std::vector<CKLength> lengths;
  if (KParseLengthList(text, lengths, kListSeparators) != 0 || !text.empty() || lengths.empty()) return false;
  // Every item keeps within the single length's bounds.
  for (const CKLength& length : lengths)
    if (!IsInRange(length.Value())) return false;
  // Assigned only after the last item has passed, so one bad item leaves the whole old list.
  m_lengths = std::move(lengths);
  return true;
}

bool CSVGListOfLengthsEdit::IsSameList(const std::vector<CKLength>& lengths) const {
  if (lengths.size() != m_lengths.size()) return false;
  for (size_t i = 0; i < lengths.size(); ++i)
    if (lengths[i] != m_lengths[i]) return false;
  return true;
}

void CSVGListOfLengthsEdit::SetLengths(const std::vector<CKLength>& lengths) {
  if (!GetText().IsEmpty() && IsSameList(lengths)) return;
  m_lengths = lengths;
  SetText(KFormatSvgLengthList(lengths), true);
}

// A number
// ============================================================================================

bool CSVGNumberEdit::IsValidChar(UINT nChar) { return InCharSet(kNumberChars, nChar); }

bool CSVGNumberEdit::IsValidText(const CString& strText) {
  std::string_view text(strText.c_str(), strText.size());
  double dValue = 0.0;
  if (KParseSvgNumber(text, dValue) != 0 || !text.empty()) return false;
  if (!KIsInSvgRange(dValue, m_dMin, m_bMinInclusive, m_dMax, m_bMaxInclusive)) return false;
  m_dValue = dValue;
  return true;
}

void CSVGNumberEdit::SetValue(double dValue) {
  // A change below 1e-6 counts as none: with 0.5 held, 0.5000004 changes neither m_dValue nor the
  // text.
  if (!GetText().IsEmpty() && std::fabs(m_dValue - dValue) < kTolerance) return;
  m_dValue = dValue;
  SetText(KFormatSvgNumber(dValue), true);
}

void CSVGNumberEdit::SetRange(double dMin, bool bMinInclusive) {
  m_dMin = dMin;
  m_bMinInclusive = bMinInclusive;
}

// A clock value
// ============================================================================================

bool CSVGTimeEdit::IsValidChar(UINT nChar) { return InCharSet(kTimeChars, nChar); }

bool KParseTimeText(const CString& strText, CClockValue& value) {
  CString strCopy = strText;
  return !strCopy.IsEmpty() && KParseClockValue(strCopy, value) == 0;
}

bool CSVGTimeEdit::IsValidText(const CString& strText) {
  CClockValue value;
  if (!KParseTimeText(strText, value)) {
    m_strRefused = strText;
    return false;
  }
  // Clearing here means a refused text is reported only while the latest check is the one that
  // failed.
  m_strRefused.clear();
  m_value = value;
  return true;
}

CString CSVGTimeEdit::TakeRefusedText() {
  CString strRefused;
  strRefused.swap(m_strRefused);
  return strRefused;
}
