/*
 * Estimates the processor clock in MHz by counting cycles across short timed sleeps. KGetCpuClock
 * runs the measurement once and keeps the answer. MeasureRound supplies one sample at a time to
 * KSettleCpuClock, which repeats until three in a row agree or 20 rounds are used.
 */
#include "geometry/CpuClock.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "geometry/CpuClock_p.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define SORVALE_HAS_CYCLE_COUNTER 1
#else
#define SORVALE_HAS_CYCLE_COUNTER 0
#endif

namespace geometry_p {

float KSettleCpuClock(const std::function<SKClockRound()>& measureRound) {
  std::int64_t last[3] = {0, 0, 0};
  std::int64_t sum = 0;
  for (int round = 1; round <= 20; ++round) {
    const SKClockRound r = measureRound();
    const std::int64_t us = r.nMicroseconds < 1 ? 1 : r.nMicroseconds;
    // Adding half the divisor rounds to nearest: 5999 cycles in 2 us give 6000 / 2 = 3000.
    const std::int64_t clock = (static_cast<std::int64_t>(r.nCycles) + us / 2) / us;
    last[0] = last[1];
    last[1] = last[2];
    last[2] = clock;
    if (round < 3) continue;
    sum = last[0] + last[1] + last[2];
    bool settled = true;
    // Tripling avoids dividing the sum: 3000, 3001 and 3002 sum to 9003, each triple is off by at
    // most 3, so they settle.
    for (std::int64_t v : last) settled = settled && std::llabs(3 * v - sum) <= 3;
    if (settled) break;
  }
  // 2999, 3000 and 3000 sum to 8999, which becomes 9000 and yields about 3000.
  if ((sum + 1) % 3 == 0) ++sum;
  return static_cast<float>(sum) * 0.33333334f;
}

}  // namespace geometry_p

namespace {

#if SORVALE_HAS_CYCLE_COUNTER
// Counts cycles across a short sleep timed by the steady clock; the elapsed time is measured,
// so a longer sleep than asked for costs nothing but time.
geometry_p::SKClockRound MeasureRound() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point t0 = Clock::now();
  const std::uint32_t c0 = static_cast<std::uint32_t>(__rdtsc());
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::uint32_t c1 = static_cast<std::uint32_t>(__rdtsc());
  const Clock::time_point t1 = Clock::now();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count();
  // Unsigned subtraction stays right across one wrap of the low 32 bits.
  return geometry_p::SKClockRound{c1 - c0, static_cast<std::int64_t>(us)};
}
#endif

float MeasureCpuClock() {
#if SORVALE_HAS_CYCLE_COUNTER
  return geometry_p::KSettleCpuClock(MeasureRound);
#else
  return 0.0f;
#endif
}

}  // namespace

float KGetCpuClock() {
  static const float s_fClock = MeasureCpuClock();
  return s_fClock;
}
