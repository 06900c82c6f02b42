// The animation timeline: the time axis and its scroll range, the ruler's ticks, labels and
// scrubbing, the track paint, the mouse editing of bars and keys as undoable commands, the
// dialog's trees, zoom, toggle and splitter, and the drawings' clock.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <cmath>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "SvgtoolRender.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CAnimContext.h"
#include "app/doc/CHistory.h"
#include "app/palettes/CDOMDlg.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/anim/AnimationTimingHelpers.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorValueListValue.h"

namespace TimelineTest_cpp {

namespace {

std::string Drawing(const std::string& strAnimations) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
         "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"red\">" +
         strAnimations + "</rect></svg>";
}

class HintCounter : public VAppUIListener {
 public:
  void OnPresTimeChange(const CUIHintPresTimeChange&) override { ++m_nPresTime; }
  int m_nPresTime = 0;
};

class TimelineTest : public AppTest {
 protected:
  CTimelineDlg2& Dlg() { return *GetTimelineDlg(); }
  CTimelineWnd2& Track() { return Dlg().GetTrack(); }
  CTimelineRulerWnd& Ruler() { return Dlg().GetRuler(); }

  CSorvaleDoc* Open(const std::string& strText) {
    static int s_nFile = 0;
    const std::string strPath = WriteFile("tl" + std::to_string(++s_nFile) + ".svg", strText);
    if (!m_pApp->m_pMainWnd && !Start()) return nullptr;
    if (!m_pApp->OpenDocumentFile(strPath.c_str())) return nullptr;
    Drain();
    if (!GetTimelineDlg()) return nullptr;
    // A known size: the tracks from dialog x 150 to 950, the tree tall enough for every row.
    Dlg().MoveWindow(RECT{0, 0, 960, 260});
    Drain();
    return ViewOf(Tabs().back())->GetDocument();
  }
  // The animations of the shown tree, in row order.
  std::vector<VIVectorObject*> Animations() {
    std::vector<VIVectorObject*> out;
    CDOMTreeCtrl* pTree = Dlg().GetCurrentTree();
    for (HTREEITEM h = pTree ? pTree->GetRootItem() : nullptr; h; h = pTree->GetNextVisibleItem(h)) {
      TComPtr<VIVectorAnimation> animation;
      animation.QueryFrom(pTree->GetItemElement(h));
      if (animation) out.push_back(pTree->GetItemElement(h));
    }
    return out;
  }
  static VIVectorAnimation* Anim(VIVectorObject* p) {
    TComPtr<VIVectorAnimation> a;
    a.QueryFrom(p);
    return a.Get();
  }
  // The middle of the element's row in track coordinates.
  int RowMid(VIVectorObject* pElement) {
    CDOMTreeCtrl* pTree = Dlg().GetCurrentTree();
    RECT rc{};
    EXPECT_TRUE(pTree->GetItemRect(pTree->FindItem(pElement), &rc, FALSE));
    POINT top{0, rc.top}, bottom{0, rc.bottom};
    pTree->ClientToScreen(&top);
    pTree->ClientToScreen(&bottom);
    Track().ScreenToClient(&top);
    Track().ScreenToClient(&bottom);
    RECT band{0, top.y + 2, 0, bottom.y - 3};
    if ((bottom.y - band.top) % 2) band.bottom += 1;
    return (band.top + band.bottom) / 2;
  }
  COLORREF TrackPixel(int x, int y) { return Track().GetBackingDib()->GetPixel(x, y); }
  void Repaint() {
    Track().Invalidate(FALSE);
    Ruler().Invalidate(FALSE);
    Drain();
  }
  // A drag in the track window from x0 to x1 on a row (y), with the flags on every step.
  void Drag(int x0, int x1, int y0, int y1, UINT nFlags = 0) {
    CInputScript(m_host).LDown(&Track(), x0, y0, nFlags).Move(&Track(), (x0 + x1) / 2, (y0 + y1) / 2, nFlags | MK_LBUTTON)
        .Move(&Track(), x1, y1, nFlags | MK_LBUTTON).LUp(&Track(), x1, y1, nFlags).Run();
    Drain();
  }
  static double Begin(VIVectorObject* p, size_t i = 0) {
    const STimelineTiming t = KReadTimelineTiming(Anim(p));
    return i < t.begins.size() ? t.begins[i] : -1;
  }
  static double Dur(VIVectorObject* p) { return KReadTimelineTiming(Anim(p)).dDur; }
  static std::string LastStepName(CSorvaleDoc* pDoc) {
    const CCommand* pStep = pDoc->GetHistory().GetCommand(pDoc->GetHistory().GetCurrentIndex());
    return pStep ? pStep->GetName() : "(no step)";
  }
  static double RepeatCount(VIVectorObject* p) {
    double d = 0;
    bool b = false;
    Anim(p)->GetRepeatCount(d, b);
    return d;
  }
};

TEST(TimelineTicks, ScaleChoosesTheRowAndLabelsReadInMinutesAndSeconds) {
  const std::pair<double, int> rows[] = {{100, 9}, {1000, 13}, {1, 0}, {10000, 17}, {50000, 19}, {1e9, 19}};
  for (const auto& [dScale, nRow] : rows) {
    int n = -1;
    KTimelineTickScale(dScale, &n);
    EXPECT_EQ(n, nRow) << dScale;
  }
  const STimelineTickScale at100 = KTimelineTickScale(100);
  EXPECT_EQ(at100.dMajor, 1);
  EXPECT_EQ(at100.dMiddle, 0.5);
  EXPECT_EQ(at100.dMinor, 0.1);
  EXPECT_EQ(KTimelineLabel(at100.pszFormat, 0), "00:00");
  EXPECT_EQ(KTimelineLabel(at100.pszFormat, 1), "00:01");
  EXPECT_EQ(KTimelineLabel(KTimelineTickScale(1000).pszFormat, 65.5), "01:05.5");
  EXPECT_EQ(KTimelineLabel(KTimelineTickScale(10000).pszFormat, 1.25), "00:01.25");
}

TEST_F(TimelineTest, TheAxisConvertsTimeAndTheRangeCoversAnimationsAndTheCurrentTime) {
  CSorvaleDoc* pDoc = Open(Drawing(""));
  ASSERT_TRUE(pDoc);
  CTimelineWnd2& track = Track();
  EXPECT_EQ(track.GetScale(), 100);
  EXPECT_EQ(track.XOf(1.2345), 123);
  EXPECT_DOUBLE_EQ(track.XToTime(50), 0.5);
  int nMin = -1, nMax = -1;
  track.GetScrollRange(SB_HORZ, &nMin, &nMax);
  EXPECT_EQ(nMax, 0);  // no animation, time 0: an empty range
  pDoc->SetPresentationTime(30);
  track.UpdateScrollRange(0);
  track.GetScrollRange(SB_HORZ, &nMin, &nMax);
  EXPECT_EQ(nMax, 3000);
  track.SetScrollPos(SB_HORZ, 200);
  EXPECT_DOUBLE_EQ(track.XToTime(0), 2.0);
  track.SetScale(10000);
  track.SetScrollPos(SB_HORZ, 0);
  EXPECT_DOUBLE_EQ(track.XToTime(119), 0.011);

  // A huge begin is clamped before any conversion to int.
  pDoc->SetPresentationTime(3.6e9);
  track.UpdateScrollRange(0);
  track.GetScrollRange(SB_HORZ, &nMin, &nMax);
  EXPECT_GT(nMax, 1000000);
  EXPECT_GT(track.XOf(3.6e9), 0);

  // Line right is a tenth of the page, page right a page, clamped at the end.
  track.SetScale(100);
  pDoc->SetPresentationTime(20);
  track.UpdateScrollRange(0);
  RECT rc;
  track.GetClientRect(&rc);
  const int nPage = rc.right;
  track.SetScrollPos(SB_HORZ, 0);
  track.SendMessage(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(track.GetScrollPos(SB_HORZ), nPage / 10);
  track.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(track.GetScrollPos(SB_HORZ), nPage / 10 + nPage);
  track.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
  track.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(track.GetScrollPos(SB_HORZ), track.GetScrollLimit(SB_HORZ));
  EXPECT_TRUE(Ruler().HasInvalidArea());  // the ruler follows
}

TEST_F(TimelineTest, ARulerClickSetsTheTimeSnappedOrExactAndSendsOneHint) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" from=\"0\" to=\"100\" dur=\"2s\"/>"));
  ASSERT_TRUE(pDoc);
  HintCounter hints;
  const struct {
    int x;
    UINT nFlags;
    double dTime;
  } cases[] = {{123, 0, 1.2}, {123, MK_SHIFT, 1.23}, {-40, 0, 0.0}};
  for (const auto& c : cases) {
    hints.m_nPresTime = 0;
    pDoc->SetPresentationTime(5);
    CInputScript(m_host).LDown(&Ruler(), c.x < 0 ? 10 : c.x, 5, c.nFlags).Move(&Ruler(), c.x, 5, c.nFlags | MK_LBUTTON)
        .LUp(&Ruler(), c.x, 5, c.nFlags).Run();
    Drain();
    EXPECT_NEAR(pDoc->GetPresentationTime(), c.dTime, 1e-9) << c.x;
    EXPECT_GE(hints.m_nPresTime, 1);
  }
  // A single click sends exactly one hint, and the drawing shows that time (x = 50 at 1 s).
  pDoc->SetPresentationTime(0);
  hints.m_nPresTime = 0;
  CInputScript(m_host).LDown(&Ruler(), 100, 5).LUp(&Ruler(), 100, 5).Run();
  Drain();
  EXPECT_EQ(hints.m_nPresTime, 1);
  EXPECT_EQ(pDoc->GetAnimationManager().GetCurrentTime(), 1.0);
}

