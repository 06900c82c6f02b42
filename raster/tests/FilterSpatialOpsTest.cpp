// The flood, image, offset, tile, turbulence, convolution, blur, morphology, displacement and
// lighting operators, built from their records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "FilterTestSupport.h"
#include "raster/filter/ConvolveOps.h"
#include "raster/filter/EffectRecords.h"
#include "raster/filter/SourceOps.h"

namespace filter_test {
namespace {

std::unique_ptr<CKImageOp> Build(const CKEffectRecord& record) { return std::unique_ptr<CKImageOp>(record.CreateOperator()); }

// Transparent black with one pixel set.
void Dot(CRowIterator& image, int w, int h, int x, int y, Pixel p) {
  Fill(image, w, h, keFormatBGRA, {0, 0, 0, 0});
  Set(image, x, y, p);
}

// Distinct opaque pixels: blue x, green y.
void Ramp(CRowIterator& image, int w, int h) {
  Fill(image, w, h, keFormatBGRA, {0, 0, 0, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Set(image, x, y, {10 * x, 10 * y, 100, 255});
}

// The output brought to straight BGRA for reading.
Pixel Straight(CRowIterator& image, int x, int y) {
  Pixel p = At(image, x, y);
  if (image.GetFormat() == keFormatBGRxA && p[3] > 0)
    for (int c = 0; c < 3; ++c) p[c] = (p[c] * 255 + p[3] / 2) / p[3];
  return p;
}

TEST(FilterSourceOps, FloodFillsTheWholeOutput) {
  CKFloodRecord record;
  record.m_floodColor[0] = 255;
  record.m_floodColor[3] = 128;
  auto op = Build(record);
  ASSERT_TRUE(op);
  CRowIterator out;
  CKImageOpContext c;
  SetRect(&c.m_rcBounds, 0, 0, 5, 3);
  c.m_rcFilter = c.m_rcBounds;
  SetRect(&c.m_rcSubregion, 1, 1, 2, 2);
  c.m_pOutput = &out;
  ASSERT_EQ(kResultOk, op->Run(c));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ((Pixel{0, 0, 255, 128}), Straight(out, x, y));
}

TEST(FilterSourceOps, OffsetMovesWholeAndFractionalSteps) {
  CRowIterator in, out;
  Ramp(in, 6, 6);
  CKOffsetRecord record;
  record.m_dDx = 2;
  record.m_dDy = -3;
  auto op = Build(record);
  ASSERT_EQ(kResultOk, RunOp(*op, &in, nullptr, out));
  EXPECT_EQ(At(in, 0, 3), Straight(out, 2, 0));
  EXPECT_EQ(At(in, 3, 5), Straight(out, 5, 2));
  EXPECT_EQ((Pixel{0, 0, 0, 0}), At(out, 1, 0));  // uncovered: transparent
  EXPECT_EQ((Pixel{0, 0, 0, 0}), At(out, 3, 4));
  // Half a pixel to the right: half of each neighbour, transparent half at the left edge.
  record.m_dDx = 0.5;
  record.m_dDy = 0;
  auto half = Build(record);
  ASSERT_EQ(kResultOk, RunOp(*half, &in, nullptr, out));
  EXPECT_EQ(15, Straight(out, 2, 1)[0]);
  EXPECT_EQ(127, Straight(out, 0, 1)[3]);  // half of 255, rounded down (the remainder moves on)
  SKRECT reach{}, rect{};
  rect.right = rect.bottom = 10;
  const double scale[2] = {1, 1};
  ASSERT_TRUE(op->MapRect(reach, rect, scale));
  EXPECT_EQ(13.0, reach.right);  // 2 -> 3 more on the right
  EXPECT_EQ(-4.0, reach.top);    // -3 -> 4 more on top
}

// Sums of alpha and of blue over the image.
std::pair<long, long> Mass(CRowIterator& image) {
  long nAlpha = 0, nBlue = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const Pixel p = At(image, x, y);
      nAlpha += p[3];
      nBlue += p[0];
    }
  return {nAlpha, nBlue};
}

// Fractional shifts keep the coverage they move, and a long chain of them leaves nothing behind
// once the shape has travelled out of the image (rounding each step on its own left a trail).
TEST(FilterSourceOps, FractionalOffsetsKeepCoverageAndLeaveNoResidue) {
  struct SCase {
    double dx, dy;
  };
  const SCase cases[] = {{0.5, 0}, {-0.5, 0}, {0, 0.3}, {-0.25, 0.75}, {0.7, -0.6}};
  for (const SCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
    CRowIterator in, out;
    Fill(in, 24, 24, keFormatBGRA, {0, 0, 0, 0});
    for (int y = 8; y < 16; ++y)
      for (int x = 8; x < 16; ++x) Set(in, x, y, {200, 80, 40, 255});
    const auto before = Mass(in);
    CKOffsetRecord record;
    record.m_dDx = k.dx;
    record.m_dDy = k.dy;
    auto op = Build(record);
    // A few steps stay inside the image: every bit of coverage and colour is kept.
    for (int i = 0; i < 6; ++i) {
      ASSERT_EQ(kResultOk, RunOp(*op, &in, nullptr, out));
      ASSERT_EQ(kResultOk, in.CreateCopy(out));
    }
    EXPECT_EQ(before, Mass(in));
    // 400 more steps carry the square far past the edge: the image is empty.
    for (int i = 0; i < 400; ++i) {
      ASSERT_EQ(kResultOk, RunOp(*op, &in, nullptr, out));
      ASSERT_EQ(kResultOk, in.CreateCopy(out));
    }
    EXPECT_EQ((std::pair<long, long>{0, 0}), Mass(in));
  }
}

TEST(FilterSourceOps, TileCopiesAndTurbulenceStitches) {
  CRowIterator in, out;
  Ramp(in, 4, 3);
  CKTileRecord tile;
  ASSERT_EQ(kResultOk, RunOp(*Build(tile), &in, nullptr, out));
  EXPECT_EQ(At(in, 3, 2), At(out, 3, 2));
  EXPECT_DOUBLE_EQ(0.01, StitchFrequency(0.013, 100));
  EXPECT_DOUBLE_EQ(0.02, StitchFrequency(0.018, 100));
  CKTurbulenceRecord noise;
  noise.m_dBaseFrequencyX = 0.1;
  noise.m_nNumOctaves = 1000;  // clamped, so the tables stay small
  noise.m_dSeed = 2.5;
  auto op = Build(noise);
  ASSERT_TRUE(op);
  CRowIterator a, b;
  ASSERT_EQ(kResultOk, RunOp(*op, &in, nullptr, a));
  noise.m_dSeed = 2.0;  // 2.5 rounds half to even
  ASSERT_EQ(kResultOk, RunOp(*Build(noise), &in, nullptr, b));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(a, x, 1), At(b, x, 1));
  // A base frequency of 0 samples the lattice at its origin, where the noise is 0: fractal
  // noise is then mid-grey at half alpha, not black.
  CKTurbulenceRecord flat;
  flat.m_nType = keFractalNoise;
  flat.m_dBaseFrequencyX = 0.0;
  flat.m_nNumOctaves = 3;
  CRowIterator grey;
  ASSERT_EQ(kResultOk, RunOp(*Build(flat), &in, nullptr, grey));
  EXPECT_NEAR(At(grey, 2, 1)[3], 127, 1);
}

// Stitched noise continues across the image's edges as it does between neighbouring pixels:
// the step from the last column (row) to the first is no larger than the largest step inside.
TEST(FilterSourceOps, StitchedTurbulenceHasNoSeam) {
  struct SCase {
    int w, h;
    double fx, fy;
    int nOctaves, nType;
  };
  const SCase cases[] = {
      {48, 40, 0.06, 0.05, 1, keTurbulence},
      {50, 30, 0.045, 0.07, 3, keFractalNoise},
      {33, 57, 0.08, 0.03, 2, keTurbulence},
  };
  for (const SCase& c : cases) {
    CRowIterator in, out;
    Fill(in, c.w, c.h, keFormatBGRA, Pixel{0, 0, 0, 0});
    CKTurbulenceRecord noise;
    noise.m_dBaseFrequencyX = c.fx;
    noise.m_dBaseFrequencyY = c.fy;
    noise.m_nNumOctaves = c.nOctaves;
    noise.m_nType = c.nType;
    noise.m_nStitchTiles = keStitch;
    noise.m_dSeed = 7;
    ASSERT_EQ(kResultOk, RunOp(*Build(noise), &in, nullptr, out));
    auto Step = [](const Pixel& a, const Pixel& b) {
      int n = 0;
      for (int k = 0; k < 4; ++k) n = std::max(n, std::abs(a[k] - b[k]));
      return n;
    };
    int nInside = 0, nSeam = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x + 1 < c.w; ++x) nInside = std::max(nInside, Step(At(out, x, y), At(out, x + 1, y)));
      nSeam = std::max(nSeam, Step(At(out, c.w - 1, y), At(out, 0, y)));
    }
    for (int x = 0; x < c.w; ++x) {
      for (int y = 0; y + 1 < c.h; ++y) nInside = std::max(nInside, Step(At(out, x, y), At(out, x, y + 1)));
      nSeam = std::max(nSeam, Step(At(out, x, c.h - 1), At(out, x, 0)));
    }
    EXPECT_LE(nSeam, nInside) << c.w << "x" << c.h;
  }
}

