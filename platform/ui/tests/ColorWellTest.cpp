// The colour well with its solid and picture styles, and clipboard text through the host.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CFC.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Records the commands the well sends.
class CWellParent : public CWnd {
 public:
  std::vector<WPARAM> m_commands;

 protected:
  // Answers TRUE so the command counts as handled here.
  BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override {
    m_commands.push_back(wParam);
    return TRUE;
  }
};

// Puts a 24 x 24 well with the solid style into a top-level parent. The well's id, 1182, is the
// one the tests expect in the low word of the parent's commands.
class ColorWellTest : public testing::Test {
 protected:
  // The message queue outlives a single test, so it is emptied here and again after the windows
  // are destroyed; a message left behind could otherwise reach the next test.
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{100, 100, 400, 300}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_well.Create(&m_parent, RECT{10, 10, 34, 34}, 1182));
    m_well.Register(0, &m_solid, 166);
    m_well.SetData(RGB(1, 2, 3));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  // The next step of the script acts on the open popup (the window holding the capture).
  void ScriptPopup(UINT nMsg, WPARAM wParam, POINT pt) {
    // The step runs later, when the popup is open, so it copies the message and point and looks
    // the popup up only then. Finding the well itself in the capture would mean that no popup had
    // opened.
    m_host.ScriptStep([=, this] {
      CWnd* pPopup = GetCapture();
      ASSERT_NE(pPopup, nullptr);
      ASSERT_NE(pPopup, &m_well);
      pPopup->PostMessage(nMsg, wParam, KPointToLParam(pt.x, pt.y));
    });
  }

  CHeadlessHost m_host;
  CWellParent m_parent;
  CFC m_well;
  CFCStyleSolid24 m_solid;
};

// Cells are 20 pixels wide after a 4-pixel margin. The first point is 4 + 20 + 5 = 29 both ways,
// the second column of the second row; with six colours to a row that is palette entry 1 * 6 + 1 =
// 7. The second point has y = 4 + 80 + 8 = 92, below four rows of cells, where "Other..." is.
TEST_F(ColorWellTest, ThePopupChoosesAColourAndTellsTheParent) {
  const struct {
    UINT nMsg;
    WPARAM wParam;
    POINT pt;
    bool bDialog;  // "Other..." opens the host's dialog, which answers magenta
    COLORREF crExpected;
  } cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, POINT{4 + 1 * 20 + 5, 4 + 1 * 20 + 5}, false, CFCStyleSolid24::GetPaletteColors()[7]},
      {WM_LBUTTONDOWN, MK_LBUTTON, POINT{30, 4 + 4 * 20 + 8}, true, RGB(200, 0, 200)},
      {WM_LBUTTONDOWN, MK_LBUTTON, POINT{-5, -5}, false, RGB(1, 2, 3)},  // outside: cancelled
      {WM_KEYDOWN, VK_ESCAPE, POINT{0, 0}, false, RGB(1, 2, 3)},
  };
  for (const auto& c : cases) {
    m_well.SetData(RGB(1, 2, 3));
    m_parent.m_commands.clear();
    // The popup step and the dialog's answer must be queued before the click: SendMessage comes
    // back only when the popup has closed, so nothing could be scripted after it.
    ScriptPopup(c.nMsg, c.wParam, c.pt);
    if (c.bDialog) m_host.ExpectColorDialog(RGB(200, 0, 200));
    m_well.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(5, 5));
    EXPECT_EQ(m_well.GetData(), c.crExpected);
    EXPECT_EQ(GetCapture(), nullptr);
    // A cancelled popup leaves the old colour and must send no command; a choice sends exactly
    // one, with the well's id and notification code 0.
    const bool bChanged = c.crExpected != RGB(1, 2, 3);
    EXPECT_EQ(m_parent.m_commands, bChanged ? std::vector<WPARAM>{MAKEWPARAM(1182, 0)} : std::vector<WPARAM>{});
    // An empty script shows that the popup step was really taken.
    EXPECT_EQ(m_host.GetScriptLeft(), 0u);
  }
  EXPECT_EQ(m_parent.GetChildren().size(), 1u);  // the popup is gone
}

TEST_F(ColorWellTest, ARightClickOpensTheHostDialogAtTheCurrentColour) {
  // The false makes the dialog answer as cancelled, so the colour given with it must not reach the
  // well.
  m_host.ExpectColorDialog(0, false);
  m_well.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, KPointToLParam(5, 5));
  EXPECT_EQ(m_well.GetData(), RGB(1, 2, 3));
  EXPECT_TRUE(m_parent.m_commands.empty());
  m_host.ExpectColorDialog(RGB(0, 0, 255));
  m_well.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, KPointToLParam(5, 5));
  EXPECT_EQ(m_well.GetData(), RGB(0, 0, 255));
  // Both dialogs start at RGB(1, 2, 3), because the cancelled first one changed nothing.
  EXPECT_EQ(m_host.GetColorDialogStarts(), (std::vector<COLORREF>{RGB(1, 2, 3), RGB(1, 2, 3)}));
  EXPECT_EQ(m_parent.m_commands.size(), 1u);
}

