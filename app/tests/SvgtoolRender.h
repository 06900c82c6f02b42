#pragma once
// svgtool's rendering of a file (the program named by SORVALE_SVGTOOL), composed over white,
// for comparing the view's pixels with it.

#include <string>
#include <vector>

struct SRenderedImage {
  int nWidth = 0, nHeight = 0;
  std::vector<unsigned char> rgb;  // rows of red, green, blue, top first
};

// Runs "svgtool render strSvg strPng" and reads the PNG; false when either fails.
bool RenderWithSvgtool(const std::string& strSvg, const std::string& strPng, SRenderedImage& out);
