// Update handlers, the command gate, accelerators, menus and toolbars loaded from the resource
// text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyState.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// The resource text below repeats these ids as plain numbers, so a change here needs the same
// change there.
enum : UINT {
  kCmdDecides = 2001,   // command and update handler; the update follows m_bEnable
  kCmdPlain = 2002,     // command handler only
  kCmdNone = 2003,      // no handler at all
  kCmdUndecided = 2004, // command handler and an update handler that decides nothing
  kCmdChecked = 2005,   // update handler checks it
};

// Menu, accelerators and toolbar share the id 500, under which LoadFrame finds the frame's
// resources. In this raw string \n and \t stay two characters each, and the resource parser turns
// them into a line feed and a tab. The tests address menu items, accelerators and buttons by
// position, so a new line in the middle shifts their expected indices.
constexpr const char* kResources = R"(// test resources
BUILD 7
STRINGTABLE
2001 "Decide the state\nDecides"
END
MENU 500
POPUP "&File"
  MENUITEM 2001 "&Decides\tCtrl+D"
  MENUITEM SEPARATOR
  MENUITEM 2002 "&Plain"
  POPUP "&More"
    MENUITEM 2005 "&Checked"
  END
END
POPUP "&Edit"
  MENUITEM 2003 "&None"
  MENUITEM 2004 "&Undecided" GRAYED
END
END
ACCELERATORS 500
"D" 2001 CONTROL
"C" 2002 CONTROL
DELETE 2002
"G" 2004 CONTROL ALT
"N" 2003 CONTROL
"A" 2003
F9 2002
END
TOOLBAR 500 16 15
BUTTON 2001
SEPARATOR
BUTTON 2003
BUTTON 2004
END
)";

// Logs each command that really runs, so a test can tell a command that was refused from one that
// was carried out. It must be created with new, since destroying its window deletes it.
class CGateFrame : public CFrameWnd {
 public:
  void OnDecides() { m_log.push_back(kCmdDecides); }
  void OnPlain() { m_log.push_back(kCmdPlain); }
  void OnUndecided() { m_log.push_back(kCmdUndecided); }
  void OnChecked() { m_log.push_back(kCmdChecked); }
  void OnUpdateDecides(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnable); }
  // Touches nothing on purpose: a handler that exists but makes no decision must leave the item as
  // it was.
  void OnUpdateUndecided(CCmdUI*) {}
  void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  std::vector<UINT> m_log;
  bool m_bEnable = true;
  DECLARE_MESSAGE_MAP()
};

// kCmdPlain has no update entry and kCmdNone has no entry at all; the tests rely on both gaps. The
// range entry has equal ends and so covers one id.
BEGIN_MESSAGE_MAP(CGateFrame, CFrameWnd)
  ON_COMMAND(kCmdDecides, OnDecides)
  ON_UPDATE_COMMAND_UI(kCmdDecides, OnUpdateDecides)
  ON_COMMAND(kCmdPlain, OnPlain)
  ON_COMMAND(kCmdUndecided, OnUndecided)
  ON_UPDATE_COMMAND_UI(kCmdUndecided, OnUpdateUndecided)
  ON_COMMAND(kCmdChecked, OnChecked)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdChecked, kCmdChecked, OnUpdateChecked)
END_MESSAGE_MAP()

class CommandUiTest : public testing::Test {
 protected:
  // The resource text must be loaded before LoadFrame, which looks up id 500 in it.
  void SetUp() override {
    KResetMessageQueue();
    std::string strError;
    ASSERT_TRUE(KLoadResourceText(kResources, &strError)) << strError;
    m_pFrame = new CGateFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(500));
  }
  void TearDown() override {
    m_pFrame->DestroyWindow();  // deletes it
    KResetMessageQueue();
  }
  // Keeps just the grayed and checked bits. An id the menu lacks gives -1, which has all bits set,
  // and so reads here as grayed and checked at once.
  static UINT State(const CMenu& menu, UINT nID) { return menu.GetMenuState(nID, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED); }
  // Offers a key press to the frame as the message loop would, with Ctrl (0x11) and Alt (0x12) set
  // in the key state, and releases both afterwards so that the next key starts clean. TRUE means
  // the key was used up, not that a command ran.
  BOOL Key(WORD vk, bool bCtrl, bool bAlt = false) {
    KSetKeyState(0x11, bCtrl);
    KSetKeyState(0x12, bAlt);
    MSG msg{m_pFrame, WM_KEYDOWN, vk, 0, 0, {0, 0}};
    const BOOL b = m_pFrame->PreTranslateMessage(&msg);
    KSetKeyState(0x11, false);
    KSetKeyState(0x12, false);
    return b;
  }

  CHeadlessHost m_host;
  CGateFrame* m_pFrame = nullptr;
};