TEST(FilterConvolve, KernelsMoveAndKeepPixels) {
  CRowIterator in, out;
  Ramp(in, 5, 5);
  CKConvolveMatrixRecord identity;
  ASSERT_EQ(kResultOk, RunOp(*Build(identity), &in, nullptr, out));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(in, x, y), At(out, x, y));
  // 1 0 0 / 0 0 0 / 0 0 0 with target (1, 1): output (x, y) takes source (x - 1, y - 1).
  CKConvolveMatrixRecord shift;
  shift.m_dKernelMatrix[4] = 0;
  shift.m_dKernelMatrix[0] = 1;
  ASSERT_EQ(kResultOk, RunOp(*Build(shift), &in, nullptr, out));
  EXPECT_EQ(At(in, 1, 2), At(out, 2, 3));
  EXPECT_EQ(At(in, 3, 3), At(out, 4, 4));
  EXPECT_EQ(At(in, 0, 0), At(out, 0, 0));  // duplicated edge
}

TEST(FilterConvolve, SizesAreCheckedFirst) {
  struct SCase { int nOrderX, nOrderY, nTargetX, nTargetY; bool bBuilds; };
  const SCase cases[] = {{3, -1, -1, -1, true}, {16, 16, 0, 0, true}, {17, -1, -1, -1, false},
                         {0, 3, -1, -1, false}, {3, 3, 5, -1, false}, {3, 2, 1, 2, false},
                         {256, 1, 255, 0, true}, {257, 1, 0, 0, false}, {-2, 3, 0, 0, false}};
  for (const SCase& c : cases) {
    CKConvolveMatrixRecord record;
    record.m_nOrderX = c.nOrderX;
    record.m_nOrderY = c.nOrderY;
    record.m_nTargetX = c.nTargetX;
    record.m_nTargetY = c.nTargetY;
    EXPECT_EQ(c.bBuilds, Build(record) != nullptr) << c.nOrderX << " " << c.nOrderY << " " << c.nTargetX;
  }
}

