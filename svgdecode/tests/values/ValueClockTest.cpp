// Clock values: units, tolerance of equality and strict ordering.

#include "svgdecode/base/CClockValue.h"

#include <gtest/gtest.h>

namespace ValueClockTest_cpp {

namespace {

// Checks a clock value from two sides: a number set in one unit must read back correctly in
// another, and two values compare equal within a tolerance but are ordered exactly. Seconds()
// builds the operands for the reading and comparison tests, while the table of units calls Set()
// directly.
CClockValue Seconds(double s) {
  CClockValue c;
  c.Set(s, kClockUnitSeconds);
  return c;
}

TEST(ValueClock, SetAndReadInEveryUnit) {
  struct {
    double dValue;
    int nUnit;
    double dSeconds;
  } cases[] = {{1.5, kClockUnitHours, 5400.0}, {2.5, kClockUnitMinutes, 150.0}, {7.0, kClockUnitSeconds, 7.0},
               {500.0, kClockUnitMilliseconds, 0.5}, {3.0, 0, 3.0}, {3.0, 9, 3.0}};
  for (const auto& c : cases) {
    CClockValue clock;
    clock.Set(c.dValue, c.nUnit);
    EXPECT_DOUBLE_EQ(c.dSeconds, clock.GetValueIn(kClockUnitSeconds)) << c.nUnit;
    // An unknown unit such as 42 reads as seconds. Set() has the same fallback: 3.0 in unit 0 or 9
    // stays 3.0 seconds.
    EXPECT_DOUBLE_EQ(c.dSeconds, clock.GetValueIn(42)) << c.nUnit;
  }
  const CClockValue c = Seconds(5400.0);
  EXPECT_DOUBLE_EQ(1.5, c.GetValueIn(kClockUnitHours));
  EXPECT_DOUBLE_EQ(90.0, c.GetValueIn(kClockUnitMinutes));
  EXPECT_DOUBLE_EQ(5400000.0, c.GetValueIn(kClockUnitMilliseconds));
  EXPECT_DOUBLE_EQ(0.0, CClockValue().GetValueIn(kClockUnitSeconds));
}

TEST(ValueClock, EqualWithinAMicrosecondOrderedStrictly) {
  // These differ by 0.0000007, less than a microsecond, so they are equal; the next pair differs
  // by 0.000002 and is not.
  EXPECT_TRUE(Seconds(2.0000004) == Seconds(2.0000011));
  EXPECT_FALSE(Seconds(2.0) == Seconds(2.000002));
  // Ordering has no tolerance: callers test equality first.
  EXPECT_TRUE(Seconds(2.0000004) < Seconds(2.0000011));
  EXPECT_FALSE(Seconds(2.0000011) < Seconds(2.0000004));
  EXPECT_FALSE(Seconds(2.0) < Seconds(2.0));

  CClockValue copy;
  copy = Seconds(3.25);
  const CClockValue constructed(copy);
  EXPECT_DOUBLE_EQ(3.25, constructed.GetValueIn(kClockUnitSeconds));
}

}  // namespace

}  // namespace ValueClockTest_cpp
