// The device context's clip rectangle and its copy of packed 24-bit and 32-bit bitmaps.

#include <gtest/gtest.h>

#include <vector>

#include "platform/dc/CDC.h"

namespace {

// A packed bitmap whose pixel (x, y), counted from the top row, has red x*10+1, green y*10+1
// and blue 7.
std::vector<BYTE> MakePacked(int w, int h, int nBits, bool bTopDown, BITMAPINFOHEADER& header) {
  header = BITMAPINFOHEADER{40, w, bTopDown ? -h : h, 1, static_cast<WORD>(nBits), 0, 0, 0, 0, 0, 0};
  const int nStride = KDibStride(w, nBits);
  std::vector<BYTE> bytes(static_cast<size_t>(nStride) * h, 0xEE);  // padding stays 0xEE
  for (int y = 0; y < h; ++y) {
    BYTE* pRow = bytes.data() + (bTopDown ? y : h - 1 - y) * nStride;
    for (int x = 0; x < w; ++x) {
      BYTE* p = pRow + x * (nBits / 8);
      p[0] = 7;
      p[1] = static_cast<BYTE>(y * 10 + 1);
      p[2] = static_cast<BYTE>(x * 10 + 1);
      if (nBits == 32) p[3] = 0x99;
    }
  }
  return bytes;
}

COLORREF Expected(int sx, int sy) { return RGB(static_cast<BYTE>(sx * 10 + 1), static_cast<BYTE>(sy * 10 + 1), 7); }

TEST(DcBlitTest, CopiesEveryLayoutPixelForPixel) {
  struct SCase {
    int nBits;
    bool bTopDown;
  } cases[] = {{24, false}, {24, true}, {32, false}, {32, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nBits << (c.bTopDown ? " top-down" : " bottom-up"));
    BITMAPINFOHEADER header;
    const std::vector<BYTE> bits = MakePacked(5, 4, c.nBits, c.bTopDown, header);  // 5*3 bytes pads to 16
    CDib32 dib;
    ASSERT_EQ(dib.Create(10, 10), 0);
    dib.Fill(RGB(0, 0, 0));
    CDC dc(&dib);
    dc.SetViewportOrg(1, 0);
    // Source columns 1..3, rows 1..2, to logical (2, 3), device (3, 3).
    EXPECT_EQ(dc.SetDIBitsToDevice(2, 3, 3, 2, 1, 1, bits.data(), &header), 2);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool bInside = x >= 3 && x < 6 && y >= 3 && y < 5;
        EXPECT_EQ(dib.GetPixel(x, y), bInside ? Expected(x - 3 + 1, y - 3 + 1) : RGB(0, 0, 0)) << x << "," << y;
      }
    // The unused byte of the surface is left alone.
    EXPECT_EQ(dib.GetRow(3)[3] >> 24, 0u);
  }
}

TEST(DcBlitTest, StretchesByNearestPixelAndRejectsOtherDepths) {
  BITMAPINFOHEADER header;
  const std::vector<BYTE> bits = MakePacked(2, 2, 24, false, header);
  CDib32 dib;
  ASSERT_EQ(dib.Create(4, 4), 0);
  CDC dc(&dib);
  EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits.data(), &header), 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.GetPixel(x, y), Expected(x / 2, y / 2)) << x << "," << y;

  dib.Fill(RGB(1, 2, 3));
  BITMAPINFOHEADER bad = header;
  bad.biBitCount = 16;
  EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits.data(), &bad), FALSE);
  bad = header;
  bad.biCompression = 1;
  EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits.data(), &bad), FALSE);
  EXPECT_EQ(dc.StretchDIBits(0, 0, 0, 4, 0, 0, 2, 2, bits.data(), &header), FALSE);
  EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, nullptr, &header), FALSE);
  // A source rectangle reaching past the bitmap copies only the part that exists.
  EXPECT_EQ(dc.SetDIBitsToDevice(0, 0, 4, 4, 1, 1, bits.data(), &header), 4);
  EXPECT_EQ(dib.GetPixel(0, 0), Expected(1, 1));
  EXPECT_EQ(dib.GetPixel(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(dib.GetPixel(0, 1), RGB(1, 2, 3));
  // One that starts left of the bitmap leaves the columns before it alone.
  dib.Fill(RGB(1, 2, 3));
  EXPECT_EQ(dc.SetDIBitsToDevice(0, 0, 4, 1, -1, 0, bits.data(), &header), 1);
  EXPECT_EQ(dib.GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(dib.GetPixel(1, 0), Expected(0, 0));
  EXPECT_EQ(dib.GetPixel(2, 0), Expected(1, 0));
  EXPECT_EQ(dib.GetPixel(3, 0), RGB(1, 2, 3));
}

TEST(DcClipTest, NothingOutsideTheClipChanges) {
  BITMAPINFOHEADER header;
  const std::vector<BYTE> bits = MakePacked(8, 8, 32, true, header);
  CDib32 dib;
  ASSERT_EQ(dib.Create(8, 8), 0);
  CDC dc(&dib);
  dc.SetViewportOrg(1, 1);
  dc.IntersectClipRect(1, 1, 4, 3);  // device (2, 2) .. (5, 4)
  EXPECT_EQ(dc.GetClipBox().left, 1);
  EXPECT_EQ(dc.GetClipBox().bottom, 3);
  CPen pen;
  ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
  dc.SelectObject(&pen);
  dc.MoveTo(-1, 1);
  dc.LineTo(8, 1);                     // row 2 across the surface
  dc.Rectangle(-1, -1, 8, 8);          // white pen, white brush: everything
  dc.SetDIBitsToDevice(-1, 2, 8, 1, 0, 0, bits.data(), &header);  // device row 3
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool bInside = x >= 2 && x < 5 && y >= 2 && y < 4;
      const COLORREF expected = !bInside ? RGB(0, 0, 0) : y == 3 ? Expected(x, 0) : RGB(255, 255, 255);
      EXPECT_EQ(dib.GetPixel(x, y), expected) << x << "," << y;
    }
  // A further intersection only narrows; removing the clip draws everywhere again.
  dc.IntersectClipRect(-10, -10, 2, 20);
  EXPECT_EQ(dc.GetClipBox().right, 2);
  dc.SelectClipRect(nullptr);
  dc.SetROP2(R2_NOT);
  dc.Rectangle(-1, -1, 7, 7);
  EXPECT_EQ(dib.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dib.GetPixel(7, 7), RGB(255, 255, 255));
}

}  // namespace
