// The paint picker over a placeholder of a parent window, driven through its buttons with the
// kind menu and the colour editors answered by script.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/paint/CPaintStyleControl.h"
#include "app/res/AppStrings.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"

namespace PaintPickerTest_cpp {

namespace {

// The id the placeholder gets in SetUp. The picker answers to it once created, so Changes() can
// pick out the picker's notifications by the low word of a command.
constexpr UINT kPlaceholder = 1701;

// Records the commands it hears.
class CRecordingParent : public CWnd {
 public:
  std::vector<WPARAM> m_commands;

 protected:
  // Only wParam is kept: it packs the notification code in the high word and the sender's control
  // id in the low word, which is all that Changes() needs. TRUE marks the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override {
    m_commands.push_back(wParam);
    return TRUE;
  }
};

// A test creates m_picker over m_placeholder, scripts the answers of menus and editors on m_host,
// presses one of the picker's two buttons through Press, then compares the kind, the colour and
// the number of changes the parent heard. Answers must be scripted before the press, because the
// press does not return until the menu or editor has closed.
class PaintPickerTest : public testing::Test, public CVectorPropertyUtility {
 protected:
  // The profile store is set before any picker exists because creating a picker already reads its
  // kind from the settings. The queue is emptied first so that nothing posted by an earlier test
  // reaches these windows. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_TRUE(KRegisterAppStrings());
    KResetMessageQueue();
    m_app.SetProfileStore(&m_profile);
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{100, 100, 400, 300}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_placeholder.Create(&m_parent, RECT{10, 10, 70, 32}, kPlaceholder, ""));
  }
  // The windows go while the fixture's objects still exist; the queue is cleared afterwards, so
  // messages posted during the destruction are dropped too.
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  // The changes the picker told its parent.
  int Changes() const {
    int n = 0;
    // Both halves must match: a command with another code, or one from another control, is heard
    // by the parent but not counted.
    for (WPARAM w : m_parent.m_commands)
      if (HIWORD(w) == PSCN_STYLECHANGED && LOWORD(w) == kPlaceholder) ++n;
    return n;
  }
  // A null property gives a null value, so a helper that fails shows up as an empty value in the
  // calling test instead of crashing here.
  TComPtr<VIVectorValue> ValueOf(TComPtr<VIVectorProperty> property) {
    TComPtr<VIVectorValue> value;
    if (property) property->GetValue(value);
    return value;
  }
  TComPtr<VIVectorObject> Element(int nType) {
    TComPtr<VIVectorObject> element;
    CreateVectorObject(element, static_cast<EVObjectType>(nType));
    return element;
  }
  // The items of the kind menu, in order.
  std::vector<UINT> MenuIds() const {
    std::vector<UINT> ids;
    // The kinds sit in the first submenu, not in the menu itself. With no such submenu the list
    // stays empty and the comparison in the test fails.
    const CMenu* pPopup = m_picker.GetKindMenu().GetSubMenu(0);
    for (int i = 0; pPopup && i < pPopup->GetMenuItemCount(); ++i) ids.push_back(pPopup->GetMenuItemID(i));
    return ids;
  }
  // Sent, not posted: the button has dealt with the press, including any menu or modal editor it
  // opens, before this returns. The point (3, 3) lies within the 11 pixels of the arrow's width.
  void Press(CWnd& button, UINT nMsg) { button.SendMessage(nMsg, 0, KPointToLParam(3, 3)); }

  // Members are destroyed in reverse order, so the picker goes first, and the host and the profile
  // store outlive the application object and the windows declared after them.
  CHeadlessHost m_host;
  CSettingsStore m_profile;
  CWinApp m_app;
  CRecordingParent m_parent;
  CWnd m_placeholder;
  CPaintStyleControl m_picker;
};