TEST_F(TimelineTest, MarkersMovedByExclusiveOrEqualAFreshPaint) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" from=\"0\" to=\"100\" begin=\"1s\" dur=\"2s\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(0);
  Repaint();
  // At time 0 the marker is cut at the left edge: of the row one above its flat top only the
  // part right of the edge is filled (its outline pen leaves pixels as they are).
  RECT rc;
  Ruler().GetClientRect(&rc);
  const CDib32& ruler = *Ruler().GetBackingDib();
  const COLORREF face = KSysColor(COLOR_BTNFACE), text = KSysColor(COLOR_BTNTEXT);
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(ruler.GetPixel(x, rc.bottom - 6), text) << x;
  for (int x = 6; x <= 9; ++x) EXPECT_EQ(ruler.GetPixel(x, rc.bottom - 6), face) << x;

  Track().SetCurrentTime(1.5, true);
  Track().SetCurrentTime(2.25, true);
  const std::vector<DWORD> trackXor(Track().GetBackingDib()->GetBits(), Track().GetBackingDib()->GetBits() + Track().GetBackingDib()->GetWidth() * Track().GetBackingDib()->GetHeight());
  const std::vector<DWORD> rulerXor(ruler.GetBits(), ruler.GetBits() + ruler.GetWidth() * ruler.GetHeight());
  Repaint();
  EXPECT_EQ(std::vector<DWORD>(Track().GetBackingDib()->GetBits(), Track().GetBackingDib()->GetBits() + trackXor.size()), trackXor);
  EXPECT_EQ(std::vector<DWORD>(ruler.GetBits(), ruler.GetBits() + rulerXor.size()), rulerXor);
}

