// Buttons of our own: the program-only third state, the bitmap push button's check, bitmap
// pictures by state, and the hover button's capture.

#include <gtest/gtest.h>

#include <vector>

#include "platform/SysColors.h"
#include "platform/ui/controls/CMemDC.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Records the clicks it hears, with the button's check at that moment.
class CButtonParent : public CWnd {
 public:
  std::vector<int> m_checksHeard;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) m_checksHeard.push_back(reinterpret_cast<CButton*>(lParam)->GetCheck());
    return TRUE;
  }
};

SCtlPicture Solid(COLORREF cr) {
  SCtlPicture picture;
  picture.cx = picture.cy = 4;
  picture.pixels.assign(16, cr);
  return picture;
}

class CtlButtonsTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 300, 200}, 1, "", EPeerKind::kTopLevel));
    m_placeholder = new CButton;  // the template's button; deleted by the test's end
    ASSERT_TRUE(m_placeholder->Create("Caption", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 40, 40}, &m_parent, 500));
    KSetControlBitmap(9001, Solid(RGB(255, 0, 0)));
    KSetControlBitmap(9002, Solid(RGB(0, 0, 255)));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    delete m_placeholder;
    KResetMessageQueue();
  }
  void Click(CButton& button) {
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(5, 5));
    button.SendMessage(WM_LBUTTONUP, 0, KPointToLParam(5, 5));
  }

  CHeadlessHost m_host;
  CButtonParent m_parent;
  CButton* m_placeholder = nullptr;
};

TEST_F(CtlButtonsTest, OnlyTheProgramSetsTheThirdState) {
  const struct {
    int nBefore;
    int nAfter;
  } cases[] = {
      {BST_UNCHECKED, BST_CHECKED},
      {BST_CHECKED, BST_UNCHECKED},        // the indeterminate step is skipped
      {BST_INDETERMINATE, BST_UNCHECKED},  // set by the program, cleared by a click
  };
  CTriStateCheck box;
  ASSERT_TRUE(box.SubclassDlgItem(500, &m_parent));
  EXPECT_EQ(box.GetButtonStyle() & BS_TYPEMASK, BS_AUTO3STATE);
  for (const auto& c : cases) {
    box.SetCheck(c.nBefore);
    box.OnUserClick();
    EXPECT_EQ(box.GetCheck(), c.nAfter) << c.nBefore;
  }
  // The parent hears each click once the box has settled.
  EXPECT_EQ(m_parent.m_checksHeard, (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}));
}

TEST_F(CtlButtonsTest, APushLikeBitmapButtonTogglesAndDrawsSunkenWhenChecked) {
  CKelmBitmapButton button;
  ASSERT_TRUE(button.SubclassDlgItem(500, &m_parent));
  button.ModifyStyle(0, BS_PUSHLIKE);
  ASSERT_TRUE(button.LoadBitmap(9001));
  EXPECT_FALSE(button.LoadBitmap(4242));
  button.LoadBitmap(9001);
  button.SendMessage(WM_PAINT);
  const COLORREF crRaisedTopLeft = button.GetBackingDib()->GetPixel(0, 0);
  EXPECT_EQ(crRaisedTopLeft, GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(button.GetBackingDib()->GetPixel(15, 15), RGB(255, 0, 0));  // the picture, centred
  Click(button);
  EXPECT_EQ(button.GetCheck(), BST_CHECKED);
  button.SendMessage(WM_PAINT);
  EXPECT_EQ(button.GetBackingDib()->GetPixel(0, 0), GetSysColor(COLOR_3DDKSHADOW));
  Click(button);
  EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(m_parent.m_checksHeard, (std::vector<int>{BST_CHECKED, BST_UNCHECKED}));
}

TEST_F(CtlButtonsTest, ABitmapButtonShowsThePictureOfItsState) {
  CBitmapButton button;
  ASSERT_TRUE(button.SubclassDlgItem(500, &m_parent));
  ASSERT_TRUE(button.LoadBitmaps(9001, 9002));
  button.SendMessage(WM_PAINT);
  EXPECT_EQ(button.GetBackingDib()->GetPixel(15, 15), RGB(255, 0, 0));
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(5, 5));
  button.SendMessage(WM_PAINT);
  EXPECT_EQ(button.GetBackingDib()->GetPixel(15, 15), RGB(0, 0, 255));
  button.SendMessage(WM_LBUTTONUP, 0, KPointToLParam(5, 5));
  button.EnableWindow(FALSE);
  button.SendMessage(WM_PAINT);
  EXPECT_EQ(button.GetBackingDib()->GetPixel(15, 15), GetSysColor(COLOR_BTNSHADOW));  // engraved
  button.SizeToContent();
  RECT rc;
  button.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 4);
}

