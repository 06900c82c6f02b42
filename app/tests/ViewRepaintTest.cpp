// The drawing view repaints only what changed: after every step of an editing session
// (selecting, moving, resizing, undoing, redoing, deleting, scrolling, zooming) its pixels equal
// those of a render of the whole canvas at that moment, and each step rendered no more than
// its change needs.

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>

#include "CanvasFixture.h"
#include "SvgtoolRender.h"
#include "app/commands/CCmdVectorDeform.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/view/SelectionCommands.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorRender.h"

namespace ViewRepaintTest_cpp {

namespace {

// Random shapes with strokes, gradients and opacity on a 1200 x 900 page; every third one in a
// group that turns and scales, scales or skews it about a point near it (factors and angles off
// whole numbers, so its edges fall between pixels).
std::string RandomDrawing(unsigned nSeed, int nShapes) {
  std::mt19937 random(nSeed);
  std::uniform_int_distribution<int> x(0, 1150), y(0, 850), size(4, 60), colour(0, 0xFFFFFF), factor(60, 140),
      angle(-40, 40);
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"900\"><defs><linearGradient id=\"lg\">"
         "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient></defs>";
  for (int i = 0; i < nShapes; ++i) {
    char szFill[16];
    std::snprintf(szFill, sizeof szFill, "#%06x", colour(random));
    const char* pszFill = i % 5 == 0 ? "url(#lg)" : szFill;
    const bool bGrouped = i % 3 == 2;
    if (bGrouped) {
      const int cx = x(random), cy = y(random);
      out << "<g transform=\"translate(" << cx << " " << cy << ") ";
      switch (i / 3 % 3) {
        case 0: out << "rotate(" << angle(random) << ".3) scale(" << factor(random) / 100.0 << ")"; break;
        case 1: out << "scale(" << factor(random) / 100.0 << " " << factor(random) / 100.0 << ")"; break;
        default: out << "skewX(" << angle(random) << ".7)"; break;
      }
      out << " translate(" << -cx << " " << -cy << ")\">";
    }
    switch (i % 4) {
      case 0:
        out << "<rect x=\"" << x(random) << "." << i % 10 << "\" y=\"" << y(random) << "\" width=\"" << size(random)
            << "\" height=\"" << size(random) << "\" fill=\"" << pszFill << "\" opacity=\"0.7\"/>";
        break;
      case 1:
        out << "<circle cx=\"" << x(random) << "\" cy=\"" << y(random) << "\" r=\"" << size(random) / 2 << "\" fill=\""
            << pszFill << "\" stroke=\"black\" stroke-width=\"3\"/>";
        break;
      case 2:
        out << "<path d=\"M" << x(random) << " " << y(random) << " c20 -30 40 30 " << size(random) << " 0z\" fill=\""
            << pszFill << "\" stroke=\"#336699\" stroke-width=\"2.5\"/>";
        break;
      default:
        out << "<line x1=\"" << x(random) << "\" y1=\"" << y(random) << "\" x2=\"" << x(random) << "\" y2=\"" << y(random)
            << "\" stroke=\"" << szFill << "\" stroke-width=\"1.5\"/>";
        break;
    }
    if (bGrouped) out << "</g>";
  }
  out << "</svg>";
  return out.str();
}

class ViewRepaintTest : public CanvasTest {
 protected:
  // The drawing in a new tab whose view has a client area of cx x cy.
  CSorvaleView* OpenText(const std::string& strText, int cx, int cy) {
    if (!Open("width=\"100\" height=\"100\"", cx, cy)) return nullptr;
    static int s_nFile = 0;
    const std::string strPath = WriteFile("random" + std::to_string(++s_nFile) + ".svg", strText);
    if (!m_pApp->OpenDocumentFile(strPath.c_str())) return nullptr;
    Drain();
    return ViewOf(Tabs().back());
  }
  static int Area(const RECT& rc) { return (rc.right - rc.left) * (rc.bottom - rc.top); }
  // Sixty random steps on a random drawing, from the zoom given; each leaves the view as a
  // fresh render.
  void RunSession(unsigned nSeed, double dZoom);
  // The selection moved, or scaled about a point, by one deform command.
  static bool MoveSelection(CSorvaleDoc* pDoc, double dx, double dy) {
    auto* pMove = new CCmdVectorDeform(ID_CMD_DEFORM);
    pMove->m_op.SetTranslate(dx, dy);
    pMove->AddSelection(pDoc->GetSelection());
    return pDoc->DoCommand(pMove, true);
  }
  using SStep = std::pair<const char*, std::function<bool()>>;
  // Runs the steps in order: each must succeed and leave the view as a fresh render.
  template <size_t N>
  void ExpectFreshAfterEach(CSorvaleView* pView, const SStep (&steps)[N]) {
    for (const auto& [pszStep, run] : steps) {
      ASSERT_TRUE(run()) << pszStep;
      EXPECT_EQ(StalePixels(pView), 0) << pszStep;
    }
  }
  // Closed unsaved, so that the cases do not keep their tabs.
  void CloseUnsaved(CSorvaleDoc* pDoc) {
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
    Drain();
  }
  static bool ScaleSelection(CSorvaleDoc* pDoc, CKPoint centre, CKPoint factors) {
    auto* pScale = new CCmdVectorDeform(ID_CMD_DEFORM);
    pScale->m_op.SetScale(centre, factors);
    pScale->AddSelection(pDoc->GetSelection());
    return pDoc->DoCommand(pScale, true);
  }
};

// Forty sessions from each of four zooms (three whose scale puts shapes between pixels), one
// zoom a case, so that the cases can run side by side in the shards of the test program.
class ViewRepaintSessionTest : public ViewRepaintTest, public ::testing::WithParamInterface<int> {};

TEST_P(ViewRepaintSessionTest, EveryStepOfARandomSessionLeavesTheViewAsAFreshRender) {
  const int nZoom = GetParam();
  for (unsigned nSeed = 1; nSeed <= 40; ++nSeed) {
    SCOPED_TRACE("seed " + std::to_string(nSeed) + " from " + std::to_string(nZoom) + " %");
    RunSession(nSeed, nZoom / 100.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ViewRepaintSessionTest, ::testing::Values(100, 85, 125, 150));

void ViewRepaintTest::RunSession(unsigned nSeed, double dZoom) {
  {
    CSorvaleView* pView = OpenText(RandomDrawing(nSeed, 400), 500, 360);
    ASSERT_NE(pView, nullptr);
    const RECT& centre = pView->GetViewPort().client;
    pView->SetZoomAt((centre.left + centre.right) / 2, (centre.top + centre.bottom) / 2, dZoom, true);
    CSorvaleDoc* pDoc = pView->GetDocument();
    ASSERT_NE(pDoc, nullptr);
    std::mt19937 random(nSeed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    static const char* const kSteps[] = {"select", "move", "resize", "undo", "redo", "delete", "scroll", "zoom"};
    for (int nStep = 0; nStep < 60; ++nStep) {
      const int nKind = pick(8);
      const RECT& client = pView->GetViewPort().client;
      switch (nKind) {
        case 0: {
          const int px = client.left + pick(client.right - client.left), py = client.top + pick(client.bottom - client.top);
          CInputScript(m_host).LDown(pView, px, py).LUp(pView, px, py).Run();
          break;
        }
        case 1: {
          static const UINT kArrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
          pView->SendMessage(WM_KEYDOWN, kArrows[pick(4)]);
          break;
        }
        case 2: {
          VIVectorObject* pSelection = pDoc->GetSelection();
          if (!pSelection || pSelection->GetChildCount() == 0) break;
          const CKPoint centre{static_cast<double>(pick(1200)), static_cast<double>(pick(900))};
          ScaleSelection(pDoc, centre, CKPoint{0.5 + pick(4) * 0.25, 0.5 + pick(4) * 0.25});
          break;
        }
        case 3:
          if (pDoc->CanEditUndo()) pDoc->OnEditUndo();
          break;
        case 4:
          if (pDoc->CanEditRedo()) pDoc->OnEditRedo();
          break;
        case 5:
          if (pDoc->GetSelectionCount() > 0) KRunSelectionCommand(*pDoc, 57632);
          break;
        case 6: {
          static const UINT kCodes[] = {SB_LINELEFT, SB_LINERIGHT, SB_PAGELEFT, SB_PAGERIGHT};
          pView->SendMessage(pick(2) ? WM_HSCROLL : WM_VSCROLL, kCodes[pick(4)]);
          break;
        }
        default:
          if (pick(2)) pView->ZoomIn();
          else pView->ZoomOut();
          break;
      }
      // The first stale step ends the session: the later ones would only repeat it.
      const int nStale = StalePixels(pView);
      if (nStale != 0) {
        ADD_FAILURE() << nStale << " stale pixels after " << kSteps[nKind] << " at step " << nStep;
        break;
      }
    }
    // Closed unsaved, so that the sessions do not keep their tabs.
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
    Drain();
  }
}

// A stroked circle at a zoom that puts its edges between pixels: renders of parts of the view
// (the band a scroll uncovers, an area of any height) draw each pixel as a render of the whole
// view does, though the rasteriser rounds a shape a little differently at each place on its
// surface.
TEST_F(ViewRepaintTest, RendersOfPartsOfTheViewDrawEachPixelAsAWholeRender) {
  CSorvaleView* pView = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"900\"><circle cx=\"90\" cy=\"202\" "
      "r=\"29\" fill=\"#deb65b\" stroke=\"black\" stroke-width=\"3\"/></svg>",
      500, 360);
  ASSERT_NE(pView, nullptr);
  pView->SetZoomAt(250, 180, 1.25, true);
  ASSERT_EQ(StalePixels(pView), 0);
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"page up to the top", [&] { pView->SendMessage(WM_VSCROLL, SB_PAGEUP); }},
      {"line down", [&] { pView->SendMessage(WM_VSCROLL, SB_LINEDOWN); }},
      {"line right", [&] { pView->SendMessage(WM_HSCROLL, SB_LINERIGHT); }},
      {"line left", [&] { pView->SendMessage(WM_HSCROLL, SB_LINELEFT); }},
  };
  for (const auto& [pszStep, run] : steps) {
    const int nRenders = pView->GetRenderCount();
    run();
    Drain();
    EXPECT_EQ(pView->GetRenderCount(), nRenders + 1) << pszStep;
    EXPECT_LT(Area(pView->GetLastRenderRect()), Area(pView->GetViewPort().client) / 4) << pszStep;
    EXPECT_EQ(StalePixels(pView), 0) << pszStep;
  }
  // Areas from each row down to the bottom, rendered alone.
  for (int nTop = 1; nTop < 12; ++nTop) {
    const RECT& client = pView->GetViewPort().client;
    pView->InvalidateViewRect(RECT{client.left, client.top + nTop, client.right, client.bottom});
    pView->Invalidate(FALSE);
    EXPECT_EQ(StalePixels(pView), 0) << "from row " << nTop;
  }
}

// Small drawings where an edit repaints an area that cuts through the anti-aliased edges of
// shapes it does not change: each step leaves the view as a fresh render.
TEST_F(ViewRepaintTest, EditsThatCutThroughEdgesBetweenPixelsLeaveTheViewAsAFreshRender) {
  struct SCase {
    const char* pszName;
    const char* pszBody;  // the last element is the one edited
    CKPoint move;         // by which it is moved, then
    CKPoint scale;        // about its page's middle it is scaled
  };
  const SCase cases[] = {
      {"small square over the edge of a scaled circle",
       "<g transform=\"scale(1.37)\"><circle cx=\"100\" cy=\"80\" r=\"50\" fill=\"#3a7\"/></g>"
       "<rect x=\"203\" y=\"100\" width=\"5\" height=\"5\" fill=\"red\"/>",
       {3, 4}, {1.25, 0.75}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CSorvaleView* pView = OpenText(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                                               "height=\"300\">") + c.pszBody + "</svg>",
                                   400, 300);
    ASSERT_NE(pView, nullptr);
    CSorvaleDoc* pDoc = pView->GetDocument();
    VIVectorObject* pRoot = pDoc->GetRoot();
    auto* pSelect = new CCmdVectorShapeSelect();
    pSelect->AddObject(KChildAt(pRoot, pRoot->GetChildCount() - 1));
    ASSERT_TRUE(pDoc->DoCommand(pSelect, true));
    const SStep steps[] = {
        {"move", [&] { return MoveSelection(pDoc, c.move.x, c.move.y); }},
        {"resize", [&] { return ScaleSelection(pDoc, CKPoint{200, 150}, c.scale); }},
        {"undo", [&] { return pDoc->OnEditUndo() == 0; }},
        {"undo again", [&] { return pDoc->OnEditUndo() == 0; }},
        {"redo", [&] { return pDoc->OnEditRedo() == 0; }},
    };
    for (const auto& [pszStep, run] : steps) {
      ASSERT_TRUE(run()) << pszStep;
      EXPECT_EQ(StalePixels(pView), 0) << pszStep;
    }
  }
}

TEST_F(ViewRepaintTest, EachChangeRendersOnlyItsAreaAndASelectionNone) {
  CSorvaleView* pView = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"900\"><rect id=\"a\" x=\"50\" y=\"50\" "
      "width=\"20\" height=\"20\" fill=\"red\"/><circle cx=\"300\" cy=\"200\" r=\"30\" stroke=\"black\"/></svg>",
      600, 400);
  ASSERT_NE(pView, nullptr);
  CSorvaleDoc* pDoc = pView->GetDocument();
  const int nClient = Area(pView->GetViewPort().client);
  const POINT p = pView->WorldToClientPoint(60, 60);
  struct SStep {
    const char* pszName;
    std::function<void()> run;
    int nMaxArea;     // pixels the step's render may cover at most; 0: it renders nothing
    int nMaxPainted;  // pixels its paints may put on the screen at most (the area and the
                      // selection's handles where they were and are)
  };
  const POINT empty = pView->WorldToClientPoint(200, 60);
  constexpr int kHandles = 120 * 120;
  const SStep steps[] = {
      {"click that selects", [&] { CInputScript(m_host).LDown(pView, p.x, p.y).LUp(pView, p.x, p.y).Run(); }, 0, kHandles},
      {"arrow move", [&] { pView->SendMessage(WM_KEYDOWN, VK_RIGHT); }, 30 * 30, kHandles},
      {"undo of the move", [&] { pDoc->OnEditUndo(); }, 30 * 30, kHandles},
      {"redo of the move", [&] { pDoc->OnEditRedo(); }, 30 * 30, kHandles},
      {"click that deselects", [&] { CInputScript(m_host).LDown(pView, empty.x, empty.y).LUp(pView, empty.x, empty.y).Run(); }, 0,
       nClient},
      {"line scroll", [&] { pView->SendMessage(WM_HSCROLL, SB_LINERIGHT); }, nClient / 10, nClient},
  };

