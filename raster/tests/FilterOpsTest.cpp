// The compositing and colour operators, the records that build them, and the operator context.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FilterTestSupport.h"
#include "raster/filter/ColorOps.h"
#include "raster/filter/CompositeOps.h"
#include "raster/filter/EffectRecords.h"

namespace filter_test {
namespace {

// An operator with the base's cost and reach, for the context and the cost model.
class CPlainOp final : public CKImageOp {
 public:
  // The kind only satisfies the constructor. Since EstimateCost is not overridden, the cost test
  // below measures the base class's own figure.
  CPlainOp() : CKImageOp(keOpFlood) {}
  int GetInputCount() const override { return 2; }
  int Apply(CKImageOpContext&) override { return kResultOk; }
};

// Fills an image with repeatable noise. The standard fixes the sequence of mt19937, and a braced
// list is evaluated left to right, so a seed gives the same pixels on each platform.
void FillRandom(CRowIterator& image, int w, int h, KPixelFormat format, unsigned seed) {
  Fill(image, w, h, format, {0, 0, 0, 0});
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int a = static_cast<int>(rng() % 256);
      // Premultiplied colour may not exceed its alpha, so at alpha 100 the samples stay within 0
      // to 100. Alpha 0 gives a modulus of 1 and therefore colour 0, never a division by zero.
      const int limit = format == keFormatBGRxA ? a : 255;
      Set(image, x, y, {static_cast<int>(rng() % (limit + 1)), static_cast<int>(rng() % (limit + 1)),
                        static_cast<int>(rng() % (limit + 1)), a});
    }
}

// The caller owns the new operator. A record that refuses its values yields null, which many tests
// below check for.
std::unique_ptr<CKImageOp> Build(const CKEffectRecord& record) { return std::unique_ptr<CKImageOp>(record.CreateOperator()); }

// The operator context and the cost model
// =======================================

TEST(FilterOpContext, PrepareChecksInputsBeforeConverting) {
  CRowIterator in1, out;
  Fill(in1, 2, 2, keFormatBGRxA, {1, 2, 3, 4});
  CKImageOpContext from;
  from.m_pOutput = &out;
  from.m_pInput1 = &in1;
  CKImageOpContext c;
  // Two inputs are required but only one is given. The context still points at the caller's image,
  // owns nothing, and the image keeps its premultiplied format: a failed call leaves no conversion
  // behind.
  EXPECT_EQ(kResultMissingInput, c.Prepare(from, 2, keFormatBGRA, keFormatBGRA, -1, true));
  EXPECT_EQ(&in1, c.m_pInput1);
  EXPECT_EQ(0, c.m_nOwnership);
  EXPECT_EQ(keFormatBGRxA, in1.GetFormat());
  from.m_pOutput = nullptr;
  // Requiring no inputs rules out the missing input result, so this refusal is due to the absent
  // output.
  EXPECT_EQ(kResultBadArgument, c.Prepare(from, 0, -1, -1, -1, false));
}

TEST(FilterOpContext, UnifyBringsTheSecondInputToTheFirstFormat) {
  CRowIterator in1, in2, out;
  Fill(in1, 2, 2, keFormatBGRxA, {10, 20, 30, 128});
  Fill(in2, 2, 2, keFormatBGRA, {200, 100, 50, 128});
  CKImageOpContext from;
  from.m_pOutput = &out;
  from.m_pInput1 = &in1;
  from.m_pInput2 = &in2;
  CKImageOpContext c;
  // With -1 for the formats nothing is converted to a fixed format; the final true asks for the
  // second input to match the first.
  ASSERT_EQ(kResultOk, c.Prepare(from, 2, -1, -1, -1, true));
  EXPECT_EQ(&in1, c.m_pInput1);
  ASSERT_NE(&in2, c.m_pInput2);
  // Ownership was 0 when nothing had been converted; 2 marks the second input alone as a copy the
  // context must free.
  EXPECT_EQ(2, c.m_nOwnership);
  EXPECT_EQ(keFormatBGRxA, c.m_pInput2->GetFormat());
  // 200 * 128 / 255 is 100.4, and likewise 100 becomes 50 and 50 becomes 25.
  EXPECT_EQ((Pixel{100, 50, 25, 128}), At(*c.m_pInput2, 1, 1));  // premultiplied
  // Release hands back the result it is given, so an operator can clean up and return its own
  // error in one statement.
  EXPECT_EQ(kResultFailed, c.Release(kResultFailed));
  EXPECT_EQ(nullptr, c.m_pInput2);
}

TEST(FilterOpContext, WorkRectIsTheGivenRectOrTheImage) {
  CRowIterator image;
  Fill(image, 5, 3, keFormatBGRA, {0, 0, 0, 0});
  RECT r, empty = {2, 2, 2, 2}, large = {-5, -5, 50, 50};
  // An empty rectangle stands for the whole image, but a given one comes back unclipped: -5 to 50
  // on an image 5 wide. Code that uses the result cannot assume it lies inside the image.
  GetWorkRect(r, image, &empty);
  EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 5 && r.bottom == 3);
  GetWorkRect(r, image, &large);
  EXPECT_TRUE(r.left == -5 && r.right == 50);
}

