// The software device context: line, curve, rectangle and ellipse pixels, the raster modes,
// the path bracket, the device origin, clipping far outside the surface, object selection
// and creation failure, and the keyboard table.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyState.h"
#include "platform/dc/CDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

std::vector<DWORD> Snapshot(const CDib32& dib) {
  return std::vector<DWORD>(dib.GetBits(), dib.GetBits() + static_cast<size_t>(dib.GetWidth()) * dib.GetHeight());
}

// The pixels that differ from the background.
std::set<std::pair<int, int>> Painted(const CDib32& dib, COLORREF crBackground = kWhite) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x)
      if (dib.GetPixel(x, y) != crBackground) out.insert({x, y});
  return out;
}

// A text picture of the surface, '#' for a painted pixel, one row per line.
std::string Picture(const CDib32& dib, COLORREF crBackground = kWhite) {
  std::string s;
  for (int y = 0; y < dib.GetHeight(); ++y) {
    for (int x = 0; x < dib.GetWidth(); ++x) s += dib.GetPixel(x, y) == crBackground ? '.' : '#';
    s += '\n';
  }
  return s;
}

class DeviceContext : public ::testing::Test {
 protected:
  void SetUp() override { Make(16, 16); }
  void Make(int w, int h) {
    ASSERT_EQ(0, dib.Create(w, h));
    dib.Fill(kWhite);
  }
  CDib32 dib;
};

TEST_F(DeviceContext, LinesLeaveOutTheirEndPixel) {
  CDC dc(&dib);
  dc.MoveTo(1, 1);
  EXPECT_TRUE(dc.LineTo(5, 1));
  dc.LineTo(5, 4);
  EXPECT_EQ(5, dc.GetCurrentPosition().x);
  EXPECT_EQ(4, dc.GetCurrentPosition().y);
  std::set<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
  EXPECT_EQ(expected, Painted(dib));
  EXPECT_EQ(kBlack, dib.GetPixel(2, 1));

  // A diagonal takes one pixel per step of its longer axis.
  Make(16, 16);
  CDC dc2(&dib);
  dc2.MoveTo(0, 0);
  dc2.LineTo(8, 4);
  EXPECT_EQ(8u, Painted(dib).size());
  for (const auto& p : Painted(dib)) EXPECT_NEAR(p.second, p.first / 2.0, 0.5);
  // A line of no length draws nothing.
  Make(16, 16);
  CDC dc3(&dib);
  dc3.MoveTo(3, 3);
  dc3.LineTo(3, 3);
  EXPECT_TRUE(Painted(dib).empty());
}

TEST_F(DeviceContext, RasterModesCombineThePenWithThePixel) {
  CPen pen;
  ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, RGB(0x1F, 0x1F, 0x1F)));
  CDC dc(&dib);
  ASSERT_NE(nullptr, dc.SelectObject(&pen));
  EXPECT_EQ(&pen, dc.GetCurrentPen());
  struct SCase {
    int nMode;
    COLORREF crBefore, crAfter;
  } cases[] = {
      {R2_COPYPEN, kWhite, RGB(0x1F, 0x1F, 0x1F)},
      {R2_NOT, RGB(0x10, 0x20, 0x30), RGB(0xEF, 0xDF, 0xCF)},
      {R2_XORPEN, RGB(0x10, 0x20, 0x30), RGB(0x0F, 0x3F, 0x2F)},
      {R2_NOTXORPEN, kWhite, RGB(0x1F, 0x1F, 0x1F)},
      {R2_NOTXORPEN, RGB(0x1F, 0x1F, 0x1F), kWhite},
  };
  for (const SCase& c : cases) {
    dib.Fill(c.crBefore);
    dib.GetBits()[0] |= 0xAB000000;  // the unused byte is never touched
    dc.SetROP2(c.nMode);
    dc.MoveTo(0, 0);
    dc.LineTo(1, 0);
    EXPECT_EQ(c.crAfter, dib.GetPixel(0, 0)) << c.nMode;
    EXPECT_EQ(0xAB000000u, dib.GetBits()[0] & 0xFF000000u) << c.nMode;
    EXPECT_EQ(c.crBefore, dib.GetPixel(1, 0)) << c.nMode;
  }
  EXPECT_EQ(R2_NOTXORPEN, dc.GetROP2());
  EXPECT_EQ(0, dc.SetROP2(3));  // modes not drawn here are refused
  EXPECT_EQ(R2_NOTXORPEN, dc.GetROP2());
  dc.SelectStockObject(BLACK_PEN);
}

