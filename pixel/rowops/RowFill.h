#pragma once
// Fills of whole rows used by the fill kernels and the image routines.

#include <cstdint>

// count 32-bit pixels of a colour 0xAABBGGRR, stored blue, green, red, alpha.
void FillRowWithColor(std::uint8_t* pPixels, std::uint32_t color, int nCount);
// The same after premultiplying the colour.
void FillRowWithPremultipliedColor(std::uint8_t* pPixels, std::uint32_t color, int nCount);
// A colour 0xAABBGGRR laid over count premultiplied BGRA pixels, pixel i with the colour's alpha
// scaled by coverage[i] (0 leaves it alone): the bytes the solid blend gives one pixel at a time.
void BlendColorWithCoverage(std::uint8_t* pPixels, std::uint32_t color, const std::uint8_t* pCoverage, int nCount);
void FillBytes(std::uint8_t* pBytes, std::uint8_t value, int nCount);
// count 3-byte pixels blue, green, red of a colour 0x00BBGGRR.
void FillBGRRow(std::uint8_t* pPixels, std::uint32_t color, int nCount);
// count 16-bit values, stored little-endian.
void FillWordRow(std::uint8_t* pWords, std::uint16_t value, int nCount);
