#pragma once
// The settling rule of the clock measurement, apart from the counters so that it can be
// tested with made-up rounds.

#include <cstdint>
#include <functional>

namespace geometry_p {

// One measurement round: processor cycles counted over an elapsed time.
struct SKClockRound {
  std::uint32_t nCycles;       // low 32 bits of the cycle counter difference
  std::int64_t nMicroseconds;  // elapsed time
};

// Runs up to 20 rounds. Each gives a whole clock value (cycles per microsecond, rounded to
// nearest, at least one microsecond); from the third round on, it stops when the last three
// values each lie within 3 of their mean times three. The sum of those three is raised by one
// when that makes it divisible by three, and the result is the sum times 0.33333334f.
float KSettleCpuClock(const std::function<SKClockRound()>& measureRound);

}  // namespace geometry_p