TEST_F(CtlButtonsTest, TheHoverButtonHoldsTheCaptureWhileThePointerIsOverIt) {
  CHoverButton button;
  ASSERT_TRUE(button.SubclassDlgItem(500, &m_parent));
  button.SetIcons(9001);
  auto paintedEdge = [&] {
    button.SendMessage(WM_PAINT);
    return button.GetBackingDib()->GetPixel(0, 0);
  };
  EXPECT_EQ(paintedEdge(), GetSysColor(COLOR_BTNFACE));  // flat while away
  button.SendMessage(WM_MOUSEMOVE, 0, KPointToLParam(5, 5));
  EXPECT_TRUE(button.IsMouseOver());
  EXPECT_EQ(GetCapture(), &button);
  EXPECT_EQ(paintedEdge(), GetSysColor(COLOR_BTNHIGHLIGHT));  // the thin raised edge
  button.SendMessage(WM_MOUSEMOVE, 0, KPointToLParam(50, 50));
  EXPECT_FALSE(button.IsMouseOver());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(paintedEdge(), GetSysColor(COLOR_BTNFACE));
  // Leaving with the left button held keeps the capture.
  button.SendMessage(WM_MOUSEMOVE, 0, KPointToLParam(5, 5));
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(5, 5));
  button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, KPointToLParam(50, 50));
  EXPECT_EQ(GetCapture(), &button);
  button.SendMessage(WM_LBUTTONUP, 0, KPointToLParam(50, 50));
  EXPECT_TRUE(m_parent.m_checksHeard.empty());  // released outside: no click
  // Hover off: no capture, and the tooltip hears what passes through.
  ReleaseCapture();
  button.EnableHover(FALSE);
  button.SendMessage(WM_MOUSEMOVE, 0, KPointToLParam(5, 5));
  EXPECT_EQ(GetCapture(), nullptr);
  button.SetTooltipText("Create gradient");
  ASSERT_NE(button.GetToolTip(), nullptr);
  EXPECT_EQ(button.GetToolTip()->GetToolCount(), 1);
}

// Each of the self-drawn kinds, with the keyboard: Space presses it while held and clicks it
// as it comes up, Return clicks it, and the dialog leaves Return to it (WM_GETDLGCODE). Keys
// without the focus's say, and a disabled button, click nothing.
TEST_F(CtlButtonsTest, AFocusedButtonOfOurOwnIsPressedBySpaceAndReturn) {
  CBitmapButton bitmap;
  CKelmBitmapButton kelm;
  CHoverButton hover;
  CButton* buttons[] = {&bitmap, &kelm, &hover};
  UINT nID = 600;
  for (CButton* pButton : buttons) {
    m_parent.m_checksHeard.clear();
    ASSERT_TRUE(pButton->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, RECT{50, 10, 80, 40}, &m_parent, nID++));
    pButton->SetFocus();
    EXPECT_TRUE(KFocusTakesReturn());
    pButton->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(pButton->GetState() & BST_PUSHED) << "held down by Space";
    EXPECT_TRUE(m_parent.m_checksHeard.empty());
    pButton->SendMessage(WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
    EXPECT_FALSE(pButton->GetState() & BST_PUSHED);
    EXPECT_EQ(m_parent.m_checksHeard.size(), 1u);
    pButton->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(m_parent.m_checksHeard.size(), 2u);
    pButton->SendMessage(WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));  // no Space went down
    pButton->SendMessage(WM_KEYDOWN, 'A', 1);
    pButton->EnableWindow(FALSE);
    pButton->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    pButton->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    pButton->SendMessage(WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
    EXPECT_EQ(m_parent.m_checksHeard.size(), 2u);
    pButton->DestroyWindow();
  }
  // A check box leaves Return to the dialog's default button.
  CButton check;
  ASSERT_TRUE(check.Create("Snap", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{0, 50, 40, 60}, &m_parent, 501));
  check.SetFocus();
  EXPECT_FALSE(KFocusTakesReturn());
  EXPECT_EQ(check.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON));
}

}  // namespace