TEST_F(DeviceContext, RectanglesAndEllipsesAreOutlinedAndFilled) {
  CDC dc(&dib);
  CBrush brush;
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(255, 0, 0)));
  CBrush* pOld = dc.SelectObject(&brush);
  EXPECT_EQ(KGetStockObject(WHITE_BRUSH), pOld);
  dc.Rectangle(2, 2, 7, 6);  // right and bottom exclusive
  EXPECT_EQ(
      "................\n"
      "................\n"
      "..#####.........\n"
      "..#####.........\n"
      "..#####.........\n"
      "..#####.........\n"
      "................\n",
      Picture(dib).substr(0, 17 * 7));
  EXPECT_EQ(kBlack, dib.GetPixel(2, 2));
  EXPECT_EQ(RGB(255, 0, 0), dib.GetPixel(3, 3));
  EXPECT_EQ(kBlack, dib.GetPixel(6, 5));

  // A hollow brush leaves the inside alone.
  Make(16, 16);
  dc.SelectStockObject(HOLLOW_BRUSH);
  dc.Rectangle(6, 2, 2, 6);  // corners in either order
  EXPECT_EQ(12u, Painted(dib).size());
  EXPECT_EQ(kWhite, dib.GetPixel(3, 3));

  // An ellipse fits its box, is symmetric and closes its outline.
  Make(16, 16);
  dc.SelectObject(&brush);
  dc.Ellipse(4, 4, 12, 12);
  std::set<std::pair<int, int>> outline, fill;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const COLORREF cr = dib.GetPixel(x, y);
      if (cr == kBlack) outline.insert({x, y});
      if (cr == RGB(255, 0, 0)) fill.insert({x, y});
    }
  }
  for (const auto& p : outline) {
    EXPECT_TRUE(p.first >= 4 && p.first <= 11 && p.second >= 4 && p.second <= 11);
    EXPECT_TRUE(outline.count({15 - p.first, p.second}) && outline.count({p.first, 15 - p.second}));
  }
  EXPECT_TRUE(outline.count({4, 7}) && outline.count({11, 8}) && outline.count({7, 4}) && outline.count({8, 11}));
  EXPECT_FALSE(outline.count({4, 4}));  // the corners are outside
  EXPECT_TRUE(fill.count({7, 7}));
  // Every filled pixel is enclosed: its four neighbours are painted.
  for (const auto& p : fill)
    for (auto d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      EXPECT_NE(kWhite, dib.GetPixel(p.first + d.first, p.second + d.second));
  dc.SelectObject(pOld);
}

