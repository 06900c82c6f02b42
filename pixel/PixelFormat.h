#pragma once
// Pixel formats, channel numbers and colour words shared by the drawing library, the row
// iterator, the raster kernels and the file layer, with the premultiplication arithmetic.
//
// Colour words are 0xAABBGGRR (red in the low byte). Pixels in memory are blue, green, red,
// alpha, so a BGRA pixel read as a little-endian word is 0xAARRGGBB.

#include <cstdint>

enum KPixelFormat : int {
  keFormatCustom = -2,
  keFormatNone = -1,
  keFormatGrey = 0,
  keFormatGreyA = 1,
  keFormatBGR = 2,
  keFormatBGRA = 3,   // colour straight
  keFormatBGRxA = 4,  // colour premultiplied by alpha: the working format of surfaces
  keFormatIndex1 = 5,
  keFormatIndex4 = 6,
  keFormatIndex8 = 7,
};

// Channel codes: 0 blue (or grey), 1 green, 2 red, 3 alpha; set codes for several channels.
enum KChannelSet : int {
  keChannelColor = -2,  // channels 0, 1, 2
  keChannelAll = -3,    // channels 0, 1, 2, 3
};

const char* KFormatName(KPixelFormat format);
int BitsPerPixel(KPixelFormat format);
int KFormatChannelCount(KPixelFormat format);
bool KFormatHasAlpha(KPixelFormat format);
bool KIsIndexedFormat(KPixelFormat format);
int KFormatChannelOffset(KPixelFormat format, int channel);
// Bytes of one pixel for the formats of 8 bits or more; 0 for 1- and 4-bit and unknown formats.
int KFormatBytesPerPixel(KPixelFormat format);
KPixelFormat KGetDefaultPixelFormat();

int KChannelSetCount(int code);
int KChannelSetFirst(int code);
int KChannelSetNext(int code, int channel);
// Bits of a channel in a uniform mask or colour word: 0x00FF0000, 0x0000FF00, 0x000000FF,
// 0xFF000000 for channels 0..3; all bits for any other code.
std::uint32_t KChannelMask(int channel);

std::uint32_t KSwapRedBlue(std::uint32_t color);
std::uint32_t KPremultiplyColor(std::uint32_t color);

// x * y / 255 rounded, for bytes: (t + (t >> 8) + 128) >> 8 with t = x * y.
inline int KMulDiv255(int x, int y) {
  int t = x * y;
  return (t + (t >> 8) + 128) >> 8;
}
// Grey value of a colour; the weights sum to 256 and the result is truncated.
inline int KGreyValue(int red, int green, int blue) { return (77 * red + 151 * green + 28 * blue) >> 8; }

// 256 x 256 bytes indexed [alpha][colour]: min(255, c * 255 / a) truncated, row 0 all 0, row
// 255 the identity. Built once, on first use, and kept for the life of the process.
const std::uint8_t* GetUnpremultiplyTable();

// In place on 4-byte pixels blue, green, red, alpha; alpha is kept.
void PremultiplyRow(std::uint8_t* pPixels, int nCount);
void UnpremultiplyRow(std::uint8_t* pPixels, int nCount);
// In place on 2-byte pixels grey, alpha.
void UnpremultiplyGreyARow(std::uint8_t* pPixels, int nCount);
