// Dialog templates, dialogs made from them (modal through the host's answers, modeless, child),
// data exchange and the controls' models and notifications.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CDynamicDialog.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// The control ids count up from 200 without gaps, so kRadioA is 204 and kTriState is 212. They
// must match the numbers in the template text, and a name inserted in the middle shifts those
// after it.
enum : UINT {
  kDlgSettings = 9100, kDlgChild = 9101, kDlgNote = 9103, kNoteIcon = 500,
  kEditCount = 200, kEditScale, kEditName, kCheckGrid, kRadioA, kRadioB, kRadioC, kCombo, kList, kFrame,
  kOwnerDrawn, kRadioOther, kTriState,
};

// The order of the lines is the order of the items, the child windows and the tab stops, and the
// tests index into it. In dialog 9100 "group" at 204 starts the radio group A to C, and "group" at
// 211 ends it, so D is independent of them.
const char kTemplates[] = R"(
DIALOG 9100 200 120 "Settings" FONT 8 "Sans"
  LTEXT -1 "&Count:" 7 9 40 8
  EDITTEXT 200 "" 50 7 60 14 number
  EDITTEXT 201 "" 50 25 60 14
  EDITTEXT 202 "" 50 43 60 14 disabled
  AUTOCHECKBOX 203 "Grid" 7 61 50 10
  AUTORADIOBUTTON 204 "A" 7 75 30 10 group
  AUTORADIOBUTTON 205 "B" 40 75 30 10
  AUTORADIOBUTTON 206 "C" 73 75 30 10
  COMBOBOX 207 "" 120 7 70 60 dropdownlist sort
  LISTBOX 208 "" 120 25 70 40 tabstops
  FRAME 209 "" 120 70 70 20 hidden
  PUSHBUTTON 210 "" 7 90 20 14 ownerdraw
  AUTORADIOBUTTON 211 "D" 40 90 30 10 group
  AUTO3STATE 212 "Tri" 73 90 30 10
  DEFPUSHBUTTON 1 "OK" 90 100 50 14
  PUSHBUTTON 2 "Cancel" 143 100 50 14
END
DIALOG 9101 80 40 "" CHILD
  LTEXT 300 "Inside" 4 4 60 8
  CUSTOM 301 "" 4 20 60 14 tabstop
END
DIALOG 9102 84 96 "" CHILD
  FRAME 400 "" 2 2 80 80
  CTEXT 401 "Zoom" 2 84 80 8
END
DIALOG 9103 120 40 "Note"
  ICON 500 "" 7 7 21 20
  LTEXT 501 "Careful." 34 7 80 8
  DEFPUSHBUTTON 1 "OK" 64 22 50 14
END
)";

// One log for the whole process, written by the message handlers below and compared as a sequence.
// SetUp empties it, and tests that create a dialog first clear it again when the creation's own
// entries would get in the way.
std::vector<std::string>& Log() {
  static std::vector<std::string> s_log;
  return s_log;
}

class CSettingsDlg : public CDialog {
 public:
  CSettingsDlg() : CDialog(kDlgSettings) {}
  int m_nCount = 12;
  double m_dScale = 2.5;
  CString m_strName = "Abc";
  int m_nGrid = 1;
  int m_nRadio = 1;
  int m_nCombo = 0;
  int m_nList = -1;
  CStatic m_frame;  // made over the placeholder

 protected:
  // The exchange runs from top to bottom in both directions and stops at the first value that
  // fails, so members above the failure already hold their new values. The range check must
  // directly follow the exchange of its own field, because a failure puts the focus on the control
  // exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kFrame, m_frame);
    DDX_Text(pDX, kEditCount, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 0, 100);
    DDX_Text(pDX, kEditScale, m_dScale);
    DDX_Text(pDX, kEditName, m_strName);
    DDX_Check(pDX, kCheckGrid, m_nGrid);
    DDX_Radio(pDX, kRadioA, m_nRadio);
    DDX_CBIndex(pDX, kCombo, m_nCombo);
    DDX_LBIndex(pDX, kList, m_nList);
  }
  // The lists are filled before the base call, because the base runs the exchange that selects
  // m_nCombo and m_nList, and an index can only be selected once its item exists. The sorted combo
  // ends up as cm, in, mm, pt, while the list keeps the order one, two, three.
  BOOL OnInitDialog() override {
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(kCombo));
    for (const char* psz : {"pt", "mm", "cm", "in"}) pCombo->AddString(psz);
    auto* pList = static_cast<CListBox*>(GetDlgItem(kList));
    for (const char* psz : {"one", "two", "three"}) pList->AddString(psz);
    return CDialog::OnInitDialog();
  }
  void OnChange() { Log().push_back("change " + GetDlgItem(kEditName)->GetWindowText()); }
  void OnGrid() { Log().push_back("grid " + std::to_string(IsDlgButtonChecked(kCheckGrid))); }
  void OnCombo() { Log().push_back("combo " + std::to_string(static_cast<CComboBox*>(GetDlgItem(kCombo))->GetCurSel())); }
  void OnList() { Log().push_back("list " + std::to_string(static_cast<CListBox*>(GetDlgItem(kList))->GetCurSel())); }
  // Logs the control's id and its state flags, then fills the item with red, so that a test can
  // check both what the parent was asked and that its drawing reached the button's pixels.
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam) {
    const auto* pDis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    Log().push_back("draw " + std::to_string(wParam) + " " + std::to_string(pDis->itemState));
    pDis->hDC->FillSolidRect(&pDis->rcItem, RGB(255, 0, 0));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
  ON_EN_CHANGE(kEditName, OnChange)
  ON_BN_CLICKED(kCheckGrid, OnGrid)
  ON_CBN_SELCHANGE(kCombo, OnCombo)
  ON_LBN_SELCHANGE(kList, OnList)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string strError;
    ASSERT_TRUE(KLoadResourceText(kTemplates, &strError)) << strError;
    Log().clear();
  }
  // The unit floor and the message queue belong to the process and not to the fixture, so what one
  // test leaves there would change the next.
  void TearDown() override {
    KSetDialogUnitFloor(0);
    KResetMessageQueue();
  }
  CHeadlessHost m_host;
};

