#include "raster/layer/LayerTables.h"

#include <cmath>

#include "platform/KResult.h"
#include "platform/memory/KMemoryManager.h"

namespace {

constexpr int kDivEntries = 255 * 255 + 1;

HGLOBAL g_hDiv = nullptr;
std::uint32_t g_recip[256 * 255];
BYTE g_sqrt[256];
BYTE g_dither[128 * 128];

}  // namespace

namespace klayer_tables {
const BYTE* g_pDiv = nullptr;
const std::uint32_t* g_pRecip = nullptr;
const BYTE* g_pSqrt = nullptr;
const BYTE* g_pDither = nullptr;
}  // namespace klayer_tables

using namespace klayer_tables;

int BuildDivTables() {
  if (g_pDiv) return kResultOk;
  HGLOBAL h = KML_GlobalAlloc(GHND, kDivEntries, __FILE__, __LINE__);
  auto* p = h ? static_cast<BYTE*>(KML_GlobalLock(h, __FILE__, __LINE__)) : nullptr;
  if (!p) {
    if (h) KML_GlobalFree(h, __FILE__, __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  for (int i = 0; i < kDivEntries; ++i) p[i] = static_cast<BYTE>((i + 128) / 255);
  CLayerRandom random(1);
  for (BYTE& b : g_dither) b = static_cast<BYTE>(random.Next() % 254);
  for (int i = 0; i < 256; ++i) g_sqrt[i] = static_cast<BYTE>(std::sqrt(i * 0.00392156862745098) * 255);
  for (int s = 0; s < 256; ++s)
    for (int k = 1; k < 256; ++k)
      g_recip[s * 255 + k - 1] = static_cast<std::uint32_t>((s * 65536 + k / 2) / k);
  g_hDiv = h;
  g_pDiv = p;
  g_pRecip = g_recip;
  g_pSqrt = g_sqrt;
  g_pDither = g_dither;
  return kResultOk;
}

void FreeDivTables() {
  if (!g_hDiv) return;
  KML_GlobalUnlock(g_hDiv, __FILE__, __LINE__);
  KML_GlobalFree(g_hDiv, __FILE__, __LINE__);
  g_hDiv = nullptr;
  g_pDiv = nullptr;
  g_pRecip = nullptr;
  g_pSqrt = nullptr;
  g_pDither = nullptr;
}