  for (const SStep& step : steps) {
    Drain();
    const int nRenders = pView->GetRenderCount();
    m_host.ClearPresents();
    step.run();
    Drain();
    RECT painted{0, 0, 0, 0};
    for (const auto& present : m_host.GetPresents())
      if (present.pWnd == pView) UnionRect(&painted, &painted, &present.rc);
    EXPECT_FALSE(IsRectEmpty(&painted)) << step.pszName;
    EXPECT_LE(Area(painted), step.nMaxPainted) << step.pszName;
    if (step.nMaxArea == 0) {
      EXPECT_EQ(pView->GetRenderCount(), nRenders) << step.pszName;
    } else {
      EXPECT_GT(pView->GetRenderCount(), nRenders) << step.pszName;
      EXPECT_LE(Area(pView->GetLastRenderRect()), step.nMaxArea) << step.pszName;
    }
    EXPECT_EQ(StalePixels(pView), 0) << step.pszName;
  }
  EXPECT_EQ(pDoc->GetSelectionCount(), 0);
}

// Commands that change the drawing outside the view and the selection in it: a delete clears
// the selection, its undo brings back the selection it cleared, its redo clears the one made
// since. The view is painted again though it renders nothing, so no handles are left where
// nothing is selected any more.
TEST_F(ViewRepaintTest, SelectionsChangedByEditsOutsideTheViewShowInIt) {
  struct SCase {
    const char* pszName;
    const char* pszSteps;  // a, b, c: select that shape; d delete; u undo; r redo
  };
  const SCase cases[] = {
      {"redo of a delete outside the view while a shape in it is selected", "bduar"},
      {"undo of a delete outside the view while a shape in it is selected", "bdau"},
      {"delete of a shape just outside the view, its handles reaching in", "cd"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    // a in the view, b far outside it, c moved to just above its top edge.
    CSorvaleView* pView = OpenText(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"900\"><rect x=\"50\" y=\"50\" "
        "width=\"40\" height=\"30\" fill=\"red\"/><circle cx=\"1000\" cy=\"700\" r=\"30\" fill=\"blue\"/>"
        "<rect x=\"1000\" y=\"100\" width=\"30\" height=\"40\" fill=\"green\"/></svg>",
        400, 300);
    ASSERT_NE(pView, nullptr);
    CSorvaleDoc* pDoc = pView->GetDocument();
    VIVectorObject* pRoot = pDoc->GetRoot();
    auto select = [&](int nIndex) {
      auto* pSelect = new CCmdVectorShapeSelect();
      pSelect->AddObject(KChildAt(pRoot, nIndex));
      // As a click selects: kept nowhere, so the history's redo stays.
      return pDoc->DoAction(pSelect, true);
    };
    const ViewPort& port = pView->GetViewPort();
    ASSERT_TRUE(select(2));
    ASSERT_TRUE(MoveSelection(pDoc, 200 - 1000, port.ScreenToWorldY(port.client.top) - 4 - 140));
    ASSERT_TRUE(select(0));
    ASSERT_EQ(StalePixels(pView), 0);
    for (const char* p = c.pszSteps; *p; ++p) {
      const int nRenders = pView->GetRenderCount();
      switch (*p) {
        case 'd': ASSERT_TRUE(KRunSelectionCommand(*pDoc, 57632)) << *p; break;
        case 'u': ASSERT_EQ(pDoc->OnEditUndo(), 0) << *p; break;
        case 'r': ASSERT_EQ(pDoc->OnEditRedo(), 0) << *p; break;
        default: ASSERT_TRUE(select(*p - 'a')) << *p; break;
      }
      Drain();
      if (*p == 'd' || *p == 'u' || *p == 'r') {
        EXPECT_EQ(pView->GetRenderCount(), nRenders) << *p;
      }
      EXPECT_EQ(StalePixels(pView), 0) << "after " << *p;
    }
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
    Drain();
  }
}

// A property set repaints the changed element's bounds before and after; a change that shows
// elsewhere too (an element drawn again by a use, one under a filter) still leaves the view as
// a fresh render.
TEST_F(ViewRepaintTest, PropertySetsRepaintTheirElementsAndWhereTheyShowAgain) {
  CSorvaleView* pView = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"1200\" "
      "height=\"900\"><defs><filter id=\"blur\"><feGaussianBlur stdDeviation=\"6\"/></filter></defs>"
      "<rect id=\"a\" x=\"50\" y=\"50\" width=\"20\" height=\"20\" fill=\"red\"/><use xlink:href=\"#a\" x=\"400\" "
      "y=\"200\"/><circle cx=\"300\" cy=\"200\" r=\"30\" fill=\"yellow\" stroke=\"black\"/><g filter=\"url(#blur)\">"
      "<rect x=\"100\" y=\"250\" width=\"30\" height=\"30\" fill=\"green\"/></g><rect width=\"0\" height=\"0\" "
      "fill=\"blue\" stroke-width=\"12\" visibility=\"hidden\"/></svg>",
      600, 400);
  ASSERT_NE(pView, nullptr);
  CSorvaleDoc* pDoc = pView->GetDocument();
  VIVectorObject* pRoot = pDoc->GetRoot();
  VIVectorObject* pSource = KChildAt(pRoot, 5);
  ASSERT_TRUE(pSource);
  struct SStep {
    const char* pszName;
    VIVectorObject* pTarget;
    int nAttributeId;
    int nMaxArea;  // pixels the step's render may cover at most; 0: no limit
  };
  const SStep steps[] = {
      {"stroke widened", KChildAt(pRoot, 3), kAttrStrokeWidth, 90 * 90},
      {"hidden", KChildAt(pRoot, 3), kAttrVisibility, 90 * 90},
      {"recoloured where a use draws it again", KChildAt(pRoot, 1), kAttrFill, 0},
      {"recoloured under a filter", KChildAt(KChildAt(pRoot, 4), 0), kAttrFill, 0},
  };
  for (const SStep& step : steps) {
    ASSERT_TRUE(step.pTarget) << step.pszName;
    Drain();
    const int nRenders = pView->GetRenderCount();
    auto* pSet = new CCmdVectorPropertySet;
    pSet->AddObject(step.pTarget);
    pSet->AddProperty(pSource->FindProperty(step.nAttributeId, kPropertyKindAll)->Duplicate().Get());
    ASSERT_TRUE(pDoc->DoCommand(pSet, true)) << step.pszName;
    Drain();
    EXPECT_GT(pView->GetRenderCount(), nRenders) << step.pszName;
    if (step.nMaxArea) {
      EXPECT_LE(Area(pView->GetLastRenderRect()), step.nMaxArea) << step.pszName;
    }
    EXPECT_EQ(StalePixels(pView), 0) << step.pszName;
  }
  for (size_t i = 0; i < std::size(steps); ++i) {
    ASSERT_EQ(pDoc->OnEditUndo(), 0);
    EXPECT_EQ(StalePixels(pView), 0) << "undo of " << steps[std::size(steps) - 1 - i].pszName;
  }
}

// An element that other elements draw again through a reference, moved by the arrow keys,
// undone, redone and recoloured: each step repaints every place where it shows (a use of it, a
// use of its group, a use of a group holding a use of it, a shape painted with the pattern it
// lies in, a path ending in the marker it lies in, a shape filtered by an feImage of it moved
// aside; a pattern painting its own content and a group holding a use of itself end), so the
// view stays a fresh render.
TEST_F(ViewRepaintTest, ChangesOfAnElementDrawnByReferenceRepaintEveryPlaceItShows) {
  const std::pair<const char*, const char*> drawings[] = {
      {"use", "<rect id=\"e\" x=\"20\" y=\"20\" width=\"40\" height=\"30\" fill=\"teal\"/>"
              "<use xlink:href=\"#e\" x=\"300\" y=\"200\"/>"},
      {"use of its group", "<g id=\"g\"><rect id=\"e\" x=\"20\" y=\"20\" width=\"40\" height=\"30\" fill=\"teal\"/></g>"
                           "<use xlink:href=\"#g\" x=\"300\" y=\"200\"/>"},
      {"use of a use", "<rect id=\"e\" x=\"20\" y=\"20\" width=\"40\" height=\"30\" fill=\"teal\"/><g id=\"u\">"
                       "<use xlink:href=\"#e\" y=\"150\"/></g><use xlink:href=\"#u\" x=\"300\" y=\"100\"/>"},
      {"pattern", "<defs><pattern id=\"p\" width=\"100\" height=\"100\" patternUnits=\"userSpaceOnUse\"><rect id=\"e\" "
                  "x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"teal\"/></pattern></defs>"
                  "<rect x=\"250\" y=\"150\" width=\"300\" height=\"200\" fill=\"url(#p)\"/>"},
      {"marker", "<defs><marker id=\"m\" markerWidth=\"40\" markerHeight=\"40\" refX=\"20\" refY=\"20\" "
                 "markerUnits=\"userSpaceOnUse\"><rect id=\"e\" x=\"10\" y=\"10\" width=\"12\" height=\"12\" "
                 "fill=\"teal\"/></marker></defs><path d=\"M100 300 L400 300\" stroke=\"black\" marker-end=\"url(#m)\"/>"},
      {"feImage", "<defs><rect id=\"e\" x=\"20\" y=\"20\" width=\"40\" height=\"30\" fill=\"teal\"/><filter id=\"f\" "
                  "filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"600\" height=\"400\"><feImage xlink:href=\"#e\" "
                  "result=\"i\"/><feOffset in=\"i\" dx=\"300\" dy=\"200\"/></filter></defs>"
                  "<rect x=\"250\" y=\"150\" width=\"100\" height=\"100\" fill=\"none\" filter=\"url(#f)\"/>"},
      {"pattern painting its own content",
       "<defs><pattern id=\"p\" width=\"100\" height=\"100\" patternUnits=\"userSpaceOnUse\"><rect id=\"e\" x=\"10\" "
       "y=\"10\" width=\"40\" height=\"30\" fill=\"teal\" stroke=\"url(#p)\"/></pattern></defs>"
       "<rect x=\"250\" y=\"150\" width=\"300\" height=\"200\" fill=\"url(#p)\"/>"},
      {"group holding a use of itself", "<g id=\"c\"><rect id=\"e\" x=\"20\" y=\"20\" width=\"40\" height=\"30\" "
                                        "fill=\"teal\"/><use xlink:href=\"#c\" x=\"300\" y=\"200\"/></g>"},
  };
  for (const auto& [pszName, pszBody] : drawings) {
    SCOPED_TRACE(pszName);
    CSorvaleView* pView = OpenText(
        std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"600\" "
                    "height=\"400\">") +
            pszBody + "<rect id=\"paint\" width=\"0\" height=\"0\" fill=\"#c03060\"/></svg>",
        600, 400);
    ASSERT_NE(pView, nullptr);
    CSorvaleDoc* pDoc = pView->GetDocument();
    TComPtr<VIVectorObject> element, paint;
    KVisitSubtree(pDoc->GetRoot(), [&](VIVectorObject* pAt) {
      const CString strId = CVectorPropertyUtility().GetIdString(pAt);
      if (strId == std::string("e")) element = pAt;
      if (strId == std::string("paint")) paint = pAt;
    });
    ASSERT_TRUE(element && paint);
    const SStep steps[] = {
        {"select", [&] {
           auto* pSelect = new CCmdVectorShapeSelect();
           pSelect->AddObject(element.Get());
           return pDoc->DoCommand(pSelect, true);
         }},
        {"Right", [&] { return pView->SendMessage(WM_KEYDOWN, VK_RIGHT), true; }},
        {"Right again", [&] { return pView->SendMessage(WM_KEYDOWN, VK_RIGHT), true; }},
        {"Down, ten", [&] {
           KSetKeyState(VK_SHIFT, true);
           pView->SendMessage(WM_KEYDOWN, VK_DOWN);
           KSetKeyState(VK_SHIFT, false);
           return true;
         }},
        {"undo", [&] { return pDoc->OnEditUndo() == 0; }},
        {"undo again", [&] { return pDoc->OnEditUndo() == 0; }},
        {"redo", [&] { return pDoc->OnEditRedo() == 0; }},
        {"recolour", [&] {
           auto* pSet = new CCmdVectorPropertySet;
           pSet->AddObject(element.Get());
           pSet->AddProperty(paint->FindProperty(kAttrFill, kPropertyKindAll)->Duplicate().Get());
           return pDoc->DoCommand(pSet, true);
         }},
        {"undo the colour", [&] { return pDoc->OnEditUndo() == 0; }},
    };
    ExpectFreshAfterEach(pView, steps);
    // The drawing's elements go with it only when nothing outside holds one: a tree whose
    // references run in a cycle is kept whole while any of its elements is still held.
    element.Release();
    paint.Release();
    CloseUnsaved(pDoc);
  }
}