// An empty settings name makes creation return false, but only after the picker has taken the
// placeholder's place.
TEST_F(PaintPickerTest, CreationReplacesThePlaceholderAndNeedsASettingsName) {
  // The mask 31 is 1 + 2 + 4 + 8 + 16, so all five kinds are allowed and the menu below must list
  // five ids, each being the bit of its kind.
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  EXPECT_EQ(m_parent.GetDlgItem(kPlaceholder), &m_picker);
  RECT rc;
  m_picker.GetWindowRect(&rc);
  // The rectangle is in the parent's coordinates: it starts at 10 like the placeholder, although
  // the parent itself starts at 100.
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.right, 70);
  RECT rcArrow;
  m_picker.GetArrowButton().GetWindowRect(&rcArrow);
  EXPECT_EQ(rcArrow.right - rcArrow.left, 11);
  // Measured within the picker, which is 70 - 10 = 60 wide: the arrow button spans 47 to 58 and
  // leaves two pixels at the right edge.
  EXPECT_EQ(rcArrow.right, 60 - 2);
  EXPECT_EQ((std::vector<UINT>{1, 2, 4, 8, 16}), MenuIds());

  // Run once for each way of creating a picker, with a fresh parent because the first round uses
  // up the placeholder.
  for (bool bColor : {false, true}) {
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 100, 100}, 1, "", EPeerKind::kTopLevel));
    CWnd placeholder;
    ASSERT_TRUE(placeholder.Create(&parent, RECT{1, 1, 40, 20}, 77, ""));
    CPaintStyleControl picker;
    EXPECT_FALSE(bColor ? picker.CreateColorOverDlgItem(77, "", false, &parent) : picker.CreateOverDlgItem(77, "", 31, &parent));
    EXPECT_EQ(parent.GetDlgItem(77), &picker) << bColor;
    CPaintStyleControl missing;
    // Here the name is good but no control has the id 78, so there is nothing to replace.
    EXPECT_FALSE(missing.CreateOverDlgItem(78, "Name", 31, &parent));
    // Destroyed by hand so that the windows are gone before the local picker and placeholder
    // objects leave scope.
    parent.DestroyWindow();
  }
}

// Each value is given to two pickers. A colour wrapped in a paint is recognised only by the typed
// one, the same colour unwrapped only by the untyped one; kind 0 means that the picker cannot show
// the value.
TEST_F(PaintPickerTest, ShowsEachKindOfValue) {
  TComPtr<VIVectorObject> gradient = Element(kTypeLinearGradient);
  TComPtr<VIVectorObject> pattern = Element(kTypePattern);
  const struct {
    const char* pszName;
    TComPtr<VIVectorValue> value;
    int nKindTyped;    // mask 31, typed
    int nKindColour;   // mask 6, untyped
  } cases[] = {
      {"none", ValueOf(MakeNoneProperty(55)), 1, 0},
      {"inherit", ValueOf(MakeInheritProperty(55)), 2, 2},
      {"currentColor", ValueOf(MakeProperty(55, 38)), 2, 0},
      {"paint colour", ValueOf(MakePaintColorProperty(55, RGB(10, 20, 30))), 4, 0},
      {"plain colour", ValueOf(MakeColorProperty(55, RGB(10, 20, 30))), 0, 4},
      {"gradient", ValueOf(MakePaintServerProperty(55, gradient.Get())), 8, 0},
      {"pattern", ValueOf(MakePatternPaintProperty(55, pattern.Get())), 16, 0},
      {"no value", TComPtr<VIVectorValue>(), 0, 0},
  };
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  CPaintStyleControl colour;
  CWnd placeholder;
  ASSERT_TRUE(placeholder.Create(&m_parent, RECT{10, 40, 70, 62}, 1235, ""));
  ASSERT_TRUE(colour.CreateColorOverDlgItem(1235, "StopColor", false, &m_parent));
  for (const auto& c : cases) {
    // Only the last row may be null. Without this check a helper that returned nothing would look
    // like a value of kind 0.
    if (c.pszName != std::string("no value")) {
      ASSERT_TRUE(c.value) << c.pszName;
    }
    // Both start from 4, so a resulting 0 proves that SetFromValue dropped the former kind and did
    // not merely leave it alone.
    m_picker.SetStyle(4);
    colour.SetStyle(4);
    m_picker.SetFromValue(c.value.Get());
    colour.SetFromValue(c.value.Get());
    EXPECT_EQ(c.nKindTyped, m_picker.GetStyle()) << c.pszName;
    EXPECT_EQ(c.nKindColour, colour.GetStyle()) << c.pszName;
    // A picker without a kind has no paint to give: the property must be null exactly in the rows
    // where the typed kind is 0.
    EXPECT_EQ(c.nKindTyped == 0, !m_picker.CreatePaintProperty(55)) << c.pszName;
  }
  m_picker.SetFromValue(ValueOf(MakePaintColorProperty(55, RGB(10, 20, 30))).Get());
  EXPECT_EQ(RGB(10, 20, 30), m_picker.GetSolidColor());
  // Setting styles and values from code tells the parent nothing; only what the user does in the
  // picker counts as a change.
  EXPECT_EQ(0, Changes());
}