// Every label the ruler draws shows whole: the one at time 0 (and any near an end) moves in
// from the edge, where centring would cut it to ":00".
TEST_F(TimelineTest, RulerLabelsShowWholeAtTheEnds) {
  CSorvaleDoc* pDoc = Open(Drawing(""));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(5);  // the marker away from the labels at the left
  for (const int nScroll : {0, 10}) {
    Track().SetScrollPos(SB_HORZ, nScroll);
    Repaint();
    RECT rc;
    Ruler().GetClientRect(&rc);
    const CDib32& ruler = *Ruler().GetBackingDib();
    const COLORREF face = KSysColor(COLOR_BTNFACE);
    // The columns with ink above the ticks, as runs split by gaps wider than a letter's space.
    std::vector<std::pair<int, int>> labels;
    for (int x = 0; x < rc.right; ++x) {
      bool bInk = false;
      for (int y = rc.top; y < rc.bottom - 11 && !bInk; ++y) bInk = ruler.GetPixel(x, y) != face;
      if (!bInk) continue;
      if (labels.empty() || x - labels.back().second > 4) labels.push_back({x, x});
      else labels.back().second = x;
    }
    ASSERT_GE(labels.size(), 3u) << nScroll;
    // The first label starts inside the ruler and is as wide as the next (both read "00:0n").
    EXPECT_GE(labels[0].first, 1) << nScroll;
    EXPECT_LE(std::abs((labels[0].second - labels[0].first) - (labels[1].second - labels[1].first)), 1) << nScroll;
  }
}

