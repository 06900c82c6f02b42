// The tools that take a point from the pointer, driven by scripted input on headless views of
// drawings whose user units are not the view's pixels: a root viewBox without a size, one with a
// size and a moved origin, one stretched to a size of another shape (preserveAspectRatio given:
// the renderer maps each axis on its own), and a translated and scaled group that new elements
// go into. What a tool saves is in the user units of the element's own coordinate system (each
// drawing's mapping is written out by hand below); what is drawn stays under the pointer (the
// renderer's bounds of the result, mapped by the view, against the pointer's pixels).

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "TestPng.h"
#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/shell/CGuidePreferences.h"
#include "app/tools/CToolText.h"
#include "app/view/CKGuideWidget.h"
#include "app/view/CKRuler.h"
#include "app/view/SelectionCommands.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/dc/CDib32.h"
#include "platform/CArchive.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace UserSpaceToolTest_cpp {

namespace {

// A drawing and, written out by hand, how its user units lie on the page: world = s * user + o,
// for the space new elements go into and for the root's own.
struct SDrawing {
  const char* pszName;
  const char* pszRoot;  // the root's attributes
  bool bLayer;          // the shapes sit in the group "layer", and new elements go there
  double sx, sy, ox, oy;
  double rootSx, rootSy, rootOx, rootOy;
  double dRulerStep;  // the horizontal ruler's label step in the root's units, pixels at 100 %
};

const SDrawing kDrawings[] = {
    {"a viewBox without a size (2.5 pixels a unit)", "viewBox=\"0 0 200 200\"", false, 2.5, 2.5, 0, 0, 2.5, 2.5, 0, 0, 50},
    {"a viewBox with a size and a moved origin", "width=\"400\" height=\"300\" viewBox=\"-50 -25 200 150\"", false, 2, 2,
     100, 50, 2, 2, 100, 50, 50},
    {"a viewBox of another shape than the size, preserveAspectRatio given",
     "width=\"400\" height=\"200\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"xMidYMid meet\"", false, 4, 2, 0, 0, 4, 2, 0, 0, 10},
    {"a translated and scaled group under a scaled root", "width=\"300\" height=\"300\" viewBox=\"0 0 150 150\"", true, 3, 3,
     20, 40, 2, 2, 0, 0, 50},
};

// The press and release of the drags and clicks, in world units (pixels at 100 %).
constexpr POINT kFrom{150, 100}, kTo{200, 125};

std::string DrawingText(const SDrawing& d) {
  const std::string strShapes =
      "<rect id=\"a\" x=\"10\" y=\"10\" width=\"20\" height=\"10\" fill=\"#00a000\"/>"
      "<path id=\"p\" d=\"M 60 10 L 80 10 L 80 30\" fill=\"none\" stroke=\"#000\"/>";
  return std::string("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" ") + d.pszRoot + ">" +
         (d.bLayer ? "<g id=\"layer\" transform=\"translate(10 20) scale(1.5)\">" + strShapes + "</g>" : strShapes) + "</svg>\n";
}

TComPtr<VIVectorObject> ById(VIVectorObject* pRoot, const std::string& strId) {
  TComPtr<VIVectorObject> found;
  KVisitSubtree(pRoot, [&](VIVectorObject* p) {
    if (!found && CActionVectorStyleUpdate::GetIdText(p) == strId) found = KHold(p);
  });
  return found;
}

// The element as the drawing is saved.
std::string Written(VIVectorObject* pElement) {
  CSVGVectorEncoder encoder(&CSorvaleDoc::GetEncodeOptions());
  std::vector<BYTE> bytes;
  {
    CArchive archive(bytes, CArchive::store);
    encoder.EncodeToArchive(archive, pElement);
  }
  return std::string(bytes.begin(), bytes.end());
}

// A number attribute of the written element; NAN when it has none.
double Number(const std::string& strWritten, const std::string& strName) {
  std::smatch match;
  if (!std::regex_search(strWritten, match, std::regex("[ \t\n]" + strName + "=\"([-0-9.e]+)(px)?\""))) return NAN;
  return std::stod(match[1].str());
}

// The anchors of a path's or polygon's nodes.
std::vector<CKPoint> Anchors(VIVectorObject* pElement) {
  std::vector<CKPoint> out;
  CVectorNodeCollection* pNodes = nullptr;
  if (auto d = KQueryPropertyValue<VIVectorDValue>(pElement->FindProperty(kAttrD, kPropertyKindAll).Get())) pNodes = d->GetNodes();
  if (auto points = KQueryPropertyValue<VIVectorPointsValue>(pElement->FindProperty(kAttrPoints, kPropertyKindAll).Get()))
    pNodes = points->GetNodes();
  for (int i = 0; pNodes && i < pNodes->GetCount(); ++i) out.push_back(pNodes->GetNode(i)->m_ptAnchor);
  return out;
}

CKRect WorldBounds(VIVectorObject* pElement) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  CKRect bounds = KMakeRect(NAN, NAN, NAN, NAN);
  if (!render || !render->GetBounds(bounds, nullptr, 2, 0)) return KMakeRect(NAN, NAN, NAN, NAN);
  return bounds;
}

std::vector<std::string> TestFaces() { return {"Arial"}; }

}  // namespace

class UserSpaceToolTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    KViewSettings().bRulers = true;
    CToolText::SetFaceSource(&TestFaces);
  }
  void TearDown() override {
    CanvasTest::TearDown();
    CToolText::SetFaceSource(nullptr);
  }
  // The drawing at 100 % with the tool current and, in the layered drawing, the layer (or the
  // element named) selected.
  CSorvaleView* OpenWithTool(const SDrawing& d, int nToolId, const char* pszSelect = nullptr) {
    m_d = d;
    m_pView = OpenText(DrawingText(d), 640, 560);
    if (!m_pView) return nullptr;
    MainFrame()->SendMessage(WM_COMMAND, static_cast<WPARAM>(nToolId));
    Drain();
    m_pView->SetFocus();
    for (int nKey = 0; nKey < 256; ++nKey) KSetKeyState(nKey, false);
    if (pszSelect || d.bLayer) Select(pszSelect ? pszSelect : "layer");
    m_nSteps = Doc()->GetHistory().GetCount();
    return m_pView;
  }
  CSorvaleDoc* Doc() const { return m_pView->GetDocument(); }
  VIVectorObject* Element(const char* pszId) const { return ById(Doc()->GetRoot(), pszId).Get(); }
  // Where new elements go.
  VIVectorObject* Space() const { return m_d.bLayer ? Element("layer") : Doc()->GetRoot(); }
  VIVectorObject* Newest() const {
    VIVectorObject* pSpace = Space();
    return KChildAt(pSpace, pSpace->GetChildCount() - 1);
  }
  void Select(const char* pszId) {
    Doc()->GetSelection()->RemoveAllChildren();
    Doc()->GetSelection()->AppendChild(Element(pszId));
  }
  POINT Client(double x, double y) const { return m_pView->WorldToClientPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))); }
  POINT Client(POINT world) const { return Client(world.x, world.y); }
  // A world point in the new elements' user units, by the drawing's mapping.
  CKPoint User(double x, double y) const { return CKPoint{(x - m_d.ox) / m_d.sx, (y - m_d.oy) / m_d.sy}; }
  // A user point of the space new elements go into, on the page.
  CKPoint World(double ux, double uy) const { return CKPoint{m_d.sx * ux + m_d.ox, m_d.sy * uy + m_d.oy}; }
  // A press, moves through the points and a release, all in world units.
  void Gesture(std::vector<POINT> points, UINT nKeys = 0) {
    CInputScript script(m_host);
    const POINT a = Client(points.front());
    script.LDown(m_pView, a.x, a.y, nKeys);
    POINT last = a;
    for (size_t i = 1; i < points.size(); ++i) {
      const POINT b = Client(points[i]);
      // In steps of at most 5 pixels, as a hand moves.
      const int nSteps = std::max<int>(1, std::max(std::abs(b.x - last.x), std::abs(b.y - last.y)) / 5);
      for (int k = 1; k <= nSteps; ++k)
        script.Move(m_pView, last.x + (b.x - last.x) * k / nSteps, last.y + (b.y - last.y) * k / nSteps, nKeys | MK_LBUTTON);
      last = b;
    }
    script.LUp(m_pView, last.x, last.y, nKeys).Run();
    Drain();
  }
  void Key(int nKey) {
    CInputScript(m_host).Key(m_pView, nKey, true).Key(m_pView, nKey, false).Run();
    Drain();
  }
  // The world rectangle shows where the client pixels of the two world points lie (within a
  // pixel and the stroke's half width).
  void ExpectUnderPointer(const CKRect& world, POINT from, POINT to, double dSlack = 1.0) {
    const POINT a = Client(from), b = Client(to);
    const RECT drawn = m_pView->GetViewPort().WorldRectToScreen(world);
    EXPECT_NEAR(drawn.left, std::min(a.x, b.x), dSlack + 1);
    EXPECT_NEAR(drawn.top, std::min(a.y, b.y), dSlack + 1);
    EXPECT_NEAR(drawn.right, std::max(a.x, b.x), dSlack + 1);
    EXPECT_NEAR(drawn.bottom, std::max(a.y, b.y), dSlack + 1);
  }
  void ExpectUser(const CKPoint& p, double ux, double uy, double dTolerance = 1e-3) {
    EXPECT_NEAR(p.x, ux, dTolerance);
    EXPECT_NEAR(p.y, uy, dTolerance);
  }
  std::string PositionPane() {
    CPaneStatusBar& bar = MainFrame()->GetStatusBar();
    return bar.GetPaneText(bar.CommandToIndex(kPanePosition));
  }

  SDrawing m_d{};
  CSorvaleView* m_pView = nullptr;
  int m_nSteps = 0;
};