TEST(FilterOpContext, DefaultCostIsPixelsTimesCyclesOverTheClock) {
  CPinnedClock clock(600.0);
  CPlainOp op;
  const double scale[2] = {1.0, 1.0};
  // The clock is in megahertz. 1000 * 1000 pixels at the base's 60 cycles each are 6e7 cycles,
  // which take 0.1 s at 600 MHz; half the rows take half the time.
  EXPECT_DOUBLE_EQ(0.1, op.EstimateCost(1000, 1000, scale));
  EXPECT_DOUBLE_EQ(0.05, op.EstimateCost(1000, 500, scale));
}

TEST(FilterOpContext, AddConstantRowAddsToSixteenBitSamples) {
  // A negative sample has to stay signed: -5 + 7 is 2.
  std::int16_t row[3] = {-5, 0, 100};
  GetAddConstantRowFunc()(row, 7, 3);
  EXPECT_EQ(2, row[0]);
  EXPECT_EQ(7, row[1]);
  EXPECT_EQ(107, row[2]);
}

// Compositing
// ===========

TEST(FilterCompositeOps, BlendNormalAndCompositeOverAgree) {
  CRowIterator in, in2, outBlend, outOver;
  FillRandom(in, 16, 8, keFormatBGRA, 1);
  FillRandom(in2, 16, 8, keFormatBGRA, 2);
  // Both records are used as constructed, so the test also pins their defaults, a normal blend and
  // the over operator.
  CKBlendRecord blend;
  CKCompositeRecord over;
  auto pBlend = Build(blend), pOver = Build(over);
  ASSERT_TRUE(pBlend && pOver);
  ASSERT_EQ(kResultOk, RunOp(*pBlend, &in, &in2, outBlend));
  ASSERT_EQ(kResultOk, RunOp(*pOver, &in, &in2, outOver));
  int nDiffer = 0, nOpaqueOver = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      nDiffer += At(outBlend, x, y) != At(outOver, x, y);
      // Where the upper image is fully opaque, over must return it unchanged, without rounding
      // loss. Counting the mismatches reports how many pixels are off instead of stopping at the
      // first.
      nOpaqueOver += At(in, x, y)[3] == 255 && At(outOver, x, y) != At(in, x, y);
    }
  EXPECT_EQ(0, nDiffer);
  EXPECT_EQ(0, nOpaqueOver);
}

TEST(FilterCompositeOps, ArithmeticCoefficients) {
  CRowIterator in, in2;
  FillRandom(in, 8, 4, keFormatBGRxA, 3);
  FillRandom(in2, 8, 4, keFormatBGRxA, 4);
  struct SCase { double k[4]; int nExpect; };  // 0: every byte 255; 1: in; 2: in2
  // Each case leaves one term of k1 * in * in2 + k2 * in + k3 * in2 + k4. The constant is on a
  // scale of 0 to 1, so k4 = 1 fills every byte, alpha included, with 255.
  const SCase cases[] = {{{0, 0, 0, 1}, 0}, {{0, 1, 0, 0}, 1}, {{0, 0, 1, 0}, 2}};
  for (const SCase& c : cases) {
    CKCompositeRecord record;
    record.m_nOperator = keCompositeArithmetic;
    record.m_dK1 = c.k[0], record.m_dK2 = c.k[1], record.m_dK3 = c.k[2], record.m_dK4 = c.k[3];
    auto pOp = Build(record);
    ASSERT_TRUE(pOp);
    CRowIterator out;
    ASSERT_EQ(kResultOk, RunOp(*pOp, &in, &in2, out));
    EXPECT_EQ(keFormatBGRxA, out.GetFormat());
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const Pixel want = c.nExpect == 0 ? Pixel{255, 255, 255, 255} : At(c.nExpect == 1 ? in : in2, x, y);
        ASSERT_EQ(want, At(out, x, y)) << c.nExpect << " at " << x << "," << y;
      }
  }
}