TEST_F(TimelineTest, BarsShowBoxSegmentsHandlesAndKeys) {
  CSorvaleDoc* pDoc = Open(Drawing(
      "<animate attributeName=\"x\" from=\"0\" to=\"100\" begin=\"1s\" dur=\"2s\" repeatCount=\"3\"/>"
      "<set attributeName=\"y\" to=\"5\" begin=\"1s\" dur=\"2s\" repeatCount=\"2\"/>"
      "<animate attributeName=\"x\" values=\"0;10;20;30;40\" begin=\"0s\" dur=\"4s\"/>"
      "<animate attributeName=\"x\" from=\"0\" to=\"9\" dur=\"1s\" repeatCount=\"indefinite\"/>"
      "<set attributeName=\"y\" to=\"7\"/>"
      "<animate attributeName=\"x\" from=\"0\" to=\"9\" dur=\"0.000000001s\" repeatCount=\"indefinite\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(20);  // off the visible range: no time line or markers
  Repaint();
  const std::vector<VIVectorObject*> anims = Animations();
  ASSERT_EQ(anims.size(), 6u);
  const COLORREF window = KSysColor(COLOR_WINDOW), text = KSysColor(COLOR_BTNTEXT), face = KSysColor(COLOR_BTNFACE),
                 light = KSysColor(COLOR_BTNHIGHLIGHT), shadow = KSysColor(COLOR_BTNSHADOW);
  RECT rc;
  Track().GetClientRect(&rc);

  // from/to, 1 s to 7 s in three iterations: first in the first-iteration colours, then repeats.
  int y = RowMid(anims[0]);
  EXPECT_EQ(TrackPixel(95, y + 2), window);
  EXPECT_EQ(TrackPixel(150, y + 2), face);   // first segment's fill
  EXPECT_EQ(TrackPixel(350, y + 2), light);  // a repeat's fill
  EXPECT_EQ(TrackPixel(550, y + 2), light);
  EXPECT_EQ(TrackPixel(300, y + 2), shadow);  // a repeat segment's left edge
  EXPECT_EQ(TrackPixel(750, y + 2), window);
  EXPECT_EQ(TrackPixel(101, y), text);   // start handle of the first iteration
  EXPECT_EQ(TrackPixel(299, y), text);   // its end handle
  EXPECT_EQ(TrackPixel(303, y), shadow);  // start handle of the second, in the repeat's pen
  EXPECT_EQ(TrackPixel(697, y), shadow);  // end handle of the last

  // A set: start handles only.
  y = RowMid(anims[1]);
  EXPECT_NE(TrackPixel(101, y), face);
  EXPECT_EQ(TrackPixel(298, y), face);

  // Five values, no keyTimes: hollow diamonds at 1, 2 and 3 s, with the fill inside.
  y = RowMid(anims[2]);
  for (int x : {100, 200, 300}) {
    EXPECT_EQ(TrackPixel(x, y - 3), text) << x;
    EXPECT_EQ(TrackPixel(x, y), face) << x;
  }
  EXPECT_EQ(TrackPixel(150, y - 3), face);

  // An indefinite repeat runs to the right edge; a duration far below a pixel runs to the edge
  // too; so does a set without a duration, from its begin at 0 s, in the first iteration's face.
  for (VIVectorObject* p : {anims[3], anims[5]}) {
    bool bDrawn = false;
    for (int dy = -6; dy <= 6; ++dy) bDrawn = bDrawn || TrackPixel(rc.right - 2, RowMid(p) + dy) == shadow;
    EXPECT_TRUE(bDrawn);
  }
  y = RowMid(anims[4]);
  for (int x : {10, 400, static_cast<int>(rc.right) - 3}) EXPECT_EQ(TrackPixel(x, y), face) << x;
}

// The tracks of a selected and an unselected row, keys, repeats and the time line, against the
// reference picture (SORVALE_UPDATE_REFERENCES=1 writes it anew).
TEST_F(TimelineTest, TracksMatchTheReferencePicture) {
  CSorvaleDoc* pDoc = Open(Drawing(
      "<animate attributeName=\"x\" from=\"0\" to=\"100\" begin=\"1s; 5s\" dur=\"1s\" repeatCount=\"2.5\"/>"
      "<animate attributeName=\"x\" values=\"0;10;20\" keyTimes=\"0;0.3;1\" begin=\"0.5s\" dur=\"2s\" repeatCount=\"2\"/>"
      "<set attributeName=\"y\" to=\"5\" begin=\"2s\" dur=\"1s\"/>"
      "<animate attributeName=\"x\" from=\"0\" to=\"9\" begin=\"3s\" dur=\"0s\"/>"));
  ASSERT_TRUE(pDoc);
  CDOMTreeCtrl* pTree = Dlg().GetCurrentTree();
  pTree->SelectItem(pTree->FindItem(Animations().at(1)));
  pDoc->SetPresentationTime(1.5);
  Repaint();
  RECT rc;
  Track().GetClientRect(&rc);
  const std::string strReference = std::string(SORVALE_TEST_DATA) + "/timeline-tracks.png";
  if (std::getenv("SORVALE_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WriteDibPng(*Track().GetBackingDib(), strReference));
  }
  SRenderedImage reference;
  ASSERT_TRUE(ReadTestPng(strReference, reference));
  ASSERT_EQ(reference.nWidth, Track().GetBackingDib()->GetWidth());
  ASSERT_EQ(reference.nHeight, Track().GetBackingDib()->GetHeight());
  EXPECT_EQ(MaxDifference(*Track().GetBackingDib(), 0, 0, reference), 0);
}

TEST_F(TimelineTest, WithoutADrawingTheTracksAreButtonFaceAndTheRulerIgnoresClicks) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(GetTimelineDlg());
  Dlg().MoveWindow(RECT{0, 0, 960, 260});
  Repaint();
  RECT rc;
  Track().GetClientRect(&rc);
  EXPECT_EQ(TrackPixel(rc.right / 2, rc.bottom / 2), KSysColor(COLOR_BTNFACE));
  HintCounter hints;
  CInputScript(m_host).LDown(&Ruler(), 100, 5).LUp(&Ruler(), 100, 5).Run();
  EXPECT_EQ(hints.m_nPresTime, 0);
}

TEST_F(TimelineTest, DraggingABarMovesItsBeginAsOneUndoableStep) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" values=\"0;100\" begin=\"1s\" dur=\"2s\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(10);
  VIVectorObject* pAnim = Animations().at(0);
  const int y = RowMid(pAnim);
  const struct {
    int nScroll;
    UINT nFlags;
    double dBegin;
  } cases[] = {{0, 0, 1.2}, {0, MK_SHIFT, 1.23}, {40, 0, 1.2}};
  for (const auto& c : cases) {
    Track().UpdateScrollRange(0);
    Track().SetScrollPos(SB_HORZ, c.nScroll);
    const int nCommands = pDoc->GetHistory().GetCurrentIndex();
    Drag(150 - c.nScroll, 173 - c.nScroll, y, y, c.nFlags);
    EXPECT_NEAR(Begin(pAnim), c.dBegin, 1e-9) << c.nScroll << " " << c.nFlags;
    EXPECT_EQ(pDoc->GetHistory().GetCurrentIndex(), nCommands + 1);
    // The history names the step, as the command history lists it.
    EXPECT_EQ(LastStepName(pDoc), "Stretch Animation");
    pDoc->OnEditUndo();
    EXPECT_NEAR(Begin(pAnim), 1.0, 1e-9);
  }
  Track().SetScrollPos(SB_HORZ, 0);
  // The end: dur 3 s, or with Shift repeatCount 1.5 and dur kept.
  Drag(299, 400, y, y);
  EXPECT_NEAR(Dur(pAnim), 3.0, 1e-9);
  EXPECT_EQ(LastStepName(pDoc), "Change Keyframe Time");
  pDoc->OnEditUndo();
  EXPECT_NEAR(Dur(pAnim), 2.0, 1e-9);
  Drag(299, 400, y, y, MK_SHIFT);
  EXPECT_NEAR(RepeatCount(pAnim), 1.5, 1e-9);
  EXPECT_NEAR(Dur(pAnim), 2.0, 1e-9);
  pDoc->OnEditUndo();
  // The start: begin 0.5 s and dur 2.5 s, the end kept.
  Drag(102, 50, y, y);
  EXPECT_NEAR(Begin(pAnim), 0.5, 1e-9);
  EXPECT_NEAR(Dur(pAnim), 2.5, 1e-9);
  // Never negative.
  pDoc->OnEditUndo();
  Drag(150, 0, y, y);
  EXPECT_GE(Begin(pAnim), 0.0);
}

TEST_F(TimelineTest, AnEdgeDraggedPastTheOtherLeavesTheBarOneRulerStepLong) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" values=\"0;100\" begin=\"1s\" dur=\"2s\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(10);
  VIVectorObject* pAnim = Animations().at(0);
  const int y = RowMid(pAnim);
  // At 100 pixels a second the ruler's step is 0.1 s. The bar runs from 1 s (x 100) to 3 s.
  const struct {
    int x0, x1;
    UINT nFlags;
    double dBegin, dDur, dRepeat;
  } cases[] = {
      {299, 40, 0, 1.0, 0.1, 0},         // the end dragged before the start
      {299, 100, 0, 1.0, 0.1, 0},        // the end dropped on the start
      {102, 420, 0, 2.9, 0.1, 0},        // the start dragged after the end
      {299, 40, MK_SHIFT, 1.0, 2.0, 0.05},  // repeats: the end keeps a step after the start
  };
  for (const auto& c : cases) {
    Drag(c.x0, c.x1, y, y, c.nFlags);
    EXPECT_NEAR(Begin(pAnim), c.dBegin, 1e-9) << c.x0 << " to " << c.x1;
    EXPECT_NEAR(Dur(pAnim), c.dDur, 1e-9) << c.x0 << " to " << c.x1;
    if (c.dRepeat > 0) {
      EXPECT_NEAR(RepeatCount(pAnim), c.dRepeat, 1e-9) << c.x0 << " to " << c.x1;
    }
    pDoc->OnEditUndo();
    EXPECT_NEAR(Dur(pAnim), 2.0, 1e-9);
  }
  // The edge snaps to the ruler but never closer than that step, and Shift leaves it unsnapped.
  EXPECT_NEAR(KTimelineEdgeTime(0.73, 0.78, 0.1, true, true), 0.68, 1e-12);
  EXPECT_NEAR(KTimelineEdgeTime(0.73, 0.78, 0.1, false, true), 0.9, 1e-12);
  EXPECT_NEAR(KTimelineEdgeTime(0.41, 0.78, 0.1, true, true), 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(KTimelineEdgeTime(1.234, 0.75, 0.1, false, false), 1.234);
  EXPECT_DOUBLE_EQ(KTimelineEdgeTime(-1, 0.05, 0.1, true, true), 0.0);
}

TEST_F(TimelineTest, DraggingAnInnerKeyWritesKeyTimesAndDroppingItRemovesItsValue) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" values=\"0;10;20;30;40\" begin=\"0s\" dur=\"4s\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(10);
  VIVectorObject* pAnim = Animations().at(0);
  const int y = RowMid(pAnim);
  Drag(100, 260, y, y);  // bounded by the next key at 2 s
  TComPtr<VIVectorListOfNumbersValue> keys = GetKeyTimesList(Anim(pAnim));
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->GetCount(), 5);
  EXPECT_NEAR(keys->GetAt(1), 0.5, 1e-9);
  EXPECT_NEAR(keys->GetAt(2), 0.5, 1e-9);
  pDoc->OnEditUndo();
  EXPECT_FALSE(GetKeyTimesList(Anim(pAnim)));

  RECT rcItem{};
  CDOMTreeCtrl* pTree = Dlg().GetCurrentTree();
  pTree->GetItemRect(pTree->FindItem(pAnim), &rcItem, FALSE);
  const int nRow = rcItem.bottom - rcItem.top;
  Drag(100, 120, y, y + 2 * nRow);
  keys = GetKeyTimesList(Anim(pAnim));
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->GetCount(), 4);
  EXPECT_EQ(GetValuesList(Anim(pAnim))->GetCount(), 4);
  pDoc->OnEditUndo();
  EXPECT_EQ(GetValuesList(Anim(pAnim))->GetCount(), 5);
}

