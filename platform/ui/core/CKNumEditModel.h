#pragma once
// The value behind a numeric edit, without any window: an integer or a real number kept inside
// a range, the text the edit shows, and the spin steps. Typing only changes the text; Commit
// reads it (C locale), clamps the number to the range and answers whether the value changed,
// which the control reports to its parent. Real numbers show 4 - mode decimals (mode 3: one),
// integers none.

#include "platform/CString.h"

class CKNumEditModel {
 public:
  // bReal: a real number; else an integer (values are rounded to whole numbers).
  CKNumEditModel(bool bReal, double dMin, double dMax, double dValue, int nMode = 3);

  bool IsReal() const { return m_bReal; }
  double GetDValue() const { return m_dValue; }
  // The value rounded to the nearest integer (held inside the int range).
  int GetValue() const;
  double GetMin() const { return m_dMin; }
  double GetMax() const { return m_dMax; }

  // Sets the value clamped to the range (rounded for an integer edit) and shows it; true when
  // the value changed. A number that is not finite is refused (false, nothing changes).
  bool SetDValue(double dValue);
  bool SetValue(int nValue) { return SetDValue(nValue); }
  // A new range (the bounds are swapped when given in reverse). The value is kept as it is
  // until it is next set or committed.
  void SetDRange(double dMin, double dMax);
  void SetRange(int nMin, int nMax) { SetDRange(nMin, nMax); }
  // Decimals shown by a real edit: 4 - nMode, never below 0 (mode 4 and above: none).
  void SetMode(int nMode);
  int GetMode() const { return m_nMode; }
  int GetDecimals() const;
  // The amount one spin step adds; steps of 0 or below are ignored.
  void SetIncrement(double dIncrement);
  double GetIncrement() const { return m_dIncrement; }

  // The number that the whole text spells in the C locale, blanks around it allowed: what Commit
  // takes from a text. False (pdValue untouched) for anything else, an empty text, infinities
  // and NaN.
  static bool ParseText(const char* pszText, double* pdValue);

  // The text as typed; nothing is read until Commit.
  void SetText(const char* pszText) { m_strText = pszText ? pszText : ""; }
  const CString& GetText() const { return m_strText; }
  // Reads the text: a number (blanks around it allowed) becomes the value, clamped to the
  // range and rounded to the decimals shown; anything else, or an empty text, puts the value
  // back into the text. The text then shows the value. True when the value changed.
  bool Commit();
  // nSteps spin steps up (negative: down) from the committed text's value, clamped; true when
  // the value changed.
  bool Step(int nSteps);

 private:
  double Clamp(double dValue) const;
  void ShowValue();

  bool m_bReal;
  double m_dMin;
  double m_dMax;
  double m_dValue = 0;
  int m_nMode;
  double m_dIncrement = 1;
  CString m_strText;
};
