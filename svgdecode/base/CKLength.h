#pragma once
// CKLength: an SVG length, a number and a unit code, copied by value. Also the text form of
// lengths in the settings store ("12.5;pt").

#include "platform/CString.h"

enum EKLengthUnit : int {
  kUnitNone = 0,  // user units
  kUnitEm = 1,
  kUnitEx = 2,
  kUnitPx = 3,
  kUnitPt = 4,
  kUnitPc = 5,
  kUnitCm = 6,
  kUnitMm = 7,
  kUnitIn = 8,
  kUnitPercent = 9,
};

class CKLength {
 public:
  CKLength() = default;
  CKLength(double dValue, int nUnit) : m_dValue(dValue), m_nUnit(nUnit) {}

  void Get(double& dValue, int& nUnit) const {
    dValue = m_dValue;
    nUnit = m_nUnit;
  }
  void Set(double dValue, int nUnit) {
    m_dValue = dValue;
    m_nUnit = nUnit;
  }
  double Value() const { return m_dValue; }
  int Unit() const { return m_nUnit; }

  // Same unit and values within 1e-6.
  bool operator==(const CKLength& other) const;
  bool operator!=(const CKLength& other) const { return !(*this == other); }
  // By unit code, then by value; lengths that compare equal are never less than each other.
  bool operator<(const CKLength& other) const;

 private:
  double m_dValue = 0.0;
  int m_nUnit = kUnitNone;
};

// "em", "ex", "px", "pt", "pc", "cm", "mm", "in", "%"; the empty text for any other code.
const char* GetUnitSuffix(int nUnit);

// "%g;%s": the value, a semicolon and the unit suffix.
void FormatLength(const CKLength& length, CString& out);

// Reads the form FormatLength writes. False without a semicolon (out untouched) or with an
// unknown suffix (the value is stored, the unit becomes 0). Suffixes are case-sensitive.
bool ParseLength(const CString& text, CKLength& out);