// The control must exist: the result of GetDlgItem is used without a check.
std::string Text(CWnd& wnd, UINT nID) { return wnd.GetDlgItem(nID)->GetWindowText(); }

TEST_F(DialogTest, TemplatesParseIntoControlsWithTheirStyles) {
  const SDialogTemplate* pDialog = KFindResourceDialog(kDlgSettings);
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->strCaption, "Settings");
  EXPECT_EQ(pDialog->sizeUnits.cx, 200);
  EXPECT_EQ(pDialog->dwStyle, WS_POPUP | WS_CAPTION);
  EXPECT_EQ(KFindResourceDialog(kDlgChild)->dwStyle, static_cast<DWORD>(WS_CHILD));
  EXPECT_EQ(KFindResourceDialog(kDlgChild)->items[1].dwStyle, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  ASSERT_EQ(pDialog->items.size(), 16u);
  // The keyword supplies the default styles and the options add to them or take away. An edit has
  // its border and tab stop without asking, a radio button gets no tab stop, and "hidden" removes
  // WS_VISIBLE from item 10.
  const struct {
    size_t nItem;
    EDialogControl kind;
    UINT nID;
    DWORD dwStyle;
  } cases[] = {
      {0, EDialogControl::kStatic, IDC_STATIC, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
      {1, EDialogControl::kEdit, kEditCount, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER},
      {3, EDialogControl::kEdit, kEditName, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_DISABLED},
      {5, EDialogControl::kButton, kRadioA, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON},
      {8, EDialogControl::kComboBox, kCombo, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT},
      {9, EDialogControl::kListBox, kList,
       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_USETABSTOPS},
      {10, EDialogControl::kStatic, kFrame, WS_CHILD | SS_BLACKFRAME},
      {11, EDialogControl::kButton, kOwnerDrawn, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nItem);
    const SDialogItem& item = pDialog->items[c.nItem];
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.nID, c.nID);
    EXPECT_EQ(item.dwStyle, c.dwStyle);
  }
  // The text gives a position and a size, but the item stores edges: "50 7 60 14" becomes left 50
  // and bottom 7 + 14 = 21.
  const RECT rc = pDialog->items[1].rcUnits;
  EXPECT_EQ(rc.left, 50);
  EXPECT_EQ(rc.bottom, 21);
}

TEST_F(DialogTest, BadTemplatesFailWithTheLineAndKeepNothing) {
  // Lines count from 1 within the text passed in. A missing END is reported at the last line read,
  // and a negative height gets the same message as a missing number.
  const struct {
    const char* pszText;
    const char* pszError;
  } bad[] = {
      {"DIALOG 77 10 10", "line 1: DIALOG needs an id, a width, a height and a caption"},
      {"DIALOG 77 10 10 \"x\" BOLD\nEND", "line 1: unknown dialog option 'BOLD'"},
      {"DIALOG 77 10 10 \"x\"\nSLIDER 5 \"\" 1 1 1 1\nEND", "line 2: unknown control 'SLIDER'"},
      {"DIALOG 77 10 10 \"x\"\nEDITTEXT 5 \"\" 1 1 1\nEND", "line 2: EDITTEXT needs an id, a text and a rectangle"},
      {"DIALOG 77 10 10 \"x\"\nEDITTEXT 5 \"\" 1 1 1 -4\nEND", "line 2: EDITTEXT needs an id, a text and a rectangle"},
      {"DIALOG 77 10 10 \"x\"\nLTEXT 5 \"\" 1 1 1 1 dropdownlist\nEND", "line 2: unknown option 'dropdownlist' of LTEXT"},
      {"DIALOG 77 10 10 \"x\"\nLTEXT 5 \"\" 1 1 1 1", "line 2: missing END"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.pszText);
    std::string strError;
    EXPECT_FALSE(KLoadResourceText(c.pszText, &strError));
    EXPECT_EQ(strError, c.pszError);
  }
  // Several of the texts open dialog 77 with a correct first line, yet nothing of it is registered
  // once a later line fails.
  EXPECT_EQ(KFindResourceDialog(77), nullptr);
}