TEST(FilterCompositeOps, ArithmeticClampsAndMultiplies) {
  CRowIterator white, grey;
  Fill(white, 2, 2, keFormatBGRxA, {255, 255, 255, 255});
  Fill(grey, 2, 2, keFormatBGRxA, {100, 100, 100, 255});
  CKCompositeRecord record;
  record.m_nOperator = keCompositeArithmetic;
  // The product is taken on the 0 to 1 scale too: white times white is 1, so 255, and not 255 *
  // 255 cut down.
  record.m_dK1 = 1.0;
  auto pOp = Build(record);
  CRowIterator out;
  ASSERT_EQ(kResultOk, RunOp(*pOp, &white, &white, out));
  EXPECT_EQ((Pixel{255, 255, 255, 255}), At(out, 0, 0));
  record.m_dK1 = 0.0, record.m_dK2 = 2.0, record.m_dK3 = -3.0;
  pOp = Build(record);
  ASSERT_EQ(kResultOk, RunOp(*pOp, &grey, &white, out));  // 200 - 765 -> 0
  EXPECT_EQ((Pixel{0, 0, 0, 0}), At(out, 1, 1));
  ASSERT_EQ(kResultOk, RunOp(*pOp, &white, &grey, out));  // 510 - 300 -> 210, 510 - 765 -> 0
  // Channels are clamped one by one to 0 to 255. Colour 210 therefore survives beside alpha 0, a
  // pixel that breaks the usual premultiplied rule of colour not above alpha.
  EXPECT_EQ((Pixel{210, 210, 210, 0}), At(out, 1, 1));
}

TEST(FilterCompositeOps, BlendModesOutsideTheKnownOnesCopyIn2) {
  CKBlendRecord record;
  record.m_nMode = 7;
  auto pOp = Build(record);
  ASSERT_TRUE(pOp);
  // An unknown mode does not make the record fail; it becomes kNoBlend, which ignores the first
  // input.
  EXPECT_EQ(CKBlendOp::kNoBlend, static_cast<CKBlendOp&>(*pOp).GetMode());
  record.m_nMode = 4;
  // The unnamed operator lives until the end of this statement, long enough for GetMode.
  EXPECT_EQ(4, static_cast<CKBlendOp&>(*Build(record)).GetMode());
  CRowIterator in, in2, out;
  FillRandom(in, 4, 4, keFormatBGRA, 5);
  FillRandom(in2, 4, 4, keFormatBGRA, 6);
  ASSERT_EQ(kResultOk, RunOp(*pOp, &in, &in2, out));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(in2, x, y), At(out, x, y));
}

TEST(FilterCompositeOps, CompositeInOverNothingIsNothingAndBadOperatorsBuildNone) {
  CRowIterator in, nothing, out;
  FillRandom(in, 4, 4, keFormatBGRA, 7);
  Fill(nothing, 4, 4, keFormatBGRA, {0, 0, 0, 0});
  CKCompositeRecord record;
  record.m_nOperator = keCompositeIn;
  auto pOp = Build(record);
  ASSERT_EQ(kResultOk, RunOp(*pOp, &in, &nothing, out));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(0, At(out, x, y)[3]);
  // Unlike an unknown blend mode, an unknown composite operator is refused when the record is
  // built.
  for (int nBad : {-1, 6}) {
    record.m_nOperator = nBad;
    EXPECT_FALSE(Build(record)) << nBad;
  }
}

TEST(FilterCompositeOps, InputsOfOtherSizesOrFormatsAreRefused) {
  CRowIterator in, small, grey, out;
  FillRandom(in, 4, 4, keFormatBGRA, 8);
  FillRandom(small, 3, 4, keFormatBGRA, 9);
  // Only the size and format of this image matter, as it must be refused before its pixels are
  // read.
  ASSERT_EQ(kResultOk, grey.Create(4, 4, keFormatGrey));
  CKBlendOp blend(0);
  EXPECT_EQ(kResultBadArgument, RunOp(blend, &in, &small, out));
  EXPECT_EQ(kResultBadArgument, RunOp(blend, &grey, &in, out));
  EXPECT_EQ(kResultMissingInput, RunOp(blend, &in, nullptr, out));
}