// The rectangle, ellipse, line and image tools save their element in the user units of the
// space it goes into, without a transform; the star, spiral and preset shapes fill the drag.
TEST_F(UserSpaceToolTest, RubberBandShapesAreSavedInUserUnitsUnderThePointer) {
  const std::string strPng = Path("picture.png");
  ASSERT_TRUE(WriteTestPng(strPng, 30, 20));
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    for (int nTool : {3006, 2994, 3007, 2990, 3009, 3010, 3005}) {
      SCOPED_TRACE(nTool);
      ASSERT_TRUE(OpenWithTool(d, nTool));
      const CKPoint a = User(kFrom.x, kFrom.y), b = User(kTo.x, kTo.y);
      if (nTool == 2994) m_host.ExpectFileDialog(strPng);
      Gesture({kFrom, kTo});
      ASSERT_EQ(Doc()->GetHistory().GetCount(), m_nSteps + 1);
      VIVectorObject* pNew = Newest();
      const std::string strWritten = Written(pNew);
      if (nTool == 3006 || nTool == 2994) {
        ExpectUser(CKPoint{Number(strWritten, "x"), Number(strWritten, "y")}, a.x, a.y);
        ExpectUser(CKPoint{Number(strWritten, "width"), Number(strWritten, "height")}, b.x - a.x, b.y - a.y);
      } else if (nTool == 3007) {
        ExpectUser(CKPoint{Number(strWritten, "cx"), Number(strWritten, "cy")}, (a.x + b.x) / 2, (a.y + b.y) / 2);
        ExpectUser(CKPoint{Number(strWritten, "rx"), Number(strWritten, "ry")}, (b.x - a.x) / 2, (b.y - a.y) / 2);
      } else if (nTool == 2990) {
        ExpectUser(CKPoint{Number(strWritten, "x1"), Number(strWritten, "y1")}, a.x, a.y);
        ExpectUser(CKPoint{Number(strWritten, "x2"), Number(strWritten, "y2")}, b.x, b.y);
      }
      if (nTool == 3006 || nTool == 2994 || nTool == 3007 || nTool == 2990) {
        EXPECT_EQ(strWritten.find("transform"), std::string::npos) << strWritten;
      }
      if ((nTool == 3009 || nTool == 3010) && d.sx == d.sy) {
        // The star's and spiral's points are user units: their own transform only stretches
        // the shape to the drag (one axis left as it is), and maps the points into the drag.
        TComPtr<VIVectorTransformableObject> transformable;
        transformable.QueryFrom(pNew);
        ASSERT_TRUE(transformable);
        CKMatrix3x3 own;
        transformable->GetTransform(own);
        EXPECT_NEAR(std::min(std::fabs(own.Get(0, 0)), std::fabs(own.Get(1, 1))), 1.0, 1e-6) << strWritten;
        for (CKPoint p : Anchors(pNew)) {
          own.TransformPoint(p);
          EXPECT_TRUE(p.x > a.x - 0.01 && p.x < b.x + 0.01 && p.y > a.y - 0.01 && p.y < b.y + 0.01)
              << p.x << "," << p.y << " outside the drag " << a.x << "," << a.y << " - " << b.x << "," << b.y;
        }
      }
      ExpectUnderPointer(WorldBounds(pNew), kFrom, kTo);
    }
  }
}