TEST_F(DialogTest, DialogUnitsScaleByTheBaseUnitsAndTheFloorRaisesOnlyHeights) {
  const SIZE units = KGetDialogBaseUnits();
  ASSERT_GT(units.cx, 0);
  ASSERT_GT(units.cy, 0);
  // The floor is ten above the font's own height, so it takes effect whatever font is in use. The
  // width must not follow it.
  KSetDialogUnitFloor(units.cy + 10);
  EXPECT_EQ(KGetDialogBaseUnits().cx, units.cx);
  EXPECT_EQ(KGetDialogBaseUnits().cy, units.cy + 10);
  KSetDialogUnitFloor(40);
  KSetDialogUnitFloor(0);  // a floor below the font leaves its height
  EXPECT_EQ(KGetDialogBaseUnits().cy, units.cy);
  KSetDialogUnitFloor(20);
  // Four units across or eight units down make exactly one base unit, so the left and top edges
  // map to u.cx and u.cy with no rounding. The other two edges test the rounding: with a base
  // width of 7, ten units are 17.5 and become (70 + 2) / 4 = 18.
  RECT rc{4, 8, 10, 14};
  KMapDialogRect(&rc);
  const SIZE u = KGetDialogBaseUnits();
  EXPECT_EQ(rc.left, u.cx);
  EXPECT_EQ(rc.top, u.cy);
  EXPECT_EQ(rc.right, (10 * u.cx + 2) / 4);   // rounded
  EXPECT_EQ(rc.bottom, (14 * u.cy + 4) / 8);
}

