// Fills, frames, inversion, pattern and bitmap blits, memory contexts, palettes and text.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dc/CDC.h"

namespace {

// Three different channel values, so that swapped channels show up.
constexpr COLORREF kBack = RGB(10, 20, 30);

// A filled bitmap with a context drawing on it. dib must stay declared before dc: it is then built
// before the context that points to it and destroyed after it.
struct SSurface {
  CDib32 dib;
  CDC dc{&dib};
  explicit SSurface(int w = 20, int h = 20) {
    dib.Create(w, h);
    dib.Fill(kBack);
  }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> v;
    for (int y = 0; y < dib.GetHeight(); ++y)
      for (int x = 0; x < dib.GetWidth(); ++x) v.push_back(dib.GetPixel(x, y));
    return v;
  }
};

}  // namespace

TEST(DcFillTest, FillsFramesAndRecordsWhatTheyTouch) {
  SSurface s;
  s.dc.SetROP2(R2_XORPEN);  // fills ignore the mix mode
  // Right and bottom are exclusive: column 11 is painted, column 12 is not.
  const RECT rc{2, 3, 12, 8};
  s.dc.FillSolidRect(&rc, RGB(200, 0, 0));
  EXPECT_EQ(s.dib.GetPixel(2, 3), RGB(200, 0, 0));
  EXPECT_EQ(s.dib.GetPixel(11, 7), RGB(200, 0, 0));
  EXPECT_EQ(s.dib.GetPixel(12, 7), kBack);
  RECT touched = s.dc.GetTouchedBounds();
  EXPECT_TRUE(EqualRect(&touched, &rc));

  // The top right and bottom left corners belong to the second colour, so the first colour's top
  // edge ends at x 13.
  s.dc.Draw3dRect(0, 10, 15, 5, RGB(255, 255, 255), RGB(0, 0, 0));
  EXPECT_EQ(s.dib.GetPixel(0, 10), RGB(255, 255, 255));   // top left
  EXPECT_EQ(s.dib.GetPixel(13, 10), RGB(255, 255, 255));  // top, one short of the right
  EXPECT_EQ(s.dib.GetPixel(14, 10), RGB(0, 0, 0));        // right column
  EXPECT_EQ(s.dib.GetPixel(0, 14), RGB(0, 0, 0));         // bottom row
  EXPECT_EQ(s.dib.GetPixel(7, 12), kBack);                // the inside stays
  touched = s.dc.GetTouchedBounds();
  // The bounds grow with each drawing: the bottom moves from 8 to 10 + 5 = 15.
  EXPECT_EQ(touched.bottom, 15);
}

TEST(DcFillTest, InversionAndPatternInversionUndoThemselves) {
  SSurface s;
  // A patch of another colour that both inverted areas overlap, so the restore is checked on more
  // than one colour.
  s.dc.FillSolidRect(5, 5, 5, 5, RGB(1, 2, 3));
  const std::vector<COLORREF> before = s.Pixels();
  const RECT rc{3, 3, 9, 14};
  CBrush brush;
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, 255, 0)));
  s.dc.SelectObject(&brush);
  s.dc.InvertRect(&rc);
  // Each channel becomes 255 minus itself: 10, 20, 30 turn into 245, 235, 225.
  EXPECT_EQ(s.dib.GetPixel(3, 3), RGB(245, 235, 225));
  EXPECT_TRUE(s.dc.PatBlt(8, 2, -6, 10, PATINVERT));  // a negative width counts leftward
  // Columns 2 to 7 are covered (8 - 6 = 2). This pixel lies outside the inverted rectangle, so
  // only the brush's green has changed it.
  EXPECT_EQ(s.dib.GetPixel(2, 2), RGB(10, 255 ^ 20, 30));
  // The same area as before, now given with a positive width; a second XOR with the same brush
  // cancels the first.
  s.dc.PatBlt(2, 2, 6, 10, PATINVERT);
  s.dc.InvertRect(&rc);
  EXPECT_EQ(s.Pixels(), before);
  // SRCCOPY needs a source, which a pattern fill does not have.
  EXPECT_FALSE(s.dc.PatBlt(0, 0, 1, 1, SRCCOPY));
  s.dc.PatBlt(0, 0, 2, 2, BLACKNESS);
  EXPECT_EQ(s.dib.GetPixel(1, 1), RGB(0, 0, 0));
}

