#pragma once
// The edit fields of typed SVG values: one length with an optional unit, a list of lengths, one
// number, and one clock value. Each is a CDelayedEdit: it takes only the characters of its kind,
// checks the whole text after every change and tells its parent one second after the last valid
// change (EN_DELAYED_COMMIT); the parent then reads the parsed value. Numbers are shown with
// "%g" in the C locale. A value outside the range is refused like a text that does not parse.

#include <vector>

#include "app/controls/CDelayedEdit.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/CKLength.h"

// Whether v lies within the bounds: a value within 1e-6 of a bound passes only when that bound
// is inclusive; the unit does not count.
bool KIsInSvgRange(double v, double dMin, bool bMinInclusive, double dMax, bool bMaxInclusive);
// "%g" with the unit's suffix, in the C locale.
CString KFormatSvgLength(const CKLength& length);
// The items joined by single spaces.
CString KFormatSvgLengthList(const std::vector<CKLength>& lengths);
// "%g", in the C locale.
CString KFormatSvgNumber(double dValue);

class CSVGLengthEdit : public CDelayedEdit {
  DECLARE_DYNAMIC(CSVGLengthEdit)
 public:
  // Shows the length unless the committed text is not empty and already shows it.
  void SetLength(const CKLength& length);
  // The lower bound and whether a value at it is accepted; the upper bound stays.
  void SetRange(double dMin, bool bMinInclusive);
  bool IsInRange(double v) const { return KIsInSvgRange(v, m_dMin, m_bMinInclusive, m_dMax, m_bMaxInclusive); }

  // The last valid parsed length, or the one last set.
  CKLength m_length;
  // What a property page shows when the attribute is absent.
  CKLength m_defaultLength;

  bool IsValidChar(UINT nChar) override;
  bool IsValidText(const CString& strText) override;

 protected:
  double m_dMin = -1.7976931348623157e308;
  double m_dMax = 1.7976931348623157e308;
  bool m_bMinInclusive = true;
  bool m_bMaxInclusive = true;
};

// Lengths separated by white space. The empty text is a valid, empty list when bAllowEmpty is
// set (the property pages use it to remove the attribute).
class CSVGListOfLengthsEdit : public CSVGLengthEdit {
  DECLARE_DYNAMIC(CSVGListOfLengthsEdit)
 public:
  void SetLengths(const std::vector<CKLength>& lengths);
  bool IsSameList(const std::vector<CKLength>& lengths) const;
  void SetAllowEmpty(bool bAllow) { m_bAllowEmpty = bAllow; }

  std::vector<CKLength> m_lengths;

  bool IsValidChar(UINT nChar) override;
  bool IsValidText(const CString& strText) override;

 private:
  bool m_bAllowEmpty = true;
};

class CSVGNumberEdit : public CDelayedEdit {
  DECLARE_DYNAMIC(CSVGNumberEdit)
 public:
  void SetValue(double dValue);
  void SetRange(double dMin, bool bMinInclusive);

  double m_dValue = 0.0;

  bool IsValidChar(UINT nChar) override;
  bool IsValidText(const CString& strText) override;

 private:
  double m_dMin = -1.7976931348623157e308;
  double m_dMax = 1.7976931348623157e308;
  bool m_bMinInclusive = true;
  bool m_bMaxInclusive = true;
};

// A SMIL clock value ("1:30", "2.5s", "1500ms", ...).
class CSVGTimeEdit : public CDelayedEdit {
  DECLARE_DYNAMIC(CSVGTimeEdit)
 public:
  CClockValue m_value;

  bool IsValidChar(UINT nChar) override;
  // Keeps the value of a clock text in m_value, and a text that is none as the refused one.
  bool IsValidText(const CString& strText) override;
  // The text the field last refused (and put back the committed one in its place), once: empty
  // after, and after a text that is a clock value.
  CString TakeRefusedText();

 private:
  CString m_strRefused;
};

// The clock value of a text, or false when it is none.
bool KParseTimeText(const CString& strText, CClockValue& value);
