/*
 * Translates between coded encode options and the radio ids a page shows, and holds the rules for
 * grid spacing and typed guide positions. FromOptions and ToOptions go through the same four group
 * tables in opposite directions, so a value and its radio stay paired.
 */
#include "app/shell/PreferenceValues.h"

#include "svgdecode/writer/CEncodeOptions.h"

#include <cmath>
#include <charconv>

namespace {

// One radio group: the coded values in order and the id of each.
struct SRadioGroup {
  int nIds[3];
  int nCount;
};
constexpr SRadioGroup kColor{{IDC_ENCODE_COLOR_HEX, IDC_ENCODE_COLOR_NAME, IDC_ENCODE_COLOR_RGB}, 3};
// The 0 only fills the third slot. The count of 2 keeps ValueOfId from reaching it; otherwise an
// id of 0, no radio checked, would match there and give 2 instead of 0.
constexpr SRadioGroup kIndent{{IDC_ENCODE_SPACES_ONLY, IDC_ENCODE_TABS_AND_SPACES, 0}, 2};
constexpr SRadioGroup kNewline{{IDC_ENCODE_NEWLINE_LF, IDC_ENCODE_NEWLINE_CRLF, 0}, 2};
// The position is the option's value, whatever the order of the ids: XML is 0 and CSS is 1, though
// CSS has the lower id.
constexpr SRadioGroup kStyling{{IDC_ENCODE_XML, IDC_ENCODE_CSS, IDC_ENCODE_XML_AND_CSS}, 3};

void IdOfValue(const SRadioGroup& group, int nValue, int& nId) {
  if (nValue >= 0 && nValue < group.nCount) nId = group.nIds[nValue];
}

int ValueOfId(const SRadioGroup& group, int nId) {
  for (int i = 0; i < group.nCount; ++i)
    if (group.nIds[i] == nId) return i;
  return 0;
}

}  // namespace

void SEncodePageValues::FromOptions(const CEncodeOptions& options) {
  IdOfValue(kColor, options.GetColor(), nColorId);
  IdOfValue(kIndent, options.GetIndent(), nIndentId);
  IdOfValue(kNewline, options.GetNewline(), nNewlineId);
  IdOfValue(kStyling, options.GetUseCSS(), nStylingId);
  nColBreak = options.GetColBreak();
  nTabSpacing = options.GetTabSpacing();
  nSpacing = options.GetSpacing();
}

void SEncodePageValues::ToOptions(CEncodeOptions& options) const {
  options.SetColor(ValueOfId(kColor, nColorId));
  options.SetColBreak(nColBreak);
  options.SetIndent(ValueOfId(kIndent, nIndentId));
  options.SetSpacing(nSpacing);
  options.SetTabSpacing(nTabSpacing);
  options.SetNewline(ValueOfId(kNewline, nNewlineId));
  options.SetUseCSS(ValueOfId(kStyling, nStylingId));
}

int CorrectGridSpacing(int nGridUnits, int nSpacing) {
  const bool bWholeUnits = nGridUnits == 2 || nGridUnits == 3 || nGridUnits == 5;
  return bWholeUnits && nSpacing < 1 ? 1 : nSpacing;
}

int ReadGuidePosition(const CString& strText) {
  CString strTrimmed = strText;
  strTrimmed.Trim();
  // The C locale's number, whatever the user's locale.
  const char* pszStart = strTrimmed.c_str();
  const char* pszStop = pszStart + strTrimmed.size();
  // from_chars does not accept a leading plus sign, so "+12" is read from the 1.
  if (*pszStart == '+') ++pszStart;
  double dValue = 0.0;
  const std::from_chars_result result = std::from_chars(pszStart, pszStop, dValue);
  // from_chars also reads "inf" and "nan"; the finite test sends them to 100, like "12 px" with
  // its leftover text.
  if (result.ec != std::errc() || result.ptr != pszStop || !std::isfinite(dValue)) dValue = 100.0;
  // Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
  const double dRounded = std::floor(dValue + 0.5);
  // The limits are tested before the cast, because converting a double outside the range of int is
  // undefined.
  if (dRounded >= 2147483647.0) return 2147483647;
  if (dRounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(dRounded);
}