TEST_F(DeviceContext, PathsDrawNothingUntilStrokedAndTouchEachPixelOnce) {
  CDC dc(&dib);
  dc.SetROP2(R2_XORPEN);
  CPen pen;
  ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, kWhite));
  dc.SelectObject(&pen);
  EXPECT_FALSE(dc.StrokePath());  // no path yet
  ASSERT_TRUE(dc.BeginPath());
  // Two crossing lines and a closed square: the crossing and the corners are inverted once.
  dc.MoveTo(0, 0);
  dc.LineTo(8, 8);
  dc.MoveTo(8, 0);
  dc.LineTo(0, 8);
  dc.Rectangle(10, 10, 14, 14);
  EXPECT_FALSE(dc.Ellipse(0, 0, 4, 4));  // ellipses are not recorded
  EXPECT_EQ(kWhite, dib.GetPixel(0, 0));
  ASSERT_TRUE(dc.EndPath());
  EXPECT_FALSE(dc.WidenPath());  // one-pixel pens do not widen; the path stays
  ASSERT_TRUE(dc.StrokePath());
  EXPECT_EQ(kBlack, dib.GetPixel(4, 4));
  EXPECT_EQ(kBlack, dib.GetPixel(0, 0));
  EXPECT_EQ(kWhite, dib.GetPixel(8, 8));  // open figures leave out their last point
  for (auto p : {std::pair{10, 10}, std::pair{13, 10}, std::pair{13, 13}, std::pair{10, 13}, std::pair{11, 13}})
    EXPECT_EQ(kBlack, dib.GetPixel(p.first, p.second));
  EXPECT_EQ(kWhite, dib.GetPixel(11, 11));
  EXPECT_FALSE(dc.StrokePath());  // the path is gone
  dc.SelectStockObject(BLACK_PEN);
}

TEST_F(DeviceContext, BeziersPassThroughTheirEnds) {
  CDC dc(&dib);
  dc.MoveTo(1, 14);
  const POINT pts[3] = {{1, 1}, {14, 1}, {14, 14}};
  ASSERT_TRUE(dc.PolyBezierTo(pts, 3));
  EXPECT_EQ(14, dc.GetCurrentPosition().x);
  EXPECT_FALSE(dc.PolyBezierTo(pts, 2));
  const auto painted = Painted(dib);
  EXPECT_TRUE(painted.count({1, 14}));
  EXPECT_FALSE(painted.count({14, 14}));
  EXPECT_TRUE(painted.count({14, 13}) || painted.count({13, 13}));
  EXPECT_TRUE(painted.count({7, 4}) || painted.count({8, 4}));  // the top of the arch
  EXPECT_FALSE(painted.count({7, 1}));                          // never the control points
  // A straight cubic (controls on the ends) paints the line's pixels.
  Make(16, 16);
  dc.MoveTo(0, 3);
  const POINT flat[3] = {{0, 3}, {12, 9}, {12, 9}};
  dc.PolyBezierTo(flat, 3);
  const auto curve = Painted(dib);
  Make(16, 16);
  dc.MoveTo(0, 3);
  dc.LineTo(12, 9);
  EXPECT_EQ(Painted(dib), curve);
  // PolyBezier neither uses nor moves the current position.
  const POINT four[4] = {{2, 2}, {2, 2}, {6, 2}, {6, 2}};
  dc.MoveTo(9, 9);
  ASSERT_TRUE(dc.PolyBezier(four, 4));
  EXPECT_EQ(9, dc.GetCurrentPosition().x);
  EXPECT_FALSE(dc.PolyBezier(four, 3));
}

