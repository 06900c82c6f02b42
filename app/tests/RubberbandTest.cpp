// The drag behaviours of the rubber-band tools: their packing and profile values, the drag
// rectangle of each behaviour, and how a finished drag fits a new element.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CommandTestSupport.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/tools/CRubberbandToolConfiguration.h"
#include "app/tools/RubberbandGeometry.h"
#include "app/tools/ShapeElements.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/settings/Repository.h"

namespace RubberbandTest_cpp {

namespace {

using Cfg = CRubberbandToolConfig;

class RubberbandConfigTest : public testing::Test {
 protected:
  void SetUp() override { KSetRegistryStore(&m_store); }
  // The store is a member of the fixture, so the global pointer to it must be cleared before the
  // fixture is destroyed.
  void TearDown() override { KSetRegistryStore(nullptr); }
  CSettingsStore m_store;
};

// Failures are reported at the lines of this helper, so callers that loop set a SCOPED_TRACE to
// tell which entry was wrong.
void ExpectEntry(const Cfg& e, int nOrigin, int nShape, int nAlignment, int nIndex, double dStep) {
  EXPECT_EQ(e.m_nDragOrigin, nOrigin);
  EXPECT_EQ(e.m_nBoxShape, nShape);
  EXPECT_EQ(e.m_nAlignment, nAlignment);
  EXPECT_EQ(e.m_nAngleIndex, nIndex);
  EXPECT_DOUBLE_EQ(e.m_dAngleStep, dStep);
}

}  // namespace

TEST_F(RubberbandConfigTest, PackedValuesUnpackIntoTheirFields) {
  // From the right, the hex digits hold the origin, the shape and the alignment, and the angle
  // index starts at the fifth digit. 0x70211 gives origin 1 (centre), shape 1 (rectangle),
  // alignment 2 (constrained) and index 7, which is a step of 90 degrees.
  struct SCase {
    int nPacked;
    int nOrigin, nShape, nAlignment, nIndex;
    double dStep;
  } cases[] = {
      {0x10101, Cfg::kCentreToCorner, Cfg::kSquare, Cfg::kFreeRotation, 1, 10},
      {0x70211, Cfg::kCentreToCorner, Cfg::kRectangle, Cfg::kConstrainedRotation, 7, 90},
      // From 0x80000 on the index is kept but the step is 15 degrees.
      {0x80000, Cfg::kCornerToCorner, Cfg::kSquare, Cfg::kAxisAligned, 8, 15},
      {0x50000, Cfg::kCornerToCorner, Cfg::kSquare, Cfg::kAxisAligned, 5, 45},
  };
  for (const SCase& c : cases) {
    Cfg entry;
    entry.Unpack(c.nPacked);
    SCOPED_TRACE(c.nPacked);
    ExpectEntry(entry, c.nOrigin, c.nShape, c.nAlignment, c.nIndex, c.dStep);
    // Pack writes the index and not the step, so 0x80000 comes back unchanged although its step
    // fell back to 15.
    EXPECT_EQ(entry.Pack(), c.nPacked);
  }
}

TEST_F(RubberbandConfigTest, DefaultsCoverEveryButtonAndModifier) {
  CRubberbandToolConfiguration config;
  // The columns are origin, shape and alignment. The row is 4 for the right button, plus 2 for
  // Ctrl, plus 1 for Shift: row 5 is right with Shift, and row 3 is left with both keys.
  const int expected[8][3] = {{0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 0, 1}, {0, 0, 2}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    ExpectEntry(config.GetEntry(i), expected[i][0], expected[i][1], expected[i][2], 2, 15);
  }
  // The addresses are compared, not the values: GetDragMode returns the entry itself, so a change
  // made through it changes the configuration. The Save test below edits an entry this way.
  EXPECT_EQ(&config.GetDragMode(false, true, false), &config.GetEntry(5));
  EXPECT_EQ(&config.GetDragMode(true, true, true), &config.GetEntry(3));
}

TEST_F(RubberbandConfigTest, LoadReadsTheStoredEntriesAndSaveWritesOnlyTheChangedOnes) {
  m_store.WriteProfileInt("ToolRubberbanding", "LeftButtonNoModifier", 0x10101);
  CRubberbandToolConfiguration config;
  // The tool name is the first part of the section name, "Tool" giving "ToolRubberbanding".
  // Entries without a stored value keep their defaults, as entry 1 shows.
  config.Load("Tool");
  ExpectEntry(config.GetEntry(0), Cfg::kCentreToCorner, Cfg::kSquare, Cfg::kFreeRotation, 1, 10);
  ExpectEntry(config.GetEntry(1), Cfg::kCornerToCorner, Cfg::kSquare, Cfg::kAxisAligned, 2, 15);

  // Save writes the entries that differ from the snapshot, so it is taken after Load and before
  // the edit.
  config.Snapshot();
  config.GetDragMode(false, true, false).Init(Cfg::kCornerToCorner, Cfg::kRectangle, Cfg::kAxisAligned, 4);
  config.Save();
  // Index 4 in the fifth digit and rectangle (1) in the second give 0x40010; corner and
  // axis-aligned are both 0.
  EXPECT_EQ(m_store.GetProfileInt("ToolRubberbanding", "RightButtonShiftModifier", -1), 0x40010);
  int nWritten = 0;
  for (int i = 0; i < 8; ++i)
    nWritten += m_store.GetProfileInt("ToolRubberbanding", CRubberbandToolConfiguration::GetValueName(i).c_str(), -1) != -1;
  EXPECT_EQ(nWritten, 2);  // the entry loaded at first and the changed one

  // Cancel puts the snapshot back.
  config.Snapshot();
  config.GetEntry(7).Init(Cfg::kCentreToCorner, Cfg::kRectangle, Cfg::kAxisAligned, 0);
  config.Restore();
  ExpectEntry(config.GetEntry(7), Cfg::kCornerToCorner, Cfg::kSquare, Cfg::kConstrainedRotation, 2, 15);
  // The second snapshot was taken after entry 5 was edited, so Restore undoes the change to entry
  // 7 and keeps that edit.
  ExpectEntry(config.GetEntry(5), Cfg::kCornerToCorner, Cfg::kRectangle, Cfg::kAxisAligned, 4, 30);
}

TEST(RubberbandGeometry, DragRectanglesFollowTheDefaultBehaviours) {
  CRubberbandToolConfiguration config;
  // For a rotated square the drag is the diagonal, or half of it from the centre, and the angle is
  // the drag's direction less 45 degrees. Dragging (50, 10) with right+Shift has length 51, and 51
  // / 1.414 gives 36, so the box runs from 64 to 136. The direction 11.3 less 45 is -33.7, which
  // rounds to -30 in steps of 15 and is given as 330.
  struct SCase {
    const char* pszName;
    bool bLeft, bShift, bCtrl, bSquareAllowed;
    POINT anchor, point;
    RECT expected;
    double dAngle;  // 999: left as it was
  } cases[] = {
      {"corner to corner", true, false, false, true, {10, 10}, {50, 30}, {10, 10, 50, 30}, 999},
      {"up and left stays unnormalised", true, false, false, true, {100, 100}, {60, 90}, {100, 100, 60, 90}, 999},
      {"corner square takes the longer side", true, true, false, true, {10, 10}, {50, 30}, {10, 10, 50, 50}, 999},
      {"corner square up and left", true, true, false, true, {100, 100}, {90, 60}, {100, 100, 60, 60}, 999},
      {"no square for a line", true, true, false, false, {10, 10}, {50, 30}, {10, 10, 50, 30}, 999},
      {"centre to corner", true, false, true, true, {100, 100}, {130, 120}, {70, 80, 130, 120}, 999},
      {"centred square takes the shorter side", true, true, true, true, {100, 100}, {130, 120}, {80, 80, 120, 120}, 999},
      {"right: centred rotated square", false, false, false, true, {100, 100}, {100, 150}, {65, 65, 135, 135}, 45},
      {"right on the diagonal: no turn", false, false, false, true, {0, 0}, {40, 40}, {-40, -40, 40, 40}, 0},
      {"right+Ctrl: corner rotated square", false, false, true, true, {0, 0}, {30, 40}, {0, 0, 35, 35},
       std::atan2(40.0, 30.0) * 180 / M_PI - 45},
      {"right+Shift: 15-degree steps", false, true, false, true, {100, 100}, {150, 110}, {64, 64, 136, 136}, 330},
      {"right+Shift+Ctrl: 15-degree steps", false, true, true, true, {0, 0}, {-10, 50}, {0, 0, 36, 36}, 60},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    RECT rc{};
    // The start value 999 shows whether the angle was written at all: the axis-aligned modes leave
    // it alone, while a rotated drag along the diagonal writes a real 0.
    double dAngle = 999;
    ComputeDragRect(config.GetDragMode(c.bLeft, c.bShift, c.bCtrl), c.bSquareAllowed, c.anchor, c.point, rc, dAngle);
    // The sides are compared one by one and unsorted, since a drag up or left gives a left side
    // greater than the right one, and a line needs that to keep its direction.
    EXPECT_EQ(rc.left, c.expected.left);
    EXPECT_EQ(rc.top, c.expected.top);
    EXPECT_EQ(rc.right, c.expected.right);
    EXPECT_EQ(rc.bottom, c.expected.bottom);
    EXPECT_NEAR(dAngle, c.dAngle, 1e-9);
  }
}

TEST(RubberbandGeometry, ConstrainedRotationRoundsHalfStepsToEven) {
  Cfg mode;
  mode.Init(Cfg::kCentreToCorner, Cfg::kSquare, Cfg::kConstrainedRotation, 7);  // 90 degrees
  RECT rc{};
  double dAngle = 0;
  // The drag runs at 180 degrees: 135 / 90 = 1.5 rounds to 2; at 0 degrees -45 / 90 rounds to 0.
  ComputeRotatedSquare(mode, POINT{0, 0}, POINT{-10, 0}, rc, dAngle);
  EXPECT_DOUBLE_EQ(dAngle, 180);
  // This half step is the one that tells the rounding rules apart: -0.5 goes to the even 0, where
  // rounding away from zero would give -1 and so 270 degrees. 1.5 becomes 2 under both rules.
  ComputeRotatedSquare(mode, POINT{0, 0}, POINT{10, 0}, rc, dAngle);
  EXPECT_DOUBLE_EQ(dAngle, 0);
}

// A finished drag fits the tools' elements into the world rectangle; the create command then
// puts them into the drawing.
class RubberbandFitTest : public CommandTest {
 protected:
  // Takes an element the way of a finished drag: grow an empty rectangle, fit the element, then
  // add it by a command. The result is the text of the first element inside the saved root, so the
  // drawing must be empty before each call.
  std::string Insert(const TComPtr<VIVectorObject>& element, RECT rc, bool bShift, bool bSquare, double dAngle = 0,
                     POINT anchor = POINT{0, 0}) {
    EXPECT_TRUE(element);
    if (!element) return std::string();
    // The rectangle is a copy, so growing it does not touch the caller's case.
    GrowEmptyDragRect(rc);
    EXPECT_EQ(0, FitElementToDrag(element.Get(), rc, bShift, bSquare, dAngle, anchor));
    auto* pCreate = new CCmdVectorObjectCreate;
    pCreate->AddObject(element.Get());
    pCreate->SetParent(m_pDoc->GetRoot());
    EXPECT_TRUE(m_pDoc->DoCommand(pCreate, false));
    const std::string strText = Save();
    // Starting one past the "<" of the svg tag finds the next tag. The cut ends at the first "/>",
    // which suits elements written without children.
    const size_t nAt = strText.find("<", strText.find("<svg") + 1);
    return strText.substr(nAt, strText.find("/>", nAt) + 2 - nAt);
  }
};

TEST_F(RubberbandFitTest, ElementsTakeTheDraggedRectangle) {
  Load(Svg(""));
  struct SCase {
    const char* pszName;
    // A plain function pointer, so the lambdas may not capture anything. Each case gets a new
    // element, because fitting changes it. In the rounded case equal radii of 10 come out as 10
    // and 5, following the 200 by 100 box.
    TComPtr<VIVectorObject> (*pfnCreate)();
    RECT rc;
    bool bSquare;
    const char* pszExpected;
  } cases[] = {
      {"rectangle", [] { return CreateNominalRect(0, 0); }, {10, 20, 110, 70}, false,
       "<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"},
      {"click: a 1 x 1 box", [] { return CreateNominalRect(0, 0); }, {30, 40, 30, 40}, false,
       "<rect x=\"30\" y=\"40\" width=\"1\" height=\"1\"/>"},
      {"a zero-wide drag is not grown", [] { return CreateNominalRect(0, 0); }, {30, 40, 30, 90}, false,
       "<rect x=\"30\" y=\"40\" width=\"0\" height=\"50\"/>"},
      {"a line dragged up and left", CreateNominalLine, {100, 100, 40, 60}, false,
       "<line x1=\"100\" y1=\"100\" x2=\"40\" y2=\"60\"/>"},
      {"ellipse", CreateNominalEllipse, {0, 0, 200, 100}, false,
       "<ellipse cx=\"100\" cy=\"50\" rx=\"100\" ry=\"50\"/>"},
      {"rounded rectangle", [] { return CreateNominalRect(10, 10); }, {0, 0, 200, 100}, false,
       "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" rx=\"10\" ry=\"5\"/>"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(Insert(c.pfnCreate(), c.rc, false, c.bSquare), c.pszExpected);
    // Takes the element out again, or the next Insert would return this one's text.
    m_pDoc->OnEditUndo();
  }
}

TEST_F(RubberbandFitTest, StarsOfThreeSidesAreTrianglesAndCirclesTakeTheHorizontalRadius) {
  Load(Svg(""));
  // A star has an outer and an inner vertex for each side, so 5 sides give 10. With 3 sides the
  // star flag is ignored, and fewer than 3 sides are raised to 3.
  struct SCase {
    int nSides;
    bool bStar;
    int nVertices;
  } cases[] = {{3, true, 3}, {2, false, 3}, {5, true, 10}, {5, false, 5}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nSides * 10 + c.bStar);
    const std::string strPath = Insert(CreateNominalSymmetricShape(50, 50, c.nSides, c.bStar, 0.4), {0, 0, 100, 100}, false, false);
    // Written as a polygon: one x,y pair per vertex.
    const size_t nPoints = strPath.find("points=\"");
    ASSERT_NE(nPoints, std::string::npos) << strPath;
    // The 8 is the length of points=" and the list ends at the next quote.
    const std::string strList = strPath.substr(nPoints + 8, strPath.find('"', nPoints + 8) - nPoints - 8);
    EXPECT_EQ(std::count(strList.begin(), strList.end(), ','), c.nVertices) << strList;
    m_pDoc->OnEditUndo();
  }
  TComPtr<VIVectorObject> ellipse = CreateNominalEllipse();
  RECT rc{0, 0, 200, 100};
  ASSERT_EQ(0, FitElementToDrag(ellipse.Get(), rc, false, false, 0, POINT{0, 0}));
  // The conversion follows the fit, so it sees radii of 100 and 50 and keeps the horizontal one.
  // Insert is not used here because it would fit the circle to a rectangle again.
  TComPtr<VIVectorObject> circle = ConvertEllipseToCircle(ellipse.Get());
  auto* pCreate = new CCmdVectorObjectCreate;
  pCreate->AddObject(circle.Get());
  pCreate->SetParent(m_pDoc->GetRoot());
  ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  EXPECT_NE(Save().find("<circle cx=\"100\" cy=\"50\" r=\"100\"/>"), std::string::npos) << Save();
}

}  // namespace RubberbandTest_cpp
