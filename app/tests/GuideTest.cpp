// Guides dragged out of the rulers, moved, deleted, with the cursor and the pixels they leave.

#include "CanvasFixture.h"
#include "app/shell/CGuidePreferences.h"
#include "app/view/CKGuideWidget.h"
#include "app/view/CKRuler.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/DialogControls.h"

namespace GuideTest_cpp {

namespace {

// The cast gives null if the widget found under this id is of another type.
CKGuideWidget* Guides(CSorvaleView* pView) { return dynamic_cast<CKGuideWidget*>(pView->GetWidgets().FindById(kWidgetGuides)); }

}  // namespace

class GuideTest : public CanvasTest {
 protected:
  // The rulers are switched on before a test opens its view, because the tests press and hover
  // inside the ruler strips to reach the guides.
  void SetUp() override {
    CanvasTest::SetUp();
    KViewSettings().bRulers = true;
  }
  // Repaints the whole view and answers whether that changed any pixel.
  bool RepaintChanges(CSorvaleView* pView) {
    // The drag repaints only what it thinks has changed. If a full repaint then alters a pixel,
    // the drag left something stale behind, so the tests expect false. Drain must come before the
    // second reading, as the invalidated view is painted there.
    const std::vector<DWORD> before = Pixels(pView);
    pView->Invalidate();
    Drain();
    return Pixels(pView) != before;
  }
};

TEST_F(GuideTest, ANewGuideLandsAtTheWorldPositionOfTheRelease) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  // Zooming about the corner where the rulers end keeps world 0 at client 15. A client row y
  // therefore shows world (y - 15) / 2.
  pView->SetZoomAt(CKRuler::kStrip, CKRuler::kStrip, 2.0, false);
  Drain();
  ASSERT_EQ(pView->GetViewPort().client.top, 15);
  ASSERT_DOUBLE_EQ(pView->GetViewPort().world.top, 0);
  size_t nCursors = 0;
  CInputScript script(m_host);
  // The script's steps and checks take place inside Run, so the variables captured by reference
  // must live until then. The count is taken just after the press, to be compared once the drag is
  // over.
  script.LDown(pView, 100, 5).Check([&] { nCursors = m_host.GetCursorsShown().size(); });
  // The drag's own loop shows the world position in the status bar.
  std::string strPosition;
  script.Move(pView, 100, 60, MK_LBUTTON).Check([&] {
    CPaneStatusBar& bar = MainFrame()->GetStatusBar();
    strPosition = bar.GetPaneText(bar.CommandToIndex(kPanePosition));
  });
  script.Move(pView, 100, 115, MK_LBUTTON).LUp(pView, 100, 115).Run();
  // The pointer at (100, 60) is at world (42.5, 22.5), which the status bar shows without the
  // fraction.
  EXPECT_EQ(strPosition, "(42, 22)");
  ASSERT_EQ(Guides(pView)->GetGuides().size(), 1u);
  const CGuide* pGuide = Guides(pView)->GetGuides()[0];
  EXPECT_EQ(pGuide->GetOrientation(), kGuideHorizontal);
  // The release at row 115 gives (115 - 15) / 2 = 50.
  EXPECT_FLOAT_EQ(pGuide->GetPosition(), 50.0f);
  EXPECT_EQ(m_host.GetCursorsShown().size(), nCursors);  // no cursor request while captured
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(RepaintChanges(pView));
  // The line is drawn from the ruler across the view, in the guide colour.
  EXPECT_EQ(pView->GetBackingDib()->GetPixel(300, 115), KViewSettings().crGuide);
}

TEST_F(GuideTest, ANewGuideStopsOnTheLastRowAndAnExistingOneFollowsTheCursor) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  // The bottom edge is exclusive, so the last visible row is one less.
  const int nLast = pView->GetViewPort().client.bottom - 1;
  CInputScript(m_host).LDown(pView, 100, 5).Move(pView, 100, 900, MK_LBUTTON).LUp(pView, 100, 900).Run();
  ASSERT_EQ(Guides(pView)->GetGuides().size(), 1u);
  // The release at 900 is held back to the last row. Without zoom the world position is the row
  // less the 15 of the ruler.
  EXPECT_FLOAT_EQ(Guides(pView)->GetGuides()[0]->GetPosition(), static_cast<float>(nLast - 15));
  EXPECT_FALSE(RepaintChanges(pView));

  // This press is in the left ruler, on the handle of the guide just made. Moving an existing
  // guide isn't limited to the view, so it ends at 900 - 15 = 885, below the visible part.
  CInputScript(m_host).LDown(pView, 5, nLast).Move(pView, 5, 900, MK_LBUTTON).LUp(pView, 5, 900).Run();
  EXPECT_FLOAT_EQ(Guides(pView)->GetGuides()[0]->GetPosition(), 900.0f - 15);
  EXPECT_FALSE(RepaintChanges(pView));
}