// Loads the whole sample and checks each kind of resource, then feeds in texts with one mistake
// each and compares the message and its line number.
TEST(ResourceTextTest, ParsesEveryKindAndRefusesMistakesWithTheirLine) {
  ASSERT_TRUE(KLoadResourceText(kResources));
  EXPECT_EQ(KGetResourceBuild(), 7);
  EXPECT_EQ(KLoadString(2001), "Decide the state\nDecides");
  const CMenu* pMenu = KFindResourceMenu(500);
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(pMenu->GetMenuItemCount(), 2);
  const CMenu* pFile = pMenu->GetSubMenu(0);
  ASSERT_NE(pFile, nullptr);
  // The nested pop-up counts as one item: Decides, the separator, Plain and More make four.
  EXPECT_EQ(pFile->GetMenuItemCount(), 4);
  EXPECT_EQ(pFile->GetMenuItemID(0), kCmdDecides);
  EXPECT_EQ(pFile->GetMenuItemID(1), 0u);  // separator
  EXPECT_EQ(pFile->GetMenuItemID(3), static_cast<UINT>(-1));  // pop-up
  EXPECT_EQ(pFile->GetMenuString(kCmdDecides, MF_BYCOMMAND), "&Decides\tCtrl+D");
  EXPECT_EQ(pMenu->GetMenuState(kCmdUndecided, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  const std::vector<SAccel>* pAccels = KFindResourceAccelerators(500);
  ASSERT_NE(pAccels, nullptr);
  ASSERT_EQ(pAccels->size(), 7u);
  // Indices follow the order of the resource lines, so 3 is the "G" line and 2 the DELETE line.
  EXPECT_EQ(KAcceleratorText((*pAccels)[3]), "Ctrl+Alt+G");
  EXPECT_EQ(KAcceleratorText((*pAccels)[2]), "Del");
  const SToolbarResource* pBar = KFindResourceToolbar(500);
  ASSERT_NE(pBar, nullptr);
  // A separator is kept in the button list as id 0, which is why BUTTON 0 is refused below.
  EXPECT_EQ(pBar->buttons, (std::vector<UINT>{2001, 0, 2003, 2004}));

  const struct {
    const char* pszText;
    const char* pszError;
  } bad[] = {
      {"MENU 9\nPOPUP \"x\"\nMENUITEM 5 \"a\" BOLD\nEND\nEND", "line 3: unknown item option 'BOLD'"},
      {"STRINGTABLE\n5 \"open", "line 2: unterminated text"},
      {"STRINGTABLE\n5 \"open\\", "line 2: unterminated text"},
      {"ACCELERATORS 9\nF99 5\nEND", "line 2: unknown key 'F99'"},
      {"TOOLBAR 9\nBUTTON 0\nEND", "line 2: expected BUTTON id, SEPARATOR or END"},
      {"MENU 9\nPOPUP \"x\"\nEND", "line 3: missing END"},
      {"BITMAP 5", "line 1: unknown statement 'BITMAP'"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.pszText);
    std::string strError;
    EXPECT_FALSE(KLoadResourceText(c.pszText, &strError));
    EXPECT_EQ(strError, c.pszError);
  }
  EXPECT_EQ(KFindResourceMenu(9), nullptr);  // nothing of a failed text is kept
}

TEST_F(CommandUiTest, MenuOpenSetsStatesFromTheUpdateHandlers) {
  CMenu& menu = m_pFrame->GetMenu();
  m_pFrame->m_bEnable = false;
  // Opens File and Edit as the host would: the pop-up's pointer in wParam, its position in lParam.
  for (int n = 0; n < 2; ++n) m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSubMenu(n)), n);
  m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSubMenu(0)->GetSubMenu(3)), 3);
  EXPECT_EQ(State(menu, kCmdDecides), MF_GRAYED);     // its handler disables it
  EXPECT_EQ(State(menu, kCmdPlain), 0u);              // no update handler, a command handler
  EXPECT_EQ(State(menu, kCmdNone), MF_GRAYED);        // neither
  EXPECT_EQ(State(menu, kCmdUndecided), MF_GRAYED);   // undecided: stays as the resource made it
  EXPECT_EQ(State(menu, kCmdChecked), MF_CHECKED);    // a range entry checks it
  // Opening the menu again must ask the handler again and take the gray state back, not just set
  // it once.
  m_pFrame->m_bEnable = true;
  m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSubMenu(0)), 0);
  EXPECT_EQ(State(menu, kCmdDecides), 0u);
}

