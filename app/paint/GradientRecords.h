#pragma once
// The editor's gradients as gradient files hold them: a name and two lists of stops.

#include <vector>

#include "platform/CString.h"

// A colour stop: a colour (COLORREF), or -1 for the foreground colour and -2 for the
// background colour (shown black and white).
struct SColor {
  int nColor = 0;
  short nLocation = 0;  // percent
  short nMidpoint = 0;
};
constexpr int kForegroundColor = -1;
constexpr int kBackgroundColor = -2;

struct STransparency {
  unsigned char nOpacity = 0;  // percent
  short nLocation = 0;
  short nMidpoint = 0;
};

struct SGradient {
  CString strName;
  std::vector<SColor> colors;
  std::vector<STransparency> transparencies;
};