TEST_F(DeviceContext, EveryFigureTwiceInAnInvertingModeRestoresThePixels) {
  Make(48, 40);
  std::mt19937 rng(7);
  for (int i = 0; i < 48 * 40; ++i) dib.GetBits()[i] = rng() & 0x00FFFFFF;
  const std::vector<DWORD> before = Snapshot(dib);
  CDC dc(&dib);
  CPen pen;
  ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, RGB(0x1F, 0x1F, 0x1F)));
  CBrush brush;
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(0x40, 0x80, 0xC0)));
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  dc.SetViewportOrg(3, -2);
  auto figures = [&](std::mt19937 r, bool bPath) {
    std::uniform_int_distribution<int> coord(-10, 55);
    if (bPath) dc.BeginPath();
    for (int k = 0; k < 12; ++k) {
      const POINT p[4] = {{coord(r), coord(r)}, {coord(r), coord(r)}, {coord(r), coord(r)}, {coord(r), coord(r)}};
      switch (k % 4) {
        case 0: dc.MoveTo(p[0]); dc.LineTo(p[1]); dc.LineTo(p[2]); break;
        case 1: dc.PolyBezierTo(p, 3); break;
        case 2: dc.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
        default: if (!bPath) dc.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y); dc.PolyBezier(p, 4); break;
      }
    }
    if (bPath) {
      dc.EndPath();
      dc.StrokePath();
    }
  };
  for (int nMode : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
    for (bool bPath : {false, true}) {
      dc.SetROP2(nMode);
      dc.MoveTo(0, 0);
      figures(std::mt19937(nMode * 10 + bPath), bPath);
      EXPECT_NE(before, Snapshot(dib)) << nMode << bPath;
      dc.MoveTo(0, 0);
      figures(std::mt19937(nMode * 10 + bPath), bPath);
      EXPECT_EQ(before, Snapshot(dib)) << nMode << bPath;
    }
  }
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(DeviceContext, TheOriginShiftsAndTheSurfaceClipsWithoutChangingPixels) {
  // The same lines and curve on a large surface and, shifted, on a small window of it.
  CDib32 big;
  ASSERT_EQ(0, big.Create(200, 200));
  big.Fill(kWhite);
  Make(40, 30);
  auto draw = [](CDC& dc) {
    dc.MoveTo(5, 190);
    dc.LineTo(190, 7);
    dc.LineTo(37, 101);
    const POINT pts[3] = {{180, 20}, {20, 20}, {150, 150}};
    dc.PolyBezierTo(pts, 3);
  };
  CDC dcBig(&big);
  draw(dcBig);
  CDC dcSmall(&dib);
  EXPECT_EQ(0, dcSmall.SetViewportOrg(-90, -60).x);
  draw(dcSmall);
  bool bAny = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      EXPECT_EQ(big.GetPixel(x + 90, y + 60), dib.GetPixel(x, y)) << x << "," << y;
      bAny |= dib.GetPixel(x, y) != kWhite;
    }
  }
  EXPECT_TRUE(bAny);
  EXPECT_EQ(dib.GetPixel(0, 0), dcSmall.GetPixel(90, 60));
  EXPECT_EQ(CLR_INVALID, dcSmall.GetPixel(0, 0));

  // Lines and curves far outside cost nothing and keep their visible pixels.
  Make(16, 16);
  CDC dc(&dib);
  dc.MoveTo(-2000000000, 5);
  dc.LineTo(2000000000, 5);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(kBlack, dib.GetPixel(x, 5));
  dc.MoveTo(-2000000000, -2000000000);
  const POINT far[3] = {{2000000000, -2000000000}, {2000000000, -100}, {-2000000000, -100}};
  dc.PolyBezierTo(far, 3);
  EXPECT_EQ(16u, Painted(dib).size()) << "the far curve misses the surface";
}

TEST_F(DeviceContext, ObjectsFailToCreateOnceTheQuotaIsUsedUp) {
  const int nQuota = KGetGdiObjectQuota();
  CPen held;
  ASSERT_TRUE(held.CreatePen(PS_SOLID, 0, kBlack));
  EXPECT_FALSE(held.CreatePen(PS_SOLID, 0, kBlack));  // already created
  KSetGdiObjectQuota(KGetGdiObjectCount());
  CPen pen;
  CBrush brush;
  EXPECT_FALSE(pen.CreatePen(PS_SOLID, 0, kBlack));
  EXPECT_FALSE(brush.CreateSolidBrush(kBlack));
  EXPECT_TRUE(held.DeleteObject());  // a freed slot can be used again
  EXPECT_TRUE(brush.CreateSolidBrush(kBlack));
  KSetGdiObjectQuota(nQuota);
  EXPECT_FALSE(pen.CreatePen(PS_SOLID, 2, kBlack));  // wider pens are not drawn here
  EXPECT_FALSE(pen.CreatePen(2, 0, kBlack));
  // An object never created cannot be selected; stock objects can.
  CDC dc(&dib);
  EXPECT_EQ(nullptr, dc.SelectObject(&pen));
  EXPECT_EQ(KGetStockObject(BLACK_PEN), dc.GetCurrentPen());
  EXPECT_EQ(nullptr, KGetStockObject(99));
  EXPECT_FALSE(static_cast<CGdiObject*>(dc.GetCurrentPen())->DeleteObject());
}

