/*
 * Keeps the width and height of a new image and does the unit arithmetic around them. The
 * constructor fills a table of ranges from the same unit context that ConvertUnit uses, so limits
 * and conversions agree; GetRange and FitToUnit read that table. Load and Store move the two
 * lengths between the object and its profile section.
 */
#include "app/shell/NewImageSize.h"

#include "platform/settings/CSettingsStore.h"

#include <cmath>
#include <string>

const std::array<SNewImageUnit, 7> g_newImageUnits = {{
    {"Pixels", kUnitNone},
    {"Centimeters", kUnitCm},
    {"Millimeters", kUnitMm},
    {"Inches", kUnitIn},
    {"%", kUnitPercent},
    {"Picas", kUnitPc},
    {"Points", kUnitPt},
}};

int NewImageUnitIndex(int nUnit) {
  for (size_t i = 0; i < g_newImageUnits.size(); ++i)
    if (g_newImageUnits[i].nUnit == nUnit) return static_cast<int>(i);
  return 0;
}

CNewImageSize::CNewImageSize(const char* pszSection, double dDpi)
    : m_strSection(pszSection && *pszSection ? pszSection : "NewImage") {
  // Resolution and viewport have to be set before the loop, which converts with them.
  m_units.SetDpi(dDpi);
  m_units.SetViewportSize(500.0, 500.0);
  for (int nUnit = 0; nUnit < static_cast<int>(m_ranges.size()); ++nUnit) {
    // The array position is the unit code. With the 500-unit viewport, the percent range runs from
    // 0.2 to 6553.4.
    m_ranges[static_cast<size_t>(nUnit)] = {m_units.FromUserUnits(1.0, nUnit, 0),
                                            m_units.FromUserUnits(32767.0, nUnit, 1)};
  }
}

void CNewImageSize::GetRange(int nUnit, double& dMin, double& dMax) const {
  // An unknown code gets the range of plain user units instead of reading outside the table.
  if (nUnit < 0 || nUnit >= static_cast<int>(m_ranges.size())) nUnit = kUnitNone;
  dMin = m_ranges[static_cast<size_t>(nUnit)][0];
  dMax = m_ranges[static_cast<size_t>(nUnit)][1];
}

SNewImageFit CNewImageSize::FitToUnit(int nUnit, double dValue) const {
  SNewImageFit fit;
  GetRange(nUnit, fit.dMin, fit.dMax);
  fit.dValue = dValue;
  if (fit.dMin - dValue >= 1e-6)
    fit.dValue = fit.dMin;
  else if (dValue >= fit.dMax && std::fabs(dValue - fit.dMax) >= 1e-6)
    fit.dValue = fit.dMax;
  // The mode follows the minimum: 1 for pixels gives 3, 0.2 for percent gives 2, and about 0.0104
  // for inches at 96 dpi gives 1.
  fit.nMode = fit.dMin >= 1.0 ? 3 : fit.dMin >= 0.1 ? 2 : 1;
  return fit;
}

double CNewImageSize::ConvertUnit(double dValue, int nFrom, int nTo, int nAxis) const {
  // Equal units skip the round trip, so the number comes back without rounding error.
  if (nFrom == nTo) return dValue;
  return m_units.FromUserUnits(m_units.ToUserUnits(dValue, nFrom, nAxis), nTo, nAxis);
}

namespace {

// A stored length that reads completely and is a finite number.
bool ReadStoredLength(const CSettingsStore& profile, const char* pszSection, const char* pszEntry, CKLength& out) {
  const std::string strText = profile.GetProfileString(pszSection, pszEntry, "");
  CKLength length;
  // The caller's length is replaced only after both tests, so an unreadable width keeps its old
  // value and does not affect the height.
  if (!ParseLength(CString(strText), length) || !std::isfinite(length.Value())) return false;
  out = length;
  return true;
}

}  // namespace

void CNewImageSize::Load(const CSettingsStore& profile) {
  ReadStoredLength(profile, m_strSection, "Width", m_width);
  ReadStoredLength(profile, m_strSection, "Height", m_height);
}

void CNewImageSize::Store(CSettingsStore& profile) const {
  CString strText;
  FormatLength(m_width, strText);
  profile.WriteProfileString(m_strSection, "Width", strText);
  FormatLength(m_height, strText);
  profile.WriteProfileString(m_strSection, "Height", strText);
}
