// The link dialog: what was typed comes back after OK, nothing after Cancel.

#include "app/res/AppStrings.h"
#include "app/view/CLinkURIDlg.h"
#include "platform/ui/core/CHeadlessHost.h"

#include <gtest/gtest.h>

namespace LinkDialogTest_cpp {

namespace {

// Runs the link dialog once per case on a headless host. The handler given to ExpectDialog runs
// inside DoModal, where it checks the opening text, fills both fields and presses the button; the
// dialog's two members are then compared with the wanted texts.
TEST(LinkDialogTest, TypedTextsComeBackAfterOk) {
  ASSERT_TRUE(KRegisterAppStrings());
  CHeadlessHost host;
  const struct {
    const char* pszLink;
    const char* pszTarget;
    int nEnd;
    const char* pszWantLink;
    const char* pszWantTarget;
  } cases[] = {
      {"", "", IDOK, "", ""},
      {"http://example.org/a.svg#b", "_blank", IDOK, "http://example.org/a.svg#b", "_blank"},
      {"x.svg", "top", IDCANCEL, "start", "frame"},
  };
  for (const auto& c : cases) {
    CLinkURIDlg dialog;
    // Known texts are put in first so that Cancel has something to preserve: "x.svg" is typed, yet
    // "start" must remain.
    if (c.nEnd == IDCANCEL) {
      dialog.m_strLink = "start";
      dialog.m_strTarget = "frame";
    }
    host.ExpectDialog(IDD_ADD_LINK, [&](CDialog& shown) {
      EXPECT_EQ(shown.GetDlgItem(IDC_LINK_TO)->GetWindowText(), std::string(dialog.m_strLink));
      shown.SetDlgItemText(IDC_LINK_TO, c.pszLink);
      shown.SetDlgItemText(IDC_LINK_TARGET, c.pszTarget);
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.nEnd));
    });
    EXPECT_EQ(dialog.DoModal(), c.nEnd);
    EXPECT_EQ(dialog.m_strLink, c.pszWantLink);
    EXPECT_EQ(dialog.m_strTarget, c.pszWantTarget);
  }
}

}  // namespace

}  // namespace LinkDialogTest_cpp
