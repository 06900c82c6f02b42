// The bounds of one render: how deep elements and references may nest, and how many elements
// may be drawn through references, with what the render draws and reports at each.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "kgdi/KOutlineBudget.h"
#include "render/tests/RenderTestSupport.h"
#include "svgdecode/core/CVectorRenderGuard.h"

using namespace render_test;

namespace {

class RenderLimitsTest : public RenderTest {};

// A blue square beside a chain of uses, each naming the one before, whose bottom is a red square.
std::string UseChain(int nLevels) {
  std::string body = "<defs><rect id='u0' x='50' width='10' height='10' fill='red'/>";
  for (int i = 1; i <= nLevels; ++i)
    body += "<use id='u" + std::to_string(i) + "' xlink:href='#u" + std::to_string(i - 1) + "'/>";
  body += "</defs><rect width='10' height='10' fill='blue'/><use xlink:href='#u" + std::to_string(nLevels) + "'/>";
  return Svg(body);
}

// Levels of ten uses each, each naming the level below, whose bottom is a square of the colour;
// then one use of the top level: 10^nLevels squares, all at one place.
std::string UseFan(int nLevels, const std::string& strColour) {
  std::string body = "<defs><rect id='l0' width='10' height='10' fill='" + strColour + "'/>";
  for (int n = 1; n <= nLevels; ++n) {
    body += "<g id='l" + std::to_string(n) + "'>";
    for (int k = 0; k < 10; ++k) body += "<use xlink:href='#l" + std::to_string(n - 1) + "'/>";
    body += "</g>";
  }
  return body + "</defs><use xlink:href='#l" + std::to_string(nLevels) + "'/>";
}

TEST_F(RenderLimitsTest, ReferenceDepthCountsWithElementDepth) {
  {
    SRendered r(UseChain(400), 100, 100);
    ASSERT_TRUE(r.document);
    EXPECT_EQ(0, CVectorRenderGuard::GetLimitsReached());
    EXPECT_EQ(255, RedAt(r.gc(), 55, 5)) << "a chain within the limit is drawn to its end";
  }
  {
    SRendered r(UseChain(10000), 100, 100);
    ASSERT_TRUE(r.document);
    EXPECT_EQ(CVectorRenderGuard::kLimitDepth, CVectorRenderGuard::GetLimitsReached());
    EXPECT_EQ(255, BlueAt(r.gc(), 5, 5)) << "what lies above the limit is drawn";
    EXPECT_EQ(0, AlphaAt(r.gc(), 55, 5));
  }
  // Groups nested in the document count with the references below them: 600 groups around a
  // chain of 600 uses pass the limit together.
  std::string open, close;
  for (int i = 0; i < 600; ++i) {
    open += "<g>";
    close += "</g>";
  }
  const std::string chain = UseChain(600);
  const size_t nAt = chain.find("<use xlink:href");
  SRendered r(chain.substr(0, nAt) + open + chain.substr(nAt, chain.size() - nAt - 6) + close + "</svg>", 100, 100);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(CVectorRenderGuard::kLimitDepth, CVectorRenderGuard::GetLimitsReached());
  EXPECT_EQ(0, AlphaAt(r.gc(), 55, 5));
}

// Ten levels of ten uses each would draw 10^10 squares: the render stops at its budget, keeps
// what it drew, and says so; the next render starts with a full budget.
TEST_F(RenderLimitsTest, FanOutStopsAtTheInstanceBudget) {
  SRendered r(Svg(UseFan(10, "blue")), 100, 100);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(CVectorRenderGuard::kLimitInstances, CVectorRenderGuard::GetLimitsReached());
  EXPECT_EQ(255, BlueAt(r.gc(), 5, 5));

  SRendered next(UseChain(3), 100, 100);
  EXPECT_EQ(0, CVectorRenderGuard::GetLimitsReached());
  EXPECT_EQ(255, RedAt(next.gc(), 55, 5));
}

// An feImage draws the element it names within the render's instance budget: 1100 filtered
// squares, each taking the picture of a group of 1000, stop the render at its budget.
TEST_F(RenderLimitsTest, FeImageCountsTowardTheInstanceBudget) {
  std::string body = "<defs><g id='many'>";
  for (int k = 0; k < 1000; ++k) body += "<rect width='1' height='1' fill='blue'/>";
  body += "</g><filter id='f' filterUnits='userSpaceOnUse' x='0' y='0' width='2' height='2'>"
          "<feImage xlink:href='#many'/></filter></defs>";
  for (int i = 0; i < 1100; ++i) body += "<rect width='1' height='1' filter='url(#f)'/>";
  SRendered r(Svg(body), 4, 4);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(CVectorRenderGuard::kLimitInstances, CVectorRenderGuard::GetLimitsReached());
}

// The budget lowered for one test, restored at its end.
struct SLoweredOutlineBudget {
  explicit SLoweredOutlineBudget(std::size_t nPoints) { KSetOutlineBudget(nPoints); }
  ~SLoweredOutlineBudget() { KSetOutlineBudget(0); }
};

// A path whose outline passes the budget is drawn as far as the budget goes, with no stray
// pixels past it, and the render reports it; within the budget the same path is drawn whole.
TEST_F(RenderLimitsTest, OutlineBudgetDrawsAPathInPart) {
  // One polyline zigzagging from left to right, stroked: the stroke ends where its polyline
  // meets the budget (a quarter of it: five points, four segments, here).
  std::string zigzag = "M0 10";
  for (int i = 1; i <= 10; ++i) zigzag += " L" + std::to_string(10 * i) + (i % 2 ? " 90" : " 10");
  const std::string stroked = Svg("<path d='" + zigzag + "' fill='none' stroke='blue' stroke-width='4'/>");
  // Ten squares as subpaths of one filled path: each takes six outline points (its start mark,
  // four corners, the way back to its start), so twenty-three points keep three of them and the
  // fourth up to its third corner, closed back to its start: a triangle.
  std::string squares;
  for (int i = 0; i < 10; ++i) squares += "M" + std::to_string(10 * i) + " 0 h8 v8 h-8 z ";
  const std::string filled = Svg("<path d='" + squares + "' fill='red'/>");
  {
    SRendered whole(stroked, 100, 100);
    ASSERT_TRUE(whole.document);
    EXPECT_EQ(0, CVectorRenderGuard::GetLimitsReached());
    EXPECT_EQ(255, BlueAt(whole.gc(), 95, 50)) << "the last segment is drawn";
    SRendered all(filled, 100, 100);
    EXPECT_EQ(0, CVectorRenderGuard::GetLimitsReached());
    EXPECT_EQ(255, RedAt(all.gc(), 94, 4));
  }
  SLoweredOutlineBudget lowered(23);
  {
    SRendered part(stroked, 100, 100);
    ASSERT_TRUE(part.document);
    EXPECT_EQ(CVectorRenderGuard::kLimitOutline, CVectorRenderGuard::GetLimitsReached());
    EXPECT_EQ(255, BlueAt(part.gc(), 5, 50)) << "the first segment is drawn";
    EXPECT_EQ(255, BlueAt(part.gc(), 35, 50)) << "the fourth segment is drawn";
    for (int x = 45; x < 100; ++x)
      for (int y = 0; y < 100; y += 5) ASSERT_EQ(0, AlphaAt(part.gc(), x, y)) << x << "," << y;
  }
  SRendered part(filled, 100, 100);
  ASSERT_TRUE(part.document);
  EXPECT_EQ(CVectorRenderGuard::kLimitOutline, CVectorRenderGuard::GetLimitsReached());
  for (const int x : {4, 14, 24}) EXPECT_EQ(255, RedAt(part.gc(), x, 4)) << x;
  EXPECT_EQ(255, RedAt(part.gc(), 37, 1)) << "the cut square's kept triangle";
  EXPECT_EQ(0, AlphaAt(part.gc(), 31, 7)) << "the cut square's corner left out";
  // Past the cut nothing is drawn, on the cut square's rows or anywhere else.
  for (int x = 40; x < 100; ++x)
    for (int y = 0; y < 100; y += 3) ASSERT_EQ(0, AlphaAt(part.gc(), x, y)) << x << "," << y;
  for (int y = 12; y < 100; ++y) ASSERT_EQ(0, AlphaAt(part.gc(), 20, y)) << y;
}

}  // namespace