TEST_F(GuideTest, OfTwoGuidesAPixelApartTheHandlePicksTheOlderAndDraggingOffDeletesThePickedOne) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CKGuideWidget* pGuides = Guides(pView);
  auto* pOlder = new CGuide(100, kGuideHorizontal);
  auto* pNewer = new CGuide(101, kGuideHorizontal);
  ASSERT_EQ(pGuides->AddGuide(pOlder), 0);
  ASSERT_EQ(pGuides->AddGuide(pNewer), 0);
  // A null guide is refused with 101 and not added, as the count of guides further down confirms.
  EXPECT_EQ(pGuides->AddGuide(nullptr), 101);
  pView->Invalidate();
  Drain();
  // Lines at 115 and 116; handles 15 x 5 around them.
  EXPECT_EQ(pGuides->FindGuide(116, false), pOlder);
  // The older handle covers rows 113 to 117 and the newer one 114 to 118. Row 118 belongs to the
  // newer alone, while on the shared rows the guide added first wins.
  EXPECT_EQ(pGuides->FindGuide(118, false), pNewer);
  CDib32& dib = *pView->GetBackingDib();
  EXPECT_EQ(dib.GetPixel(0, 112), KSysColor(COLOR_BTNFACE));  // the ruler, above the handles
  // Row 113 is the top edge of the older handle, so it has the highlight colour. The newer handle
  // ends at row 118 with the shadow colour.
  EXPECT_EQ(dib.GetPixel(0, 113), KSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(dib.GetPixel(14, 118), KSysColor(COLOR_BTNSHADOW));  // the newer handle's corner
  EXPECT_EQ(dib.GetPixel(7, 119), KSysColor(COLOR_BTNFACE));  // below both handles

  // Dragging the newer guide off the window deletes the newer one, not the older one whose
  // handle holds the newer guide's position.
  CInputScript(m_host).LDown(pView, 5, 118).Move(pView, -5, 118, MK_LBUTTON).LUp(pView, -5, 118).Run();
  ASSERT_EQ(pGuides->GetGuides().size(), 1u);
  EXPECT_EQ(pGuides->GetGuides()[0], pOlder);
  EXPECT_FALSE(RepaintChanges(pView));

  // At 101 the new guide shares row 116 with the older one again, and it was added later, so the
  // older must still be the one picked.
  auto* pThird = new CGuide(101, kGuideHorizontal);
  pGuides->AddGuide(pThird);
  pView->Invalidate();
  Drain();
  // A double click on the shared pixel deletes the older guide.
  CInputScript(m_host).LDown(pView, 5, 116).LUp(pView, 5, 116).LDblClk(pView, 5, 116).LUp(pView, 5, 116).Run();
  ASSERT_EQ(pGuides->GetGuides().size(), 1u);
  EXPECT_EQ(pGuides->GetGuides()[0], pThird);
}

TEST_F(GuideTest, TheCursorTurnsToSizingWithinTwoPixelsOfAGuide) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  Guides(pView)->AddGuide(new CGuide(100, kGuideHorizontal));
  // The guide at 100 lies on row 115, and this one on column 215. Their handles are in the left
  // and the top ruler, hence the 5 in the coordinates below.
  Guides(pView)->AddGuide(new CGuide(200, kGuideVertical));
  pView->Invalidate();
  Drain();
  struct SCase {
    int x, y;
    UINT nCursor;
  };
  // Rows 113 and 117 are two pixels from the line at 115 and still count, while 112 and 118 are
  // three away. The last case is the corner where both rulers meet.
  const SCase cases[] = {{5, 113, IDC_SIZENS}, {5, 117, IDC_SIZENS}, {5, 118, IDC_CROSS}, {5, 112, IDC_CROSS},
                         {215, 5, IDC_SIZEWE}, {218, 5, IDC_CROSS}, {5, 5, IDC_CROSS}};
  for (const SCase& c : cases) {
    CInputScript(m_host).Move(pView, c.x, c.y).Run();
    EXPECT_EQ(m_host.GetCursorShown(), c.nCursor) << c.x << "," << c.y;
  }
}

