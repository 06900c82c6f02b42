// Source View Preferences: the font and colour dialog over the source view's styles.

#include "AppFixture.h"
#include "app/shell/CSourceColorsDlg.h"
#include "app/shell/SourceViewConfig.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"

namespace SourceColorsDialogTest_cpp {

namespace {

// A failed ASSERT leaves only this helper; the calling lambda runs on with the failure recorded.
void SelectGroup(CDialog& dialog, const char* pszName) {
  auto* pList = dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_SOURCE_GROUPS));
  ASSERT_NE(pList, nullptr);
  // Starting at -1 searches the whole list, and the entire text must match; a negative index means
  // no such group, which the next check stops on.
  const int nItem = pList->FindStringExact(-1, pszName);
  ASSERT_GE(nItem, 0) << pszName;
  pList->OnUserSelect({nItem});
}

// The pointer points into the styles passed in, so it holds only while that object lives and its
// groups stay unchanged. The first match wins, and null means none.
const SEditorColorGroup* Group(const SEditorStyles& styles, const std::string& strName) {
  for (const SEditorColorGroup& group : styles.groups)
    if (group.strName == strName) return &group;
  return nullptr;
}

TEST_F(AppTest, SourceViewPreferencesChangeTheFontAndAGroupsColours) {
  ASSERT_TRUE(Start({WriteFile("a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>")}));
  ASSERT_EQ(Tabs().size(), 1u);
  // A copy, not a reference: the old version number must outlive the change, and pValue points
  // into it.
  const SEditorStyles before = KSourceViewStyles();
  const SEditorColorGroup* pValue = Group(before, "Attribute Value");
  ASSERT_NE(pValue, nullptr);
  const COLORREF crOld = pValue->crFore;

  // OK: the face, a size, bold, and the attribute values' text colour.
  m_host.ExpectColorDialog(RGB(10, 20, 30));
  // The expectation is set before the command, because SendMessage returns only after the dialog
  // has run this lambda and closed.
  m_host.ExpectDialog(IDD_SOURCE_COLORS, [](CDialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItem(IDC_SOURCE_FACE)->GetWindowText(), KSourceViewStyles().strFace);
    dialog.SetDlgItemText(IDC_SOURCE_FACE, "Courier");
    dialog.SetDlgItemText(IDC_SOURCE_SIZE, "14");
    dialog.CheckDlgButton(IDC_SOURCE_BOLD, 1);
    SelectGroup(dialog, "Attribute Value");
    // The group must be selected first: the colour dialog opens on the selected group's colour,
    // checked below against crOld.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SOURCE_FORE, BN_CLICKED));
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  MainFrame()->SendMessage(WM_COMMAND, ID_SOURCE_VIEW_PREFERENCES);
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
  ASSERT_EQ(m_host.GetColorDialogStarts().size(), 1u);
  EXPECT_EQ(m_host.GetColorDialogStarts()[0], crOld);
  const SEditorStyles& after = KSourceViewStyles();
  EXPECT_EQ(after.strFace, "Courier");
  EXPECT_EQ(after.nSize, 14);
  EXPECT_TRUE(after.bBold);
  ASSERT_NE(Group(after, "Attribute Value"), nullptr);
  EXPECT_EQ(Group(after, "Attribute Value")->crFore, RGB(10, 20, 30));
  EXPECT_NE(after.nVersion, before.nVersion);

  // Cancel, or a size no font has, keeps what was there.
  m_host.ExpectDialog(IDD_SOURCE_COLORS, [](CDialog& dialog) {
    dialog.SetDlgItemText(IDC_SOURCE_FACE, "Other");
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  MainFrame()->SendMessage(WM_COMMAND, ID_SOURCE_VIEW_PREFERENCES);
  m_host.ExpectDialog(IDD_SOURCE_COLORS, [](CDialog& dialog) {
    // Confirmed with OK, unlike the face above, so only the size check keeps the old 14.
    dialog.SetDlgItemText(IDC_SOURCE_SIZE, "0");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  MainFrame()->SendMessage(WM_COMMAND, ID_SOURCE_VIEW_PREFERENCES);
  EXPECT_EQ(KSourceViewStyles().strFace, "Courier");
  EXPECT_EQ(KSourceViewStyles().nSize, 14);
}

}  // namespace

}  // namespace SourceColorsDialogTest_cpp