TEST_F(DialogTest, ModalDialogShowsMembersAndOkReadsTheControlsBack) {
  CSettingsDlg dlg;
  // The callback plays the user while DoModal is running. It first checks what the members put
  // into the controls, then edits them and presses OK.
  m_host.ExpectDialog(kDlgSettings, [](CDialog& d) {
    EXPECT_EQ(Text(d, kEditCount), "12");
    EXPECT_EQ(Text(d, kEditScale), "2.5");
    EXPECT_EQ(Text(d, kEditName), "Abc");
    EXPECT_EQ(d.IsDlgButtonChecked(kCheckGrid), BST_CHECKED);
    EXPECT_EQ(d.GetCheckedRadioButton(kRadioA, kRadioC), static_cast<int>(kRadioB));
    EXPECT_EQ(Text(d, kCombo), "cm");  // index 0 of the sorted list
    EXPECT_FALSE(d.GetDlgItem(kEditName)->IsWindowEnabled());
    EXPECT_EQ(GetFocus(), d.GetDlgItem(kEditCount));  // the first tab stop
    // The blanks around the number are accepted, and the member below reads 42.
    d.SetDlgItemText(kEditCount, " 42 ");
    d.SetDlgItemText(kEditScale, "1e-3");
    d.SetDlgItemText(kEditName, "abc");
    d.CheckDlgButton(kCheckGrid, BST_UNCHECKED);
    // The OnUser calls act as the user would and notify the dialog, unlike CheckDlgButton above,
    // which changes the state silently.
    static_cast<CButton*>(d.GetDlgItem(kRadioC))->OnUserClick();
    static_cast<CComboBox*>(d.GetDlgItem(kCombo))->OnUserSelect(3);
    static_cast<CListBox*>(d.GetDlgItem(kList))->OnUserSelect({2});
    // OK reads the controls back into the members before it ends the loop. The checks after
    // DoModal therefore use the members, as the window no longer exists by then.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_nCount, 42);
  EXPECT_DOUBLE_EQ(dlg.m_dScale, 0.001);
  EXPECT_EQ(dlg.m_strName, CString("abc"));
  EXPECT_EQ(dlg.m_nGrid, 0);
  EXPECT_EQ(dlg.m_nRadio, 2);
  EXPECT_EQ(dlg.m_nCombo, 3);
  EXPECT_EQ(dlg.m_nList, 2);
  // "change Abc" comes from the first fill of the name field and "change abc" from SetDlgItemText.
  // There is no grid entry because CheckDlgButton sends no click, and the first selections made by
  // the exchange log nothing either.
  EXPECT_EQ(Log(), (std::vector<std::string>{"change Abc", "change abc", "combo 3", "list 2"}));
}

TEST_F(DialogTest, AValueThatDoesNotValidateKeepsTheDialogOpenOnItsControl) {
  CSettingsDlg dlg;
  // The host answers the message boxes in this order, one for each of the three steps below.
  m_host.ExpectMessageBox("Enter an integer.", IDOK);
  m_host.ExpectMessageBox("Enter an integer between 0 and 100.", IDOK);
  m_host.ExpectMessageBox("Enter a number.", IDOK);
  m_host.ExpectDialog(kDlgSettings, [](CDialog& d) {
    const struct {
      UINT nID;
      const char* pszText;
      UINT nFocus;
    } steps[] = {{kEditCount, "12x", kEditCount}, {kEditCount, "101", kEditCount}, {kEditScale, "1,5", kEditScale}};
    for (const auto& step : steps) {
      // Both fields get good values first, so the step's own text is the only bad one and exactly
      // one message box appears.
      d.SetDlgItemText(kEditCount, "7");
      d.SetDlgItemText(kEditScale, "1");
      d.SetDlgItemText(step.nID, step.pszText);
      d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
      // A result of -1 means that the dialog has not been ended.
      EXPECT_EQ(d.GetResult(), -1) << step.pszText;
      EXPECT_EQ(GetFocus(), d.GetDlgItem(step.nFocus)) << step.pszText;
    }
    d.SendMessage(WM_CLOSE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_nCount, 7);  // read before the scale failed; Cancel does not undo that
}

// A toolkit delivers a button's click from inside the host's wait, with nothing posted: the
// click alone must end the dialog's loop, with no further wait.
TEST_F(DialogTest, AButtonClickedWhileTheLoopWaitsEndsTheDialog) {
  for (const UINT nButton : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
    CSettingsDlg dlg;
    // With no callback the dialog is shown and left waiting. The click comes from the scripted
    // step, which the host runs when the loop waits.
    m_host.ExpectDialog(kDlgSettings, nullptr);
    m_host.ScriptStep([&dlg, nButton] { static_cast<CButton*>(dlg.GetDlgItem(nButton))->OnUserClick(); });
    INT_PTR nResult = -1;
    EXPECT_NO_THROW(nResult = dlg.DoModal()) << nButton;
    EXPECT_EQ(nResult, static_cast<INT_PTR>(nButton));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // Leftover messages of the first dialog must not reach the loop of the second.
    KResetMessageQueue();
  }
}

// A dialog opened from a press takes input at once: the capture that the press's window holds
// ends before the dialog shows, and that window hears so.
TEST_F(DialogTest, ADialogOpenedWhileAWindowHoldsTheCaptureEndsItFirst) {
  // Counts how often the window is told that it lost the capture. One dialog must cause exactly
  // one such call.
  struct CPressed : CWnd {
    int nChanges = 0;
    void OnCaptureChanged(CWnd*) override { ++nChanges; }
  } pressed;
  ASSERT_TRUE(pressed.Create(nullptr, RECT{0, 0, 40, 40}, 1, "pressed"));
  pressed.SetCapture();
  // Starts out non-null, so a null at the end proves both that the callback ran and that the
  // capture was already gone at that moment.
  CWnd* pCaptureShown = &pressed;
  m_host.ExpectDialog(kDlgNote, [&pCaptureShown](CDialog& d) {
    pCaptureShown = GetCapture();
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
  });
  CDialog dlg(kDlgNote);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(pCaptureShown, nullptr);
  EXPECT_EQ(pressed.nChanges, 1);
  pressed.DestroyWindow();
}

TEST_F(DialogTest, ADialogNobodyExpectsFailsTheTest) {
  CSettingsDlg dlg;
  EXPECT_THROW(dlg.DoModal(), CUiScriptError);
  // The host now expects a dialog, but a different one from the one that is shown, which fails
  // just as having no expectation does.
  m_host.ExpectDialog(kDlgChild, nullptr);
  CSettingsDlg other;
  EXPECT_THROW(other.DoModal(), CUiScriptError);
  CDialog missing(4242);
  // A missing template is an ordinary failure with a return value, not a script error, although no
  // dialog was announced for it either.
  EXPECT_EQ(missing.DoModal(), -1);  // no template
}

// DoModal answers -1 both when the dialog could not be shown and when its loop met WM_QUIT;
// GetModalEnd tells them apart, and the quit still reaches the loop outside.
TEST_F(DialogTest, TheModalEndTellsNotShownFromEndedByQuit) {
  using EEnd = CDialog::EModalEnd;
  const struct {
    const char* pszCase;
    UINT nTemplate;
    // Tells the loop below which answer to prepare. It has no effect for the missing template,
    // which never gets as far as the host and so gets no expectation.
    int nHost;  // 0 the host cannot show it, 1 OK is clicked, 2 the program quits meanwhile
    INT_PTR nResult;
    EEnd end;
  } cases[] = {
      {"no template", 4242, 1, -1, EEnd::kNotShown},
      {"the host cannot show it", kDlgNote, 0, -1, EEnd::kNotShown},
      {"OK", kDlgNote, 1, IDOK, EEnd::kEnded},
      {"the program quits", kDlgNote, 2, -1, EEnd::kQuit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CDialog dlg(c.nTemplate);
    // Before DoModal the end has a value of its own, so a dialog that was never run differs from
    // one that could not be shown.
    EXPECT_EQ(dlg.GetModalEnd(), EEnd::kNotRun);
    if (c.nTemplate == kDlgNote && c.nHost == 0) m_host.ExpectDialogNotShown(kDlgNote);
    if (c.nTemplate == kDlgNote && c.nHost == 1)
      m_host.ExpectDialog(kDlgNote, [](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)); });
    if (c.nHost == 2) m_host.ExpectDialog(kDlgNote, [](CDialog&) { PostQuitMessage(3); });
    EXPECT_EQ(dlg.DoModal(), c.nResult);
    EXPECT_EQ(dlg.GetModalEnd(), c.end);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    MSG msg;
    // PM_REMOVE takes the quit out of the queue, since otherwise it would end the dialog of any
    // case after it. The 3 is the exit code given to PostQuitMessage and shows that it is the same
    // quit.
    const bool bQuitLeft = PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 3;
    EXPECT_EQ(bQuitLeft, c.nHost == 2);
  }
  // Each prepared answer was used up, including the one for the dialog that the host could not
  // show.
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
}

// The system icons by id, and a static made from ICON showing the one it is given.
TEST_F(DialogTest, AnIconStaticHoldsTheSystemIconItIsGiven) {
  const struct {
    UINT nId;
    UINT nSame;  // an older name of the same icon
  } icons[] = {{IDI_ERROR, IDI_HAND}, {IDI_WARNING, IDI_EXCLAMATION}, {IDI_INFORMATION, IDI_ASTERISK},
               {IDI_QUESTION, IDI_QUESTION}};
  // The icons are compared as handles: both names must give the very same one, not just an equal
  // picture.
  for (const auto& icon : icons) {
    ASSERT_NE(LoadIcon(icon.nId), nullptr) << icon.nId;
    EXPECT_EQ(LoadIcon(icon.nId)->nId, icon.nId);
    EXPECT_EQ(LoadIcon(icon.nSame), LoadIcon(icon.nId));
  }
  for (const UINT nOther : {0u, 32512u, 32517u, 1066u}) EXPECT_EQ(LoadIcon(nOther), nullptr) << nOther;

  const SDialogItem& item = KFindResourceDialog(kDlgNote)->items[0];
  EXPECT_EQ(item.kind, EDialogControl::kStatic);
  EXPECT_EQ(item.dwStyle, WS_CHILD | WS_VISIBLE | SS_ICON);
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(kDlgNote));
  auto* pIcon = dynamic_cast<CStatic*>(dlg.GetDlgItem(kNoteIcon));
  ASSERT_NE(pIcon, nullptr);
  EXPECT_EQ(pIcon->GetIcon(), nullptr);
  // SetIcon returns the icon it replaces, which is null the first time. The STM_SETICON message
  // below follows the same rule and returns the warning icon.
  EXPECT_EQ(pIcon->SetIcon(LoadIcon(IDI_WARNING)), nullptr);
  EXPECT_EQ(pIcon->GetIcon(), LoadIcon(IDI_WARNING));
  const LRESULT lOld = pIcon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(IDI_ERROR)));
  EXPECT_EQ(reinterpret_cast<HICON>(lOld), LoadIcon(IDI_WARNING));
  EXPECT_EQ(reinterpret_cast<HICON>(pIcon->SendMessage(STM_GETICON)), LoadIcon(IDI_ERROR));
}

