#include <gtest/gtest.h>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGdiFont.h"
#include "kgdi/CKMask.h"
#include "kgdi/KPathFeed.h"
#include "kgdi/tests/PathTestUtil.h"
#include "pixel/CRowIterator.h"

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

}  // namespace
