#pragma once
// A SMIL clock value: a time in seconds with conversions by clock unit.

struct SKeywordEntry;

// Clock unit codes; the keyword table below pairs them with "h", "min", "s" and "ms".
enum : int { kClockUnitHours = 1, kClockUnitMinutes = 2, kClockUnitSeconds = 3, kClockUnitMilliseconds = 4 };

class CClockValue {
 public:
  CClockValue() = default;
  CClockValue(const CClockValue& other) = default;
  virtual ~CClockValue() = default;

  CClockValue& operator=(const CClockValue& other) = default;

  // Equal when the two times differ by less than 1e-6 s.
  bool operator==(const CClockValue& other) const;
  bool operator!=(const CClockValue& other) const { return !(*this == other); }
  // Strictly earlier, without tolerance; callers test equality first.
  bool operator<(const CClockValue& other) const { return m_dSeconds < other.m_dSeconds; }

  // Stores value in the given unit as seconds; an unknown unit takes the value as seconds.
  void Set(double value, int unit);
  // The time in hours, minutes or milliseconds; seconds for 3 and any other code.
  double GetValueIn(int unit) const;

 private:
  double m_dSeconds = 0.0;
};

// {1 "h"}, {2 "min"}, {3 "s"}, {4 "ms"}, ended by {0, null}.
const SKeywordEntry* GetClockUnitTable();
