// File > New: the size dialog, what it remembers, and the drawing it opens.

#include "AppFixture.h"
#include "app/shell/CNewImageDlg.h"
#include "platform/ui/core/CComboBox.h"

namespace NewImageDialogTest_cpp {

namespace {

// Drives File > New through the main frame while a scripted handler plays the user inside the
// modal dialog, then checks the profile strings and the size of the drawing that opened. The
// handler has to be registered with ExpectDialog before the command is sent, because it runs while
// the dialog is up. It ends the dialog itself with IDOK or IDCANCEL, and the checks on tabs,
// profile and document follow once SendMessage has returned.
enum : UINT { kFileNew = 0xE100 };

std::string Text(CDialog& dialog, UINT nID) { return dialog.GetDlgItem(nID)->GetWindowText(); }

// Gives an empty string when the control is no combo box or has no selection, so a comparison
// fails instead of the test crashing.
std::string UnitText(CDialog& dialog, UINT nID) {
  auto* pCombo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(nID));
  CString strText;
  if (pCombo && pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), strText);
  return strText;
}

// Picks the unit through OnUserSelect so that the dialog reacts as to a user's choice; the tests
// read the converted number straight afterwards.
void ChooseUnit(CDialog& dialog, UINT nID, const char* pszUnit) {
  auto* pCombo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(nID));
  ASSERT_NE(pCombo, nullptr);
  pCombo->OnUserSelect(pCombo->FindStringExact(-1, pszUnit));
}

TEST_F(AppTest, NewAsksForTheSizeAndRemembersIt) {
  ASSERT_TRUE(Start());
  m_host.ExpectDialog(IDD_NEW_IMAGE, [](CDialog& dialog) {
    EXPECT_EQ(Text(dialog, IDC_NEW_WIDTH), "500.0");
    EXPECT_EQ(Text(dialog, IDC_NEW_HEIGHT), "500.0");
    EXPECT_EQ(UnitText(dialog, IDC_NEW_WIDTH_UNIT), "Pixels");
    EXPECT_EQ(UnitText(dialog, IDC_NEW_HEIGHT_UNIT), "Pixels");
    ChooseUnit(dialog, IDC_NEW_WIDTH_UNIT, "Centimeters");
    // Typed after the unit was changed, so the 10 is taken as centimeters and is not converted.
    dialog.SetDlgItemText(IDC_NEW_WIDTH, "10");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  MainFrame()->SendMessage(WM_COMMAND, kFileNew);
  ASSERT_EQ(Tabs().size(), 1u);
  EXPECT_EQ(m_profile.GetProfileString("NewImage", "Width", ""), "10;cm");
  // The untouched height is stored too; pixels are written as an empty unit after the semicolon.
  EXPECT_EQ(m_profile.GetProfileString("NewImage", "Height", ""), "500;");
  double dWidth = 0, dHeight = 0;
  ViewOf(Tabs()[0])->GetDocument()->GetDocumentSize(dWidth, dHeight);
  // 10 cm is 10 / 2.54 inches, at 96 pixels each about 377.95.
  EXPECT_NEAR(dWidth, 10 / 2.54 * 96, 1e-6);
  EXPECT_NEAR(dHeight, 500, 1e-6);

  // Shown again next time; Pixels 500 -> Inches converts the number; Cancel opens nothing.
  m_host.ExpectDialog(IDD_NEW_IMAGE, [](CDialog& dialog) {
    EXPECT_EQ(Text(dialog, IDC_NEW_WIDTH), "10.000");
    EXPECT_EQ(UnitText(dialog, IDC_NEW_WIDTH_UNIT), "Centimeters");
    ChooseUnit(dialog, IDC_NEW_HEIGHT_UNIT, "Inches");
    // 500 pixels / 96 = 5.2083 inches, shown with three decimals.
    EXPECT_EQ(Text(dialog, IDC_NEW_HEIGHT), "5.208");
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  MainFrame()->SendMessage(WM_COMMAND, kFileNew);
  EXPECT_EQ(Tabs().size(), 1u);
  // The height shown in inches was cancelled, so the stored text is still the one from the first
  // dialog.
  EXPECT_EQ(m_profile.GetProfileString("NewImage", "Height", ""), "500;");
}

// A number typed and then given another unit keeps its length: 10 pixels are 0.265 cm, and back
// in pixels 10 again; heights convert along the height (percentages of the 500-unit viewport).
TEST_F(AppTest, ANewUnitConvertsTheTypedNumber) {
  ASSERT_TRUE(Start());
  m_host.ExpectDialog(IDD_NEW_IMAGE, [](CDialog& dialog) {
    dialog.SetDlgItemText(IDC_NEW_WIDTH, "10");
    ChooseUnit(dialog, IDC_NEW_WIDTH_UNIT, "Centimeters");
    EXPECT_EQ(Text(dialog, IDC_NEW_WIDTH), "0.265");
    ChooseUnit(dialog, IDC_NEW_WIDTH_UNIT, "Pixels");
    EXPECT_EQ(Text(dialog, IDC_NEW_WIDTH), "10.0");
    ChooseUnit(dialog, IDC_NEW_WIDTH_UNIT, "Points");
    EXPECT_EQ(Text(dialog, IDC_NEW_WIDTH), "7.50");
    dialog.SetDlgItemText(IDC_NEW_HEIGHT, "30000");
    ChooseUnit(dialog, IDC_NEW_HEIGHT_UNIT, "Picas");
    // A pica is 16 pixels, so 30000 / 16 = 1875; as a percentage, 30000 / 500 gives 6000.
    EXPECT_EQ(Text(dialog, IDC_NEW_HEIGHT), "1875.000");
    ChooseUnit(dialog, IDC_NEW_HEIGHT_UNIT, "%");
    EXPECT_EQ(Text(dialog, IDC_NEW_HEIGHT), "6000.00");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  MainFrame()->SendMessage(WM_COMMAND, kFileNew);
  ASSERT_EQ(Tabs().size(), 1u);
  double dWidth = 0, dHeight = 0;
  ViewOf(Tabs()[0])->GetDocument()->GetDocumentSize(dWidth, dHeight);
  // The width was left at 7.50 points, which is exactly 10 pixels (7.5 / 72 * 96), so the
  // roundings on the way leave no trace.
  EXPECT_NEAR(dWidth, 10, 1e-6);
}

}  // namespace

}  // namespace NewImageDialogTest_cpp