TEST_F(DialogTest, ControlMadeOverAPlaceholderTakesItsPlace) {
  CSettingsDlg dlg;
  ASSERT_TRUE(dlg.Create(kDlgSettings));
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_FALSE(dlg.IsModal());
  ASSERT_EQ(dlg.GetDlgItem(kFrame), &dlg.m_frame);
  // The template's position 120, 70 and size 70 by 20 written as edges, then converted to pixels
  // in the same way as the dialog converts them.
  RECT rcExpected{120, 70, 190, 90};
  KMapDialogRect(&rcExpected);
  RECT rc;
  dlg.m_frame.GetWindowRect(&rc);
  EXPECT_TRUE(EqualRect(&rc, &rcExpected));
  EXPECT_FALSE(dlg.m_frame.IsWindowVisible());  // hidden in the template
  // Tab order is template order: the frame is still between the list and the owner-drawn button.
  const std::vector<CWnd*>& children = dlg.GetChildren();
  // Replacing the placeholder leaves the count at the template's 16 items, so the old control was
  // removed and not merely covered.
  ASSERT_EQ(children.size(), 16u);
  EXPECT_EQ(children[10], &dlg.m_frame);
  EXPECT_EQ(children[9]->GetDlgCtrlID(), kList);
  // OK hides a modeless dialog and keeps it.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
  EXPECT_EQ(dlg.GetResult(), IDOK);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_NE(dlg.m_hWnd, nullptr);
}

// Clears the visible style before the window is made, so the dialog never shows, not even briefly.
// Returning TRUE lets the creation go ahead.
class CHiddenChild : public CDialog {
 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.style &= ~WS_VISIBLE;
    return TRUE;
  }
};

TEST_F(DialogTest, ChildDialogsLiveInTheirParentAtTheTemplateSize) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 400, 300}, 1, "parent"));
  CDialog child;
  ASSERT_TRUE(child.Create(kDlgChild, &parent));
  CHiddenChild hidden;
  ASSERT_TRUE(hidden.Create(kDlgChild, &parent));
  EXPECT_EQ(child.GetParent(), &parent);
  // A child dialog has a parent and no owner; the two are kept apart.
  EXPECT_EQ(child.GetOwner(), nullptr);
  RECT rcExpected{0, 0, 80, 40}, rc;
  KMapDialogRect(&rcExpected);
  child.GetWindowRect(&rc);
  EXPECT_TRUE(EqualRect(&rc, &rcExpected));
  EXPECT_EQ(Text(child, 300), "Inside");
  EXPECT_TRUE(child.IsWindowVisible());
  EXPECT_FALSE(hidden.IsWindowVisible());
  // Destroying the parent destroys the windows of its children, but the dialog objects are locals
  // and live on. Their m_hWnd is cleared, which is how they can tell.
  parent.DestroyWindow();
  EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(DialogTest, AChildDialogMadeWithoutFocusLeavesItWhereItWas) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 400, 300}, 1, "parent"));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 50, 20}, &parent, 7));
  edit.SetFocus();
  CDialog quiet;
  // This must come before Create, because the focus is set during creation.
  quiet.SetFocusOnCreate(false);
  ASSERT_TRUE(quiet.Create(kDlgChild, &parent));
  EXPECT_EQ(GetFocus(), &edit);
  CDialog usual;
  ASSERT_TRUE(usual.Create(kDlgChild, &parent));
  ASSERT_NE(GetFocus(), nullptr);
  EXPECT_EQ(GetFocus()->GetParent(), &usual);  // the first tab stop of the dialog made as usual
  parent.DestroyWindow();
}