// A bar without a begin attribute moves nothing; one without a dur runs to the ruler's end and
// moves like any other; a begin list's offset moves its own entry.
TEST_F(TimelineTest, BarsWithoutBeginOrDurChangeNothingAndOffsetsMapToTheirOwnEntry) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" values=\"0;100\" dur=\"2s\"/>"
                                   "<set attributeName=\"y\" to=\"3\" begin=\"1s\"/>"
                                   "<animate id=\"two\" attributeName=\"x\" values=\"0;100\" begin=\"prev.end; 2s\" dur=\"1s\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(10);
  const std::vector<VIVectorObject*> anims = Animations();
  ASSERT_EQ(anims.size(), 3u);
  const int nCommands = pDoc->GetHistory().GetCurrentIndex();
  Drag(50, 120, RowMid(anims[0]), RowMid(anims[0]));
  EXPECT_EQ(pDoc->GetHistory().GetCurrentIndex(), nCommands);
  Drag(150, 210, RowMid(anims[1]), RowMid(anims[1]));
  EXPECT_EQ(pDoc->GetHistory().GetCurrentIndex(), nCommands + 1);
  EXPECT_NEAR(Begin(anims[1]), 1.6, 1e-9);
  EXPECT_TRUE(KReadTimelineTiming(Anim(anims[1])).bDurUnresolved) << "the move leaves it without a dur";
  Drag(250, 330, RowMid(anims[2]), RowMid(anims[2]));
  EXPECT_EQ(pDoc->GetHistory().GetCurrentIndex(), nCommands + 2);
  EXPECT_NEAR(Begin(anims[2]), 2.8, 1e-9);
}

