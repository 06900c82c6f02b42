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

CString VVectorValueEncoder::FormatNumber(double dValue) {
  CString out;
  // A negative zero is written as 0 ("-0" reads back, but says nothing).
  if (dValue == 0.0) dValue = 0.0;
  // Six significant digits as "%g" writes them, without the cost of a format string.
  char szNumber[32];
  const std::to_chars_result result =
      std::isfinite(dValue) ? std::to_chars(szNumber, szNumber + sizeof szNumber, dValue, std::chars_format::general, 6)
                            : std::to_chars_result{nullptr, std::errc::value_too_large};
  if (result.ec == std::errc())
    out.assign(szNumber, result.ptr);
  else
    out.Format("%g", dValue);
  // Exponents are written with at least three digits, as the files have always had them.
  int nE = out.Find('e');
  if (nE >= 0 && nE + 2 <= out.GetLength()) {
    const int nDigits = out.GetLength() - (nE + 2);
    if (nDigits > 0 && nDigits < 3) out.insert(static_cast<size_t>(nE + 2), static_cast<size_t>(3 - nDigits), '0');
  }
  return out;
}