class CEnableLog : public CEdit {
 protected:
  // Writes the control's id with the new state, so one log shows both which controls were told and
  // in what order.
  void OnEnable(BOOL bEnable) override { Log().push_back(std::to_string(GetDlgCtrlID()) + (bEnable ? " on" : " off")); }
};

TEST_F(DialogTest, EnablingSendsWmEnableOnlyOnAChange) {
  CWnd dialog;
  ASSERT_TRUE(dialog.Create(nullptr, RECT{0, 0, 100, 100}, 1, ""));
  CEnableLog a, b;
  ASSERT_TRUE(a.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &dialog, 1));
  ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{0, 0, 10, 10}, &dialog, 2));
  EXPECT_FALSE(b.IsWindowEnabled());
  EXPECT_EQ(a.EnableWindow(FALSE), FALSE);  // was enabled
  EXPECT_EQ(a.EnableWindow(FALSE), TRUE);   // was disabled: no change, no message
  // The first call enables both controls and logs "1 on" and "2 on". The second finds them enabled
  // already and logs nothing, and the third logs "1 off" and "2 off".
  EnableDialogChildren(&dialog, true);
  EnableDialogChildren(&dialog, true);
  EnableDialogChildren(&dialog, false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"1 off", "1 on", "2 on", "1 off", "2 off"}));
  EXPECT_TRUE(a.GetStyle() & WS_DISABLED);
}

TEST_F(DialogTest, ButtonsCheckThemselvesByKindAndDisabledOnesIgnoreClicks) {
  CSettingsDlg dlg;
  ASSERT_TRUE(dlg.Create(kDlgSettings));
  auto click = [&](UINT nID) { static_cast<CButton*>(dlg.GetDlgItem(nID))->OnUserClick(); };
  // D is checked first, so that the clicks on A and C can show that they clear only the buttons of
  // their own group.
  click(kRadioOther);
  click(kRadioA);
  EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), static_cast<int>(kRadioA));
  EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioOther), BST_CHECKED);  // another group
  click(kRadioC);
  EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), static_cast<int>(kRadioC));
  std::vector<UINT> states;
  // Four clicks go once round the three states and one step further, which shows that unchecked
  // leads back to checked.
  for (int n = 0; n < 4; ++n) {
    click(kTriState);
    states.push_back(dlg.IsDlgButtonChecked(kTriState));
  }
  EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));
  click(kCheckGrid);
  // The grid box begins checked and the one click it accepts unchecks it. If the disabled box took
  // the second click, the log would end in "grid 1".
  dlg.GetDlgItem(kCheckGrid)->EnableWindow(FALSE);
  click(kCheckGrid);
  EXPECT_EQ(Log().back(), "grid 0");  // checked by UpdateData, unchecked by the one enabled click
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "grid 0"), 1);
}

TEST_F(DialogTest, OwnerDrawnButtonPaintsThroughItsParentAndClicksOnRelease) {
  CSettingsDlg dlg;
  ASSERT_TRUE(dlg.Create(kDlgSettings));
  CWnd* pButton = dlg.GetDlgItem(kOwnerDrawn);
  ASSERT_NE(pButton->GetBackingDib(), nullptr);
  // Creation may already have asked for drawing, and the checks below count entries from the start
  // of the log.
  Log().clear();
  pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(2, 2));
  pButton->UpdateWindow();
  // Pixel (1, 1) holds the red that the dialog painted. The DIB keeps red in bits 16 to 23,
  // whereas a COLORREF keeps it in the lowest byte, so the constant is 0xFF0000 and not 0x0000FF.
  // The mask drops the unused top byte.
  EXPECT_EQ(pButton->GetBackingDib()->GetRow(1)[1] & 0xFFFFFF, 0xFF0000u);
  // The button has the capture, so it hears this move far outside its area. It draws itself
  // released but keeps the focus, which gives the second log entry.
  pButton->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, KPointToLParam(500, 2));
  pButton->UpdateWindow();
  pButton->SendMessage(WM_LBUTTONUP, 0, KPointToLParam(500, 2));  // released outside: no click
  pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(2, 2));
  pButton->SendMessage(WM_LBUTTONUP, 0, KPointToLParam(3, 3));
  const std::string strDraw = "draw " + std::to_string(kOwnerDrawn) + " ";
  // More paints may follow these two, so the test asks for at least two entries and compares only
  // the first ones.
  ASSERT_GE(Log().size(), 2u);
  EXPECT_EQ(Log()[0], strDraw + std::to_string(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(Log()[1], strDraw + std::to_string(ODS_FOCUS));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DialogTest, ListsKeepOrderSelectionAndDataAcrossChanges) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 200, 200}, 1, ""));
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_SORT | LBS_NOTIFY, RECT{0, 0, 100, 100}, &parent, 5));
  for (const char* psz : {"pear", "Apple", "fig", "apple"}) list.AddString(psz);
  std::vector<std::string> texts;
  for (int n = 0; n < list.GetCount(); ++n) {
    CString s;
    list.GetText(n, s);
    texts.push_back(s);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Apple", "apple", "fig", "pear"}));  // equal ones in arrival order
  // The data goes to "fig" at index 2. After "banana" is added the order is Apple, apple, banana,
  // fig, pear, so both the data and the selection must be found at 3.
  list.SetItemData(2, 77);
  EXPECT_EQ(list.SetCurSel(2), 2);
  list.AddString("banana");  // sorts before the selection, which moves with its item
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.GetItemData(3), 77u);
  EXPECT_EQ(list.FindString(3, "AP"), 0);      // wraps around, ignores case
  EXPECT_EQ(list.FindStringExact(-1, "FIG"), 3);
  EXPECT_EQ(list.FindString(-1, "kiwi"), LB_ERR);
  // An index past the end is refused and also clears the selection, as the next line shows.
  EXPECT_EQ(list.SetCurSel(9), LB_ERR);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  EXPECT_EQ(list.DeleteString(9), LB_ERR);
  // Tab stops are given in dialog units and kept in pixels. Each is converted on its own as the
  // right edge of a rectangle that starts at 0, so the expected values round in the same way.
  const int stops[] = {16, 40};
  list.SetTabStops(2, stops);
  RECT r16{0, 0, 16, 0}, r40{0, 0, 40, 0};
  KMapDialogRect(&r16);
  KMapDialogRect(&r40);
  EXPECT_EQ(list.GetTabStopPixels(), (std::vector<int>{r16.right, r40.right}));

  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, RECT{0, 0, 100, 100}, &parent, 6));
  combo.AddString("b");
  combo.AddString("a");  // unsorted: at the end
  // The search ignores case and starts at the top, so "A" passes over "b" and finds "a" at index
  // 1. Selecting it also puts the item's own text in the field.
  EXPECT_EQ(combo.SelectString(-1, "A"), 1);
  EXPECT_EQ(combo.GetWindowText(), "a");
  combo.OnUserText("ab");  // typing away from the item leaves none chosen
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.GetWindowText(), "ab");
}