// Colour matrix
// =============

CRowIterator* RunMatrix(const CKColorMatrixRecord& record, CRowIterator& in, CRowIterator& out) {
  auto pOp = Build(record);
  EXPECT_TRUE(pOp);
  // The failed expectation is already recorded here; the null makes the caller's ASSERT_TRUE stop
  // before it reads an empty output. ASSERT macros cannot be used in a function that returns a
  // value.
  if (!pOp) return nullptr;
  EXPECT_EQ(kResultOk, RunOp(*pOp, &in, nullptr, out));
  return &out;
}

TEST(FilterColorMatrix, SaturateZeroGivesWeightedGrey) {
  CRowIterator in, out;
  Fill(in, 3, 1, keFormatBGRA, {0, 0, 0, 255});
  Set(in, 0, 0, {0, 0, 255, 255});  // red
  Set(in, 1, 0, {0, 255, 0, 255});  // green
  Set(in, 2, 0, {255, 0, 0, 200});  // blue, alpha kept
  CKColorMatrixRecord record;
  record.m_nType = keMatrixSaturate;
  record.m_nValueCount = 1;
  record.m_dValues[0] = 0.0;
  ASSERT_TRUE(RunMatrix(record, in, out));
  // In order of the pixels, red, green, blue, while a Pixel itself is stored blue first. Red
  // should turn into 0.213 * 255, about 54, in all three colour channels.
  const double weights[3] = {0.213, 0.715, 0.072};
  for (int x = 0; x < 3; ++x) {
    const Pixel p = At(out, x, 0);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_NEAR(weights[x] * 255.0, p[0], 1.5) << x;  // 24.8 fixed point, truncated
  }
  EXPECT_EQ(200, At(out, 2, 0)[3]);
}

// So do a matrix, saturate and hueRotate given no values: each type's default is the identity.
TEST(FilterColorMatrix, IdentityAndSaturateOneCopyTheInput) {
  CRowIterator in, out;
  FillRandom(in, 8, 2, keFormatBGRA, 10);
  CKColorMatrixRecord identity;
  // The matrix is four rows of five, the fifth column being the offset. The diagonal is thus at 0,
  // 6, 12 and 18, the multiples of 6. Type and count stay at the record's defaults.
  for (int i = 0; i < 20; ++i) identity.m_dValues[i] = i % 6 == 0 ? 1.0 : 0.0;
  CKColorMatrixRecord saturate;
  saturate.m_nType = keMatrixSaturate;
  saturate.m_nValueCount = 1;
  saturate.m_dValues[0] = 1.0;
  const int kTypes[3] = {keMatrixMatrix, keMatrixSaturate, keMatrixHueRotate};
  CKColorMatrixRecord bare[3];
  for (int i = 0; i < 3; ++i) {
    bare[i].m_nType = kTypes[i];
    bare[i].m_nValueCount = 0;
    bare[i].m_dValues[0] = 0.5;  // not given: not read
  }
  for (const CKColorMatrixRecord* pRecord : {&identity, &saturate, &bare[0], &bare[1], &bare[2]}) {
    ASSERT_TRUE(RunMatrix(*pRecord, in, out));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(in, x, 1), At(out, x, 1)) << x;
  }
}

TEST(FilterColorMatrix, AlphaRowOfOnlyAnOffsetIsAConstant) {
  CRowIterator in, out;
  FillRandom(in, 6, 3, keFormatBGRA, 11);
  CKColorMatrixRecord record;
  // Only the three colour rows are written. The alpha row, 15 to 19, keeps its default zeros until
  // the offset at 19 is set.
  for (int i = 0; i < 15; ++i) record.m_dValues[i] = i % 6 == 0 ? 1.0 : 0.0;
  record.m_dValues[19] = 0.5;
  ASSERT_TRUE(RunMatrix(record, in, out));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) {
      // 0.5 * 255 is 127.5, rounded up to 128, whatever the random alpha of the input was. The
      // image is straight, so changing alpha must leave red alone.
      EXPECT_EQ(128, At(out, x, y)[3]);
      EXPECT_EQ(At(in, x, y)[2], At(out, x, y)[2]);
    }
}

