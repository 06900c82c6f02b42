// What drawing takes from the heap, counted through a replaced operator new: a fill repeated on
// the same surface takes nothing, and a fill whose edges cannot be stored fails instead of
// drawing a wrong row. Also the two ways a solid colour reaches premultiplied pixels (a run of
// the colour, and a colour row through the over compositor) give the same bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "kgdi/CKGdiContext.h"
#include "kgdi/KEdgeTable.h"
#include "kgdi/VSpanReceiver.h"
#include "pixel/rowops/CKRowOp.h"

namespace {

// Armed by the tests below only; otherwise operator new is malloc.
long g_nAllocations = 0;
bool g_bRefuse = false;

void* Allocate(std::size_t size) {
  ++g_nAllocations;
  if (g_bRefuse) return nullptr;
  return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Counts the allocations of one call, or refuses every allocation during it.
template <typename F>
long AllocationsOf(F f, bool bRefuse = false) {
  g_nAllocations = 0;
  g_bRefuse = bRefuse;
  f();
  g_bRefuse = false;
  return g_nAllocations;
}

std::vector<std::uint8_t> Pixels(CKGdiContext& gc) {
  CRowIterator* pImage = gc.GetDibSurface()->GetImage();
  std::vector<std::uint8_t> out;
  for (int y = 0; y < pImage->GetHeight(); ++y) {
    std::uint8_t* p = nullptr;
    pImage->GetRow(&p, y);
    out.insert(out.end(), p, p + 4 * pImage->GetWidth());
    pImage->ReleaseRow(y);
  }
  return out;
}

void AddTriangles(CKGdiPathRef& path, int count, std::mt19937& rng, double size) {
  std::uniform_real_distribution<double> coord(0, size);
  for (int i = 0; i < count; ++i) {
    path.MoveTo({coord(rng), coord(rng)});
    path.LineTo({coord(rng), coord(rng)});
    path.LineTo({coord(rng), coord(rng)});
    path.ClosePath();
  }
}

TEST(DrawingMemory, FillsAllocateNothingAfterTheirFirstDraw) {
  struct SCase {
    const char* pszWhat;
    COLORREF colour;
    int evenOdd;
    bool bCurves;
  };
  const SCase cases[] = {{"translucent triangles", 0xC0336699, 0, false},
                         {"opaque triangles, even-odd", 0xFF336699, 1, false},
                         {"cubics and arcs", 0x80102030, 0, true}};
  for (const SCase& c : cases) {
    CKGdiContext gc(keFormatBGRxA);
    gc.SetBounds(0, 0, 512, 512, 1.0);
    gc.SetFillColor(c.colour);
    gc.SetEvenOddFill(c.evenOdd);
    CKGdiPathRef path;
    std::mt19937 rng(7);
    AddTriangles(path, 1000, rng, 512);
    if (c.bCurves) {
      path.Get()->MoveTo({10, 10}, nullptr);
      path.Get()->CubicTo({500, 0}, {0, 500}, {400, 400}, nullptr);
      path.Get()->ArcTo({100, 60}, 30, 1, 1, {20, 300}, nullptr);
      path.ClosePath();
    }
    ASSERT_TRUE(gc.FillPath(path));
    const std::vector<std::uint8_t> first = Pixels(gc);
    bool ok = false;
    EXPECT_EQ(0, AllocationsOf([&] { ok = gc.FillPath(path); })) << c.pszWhat;
    EXPECT_TRUE(ok);
    if (c.colour >> 24 != 0xFF) {
      EXPECT_NE(first, Pixels(gc)) << c.pszWhat << ": the second fill drew";
    }
  }
}

TEST(DrawingMemory, EdgesThatCannotBeStoredFailTheConversion) {
  // A table of its own starts with no room: refusing the heap, its first edge cannot be kept,
  // and the table answers 102 and renders nothing rather than a row without that edge.
  KEdgeTable* t = KNewEdgeTable(RECT{0, 0, 30, 30}, keFillEvenOdd, 1, false);
  ASSERT_NE(nullptr, t);
  bool bStored = true;
  AllocationsOf([&] { bStored = KAddEdge(t, {5, 0}, {5, 30}, t->rect); }, true);
  EXPECT_FALSE(bStored);
  EXPECT_EQ(102, t->nResult);
  struct : VSpanReceiver {
    void RenderSpan(int, int, int, int) override { ++runs; }
    int runs = 0;
  } runs;
  EXPECT_EQ(102, KRenderEdgeTable(t, &runs));
  EXPECT_EQ(0, runs.runs);
  KFreeEdgeTable(t);

  // Through a surface: a first fill of a triangle leaves the surface's arena room for a block
  // of outline points but for three edges. With the heap refusing, a zigzag of a few hundred
  // points fits that block, but its edges cannot be stored: the fill answers false and leaves
  // the pixels as they were.
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 200, 100, 1.0);
  gc.SetFillColor(0xFF0000FF);
  CKGdiPathRef triangle, zigzag;
  triangle.MoveTo({0, 10});
  triangle.LineTo({190, 80});
  triangle.LineTo({10, 90});
  triangle.ClosePath();
  zigzag.MoveTo({0, 10});
  for (int i = 1; i <= 400; ++i) zigzag.LineTo({i * 0.5, i % 2 ? 60.0 : 10.0});
  zigzag.LineTo({200, 90});
  zigzag.ClosePath();
  ASSERT_TRUE(gc.FillPath(triangle));
  const std::vector<std::uint8_t> before = Pixels(gc);
  bool ok = true;
  AllocationsOf([&] { ok = gc.FillPath(zigzag); }, true);
  EXPECT_FALSE(ok);
  EXPECT_EQ(before, Pixels(gc));
  EXPECT_TRUE(gc.FillPath(zigzag)) << "with the heap back the same fill draws";
  EXPECT_NE(before, Pixels(gc));
}

TEST(DrawingMemory, SolidRunsAndColourRowsGiveTheSameBytes) {
  std::mt19937 rng(19);
  for (COLORREF colour : {0xC0336699u, 0xFF336699u, 0x01FFFFFFu, 0x7F808080u}) {
    CKGdiContext runs(keFormatBGRxA), rows(keFormatBGRxA);
    CKRowOpBlend over(keBlendOver);
    for (CKGdiContext* gc : {&runs, &rows}) {
      gc->SetBounds(0, 0, 300, 200, 1.0);
      gc->SetFillColor(colour);
    }
    rows.GetSurface()->SetFillCompositor(&over);
    for (int i = 0; i < 20; ++i) {
      CKGdiPathRef path;
      AddTriangles(path, 3, rng, 300);
      const double r = 1 + 30 * std::abs(std::sin(i));
      path.Get()->MoveTo({150 + r, 100}, nullptr);
      path.Get()->ArcTo({r, r}, 0, 1, 1, {150 - r, 100}, nullptr);
      path.ClosePath();
      ASSERT_TRUE(runs.FillPath(path));
      ASSERT_TRUE(rows.FillPath(path));
    }
    EXPECT_EQ(Pixels(runs), Pixels(rows)) << std::hex << colour;
  }
}

}  // namespace