namespace {

TEST(MemDCTest, DrawingReachesTheTargetWhenTheContextEnds) {
  CDib32 surface;
  ASSERT_EQ(surface.Create(20, 10), 0);
  surface.Fill(RGB(1, 1, 1));
  CDC target(&surface);
  target.SetViewportOrg(5, 0);
  const RECT rcClip{5, 2, 15, 8};  // device pixels
  target.SelectClipRect(&rcClip);
  {
    CMemDC mem(&target);
    ASSERT_TRUE(mem.IsBuffered());
    mem.Get()->FillSolidRect(0, 2, 3, 3, RGB(200, 0, 0));  // logical: device (5, 2) .. (8, 5)
    EXPECT_EQ(surface.GetPixel(6, 3), RGB(1, 1, 1));        // not yet
  }
  EXPECT_EQ(surface.GetPixel(6, 3), RGB(200, 0, 0));
  EXPECT_EQ(surface.GetPixel(9, 3), RGB(1, 1, 1));  // undrawn pixels keep what was there
  EXPECT_EQ(surface.GetPixel(4, 3), RGB(1, 1, 1));  // outside the clip
  CDC bare;
  CMemDC direct(&bare);
  EXPECT_EQ(direct.Get(), &bare);
}

}  // namespace

namespace {

// A registered maker draws nothing until a control looks the picture up; then it runs once,
// and a picture made before stays where controls hold it.
TEST(ControlBitmapTest, AMakerRunsAtTheFirstLookOnlyAndAMadePictureStays) {
  constexpr UINT kLazy = 0xF001, kFailing = 0xF002, kMade = 0xF003;
  int nRuns = 0;
  const auto maker = [&nRuns](COLORREF cr) {
    return [&nRuns, cr](SCtlPicture& picture) {
      ++nRuns;
      picture.cx = picture.cy = 2;
      picture.pixels.assign(4, cr);
      return true;
    };
  };
  KSetControlBitmapMaker(kLazy, maker(RGB(1, 2, 3)));
  EXPECT_EQ(nRuns, 0);
  const SCtlPicture* pPicture = KFindControlBitmap(kLazy);
  ASSERT_NE(pPicture, nullptr);
  EXPECT_EQ(pPicture->pixels, std::vector<COLORREF>(4, RGB(1, 2, 3)));
  EXPECT_EQ(KFindControlBitmap(kLazy), pPicture);
  EXPECT_EQ(nRuns, 1);
  // A picture that exists is not replaced by a later maker (controls point at it).
  KSetControlBitmapMaker(kLazy, maker(RGB(9, 9, 9)));
  EXPECT_EQ(KFindControlBitmap(kLazy), pPicture);
  EXPECT_EQ(pPicture->pixels, std::vector<COLORREF>(4, RGB(1, 2, 3)));
  EXPECT_EQ(nRuns, 1);
  // A failing maker leaves no picture and is not run again.
  KSetControlBitmapMaker(kFailing, [&nRuns](SCtlPicture&) { return ++nRuns, false; });
  EXPECT_EQ(KFindControlBitmap(kFailing), nullptr);
  EXPECT_EQ(KFindControlBitmap(kFailing), nullptr);
  EXPECT_EQ(nRuns, 2);
  // A picture set outright replaces a waiting maker.
  KSetControlBitmapMaker(kMade, maker(RGB(4, 5, 6)));
  SCtlPicture set;
  set.cx = set.cy = 1;
  set.pixels = {RGB(7, 7, 7)};
  KSetControlBitmap(kMade, set);
  ASSERT_NE(KFindControlBitmap(kMade), nullptr);
  EXPECT_EQ(KFindControlBitmap(kMade)->pixels, set.pixels);
  EXPECT_EQ(nRuns, 2);
}

}  // namespace
