// sorvale_pngdiff A.png B.png: prints the largest channel difference of two pictures of one
// size (both laid over white), then how many pixels differ by more than 2 in some channel. Exit status 0 when they were compared, 1 when either cannot be
// read or the sizes differ (said on the error output).

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SvgtoolRender.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sorvale_pngdiff A.png B.png\n");
    return 1;
  }
  SRenderedImage a, b;
  if (!ReadTestPng(argv[1], a) || !ReadTestPng(argv[2], b)) {
    std::fprintf(stderr, "sorvale_pngdiff: a picture cannot be read\n");
    return 1;
  }
  if (a.nWidth != b.nWidth || a.nHeight != b.nHeight) {
    std::fprintf(stderr, "sorvale_pngdiff: %d x %d against %d x %d\n", a.nWidth, a.nHeight, b.nWidth, b.nHeight);
    return 1;
  }
  int nMax = 0;
  long nOver = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int nPixel = 0;
    for (size_t c = i; c < i + 3; ++c) nPixel = std::max(nPixel, std::abs(int{a.rgb[c]} - int{b.rgb[c]}));
    nMax = std::max(nMax, nPixel);
    nOver += nPixel > 2 ? 1 : 0;
  }
  std::printf("%d %ld\n", nMax, nOver);
  return 0;
}