TEST(FilterColorMatrix, HueRotateHalfTurnMakesRedCyanLike) {
  CRowIterator in, out;
  Fill(in, 1, 1, keFormatBGRA, {0, 0, 255, 255});
  CKColorMatrixRecord record;
  record.m_nType = keMatrixHueRotate;
  record.m_nValueCount = 1;
  // At a cosine of -1 red keeps 0.213 - 0.787, which is negative and clamps to 0, while green and
  // blue each get 0.213 + 0.213 of it, about 109.
  record.m_dValues[0] = 180.0;
  ASSERT_TRUE(RunMatrix(record, in, out));
  const Pixel p = At(out, 0, 0);
  EXPECT_LT(p[2], p[1]);
  EXPECT_LT(p[2], p[0]);
}

TEST(FilterColorMatrix, ValuesThatDoNotFitBuildNoOperator) {
  struct SCase { int nType; int nCount; double dFirst; bool bBuilds; };
  // Counts must fit the type exactly: 19 and 21 fail as well as any value for luminance to alpha.
  // No values at all is also accepted for the other three, as the identity test shows. Saturate
  // rejects 1.5, and hueRotate includes 360 but nothing above it or below 0.
  const SCase cases[] = {
      {keMatrixMatrix, 20, 1.0, true},      {keMatrixMatrix, 19, 1.0, false},
      {keMatrixMatrix, 21, 1.0, false},     {keMatrixSaturate, 1, 0.5, true},
      {keMatrixSaturate, 1, 1.5, false},    {keMatrixHueRotate, 1, 360.0, true},
      {keMatrixHueRotate, 1, 400.0, false}, {keMatrixHueRotate, 1, -1.0, false},
      {keMatrixLuminanceToAlpha, 0, 0, true}, {keMatrixLuminanceToAlpha, 1, 0, false},
      {-1, 20, 1.0, false},                 {4, 0, 0.0, false},
  };
  for (const SCase& c : cases) {
    CKColorMatrixRecord record;
    record.m_nType = c.nType;
    record.m_nValueCount = c.nCount;
    record.m_dValues[0] = c.dFirst;
    EXPECT_EQ(c.bBuilds, Build(record) != nullptr) << c.nType << " " << c.nCount << " " << c.dFirst;
  }
}

TEST(FilterColorMatrix, LuminanceToAlphaWeighsTheColour) {
  double m[20];
  // With a count of 0 the values pointer may be null.
  ASSERT_TRUE(BuildColorMatrix(m, keMatrixLuminanceToAlpha, nullptr, 0));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(0.0, m[i]);
  // Entries 15 to 17 are the alpha row's factors for red, green and blue. They are finer than the
  // weights saturate uses, so the two sets are not interchangeable.
  EXPECT_EQ(0.2125, m[15]);
  EXPECT_EQ(0.7154, m[16]);
  EXPECT_EQ(0.0721, m[17]);
}

// Component transfer
// ==================

struct STableCase {
  // This becomes part of the test's name, so it must be unique and consist of letters and digits.
  const char* pszName;
  int nType;
  std::vector<double> values;
  std::vector<std::pair<int, int>> entries;  // index, expected byte
};

class FilterTransferTable : public ::testing::TestWithParam<STableCase> {};

TEST_P(FilterTransferTable, Entries) {
  const STableCase& c = GetParam();
  CKTransferFunction f;
  f.m_nType = c.nType;
  f.m_nCount = static_cast<int>(c.values.size());
  for (std::size_t i = 0; i < c.values.size(); ++i) f.m_dValues[i] = c.values[i];
  std::uint8_t table[256];
  ASSERT_TRUE(BuildTransferTable(table, f, nullptr));
  // Entries a case does not list are not checked.
  for (const auto& [nIndex, nByte] : c.entries) EXPECT_EQ(nByte, table[nIndex]) << "entry " << nIndex;
}