// A pop-up inside an opened one is updated with it: the toolkit shows both at once.
TEST_F(CommandUiTest, MenuOpenAlsoUpdatesThePopUpsInside) {
  // Only the outer File pop-up is announced here, and the item checked lies in More inside it.
  CMenu& menu = m_pFrame->GetMenu();
  // The item starts unchecked, so the check found afterwards comes from the message.
  ASSERT_EQ(State(menu, kCmdChecked), 0u);
  m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSubMenu(0)), 0);
  EXPECT_EQ(State(menu, kCmdChecked), MF_CHECKED);
}

TEST_F(CommandUiTest, TheGateDropsDisabledCommandsFromItemsKeysAndButtons) {
  m_pFrame->m_bEnable = false;
  // No menu has been opened in this test, so the gate has to ask the update handler at the moment
  // of the command and cannot lean on a state shown earlier.
  EXPECT_FALSE(m_pFrame->ExecuteCommand(kCmdDecides));
  EXPECT_FALSE(m_pFrame->ExecuteCommand(kCmdNone));
  EXPECT_FALSE(m_pFrame->ExecuteCommand(kCmdUndecided));  // grayed in the menu, nobody enables it
  EXPECT_TRUE(Key('D', true));  // the key is used up, the command does not run
  EXPECT_TRUE(m_pFrame->m_log.empty());

  m_pFrame->m_bEnable = true;
  EXPECT_TRUE(Key('D', true));
  EXPECT_TRUE(m_pFrame->ExecuteCommand(kCmdPlain));
  // A posted gated command (what the host sends for an item or a button) runs once.
  m_pFrame->PostMessage(WM_GATEDCOMMAND, MAKEWPARAM(kCmdDecides, 0));
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  // The three entries are, in order, the Ctrl+D key, the direct call and the posted message.
  EXPECT_EQ(m_pFrame->m_log, (std::vector<UINT>{kCmdDecides, kCmdPlain, kCmdDecides}));
  EXPECT_FALSE(Key('D', false));  // without Ctrl: not an accelerator
  // Ctrl+Q is in no table, so the key is left to others.
  EXPECT_FALSE(Key('Q', true));
}

// With a text control focused, the keys it needs for editing must come back FALSE, so that they go
// on to the control although the table has commands for them. Key 0x2E is Delete, 0x27 the right
// arrow and 0x78 F9.
TEST_F(CommandUiTest, AFocusedTextControlKeepsItsEditingKeys) {
  m_host.SetTextControlFocused(true);
  EXPECT_FALSE(Key('C', true));
  EXPECT_FALSE(Key(0x2E, false));
  EXPECT_FALSE(Key('A', false)) << "a letter types into the control, it picks no command";
  EXPECT_FALSE(Key(0x27, false)) << "an arrow key moves the caret";
  EXPECT_TRUE(Key('D', true));  // keys with Ctrl still reach the tables
  EXPECT_TRUE(Key(0x78, false)) << "a function key types nothing and stays a command";
  m_host.SetTextControlFocused(false);
  // Once the focus is gone, the same Ctrl+C is an accelerator again.
  EXPECT_TRUE(Key('C', true));
  EXPECT_TRUE(Key('A', false));
  // The log holds Ctrl+D, F9 and Ctrl+C. The last plain A was used up too, but its command 2003
  // has no handler and leaves no entry.
  EXPECT_EQ(m_pFrame->m_log, (std::vector<UINT>{kCmdDecides, kCmdPlain, kCmdPlain}));
}

