#include <gtest/gtest.h>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGdiFont.h"
#include "kgdi/CKMask.h"
#include "kgdi/KPathFeed.h"
#include "kgdi/tests/PathTestUtil.h"
#include "pixel/CRowIterator.h"
#include "platform/Utf.h"

#include <algorithm>
#include <string_view>

namespace {

struct FontFixture : ::testing::Test {
  FontFixture() : font("Arial", 20) {}
  CKGdiFontRef font;
};

TEST_F(FontFixture, SpaceAdvancesWithoutOutline) {
  ASSERT_NE(nullptr, font.Get());
  const KGlyphMetrics* m = font.GetGlyphMetrics(' ');
  ASSERT_NE(nullptr, m);
  EXPECT_NEAR(20 * 0.278, m->advanceX, 0.01);
  EXPECT_EQ(nullptr, font.Get()->GetGlyphOutline(' '));
  EXPECT_NE(nullptr, font.Get()->GetGlyphOutline('A'));
}

TEST_F(FontFixture, ScaleChangeRebuildsAndSameScaleKeepsCache) {
  CKGdiFont* f = font.Get();
  CKGdiPath* before = f->GetGlyphOutline('A');
  f->SetScale(20.0000001);
  EXPECT_EQ(before, f->GetGlyphOutline('A'));
  const double space = f->GetGlyphMetrics(' ')->advanceX;
  f->SetScale(40);
  EXPECT_NEAR(2 * space, f->GetGlyphMetrics(' ')->advanceX, 1e-9);
  CKGdiPath* after = f->GetGlyphOutline('A');
  ASSERT_NE(nullptr, after);
  CKRect box;
  TIteratorPtr it = AdoptIterator(KMakePathIterator(after));
  KPathBounds(box, it.Get(), nullptr);
  EXPECT_LT(box.top, -25);  // above the baseline, cap height about 0.716 em
  EXPECT_NEAR(0, box.bottom, 0.01);
}

TEST_F(FontFixture, AdvancesNeedRoomAndBoundsFollowTheLayout) {
  CKPoint advances[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
  EXPECT_FALSE(font.Get()->GetGlyphAdvances(advances, 2, "abc"));
  EXPECT_EQ(-1, advances[0].x);
  EXPECT_FALSE(font.Get()->GetGlyphAdvances(advances, 3, ""));
  ASSERT_TRUE(font.Get()->GetGlyphAdvances(advances, 3, "abc"));
  EXPECT_GT(advances[2].x, 0);
  CKRect r;
  ASSERT_TRUE(font.Get()->GetTextBounds(r, "H"));
  const KGlyphMetrics* m = font.GetGlyphMetrics('H');
  EXPECT_DOUBLE_EQ(m->originX, r.left);
  EXPECT_DOUBLE_EQ(m->originY, r.top);
  EXPECT_DOUBLE_EQ(m->originX + m->advanceX, r.right);
  EXPECT_DOUBLE_EQ(r.top, r.bottom);  // horizontal text: zero height at the glyph top
  EXPECT_FALSE(font.Get()->GetTextBounds(r, ""));
}

// Text is UTF-8: each character is one glyph, looked up by its code point; a sequence cut off
// at the end of the text is one replacement character and nothing past the end is read.
TEST_F(FontFixture, OneGlyphPerUtf8Character) {
  CKGdiFont* f = font.Get();
  CKPoint advances[3] = {};
  EXPECT_FALSE(f->GetGlyphAdvances(advances, 2, "a\xC3\xA9\xCE\xA9"));  // a, é, Ω: three characters
  ASSERT_TRUE(f->GetGlyphAdvances(advances, 3, "a\xC3\xA9\xCE\xA9"));
  EXPECT_DOUBLE_EQ(f->GetGlyphMetrics(U'\u00E9')->advanceX, advances[1].x);
  EXPECT_DOUBLE_EQ(f->GetGlyphMetrics(U'\u03A9')->advanceX, advances[2].x);
  ASSERT_NE(nullptr, f->GetGlyphOutline(U'\u03A9'));
  EXPECT_NE(f->GetGlyphOutline(U'\u03A9'), f->GetGlyphOutline(0xA9));  // not its last byte
  const char cut[] = {'a', '\xCE', 0, 'X', 0};
  ASSERT_TRUE(f->GetGlyphAdvances(advances, 2, cut));
  EXPECT_DOUBLE_EQ(f->GetGlyphMetrics(0xFFFD)->advanceX, advances[1].x);
  CKRect whole, part;
  ASSERT_TRUE(f->GetTextBounds(whole, "\xCE\xA9"));
  EXPECT_NEAR(f->GetGlyphMetrics(U'\u03A9')->advanceX, whole.right - whole.left, 1e-9);
  ASSERT_TRUE(f->GetTextBounds(part, "a"));
  EXPECT_GT(part.right - part.left, 0);
}

TEST_F(FontFixture, DrawTextPaintsGlyphsAboveTheBaseline) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 60, 30, 1.0);
  EXPECT_TRUE(gc.DrawText("H", 2, 25));  // no font yet: nothing, success
  gc.SetFont(font);
  gc.SetFillColor(0xFF000000);
  gc.SetStroke(KNullBrushRef);
  EXPECT_TRUE(gc.DrawText("", 2, 25));
  EXPECT_TRUE(gc.DrawText("H H", 2, 25));
  CRowIterator* image = gc.GetDibSurface()->GetImage();
  auto alphaAt = [&](int x, int y) {
    std::uint8_t* p = nullptr;
    image->GetRow(&p, y, x, 1);
    const int a = p[3];
    image->ReleaseRow(y);
    return a;
  };
  // H: origin 0.08 em, stems 0.1 em wide, advance 0.72 em; the space advances 0.28 em.
  EXPECT_EQ(255, alphaAt(4, 15));   // the left stem of the first H
  EXPECT_EQ(0, alphaAt(4, 27));     // below the baseline
  EXPECT_EQ(0, alphaAt(19, 15));    // the space
  EXPECT_EQ(255, alphaAt(24, 15));  // the second H
  CKMask* pMask = font.Get()->GetGlyphFillMask('H');
  ASSERT_NE(nullptr, pMask);
  EXPECT_EQ(pMask, font.Get()->GetGlyphFillMask('H'));
  EXPECT_EQ(nullptr, font.Get()->GetGlyphFillMask(' '));
}

