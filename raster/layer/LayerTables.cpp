#include "raster/layer/LayerTables.h"

#include <array>

#include "platform/KResult.h"

namespace {

constexpr int kDivEntries = 255 * 255 + 1;

// The tables are computed by the compiler: read-only data costs no work at start-up and only
// the pages a merge touches are ever read in.
constexpr auto kDiv = [] {
  std::array<BYTE, kDivEntries> t{};
  for (int i = 0; i < kDivEntries; ++i) t[i] = static_cast<BYTE>((i + 128) / 255);
  return t;
}();

constexpr auto kRecip = [] {
  std::array<std::uint32_t, 256 * 255> t{};
  for (int s = 0; s < 256; ++s)
    for (int k = 1; k < 256; ++k) t[s * 255 + k - 1] = static_cast<std::uint32_t>((s * 65536 + k / 2) / k);
  return t;
}();

// floor(255 * sqrt(i / 255)) is floor(sqrt(255 * i)): the integer square root.
constexpr auto kSqrt = [] {
  std::array<BYTE, 256> t{};
  int q = 0;
  for (int i = 0; i < 256; ++i) {
    while ((q + 1) * (q + 1) <= 255 * i) ++q;
    t[i] = static_cast<BYTE>(q);
  }
  return t;
}();

constexpr auto kDither = [] {
  std::array<BYTE, 128 * 128> t{};
  CLayerRandom random(1);
  for (BYTE& b : t) b = static_cast<BYTE>(random.Next() % 254);
  return t;
}();

}  // namespace

namespace klayer_tables {
const BYTE* g_pDiv = nullptr;
const std::uint32_t* g_pRecip = nullptr;
const BYTE* g_pSqrt = nullptr;
const BYTE* g_pDither = nullptr;
}  // namespace klayer_tables

using namespace klayer_tables;

int BuildDivTables() {
  g_pDiv = kDiv.data();
  g_pRecip = kRecip.data();
  g_pSqrt = kSqrt.data();
  g_pDither = kDither.data();
  return kResultOk;
}

void FreeDivTables() {
  g_pDiv = nullptr;
  g_pRecip = nullptr;
  g_pSqrt = nullptr;
  g_pDither = nullptr;
}