TEST_F(CommandUiTest, ToolbarButtonsFollowTheUpdatesAndClicksPassTheGate) {
  CToolBar bar;
  ASSERT_TRUE(bar.CreateEx(m_pFrame, 59392));
  ASSERT_TRUE(bar.LoadToolBar(500));
  ASSERT_EQ(bar.GetCount(), 4);
  // The button at position 2 is the second real button, so its image index is 1, not 2.
  EXPECT_EQ(bar.GetButton(2).nImage, 1);  // separators take no image
  m_pFrame->m_bEnable = false;
  // Button states are refreshed by this idle pass, not by the change of m_bEnable, so it is run
  // before each round of clicks.
  m_pFrame->OnIdleUpdateCmdUI();
  EXPECT_EQ(bar.GetButtonState(0) & TBSTATE_ENABLED, 0u);
  EXPECT_EQ(bar.GetButtonState(2) & TBSTATE_ENABLED, 0u);
  EXPECT_NE(bar.GetButtonState(3) & TBSTATE_ENABLED, 0u);  // undecided: left as loaded
  bar.OnButtonClick(0);
  bar.OnButtonClick(2);
  EXPECT_TRUE(m_pFrame->m_log.empty());
  m_pFrame->m_bEnable = true;
  m_pFrame->OnIdleUpdateCmdUI();
  bar.OnButtonClick(0);
  // The undecided command runs from its button, which was loaded enabled, although ExecuteCommand
  // refuses it on account of its grayed menu item.
  bar.OnButtonClick(3);
  EXPECT_EQ(m_pFrame->m_log, (std::vector<UINT>{kCmdDecides, kCmdUndecided}));
  // The bar is a local object on the fixture's frame, so its window is taken down before the
  // object goes out of scope and before TearDown destroys the frame.
  bar.DestroyWindow();
}

