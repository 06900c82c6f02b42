/*
 * Answers questions about pixel formats and channel codes, and converts colour words and pixel
 * rows between straight and premultiplied alpha. Names, depths and channel counts come from one
 * table that is reached through a range-checked lookup, while channel offsets and masks are
 * switches. The row converters work in place, and unpremultiplying goes through a shared lookup
 * table built on first use.
 */
#include "pixel/PixelFormat.h"

namespace {

struct SFormatInfo {
  const char* pszName;
  int nBits;
  int nChannels;
};

// Rows follow the enum order from keFormatCustom (-2) on, so a format sits at its value plus 2;
// keFormatBGRA (3) is row 5. A new format needs its row at the matching place.
constexpr SFormatInfo kFormats[] = {
    {"keFormatCustom", -1, 0}, {"keFormatNone", -1, 0}, {"keFormatGrey", 8, 1},
    {"keFormatGreyA", 16, 2},  {"keFormatBGR", 24, 3},  {"keFormatBGRA", 32, 4},
    {"keFormatBGRxA", 32, 4},  {"keFormatIndex1", 1, 0}, {"keFormatIndex4", 4, 0},
    {"keFormatIndex8", 8, 0},
};

const SFormatInfo* Info(KPixelFormat format) {
  int i = static_cast<int>(format) + 2;
  if (i < 0 || i >= static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0]))) return nullptr;
  return &kFormats[i];
}

}  // namespace

const char* KFormatName(KPixelFormat format) {
  const SFormatInfo* p = Info(format);
  return p ? p->pszName : "<unknown";
}

int BitsPerPixel(KPixelFormat format) {
  // This range test also shields the lookup below, which is dereferenced without a null check.
  if (format < keFormatGrey || format > keFormatIndex8) return -1;
  return Info(format)->nBits;
}

int KFormatChannelCount(KPixelFormat format) {
  const SFormatInfo* p = Info(format);
  return p ? p->nChannels : 0;
}

bool KFormatHasAlpha(KPixelFormat format) {
  return format == keFormatGreyA || format == keFormatBGRA || format == keFormatBGRxA;
}

bool KIsIndexedFormat(KPixelFormat format) { return format >= keFormatIndex1 && format <= keFormatIndex8; }

// Zero is both the offset of the first channel and the answer when the format lacks the channel,
// so alpha of a BGR pixel gives 0, the same as blue.
int KFormatChannelOffset(KPixelFormat format, int channel) {
  if (channel < 0 || channel > 3) return 0;
  switch (format) {
    case keFormatGreyA:
      return channel == 3 ? 1 : 0;
    case keFormatBGR:
      return channel == 3 ? 0 : channel;
    case keFormatBGRA:
    case keFormatBGRxA:
      return channel;
    default:
      return 0;
  }
}

int KFormatBytesPerPixel(KPixelFormat format) {
  int nBits = BitsPerPixel(format);
  return nBits >= 8 ? nBits / 8 : 0;
}

KPixelFormat KGetDefaultPixelFormat() { return keFormatBGRxA; }

int KChannelSetCount(int code) {
  if (code >= 0 && code <= 3) return 1;
  if (code == keChannelColor) return 3;
  if (code == keChannelAll) return 4;
  return 0;
}

int KChannelSetFirst(int code) { return (code == keChannelColor || code == keChannelAll) ? 0 : code; }

// Steps through a set begun with KChannelSetFirst until -1: keChannelColor gives 0, 1, 2 and
// keChannelAll gives 0, 1, 2, 3. A single channel ends after its first step.
int KChannelSetNext(int code, int channel) {
  if (code != keChannelColor && code != keChannelAll) return -1;
  if (channel == 0 || channel == 1) return channel + 1;
  if (channel == 2 && code == keChannelAll) return 3;
  return -1;
}

std::uint32_t KChannelMask(int channel) {
  switch (channel) {
    case 0: return 0x00FF0000u;
    case 1: return 0x0000FF00u;
    case 2: return 0x000000FFu;
    case 3: return 0xFF000000u;
    default: return 0xFFFFFFFFu;
  }
}

std::uint32_t KSwapRedBlue(std::uint32_t color) {
  return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}

// Works on 0xAABBGGRR words with the same rounding as PremultiplyRow: 0x80FF4000 becomes
// 0x80802000, since 255 * 128 / 255 is 128 and 64 * 128 / 255 rounds to 32.
std::uint32_t KPremultiplyColor(std::uint32_t color) {
  std::uint32_t a = color >> 24;
  if (a == 0xFF) return color;
  if (a == 0) return 0;
  std::uint32_t r = static_cast<std::uint32_t>(KMulDiv255(color & 0xFF, a));
  std::uint32_t g = static_cast<std::uint32_t>(KMulDiv255((color >> 8) & 0xFF, a));
  std::uint32_t b = static_cast<std::uint32_t>(KMulDiv255((color >> 16) & 0xFF, a));
  return (a << 24) | (b << 16) | (g << 8) | r;
}

const std::uint8_t* GetUnpremultiplyTable() {
  // Entries above the alpha (not valid premultiplied data) saturate at 255.
  static const std::uint8_t* s_pTable = [] {
    static std::uint8_t table[256 * 256];
    for (int a = 0; a < 256; ++a) {
      for (int c = 0; c < 256; ++c) {
        // Alpha 0 is handled apart to avoid dividing by zero. For alpha 128, colour 64 gives 127,
        // and colour 200 gives 398, stored as 255.
        int v = a == 0 ? 0 : (a == 255 ? c : c * 255 / a);
        table[a * 256 + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
    }
    return table;
  }();
  return s_pTable;
}

void PremultiplyRow(std::uint8_t* p, int nCount) {
  for (int i = 0; i < nCount; ++i, p += 4) {
    int a = p[3];
    if (a == 255) continue;
    // Colour under zero alpha is lost here; UnpremultiplyRow gives black for such a pixel.
    if (a == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    p[0] = static_cast<std::uint8_t>(KMulDiv255(p[0], a));
    p[1] = static_cast<std::uint8_t>(KMulDiv255(p[1], a));
    p[2] = static_cast<std::uint8_t>(KMulDiv255(p[2], a));
  }
}

void UnpremultiplyRow(std::uint8_t* p, int nCount) {
  const std::uint8_t* pTable = GetUnpremultiplyTable();
  for (int i = 0; i < nCount; ++i, p += 4) {
    const std::uint8_t* pRow = pTable + p[3] * 256;
    p[0] = pRow[p[0]];
    p[1] = pRow[p[1]];
    p[2] = pRow[p[2]];
  }
}

void UnpremultiplyGreyARow(std::uint8_t* p, int nCount) {
  const std::uint8_t* pTable = GetUnpremultiplyTable();
  for (int i = 0; i < nCount; ++i, p += 2) p[0] = pTable[p[1] * 256 + p[0]];
}