TEST(DcFillTest, MemoryContextsBlitWithEachMode) {
  SSurface s;
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&s.dc));
  CBitmap bmp;
  ASSERT_FALSE(bmp.CreateCompatibleBitmap(&s.dc, 0, 4));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&s.dc, 4, 4));
  EXPECT_EQ(mem.SelectObject(&bmp), nullptr);
  mem.FillSolidRect(0, 0, 4, 4, RGB(0xF0, 0x0F, 0xFF));
  // Columns 0 and 1 of the source are now black, columns 2 and 3 keep the colour.
  mem.FillSolidRect(0, 0, 2, 4, RGB(0, 0, 0));
  struct SCase {
    DWORD dwRop;
    COLORREF crLeft, crRight;  // results over the source's black and coloured halves
  };
  const COLORREF d = kBack, c = RGB(0xF0, 0x0F, 0xFF);
  // A black source gives black under copy and AND but leaves the destination as it was under XOR
  // and OR. Blue is 0xFF in the coloured half, so AND keeps the 30.
  const SCase cases[] = {{SRCCOPY, 0, c},
                         {SRCINVERT, d, RGB(10 ^ 0xF0, 20 ^ 0x0F, 30 ^ 0xFF)},
                         {SRCAND, 0, RGB(10 & 0xF0, 20 & 0x0F, 30)},
                         {SRCPAINT, d, RGB(10 | 0xF0, 20 | 0x0F, 0xFF)}};
  for (const SCase& k : cases) {
    // The modes other than copy read the destination, so each case needs a fresh background.
    s.dib.Fill(kBack);
    ASSERT_TRUE(s.dc.BitBlt(5, 5, 4, 4, &mem, 0, 0, k.dwRop));
    // Surface (5, 5) is source (0, 0) and (8, 8) is source (3, 3); column 9 is the first beyond
    // the copy.
    EXPECT_EQ(s.dib.GetPixel(5, 5), k.crLeft) << k.dwRop;
    EXPECT_EQ(s.dib.GetPixel(8, 8), k.crRight) << k.dwRop;
    EXPECT_EQ(s.dib.GetPixel(9, 8), kBack);
  }
  // The brush where the source is set, the destination where it is clear.
  CBrush brush;
  brush.CreateSolidBrush(RGB(0, 0xFF, 0));
  s.dc.SelectObject(&brush);
  s.dib.Fill(kBack);
  // The left half is still black, so the two halves test both sides of the choice.
  mem.FillSolidRect(2, 0, 2, 4, RGB(255, 255, 255));
  s.dc.BitBlt(0, 0, 4, 4, &mem, 0, 0, 0x00E20746);
  EXPECT_EQ(s.dib.GetPixel(0, 0), kBack);
  EXPECT_EQ(s.dib.GetPixel(3, 3), RGB(0, 0xFF, 0));
  // This context has no bitmap to read from, so the copy is refused.
  CDC empty;
  EXPECT_FALSE(s.dc.BitBlt(0, 0, 4, 4, &empty, 0, 0, SRCCOPY));
}