// Path and polygon clicks and a freehand stroke put their nodes under the pointer, in the
// user units of the space the new element goes into.
TEST_F(UserSpaceToolTest, PathPolygonAndFreehandNodesAreUserUnitsUnderThePointer) {
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    const POINT corner{kFrom.x, kTo.y};
    for (int nTool : {2992, 2991, 2993}) {
      SCOPED_TRACE(nTool);
      ASSERT_TRUE(OpenWithTool(d, nTool));
      if (nTool == 2993) {
        Gesture({kFrom, corner, kTo});
      } else {
        for (const POINT& p : {kFrom, kTo, corner}) Gesture({p});
        Key(VK_ESCAPE);
      }
      VIVectorObject* pNew = Newest();
      const std::vector<CKPoint> anchors = Anchors(pNew);
      ASSERT_GE(anchors.size(), 2u) << Written(pNew);
      // A freehand stroke is fitted: its ends stay within a pixel of the pointer's.
      const double dTolerance = nTool == 2993 ? 1.5 / std::min(d.sx, d.sy) : 1e-3;
      const CKPoint first = User(kFrom.x, kFrom.y), last = nTool == 2993 ? User(kTo.x, kTo.y) : User(corner.x, corner.y);
      ExpectUser(anchors.front(), first.x, first.y, dTolerance);
      ExpectUser(anchors.back(), last.x, last.y, dTolerance);
      EXPECT_EQ(Written(pNew).find("transform"), std::string::npos) << Written(pNew);
      ExpectUnderPointer(WorldBounds(pNew), kFrom, kTo, 2);
    }
  }
}

// A node dragged by (+20, +10) pixels moves by that much in the path's user units; the path in
// the layered drawing sits in the group.
TEST_F(UserSpaceToolTest, ANodeDragMovesTheNodeByThePointersMoveInUserUnits) {
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    ASSERT_TRUE(OpenWithTool(d, 3003, "p"));
    const CKPoint node = World(60, 10);
    const POINT press{static_cast<LONG>(std::lround(node.x)), static_cast<LONG>(std::lround(node.y))};
    Gesture({press, POINT{press.x + 20, press.y + 10}});
    // The press selects the node, the drag moves it.
    ASSERT_EQ(Doc()->GetHistory().GetCount(), m_nSteps + 2);
    const std::vector<CKPoint> anchors = Anchors(Element("p"));
    ASSERT_EQ(anchors.size(), 3u);
    ExpectUser(anchors[0], 60 + 20 / d.sx, 10 + 10 / d.sy);
    ExpectUser(anchors[1], 80, 10);
  }
}

