// The document's hit test passes by the shapes whose kept extent lies clear of the point, and
// finds what the root's whole hit test finds: at every point of random drawings with wide
// strokes, miter joins, square caps, markers, use, transformed groups and nested viewports,
// hidden and undisplayed shapes, and after every step of an editing session (moves, scales,
// stroke changes, deletes, grouping and z-order, undo and redo, refreshed or not yet).

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "CommandTestSupport.h"
#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorDeform.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/view/SelectionCommands.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "geometry/CKPoint.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/text/GlyphLayout.h"

namespace DocumentHitTest_cpp {

namespace {

constexpr int kWidth = 600, kHeight = 400;

// Random elements on a 600 x 400 page, each of a kind that reaches past its geometry or hides
// it in its own way. The defs hold a marker, a used shape and the values the session lends.
std::string RandomDrawing(unsigned nSeed, int nElements) {
  std::mt19937 random(nSeed);
  auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" << kWidth
      << "\" height=\"" << kHeight << "\"><defs>"
      << "<marker id=\"m\" markerWidth=\"40\" markerHeight=\"40\" refX=\"-12\" refY=\"0\" orient=\"auto\">"
         "<rect width=\"8\" height=\"6\" fill=\"red\"/></marker>"
      << "<rect id=\"used\" width=\"14\" height=\"9\" fill=\"teal\" stroke=\"black\" stroke-width=\"5\"/>"
      << "<rect id=\"lender\" stroke-width=\"19\" transform=\"rotate(17 300 200)\"/></defs>";
  for (int i = 0; i < nElements; ++i) {
    const int x = pick(0, kWidth - 40), y = pick(0, kHeight - 40), s = pick(4, 40);
    switch (i % 12) {
      case 0:
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << s << "\" height=\"" << pick(2, 30) << "\" fill=\"#"
            << pick(100, 999) << "\"/>";
        break;
      case 1:
        out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << s / 2 << "\" fill=\"none\" stroke=\"navy\" stroke-width=\""
            << pick(1, 24) << "\"/>";
        break;
      case 2:  // sharp turns: the miters reach far beyond the points
        out << "<path d=\"M" << x << " " << y << " l" << s << " 3 l-" << s << " 3 q" << s / 2 << " 20 " << s << " " << s
            << "\" fill=\"none\" stroke=\"olive\" stroke-width=\"" << pick(3, 9) << "\" stroke-linejoin=\"miter\" "
            << "stroke-miterlimit=\"" << pick(8, 30) << "\"/>";
        break;
      case 3:
        out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + s << "\" y2=\"" << y + pick(-20, 20)
            << "\" stroke=\"maroon\" stroke-width=\"" << pick(4, 16) << "\" stroke-linecap=\"square\"/>";
        break;
      case 4:  // markers stand off the line's end by 12 stroke widths
        out << "<polyline points=\"" << x << "," << y << " " << x + s << "," << y + 5 << " " << x + 2 * s << "," << y
            << "\" fill=\"none\" stroke=\"gray\" stroke-width=\"2\" marker-end=\"url(#m)\" marker-mid=\"url(#m)\"/>";
        break;
      case 5:
        out << "<use xlink:href=\"#used\" x=\"" << x << "\" y=\"" << y << "\"/>";
        break;
      case 6:
        out << "<g transform=\"rotate(" << pick(-60, 60) << " " << x << " " << y << ") skewX(" << pick(-30, 30) << ".5)\">"
            << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << s << "\" height=\"" << s / 2 << "\" fill=\"gold\"/>"
            << "<ellipse cx=\"" << x + s << "\" cy=\"" << y << "\" rx=\"" << s / 2 << "\" ry=\"4\" fill=\"none\" stroke=\"black\"/></g>";
        break;
      case 7:
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << s << "\" height=\"" << s << "\" fill=\"pink\" "
            << (i % 24 == 7 ? "visibility=\"hidden\"" : "display=\"none\"") << "/>";
        break;
      case 8:  // a stroke width in em units of the element's own font size
        out << "<ellipse cx=\"" << x << "\" cy=\"" << y << "\" rx=\"" << s << "\" ry=\"" << s / 3 << "\" font-size=\"" << pick(5, 12)
            << "\" stroke-width=\"1.5em\" stroke=\"purple\" fill=\"none\"/>";
        break;
      case 9:
        out << "<svg x=\"" << x << "\" y=\"" << y << "\" width=\"40\" height=\"40\" viewBox=\"0 0 20 20\"><rect x=\"4\" y=\"4\" "
            << "width=\"10\" height=\"10\" fill=\"green\" stroke=\"black\" stroke-width=\"3\"/></svg>";
        break;
      case 10:
        out << "<polygon points=\"" << x << "," << y << " " << x + s << "," << y + s << " " << x << "," << y + s
            << "\" fill=\"orange\" pointer-events=\"none\" stroke=\"black\" stroke-width=\"0.5\"/>";
        break;
      default:  // an inherited stroke
        out << "<g stroke=\"black\" stroke-width=\"" << pick(2, 12) << "\"><rect x=\"" << x << "\" y=\"" << y << "\" width=\""
            << s << "\" height=\"" << s << "\" fill=\"none\"/></g>";
        break;
    }
  }
  out << "</svg>";
  return out.str();
}

// The whole test: every element is tested, none passed by.
class CWholeTestEngine : public CVectorKGDIRenderEngine {
 public:
  bool CanSkipHitTest(VIVectorObject*, const CKPoint&) override { return false; }
};

class DocumentHitTest : public CommandTest {
 protected:
  // The points where the document's test and the root's whole test part, "x,y" for each, and
  // for groups selected whole (every other point) a trailing "g".
  std::string Disagreements(const std::vector<POINT>& points) {
    TComPtr<VIVectorRender> root;
    root.QueryFrom(m_pDoc->GetRoot());
    if (!root) return "no root";
    std::string strParted;
    for (size_t i = 0; i < points.size(); ++i) {
      const bool bSelectGroup = i % 2 != 0;
      const CKPoint point{static_cast<double>(points[i].x), static_cast<double>(points[i].y)};
      CWholeTestEngine engine;
      const TComPtr<VIVectorObject> whole = KHold(root->HitTest(point, &engine, 2, bSelectGroup));
      if (m_pDoc->HitTest(point, bSelectGroup) != whole.Get())
        strParted += std::to_string(points[i].x) + "," + std::to_string(points[i].y) + (bSelectGroup ? "g " : " ");
    }
    return strParted;
  }
  // Every shape and group at any depth below the root, defs excluded.
  std::vector<VIVectorObject*> Elements() const {
    std::vector<VIVectorObject*> elements;
    KVisitSubtree(m_pDoc->GetRoot(), [&elements, this](VIVectorObject* p) {
      if (p != m_pDoc->GetRoot() && p->GetTypeId() != kTypeDefs && !IsInDefs(p)) elements.push_back(p);
    });
    return elements;
  }
  static bool IsInDefs(VIVectorObject* pElement) {
    for (TComPtr<VIVectorObject> up = KHold(pElement); up;) {
      TComPtr<VIVectorObject> parent;
      up->GetParent(parent);
      if (parent && parent->GetTypeId() == kTypeDefs) return true;
      up = parent;
    }
    return false;
  }
};

// Points on a grid over the page, and every point of a band around an area.
std::vector<POINT> Grid(int nStep) {
  std::vector<POINT> points;
  for (int y = -10; y <= kHeight + 10; y += nStep)
    for (int x = -10; x <= kWidth + 10; x += nStep) points.push_back(POINT{x, y});
  return points;
}

void AddAround(std::vector<POINT>& points, const CKRect& area, int nMargin) {
  const int l = static_cast<int>(std::floor(area.left)) - nMargin, r = static_cast<int>(std::ceil(area.right)) + nMargin;
  const int t = static_cast<int>(std::floor(area.top)) - nMargin, b = static_cast<int>(std::ceil(area.bottom)) + nMargin;
  const int nStep = std::max(1, std::max(r - l, b - t) / 6);
  for (int y = t; y <= b; y += nStep)
    for (int x = l; x <= r; x += nStep) points.push_back(POINT{x, y});
}

}  // namespace

TEST_F(DocumentHitTest, EveryPointOfRandomDrawingsHitsWhatTheWholeTestHits) {
  for (unsigned nSeed = 1; nSeed <= 2; ++nSeed) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    Load(RandomDrawing(nSeed, 120));
    // The first point's test keeps what it finds of every shape; the later ones read it.
    EXPECT_EQ(Disagreements(Grid(5)), "");
    EXPECT_GT(m_pDoc->GetKnownHitShapeCount(), 60u);
  }
}

