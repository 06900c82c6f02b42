// Showing a context's pixels on the software device context.

#include <gtest/gtest.h>

#include "kgdi/CKGdiContext.h"
#include "platform/dc/CDC.h"

namespace {

// A 24-bit context placed at (100, 50) draws its area at the area's own place, cut to the
// image and to the device context's clip; a context with alpha draws nothing.
TEST(DrawToDC, CopiesTheAreaAtItsPlaceAndRefusesAlpha) {
  CKGdiContext gc(keFormatBGR);
  gc.SetOrigin(100, 50);
  gc.SetSize(40, 20);
  gc.SetFillColorOpaque(RGB(200, 10, 20));
  gc.FillClip();
  const RECT left{100, 50, 120, 70};
  gc.SetFillColorOpaque(RGB(0, 0, 255));
  gc.FillRect(&left);

  CDib32 dib;
  ASSERT_EQ(dib.Create(200, 100), 0);
  dib.Fill(RGB(1, 2, 3));
  CDC dc(&dib);
  const RECT clip{0, 0, 130, 100};
  dc.SelectClipRect(&clip);
  // Wider than the image on every side: only the image's 40 x 20 pixels are drawn.
  EXPECT_TRUE(gc.DrawToDC(&dc, RECT{90, 40, 150, 80}));
  EXPECT_EQ(dib.GetPixel(100, 50), RGB(0, 0, 255));
  EXPECT_EQ(dib.GetPixel(119, 69), RGB(0, 0, 255));
  EXPECT_EQ(dib.GetPixel(120, 50), RGB(200, 10, 20));
  EXPECT_EQ(dib.GetPixel(129, 69), RGB(200, 10, 20));
  EXPECT_EQ(dib.GetPixel(130, 60), RGB(1, 2, 3));  // clipped
  EXPECT_EQ(dib.GetPixel(99, 60), RGB(1, 2, 3));
  EXPECT_EQ(dib.GetPixel(110, 70), RGB(1, 2, 3));

  CKGdiContext alpha(keFormatBGRA);
  alpha.SetSize(10, 10);
  EXPECT_FALSE(alpha.DrawToDC(&dc, RECT{0, 0, 10, 10}));
}

}  // namespace