// A use made to draw the element after the drawing's references were first read (its href set
// from another use's), then the element moved: the use's copy moves too.
TEST_F(ViewRepaintTest, AUseRetargetedAfterAnEditFollowsItsNewElement) {
  CSorvaleView* pView = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"600\" height=\"400\">"
      "<rect id=\"e\" x=\"20\" y=\"20\" width=\"40\" height=\"30\" fill=\"teal\"/><rect id=\"o\" x=\"20\" y=\"300\" "
      "width=\"10\" height=\"10\" fill=\"olive\"/><use xlink:href=\"#o\" x=\"300\" y=\"200\"/>"
      "<use xlink:href=\"#e\" visibility=\"hidden\"/></svg>",
      600, 400);
  ASSERT_NE(pView, nullptr);
  CSorvaleDoc* pDoc = pView->GetDocument();
  VIVectorObject* pRoot = pDoc->GetRoot();
  VIVectorObject* pElement = KChildAt(pRoot, 0);
  VIVectorObject* pUse = KChildAt(pRoot, 2);
  VIVectorObject* pSource = KChildAt(pRoot, 3);
  ASSERT_TRUE(pElement && pUse && pSource);
  auto* pSelect = new CCmdVectorShapeSelect();
  pSelect->AddObject(pElement);
  ASSERT_TRUE(pDoc->DoCommand(pSelect, true));
  ASSERT_TRUE(MoveSelection(pDoc, 5, 0));
  EXPECT_EQ(StalePixels(pView), 0) << "the first move";
  auto* pSet = new CCmdVectorPropertySet;
  pSet->AddObject(pUse);
  pSet->AddProperty(pSource->FindProperty(kAttrXlinkHref, kPropertyKindAll)->Duplicate().Get());
  ASSERT_TRUE(pDoc->DoCommand(pSet, true));
  EXPECT_EQ(StalePixels(pView), 0) << "the use retargeted";
  ASSERT_TRUE(MoveSelection(pDoc, 30, 20));
  EXPECT_EQ(StalePixels(pView), 0) << "the element moved again";
  ASSERT_EQ(pDoc->OnEditUndo(), 0);
  EXPECT_EQ(StalePixels(pView), 0) << "undo of the move";
}