TEST_F(ColorWellTest, TheSwatchAndTheTipShowTheColour) {
  m_well.SetData(RGB(255, 128, 0));
  m_well.SendMessage(WM_PAINT);
  // The well is 24 x 24, so (12, 12) lies in the middle of the swatch, away from its border.
  EXPECT_EQ(m_well.GetBackingDib()->GetPixel(12, 12), RGB(255, 128, 0));
  EXPECT_EQ(m_well.GetToolTipText(), "");  // tooltips off
  m_well.EnableToolTips();
  EXPECT_EQ(m_well.GetToolTipText(), "RGB(255, 128, 0)");
  // Resting on the well shows it.
  const MSG move{&m_well, WM_MOUSEMOVE, 0, KPointToLParam(5, 5), 0, {0, 0}};
  // The move goes straight to PreTranslateMessage, the way the tooltip sees mouse input, and not
  // through the queue.
  m_well.PreTranslateMessage(const_cast<MSG*>(&move));
  // Moves the fake clock past the tip's delay; the loop below then delivers the timer that shows
  // it.
  m_host.AdvanceClock(1000);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  ASSERT_NE(m_well.GetToolTip(), nullptr);
  EXPECT_TRUE(m_well.GetToolTip()->IsTipShown());
  EXPECT_EQ(m_well.GetToolTip()->GetTipText(), "RGB(255, 128, 0)");
  // A 32-bit value comes back as it went in.
  m_well.SetData(0x01020304);
  // The top byte, 0x01 here, is no part of an RGB colour but must survive the round trip.
  EXPECT_EQ(m_well.GetData(), 0x01020304u);
}

TEST_F(ColorWellTest, ThePictureStyleDrawsItsBitmapAndEditsNothing) {
  SCtlPicture picture;
  picture.cx = picture.cy = 2;
  // The second pixel of the top row has the transparent colour; the other three are red.
  picture.pixels = {RGB(255, 0, 0), RGB(192, 192, 192), RGB(255, 0, 0), RGB(255, 0, 0)};
  picture.crTransparent = RGB(192, 192, 192);
  KSetControlBitmap(972, picture);
  CFC well;
  CFCStyleCustom none;
  none.m_nBitmapId = 972;
  ASSERT_TRUE(well.Create(&m_parent, RECT{50, 10, 56, 16}, 1183));
  well.Register(1, &none, 0);
  well.SendMessage(WM_PAINT);
  // Inside the 2-pixel frame a 2 x 2 area, the picture centred in it.
  EXPECT_EQ(well.GetBackingDib()->GetPixel(2, 2), RGB(255, 0, 0));
  // The 6 x 6 well less 2 pixels of frame on each side leaves (2, 2) to (3, 3). Picture pixel (1,
  // 0) lands on (3, 2) and, being transparent, lets the button face show through.
  EXPECT_EQ(well.GetBackingDib()->GetPixel(3, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(well.Edit(false));
  EXPECT_FALSE(well.Edit(true));
}

TEST(ClipboardTest, TextGoesToTheHostInTheClassicOrder) {
  CHeadlessHost host;
  // The sizeof used for the block counts the terminating null as well, which marks the end of
  // CF_TEXT data.
  const char szText[] = "line 1\r\n\r\nline 3\r\n";
  HGLOBAL hMem = KML_GlobalAlloc(GHND, sizeof szText, __FILE__, __LINE__);
  std::memcpy(KML_GlobalLock(hMem, __FILE__, __LINE__), szText, sizeof szText);
  KML_GlobalUnlock(hMem, __FILE__, __LINE__);
  // A refused call does not take the block over, so the same handle can be offered again below.
  EXPECT_EQ(SetClipboardData(CF_TEXT, hMem), nullptr);  // not open
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  // From this success on the clipboard owns the block, and the test must not free it.
  EXPECT_EQ(SetClipboardData(CF_TEXT, hMem), hMem);
  EXPECT_TRUE(CloseClipboard());
  std::string strText;
  ASSERT_TRUE(KGetClipboardText(&strText));
  EXPECT_EQ(strText, szText);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(KML_GetLockCount(hMem), -1);  // the clipboard freed the block
}

}  // namespace