// The end of a bar of indefinite duration stands at the ruler's end: dragged from there it gives
// the animation a dur of its own, one step.
TEST_F(TimelineTest, TheEndOfAnIndefiniteBarStretchesToADur) {
  CSorvaleDoc* pDoc = Open(Drawing("<set attributeName=\"y\" to=\"3\" begin=\"1s\"/>"
                                   "<animate attributeName=\"x\" from=\"0\" to=\"9\" begin=\"0.5s\" dur=\"indefinite\"/>"));
  ASSERT_TRUE(pDoc);
  pDoc->SetPresentationTime(10);
  const std::vector<VIVectorObject*> anims = Animations();
  ASSERT_EQ(anims.size(), 2u);
  RECT rc;
  Track().GetClientRect(&rc);
  const int nCommands = pDoc->GetHistory().GetCurrentIndex();
  Drag(rc.right - 2, Track().XOf(3.0), RowMid(anims[0]), RowMid(anims[0]));
  EXPECT_EQ(pDoc->GetHistory().GetCurrentIndex(), nCommands + 1);
  EXPECT_EQ(LastStepName(pDoc), "Stretch Animation");
  EXPECT_NEAR(Dur(anims[0]), 2.0, 1e-9);
  EXPECT_NEAR(Begin(anims[0]), 1.0, 1e-9);
  Drag(rc.right - 1, Track().XOf(2.5), RowMid(anims[1]), RowMid(anims[1]));
  EXPECT_NEAR(Dur(anims[1]), 2.0, 1e-9);
  pDoc->OnEditUndo();
  EXPECT_TRUE(KReadTimelineTiming(Anim(anims[1])).bDurUnresolved) << "undone, the dur is indefinite again";
}

// A from-only animate has neither key times nor values to edit: a click on its bar changes
// nothing, not even its begin.
TEST_F(TimelineTest, ABarWithoutKeyTimesOrValuesIsNotMoved) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"width\" from=\"5\" begin=\"1s\" dur=\"2s\"/>"));
  ASSERT_TRUE(pDoc);
  VIVectorObject* pAnim = Animations().at(0);
  const int y = RowMid(pAnim);
  const int nCommands = pDoc->GetHistory().GetCurrentIndex();
  Drag(150, 173, y, y);
  EXPECT_EQ(pDoc->GetHistory().GetCurrentIndex(), nCommands);
  EXPECT_NEAR(Begin(pAnim), 1.0, 1e-9);
}