// How the less obvious bytes arise: two discrete values split where 2 * i / 255 reaches 1, between
// 127 and 128. The table 1, 0, 1 has two segments, so entry 64 lies 128/255 along the first and
// gives 255 - 128 = 127, and entry 128 is 1/255 into the second and gives 1. A linear slope of 2
// sends 128 to 256, clamped to 255.
INSTANTIATE_TEST_SUITE_P(
    Functions, FilterTransferTable,
    ::testing::Values(
        STableCase{"DiscreteSplitsAtTheMiddle", keTransferDiscrete, {0, 1}, {{0, 0}, {127, 0}, {128, 255}, {255, 255}}},
        STableCase{"TableOfTwoIsTheIdentity", keTransferTable, {0, 1}, {{0, 0}, {1, 1}, {77, 77}, {200, 200}, {255, 255}}},
        STableCase{"TableOfOneIsConstant", keTransferTable, {0.5}, {{0, 128}, {100, 128}, {255, 128}}},
        STableCase{"TableInterpolates", keTransferTable, {1, 0, 1}, {{0, 255}, {64, 127}, {128, 1}, {255, 255}}},
        STableCase{"GammaOneIsTheIdentity", keTransferGamma, {1, 1, 0}, {{0, 0}, {90, 90}, {255, 255}}},
        STableCase{"LinearClamps", keTransferLinear, {2, 0}, {{127, 254}, {128, 255}, {255, 255}}}),
    [](const ::testing::TestParamInfo<STableCase>& info) { return std::string(info.param.pszName); });

TEST(FilterComponentTransfer, RefusedFunctionsRefuseTheRecord) {
  struct SCase { int nType; int nCount; bool bBuilds; };
  const SCase cases[] = {{keTransferTable, 0, false},  {keTransferTable, 256, true}, {keTransferTable, 257, false},
                         {keTransferDiscrete, 300, false}, {keTransferLinear, 1, false}, {keTransferLinear, 2, true},
                         {keTransferGamma, 2, false},  {keTransferGamma, 3, true},   {7, 0, false},
                         {keTransferIdentity, 0, true}};
  for (const SCase& c : cases) {
    CKComponentTransferRecord record;
    // Only green is changed and the other functions stay at identity, so a single bad function is
    // enough to refuse the whole record. A table may hold 1 to 256 values; linear needs its 2 and
    // gamma its 3.
    record.m_funcG.m_nType = c.nType;
    record.m_funcG.m_nCount = c.nCount;
    EXPECT_EQ(c.bBuilds, Build(record) != nullptr) << c.nType << " " << c.nCount;
  }
}

TEST(FilterComponentTransfer, TablesApplyPerChannel) {
  CRowIterator in, out;
  FillRandom(in, 8, 2, keFormatBGRA, 12);
  CKComponentTransferRecord record;
  record.m_funcR.m_nType = keTransferDiscrete;  // red splits, alpha halves, green and blue stay
  record.m_funcR.m_nCount = 2;
  // The first value is left at its default 0, making the pair 0, 1. The linear function below
  // likewise relies on a default intercept of 0.
  record.m_funcR.m_dValues[1] = 1.0;
  record.m_funcA.m_nType = keTransferLinear;
  record.m_funcA.m_nCount = 2;
  record.m_funcA.m_dValues[0] = 0.5;
  auto pOp = Build(record);
  ASSERT_TRUE(pOp);
  ASSERT_EQ(kResultOk, RunOp(*pOp, &in, nullptr, out));
  for (int x = 0; x < 8; ++x) {
    const Pixel a = At(in, x, 1), b = At(out, x, 1);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(a[2] < 128 ? 0 : 255, b[2]);
    // Halves round up: alpha 255 gives 127.5 and becomes 128.
    EXPECT_EQ(static_cast<int>(std::floor(a[3] * 0.5 + 0.5)), b[3]);
  }
}

// Record defaults
// ===============

TEST(FilterRecords, DefaultsBuildOperators) {
  CKConvolveMatrixRecord convolve;
  // Index 4 is the centre of the default 3 x 3 kernel. A lone 1 there makes a convolution that
  // copies its input.
  EXPECT_EQ(1.0, convolve.m_dKernelMatrix[4]);
  EXPECT_EQ(0.0, convolve.m_dKernelMatrix[0]);
  EXPECT_EQ(3, convolve.m_nOrderX);
  CKSpecularLightingRecord specular;
  EXPECT_EQ(keFeSpecularLighting, specular.m_nKind);
  EXPECT_EQ(keLightDistant, specular.m_lighting.m_nLightKind);
  EXPECT_EQ(1.0, specular.m_lighting.m_dZ);
  CKFloodRecord flood;
  EXPECT_EQ(255, flood.m_floodColor[3]);
  CKTurbulenceRecord turbulence;
  // Going through base pointers checks that each kind of record overrides CreateOperator and
  // succeeds without any field being set.
  const CKEffectRecord* records[] = {&convolve, &specular, &flood, &turbulence};
  for (const CKEffectRecord* p : records) EXPECT_TRUE(Build(*p)) << p->m_nKind;
}

}  // namespace
}  // namespace filter_test
