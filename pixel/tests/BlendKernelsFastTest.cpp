// The blend kernels in use against the plain kernels they replace: the same bytes on random
// rows of every length up to 40 and on long rows, for every format pair of the over and solid
// tables, with source alphas drawn so that clear, opaque and partly covered runs all occur.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pixel/rowops/RowFill.h"
#include "pixel/rowops/RowKernels_p.h"
#include "pixel/tests/RowOpTestUtil.h"

namespace {

int BytesOf(int format) { return format == -1 ? 0 : KFormatBytesPerPixel(static_cast<KPixelFormat>(format)); }

// Random bytes; in formats with alpha every pixel's alpha is clear, opaque or random, often in
// runs of the same kind so that whole vector steps see one kind.
std::vector<std::uint8_t> RandomRow(std::mt19937& rng, int format, int count) {
  const int bytes = BytesOf(format);
  std::vector<std::uint8_t> row(static_cast<size_t>(bytes * count + 16));
  for (auto& b : row) b = static_cast<std::uint8_t>(rng());
  if (format == keFormatBGRA || format == keFormatBGRxA || format == keFormatGreyA) {
    int kind = 0;
    for (int i = 0; i < count; ++i) {
      if (i % 4 == 0) kind = static_cast<int>(rng() % 4);
      std::uint8_t& alpha = row[static_cast<size_t>(i * bytes + bytes - 1)];
      if (kind == 0) alpha = 0;
      else if (kind == 1) alpha = 255;
      if (format == keFormatBGRxA && kind != 3)  // premultiplied colour: not above alpha
        for (int k = 0; k < 3; ++k) row[static_cast<size_t>(i * bytes + k)] = static_cast<std::uint8_t>(rng() % (alpha + 1));
    }
  }
  return row;
}

struct SKernelPair {
  int dst, src;
  KRowKernel plain, inUse;
};

// Every entry of a plain table with the kernel the table in use chooses for the same formats.
std::vector<SKernelPair> Pairs(const KRowKernelEntry* pPlain, const KRowKernelEntry* pInUse) {
  std::vector<SKernelPair> pairs;
  for (const KRowKernelEntry* e = pPlain; e->kernel; ++e)
    pairs.push_back({e->dstFormat, e->srcFormat, e->kernel,
                     SelectRowKernel(pInUse, e->dstFormat, e->srcFormat, keKernelBest)});
  return pairs;
}

void Compare(const SKernelPair& p, const CKRowOp& op, std::mt19937& rng, int count) {
  std::vector<std::uint8_t> dst = RandomRow(rng, p.dst, count);
  const int srcFormat = p.src == -1 ? keFormatNone : p.src;
  std::vector<std::uint8_t> src = RandomRow(rng, srcFormat, count);
  std::vector<std::uint8_t> plain = dst, inUse = dst;
  KRowArgs a{RowRef(p.dst, plain.data()), RowRef(srcFormat, src.data()), count};
  p.plain(&op, a);
  a.dst.pixels = inUse.data();
  p.inUse(&op, a);
  ASSERT_EQ(plain, inUse) << "dst " << p.dst << " src " << p.src << " count " << count;
}

TEST(BlendKernelsFast, OverKernelsGiveThePlainBytes) {
  std::mt19937 rng(41);
  CKRowOpBlend over(keBlendOver);
  for (const SKernelPair& p : Pairs(BlendPlainKernelTable(keBlendOver), GetBlendKernelTable(keBlendOver))) {
    ASSERT_NE(&KNoOpKernel, p.inUse);
    for (int count = 0; count <= 40; ++count)
      for (int repeat = 0; repeat < 8; ++repeat) Compare(p, over, rng, count);
    Compare(p, over, rng, 4099);
  }
}

TEST(BlendKernelsFast, SolidKernelsGiveThePlainBytes) {
  std::mt19937 rng(43);
  const std::uint32_t alphas[] = {0, 1, 127, 128, 200, 254, 255};
  for (const SKernelPair& p : Pairs(BlendPlainKernelTable(-1), GetRowKernelTable(keRoRowBlendSolid, -1))) {
    ASSERT_NE(&KNoOpKernel, p.inUse);
    for (std::uint32_t alpha : alphas) {
      for (int repeat = 0; repeat < 6; ++repeat) {
        const CKRowOpBlendSolid solid((alpha << 24) | (rng() & 0xFFFFFF));
        for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 1027}) Compare(p, solid, rng, count);
      }
    }
  }
}

// A row with a coverage per pixel gives each pixel the bytes of the plain solid blend of that
// pixel alone, the colour's alpha scaled by its coverage; coverage 0 leaves the pixel alone.
TEST(BlendKernelsFast, CoverageRowGivesThePlainBytesOfEachPixel) {
  std::mt19937 rng(47);
  const KRowKernel plain = SelectRowKernel(BlendPlainKernelTable(-1), keFormatBGRxA, -1, keKernelBest);
  ASSERT_NE(nullptr, plain);
  const int count = 301;
  for (std::uint32_t alpha : {0u, 1u, 128u, 200u, 255u}) {
    for (int repeat = 0; repeat < 4; ++repeat) {
      const std::uint32_t colour = (alpha << 24) | (rng() & 0xFFFFFF);
      std::vector<std::uint8_t> coverage(count);
      for (int i = 0; i < count; ++i) {
        const int kind = (i / 5 + repeat) % 3;  // runs of clear, full and random coverage
        coverage[i] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(rng());
      }
      std::vector<std::uint8_t> expected = RandomRow(rng, keFormatBGRxA, count), actual = expected;
      for (int i = 0; i < count; ++i) {
        const int al = KMulDiv255(static_cast<int>(alpha), coverage[i]);
        const CKRowOpBlendSolid solid((colour & 0xFFFFFFu) | (static_cast<std::uint32_t>(al) << 24));
        KRowArgs a{RowRef(keFormatBGRxA, expected.data() + 4 * i), NoRow(), 1};
        plain(&solid, a);
      }
      BlendColorWithCoverage(actual.data(), colour, coverage.data(), count);
      ASSERT_EQ(expected, actual) << "alpha " << alpha;
    }
  }
}

}  // namespace