// Each step changes the drawing through the document, refreshed at once or still pending when
// the next test comes; the points are around the elements of the last selections (where they
// were before the step and are after it) and at random, tested after what the earlier steps'
// tests kept.
TEST_F(DocumentHitTest, WhatIsKeptFollowsEditsUndoAndRedo) {
  for (unsigned nSeed = 1; nSeed <= 2; ++nSeed) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    Load(RandomDrawing(nSeed, 90));
    std::mt19937 random(nSeed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    VIVectorObject* pSelection = m_pDoc->GetSelection();
    ASSERT_NE(pSelection, nullptr);
    ASSERT_EQ(Disagreements(Grid(20)), "");
    const TComPtr<VIVectorObject> lender = ById("lender");
    ASSERT_TRUE(lender);
    // The elements of the last selections, which the edits, undos and redos change.
    std::vector<TComPtr<VIVectorObject>> recent;
    static const char* const kSteps[] = {"select", "move", "scale", "stroke or transform", "undo", "redo", "delete",
                                         "group, ungroup, z-order, apply transform or convert"};
    for (int nStep = 0; nStep < 30; ++nStep) {
      const int nKind = nStep == 0 ? 0 : pick(8);
      const bool bRefresh = pick(3) != 0;
      std::vector<POINT> points;
      auto addAroundRecent = [&] {
        for (const TComPtr<VIVectorObject>& element : recent) {
          CKRect r;
          if (KGetElementBounds(element.Get(), r, 1)) AddAround(points, r, 12);
        }
      };
      addAroundRecent();
      switch (nKind) {
        case 0: {
          pSelection->RemoveAllChildren();
          const std::vector<VIVectorObject*> elements = Elements();
          for (int n = 1 + pick(3); n > 0 && !elements.empty(); --n) {
            VIVectorObject* pElement = elements[static_cast<size_t>(pick(static_cast<int>(elements.size())))];
            if (pSelection->IndexOfChild(pElement) >= 0) continue;
            pSelection->AppendChild(pElement);
            recent.push_back(KHold(pElement));
          }
          if (recent.size() > 4) recent.erase(recent.begin(), recent.end() - 4);
          break;
        }
        case 1:
        case 2: {
          if (pSelection->GetChildCount() == 0) break;
          auto* pDeform = new CCmdVectorDeform(ID_CMD_DEFORM);
          if (nKind == 1) pDeform->m_op.SetTranslate(pick(160) - 80, pick(160) - 80);
          else pDeform->m_op.SetScale(CKPoint{static_cast<double>(pick(kWidth)), static_cast<double>(pick(kHeight))},
                                      CKPoint{0.5 + pick(5) * 0.25, 0.5 + pick(5) * 0.25});
          pDeform->AddSelection(pSelection);
          ASSERT_TRUE(m_pDoc->DoCommand(pDeform, bRefresh));
          break;
        }
        case 3: {
          if (pSelection->GetChildCount() == 0) break;
          auto* pSet = new CCmdVectorPropertySet;
          for (int i = 0; i < pSelection->GetChildCount(); ++i) pSet->AddObject(KChildAt(pSelection, i));
          pSet->AddProperty(lender->FindProperty(pick(2) ? kAttrStrokeWidth : kAttrTransform, kPropertyKindAll)->Duplicate().Get());
          ASSERT_TRUE(m_pDoc->DoCommand(pSet, bRefresh));
          break;
        }
        case 4:
          if (m_pDoc->CanEditUndo()) m_pDoc->OnEditUndo();
          break;
        case 5:
          if (m_pDoc->CanEditRedo()) m_pDoc->OnEditRedo();
          break;
        case 6:
          if (pSelection->GetChildCount() > 0) KRunSelectionCommand(*m_pDoc, 57632);
          break;
        default: {
          static const unsigned kIds[] = {ID_CMD_GROUP, ID_CMD_UNGROUP, ID_CMD_TO_TOP, ID_CMD_TO_BOTTOM,
                                          ID_CMD_APPLY_TRANSFORM, ID_CMD_CONVERT_TO_PATH};
          KRunSelectionCommand(*m_pDoc, kIds[pick(6)]);
          break;
        }
      }
      addAroundRecent();
      for (int i = 0; i < 30; ++i) points.push_back(POINT{pick(kWidth), pick(kHeight)});
      const std::string strParted = Disagreements(points);
      if (!strParted.empty()) {
        ADD_FAILURE() << "after " << kSteps[nKind] << (bRefresh ? "" : " (not refreshed)") << " at step " << nStep
                      << " the tests part at " << strParted;
        break;
      }
      if (pick(4) == 0) m_pDoc->RefreshViews();
    }
  }
}

