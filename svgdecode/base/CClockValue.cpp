/*
 * Holds a time as seconds and converts it from and to the other clock units, whose codes the
 * keyword table pairs with their suffixes.
 */
#include "svgdecode/base/CClockValue.h"

#include "svgdecode/base/SKeywordEntry.h"

#include <cmath>

namespace {

const SKeywordEntry s_aClockUnitKeywords[] = {
    {kClockUnitHours, "h"},
    {kClockUnitMinutes, "min"},
    {kClockUnitSeconds, "s"},
    {kClockUnitMilliseconds, "ms"},
    {0, nullptr},
};

}  // namespace

const SKeywordEntry* GetClockUnitTable() { return s_aClockUnitKeywords; }

bool CClockValue::operator==(const CClockValue& other) const {
  return std::fabs(m_dSeconds - other.m_dSeconds) < 1e-6;
}

void CClockValue::Set(double value, int unit) {
  // For example, 1.5 minutes is stored as 90 and reads back as 0.025 hours or 90000 milliseconds.
  switch (unit) {
    case kClockUnitHours: m_dSeconds = value * 3600.0; break;
    case kClockUnitMinutes: m_dSeconds = value * 60.0; break;
    case kClockUnitMilliseconds: m_dSeconds = value * 0.001; break;
    default: m_dSeconds = value; break;
  }
}

// Unknown codes fall back to seconds just as in Set, so a round trip with one code keeps the
// value.
double CClockValue::GetValueIn(int unit) const {
  switch (unit) {
    case kClockUnitHours: return m_dSeconds * (1.0 / 3600.0);
    case kClockUnitMinutes: return m_dSeconds * (1.0 / 60.0);
    case kClockUnitMilliseconds: return m_dSeconds * 1000.0;
    default: return m_dSeconds;
  }
}