TEST(FilterConvolve, ColourIsDividedByAlphaOnce) {
  CRowIterator in, out;
  Fill(in, 6, 6, keFormatBGRA, {100, 100, 100, 128});
  CKConvolveMatrixRecord box;
  for (int i = 0; i < 9; ++i) box.m_dKernelMatrix[i] = 1;
  box.m_dDivisor = 9;
  ASSERT_EQ(kResultOk, RunOp(*Build(box), &in, nullptr, out));
  EXPECT_EQ((Pixel{100, 100, 100, 128}), Straight(out, 3, 3));
  // preserveAlpha convolves the straight colour and keeps alpha.
  Set(in, 2, 2, {190, 100, 100, 10});
  box.m_bPreserveAlpha = 1;
  ASSERT_EQ(kResultOk, RunOp(*Build(box), &in, nullptr, out));
  EXPECT_EQ(110, Straight(out, 2, 2)[0]);
  EXPECT_EQ(10, Straight(out, 2, 2)[3]);
}

TEST(FilterBlur, RadiusTapsAndDeviations) {
  EXPECT_EQ(2, GaussianRadius(1.0));  // 5 taps
  EXPECT_EQ(5, GaussianRadius(2.0));
  CKGaussianBlurRecord negative;
  negative.m_dStdDeviationX = -1;
  EXPECT_FALSE(Build(negative));
  CRowIterator in, a, b, c;
  Dot(in, 21, 21, 10, 10, {255, 255, 255, 255});
  for (double s : {0.7, 2.0, 3.5}) {
    CKGaussianBlurRecord zeroY, both;
    zeroY.m_dStdDeviationX = both.m_dStdDeviationX = both.m_dStdDeviationY = s;
    zeroY.m_dStdDeviationY = 0;
    ASSERT_EQ(kResultOk, RunOp(*Build(zeroY), &in, nullptr, a));
    ASSERT_EQ(kResultOk, RunOp(*Build(both), &in, nullptr, b));
    for (int x = 0; x < 21; ++x) EXPECT_EQ(At(a, x, 10), At(b, x, 10)) << s;
    // Symmetric, centre brightest, spreading about s.
    EXPECT_EQ(At(b, 8, 10), At(b, 12, 10)) << s;
    EXPECT_EQ(At(b, 10, 8), At(b, 10, 12)) << s;
    EXPECT_GE(At(b, 10, 10)[3], At(b, 11, 10)[3]) << s;
    EXPECT_GT(At(b, 10, 10)[3], At(b, 10 + static_cast<int>(2 * s) + 1, 10)[3]) << s;
    EXPECT_GT(At(b, 10, 10 + static_cast<int>(s))[3], 0) << s;
  }
  // Deviation 0 copies; uniform translucent colour keeps its colour.
  CKGaussianBlurRecord none;
  none.m_dStdDeviationX = 0;
  ASSERT_EQ(kResultOk, RunOp(*Build(none), &in, nullptr, c));
  EXPECT_EQ(At(in, 10, 10), At(c, 10, 10));
  Fill(in, 16, 16, keFormatBGRA, {100, 100, 100, 128});
  for (double s : {1.0, 5.0}) {
    CKGaussianBlurRecord blur;
    blur.m_dStdDeviationX = blur.m_dStdDeviationY = s;
    ASSERT_EQ(kResultOk, RunOp(*Build(blur), &in, nullptr, c));
    EXPECT_EQ((Pixel{100, 100, 100, 128}), Straight(c, 8, 8)) << s;
  }
}