// A text of many tspans is laid out once for a test of the drawing, however many of its runs
// the test visits, and the test still finds what the root's whole test finds.
TEST_F(DocumentHitTest, ATextOfManyTspansIsLaidOutOncePerTest) {
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\"><text font-size=\"16\" font-weight=\"bold\">";
  for (int i = 0; i < 300; ++i)
    out << "<tspan x=\"" << 10 + i % 5 * 110 << "\" y=\"" << 16 + i / 5 * 6 << "\">HHHH</tspan>";
  out << "</text></svg>";
  Load(out.str());
  std::vector<POINT> points;
  for (int x = 8; x < 60; x += 3) points.push_back(POINT{x, 10});
  points.push_back(POINT{300, 390});
  int nRunsHit = 0;
  for (const POINT& p : points) {
    const long nBefore = KTextLayoutsMade();
    VIVectorObject* pHit = m_pDoc->HitTest(CKPoint{static_cast<double>(p.x), static_cast<double>(p.y)}, false);
    EXPECT_LE(KTextLayoutsMade() - nBefore, 1) << p.x << "," << p.y;
    nRunsHit += pHit && pHit->GetTypeId() == kTypeTspan;
  }
  EXPECT_GT(nRunsHit, 0);
  EXPECT_EQ(Disagreements(points), "");
}

