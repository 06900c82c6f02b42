#include "platform/SysColors.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<COLORREF, kSysColorCount> kClassicColors = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop background
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // unused
    RGB(0, 0, 128),      // hot light
    RGB(166, 202, 240),  // gradient active caption
    RGB(192, 192, 192),  // gradient inactive caption
};

std::array<COLORREF, kSysColorCount>& Colors() {
  static std::array<COLORREF, kSysColorCount> colors = kClassicColors;
  return colors;
}

}  // namespace

COLORREF GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= kSysColorCount) return 0;
  return Colors()[nIndex];
}

void KSetSysColor(int nIndex, COLORREF color) {
  if (nIndex < 0 || nIndex >= kSysColorCount) return;
  Colors()[nIndex] = color;
}

void KResetSysColors() { Colors() = kClassicColors; }
