// The Tool Drag page and the Tool Drag Configuration dialog: which behaviour the buttons and
// keys choose, what reaches the profile on OK, and what Cancel puts back.

#include "AppFixture.h"
#include "app/shell/CToolDragPreferences.h"
#include "app/tools/CRubberbandToolConfiguration.h"
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CComboBox.h"

namespace ToolDragTest_cpp {

namespace {

using Cfg = CRubberbandToolConfig;
enum : UINT { kPreferences = 32833 };
enum : int { kPageDrag = 2 };

class ToolDragTest : public AppTest {
 protected:
  // The shared configuration lives for the whole run: each test leaves the defaults.
  void TearDown() override {
    GetRubberbandToolConfiguration()->SetDefaults();
    AppTest::TearDown();
  }
  // Every behaviour the profile holds, by entry.
  std::vector<int> Stored() const {
    std::vector<int> values;
    for (int i = 0; i < CRubberbandToolConfiguration::kEntryCount; ++i)
      values.push_back(m_profile.GetProfileInt("ToolRubberbanding", CRubberbandToolConfiguration::GetValueName(i).c_str(), -1));
    return values;
  }
  // Runs the preferences sheet on the Tool Drag page; it ends with nEnd.
  void RunPage(std::function<void(CWnd&)> fnAnswer, int nEnd) {
    m_host.ExpectDialog(IDD_PROPSHEET, [=](CDialog& dialog) {
      auto& sheet = dynamic_cast<CPropertySheet&>(dialog);
      ASSERT_TRUE(sheet.SetActivePage(kPageDrag));
      EXPECT_EQ(sheet.GetActivePage()->GetCaption(), "Tool Drag");
      fnAnswer(*sheet.GetActivePage());
      dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(nEnd));
    });
    MainFrame()->SendMessage(WM_COMMAND, kPreferences);
    EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
  }
};

void Click(CWnd& dialog, UINT nID) {
  auto* pButton = dynamic_cast<CButton*>(dialog.GetDlgItem(nID));
  ASSERT_NE(pButton, nullptr) << nID;
  pButton->OnUserClick();
}

// Chooses the behaviour of the button and keys through the controls.
void ChooseEntry(CWnd& dialog, bool bLeft, bool bShift, bool bCtrl) {
  Click(dialog, bLeft ? IDC_DRAG_LEFT : IDC_DRAG_RIGHT);
  if ((dialog.IsDlgButtonChecked(IDC_DRAG_SHIFT) == BST_CHECKED) != bShift) Click(dialog, IDC_DRAG_SHIFT);
  if ((dialog.IsDlgButtonChecked(IDC_DRAG_CTRL) == BST_CHECKED) != bCtrl) Click(dialog, IDC_DRAG_CTRL);
}

bool Checked(CWnd& dialog, UINT nID) { return dialog.IsDlgButtonChecked(nID) == BST_CHECKED; }
bool Enabled(CWnd& dialog, UINT nID) { return dialog.GetDlgItem(nID)->IsWindowEnabled(); }

TEST_F(ToolDragTest, EachButtonAndKeysShowTheirOwnBehaviour) {
  ASSERT_TRUE(Start());
  RunPage([](CWnd& page) {
    // The defaults, as the controls show them: origin, shape, rotation.
    const struct {
      bool bLeft, bShift, bCtrl;
      UINT nOrigin, nShape, nRotation;
    } cases[] = {
        {true, false, false, IDC_DRAG_CORNER, IDC_DRAG_RECTANGLE, IDC_DRAG_AXIS},
        {true, true, false, IDC_DRAG_CORNER, IDC_DRAG_SQUARE, IDC_DRAG_AXIS},
        {true, false, true, IDC_DRAG_CENTRE, IDC_DRAG_RECTANGLE, IDC_DRAG_AXIS},
        {false, false, false, IDC_DRAG_CENTRE, IDC_DRAG_SQUARE, IDC_DRAG_FREE},
        {false, true, false, IDC_DRAG_CENTRE, IDC_DRAG_SQUARE, IDC_DRAG_CONSTRAINED},
        {false, true, true, IDC_DRAG_CORNER, IDC_DRAG_SQUARE, IDC_DRAG_CONSTRAINED},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.bLeft << c.bShift << c.bCtrl);
      ChooseEntry(page, c.bLeft, c.bShift, c.bCtrl);
      for (UINT nID : {c.nOrigin, c.nShape, c.nRotation}) EXPECT_TRUE(Checked(page, nID)) << nID;
      // Only a square turns, and only a constrained turn has a step.
      const bool bSquare = c.nShape == IDC_DRAG_SQUARE;
      EXPECT_EQ(Enabled(page, IDC_DRAG_FREE), bSquare);
      EXPECT_EQ(Enabled(page, IDC_DRAG_ANGLE), bSquare && c.nRotation == IDC_DRAG_CONSTRAINED);
      EXPECT_EQ(dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_DRAG_ANGLE))->GetCurSel(), 2);  // 15 degrees
    }
  }, IDCANCEL);
}