TEST_F(PaintPickerTest, BuildsAPaintOrAPlainColour) {
  ASSERT_TRUE(m_picker.CreateColorOverDlgItem(kPlaceholder, "StopColor", true, &m_parent));
  m_picker.SetSolidColor(RGB(255, 128, 0));
  // One picker is switched between the two modes, so the same colour must come out first inside a
  // paint, then as a bare colour value.
  for (bool bTyped : {true, false}) {
    m_picker.SetTyped(bTyped);
    TComPtr<VIVectorProperty> property = m_picker.CreatePaintProperty(205);
    ASSERT_TRUE(property);
    EXPECT_EQ(205, property->GetId());
    TComPtr<VIVectorColorValue> color = KQueryPropertyValue<VIVectorColorValue>(property.Get());
    TComPtr<VIVectorPaintStyleValue> paint = KQueryPropertyValue<VIVectorPaintStyleValue>(property.Get());
    if (bTyped) {
      ASSERT_TRUE(paint);
      EXPECT_FALSE(color);
      TComPtr<VIVectorColorValue> held;
      // The paint holds its colour as a general value, so the colour interface has to be queried
      // before the RGB can be read.
      held.QueryFrom(paint->GetPaint());
      ASSERT_TRUE(held);
      EXPECT_EQ(RGB(255, 128, 0), held->GetColor());
    } else {
      ASSERT_TRUE(color);
      EXPECT_FALSE(paint);
      EXPECT_EQ(RGB(255, 128, 0), color->GetColor());
    }
  }
}

// The stored kind is taken only if it is a single allowed kind. With nothing stored, 4 is used if
// the mask has it: 31 does, 3 (1 + 2) does not and gives 0. A stored 12 is 8 + 4, not one kind,
// and gives 0 as well.
TEST_F(PaintPickerTest, SettingsChooseTheKindInTheirOwnSection) {
  const struct {
    bool bStored;
    int nStored;
    int nAllowed;
    int nShown;
  } cases[] = {
      {false, 0, 31, 4}, {false, 0, 3, 0}, {true, 0, 31, 0}, {true, 12, 31, 0}, {true, 16, 31, 16}, {true, 2, 6, 2},
  };
  int nCase = 0;
  for (const auto& c : cases) {
    // Each row has a section of its own, so a style written for one row cannot be read by the
    // next.
    const std::string strSection = "Case" + std::to_string(nCase++);
    // Rows with bStored false leave the key out, which differs from storing 0: under mask 31 the
    // first shows kind 4, the second no kind.
    if (c.bStored) m_profile.WriteProfileInt(strSection.c_str(), "Style", c.nStored);
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 100, 100}, 1, "", EPeerKind::kTopLevel));
    CWnd placeholder;
    ASSERT_TRUE(placeholder.Create(&parent, RECT{1, 1, 40, 20}, 77, ""));
    CPaintStyleControl picker;
    ASSERT_TRUE(picker.CreateOverDlgItem(77, strSection.c_str(), c.nAllowed, &parent));
    EXPECT_EQ(c.nShown, picker.GetStyle()) << c.nStored << " " << c.nAllowed;
    // One menu item for each bit of the mask: five for 31, two for 3 and two for 6.
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(c.nAllowed)), picker.GetKindMenu().GetSubMenu(0)->GetMenuItemCount());
    parent.DestroyWindow();
  }
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  m_picker.SetSolidColor(RGB(1, 2, 3));
  m_picker.SaveSettings();
  EXPECT_EQ(4, m_profile.GetProfileInt("PropertiesFill", "Style", -1));
  // The colour lands in a second section, the picker's name followed by Solid24, while the kind
  // stays in the picker's own. The default -1 tells a missing key from a stored value.
  EXPECT_EQ(static_cast<int>(RGB(1, 2, 3)), m_profile.GetProfileInt("PropertiesFillSolid24", "Color", -1));
  EXPECT_EQ(-1, m_profile.GetProfileInt("PropertiesFillSolid24", "Style", -1));
}

