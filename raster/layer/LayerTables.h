#pragma once
// Tables that the layer merge and the blend modes compute with, handed out at start-up and
// withdrawn at exit: division by 255, 16.16 reciprocals, square roots and dissolve thresholds.
// They are computed at compile time, so building them costs nothing at start-up.
// Every getter answers null before BuildDivTables and after FreeDivTables.

#include <cstdint>

#include "platform/WinTypes.h"

// 0 (kResultOk). Building again keeps the tables.
int BuildDivTables();
void FreeDivTables();

namespace klayer_tables {
// Set by BuildDivTables, null again after FreeDivTables; read through the getters below.
extern const BYTE* g_pDiv;
extern const std::uint32_t* g_pRecip;
extern const BYTE* g_pSqrt;
extern const BYTE* g_pDither;
}  // namespace klayer_tables

// T[i] = (i + 128) / 255 for i = 0 .. 65025, so T[x * y] is x * y / 255 rounded for bytes.
inline const BYTE* GetDivTable() { return klayer_tables::g_pDiv; }
// 256 rows of 255 entries: entry [s * 255 + k - 1] is s / k in 16.16 fixed point, rounded.
inline const std::uint32_t* GetReciprocalTable() { return klayer_tables::g_pRecip; }
// Q[i] = the integer part of 255 * sqrt(i / 255).
inline const BYTE* GetSqrtTable() { return klayer_tables::g_pSqrt; }
// 128 rows of 128 dissolve thresholds, 0 to 253.
inline const BYTE* GetDitherTable() { return klayer_tables::g_pDither; }

// The generator behind the dissolve thresholds: a fixed linear congruential sequence, so that
// every machine builds the same table. Answers 0 to 32767.
class CLayerRandom {
 public:
  constexpr explicit CLayerRandom(std::uint32_t nSeed) : m_nState(nSeed) {}
  constexpr int Next() {
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t m_nState;
};
