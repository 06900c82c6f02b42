#include "svgdecode/writer/VVectorValueEncoder.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "svgdecode/writer/CEncodeOptions.h"

void VVectorValueEncoder::SetValue(VIVectorValue* pValue) {
  if (pValue) m_pValue = pValue;
}

void VVectorValueEncoder::Reset() {
  m_pValue = nullptr;
  m_pOptions = nullptr;
}

bool VVectorValueEncoder::Answers(VectorInterfaceId nId) const {
  if (!m_pValue) return false;
  void* p = m_pValue->QueryInterfaceById(nId);
  if (!p) return false;
  // Every interface derives VIVectorUnknown, which holds the one count: release through the
  // value itself.
  m_pValue->Release();
  return true;
}

int VVectorValueEncoder::ColorOption() const {
  return m_pOptions ? m_pOptions->GetColor() : CEncodeOptions::kColorRgb;
}

namespace {

// The "%g" text of a number of six significant digits written in plain decimals, that is of
// 1e-4 <= |d| < 1e6 (nearly every number of a drawing), from one scaled integer instead of a
// general conversion. False, with nothing appended, for a number outside that range or so near
// the middle between two six-digit values that the scaled product cannot tell which is nearer:
// the general conversion then decides.
bool AppendPlainNumber(CString& out, double dValue) {
  static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  // 10^(5 - exponent) for the exponents -4..5: the six digits as an integer. Every factor is an
  // integer a double holds exactly, so the product is off by half a unit of its last place at
  // most, far below the margin kept around a tie.
  static constexpr double kScales[] = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
  const double dMagnitude = std::fabs(dValue);
  if (!(dMagnitude >= kPowers[0] && dMagnitude < kPowers[10])) return false;
  int nExponent = -4;
  while (dMagnitude >= kPowers[nExponent + 5]) ++nExponent;
  const double dScaled = dMagnitude * kScales[nExponent + 4];
  const double dWhole = std::floor(dScaled);
  const double dFraction = dScaled - dWhole;
  if (std::fabs(dFraction - 0.5) < 1e-6) return false;
  const long long nRounded = static_cast<long long>(dWhole) + (dFraction > 0.5 ? 1 : 0);
  // Outside six digits the exponent was misjudged at a power's edge (the powers below 1 are
  // not exact) or rounding carried into a seventh digit: the general conversion handles both.
  if (nRounded < 100000 || nRounded >= 1000000) return false;
  char szDigits[6];
  unsigned n = static_cast<unsigned>(nRounded);
  for (int i = 5; i >= 0; --i, n /= 10) szDigits[i] = static_cast<char>('0' + n % 10);
  int nLast = 5;  // the last digit kept: trailing zeros after the point go
  const int nPoint = nExponent >= 0 ? nExponent + 1 : 0;  // digits before the point
  while (nLast >= nPoint && nLast > 0 && szDigits[nLast] == '0') --nLast;
  char szText[24];
  char* p = szText;
  if (dValue < 0) *p++ = '-';
  if (nExponent >= 0) {
    for (int i = 0; i < nPoint; ++i) *p++ = szDigits[i];
    if (nLast >= nPoint) {
      *p++ = '.';
      for (int i = nPoint; i <= nLast; ++i) *p++ = szDigits[i];
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > nExponent; --i) *p++ = '0';
    for (int i = 0; i <= nLast; ++i) *p++ = szDigits[i];
  }
  out.append(szText, p);
  return true;
}

}  // namespace

CString VVectorValueEncoder::FormatNumber(double dValue) {
  CString out;
  AppendNumber(out, dValue);
  return out;
}

void VVectorValueEncoder::AppendNumber(CString& out, double dValue) {
  // A negative zero is written as 0 ("-0" reads back, but says nothing).
  if (dValue == 0.0) {
    out += '0';
    return;
  }
  if (AppendPlainNumber(out, dValue)) return;
  // Six significant digits as "%g" writes them, without the cost of a format string.
  char szNumber[32];
  const std::to_chars_result result =
      std::isfinite(dValue) ? std::to_chars(szNumber, szNumber + sizeof szNumber, dValue, std::chars_format::general, 6)
                            : std::to_chars_result{nullptr, std::errc::value_too_large};
  CString strNumber;
  if (result.ec == std::errc())
    strNumber.assign(szNumber, result.ptr);
  else
    strNumber.Format("%g", dValue);
  // Exponents are written with at least three digits, as the files have always had them.
  int nE = strNumber.Find('e');
  if (nE >= 0 && nE + 2 <= strNumber.GetLength()) {
    const int nDigits = strNumber.GetLength() - (nE + 2);
    if (nDigits > 0 && nDigits < 3) strNumber.insert(static_cast<size_t>(nE + 2), static_cast<size_t>(3 - nDigits), '0');
  }
  out += strNumber;
}