TEST_F(GuideTest, WithGuidesOffARulerPressTurnsThemOnInEveryView) {
  // Switched off before either view is opened, so both start with their guides hidden.
  KViewSettings().bGuides = false;
  CSorvaleView* pFirst = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CSorvaleView* pSecond = Open("width=\"300\" height=\"200\"", 600, 400);
  EXPECT_FALSE(Guides(pFirst)->AreGuidesShown());
  CInputScript(m_host).LDown(pSecond, 100, 5).Move(pSecond, 100, 200, MK_LBUTTON).LUp(pSecond, 100, 200).Run();
  EXPECT_TRUE(KViewSettings().bGuides);
  // The first view got no input. It shows its guides because the press in the other view changed
  // the shared setting.
  EXPECT_TRUE(Guides(pFirst)->AreGuidesShown());
  ASSERT_EQ(Guides(pSecond)->GetGuides().size(), 1u);
  EXPECT_EQ(Guides(pSecond)->GetGuides()[0]->GetOrientation(), kGuideHorizontal);
}

namespace {

// The guide dialog as the user leaves it.
struct SGuideAnswer {
  // The text is put into the edit box exactly as given, spaces and stray letters included.
  const char* pszPosition;
  bool bDelete;
  // The command that closes the dialog, IDOK or IDCANCEL.
  int nEnd;
};

}  // namespace

TEST_F(GuideTest, ARightClickOnAHandleOpensTheGuideDialog) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  KViewSettings().bGuides = true;
  // The view reaches the dialog through this hook, so it must be set before the first right click.
  KViewShellHooks().pfnGuidePreferences = &KRunGuidePreferences;
  CKGuideWidget* pGuides = Guides(pView);
  auto* pGuide = new CGuide(100.7f, kGuideHorizontal);
  pGuide->SetColor(RGB(1, 2, 3));
  ASSERT_EQ(pGuides->AddGuide(pGuide), 0);
  pView->Invalidate();
  Drain();
  // Queues one dialog and has to be called before the click that opens it. The inner lambda runs
  // during that click, after Answer has returned, so it takes the answer and the position by
  // value.
  const auto Answer = [this](SGuideAnswer answer, int nShownPosition) {
    m_host.ExpectDialog(IDD_GUIDE_PREFERENCES, [=](CDialog& dialog) {
      EXPECT_EQ(dialog.GetDlgItem(IDC_GUIDE_POSITION)->GetWindowText(), std::to_string(nShownPosition));
      EXPECT_EQ(dynamic_cast<CGuidePreferences&>(dialog).GetColor(), RGB(1, 2, 3));
      dialog.SetDlgItemText(IDC_GUIDE_POSITION, answer.pszPosition);
      if (answer.bDelete) {
        dialog.CheckDlgButton(IDC_GUIDE_DELETE, BST_CHECKED);
        // CheckDlgButton changes the box without notifying the dialog, so the click message is
        // sent by hand. The dialog reacts to it by disabling the position field.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GUIDE_DELETE, BN_CLICKED), 0);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_GUIDE_POSITION)->IsWindowEnabled());
      }
      dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(answer.nEnd));
    });
  };
  // Line at 115: the handle holds (5, 116). The position shows truncated.
  Answer({" 12.6 ", false, IDOK}, 100);
  pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 116));
  ASSERT_EQ(pGuides->GetGuides().size(), 1u);
  // Typed text is trimmed and rounded, so " 12.6 " becomes 13, whereas the stored 100.7 was shown
  // cut to 100.
  EXPECT_EQ(pGuide->GetPosition(), 13.0f);
  // At 13 the line would be on row 28, out of reach of the clicks at row 116, so the guide goes
  // back to 100.
  pGuide->SetPosition(100);
  pView->Invalidate();
  Drain();
  Answer({"12x", false, IDOK}, 100);
  pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 116));
  // "12x" isn't a number as a whole, so the position stays as it was even with IDOK; the leading
  // 12 isn't used.
  EXPECT_EQ(pGuide->GetPosition(), 100.0f);
  Answer({"7", false, IDCANCEL}, 100);
  pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 116));
  EXPECT_EQ(pGuide->GetPosition(), 100.0f);
  Answer({"7", true, IDOK}, 100);
  pView->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 116));
  // Deletion wins over the 7 typed in the same dialog. From here on pGuide must not be used.
  EXPECT_TRUE(pGuides->GetGuides().empty());
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
}

}  // namespace GuideTest_cpp