TEST(FilterMorphology, PlusAndBorder) {
  CKMorphologyRecord record;
  record.m_nOperator = keMorphologyDilate;
  CRowIterator in, out;
  Dot(in, 7, 7, 3, 3, {255, 255, 255, 255});
  ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, nullptr, out));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool bPlus = (x == 3 && std::abs(y - 3) <= 1) || (y == 3 && std::abs(x - 3) <= 1);
      EXPECT_EQ(bPlus ? 255 : 0, At(out, x, y)[3]) << x << "," << y;
    }
  record.m_nOperator = keMorphologyErode;
  record.m_dRadiusX = record.m_dRadiusY = 2;
  Fill(in, 8, 8, keFormatBGRA, {9, 9, 9, 255});
  ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, nullptr, out));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool bBorder = x < 2 || y < 2 || x > 5 || y > 5;
      EXPECT_EQ(bBorder ? 0 : 255, At(out, x, y)[3]) << x << "," << y;
    }
  record.m_dRadiusX = -1;
  EXPECT_FALSE(Build(record));
  record.m_dRadiusX = 1;
  record.m_nOperator = 7;
  EXPECT_FALSE(Build(record));
}

// A dilated shape is solid: the colour that straight transparent pixels happen to hold (white
// here) never shows, nor does a colour mixed from it.
TEST(FilterMorphology, DilateIgnoresTheColourOfTransparentPixels) {
  CKMorphologyRecord record;
  record.m_nOperator = keMorphologyDilate;
  record.m_dRadiusX = record.m_dRadiusY = 2;
  {
    CRowIterator in, out;
    Fill(in, 9, 9, keFormatBGRA, {255, 255, 255, 0});
    for (int y = 3; y < 6; ++y)
      for (int x = 3; x < 6; ++x) Set(in, x, y, {255, 0, 0, 255});
    ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, nullptr, out));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const Pixel p = Straight(out, x, y);
        if (p[3] == 0) continue;
        EXPECT_EQ((Pixel{255, 0, 0, 255}), p) << x << "," << y;
      }
    EXPECT_EQ(255, Straight(out, 4, 1)[3]);
  }
}