// A render stopped part-way (its stop test says stop at its third question): inside a long
// filled outline, along a long stroked polyline, or inside a use fan (the square after it is not
// drawn). What was drawn before the stop stays, nothing after it is drawn, no limit is reported,
// and the test is not asked again once it said stop.
TEST_F(RenderLimitsTest, AStoppedRenderEndsInsideAnElementWithoutALimit) {
  // 10000 unit squares as subpaths of one path, row by row (six outline points each).
  std::string squares;
  for (int i = 0; i < 10000; ++i) squares += "M" + std::to_string(i % 100) + " " + std::to_string(i / 100) + " h1 v1 h-1 z";
  // One polyline of 40000 points zigzagging from left to right.
  std::string zigzag = "M0 10";
  for (int i = 1; i <= 40000; ++i) zigzag += " L" + std::to_string(i * 0.0025) + (i % 2 ? " 90" : " 10");
  const std::string fan = UseFan(4, "red") + "<rect x='50' width='10' height='10' fill='blue'/>";
  struct SCase {
    const char* pszCase;
    std::string text;
    int nQuestion;       // the one that says stop
    POINT drawn, after;  // a pixel drawn before the stop, one left out after it
  } cases[] = {
      {"filled outline", Svg("<path d='" + squares + "' fill='blue'/>"), 3, {50, 2}, {50, 97}},
      {"stroked polyline", Svg("<path d='" + zigzag + "' fill='none' stroke='blue'/>"), 3, {5, 50}, {95, 50}},
      {"use fan", Svg(fan), 20, {5, 5}, {55, 5}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszCase);
    {
      SRendered whole(c.text, 100, 100);
      ASSERT_TRUE(whole.document);
      EXPECT_NE(0, AlphaAt(whole.gc(), c.after.x, c.after.y)) << "drawn when the render runs to its end";
    }
    int nAsked = 0;
    CKRenderStopScope stop([&] { return ++nAsked >= c.nQuestion; });
    SRendered part(c.text, 100, 100);
    ASSERT_TRUE(part.document);
    EXPECT_TRUE(stop.IsStopped());
    EXPECT_EQ(nAsked, c.nQuestion);
    EXPECT_EQ(0, CVectorRenderGuard::GetLimitsReached());
    EXPECT_FALSE(KTakeOutlineBudgetReached());
    EXPECT_NE(0, AlphaAt(part.gc(), c.drawn.x, c.drawn.y));
    EXPECT_EQ(0, AlphaAt(part.gc(), c.after.x, c.after.y));
  }
}