// The selection tool: a drag of the shape by (+50, +25) pixels appends a translation in the
// moved element's own user units and the shape follows the pointer; a corner handle dragged by
// (+20, +10) pixels takes the box's corner there.
TEST_F(UserSpaceToolTest, SelectionDragsAndHandlesMoveInUserUnitsUnderThePointer) {
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    ASSERT_TRUE(OpenWithTool(d, 3002));
    Doc()->GetSelection()->RemoveAllChildren();
    // A press on the shape selects it (in the group, the group) and drags it.
    VIVectorObject* pMoved = d.bLayer ? Element("layer") : Element("a");
    const CKRect before = WorldBounds(Element("a"));
    const CKPoint centre = World(20, 15);
    const POINT press{static_cast<LONG>(std::lround(centre.x)), static_cast<LONG>(std::lround(centre.y))};
    Gesture({press, POINT{press.x + 50, press.y + 25}});
    ASSERT_EQ(Doc()->GetHistory().GetCount(), m_nSteps + 1);
    const std::string strWritten = Written(pMoved);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(strWritten, match, std::regex("translate\\(([-0-9.e]+)[ ,]+([-0-9.e]+)\\)\"")))
        << strWritten;
    ExpectUser(CKPoint{std::stod(match[1].str()), std::stod(match[2].str())}, 50 / d.sx, 25 / d.sy);
    const CKRect moved = WorldBounds(Element("a"));
    EXPECT_NEAR(moved.left - before.left, 50, 1e-3);
    EXPECT_NEAR(moved.top - before.top, 25, 1e-3);

    // The bottom-right handle of the selection's box, 3 pixels out from its corner, to (+20, +10).
    const CKRect selected = WorldBounds(pMoved);
    const RECT box = m_pView->GetViewPort().WorldRectToScreen(selected);
    CInputScript script(m_host);
    script.LDown(m_pView, box.right + 3, box.bottom + 3);
    for (int k = 1; k <= 4; ++k) script.Move(m_pView, box.right + 3 + 5 * k, box.bottom + 3 + 5 * k / 2, MK_LBUTTON);
    script.LUp(m_pView, box.right + 23, box.bottom + 13).Run();
    Drain();
    ASSERT_EQ(Doc()->GetHistory().GetCount(), m_nSteps + 2);
    const CKRect scaled = WorldBounds(pMoved);
    EXPECT_NEAR(scaled.left, selected.left, 1e-3);
    EXPECT_NEAR(scaled.right - selected.right, 20, 1e-3);
    EXPECT_NEAR(scaled.bottom - selected.bottom, 10, 1e-3);
  }
}

// A click of the text tool starts the text at the pointer: its first letters stand right of
// the click with their baseline there.
TEST_F(UserSpaceToolTest, TextStartsUnderThePointer) {
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    ASSERT_TRUE(OpenWithTool(d, 3011));
    const POINT at = Client(kFrom);
    CInputScript script(m_host);
    script.LDown(m_pView, at.x, at.y).LUp(m_pView, at.x, at.y);
    for (char32_t ch : std::u32string(U"Hi")) script.Post(m_pView, WM_CHAR, ch);
    script.Post(m_pView, WM_CHAR, VK_ESCAPE).Run();
    Drain();
    VIVectorObject* pText = nullptr;
    KVisitSubtree(Doc()->GetRoot(), [&](VIVectorObject* p) {
      if (p->GetTypeId() == kTypeText) pText = p;
    });
    ASSERT_TRUE(pText);
    const RECT drawn = m_pView->GetViewPort().WorldRectToScreen(WorldBounds(pText));
    EXPECT_NEAR(drawn.left, at.x, 3);
    EXPECT_LT(drawn.top, at.y - 5);
    EXPECT_GE(drawn.bottom + 1, at.y);
    EXPECT_LT(drawn.bottom, at.y + 12);
  }
}

// Paste centres the content on the visible area in the space it goes into, keeping its user
// units: a copy pasted into the drawing it came from has the size of the original.
TEST_F(UserSpaceToolTest, PasteKeepsTheContentsUserUnitsCentredOnTheView) {
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    ASSERT_TRUE(OpenWithTool(d, 3002, "a"));
    const std::string strCopy = KSelectionAsSvgText(*Doc());
    const CKRect visible = m_pView->GetVisibleWorldRect();
    ASSERT_TRUE(KPasteSvgText(*Doc(), strCopy, visible));
    VIVectorObject* pPasted = Newest();
    const std::string strWritten = Written(pPasted);
    EXPECT_EQ(Number(strWritten, "width"), 20) << strWritten;
    EXPECT_EQ(Number(strWritten, "height"), 10) << strWritten;
    EXPECT_EQ(strWritten.find("transform"), std::string::npos) << strWritten;
    // Whole user units: within one unit of the centre.
    const CKRect b = WorldBounds(pPasted);
    EXPECT_NEAR((b.left + b.right) / 2, (visible.left + visible.right) / 2, d.sx + 0.5);
    EXPECT_NEAR((b.top + b.bottom) / 2, (visible.top + visible.bottom) / 2, d.sy + 0.5);
  }
}