TEST(DeviceContextSurface, SizesAreCheckedAndRowsRunTopDown) {
  CDib32 dib;
  EXPECT_EQ(101, dib.Create(0, 5));
  EXPECT_EQ(101, dib.Create(70000, 70000));
  EXPECT_TRUE(dib.IsEmpty());
  CDC dc(&dib);
  dc.LineTo(3, 3);  // no surface: nothing to draw into
  EXPECT_EQ(CLR_INVALID, dc.GetPixel(0, 0));
  ASSERT_EQ(0, dib.Create(3, 2));
  EXPECT_EQ(-2, dib.GetHeader().biHeight);
  EXPECT_EQ(32, dib.GetHeader().biBitCount);
  EXPECT_EQ(kBlack, dib.GetPixel(2, 1));
  dib.GetRow(1)[2] = 0x00112233;
  EXPECT_EQ(RGB(0x11, 0x22, 0x33), dib.GetPixel(2, 1));
  EXPECT_EQ(CLR_INVALID, dib.GetPixel(3, 0));
  EXPECT_EQ(nullptr, dib.GetRow(2));
}

TEST(KeyState, KeysReadAsSet) {
  EXPECT_EQ(0, GetKeyState(VK_TAB));
  KSetKeyState(VK_TAB, true);
  EXPECT_LT(GetKeyState(VK_TAB), 0);
  EXPECT_EQ(0, GetKeyState(VK_SHIFT));
  KSetKeyState(VK_TAB, false);
  EXPECT_EQ(0, GetKeyState(VK_TAB));
  KSetKeyState(300, true);
  EXPECT_EQ(0, GetKeyState(300));
}

}  // namespace

namespace {

TEST(DeviceContextPolygon, FillsInsideOutlinesEdgesAndUndoesItselfInXorMode) {
  CDib32 dib;
  ASSERT_EQ(dib.Create(12, 10), 0);
  dib.Fill(kWhite);
  CDC dc(&dib);
  CBrush brush;
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, 0, 255)));
  CPen pen;
  ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  dc.SelectObject(&brush);
  dc.SelectObject(&pen);
  // A downward triangle: flat top from x 1 to 9 at y 1, tip at (5, 5).
  const POINT tri[] = {{1, 1}, {9, 1}, {5, 5}};
  EXPECT_TRUE(dc.Polygon(tri, 3));
  EXPECT_EQ(dib.GetPixel(1, 1), RGB(255, 0, 0));  // a corner: pen
  EXPECT_EQ(dib.GetPixel(5, 1), RGB(255, 0, 0));  // the top edge: pen
  EXPECT_EQ(dib.GetPixel(5, 3), RGB(0, 0, 255));  // inside: brush
  EXPECT_EQ(dib.GetPixel(5, 5), RGB(255, 0, 0));  // the tip
  EXPECT_EQ(dib.GetPixel(0, 3), kWhite);
  EXPECT_EQ(dib.GetPixel(9, 4), kWhite);
  EXPECT_EQ(dib.GetPixel(5, 6), kWhite);

  dib.Fill(kWhite);
  const std::vector<DWORD> before = Snapshot(dib);
  dc.SetROP2(R2_XORPEN);
  const POINT diamond[] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  dc.Polygon(diamond, 4);
  EXPECT_NE(Snapshot(dib), before);
  dc.Polygon(diamond, 4);
  EXPECT_EQ(Snapshot(dib), before);

  EXPECT_FALSE(dc.Polygon(tri, 1));
  EXPECT_FALSE(dc.Polygon(nullptr, 3));
}

}  // namespace