// A shape inside transformed groups, moved, recoloured, undone and redone: each change repaints
// where the shape shows on the canvas, not where its own coordinates would put it.
TEST_F(ViewRepaintTest, ChangesOfAShapeInTransformedGroupsRepaintWhereItShows) {
  CSorvaleView* pView = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\"><rect width=\"600\" height=\"400\" "
      "fill=\"#eee\"/><g transform=\"translate(250 60) scale(2)\"><g transform=\"rotate(10)\"><rect x=\"10\" y=\"10\" "
      "width=\"30\" height=\"20\" fill=\"red\" stroke=\"black\"/></g></g><rect id=\"paint\" width=\"0\" height=\"0\" "
      "fill=\"blue\"/></svg>",
      600, 400);
  ASSERT_NE(pView, nullptr);
  CSorvaleDoc* pDoc = pView->GetDocument();
  VIVectorObject* pShape = KChildAt(KChildAt(KChildAt(pDoc->GetRoot(), 1), 0), 0);
  VIVectorObject* pPaint = KChildAt(pDoc->GetRoot(), 2);
  ASSERT_TRUE(pShape && pPaint);
  auto* pSelect = new CCmdVectorShapeSelect();
  pSelect->AddObject(pShape);
  ASSERT_TRUE(pDoc->DoCommand(pSelect, true));
  ASSERT_EQ(StalePixels(pView), 0) << "selecting the shape";
  const SStep steps[] = {
      {"move", [&] { return MoveSelection(pDoc, 25, 15); }},
      {"resize", [&] { return ScaleSelection(pDoc, CKPoint{300, 100}, CKPoint{1.5, 0.75}); }},
      {"recolour", [&] {
         auto* pSet = new CCmdVectorPropertySet;
         pSet->AddObject(pShape);
         pSet->AddProperty(pPaint->FindProperty(kAttrFill, kPropertyKindAll)->Duplicate().Get());
         return pDoc->DoCommand(pSet, true);
       }},
      {"undo", [&] { return pDoc->OnEditUndo() == 0; }},
      {"undo again", [&] { return pDoc->OnEditUndo() == 0; }},
      {"undo a third time", [&] { return pDoc->OnEditUndo() == 0; }},
      {"redo", [&] { return pDoc->OnEditRedo() == 0; }},
      {"redo again", [&] { return pDoc->OnEditRedo() == 0; }},
      {"redo a third time", [&] { return pDoc->OnEditRedo() == 0; }},
  };
  ExpectFreshAfterEach(pView, steps);
}

}  // namespace

}  // namespace ViewRepaintTest_cpp

