#pragma once
// Small images for the filter tests: one colour everywhere, pixel reads, and a run of one
// operator on one or two inputs over the whole image.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "pixel/CRowIterator.h"
#include "platform/KResult.h"
#include "raster/filter/CKImageOp.h"

namespace filter_test {

using Pixel = std::array<int, 4>;  // blue, green, red, alpha

inline void Fill(CRowIterator& image, int w, int h, KPixelFormat format, Pixel p) {
  ASSERT_EQ(kResultOk, image.Create(w, h, format));
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = nullptr;
    ASSERT_EQ(kResultOk, image.GetRow(&row, y));
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k) row[4 * x + k] = static_cast<std::uint8_t>(p[k]);
    image.ReleaseRow(y);
  }
}

inline Pixel At(CRowIterator& image, int x, int y) {
  std::uint8_t* row = nullptr;
  EXPECT_EQ(kResultOk, image.GetRow(&row, y));
  Pixel p{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
  image.ReleaseRow(y);
  return p;
}

inline void Set(CRowIterator& image, int x, int y, Pixel p) {
  std::uint8_t* row = nullptr;
  ASSERT_EQ(kResultOk, image.GetRow(&row, y));
  for (int k = 0; k < 4; ++k) row[4 * x + k] = static_cast<std::uint8_t>(p[k]);
  image.ReleaseRow(y);
}

// Runs the operator over the whole of in1's size; answers its result.
inline int RunOp(CKImageOp& op, CRowIterator* pIn1, CRowIterator* pIn2, CRowIterator& out) {
  CKImageOpContext c;
  const int w = pIn1 ? pIn1->GetWidth() : 4, h = pIn1 ? pIn1->GetHeight() : 4;
  SetRect(&c.m_rcBounds, 0, 0, w, h);
  c.m_rcFilter = c.m_rcSubregion = c.m_rcBounds;
  c.m_pInput1 = pIn1;
  c.m_pInput2 = pIn2;
  c.m_pOutput = &out;
  return op.Run(c);
}

// Pins the processor clock for a test and puts the measured one back afterwards.
class CPinnedClock {
 public:
  explicit CPinnedClock(double dMHz) { SetImageOpCpuClock(dMHz); }
  ~CPinnedClock() { SetImageOpCpuClock(0.0); }
};

}  // namespace filter_test