// An edit that keeps digits from the field: a key its handler does not pass on never reaches
// the default, so the native field does not act on it.
class CDigitsOnly : public CEdit {
 protected:
  // Returning without the base call is what swallows the key. The base call marks it as one that
  // the native field may act on.
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    if (nChar >= '0' && nChar <= '9') return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
  }
};

class CEditParent : public CWnd {
 protected:
  // Logs the control's id and the notification code as numbers: 256 is EN_SETFOCUS, 512
  // EN_KILLFOCUS, 768 EN_CHANGE and 1024 EN_UPDATE.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    Log().push_back(std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
    return TRUE;
  }
};

TEST_F(DialogTest, EditsTellTheirParentAndPassOnOnlyTheKeysTheirHandlersLeave) {
  CEditParent parent;
  ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 200, 200}, 1, ""));
  CDigitsOnly edit;
  CEdit other;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, &parent, 7));
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 50, 50}, &parent, 8));
  const struct {
    UINT nChar;
    bool bPassed;
  } keys[] = {{'5', false}, {'x', true}, {0x16, true}, {0x16, true}};  // two Ctrl+V in a row both pass
  for (const auto& k : keys) {
    // The key is sent first and the question asked afterwards: TakeKeyDefault tells whether that
    // key got through the handlers to the default.
    edit.SendMessage(WM_CHAR, k.nChar, 1);
    EXPECT_EQ(edit.TakeKeyDefault(), k.bPassed) << k.nChar;
  }
  CEdit number;
  ASSERT_TRUE(number.Create(WS_CHILD | ES_NUMBER, RECT{0, 60, 50, 80}, &parent, 9));
  // A number field refuses the minus sign as well as letters, but lets control characters through,
  // here backspace (0x08) and Ctrl+V (0x16), so correcting and pasting still work.
  const struct {
    UINT nChar;
    bool bPassed;
  } typed[] = {{'7', true}, {'-', false}, {'a', false}, {0x08, true}, {0x16, true}};
  for (const auto& k : typed) {
    number.SendMessage(WM_CHAR, k.nChar, 1);
    EXPECT_EQ(number.TakeKeyDefault(), k.bPassed) << k.nChar;
  }
  Log().clear();
  edit.SetFocus();
  other.SetFocus();
  edit.SetWindowText("abc");
  edit.OnUserText("abc", 3, 3);  // the same text: nothing changed
  edit.OnUserText("abcd", 4, 4);
  // Moving the focus tells the field that loses it before the one that gains it: 7/512, then
  // 8/256. Each real change of the text sends 1024 and then 768, whether the program or the user
  // made it, and the repeated "abc" sends neither.
  EXPECT_EQ(Log(), (std::vector<std::string>{"7/256", "7/512", "8/256", "7/1024", "7/768", "7/1024", "7/768"}));
  EXPECT_TRUE(edit.GetModify());
  // An end of -1 means the end of the text, so "bcd" is selected in "abcd" and replaced by "X".
  // The caret then stands behind the new text, with both ends of the selection at 2.
  edit.SetSel(1, -1);
  edit.ReplaceSel("X");
  EXPECT_EQ(edit.GetWindowText(), "aX");
  int nStart = 0, nEnd = 0;
  edit.GetSel(nStart, nEnd);
  EXPECT_EQ(nStart, 2);
  EXPECT_EQ(nEnd, 2);
}