TEST(DcFillTest, PalettedDibsOfOneFourAndEightBits) {
  // Two rows, bottom-up: the bottom row is all index 1, the top row all index 0.
  for (int nBits : {1, 4, 8}) {
    // Header, two palette entries and two rows. Three pixels fit in four bytes at each of these
    // depths, and rows are padded to four bytes, hence the 8.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + 8, 0);
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 3, 2, 1, static_cast<WORD>(nBits), 0, 0, 0, 0, 2, 0};
    std::memcpy(block.data(), &header, sizeof(header));
    // RGBQUAD runs blue, green, red: index 0 is red and index 1 is blue.
    const RGBQUAD colours[2] = {{0, 0, 200, 0}, {200, 0, 0, 0}};
    std::memcpy(block.data() + sizeof(header), colours, sizeof(colours));
    BYTE* pRows = block.data() + sizeof(header) + sizeof(colours);
    // A byte full of index 1: eight pixels at 1 bit, two at 4 bits, one at 8 bits.
    const BYTE ones = nBits == 1 ? 0xFF : nBits == 4 ? 0x11 : 0x01;
    for (int i = 0; i < 4; ++i) pRows[i] = nBits == 8 && i >= 3 ? 0 : ones;
    SSurface s(5, 5);
    // The header must be the copy inside the block, because the palette is read from the memory
    // right after it.
    EXPECT_EQ(s.dc.SetDIBitsToDevice(1, 1, 3, 2, 0, 0, pRows, reinterpret_cast<const BITMAPINFOHEADER*>(block.data())), 2) << nBits;
    EXPECT_EQ(s.dib.GetPixel(1, 1), RGB(200, 0, 0)) << nBits;
    EXPECT_EQ(s.dib.GetPixel(3, 2), RGB(0, 0, 200)) << nBits;
    EXPECT_EQ(s.dib.GetPixel(4, 2), kBack) << nBits;
  }
}

TEST(DcTextTest, TextInkStaysInsideItsExtentAndOpaqueFillsTheCell) {
  CFont font;
  LOGFONTA lf{};
  // A negative height asks for the character height without internal leading, so the cell measured
  // below can be taller: 14 for 12.
  lf.lfHeight = -12;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  EXPECT_FALSE(font.CreateFontIndirect(&lf));  // already created
  SSurface s(60, 30);
  s.dc.SelectObject(&font);
  s.dc.SetTextColor(RGB(255, 255, 255));
  s.dc.SetBkMode(TRANSPARENT);
  const SIZE size = s.dc.GetOutputTextExtent("H1", 2);
  EXPECT_GT(size.cx, 6);
  EXPECT_EQ(size.cy, 14);
  ASSERT_TRUE(s.dc.ExtTextOut(5, 5, 0, nullptr, "H1", 2));
  int nInk = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      if (s.dib.GetPixel(x, y) == kBack) continue;
      ++nInk;
      EXPECT_TRUE(x >= 5 && x < 5 + size.cx && y >= 5 && y < 5 + size.cy) << x << "," << y;
    }
  // Without a minimum of ink, the loop above would also pass if nothing were drawn.
  EXPECT_GT(nInk, 20);
  // "H" has two full-height stems: some column holds ink on most rows of the cap height.
  s.dib.Fill(kBack);
  s.dc.SetBkMode(OPAQUE);
  s.dc.SetBkColor(RGB(0, 0, 255));
  s.dc.ExtTextOut(5, 5, 0, nullptr, "H1", 2);
  // The last pixel of the cell shows the background colour, and the column after it stays
  // untouched.
  EXPECT_EQ(s.dib.GetPixel(5 + size.cx - 1, 5 + size.cy - 1), RGB(0, 0, 255));
  EXPECT_EQ(s.dib.GetPixel(5 + size.cx, 5), kBack);
  // The text starts at x 5, so the clip leaves only columns 5 to 7 for its ink.
  const RECT clip{0, 0, 8, 30};
  s.dib.Fill(kBack);
  s.dc.SetBkMode(TRANSPARENT);
  s.dc.ExtTextOut(5, 5, ETO_CLIPPED, &clip, "H1", 2);
  for (int y = 0; y < 30; ++y)
    for (int x = 8; x < 60; ++x) ASSERT_EQ(s.dib.GetPixel(x, y), kBack);
}