namespace ViewRepaintTest_cpp {

namespace {

// A drop-shadowed star and a blurred rectangle over a gradient page: what each paints reaches
// well past its shape.
const char* const kFilteredDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\"><defs>"
    "<linearGradient id=\"bg\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#80c0ff\"/>"
    "<stop offset=\"1\" stop-color=\"#ffe080\"/></linearGradient>"
    "<filter id=\"shadow\" x=\"-20%\" y=\"-20%\" width=\"150%\" height=\"150%\">"
    "<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"3\" result=\"blur\"/>"
    "<feOffset in=\"blur\" dx=\"4\" dy=\"4\" result=\"moved\"/>"
    "<feFlood flood-color=\"#000\" flood-opacity=\"0.6\" result=\"tint\"/>"
    "<feComposite in=\"tint\" in2=\"moved\" operator=\"in\" result=\"shadow\"/>"
    "<feMerge><feMergeNode in=\"shadow\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "<filter id=\"blur\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\"><feGaussianBlur stdDeviation=\"8\"/></filter></defs>"
    "<rect width=\"600\" height=\"400\" fill=\"url(#bg)\"/>"
    "<polygon id=\"star\" points=\"150,60 165,120 225,125 175,155 195,215 150,180 105,215 125,155 75,125 135,120\" "
    "fill=\"#e03030\" filter=\"url(#shadow)\"/>"
    "<rect id=\"soft\" x=\"200\" y=\"150\" width=\"80\" height=\"50\" fill=\"#3050d0\" filter=\"url(#blur)\"/></svg>";

}  // namespace

// A shape with a drop shadow and one with a blur, moved, undone, redone, copied and pasted: each
// step repaints all each one paints, at its old and its new place, so the view stays a fresh
// render (no streak of the old shadow, no pasted shape cut short); a plain shape's change repaints
// part of what a filter paints as a render of the whole does.
TEST_F(ViewRepaintTest, ChangesOfFilteredShapesRepaintAllTheyPaint) {
  for (const int nZoom : {100, 150}) {
    SCOPED_TRACE(std::to_string(nZoom) + " %");
    CSorvaleView* pView = OpenText(kFilteredDrawing, 600, 400);
    ASSERT_NE(pView, nullptr);
    pView->SetZoomAt(300, 200, nZoom / 100.0, true);
    CSorvaleDoc* pDoc = pView->GetDocument();
    VIVectorObject* pRoot = pDoc->GetRoot();
    auto select = [&](int nIndex) {
      auto* pSelect = new CCmdVectorShapeSelect();
      pSelect->AddObject(KChildAt(pRoot, nIndex));
      return pDoc->DoCommand(pSelect, true);
    };
    std::string strCopy;
    const SStep steps[] = {
        {"select the star", [&] { return select(2); }},
        {"move", [&] { return MoveSelection(pDoc, 37, 23); }},
        {"move back a little", [&] { return MoveSelection(pDoc, -9, -5); }},
        {"undo", [&] { return pDoc->OnEditUndo() == 0; }},
        {"undo again", [&] { return pDoc->OnEditUndo() == 0; }},
        {"redo", [&] { return pDoc->OnEditRedo() == 0; }},
        {"copy and paste", [&] {
           strCopy = KSelectionAsSvgText(*pDoc);
           return KPasteSvgText(*pDoc, strCopy, pView->GetVisibleWorldRect());
         }},
        {"undo the paste", [&] { return pDoc->OnEditUndo() == 0; }},
        {"redo the paste", [&] { return pDoc->OnEditRedo() == 0; }},
        {"select the blurred rectangle", [&] { return select(3); }},
        {"move it", [&] { return MoveSelection(pDoc, -60, 31); }},
        {"undo its move", [&] { return pDoc->OnEditUndo() == 0; }},
        {"redo its move", [&] { return pDoc->OnEditRedo() == 0; }},
        // The area of a plain shape's change cuts through what the filters paint.
        {"select the circle", [&] { return select(4); }},
        {"move it over the blurred rectangle", [&] { return MoveSelection(pDoc, -140, -50); }},
        {"and through the shadows", [&] { return MoveSelection(pDoc, -160, -80); }},
    };
    ExpectFreshAfterEach(pView, steps);
    CloseUnsaved(pDoc);
  }
}

}  // namespace ViewRepaintTest_cpp

