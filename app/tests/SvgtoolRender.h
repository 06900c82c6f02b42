#pragma once
// svgtool's rendering of a file (the program named by SORVALE_SVGTOOL), composed over white,
// for comparing the view's pixels with it.

#include <string>
#include <vector>

#include "platform/dc/CDib32.h"

struct SRenderedImage {
  int nWidth = 0, nHeight = 0;
  std::vector<unsigned char> rgb;  // rows of red, green, blue, top first
};

// Runs "svgtool render strSvg strPng" (with the options, e.g. "--width 300") and reads the PNG;
// false when either fails.
bool RenderWithSvgtool(const std::string& strSvg, const std::string& strPng, SRenderedImage& out,
                       const std::string& strOptions = "");

// Reads a PNG composed over white; false when it cannot be read.
bool ReadTestPng(const std::string& strPng, SRenderedImage& out);
// Writes the bitmap as an RGB PNG; false when it cannot be written.
bool WriteDibPng(const CDib32& dib, const std::string& strPng);

// Largest channel difference between the bitmap at (x0, y0) and the image.
int MaxDifference(const CDib32& dib, int x0, int y0, const SRenderedImage& image);