// An animation moves a shape with no change notice: once its time has moved, or while it
// plays, the test finds the shape where the animation put it.
TEST_F(DocumentHitTest, AnimatedShapesAreFoundWhereTheTimePutsThem) {
  Load(Svg("<rect x=\"150\" y=\"60\" width=\"10\" height=\"10\"/><rect id=\"a\" x=\"10\" y=\"10\" width=\"20\" "
           "height=\"20\"><animate attributeName=\"x\" from=\"10\" to=\"110\" dur=\"10s\" fill=\"freeze\"/></rect>"
           "<circle cx=\"100\" cy=\"80\" r=\"5\"/>"));
  const TComPtr<VIVectorObject> animated = ById("a");
  ASSERT_TRUE(animated);
  CVectorAnimationManager& animation = m_pDoc->GetAnimationManager();
  const struct {
    double dTime;
    bool bRunning;
    int nX;  // the rectangle's left edge then
  } steps[] = {{0, false, 10}, {5, false, 60}, {10, false, 110}, {2, true, 30}, {7, true, 80}, {7, false, 80}};
  for (const auto& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.dTime) + " s" + (step.bRunning ? ", playing" : ""));
    animation.SetRunning(step.bRunning);
    animation.SetCurrentTime(step.dTime, false);
    m_pDoc->ReapplyAnimations();
    EXPECT_EQ(m_pDoc->HitTest(CKPoint{static_cast<double>(step.nX + 10), 20}, false), animated.Get());
    std::vector<POINT> points;
    for (int x = 0; x <= 200; x += 4) points.push_back(POINT{x, 20});
    EXPECT_EQ(Disagreements(points), "");
  }
}

}  // namespace DocumentHitTest_cpp
