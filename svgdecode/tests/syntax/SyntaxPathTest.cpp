// Path data: commands into node lists, implicit repetition, relative first moveto, separators,
// arc flags, reflection of control points, and the texts that are refused whole.

#include <cmath>
#include <string>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/nodes/CDPolylineNode.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/syntax/CVectorDAttribute.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorDValue.h"

namespace syntax_test {
namespace SyntaxPathTest_cpp {
namespace {

constexpr int kPathKind = 70;

struct SNode {
  double x, y;
  int nType;
};

class SyntaxPath : public SyntaxTest {
 protected:
  // The nodes of the parsed path; fails the test when the text is refused.
  CVectorNodeCollection* Parse(const char* pszText) {
    m_parsed = ParseAttribute(kPathKind, "d", pszText);
    EXPECT_EQ(m_parsed.nResult, 0) << pszText;
    m_path.QueryFrom(m_parsed.value.Get());
    EXPECT_TRUE(m_path) << pszText;
    return m_path ? m_path->GetNodes() : nullptr;
  }

  static void ExpectNodes(const CVectorNodeCollection* pNodes, const std::vector<SNode>& expected,
                          const char* pszText) {
    ASSERT_NE(pNodes, nullptr) << pszText;
    ASSERT_EQ(pNodes->GetCount(), static_cast<int>(expected.size())) << pszText;
    for (size_t i = 0; i < expected.size(); ++i) {
      const CDPolylineNode* pNode = pNodes->GetNode(static_cast<int>(i));
      EXPECT_NEAR(pNode->m_ptAnchor.x, expected[i].x, 1e-9) << pszText << " node " << i;
      EXPECT_NEAR(pNode->m_ptAnchor.y, expected[i].y, 1e-9) << pszText << " node " << i;
      EXPECT_EQ(pNode->m_nType, expected[i].nType) << pszText << " node " << i;
    }
  }

  static void ExpectPoint(const CKPoint& pt, double x, double y, const char* pszWhat) {
    EXPECT_NEAR(pt.x, x, 1e-9) << pszWhat;
    EXPECT_NEAR(pt.y, y, 1e-9) << pszWhat;
  }