// Undoing and redoing a drag of a bar shows the drawing at the current time with the timing
// it then has, and a click on the ruler at the time shown draws the canvas again.
TEST_F(TimelineTest, UndoAndRedoOfADragApplyTheAnimationsAgainAtTheCurrentTime) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" values=\"0;100\" begin=\"1s\" dur=\"2s\"/>"));
  ASSERT_TRUE(pDoc);
  VIVectorObject* pRect = KChildAt(pDoc->GetRoot(), 0);
  ASSERT_TRUE(pRect);
  const auto X = [&] {
    TComPtr<VIVectorCoordinateValue> x = KQueryCurrentValue<VIVectorCoordinateValue>(pRect->FindProperty(kAttrX, kPropertyKindAll).Get());
    return x ? x->GetValue() : -1.0;
  };
  Track().SetCurrentTime(2.0, true);
  Drain();
  EXPECT_NEAR(X(), 50, 1e-6);
  VIVectorObject* pAnim = Animations().at(0);
  const int y = RowMid(pAnim);
  Drag(150, 173, y, y);  // begin 1.2 s
  ASSERT_NEAR(Begin(pAnim), 1.2, 1e-9);
  EXPECT_NEAR(X(), 40, 1e-6);
  pDoc->OnEditUndo();
  Drain();
  EXPECT_NEAR(Begin(pAnim), 1.0, 1e-9);
  EXPECT_NEAR(X(), 50, 1e-6);
  pDoc->OnEditRedo();
  Drain();
  EXPECT_NEAR(X(), 40, 1e-6);

  // The ruler pressed at the time shown: one time hint, the time kept.
  HintCounter hints;
  const int xNow = Track().XOf(2.0);
  CInputScript(m_host).LDown(&Ruler(), xNow, 5).LUp(&Ruler(), xNow, 5).Run();
  Drain();
  EXPECT_EQ(hints.m_nPresTime, 1);
  EXPECT_EQ(pDoc->GetAnimationManager().GetCurrentTime(), 2.0);
}

TEST_F(TimelineTest, ZoomKeepsTheTimeUnderTheCursor) {
  CSorvaleDoc* pDoc = Open(Drawing("<animate attributeName=\"x\" values=\"0;100\" begin=\"0s\" dur=\"10s\"/>"));
  ASSERT_TRUE(pDoc);
  POINT pt{300, 40};
  Track().ClientToScreen(&pt);
  SetCursorPos(pt.x, pt.y);
  Dlg().GetZoom().SetDValue(2.0, TRUE);
  EXPECT_EQ(Track().GetScale(), 200);
  EXPECT_NEAR(Track().XToTime(300), 3.0, 1e-9);
}

// The bars stand on the rows the tree shows now: after a deletion whose refresh of the tree
// comes after the tracks were painted (as on a busy machine), and after a branch is folded.
TEST_F(TimelineTest, BarsFollowTheirRowsWhenTheTreeChanges) {
  CSorvaleDoc* pDoc = Open(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
      "<g><rect width=\"5\" height=\"5\"/><rect width=\"5\" height=\"5\"/></g><circle r=\"5\"/>"
      "<rect width=\"20\" height=\"20\"><animate attributeName=\"x\" values=\"0;100\" begin=\"0s\" dur=\"2s\"/></rect></svg>");
  ASSERT_TRUE(pDoc);
  VIVectorObject* pAnim = Animations().at(0);
  const COLORREF window = KSysColor(COLOR_WINDOW);
  const auto BarAt = [&](int y) { return TrackPixel(150, y) != window; };
  int y = RowMid(pAnim);
  ASSERT_TRUE(BarAt(y));

  pDoc->GetSelection()->RemoveAllChildren();
  pDoc->GetSelection()->AppendChild(KChildAt(pDoc->GetRoot(), 1));
  MainFrame()->SendMessage(WM_COMMAND, 57632);  // Delete
  Track().UpdateWindow();
  Drain();
  const int yAfterDelete = RowMid(pAnim);
  ASSERT_LT(yAfterDelete, y);
  EXPECT_TRUE(BarAt(yAfterDelete));
  EXPECT_FALSE(BarAt(y));

  CDOMTreeCtrl* pTree = Dlg().GetCurrentTree();
  pTree->Expand(pTree->FindItem(KChildAt(pDoc->GetRoot(), 0)), TVE_COLLAPSE);
  Drain();
  y = RowMid(pAnim);
  ASSERT_LT(y, yAfterDelete);
  EXPECT_TRUE(BarAt(y));
  EXPECT_FALSE(BarAt(yAfterDelete));
}

// A drawing changed while another one showed (a filter editor's tab applying its filter, for
// one) shows its new rows when it is active again.
TEST_F(TimelineTest, ATreeCatchesUpWithChangesMadeWhileAnotherDrawingShowed) {
  CSorvaleDoc* pFirst = Open(Drawing("<animate attributeName=\"x\" values=\"0;100\" begin=\"0s\" dur=\"2s\"/>"));
  ASSERT_TRUE(pFirst);
  CDOMTreeCtrl* pFirstTree = Dlg().GetCurrentTree();
  ASSERT_TRUE(Open(Drawing("")));
  VIVectorObject* pRect = KChildAt(pFirst->GetRoot(), 0);
  TComPtr<VIVectorObject> animation = KHold(KChildAt(pRect, 0));
  pRect->RemoveChild(animation.Get());
  pFirst->BroadcastDomChange(nullptr, 0);
  Drain();
  MainFrame()->MDIActivate(Tabs()[0]);
  Drain();
  ASSERT_EQ(Dlg().GetCurrentTree(), pFirstTree);
  EXPECT_EQ(pFirstTree->FindItem(animation.Get()), nullptr);
  EXPECT_TRUE(Animations().empty());
}

