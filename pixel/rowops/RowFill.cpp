#include "pixel/rowops/RowFill.h"

#include <cstring>

#include "pixel/PixelFormat.h"

void FillRowWithColor(std::uint8_t* p, std::uint32_t color, int nCount) {
  std::uint8_t px[4] = {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                        static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24)};
  for (int i = 0; i < nCount; ++i, p += 4) std::memcpy(p, px, 4);
}

void FillRowWithPremultipliedColor(std::uint8_t* p, std::uint32_t color, int nCount) {
  FillRowWithColor(p, KPremultiplyColor(color), nCount);
}

void FillBytes(std::uint8_t* p, std::uint8_t value, int nCount) {
  if (nCount > 0) std::memset(p, value, static_cast<std::size_t>(nCount));
}

void FillBGRRow(std::uint8_t* p, std::uint32_t color, int nCount) {
  for (int i = 0; i < nCount; ++i, p += 3) {
    p[0] = static_cast<std::uint8_t>(color >> 16);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color);
  }
}

void FillWordRow(std::uint8_t* p, std::uint16_t value, int nCount) {
  for (int i = 0; i < nCount; ++i, p += 2) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
  }
}