  SParsed m_parsed;
  TComPtr<VIVectorDValue> m_path;
};

TEST_F(SyntaxPath, CommandsBecomeNodes) {
  struct SCase {
    const char* pszText;
    std::vector<SNode> nodes;
  };
  const SCase cases[] = {
      // Pairs after a moveto are linetos; after m relative linetos, the first m itself absolute.
      {"M 10 20 30 40 50 60", {{10, 20, 0}, {30, 40, 2}, {50, 60, 2}}},
      {"m 10 20 5 5", {{10, 20, 0}, {15, 25, 2}}},
      {"m 10 20 m 5 5", {{10, 20, 0}, {15, 25, 0}}},
      // A sign starts a new number; runs of commas and white space separate.
      {"M0,0L10-20", {{0, 0, 0}, {10, -20, 2}}},
      {"M0,,0 L 1,,,2\t\n3 4", {{0, 0, 0}, {1, 2, 2}, {3, 4, 2}}},
      // A point starts a new number after a number that has one.
      {"M 0 0 L 1.5.5 2 3", {{0, 0, 0}, {1.5, 0.5, 2}, {2, 3, 2}}},
      {"M.5.5.5.5", {{0.5, 0.5, 0}, {0.5, 0.5, 2}}},
      {"M 1e1 2E-1 L -1.5e+1 .25", {{10, 0.2, 0}, {-15, 0.25, 2}}},
      {"M 10 10 H 20 V 30 h -5 v -5", {{10, 10, 0}, {20, 10, 2}, {20, 30, 2}, {15, 30, 2}, {15, 25, 2}}},
      // Text before the first command letter is dropped.
      {"## M 0 0 L 1 1", {{0, 0, 0}, {1, 1, 2}}},
      // So is text after a closepath.
      {"M 0 0 L 5 5 Z 5, ## M 1 1", {{0, 0, 0}, {5, 5, 2}, {1, 1, 0}}},
      // A command after a close starts a new subpath at the start of the closed one, however
      // often it closes, in the second subpath as in the first, and after a close that folds a
      // last node lying on the start into it.
      {"M 10 10 l 5 0 z l 0 5 z l 1 1 M 20 20 l 1 0 z l 0 1 z v 2",
       {{10, 10, 0}, {15, 10, 2}, {10, 10, 0}, {10, 15, 2}, {10, 10, 0}, {11, 11, 2},
        {20, 20, 0}, {21, 20, 2}, {20, 20, 0}, {20, 21, 2}, {20, 20, 0}, {20, 22, 2}}},
      {"M 0 0 L 5 0 L 0 0 z l 1 1 z l 2 2 L 0 0 z h 3",
       {{0, 0, 0}, {5, 0, 2}, {0, 0, 0}, {1, 1, 2}, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {3, 0, 2}}},
      // A path that begins with a line: its first node is the start the closes go back to.
      {"L 1 1 l 1 0 z l 0 1 z h 2", {{1, 1, 2}, {2, 1, 2}, {1, 1, 0}, {1, 2, 2}, {1, 1, 0}, {3, 1, 2}}},
      // Two closes in a row start nothing; a moveto after a close is the only start.
      {"M 1 1 l 1 0 z z m 1 1 l 1 0", {{1, 1, 0}, {2, 1, 2}, {2, 2, 0}, {3, 2, 2}}},
  };
  for (const SCase& c : cases) ExpectNodes(Parse(c.pszText), c.nodes, c.pszText);
}

TEST_F(SyntaxPath, ClosePathClosesTheSubpathInEitherCase) {
  for (const char* pszText : {"M 0 0 L 10 10 L 0 10 z", "M 0 0 L 10 10 L 0 10 Z"}) {
    CVectorNodeCollection* pNodes = Parse(pszText);
    ASSERT_NE(pNodes, nullptr);
    EXPECT_TRUE(pNodes->GetLastNode()->m_nFlags & kNodeClosesSubpath) << pszText;
  }
  // A moveto after a close starts a new subpath.
  CVectorNodeCollection* pNodes = Parse("M 0 0 L 10 0 Z M 20 20 L 30 30");
  ASSERT_NE(pNodes, nullptr);
  ExpectNodes(pNodes, {{0, 0, 0}, {10, 0, 2}, {20, 20, 0}, {30, 30, 2}}, "two subpaths");
  EXPECT_TRUE(pNodes->GetNode(1)->m_nFlags & kNodeClosesSubpath);
  EXPECT_FALSE(pNodes->GetNode(3)->m_nFlags & kNodeClosesSubpath);
}

// A curve right after a close starts at the closed subpath's start: the closing node keeps its
// straight handle, the curve's first control point goes to the new start.
TEST_F(SyntaxPath, ACurveAfterACloseStartsANewSubpath) {
  for (const char* pszText : {"M10 10 L50 10 L50 50 z C 30 0 60 0 90 90", "M10 10 L50 10 L50 50 z c 20 -10 50 -10 80 80",
                              "M10 10 L50 10 L50 50 Z S 60 0 90 90"}) {
    CVectorNodeCollection* pNodes = Parse(pszText);
    ExpectNodes(pNodes, {{10, 10, 0}, {50, 10, 2}, {50, 50, 2}, {10, 10, 0}, {90, 90, 2}}, pszText);
    if (!pNodes || pNodes->GetCount() != 5) continue;
    EXPECT_TRUE(pNodes->GetNode(2)->m_nFlags & kNodeClosesSubpath) << pszText;
    ExpectPoint(pNodes->GetNode(2)->m_ptOutgoing, 50, 50, pszText);
    ExpectPoint(pNodes->GetNode(4)->m_ptIncoming, 60, 0, pszText);
  }
  CVectorNodeCollection* pNodes = Parse("M10 10 L50 10 L50 50 z C 30 0 60 0 90 90");
  ASSERT_NE(pNodes, nullptr);
  ExpectPoint(pNodes->GetNode(3)->m_ptOutgoing, 30, 0, "first control");
}

TEST_F(SyntaxPath, CurvesPassTheirControlPoints) {
  CVectorNodeCollection* pNodes = Parse("M 0 0 C 10 10 20 10 30 0 c 10 -10 20 -10 30 0");
  ASSERT_NE(pNodes, nullptr);
  ASSERT_EQ(pNodes->GetCount(), 3);
  ExpectPoint(pNodes->GetNode(0)->m_ptOutgoing, 10, 10, "first control");
  ExpectPoint(pNodes->GetNode(1)->m_ptIncoming, 20, 10, "second control");
  ExpectPoint(pNodes->GetNode(1)->m_ptOutgoing, 40, -10, "relative first control");
  ExpectPoint(pNodes->GetNode(2)->m_ptAnchor, 60, 0, "relative end");
}

TEST_F(SyntaxPath, SmoothCurvesReflectOnlyAfterCurves) {
  // After C the first control point mirrors (20, 10) about (30, 0).
  CVectorNodeCollection* pNodes = Parse("M 0 0 C 10 10 20 10 30 0 S 50 -10 60 0");
  ASSERT_NE(pNodes, nullptr);
  ExpectPoint(pNodes->GetNode(1)->m_ptOutgoing, 40, -10, "reflected after C");
  // An implicit repetition of S reflects the S before it: (50, -10) about (60, 0).
  pNodes = Parse("M 0 0 C 10 10 20 10 30 0 S 50 -10 60 0 80 10 90 0");
  ASSERT_NE(pNodes, nullptr);
  ExpectPoint(pNodes->GetNode(2)->m_ptOutgoing, 70, 10, "reflected after repeated S");
  // After a line the first control point lies on the current point.
  pNodes = Parse("M 0 0 L 30 0 S 50 -10 60 0");
  ASSERT_NE(pNodes, nullptr);
  ExpectPoint(pNodes->GetNode(1)->m_ptOutgoing, 30, 0, "not reflected after L");
}

TEST_F(SyntaxPath, QuadraticsBecomeCubicsAndSmoothOnesReflect) {
  // Q (30, 30) to (60, 0): cubic controls 2/3 of the way to the quadratic control.
  CVectorNodeCollection* pNodes = Parse("M 0 0 Q 30 30 60 0 T 120 0");
  ASSERT_NE(pNodes, nullptr);
  ASSERT_EQ(pNodes->GetCount(), 3);
  ExpectPoint(pNodes->GetNode(0)->m_ptOutgoing, 20, 20, "Q first control");
  ExpectPoint(pNodes->GetNode(1)->m_ptIncoming, 40, 20, "Q second control");
  // T reflects the quadratic control to (90, -30).
  ExpectPoint(pNodes->GetNode(1)->m_ptOutgoing, 80, -20, "T first control");
  ExpectPoint(pNodes->GetNode(2)->m_ptIncoming, 100, -20, "T second control");
}

// Every segment as stored, after the move: first and second cubic control points and end.
// S mirrors the previous second control point only after C or S, T the previous quadratic
// control point only after Q or T; anywhere else that control point is the current point.
TEST_F(SyntaxPath, SmoothCurvesMirrorOnlyCurvesOfTheirOwnOrder) {
  struct SCubic {
    CKPoint c1, c2, end;
  };
  struct SCase {
    const char* pszText;
    std::vector<SCubic> segments;
  };
  constexpr double k1 = 1.0 / 3, k2 = 2.0 / 3;
  const std::vector<SCubic> afterCubic = {{{40, 20}, {80, 20}, {100, 100}},
                                          {{100, 100}, {100 + 80 * k1, 100}, {180, 100}}};
  // The first T is straight (its control point is the start), the second mirrors that point
  // about (40, 140): its control point is (50, 250).
  const std::vector<SCubic> twoTs = {{{30, 30}, {30 + 10 * k1, 30 + 110 * k1}, {40, 140}},
                                     {{40 + 10 * k2, 140 + 110 * k2}, {90, 250 - 220 * k1}, {170, 30}}};
  const std::vector<SCubic> afterQuadratic = {{{20 + 40 * k2, 100 - 80 * k2}, {60 + 40 * k1, 20 + 80 * k1}, {100, 100}},
                                              {{100, 100}, {180, 100}, {180, 180}}};
  const SCase cases[] = {
      {"M20 100 C40 20 80 20 100 100 T180 100", afterCubic},
      {"m20 100 c20 -80 60 -80 80 0 t80 0", afterCubic},
      {"M30 30 T40 140 T170 30", twoTs},
      {"M30 30 t10 110 t130 -110", twoTs},
      {"M20 100 Q60 20 100 100 S180 100 180 180", afterQuadratic},
      {"m20 100 q40 -80 80 0 s80 0 80 80", afterQuadratic},
      // A T then an S: the S starts on (40, 170).
      {"M 30 30 T 40 170 S 170 170 170 30",
       {{{30, 30}, {30 + 10 * k1, 30 + 140 * k1}, {40, 170}}, {{40, 170}, {170, 170}, {170, 30}}}},
      {"M0 0 C0 10 10 10 10 0 S20 -10 20 0 T40 0",
       {{{0, 10}, {10, 10}, {10, 0}}, {{10, -10}, {20, -10}, {20, 0}}, {{20, 0}, {20 + 20 * k1, 0}, {40, 0}}}},
      {"M0 0 L10 0 T20 10", {{{10, 0}, {10, 0}, {10, 0}}, {{10, 0}, {10 + 10 * k1, 10 * k1}, {20, 10}}}},
      // Curves of the same order still mirror: Q then two Ts, C then two Ss.
      {"M0 0 Q30 30 60 0 T120 0 T180 0",
       {{{20, 20}, {40, 20}, {60, 0}}, {{80, -20}, {100, -20}, {120, 0}}, {{140, 20}, {160, 20}, {180, 0}}}},
      {"M0 0 C10 10 20 10 30 0 S50 -10 60 0 s20 10 30 0",
       {{{10, 10}, {20, 10}, {30, 0}}, {{40, -10}, {50, -10}, {60, 0}}, {{70, 10}, {80, 10}, {90, 0}}}},
  };
  for (const SCase& c : cases) {
    ASSERT_NE(Parse(c.pszText), nullptr) << c.pszText;
    SNodeSegmentCursor cursor;
    ASSERT_TRUE(m_path->BeginSegments(cursor)) << c.pszText;
    std::vector<SNodeSegment> segments;
    for (bool bMore = true; bMore;) {
      SNodeSegment seg;
      bMore = m_path->NextSegment(cursor, seg);
      if (seg.nKind != kNodeSegmentMove) segments.push_back(seg);
    }
    ASSERT_EQ(segments.size(), c.segments.size()) << c.pszText;
    for (size_t i = 0; i < segments.size(); ++i) {
      const SNodeSegment& seg = segments[i];
      const SCubic& want = c.segments[i];
      const std::string strWhat = std::string(c.pszText) + ", segment " + std::to_string(i);
      ExpectPoint(seg.ptEnd, want.end.x, want.end.y, (strWhat + " end").c_str());
      // A line is handed out as one: expected where the second control point lies on the end.
      if (want.c2.x == want.end.x && want.c2.y == want.end.y && seg.nKind == kNodeSegmentLine) continue;
      EXPECT_EQ(seg.nKind, kNodeSegmentCubic) << strWhat;
      ExpectPoint(seg.ptControl1, want.c1.x, want.c1.y, (strWhat + " first control").c_str());
      ExpectPoint(seg.ptControl2, want.c2.x, want.c2.y, (strWhat + " second control").c_str());
    }
  }
}

TEST_F(SyntaxPath, ArcFlagsAreSingleCharacters) {
  CVectorNodeCollection* pSpaced = Parse("M 0 0 A 25 26 -30 0 1 50 -25");
  ASSERT_NE(pSpaced, nullptr);
  TComPtr<VIVectorDValue> spaced = m_path;
  CVectorNodeCollection* pPacked = Parse("M 0 0 A 25 26 -30 01 50 -25");
  ASSERT_NE(pPacked, nullptr);
  EXPECT_GT(pSpaced->GetCount(), 1);
  EXPECT_EQ(spaced->Compare(m_path.Get()), 0);
  ExpectPoint(pPacked->GetLastNode()->m_ptAnchor, 50, -25, "arc end");
  // The sweep flag changes the arc (these radii are too short for the large-arc flag to matter).
  Parse("M 0 0 A 25 26 -30 0 0 50 -25");
  EXPECT_NE(spaced->Compare(m_path.Get()), 0);
}

TEST_F(SyntaxPath, RefusedTextsStoreNothing) {
  struct SCase {
    const char* pszText;
    int nResult;
  };
  const SCase cases[] = {
      {"10 20", kResultMalformedValue},            // no command letter
      {"M 10", kResultMalformedValue},             // a group cut short
      {"M 10 20 L 10", kResultMalformedValue},
      {"M 10 20 L 10 20,", kResultMalformedValue},  // a trailing separator
      {"M 10 20 L 10 x", kResultMalformedValue},   // no command letter inside the arguments
      {"M 0 0 L 1.5.5 2", kResultMalformedValue},  // 1.5, .5, then 2 without its y
      {"M ,0 0", 0},                               // separators may open a group
      {"M 0 0 A 25 26 -30 2 1 50 -25", kResultBadArgument},
      {"M 0 0 A 25 26 -30 0 x 50 -25", kResultBadArgument},
      {"M 0 0 A 25 26 -30 0", kResultMalformedValue},
      {"l 5 5", kResultBadArgument},               // relative line on an empty path
      {"C 1 1 2 2 3 3", kResultBadArgument},       // a curve needs a current point
      {"M 1e999 0", kResultMalformedValue},
  };
  for (const SCase& c : cases) {
    SParsed parsed = ParseAttribute(kPathKind, "d", c.pszText);
    EXPECT_EQ(parsed.nResult, c.nResult) << c.pszText;
    EXPECT_EQ(parsed.value.Get() != nullptr, c.nResult == 0) << c.pszText;
  }
}

// A long run of implicit repetitions, and many commands, are read whole, with the same result
// at their end as at their start.
TEST_F(SyntaxPath, LongPathsAreReadWhole) {
  constexpr int kPairs = 50000;
  std::string strText = "M 0 0 L";
  for (int i = 1; i <= kPairs; ++i) strText += " " + std::to_string(i) + "," + std::to_string(-i);
  for (int i = 0; i < kPairs; ++i) strText += i % 2 ? "h1" : "v-1";
  strText += "z";
  CVectorNodeCollection* pNodes = Parse(strText.c_str());
  ASSERT_NE(pNodes, nullptr);
  ASSERT_EQ(pNodes->GetCount(), 1 + 2 * kPairs);
  ExpectPoint(pNodes->GetNode(kPairs)->m_ptAnchor, kPairs, -kPairs, "last implicit line");
  ExpectPoint(pNodes->GetNode(2 * kPairs)->m_ptAnchor, kPairs + kPairs / 2, -kPairs - kPairs / 2, "last step");
}

}  // namespace
}  // namespace SyntaxPathTest_cpp
}  // namespace syntax_test