// The status bar shows the pointer in the root's user units, so do a guide's drag and its
// dialog; the rulers' labels stand at whole user units.
TEST_F(UserSpaceToolTest, TheStatusBarGuidesAndRulersReadTheRootsUserUnits) {
  for (const SDrawing& d : kDrawings) {
    SCOPED_TRACE(d.pszName);
    ASSERT_TRUE(OpenWithTool(d, 3002));
    auto root = [&](double x, double y) { return CKPoint{(x - d.rootOx) / d.rootSx, (y - d.rootOy) / d.rootSy}; };
    const POINT at = Client(kFrom);
    CInputScript(m_host).Move(m_pView, at.x, at.y).Run();
    const CKPoint u = root(kFrom.x, kFrom.y);
    EXPECT_EQ(PositionPane(), "(" + std::to_string(std::lround(u.x)) + ", " + std::to_string(std::lround(u.y)) + ")");

    // A new horizontal guide dragged out of the top ruler to the pointer's row.
    auto* pGuides = dynamic_cast<CKGuideWidget*>(m_pView->GetWidgets().FindById(kWidgetGuides));
    ASSERT_TRUE(pGuides);
    std::string strDuring;
    CInputScript(m_host)
        .LDown(m_pView, at.x, 5)
        .Move(m_pView, at.x, at.y, MK_LBUTTON)
        .Check([&] { strDuring = PositionPane(); })
        .LUp(m_pView, at.x, at.y)
        .Run();
    Drain();
    EXPECT_EQ(strDuring, "(" + std::to_string(static_cast<int>(u.x)) + ", " + std::to_string(static_cast<int>(u.y)) + ")");
    ASSERT_EQ(pGuides->GetGuides().size(), 1u);
    EXPECT_FLOAT_EQ(pGuides->GetGuides()[0]->GetPosition(), kFrom.y);
    // Its dialog shows the row in user units and takes a new one in them.
    KViewShellHooks().pfnGuidePreferences = &KRunGuidePreferences;
    std::string strShown;
    m_host.ExpectDialog(IDD_GUIDE_PREFERENCES, [&](CDialog& dialog) {
      strShown = dialog.GetDlgItem(IDC_GUIDE_POSITION)->GetWindowText();
      dialog.SetDlgItemText(IDC_GUIDE_POSITION, "30");
      dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDOK));
    });
    m_pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, at.y));
    Drain();
    EXPECT_EQ(strShown, std::to_string(static_cast<int>(u.y)));
    EXPECT_FLOAT_EQ(pGuides->GetGuides()[0]->GetPosition(), static_cast<float>(30 * d.rootSy + d.rootOy));

    // The horizontal ruler's label ticks (full height, left of their labels) stand a label step
    // of user units apart, at its multiples.
    CDib32* pDib = m_pView->GetBackingDib();
    ASSERT_TRUE(pDib);
    const COLORREF crText = KSysColor(COLOR_BTNTEXT) & 0xFFFFFF;
    const auto dark = [&](int x, int y) { return (pDib->GetPixel(x, y) & 0xFFFFFF) == crText; };
    std::vector<double> labels;
    for (int x = CKRuler::kStrip + 1; x < pDib->GetWidth(); ++x)
      if (dark(x, 3) && dark(x, 10) && !dark(x - 1, 3)) labels.push_back(root(m_pView->GetViewPort().ScreenToWorldX(x), 0).x);
    ASSERT_GE(labels.size(), 2u);
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_NEAR(std::remainder(labels[i], d.dRulerStep), 0, 1 / d.rootSx) << labels[i];
      if (i > 0) {
        EXPECT_NEAR(labels[i] - labels[i - 1], d.dRulerStep, 1 / d.rootSx);
      }
    }
  }
}

}  // namespace UserSpaceToolTest_cpp