// The kind menu: the current kind edits, another switches, the right button edits first.
TEST_F(PaintPickerTest, TheKindMenuSwitchesOrEdits) {
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  m_picker.SetSolidColor(RGB(0, 0, 0));
  const struct {
    const char* pszName;
    int nStart;
    UINT nButton;
    UINT nChosen;
    int nDialog;  // 0 none, 1 blue is clicked in the colour popup, 2 a click outside cancels it
    int nKind;
    int nChanges;
    COLORREF crAfter;
  } cases[] = {
      {"left, another kind", 4, WM_LBUTTONDOWN, 1, 0, 1, 1, RGB(0, 0, 0)},
      {"left, nothing chosen", 4, WM_LBUTTONDOWN, 0, 0, 4, 0, RGB(0, 0, 0)},
      {"right, editor confirmed", 1, WM_RBUTTONDOWN, 4, 1, 4, 1, RGB(0, 0, 255)},
      {"right, editor cancelled", 1, WM_RBUTTONDOWN, 4, 2, 1, 0, RGB(0, 0, 0)},
      {"right, inherit needs no editor", 4, WM_RBUTTONDOWN, 2, 0, 2, 1, RGB(0, 0, 0)},
      {"middle does nothing", 4, WM_MBUTTONDOWN, 0, 0, 4, 0, RGB(0, 0, 0)},
  };
  for (const auto& c : cases) {
    // Every row starts from black, so crAfter tells whether the editor's colour was taken. The
    // commands are cleared after the setters, leaving only those caused by the press.
    m_picker.SetSolidColor(RGB(0, 0, 0));
    m_picker.SetStyle(c.nStart);
    m_parent.m_commands.clear();
    // The middle button must not open a menu, so no answer is queued for it. The other rows queue
    // the item to be chosen, 0 meaning that the menu is dismissed.
    if (c.nButton != WM_MBUTTONDOWN) m_host.ExpectPopupMenu(c.nChosen);
    if (c.nDialog) {
      const POINT pt = c.nDialog == 1 ? POINT{30, 70} : POINT{-5, -5};  // the blue cell, or outside
      // Runs while the popup waits inside Press, and finds the popup as the window holding the
      // mouse capture. The point is captured by value because pt has left scope by then.
      m_host.ScriptStep([pt] {
        CWnd* pPopup = GetCapture();
        ASSERT_NE(pPopup, nullptr);
        // Posted so that the popup's own message loop handles the click after this step has
        // returned.
        pPopup->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(pt.x, pt.y));
      });
    }
    SCOPED_TRACE(c.pszName);
    Press(m_picker.GetArrowButton(), c.nButton);
    EXPECT_EQ(c.nKind, m_picker.GetStyle()) << c.pszName;
    EXPECT_EQ(c.nChanges, Changes()) << c.pszName;
    EXPECT_EQ(c.crAfter, m_picker.GetSolidColor()) << c.pszName;
    // No button-up message is sent, yet the arrow must not stay pressed once the menu has closed.
    EXPECT_FALSE(m_picker.GetArrowButton().GetState() & BST_PUSHED) << c.pszName;
  }
  // The current kind chosen again with the left button opens its editor: the colour popup.
  m_picker.SetStyle(4);
  m_parent.m_commands.clear();
  m_host.ExpectPopupMenu(4);
  bool bPopupOpened = false;
  m_host.ScriptStep([&] {
    CWnd* pPopup = GetCapture();
    ASSERT_NE(pPopup, nullptr);
    bPopupOpened = true;
    pPopup->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(-5, -5));  // outside: cancelled
  });
  Press(m_picker.GetArrowButton(), WM_LBUTTONDOWN);
  // The flag is needed because kind 4 with no changes would also be the outcome if no editor had
  // opened at all.
  EXPECT_TRUE(bPopupOpened);
  EXPECT_EQ(4, m_picker.GetStyle());
  EXPECT_EQ(0, Changes());
}