// The Source tab taken back into the drawing replaces its tree while the canvas is not the
// active view: the new tree's animations stand at the drawing's time, the one of the timeline's
// cursor, and the timeline shows the new tree.
TEST_F(TimelineTest, ASourceEditKeepsTheDrawingAtTheCursorsTime) {
  const std::string strText = Drawing("<animate attributeName=\"x\" values=\"0;100\" begin=\"0s\" dur=\"2s\"/>");
  CSorvaleDoc* pDoc = Open(strText);
  ASSERT_TRUE(pDoc);
  Track().SetCurrentTime(1.0, true);
  Drain();
  auto* pFrame = dynamic_cast<CChildFrame*>(Tabs().back());
  ASSERT_TRUE(pFrame && pFrame->SelectViewTab(1));
  pFrame->GetSourceDocument()->GetEditModel().UserEdit(strText + "\n");
  ASSERT_TRUE(pFrame->SelectViewTab(0));
  Drain();
  EXPECT_EQ(GetActiveDocumentTime(), 1.0);
  VIVectorObject* pRect = KChildAt(pDoc->GetRoot(), 0);
  ASSERT_TRUE(pRect);
  TComPtr<VIVectorCoordinateValue> x = KQueryCurrentValue<VIVectorCoordinateValue>(pRect->FindProperty(kAttrX, kPropertyKindAll).Get());
  ASSERT_TRUE(x);
  EXPECT_NEAR(x->GetValue(), 50, 1e-6);
  ASSERT_EQ(Animations().size(), 1u);
  EXPECT_EQ(Animations().front(), KChildAt(pRect, 0));
}

TEST_F(TimelineTest, TreesFollowTheDocumentsAndTheToggleKeepsItsStateAcrossColourChanges) {
  CSorvaleDoc* pFirst = Open(Drawing(""));
  ASSERT_TRUE(pFirst);
  CDOMTreeCtrl* pFirstTree = Dlg().GetCurrentTree();
  ASSERT_TRUE(pFirstTree);
  EXPECT_TRUE(dynamic_cast<CAnimContext*>(pFirst->GetAnimationManager().GetContext()));
  CSorvaleDoc* pSecond = Open(Drawing("<set attributeName=\"y\" to=\"3\" dur=\"1s\"/>"));
  ASSERT_TRUE(pSecond);
  EXPECT_NE(Dlg().GetCurrentTree(), pFirstTree);
  EXPECT_EQ(Dlg().GetTreeCount(), 2);
  EXPECT_FALSE(pFirstTree->IsWindowVisible());

  // The running state is the toggle's; setting it checks the box without a click.
  CAnimContext clock;
  clock.SetRunning(true);
  EXPECT_EQ(Dlg().GetModeToggle().GetCheck(), 1);
  EXPECT_EQ(clock.IsRunning(), 1);
  EXPECT_TRUE(pSecond->GetAnimationManager().IsRunning());
  EXPECT_EQ(Dlg().GetToggleImage(), static_cast<UINT>(IDB_TIMELINE_MODE_ON));
  m_host.SetSysColor(COLOR_BTNHIGHLIGHT, RGB(1, 2, 3));
  Dlg().SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(Dlg().GetToggleImage(), static_cast<UINT>(IDB_TIMELINE_MODE_ON));
  EXPECT_EQ(Dlg().GetModeToggle().GetCheck(), 1);

  // Enter and Escape leave the palette as it is.
  Dlg().SendMessage(WM_COMMAND, IDOK);
  Dlg().SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_TRUE(Dlg().IsWindowVisible());

  // The splitter stops at the template tree's edge.
  Dlg().MoveSplitter(0);
  RECT rcTree;
  Dlg().GetCurrentTree()->GetWindowRect(&rcTree);
  EXPECT_EQ(rcTree.right, Dlg().GetMinimumSplitter() - 2);
  Dlg().MoveSplitter(300);
  Dlg().GetCurrentTree()->GetWindowRect(&rcTree);
  EXPECT_EQ(rcTree.right, 298);
  RECT rcTrack;
  Track().GetWindowRect(&rcTrack);
  EXPECT_EQ(rcTrack.left, 301);

  // Closing both drawings shows the placeholder tree again.
  Dlg().SwitchDocument(pSecond, true);
  Dlg().SwitchDocument(pFirst, true);
  EXPECT_EQ(Dlg().GetTreeCount(), 0);
  EXPECT_EQ(Dlg().GetCurrentTree(), nullptr);
  EXPECT_TRUE(Dlg().GetPlaceholderTree().IsWindowVisible());
}

TEST(TimelineClock, WithoutTheTimelineTheClockReadsZeroAndIgnoresItsSetters) {
  ASSERT_EQ(KGetTimelineClockHost(), nullptr);
  CAnimContext clock;
  clock.SetCurrentTime(4, true);
  clock.SetRunning(true);
  EXPECT_EQ(clock.GetCurrentTime(), 0.0);
  EXPECT_EQ(clock.IsRunning(), 0);
}

}  // namespace

}  // namespace TimelineTest_cpp