// The largest channel difference between the two contexts' images.
int WorstDifference(CKGdiContext& a, CKGdiContext& b) {
  CRowIterator* ia = a.GetDibSurface()->GetImage();
  CRowIterator* ib = b.GetDibSurface()->GetImage();
  int worst = 0;
  for (int y = 0; y < ia->GetHeight(); ++y) {
    std::uint8_t *pa = nullptr, *pb = nullptr;
    ia->GetRow(&pa, y, 0, ia->GetWidth());
    ib->GetRow(&pb, y, 0, ib->GetWidth());
    for (int i = 0; i < ia->GetWidth() * 4; ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
    ia->ReleaseRow(y);
    ib->ReleaseRow(y);
  }
  return worst;
}

// The outline way: every glyph filled from its outline, laid out as DrawText lays it out.
void FillOutlines(CKGdiContext& gc, CKGdiFont* pFont, const char* pszText, double x, double y) {
  double t[9] = {1, 0, x, 0, 1, y, 0, 0, 1};
  const std::string_view text = pszText;
  for (size_t i = 0; i < text.size();) {
    const char32_t code = KUtf8Next(text, i);
    if (CKGdiPath* pOutline = pFont->GetGlyphOutline(code)) gc.GetSurface()->FillPathObject(pOutline, t);
    t[2] += pFont->GetGlyphMetrics(code)->advanceX;
  }
}

struct SCachedCase {
  double size, x, y, scale;
  RECT clip;  // empty: none
};

// Glyphs drawn from the font's recorded edges cover what their outlines cover at the same
// place (a difference of 1 in 255 is allowed for rounding), at sizes, sub-pixel positions and
// device scales, when the clip cuts glyphs, when the second line reuses the first line's
// edges, and for a rotation (which never uses them).
TEST(GlyphEdgeCache, CachedGlyphsMatchTheirOutlines) {
  const SCachedCase cases[] = {
      {9, 3, 20, 1, {}},          {12, 3.25, 20.4, 1, {}},     {12, 2.73, 20.77, 1, {}},
      {17.3, 1.5, 30.1, 1, {}},   {24, 0.125, 40.5, 1, {}},     {40, 4.9, 50.33, 1, {}},
      {12, 3.4, 20.2, 1.7, {}},   {24, 3.4, 30.6, 1, {20, 14, 90, 36}},
  };
  const char* text = "Sorvale & Waxy quilt 0189";
  for (const SCachedCase& c : cases) {
    SCOPED_TRACE(c.size);
    CKGdiFontRef font("Arial", c.size);
    ASSERT_NE(nullptr, font.Get());
    CKGdiContext cached(keFormatBGRxA), outline(keFormatBGRxA);
    for (CKGdiContext* gc : {&cached, &outline}) {
      gc->SetBounds(0, 0, 420, 120, c.scale);
      if (c.clip.right > 0) gc->GetSurface()->SetClipRect(&c.clip);
      gc->SetFont(font);
      gc->SetFillColor(0xFF203040);
      gc->SetStroke(KNullBrushRef);
    }
    for (int line = 0; line < 2; ++line) {
      EXPECT_TRUE(cached.DrawText(text, c.x, c.y + line * c.size));
      FillOutlines(outline, font.Get(), text, c.x, c.y + line * c.size);
    }
    EXPECT_GT(font.Get()->GetEdgeCache().GetCount(), 0u);
    EXPECT_LE(WorstDifference(cached, outline), 1);
  }
  CKGdiFontRef font("Arial", 14);
  CKGdiContext cached(keFormatBGRxA), outline(keFormatBGRxA);
  const double rotation[9] = {0.8, -0.6, 30, 0.6, 0.8, 10, 0, 0, 1};
  for (CKGdiContext* gc : {&cached, &outline}) {
    gc->SetBounds(0, 0, 300, 200, 1);
    gc->GetSurface()->SetTransform(rotation);
    gc->SetFont(font);
    gc->SetFillColor(0xFF000000);
    gc->SetStroke(KNullBrushRef);
  }
  EXPECT_TRUE(cached.DrawText(text, 5, 40));
  FillOutlines(outline, font.Get(), text, 5, 40);
  EXPECT_EQ(0u, font.Get()->GetEdgeCache().GetCount());
  EXPECT_EQ(0, WorstDifference(cached, outline));
}

// The cache stays within its capacity however many glyph positions are drawn, drawing stays
// right while entries are dropped, and a scale change empties it.
TEST(GlyphEdgeCache, StaysUnderItsCapacity) {
  CKGdiFontRef font("Arial", 16);
  ASSERT_NE(nullptr, font.Get());
  CKGlyphEdgeCache& cache = font.Get()->GetEdgeCache();
  constexpr size_t kCap = 64 * 1024;
  cache.SetCapacity(kCap);
  CKGdiContext cached(keFormatBGRxA), outline(keFormatBGRxA);
  for (CKGdiContext* gc : {&cached, &outline}) {
    gc->SetBounds(0, 0, 400, 400, 1);
    gc->SetFont(font);
    gc->SetFillColor(0xFF000000);
    gc->SetStroke(KNullBrushRef);
  }
  size_t most = 0;
  for (int line = 0; line < 20; ++line) {
    const double y = 20 + line * 18.37;  // a new fraction of a pixel on every line
    EXPECT_TRUE(cached.DrawText("abcdefghijklmnopqrstuvwxyz", 4, y));
    FillOutlines(outline, font.Get(), "abcdefghijklmnopqrstuvwxyz", 4, y);
    EXPECT_LE(cache.GetBytes(), kCap);
    most = std::max(most, cache.GetCount());
  }
  EXPECT_GT(most, 10u);
  EXPECT_LT(cache.GetCount(), 20u * 26u);
  EXPECT_LE(WorstDifference(cached, outline), 1);
  cache.SetCapacity(0);
  EXPECT_EQ(0u, cache.GetCount());
  EXPECT_EQ(0u, cache.GetBytes());
  cache.SetCapacity(CKGlyphEdgeCache::kDefaultCapacity);
  EXPECT_TRUE(cached.DrawText("ab", 4, 20));
  EXPECT_EQ(2u, cache.GetCount());
  font.SetScale(17);
  EXPECT_EQ(0u, cache.GetCount());
}

}  // namespace