TEST_F(DialogTest, TabOrderSkipsWhatCannotTakeTheFocusAndWraps) {
  CSettingsDlg dlg;
  ASSERT_TRUE(dlg.Create(kDlgSettings));
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kEditCount));
  // With a last argument of 0, the first one gives the direction: 0 is forward and 1 is back. With
  // TRUE, as further down, the first argument is the window that gets the focus.
  dlg.SendMessage(WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kEditScale));
  dlg.SendMessage(WM_NEXTDLGCTL, 0, 0);  // the name edit is disabled; radios are no tab stops
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kCheckGrid));
  dlg.SendMessage(WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kEditScale));
  dlg.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg.GetDlgItem(IDCANCEL)), TRUE);
  dlg.SendMessage(WM_NEXTDLGCTL, 0, 0);  // wraps to the first
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kEditCount));
  dlg.CenterWindow();
  RECT rc;
  dlg.GetWindowRect(&rc);
  // The left edge is half the free width, rounded down. On a screen 1024 wide a dialog of 301
  // starts at 361 and ends at 662, a sum of 1023, hence one less for an odd width. The formula
  // takes the screen width to be even.
  EXPECT_EQ(rc.left + rc.right, m_host.GetSystemMetrics(SM_CXSCREEN) - ((rc.right - rc.left) % 2));
}

TEST_F(DialogTest, DynamicLayoutWorksFromTheFirstLayoutSoNothingDrifts) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 800, 600}, 1, ""));
  CDynamicDialog dlg;
  ASSERT_TRUE(dlg.Create(9102, &parent));
  // The four numbers are the percentages of the growth that the left, top, right and bottom edges
  // follow. 0, 0, 100, 100 stretches the control, while 50, 100, 50, 100 moves both sides alike
  // and keeps the size.
  ASSERT_TRUE(dlg.AddSzControl(400, 0, 0, 100, 100));
  ASSERT_TRUE(dlg.AddSzControl(401, 50, 100, 50, 100));
  // The template has no control 402, so there is nothing to register.
  EXPECT_FALSE(dlg.AddSzControl(402, 0, 0, 0, 0));
  RECT rcDialog, rcNavigator, rcLabel;
  dlg.GetWindowRect(&rcDialog);
  dlg.GetDlgItem(400)->GetWindowRect(&rcNavigator);
  dlg.GetDlgItem(401)->GetWindowRect(&rcLabel);
  // The step is measured from the first size and not from the current one, so grow(0, 0) asks for
  // the original size again.
  const auto grow = [&](int dx, int dy) {
    dlg.MoveWindow(RECT{0, 0, rcDialog.right + dx, rcDialog.bottom + dy});
  };
  const auto rectOf = [&](UINT nID) {
    RECT rc;
    dlg.GetDlgItem(nID)->GetWindowRect(&rc);
    return rc;
  };
  grow(40, 20);
  RECT r = rectOf(400);
  EXPECT_EQ(r.right - r.left, rcNavigator.right - rcNavigator.left + 40);
  EXPECT_EQ(r.bottom - r.top, rcNavigator.bottom - rcNavigator.top + 20);
  r = rectOf(401);
  // The dialog grew by 40 across and 20 down. The label takes half of the first, 20, and the whole
  // of the second, also 20.
  EXPECT_EQ(r.left, rcLabel.left + 20);
  EXPECT_EQ(r.top, rcLabel.top + 20);
  EXPECT_EQ(r.right - r.left, rcLabel.right - rcLabel.left);
  // Odd steps round, but every place is worked out again from the first layout.
  for (int n = 0; n < 5; ++n) grow(41 - n, 21 + n);
  grow(0, 0);
  r = rectOf(400);
  EXPECT_TRUE(EqualRect(&r, &rcNavigator));
  r = rectOf(401);
  EXPECT_TRUE(EqualRect(&r, &rcLabel));
}

TEST_F(DialogTest, NumbersAreWrittenAndReadInTheCLocale) {
  // Where a text is refused, the expected number is 0, the value set before the call, so a failed
  // read must leave its output alone. The decimal comma, hexadecimal, "inf" and "nan" are refused
  // outright, while "2.5" and "1e3" fail only as integers.
  const struct {
    const char* pszText;
    bool bInteger;
    long long n;
    bool bReal;
    double d;
  } cases[] = {
      {" 12 ", true, 12, true, 12},     {"+7", true, 7, true, 7},        {"-3", true, -3, true, -3},
      {"2.5", false, 0, true, 2.5},     {"1,5", false, 0, false, 0},     {"12x", false, 0, false, 0},
      {"", false, 0, false, 0},         {"inf", false, 0, false, 0},     {"nan", false, 0, false, 0},
      {"1e3", false, 0, true, 1000},    {"0x10", false, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    long long n = 0;
    double d = 0;
    EXPECT_EQ(KParseDdxLong(c.pszText, &n), c.bInteger);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(KParseDdxDouble(c.pszText, &d), c.bReal);
    EXPECT_DOUBLE_EQ(d, c.d);
  }
  // The second argument is the number of significant digits. Fifteen hide the binary error of 0.1,
  // which 17 would show as 0.10000000000000001. Six are too few for 1234567, so it is rounded and
  // written with an exponent.
  EXPECT_EQ(KFormatDdxNumber(0.1, 15), CString("0.1"));
  EXPECT_EQ(KFormatDdxNumber(1234567.0, 6), CString("1.23457e+06"));
  EXPECT_EQ(KFormatDdxNumber(-2.5, 15), CString("-2.5"));
}

}  // namespace
