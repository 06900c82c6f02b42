/*
 * Compares lengths within a tolerance and converts them to and from a text of value, semicolon and
 * suffix. Units are never converted, so 1 in and 2.54 cm count as different.
 */
#include "svgdecode/base/CKLength.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kLengthTolerance = 1e-6;

}  // namespace

bool CKLength::operator==(const CKLength& other) const {
  return m_nUnit == other.m_nUnit && std::fabs(m_dValue - other.m_dValue) < kLengthTolerance;
}

bool CKLength::operator<(const CKLength& other) const {
  if (m_nUnit != other.m_nUnit) return m_nUnit < other.m_nUnit;
  // Subtracting the tolerance keeps this in step with equality: 1.0 is less than 1.5, but not less
  // than 1.0000005, which compares equal to it.
  return m_dValue <= other.m_dValue - kLengthTolerance;
}

const char* GetUnitSuffix(int nUnit) {
  static const char* const kSuffixes[] = {"", "em", "ex", "px", "pt", "pc", "cm", "mm", "in", "%"};
  return (nUnit >= 1 && nUnit <= 9) ? kSuffixes[nUnit] : "";
}

void FormatLength(const CKLength& length, CString& out) {
  out.Format("%g;%s", length.Value(), GetUnitSuffix(length.Unit()));
}

bool ParseLength(const CString& text, CKLength& out) {
  int nSemicolon = text.Find(';');
  if (nSemicolon < 0) return false;
  CString number = text.Left(nSemicolon);
  // Stored before the suffix is checked, so a failure further down still leaves the number with
  // unit 0.
  out.Set(std::atof(number.c_str()), kUnitNone);
  CString suffix = text.Mid(nSemicolon + 1);
  if (suffix.IsEmpty()) return true;
  if (suffix == "%") {
    out.Set(out.Value(), kUnitPercent);
    return true;
  }
  if (suffix.GetLength() != 2) return false;
  for (int nUnit = kUnitEm; nUnit <= kUnitIn; ++nUnit) {
    if (suffix == GetUnitSuffix(nUnit)) {
      out.Set(out.Value(), nUnit);
      return true;
    }
  }
  return false;
}