TEST_F(PaintPickerTest, TheSwatchEditsTheCurrentKind) {
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  // None and inherit have nothing to edit, so a click on the swatch is reported as a change at
  // once, without a dialog.
  for (int nKind : {1, 2}) {
    m_picker.SetStyle(nKind);
    m_parent.m_commands.clear();
    Press(m_picker.GetStyleButton(), WM_LBUTTONDOWN);
    EXPECT_EQ(1, Changes()) << nKind;
  }
  m_picker.SetAllowedStyles(6);
  // With no current kind neither mouse button has anything to edit; no dialog is scripted and no
  // change may be reported.
  m_picker.SetStyle(0);
  m_parent.m_commands.clear();
  Press(m_picker.GetStyleButton(), WM_LBUTTONDOWN);
  Press(m_picker.GetStyleButton(), WM_RBUTTONDOWN);
  EXPECT_EQ(0, Changes());
  m_picker.SetStyle(4);
  // The right button on the swatch asks through the full colour dialog, not the small popup that
  // the arrow's menu opens.
  m_host.ExpectColorDialog(RGB(9, 8, 7));
  Press(m_picker.GetStyleButton(), WM_RBUTTONDOWN);
  EXPECT_EQ(1, Changes());
  EXPECT_EQ(RGB(9, 8, 7), m_picker.GetSolidColor());
}

TEST_F(PaintPickerTest, TooltipsNameThePaint) {
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  // Asks for the text as a tooltip control would, by a notification to the picker, and reads it
  // from the buffer inside the structure.
  auto tip = [&]() {
    NMTTDISPINFO info;
    info.hdr.code = TTN_NEEDTEXT;
    info.uFlags = TTF_IDISHWND;
    m_picker.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return std::string(info.szText);
  };
  m_picker.SetSolidColor(RGB(255, 128, 0));
  EXPECT_EQ("RGB(255, 128, 0)", tip());
  m_picker.SetStyle(1);
  EXPECT_EQ("None", tip());
  m_picker.SetStyle(2);
  EXPECT_EQ("Inherit", tip());
  // A long gradient name is cut to the buffer without splitting a character.
  SGradientEntry entry;
  entry.source = Element(kTypeLinearGradient);
  // The buffer holds 80 bytes, 79 of text and the terminator. After 78 letters the two-byte
  // character would need bytes 79 and 80, so it is left out whole and the text ends at 78.
  entry.strName = CString((std::string(78, 'g') + "\xC3\xA9" + std::string(20, 'h')).c_str());
  m_picker.StyleOfKind(8)->SetData(&entry);
  m_picker.SetStyle(8);
  EXPECT_EQ(std::string(78, 'g'), tip());
  // With one-byte characters only, all 79 places are used.
  entry.strName = CString((std::string(100, 'g')).c_str());
  m_picker.StyleOfKind(8)->SetData(&entry);
  EXPECT_EQ(std::string(79, 'g'), tip());
}

TEST_F(PaintPickerTest, EnablingReachesBothButtons) {
  ASSERT_TRUE(m_picker.CreateOverDlgItem(kPlaceholder, "PropertiesFill", 31, &m_parent));
  m_picker.EnableWindow(FALSE);
  EXPECT_FALSE(m_picker.GetArrowButton().IsWindowEnabled());
  EXPECT_FALSE(m_picker.GetStyleButton().IsWindowEnabled());
  // No menu answer is scripted: the disabled arrow must swallow the press, which the missing last
  // popup menu confirms.
  Press(m_picker.GetArrowButton(), WM_LBUTTONDOWN);
  EXPECT_EQ(nullptr, m_host.GetLastPopupMenu());
  EXPECT_EQ(0, Changes());
  m_picker.EnableWindow(TRUE);
  EXPECT_TRUE(m_picker.GetArrowButton().IsWindowEnabled());
  EXPECT_TRUE(m_picker.GetStyleButton().IsWindowEnabled());
}

}  // namespace

}  // namespace PaintPickerTest_cpp