namespace ViewRepaintTest_cpp {

// At twice the size, scrolled so that the edges of the view's tiles cut through the blur and the
// shadows: each tile's filters read their input from as far beyond its edges as they reach at
// that size, so the canvas shows the pixels of one render of the whole drawing (svgtool's), with
// no seam where two tiles meet.
TEST_F(ViewRepaintTest, FiltersCutByTheViewsTilesShowAsOneRender) {
  const std::string strSvg = WriteFile("filtered.svg", kFilteredDrawing);
  SRenderedImage expected;
  ASSERT_TRUE(RenderWithSvgtool(strSvg, Path("filtered.png"), expected, "--width 1200 --height 800"));
  CSorvaleView* pView = OpenText(kFilteredDrawing, 500, 360);
  ASSERT_NE(pView, nullptr);
  pView->SetZoomAt(250, 180, 2.0, true);
  // From the top-left corner a few lines down and right: the bands the scrolls uncover are
  // parts of the tiles beyond the first one, whose edges cross the star and its shadow.
  for (const auto& [nMessage, nCode] : {std::pair{WM_VSCROLL, SB_PAGEUP}, {WM_HSCROLL, SB_PAGELEFT}, {WM_VSCROLL, SB_LINEDOWN},
                                        {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}, {WM_HSCROLL, SB_LINERIGHT}}) {
    pView->SendMessage(nMessage, nCode);
    Drain();
  }
  const ViewPort& port = pView->GetViewPort();
  const RECT page = port.GetDocumentScreenRect();
  RECT shown;
  const CDib32* pDib = pView->GetBackingDib();
  const RECT bitmap{0, 0, pDib->GetWidth(), pDib->GetHeight()};
  ASSERT_TRUE(IntersectRect(&shown, &page, &port.client) && IntersectRect(&shown, &shown, &bitmap));
  // The client's origin in the picture's pixels: the scroll moves by whole pixels at 200 %.
  const double dx = port.ScreenToWorldX(0) * 2, dy = port.ScreenToWorldY(0) * 2;
  ASSERT_EQ(dx, std::round(dx));
  ASSERT_EQ(dy, std::round(dy));
  int nWorst = 0;
  for (int y = shown.top; y < shown.bottom; ++y)
    for (int x = shown.left; x < shown.right; ++x) {
      const int px = x + static_cast<int>(dx), py = y + static_cast<int>(dy);
      if (px < 0 || py < 0 || px >= expected.nWidth || py >= expected.nHeight) continue;
      const unsigned char* p = &expected.rgb[(size_t(py) * expected.nWidth + px) * 3];
      const COLORREF c = pDib->GetPixel(x, y);
      nWorst = std::max({nWorst, std::abs(GetRValue(c) - p[0]), std::abs(GetGValue(c) - p[1]), std::abs(GetBValue(c) - p[2])});
    }
  EXPECT_EQ(nWorst, 0) << "the largest difference in a channel";
}

}  // namespace ViewRepaintTest_cpp