TEST_F(CommandUiTest, MenuEditingAndPopUps) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(500));
  CMenu* pFile = menu.GetSubMenu(0);
  // MF_BYCOMMAND inserts before the named item. Plain stood at position 2, so the new item takes
  // that place and the More pop-up moves from 3 to 4, where it is looked up below.
  ASSERT_TRUE(pFile->InsertMenu(kCmdPlain, MF_BYCOMMAND, 3000, "&Inserted"));
  EXPECT_EQ(pFile->GetMenuItemID(2), 3000u);
  ASSERT_TRUE(menu.InsertMenu(kCmdChecked, MF_BYCOMMAND | MF_GRAYED, 3001, "Deep"));  // found in a sub-menu
  EXPECT_EQ(pFile->GetSubMenu(4)->GetMenuItemID(0), 3001u);
  EXPECT_EQ(menu.GetMenuState(3001, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_TRUE(menu.RemoveMenu(3000, MF_BYCOMMAND));
  // A second removal finds nothing and must say so.
  EXPECT_FALSE(menu.RemoveMenu(3000, MF_BYCOMMAND));
  EXPECT_EQ(menu.GetMenuState(3000, MF_BYCOMMAND), static_cast<UINT>(-1));
  // CheckMenuItem answers the state before the call, so setting the check reports unchecked and
  // clearing it reports checked.
  EXPECT_EQ(menu.CheckMenuItem(kCmdPlain, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
  EXPECT_EQ(menu.CheckMenuItem(kCmdPlain, MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
  EXPECT_TRUE(pFile->RemoveMenu(0, MF_BYPOSITION));
  // With Decides removed, the separator comes first, and its id is 0.
  EXPECT_EQ(pFile->GetMenuItemID(0), 0u);

  // The host's answer has to be set before TrackPopupMenu, which returns with it at once. Under
  // TPM_RETURNCMD the chosen id is the return value and the owner gets no command.
  m_host.ExpectPopupMenu(kCmdPlain);
  EXPECT_EQ(pFile->TrackPopupMenu(TPM_RETURNCMD, 10, 10, m_pFrame), static_cast<BOOL>(kCmdPlain));
  EXPECT_TRUE(m_pFrame->m_log.empty());  // answered, not sent
  ASSERT_NE(m_host.GetLastPopupMenu(), nullptr);
  EXPECT_EQ(m_host.GetLastPopupMenu()->GetMenuItemCount(), pFile->GetMenuItemCount());
  // 0 stands for a pop-up closed without a choice, which comes back as FALSE.
  m_host.ExpectPopupMenu(0);
  EXPECT_FALSE(pFile->TrackPopupMenu(0, 10, 10, m_pFrame));
}

// The part before the line feed is the prompt and the part after it the tooltip. A text without a
// line feed is all prompt, and its tooltip is empty.
TEST(CommandTextsTest, PromptAndTooltipSplitAtTheLineFeed) {
  ASSERT_TRUE(KLoadResourceText("STRINGTABLE\n57600 \"Create new document\\nNew\"\n7 \"Only a prompt\"\nEND"));
  EXPECT_EQ(KLoadPrompt(57600), "Create new document");
  EXPECT_EQ(KLoadTooltip(57600), "New");
  EXPECT_EQ(KLoadPrompt(7), "Only a prompt");
  EXPECT_EQ(KLoadTooltip(7), "");
}

TEST(CommandTextsTest, QuotedTextsKeepEscapedCharactersAndLinesEndAtAComment) {
  // The comment holds an opening quote that is never closed; if it were read as text, the load
  // would fail as unterminated.
  ASSERT_TRUE(KLoadResourceText("STRINGTABLE\n8 \"say \\\"hi\\\"\\tC:\\\\x\"  // \"not a text\nEND"));
  EXPECT_EQ(KLoadPrompt(8), "say \"hi\"\tC:\\x");
}

}  // namespace

// A key posted after its chord was released still carries its modifiers in its context bits:
// Alt+A is not the plain A, and Ctrl+Alt+G is found with Alt, or Ctrl, or both known only from
// the message.
TEST_F(CommandUiTest, AKeyMessagesContextBitsCountAsModifiersHeld) {
  // Alt is never set in the key state here, so it can come from the context bits alone, while Ctrl
  // can come from either side. The 1 added to lParam is the repeat count of an ordinary key press.
  const auto post = [this](WORD vk, bool bCtrl, LPARAM nContext) {
    KSetKeyState(0x11, bCtrl);
    MSG msg{m_pFrame, WM_KEYDOWN, vk, nContext | 1, 0, {0, 0}};
    const BOOL b = m_pFrame->PreTranslateMessage(&msg);
    KSetKeyState(0x11, false);
    return b;
  };
  // The table has A without modifiers, so Alt in the message must stop the match.
  EXPECT_FALSE(post('A', false, kKeyAltContext));
  EXPECT_TRUE(post('G', true, kKeyAltContext));
  EXPECT_TRUE(post('G', false, kKeyAltContext | kKeyControlContext));
  // One modifier of two is not enough: G needs Ctrl and Alt together.
  EXPECT_FALSE(post('G', false, kKeyControlContext));
  EXPECT_TRUE(post('D', false, kKeyControlContext));
  EXPECT_FALSE(post('D', false, 0));
  // A modifier too many also prevents the match, here Shift on top of Ctrl+Alt+G.
  EXPECT_FALSE(post('G', false, kKeyAltContext | kKeyControlContext | kKeyShiftContext));
  EXPECT_FALSE(Key('G', true));
  EXPECT_TRUE(Key('A', false));
}

namespace {

// A label beside the menu bar gives up the letters the bar's menus use; "&&" stays an ampersand
// and the other letters keep their marks.
struct SMnemonicCase {
  const char* pszLabel;
  // The letters already taken by the menu bar, in lower case.
  const char* pszLetters;
  const char* pszShown;
  // The letter the label itself marks, in lower case, whether or not the bar uses it; empty when
  // it marks none.
  const char* pszLetter;
};
class MnemonicsBesideMenuBar : public testing::TestWithParam<SMnemonicCase> {};
TEST_P(MnemonicsBesideMenuBar, GiveUpTheBarsLetters) {
  const SMnemonicCase& c = GetParam();
  EXPECT_EQ(KDropMnemonics(c.pszLabel, c.pszLetters), c.pszShown);
  EXPECT_EQ(KMnemonicLetters(c.pszLabel), c.pszLetter);
}
// "&Fill:" loses its mark because f is among the letters, while "&X1:" keeps its own. In "Fill &&
// &Stroke" the doubled ampersand is skipped, so the mnemonic is s. An ampersand at the very end
// has no letter after it, so it marks nothing and stays.
INSTANTIATE_TEST_SUITE_P(Labels, MnemonicsBesideMenuBar, testing::Values(
    SMnemonicCase{"&Fill:", "feovtwh", "Fill:", "f"}, SMnemonicCase{"&Visibility:", "feovtwh", "Visibility:", "v"},
    SMnemonicCase{"Overall &Opacity:", "feovtwh", "Overall Opacity:", "o"}, SMnemonicCase{"&X1:", "feovtwh", "&X1:", "x"},
    SMnemonicCase{"Fill && &Stroke", "feovtwh", "Fill && &Stroke", "s"}, SMnemonicCase{"S&top", "fvth", "Stop", "t"},
    SMnemonicCase{"&Edge Mode:", "fvth", "&Edge Mode:", "e"}, SMnemonicCase{"Plain", "f", "Plain", ""},
    SMnemonicCase{"End &", "e", "End &", ""}));

}  // namespace