TEST_F(ToolDragTest, OkWritesOnlyTheBehaviourThatChanged) {
  ASSERT_TRUE(Start());
  RunPage([](CWnd& page) {
    ChooseEntry(page, false, true, false);
    Click(page, IDC_DRAG_CORNER);
    auto* pAngle = dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_DRAG_ANGLE));
    pAngle->OnUserSelect(pAngle->FindStringExact(-1, "45 degrees"));
    // Looking at another behaviour and back changes nothing.
    ChooseEntry(page, true, false, false);
    ChooseEntry(page, false, true, false);
    EXPECT_TRUE(Checked(page, IDC_DRAG_CORNER));
    EXPECT_EQ(pAngle->GetCurSel(), 5);
  }, IDOK);
  const int nRightShift = CRubberbandToolConfiguration::EntryIndex(false, true, false);
  std::vector<int> expected(CRubberbandToolConfiguration::kEntryCount, -1);
  expected[static_cast<size_t>(nRightShift)] = 0x50200;  // corner to corner, square, constrained, 45 degrees
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(GetRubberbandToolConfiguration()->GetEntry(nRightShift).m_dAngleStep, 45);
  EXPECT_FALSE(GetRubberbandToolConfiguration()->HasSnapshot());
}

TEST_F(ToolDragTest, ResetThenCancelRestoresWhatThePageOpenedWith) {
  m_profile.WriteProfileInt("ToolRubberbanding", "LeftButtonNoModifier", 0x10101);
  ASSERT_TRUE(Start());
  CRubberbandToolConfiguration* pConfiguration = GetRubberbandToolConfiguration();
  pConfiguration->Load("Tool");
  const Cfg before = pConfiguration->GetEntry(0);
  RunPage([&](CWnd& page) {
    EXPECT_TRUE(Checked(page, IDC_DRAG_CENTRE));
    EXPECT_TRUE(Checked(page, IDC_DRAG_FREE));
    Click(page, IDC_DRAG_RESET);
    EXPECT_TRUE(Checked(page, IDC_DRAG_CORNER));
    EXPECT_TRUE(Checked(page, IDC_DRAG_RECTANGLE));
    EXPECT_EQ(pConfiguration->GetEntry(0).Pack(), 0x20010);
  }, IDCANCEL);
  EXPECT_EQ(pConfiguration->GetEntry(0).Pack(), before.Pack());
  EXPECT_EQ(m_profile.GetProfileInt("ToolRubberbanding", "LeftButtonNoModifier", -1), 0x10101);
  EXPECT_EQ(Stored()[1], -1);
}

TEST_F(ToolDragTest, ConfigureOpensTheDialogOverTheToolsConfiguration) {
  ASSERT_TRUE(Start());
  // A stored step beyond the list keeps its index and 15 degrees, though an option changes.
  CRubberbandToolConfiguration configuration;
  configuration.GetEntry(0).Unpack(0x80000);
  const struct {
    int nEnd;
    int nPacked;
  } cases[] = {{IDOK, 0x80001}, {IDCANCEL, 0x80000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nEnd);
    m_host.ExpectDialog(IDD_TOOL_DRAG_CONFIGURATION, [&](CDialog& dialog) {
      EXPECT_EQ(dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_DRAG_ANGLE))->GetCurSel(), -1);
      Click(dialog, IDC_DRAG_CENTRE);
      EXPECT_EQ(configuration.GetEntry(0).m_nAngleIndex, 8);
      dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.nEnd));
    });
    KRunToolDragConfiguration(&configuration);
    EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
    EXPECT_EQ(configuration.GetEntry(0).Pack(), c.nPacked);
    EXPECT_EQ(configuration.GetEntry(0).m_dAngleStep, 15);
    configuration.GetEntry(0).Unpack(0x80000);
  }
}

}  // namespace

}  // namespace ToolDragTest_cpp