// Specular light is premultiplied: #ffffcc at N.H = cos 15 degrees gives 246 in red and green,
// 197 in blue, alpha 246, which is the light's colour #ffffcc at that alpha.
TEST(FilterLighting, SpecularResultIsPremultiplied) {
  CRowIterator in, out;
  Fill(in, 4, 4, keFormatBGRA, {0, 0, 0, 255});
  CKSpecularLightingRecord record;
  record.m_lighting.m_dElevation = 60;
  record.m_lighting.m_dAzimuth = 0;
  record.m_lighting.m_lightingColor[2] = 204;
  ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, nullptr, out));
  EXPECT_EQ(keFormatBGRxA, out.GetFormat());
  const Pixel p = At(out, 2, 2);
  EXPECT_NEAR(246, p[3], 1);
  EXPECT_NEAR(197, p[0], 1);
  const Pixel straight = Straight(out, 2, 2);
  EXPECT_NEAR(204, straight[0], 1);
  EXPECT_EQ(255, straight[1]);
  EXPECT_EQ(255, straight[2]);
}

TEST(FilterDisplacement, StepsOfTheQuantisedScale) {
  CRowIterator in, map, out;
  Fill(in, 8, 8, keFormatBGRA, {0, 0, 0, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) Set(in, x, y, {200 * (x % 2), 0, 0, 255});
  Fill(map, 8, 8, keFormatBGRA, {128, 128, 128, 128});
  CKDisplacementMapRecord record;
  record.m_dScale = 10;  // S = 5: (2 x 128 - 255) x 5 = 5/256 px
  ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, &map, out));
  EXPECT_EQ((200 * 5 + 128) / 256, Straight(out, 2, 2)[0]);
  EXPECT_EQ(200 - (200 * 5 + 128) / 256, Straight(out, 3, 2)[0]);
  record.m_dScale = 0.9;  // S = 0: a copy
  ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, &map, out));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(At(in, x, 4), Straight(out, x, 4));
}

struct SLightCase {
  bool bSpecular;
  double dConstant, dElevation, dExponent;
  int nExpected;
};

TEST(FilterLighting, FlatSurfacesAndSaturation) {
  CRowIterator in, out;
  Fill(in, 4, 4, keFormatBGRA, {0, 0, 0, 255});
  const SLightCase cases[] = {{false, 1, 30, 1, 127},  {false, 3, 30, 1, 255}, {false, 1, 90, 1, 255},
                              {false, 1, 0, 1, 0},     {false, 1, -20, 1, 0},  {true, 1, 90, 1, 255}};
  for (const SLightCase& c : cases) {
    CKDiffuseLightingRecord diffuse;
    CKSpecularLightingRecord specular;
    CKLightingRecord& record = c.bSpecular ? static_cast<CKLightingRecord&>(specular) : diffuse;
    record.m_lighting.m_dLightingConstant = c.dConstant;
    record.m_lighting.m_dElevation = c.dElevation;
    record.m_lighting.m_dSpecularExponent = c.dExponent;
    ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, nullptr, out));
    const Pixel p = At(out, 2, 2);
    EXPECT_EQ(c.nExpected, p[0]) << c.dConstant << " " << c.dElevation;
    EXPECT_EQ(c.nExpected, p[2]);
    EXPECT_EQ(c.bSpecular ? c.nExpected : 255, p[3]);
  }
}