TEST(DeviceContextWidePens, InsideFramePensStayInsideTheBoxAndArcsSplitTheOutline) {
  CDib32 dib;
  ASSERT_EQ(0, dib.Create(20, 20));
  CPen pen;
  EXPECT_FALSE(pen.CreatePen(PS_INSIDEFRAME, 4, kBlack));
  ASSERT_TRUE(pen.CreatePen(PS_INSIDEFRAME, 3, kBlack));
  EXPECT_EQ(3, pen.GetWidth());
  CBrush brush;
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(255, 0, 0)));

  // A 3-pixel outline of a rectangle is three pixels deep, inside the box.
  dib.Fill(kWhite);
  CDC dc(&dib);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  dc.Rectangle(2, 2, 12, 10);
  EXPECT_EQ("..###....###........", [&] {
    std::string s;
    for (int x = 0; x < 20; ++x) s += dib.GetPixel(x, 5) == kBlack ? '#' : '.';
    return s;
  }());
  EXPECT_EQ(RGB(255, 0, 0), dib.GetPixel(5, 5));
  EXPECT_EQ(kWhite, dib.GetPixel(12, 5));

  // Ellipse: the middle row has three pen pixels at either end, all within the box.
  dib.Fill(kWhite);
  dc.Ellipse(2, 2, 18, 18);
  int nLeft = 0;
  for (int x = 2; x < 18 && dib.GetPixel(x, 10) == kBlack; ++x) ++nLeft;
  EXPECT_EQ(3, nLeft);
  for (const auto& p : Painted(dib)) EXPECT_TRUE(p.first >= 2 && p.first < 18 && p.second >= 2 && p.second < 18);

  // The two halves of the rim drawn as arcs make the ellipse's outline, each pixel once.
  dib.Fill(kWhite);
  dc.SelectStockObject(HOLLOW_BRUSH);
  dc.Ellipse(2, 2, 18, 18);
  const std::set<std::pair<int, int>> outline = Painted(dib);
  dib.Fill(kWhite);
  dc.Arc(2, 2, 18, 18, 18, 2, 2, 18);  // top-right to bottom-left, counter-clockwise: upper left
  const std::set<std::pair<int, int>> upper = Painted(dib);
  EXPECT_TRUE(upper.count({2, 9}) && upper.count({9, 2}));     // left and top
  EXPECT_FALSE(upper.count({17, 10}) || upper.count({10, 17}));  // right and bottom
  dib.Fill(kWhite);
  dc.Arc(2, 2, 18, 18, 2, 18, 18, 2);  // bottom-left to top-right: the lower right half
  const std::set<std::pair<int, int>> lower = Painted(dib);
  // Together the halves make the outline; they share pixels only on the dividing diagonal.
  std::set<std::pair<int, int>> both = upper;
  both.insert(lower.begin(), lower.end());
  EXPECT_EQ(outline, both);
  for (const auto& p : upper) {
    if (lower.count(p)) {
      EXPECT_EQ(19, p.first + p.second) << p.first << "," << p.second;
    }
  }
  EXPECT_TRUE(dc.BeginPath());
  EXPECT_FALSE(dc.Arc(2, 2, 18, 18, 18, 2, 2, 18));
  dc.AbortPath();

  // A 2-pixel line is two pixels thick.
  dib.Fill(kWhite);
  CPen pen2;
  ASSERT_TRUE(pen2.CreatePen(PS_INSIDEFRAME, 2, kBlack));
  dc.SelectObject(&pen2);
  dc.MoveTo(3, 5);
  dc.LineTo(13, 5);
  // The ten pixels of the line (3..12), each covering itself and the pixels right and below.
  EXPECT_EQ(22u, Painted(dib).size());
  EXPECT_EQ(kBlack, dib.GetPixel(3, 6));
  EXPECT_EQ(kBlack, dib.GetPixel(13, 6));
  EXPECT_EQ(kWhite, dib.GetPixel(3, 7));
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
}