// Point and spot lights stand in user space: over a flat surface, a diffuse point light shines
// brightest on the pixel under it, wherever the context's origin and scale put that pixel; so
// does a spot light aimed straight down.
TEST(FilterLighting, LightsArePlacedInUserSpace) {
  struct SCase {
    int nKind;
    double dOriginX, dOriginY, dScale;
    double dX, dY, dAtX, dAtY;  // user space
    int nPixelX, nPixelY;       // the brightest pixel
  };
  const SCase cases[] = {
      {keLightPoint, 0, 0, 1, 2.5, 6.5, 0, 0, 2, 6},
      {keLightPoint, 10, 20, 2, 12.25, 21.25, 0, 0, 4, 2},
      {keLightPoint, -5, 3, 0.5, 10.0, 12.0, 0, 0, 7, 4},
      {keLightSpot, 10, 20, 2, 13.25, 22.75, 13.25, 22.75, 6, 5},
  };
  CRowIterator in, out;
  Fill(in, 9, 9, keFormatBGRA, {0, 0, 0, 255});
  for (const SCase& c : cases) {
    CKDiffuseLightingRecord record;
    LightingParams& lp = record.m_lighting;
    lp.m_nLightKind = c.nKind;
    lp.m_dX = c.dX;
    lp.m_dY = c.dY;
    lp.m_dZ = 4.0 / c.dScale;  // four pixels above the surface at height 1
    lp.m_dPointsAtX = c.dAtX;
    lp.m_dPointsAtY = c.dAtY;
    lp.m_dPointsAtZ = 0;
    lp.m_dSpotExponent = 30;
    CKImageOpContext context;
    SetRect(&context.m_rcBounds, 0, 0, 9, 9);
    context.m_rcFilter = context.m_rcSubregion = context.m_rcBounds;
    context.m_pInput1 = &in;
    context.m_pOutput = &out;
    context.m_dScale = c.dScale;
    context.m_dOriginX = c.dOriginX;
    context.m_dOriginY = c.dOriginY;
    ASSERT_EQ(kResultOk, Build(record)->Run(context));
    int nBest = -1, nBestX = -1, nBestY = -1;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (At(out, x, y)[0] > nBest) nBest = At(out, x, y)[0], nBestX = x, nBestY = y;
    EXPECT_EQ(c.nPixelX, nBestX) << c.dX << "," << c.dY;
    EXPECT_EQ(c.nPixelY, nBestY) << c.dX << "," << c.dY;
  }
}

TEST(FilterLighting, SpecularExponentIsClampedAndSpotConesCut) {
  CRowIterator in, a, b;
  Fill(in, 9, 9, keFormatBGRA, {0, 0, 0, 0});
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) Set(in, x, y, {0, 0, 0, 25 * x});
  auto run = [&](double e, CRowIterator& out) {
    CKSpecularLightingRecord record;
    record.m_lighting.m_dElevation = 60;
    record.m_lighting.m_dSpecularExponent = e;
    ASSERT_EQ(kResultOk, RunOp(*Build(record), &in, nullptr, out));
  };
  for (auto [high, low] : {std::pair<double, double>{200, 128}, {0.5, 1}}) {
    run(high, a);
    run(low, b);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(At(a, x, 4), At(b, x, 4)) << high;
  }
  // A spot light straight down with a narrow cone lights the centre only.
  CKDiffuseLightingRecord spot;
  spot.m_lighting.m_nLightKind = keLightSpot;
  spot.m_lighting.m_dX = spot.m_lighting.m_dY = spot.m_lighting.m_dPointsAtX = spot.m_lighting.m_dPointsAtY = 4.5;
  spot.m_lighting.m_dZ = 3;
  spot.m_lighting.m_bHasLimitingConeAngle = true;
  spot.m_lighting.m_dLimitingConeAngle = 10;
  Fill(in, 9, 9, keFormatBGRA, {0, 0, 0, 255});
  ASSERT_EQ(kResultOk, RunOp(*Build(spot), &in, nullptr, a));
  EXPECT_GT(At(a, 4, 4)[0], 200);
  EXPECT_EQ(0, At(a, 0, 0)[0]);
  spot.m_lighting.m_dLightingConstant = -1;
  EXPECT_EQ(KMakeError(kResultBadArgument), RunOp(*Build(spot), &in, nullptr, a));
}

}  // namespace
}  // namespace filter_test
