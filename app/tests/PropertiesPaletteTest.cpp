// The properties palette over an open drawing: reading an attribute over the selection,
// writing it as one undoable command, which page each selection shows, and the pages'
// fields.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "PaletteFixture.h"
#include "app/controls/SVGValueEdits.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CPropPages.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "app/palettes/CPropGradientDlgs.h"
#include "app/palettes/CTextAreaDlg.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/CVectorAnimAdditiveModeValue.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "app/commands/CCmdVectorMixins.h"
#include "platform/KeyState.h"
#include "platform/StringTable.h"

namespace PropertiesPaletteTest_cpp {

namespace {

// Holders and non-holders are mixed on purpose here. c2 and r1 share an opacity of 0.5 while c1
// has none, r1 is hidden while c1 has no visibility, c3 carries a unit in its radius, and t1 holds
// a list in x. Adding or removing one of these attributes changes the agreement states and check
// boxes expected below.
const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
    "<circle id=\"c1\" cx=\"50\" cy=\"50\" r=\"10\"/><circle id=\"c2\" r=\"20\" opacity=\"0.5\"/>"
    "<rect id=\"r1\" width=\"30\" height=\"20\" opacity=\"0.5\" visibility=\"hidden\"/><g id=\"g1\"/>"
    "<text id=\"t1\" x=\"1 2 3\">abc</text><circle id=\"c3\" r=\"5mm\"/>"
    "<linearGradient id=\"lg\"/></svg>";

// The selection is set directly in the document and the palette refreshed by hand; results are
// mostly read back from the elements, so an edit counts once it has reached the drawing and not
// when a control shows it. Two later fixtures replace SetUp to open another drawing, and a third
// opens its own on top of this one.
class PropertiesPaletteTest : public PaletteDrawingTest {
 protected:
  void SetUp() override { OpenDrawing(kDrawing); }
  // Replaces the selection, keeping the order of the ids. The order matters: the first element
  // decides which page is shown and whose value a mixed selection displays. An empty list leaves
  // nothing selected. Without the Refresh the pages would still be looked at in their earlier
  // state.
  void Select(std::initializer_list<const char*> ids) {
    m_pDoc->GetSelection()->RemoveAllChildren();
    for (const char* pszId : ids) m_pDoc->GetSelection()->AppendChild(ById(pszId));
    Dlg().Refresh();
  }
  bool Has(const char* pszId, int nAttr) { return ById(pszId)->FindProperty(nAttr, kPropertyKindAll).Get() != nullptr; }
  // Gives -1 with unit -1 when the attribute is missing or its value is no single length, so a
  // missing attribute cannot be mistaken for a length of 0.
  CKLength LengthOf(const char* pszId, int nAttr) {
    CKLength length(-1, -1);
    if (auto value = KQueryPropertyValue<VIVectorLengthValue>(ById(pszId)->FindProperty(nAttr, kPropertyKindAll).Get()))
      value->GetLength(length);
    return length;
  }
  // Moves the host's clock instead of sleeping, then drains the queue so that timers now due are
  // handled before the next check. This is what lets the tests tell 999 ms from 1000 ms.
  void Wait(DWORD dwMs) {
    m_host.AdvanceClock(dwMs);
    Drain();
  }
  // Presses and releases the mouse in the middle of the tab, so a disabled tab can refuse the
  // click; SelectTab is a direct call and is used where that does not matter. The assertion leaves
  // only this helper, not the calling test.
  void ClickTab(int nTab) {
    RECT rc{};
    ASSERT_TRUE(Dlg().GetTabs().GetItemRect(nTab, &rc));
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    CInputScript(m_host).LDown(&Dlg().GetTabs(), x, y).LUp(&Dlg().GetTabs(), x, y).Run();
  }
  // Circle, rectangle and text share this page class, so the element type picks the page. The
  // result is null if that type's page is of another class, which is why callers assert it first.
  CPropLengthFieldsDlg* FieldsPage(int nType) { return dynamic_cast<CPropLengthFieldsDlg*>(Dlg().GetPageOfType(nType)); }
};

// The states seen here are 0 for no holder, 1 for agreement and 2 for a mixed selection. A mixed
// selection still yields a property, so a page has something to show next to an indeterminate box.
TEST_F(PropertiesPaletteTest, ReadingGivesTheFirstHolderAndWhetherTheSelectionAgrees) {
  // Neither page gets a window: reading and writing the selection works on plain objects.
  CPropGenericDlg shared0;  // an element page
  CPropCommonPropertiesDlg shared;
  Select({"c1", "c2"});
  SPropertyState state;
  shared.GetSelectionProperty(kAttrR, kPropertyKindAll, state);
  // The radii are 10 and 20, so the shared page reports 2. The pointer comparison on the next line
  // shows that the property handed out is c1's own object, not a copy.
  EXPECT_EQ(state.nState, 2);
  EXPECT_EQ(state.property.Get(), ById("c1")->FindProperty(kAttrR, kPropertyKindAll).Get());
  shared0.GetSelectionProperty(kAttrR, kPropertyKindAttribute, state);
  // Over the same two circles the element page reports 1, although their radii differ.
  EXPECT_EQ(state.nState, 1);
  // State 2 also covers a value that some elements lack: c2 and r1 agree on 0.5, but c1 has no
  // opacity. The property then comes from c2, the first element that has one, not from the first
  // selected. Without c1 the same two values give 1.
  Select({"c1", "c2", "r1"});  // only the second and third have opacity, equal
  shared.GetSelectionProperty(kAttrOpacity, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 2);
  EXPECT_EQ(state.property.Get(), ById("c2")->FindProperty(kAttrOpacity, kPropertyKindAll).Get());
  Select({"c2", "r1"});
  shared.GetSelectionProperty(kAttrOpacity, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 1);
  // With nothing selected the reused state must go back to 0, and a removal reports false because
  // it has no element to work on.
  Select({});
  shared.GetSelectionProperty(kAttrOpacity, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 0);
  EXPECT_FALSE(shared.RemoveSelectionProperty(kAttrOpacity, kPropertyKindAll));
}

TEST_F(PropertiesPaletteTest, VisibilityIsOneCommandOverTheSelectionAndUndoRestoresIt) {
  Select({"r1", "c1"});
  // The strip is reached as its concrete class because the checks below need its check box and
  // list, which the dialog's general accessor does not offer.
  auto* pStrip = dynamic_cast<CPropCommonPropertiesDlg*>(Dlg().GetVisibilityStrip());
  ASSERT_NE(pStrip, nullptr);
  EXPECT_EQ(pStrip->m_check.GetCheck(), BST_INDETERMINATE);  // hidden, and absent
  const int nBefore = m_pDoc->GetHistory().GetCount();
  // Setting the list's selection from code sends no notification to the parent, so the command
  // message that a user's choice would cause is sent by hand. The low word carries the control's
  // id and the high word the notification.
  pStrip->m_combo.SetCurSel(0);
  pStrip->SendMessage(WM_COMMAND, MAKEWPARAM(1843, CBN_SELENDOK), 0);
  EXPECT_EQ(pStrip->m_check.GetCheck(), BST_CHECKED);
  // Two elements are written, yet the history grows by one: the whole selection is a single
  // command.
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1);
  EXPECT_TRUE(Has("c1", kAttrVisibility));
  // SetCheck is silent as well. The box is first put into the state that a click would leave, then
  // the click is reported; the strip acts on the state it finds.
  pStrip->m_check.SetCheck(BST_UNCHECKED);
  pStrip->SendMessage(WM_COMMAND, MAKEWPARAM(1842, BN_CLICKED), 0);
  EXPECT_FALSE(Has("c1", kAttrVisibility));
  EXPECT_FALSE(Has("r1", kAttrVisibility));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 2);
  // One undo takes back the removal for both elements. It returns to the state after the list's
  // command, so c1 has a visibility again although the opened drawing gave it none.
  m_pDoc->OnEditUndo();
  EXPECT_TRUE(Has("c1", kAttrVisibility));
  EXPECT_TRUE(Has("r1", kAttrVisibility));
}

// The refusing gradient comes first in the selection, so a write that stopped at the first refusal
// would leave c1 untouched.
TEST_F(PropertiesPaletteTest, ASharedWriteSkipsRefusingElementsWithoutTouchingTheSelection) {
  Select({"lg", "c1"});
  CPropCommonPropertiesDlg page;
  const int nBefore = m_pDoc->GetHistory().GetCount();
  // The write returns true as soon as one element takes the value; here c1 does and lg does not.
  EXPECT_TRUE(page.SetSelectionProperty(page.MakeRealProperty(kAttrStrokeMiterlimit, 7).Get(), kPropertyKindAll));
  EXPECT_TRUE(Has("c1", kAttrStrokeMiterlimit));
  EXPECT_FALSE(Has("lg", kAttrStrokeMiterlimit));
  // The refusing element is skipped, not dropped from the selection: both are still selected
  // afterwards.
  EXPECT_EQ(m_pDoc->GetSelection()->GetChildCount(), 2);
  // With the gradient alone nothing can be written, so the call returns false. The count stays at
  // nBefore + 1, which is the step of the first write; a refused write adds no empty step.
  Select({"lg"});
  EXPECT_FALSE(page.SetSelectionProperty(page.MakeRealProperty(kAttrStrokeMiterlimit, 7).Get(), kPropertyKindAll));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1);
  EXPECT_EQ(m_pDoc->GetSelection()->GetChildCount(), 1);
}

// The rectangle's page is made when a rectangle is first selected; the bar was sized for it
// before, from where the page was going to lie.
TEST_F(PropertiesPaletteTest, TheBarStartsLargeEnoughForARectanglesAttributesPage) {
  // Counts the dialog's children that are pages of template 27075. The template is compared
  // because one class serves several element types. The dynamic_cast runs first and guards the
  // static_cast, as the tab row and other controls are children too.
  const auto rectPages = [this] {
    int n = 0;
    for (CWnd* pChild : Dlg().GetChildren())
      n += dynamic_cast<CPropDlg*>(pChild) && static_cast<CPropDlg*>(pChild)->GetTemplateID() == 27075 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(rectPages(), 0);
  // Both sizes are taken before the rectangle is selected. Measured afterwards, they could already
  // include growth caused by the new page, and the comparison would prove nothing.
  RECT rcBar{}, rcDialog{};
  MainFrame()->GetPropertiesBar()->GetClientRect(&rcBar);
  Dlg().GetWindowRect(&rcDialog);
  Select({"r1"});
  CPropDlg* pPage = Dlg().GetShownPage();
  ASSERT_EQ(pPage, Dlg().GetPageOfType(kTypeRect));
  EXPECT_EQ(rectPages(), 1);
  // Each shown part lies inside the dialog, and the dialog inside the bar's first size.
  for (CWnd* pPart : {static_cast<CWnd*>(pPage), static_cast<CWnd*>(Dlg().GetIdStrip()),
                      static_cast<CWnd*>(Dlg().GetVisibilityStrip())}) {
    // A part is compared with the dialog's width and height rather than its edges, and then with
    // the bar's client area, whose origin is 0, so its right and bottom are its size.
    RECT rc{};
    pPart->GetWindowRect(&rc);
    EXPECT_LE(rc.right, rcDialog.right - rcDialog.left);
    EXPECT_LE(rc.bottom, rcDialog.bottom - rcDialog.top);
    EXPECT_LE(rc.right, rcBar.right);
    EXPECT_LE(rc.bottom, rcBar.bottom);
  }
}

TEST_F(PropertiesPaletteTest, TheAttributesTabFollowsTheFirstSelectedElementsType) {
  Select({"c1"});
  EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(kTypeCircle));
  EXPECT_TRUE(Dlg().GetIdStrip()->IsWindowVisible());
  Select({"r1"});
  EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(kTypeRect));
  // With two types selected there is no common page: the circle comes first, so its page is shown.
  Select({"c1", "r1"});
  EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(kTypeCircle));
  // A group gets the generic page, and that page is enabled rather than greyed as if nothing were
  // selected.
  Select({"g1"});
  EXPECT_NE(dynamic_cast<CPropGenericDlg*>(Dlg().GetShownPage()), nullptr);
  EXPECT_TRUE(Dlg().GetShownPage()->IsWindowEnabled());
  // The Font tab hides the identifier strip; the visibility strip stays.
  Dlg().SelectTab(2);
  EXPECT_NE(dynamic_cast<CPropFontDlg*>(Dlg().GetShownPage()), nullptr);
  EXPECT_FALSE(Dlg().GetIdStrip()->IsWindowVisible());
  EXPECT_TRUE(Dlg().GetVisibilityStrip()->IsWindowVisible());
  Dlg().SelectTab(0);
  EXPECT_TRUE(Dlg().GetIdStrip()->IsWindowVisible());
  // Without a selection every tab is disabled and a click on one changes nothing.
  Select({});
  // Tab 0 was chosen just before, so the current tab must still be 0 after this click.
  ClickTab(3);
  EXPECT_EQ(Dlg().GetTabs().GetCurSel(), 0);
  // The same click at the same place now works. That shows the earlier one was refused for lack of
  // a selection and did not simply miss the tab.
  Select({"c1"});
  ClickTab(3);
  EXPECT_EQ(Dlg().GetTabs().GetCurSel(), 3);
  EXPECT_NE(dynamic_cast<CPropMiterDlg2*>(Dlg().GetShownPage()), nullptr);
}

// Only the first tab's page is made with the palette; another tab's page is made when the tab is
// first chosen, below the tab row as the first tab's pages lie.
TEST_F(PropertiesPaletteTest, AnotherTabsPageIsMadeWhenItsTabIsFirstChosen) {
  // The argument is a typed null pointer whose value is not used; its type names the page class to
  // count. A call with a CPropFontDlg pointer, for example, counts the children that cast to that
  // class.
  const auto count = [this](auto* pNull) {
    int n = 0;
    for (CWnd* pChild : Dlg().GetChildren()) n += dynamic_cast<decltype(pNull)>(pChild) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(static_cast<CPropFillStrokeDlg*>(nullptr)), 0);
  EXPECT_EQ(count(static_cast<CPropFontDlg*>(nullptr)), 0);
  EXPECT_EQ(count(static_cast<CPropMiterDlg2*>(nullptr)), 0);
  // Something has to be selected before tabs are changed, since without a selection they are
  // disabled.
  Select({"c1"});
  RECT rcTabs{}, rcFirst{}, rcFont{};
  Dlg().GetTabs().GetWindowRect(&rcTabs);
  // Choosing the second tab makes its own page and no other: the Font page is still counted as 0 a
  // few lines below.
  Dlg().SelectTab(1);
  ASSERT_NE(dynamic_cast<CPropFillStrokeDlg*>(Dlg().GetShownPage()), nullptr);
  Dlg().GetShownPage()->GetWindowRect(&rcFirst);
  EXPECT_EQ(count(static_cast<CPropFontDlg*>(nullptr)), 0);
  Dlg().SelectTab(2);
  ASSERT_NE(dynamic_cast<CPropFontDlg*>(Dlg().GetShownPage()), nullptr);
  EXPECT_TRUE(Dlg().GetShownPage()->IsWindowVisible());
  Dlg().GetShownPage()->GetWindowRect(&rcFont);
  // Both pages start 2 pixels under the tab row, so a row ending at 30 puts them at 32. Equal left
  // edges complete the check that a page made later is placed like the one made before it.
  EXPECT_EQ(rcFont.top, rcTabs.bottom + 2);
  EXPECT_EQ(rcFirst.top, rcTabs.bottom + 2);
  EXPECT_EQ(rcFont.left, rcFirst.left);
  // Chosen again, the tab shows the page it made, not a second one.
  Dlg().SelectTab(0);
  // Coming back to the tab must find the existing page. A second copy would show up here as a
  // count of 2, while the untouched fourth tab stays at 0.
  Dlg().SelectTab(2);
  EXPECT_EQ(count(static_cast<CPropFontDlg*>(nullptr)), 1);
  EXPECT_EQ(count(static_cast<CPropMiterDlg2*>(nullptr)), 0);
}

// The tab row is as tall as its pictures need and as wide as its four tabs (no frame of an empty
// tab right of the last), and the pages start below it.
TEST_F(PropertiesPaletteTest, TheTabRowHoldsItsPicturesAndEndsAtTheLastTab) {
  CTabCtrlWithDisable& tabs = Dlg().GetTabs();
  ASSERT_EQ(tabs.GetItemCount(), 4);
  RECT rcClient{}, rcLast{}, rcTabs{};
  tabs.GetClientRect(&rcClient);
  ASSERT_TRUE(tabs.GetItemRect(3, &rcLast));
  // The control needs the row's height plus 2 pixels, or the pictures would be cut off at the
  // bottom.
  EXPECT_GE(rcClient.bottom, tabs.GetRowHeight() + 2);
  // At most 2 pixels may follow the last tab. More room there would be drawn as the frame of a tab
  // that does not exist.
  EXPECT_LE(rcClient.right, rcLast.right + 2);
  tabs.GetWindowRect(&rcTabs);
  // A page is needed to measure where pages begin, so an element is selected only after the row
  // has been measured.
  Select({"c1"});
  RECT rcPage{};
  Dlg().GetShownPage()->GetWindowRect(&rcPage);
  EXPECT_GE(rcPage.top, rcTabs.bottom);
}

TEST_F(PropertiesPaletteTest, AZoomHintRefreshesNothingAndAPresentationTimeHintRefreshes) {
  Select({"c1"});
  // The refreshes are counted because a needless one would leave the same texts in the fields and
  // could not be seen from them.
  const int nRefreshes = Dlg().GetRefreshCount();
  BroadcastZoomChange(nullptr, 2.0);
  EXPECT_EQ(Dlg().GetRefreshCount(), nRefreshes);
  // A change of presentation time must cause exactly one refresh, so a hint handled twice fails
  // here too.
  BroadcastPresTimeChange(m_pDoc, 1.0);
  EXPECT_EQ(Dlg().GetRefreshCount(), nRefreshes + 1);
}

TEST_F(PropertiesPaletteTest, CircleRadiusShowsItsUnitAndATypedLengthIsWrittenASecondLater) {
  Select({"c3"});
  CPropLengthFieldsDlg* pPage = FieldsPage(kTypeCircle);
  ASSERT_NE(pPage, nullptr);
  CSVGLengthEdit* pR = pPage->GetEdit(1819);
  EXPECT_EQ(pR->GetWindowText(), "5mm");
  // The field gets the focus before its text changes, as it would from a user. The new text is not
  // written at once but waits for the commit timer.
  pR->SetFocus();
  pR->SetWindowText("2cm");
  // One millisecond before the second is over the drawing still holds 5mm; the next millisecond
  // brings the write. The two checks pin the delay to 1000 ms from both sides.
  Wait(999);
  EXPECT_EQ(LengthOf("c3", kAttrR), CKLength(5, kUnitMm));
  Wait(1);
  // The length is stored in the unit typed: 2cm stays 2 with centimetres and is not converted to
  // 20mm.
  EXPECT_EQ(LengthOf("c3", kAttrR), CKLength(2, kUnitCm));
  // Clearing the id removes it.
  auto* pIdStrip = dynamic_cast<CPropCommonAttributesDlg*>(Dlg().GetIdStrip());
  ASSERT_NE(pIdStrip, nullptr);
  EXPECT_EQ(pIdStrip->m_edit.GetWindowText(), "c3");
  // The element is kept by pointer because it can no longer be looked up as c3 once its id has
  // been removed.
  VIVectorObject* pCircle = ById("c3");
  pIdStrip->m_edit.SetFocus();
  pIdStrip->m_edit.SetWindowText("");
  Wait(1000);
  EXPECT_EQ(pCircle->FindProperty(kAttrId, kPropertyKindAll).Get(), nullptr);
}

// The identifier strip: an id typed there must be an XML name no other element has (without
// regard to letter case); a refused one leaves the drawing and its history as they were.
const char kIdDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
    "<defs><linearGradient id=\"lg\"><stop offset=\"0\"/></linearGradient></defs>"
    "<circle id=\"c1\" r=\"10\"/><g><rect id=\"Deep\" width=\"30\" height=\"20\" fill=\"url(#lg)\"/></g>"
    "<circle r=\"5\"/></svg>";

// Starts with c1 selected, whose id the strip then shows. The drawing has ids at different depths
// (in defs, in a group and at the top) and a last circle without one, so both a clash anywhere in
// the tree and a first id can be tried.
class PropertiesIdTest : public PaletteDrawingTest {
 protected:
  void SetUp() override {
    OpenDrawing(kIdDrawing);
    Select(ById("c1"));
  }
  // Takes the element itself rather than an id, since ids are what these tests change.
  void Select(VIVectorObject* pElement) {
    m_pDoc->GetSelection()->RemoveAllChildren();
    m_pDoc->GetSelection()->AppendChild(pElement);
    Dlg().Refresh();
  }
  CPropCommonAttributesDlg& Strip() { return *dynamic_cast<CPropCommonAttributesDlg*>(Dlg().GetIdStrip()); }
  CXMLIDEdit& Field() { return Strip().m_edit; }
  void Wait(DWORD dwMs) {
    m_host.AdvanceClock(dwMs);
    Drain();
  }
  // Types the text into the field as the user replaces its text.
  void Type(const char* pszText) {
    Field().SetFocus();
    Field().SetWindowText(pszText);
  }
  // Moving the focus to the tab row makes the field lose it, which is one of the ways typing is
  // committed. The drain lets whatever that queued finish before the caller checks.
  void Leave() {
    Dlg().GetTabs().SetFocus();
    Drain();
  }
};

// Asks the check directly, without the field, so each reason for a refusal is compared by its code
// and not by what a message box says.
TEST_F(PropertiesIdTest, ANewIdMustBeANameThatNoOtherElementHas) {
  VIVectorObject* pCircle = ById("c1");
  TComPtr<VIVectorObject> svg;
  pCircle->GetParent(svg);
  ASSERT_TRUE(svg);
  // The circle without an id is the last child of the svg element. It cannot be found by id, so it
  // is taken by position, and its type is asserted in case the drawing changes.
  VIVectorObject* pNoId = KChildAt(svg.Get(), svg->GetChildCount() - 1);
  ASSERT_NE(pNoId, nullptr);
  ASSERT_EQ(pNoId->GetTypeId(), kTypeCircle);
  // The element belongs to each case because its own id is no clash. C1 is accepted for the circle
  // that is already c1, while c1 is refused for the circle without an id. An empty text is
  // accepted too, as it means removal.
  struct SCase {
    VIVectorObject* pElement;
    const char* pszId;
    EIdRefusal expected;
  } const cases[] = {
      {pCircle, "1abc", EIdRefusal::kNotAName},
      {pCircle, "a b", EIdRefusal::kNotAName},
      {pCircle, "#a", EIdRefusal::kNotAName},
      {pCircle, "a/b", EIdRefusal::kNotAName},
      {pCircle, "xpointer(id(a1))", EIdRefusal::kNotAName},
      {pCircle, "-a", EIdRefusal::kNotAName},
      {pCircle, "lg", EIdRefusal::kInUse},    // in defs
      {pCircle, "deep", EIdRefusal::kInUse},  // in a group, another letter case
      {pCircle, "LG", EIdRefusal::kInUse},
      {pNoId, "c1", EIdRefusal::kInUse},
      {pCircle, "C1", EIdRefusal::kNone},  // its own id in another letter case
      {pCircle, "_a-1.b:c", EIdRefusal::kNone},
      {pCircle, "\xC3\xA9t\xC3\xA9", EIdRefusal::kNone},
      {pCircle, "", EIdRefusal::kNone},  // removes the id
      {pNoId, "lg2", EIdRefusal::kNone},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(KCheckNewId(m_pDoc->GetRoot(), c.pElement, c.pszId), c.expected) << c.pszId;
    // The message has to quote the text as it was typed: for deep it must contain "deep" in
    // quotes, not the spelling Deep of the element that holds the name. Accepted ids have no
    // message to look at.
    if (c.expected != EIdRefusal::kNone) {
      EXPECT_NE(KIdRefusalMessage(c.expected, c.pszId).find(std::string("\"") + c.pszId + "\""), std::string::npos)
          << "the message names " << c.pszId;
    }
  }
}

TEST_F(PropertiesIdTest, ARefusedIdIsToldAndPutBackWithoutAStep) {
  EXPECT_EQ(Field().GetWindowText(), "c1");
  // Taken once for the whole test: four refusals follow, and the count must be the same after the
  // last.
  const int nSteps = m_pDoc->GetHistory().GetCount();
  // Not a name: leaving the field, or Enter in it.
  m_host.ExpectMessageBox("\"1abc\" cannot be an ID", IDOK);
  // Both the pause and leaving the field are tried on this text, with a single box expected for
  // the two together.
  Type("1abc");
  Wait(1000);
  Leave();
  m_host.ExpectMessageBox("\"a b\" cannot be an ID", IDOK);
  Type("a b");  // pasted: a typed blank would have become "_"
  // Enter reaches this field as a character message, whereas the numeric fields below take it as a
  // key-down.
  Field().SendMessage(WM_CHAR, VK_RETURN, 1);
  Drain();
  EXPECT_EQ(Field().GetWindowText(), "c1");
  // A name in use, committed by the pause and by Enter.
  m_host.ExpectMessageBox("already has the ID \"DEEP\"", IDOK);
  // DEEP clashes with Deep inside the group. The pause alone is enough to commit and refuse it, so
  // the field is back at c1 without a change of focus.
  Type("DEEP");
  Wait(1000);
  EXPECT_EQ(Field().GetWindowText(), "c1");
  m_host.ExpectMessageBox("already has the ID \"lg\"", IDOK);
  Type("lg");
  Field().SendMessage(WM_CHAR, VK_RETURN, 1);
  Drain();
  Leave();
  // No expected box may be left over: each refusal was really told. Leaving the field after the
  // last Enter must not bring the text up again.
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
  EXPECT_EQ(Field().GetWindowText(), "c1");
  EXPECT_EQ(CVectorPropertyUtility().GetIdString(ById("c1")), "c1");
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps);
  // The unmodified flag is checked besides the count, as a write that bypassed the history would
  // show only here.
  EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(PropertiesIdTest, AValidIdIsOneStepAndTheReferencesFollowIt) {
  Select(ById("lg"));
  EXPECT_EQ(Field().GetWindowText(), "lg");
  const int nSteps = m_pDoc->GetHistory().GetCount();
  Type("Ramp");
  // Enter, leaving the field and a two-second wait are three occasions to commit the same text.
  // Only one of them may write, so the history grows by one.
  Field().SendMessage(WM_CHAR, VK_RETURN, 1);
  Drain();
  Leave();
  Wait(2000);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps + 1);
  EXPECT_NE(ById("Ramp"), nullptr);
  // The rectangle's fill was url(#lg). Renaming the gradient alone would leave that reference
  // pointing at nothing, so the saved text is searched for the new name.
  EXPECT_NE(SavedText().find("url(#Ramp)"), std::string::npos) << SavedText();
  // The letter case of its own id alone may change.
  Type("ramp");
  Leave();
  EXPECT_NE(ById("ramp"), nullptr);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps + 2);
  // Two renames were made, so two undos lead back to lg. The reference is part of the same steps
  // and returns with the id, without an undo of its own.
  m_pDoc->OnEditUndo();
  m_pDoc->OnEditUndo();
  EXPECT_NE(ById("lg"), nullptr);
  EXPECT_NE(SavedText().find("url(#lg)"), std::string::npos);
}

TEST_F(PropertiesPaletteTest, RectRadiiAreOptionalAndSizesRefuseNegativeLengths) {
  Select({"r1"});
  CPropLengthFieldsDlg* pPage = FieldsPage(kTypeRect);
  ASSERT_NE(pPage, nullptr);
  // r1 has no rx, and a missing optional attribute shows as an unchecked box.
  EXPECT_EQ(pPage->GetCheck(1820)->GetCheck(), BST_UNCHECKED);
  // The limit lies at 0: -5 is refused as text, before any write, while 0 is still a size.
  EXPECT_FALSE(pPage->GetEdit(1811)->IsValidText("-5"));
  EXPECT_TRUE(pPage->GetEdit(1811)->IsValidText("0"));
  // The length is put in the field first and the box checked after it; with 4 in the field r1 ends
  // up with an rx of 4. Unchecking removes the attribute rather than setting it to 0.
  pPage->GetEdit(1821)->SetLength(CKLength(4, kUnitNone));
  pPage->GetCheck(1820)->SetCheck(BST_CHECKED);
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1820, BN_CLICKED), 0);
  EXPECT_EQ(LengthOf("r1", kAttrRx), CKLength(4, kUnitNone));
  pPage->GetCheck(1820)->SetCheck(BST_UNCHECKED);
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1820, BN_CLICKED), 0);
  EXPECT_FALSE(Has("r1", kAttrRx));
}

TEST_F(PropertiesPaletteTest, TextPositionsShowTheWholeListAndAClearedListRemovesIt) {
  Select({"t1"});
  CPropLengthFieldsDlg* pPage = FieldsPage(kTypeText);
  ASSERT_NE(pPage, nullptr);
  CSVGLengthEdit* pX = pPage->GetEdit(1724);
  EXPECT_EQ(pX->GetWindowText(), "1 2 3");
  // Showing the list keeps no reference to its entries: the list holds the only one.
  auto list = KQueryPropertyValue<VIVectorListOfCoordinatesValue>(ById("t1")->FindProperty(kAttrX, kPropertyKindAll).Get());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    TComPtr<VIVectorCoordinateValue> entry;
    // Attach takes over the reference that GetAt hands out without adding another. The count is
    // therefore 2, and a page that had kept an entry while building the text 1 2 3 would make it
    // 3.
    entry.Attach(list->GetAt(i));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetReferenceCount(), 2) << "entry " << i;  // the list's and ours
  }
  pX->SetFocus();
  // An empty text stands for no attribute, so x disappears instead of being left as an empty list.
  pX->SetWindowText("");
  Wait(1000);
  EXPECT_FALSE(Has("t1", kAttrX));
}

// The shifts are lists of lengths: a typed list is applied whole, and a single value is a
// one-entry list.
TEST_F(PropertiesPaletteTest, TypedShiftListsAreAppliedWhole) {
  Select({"t1"});
  CPropLengthFieldsDlg* pPage = FieldsPage(kTypeText);
  ASSERT_NE(pPage, nullptr);
  // The third case writes to the dx field again after 0 4 4. Typing 3 must shorten the list to one
  // entry, not just replace its first number.
  const struct {
    UINT nEdit;
    const char* pszTyped;
    const char* pszSaved;
  } cases[] = {{1760, "0 4 4", "dx=\"0 4 4\""}, {1761, "2 6", "dy=\"2 6\""}, {1760, "3", "dx=\"3\""}};
  for (const auto& c : cases) {
    CSVGLengthEdit* pEdit = pPage->GetEdit(c.nEdit);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetFocus();
    pEdit->SetWindowText(c.pszTyped);
    Wait(1000);
    // The saved text is searched with both quotation marks, so dx="3 4 4" would not pass for
    // dx="3".
    EXPECT_NE(SavedText().find(c.pszSaved), std::string::npos) << c.pszTyped << " in " << SavedText();
  }
}

TEST_F(PropertiesPaletteTest, SubregionStartsFromTheFilterRegionDefaults) {
  CSubregionDlg dlg;
  ASSERT_TRUE(dlg.Create(27125, MainFrame()));
  // Confirmed with its fields untouched, the dialog must hand back the defaults it started with: a
  // region from -10% to 110%, since -10 + 120 = 110.
  dlg.OnOK();
  EXPECT_EQ(dlg.m_x, CKLength(-10, kUnitPercent));
  EXPECT_EQ(dlg.m_y, CKLength(-10, kUnitPercent));
  EXPECT_EQ(dlg.m_width, CKLength(120, kUnitPercent));
  EXPECT_EQ(dlg.m_height, CKLength(120, kUnitPercent));
  // A width may not be negative, although x and y themselves start at -10%.
  EXPECT_FALSE(dlg.m_widthEdit.IsValidText("-5%"));
}

}  // namespace

namespace {

// s1 has every timing attribute the page shows and s2 has none, which gives the shown values and
// the defaults. The size 12.7 shows what happens to a fraction in a whole-number field, and the
// two paths differ only in their line caps.
const char kTimed[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
    "<rect id=\"r\" width=\"10\" height=\"10\">"
    "<set id=\"s1\" attributeName=\"x\" to=\"5\" fill=\"freeze\" repeatCount=\"3\" dur=\"1500ms\" begin=\"2s; click\"/>"
    "<set id=\"s2\" attributeName=\"x\" to=\"5\"/>"
    "<animate id=\"a1\" attributeName=\"x\" from=\"0\" to=\"5\" dur=\"1s\" calcMode=\"paced\"/></rect>"
    "<text id=\"t10\" font-size=\"10\" font-family=\"serif\">a</text><text id=\"t20\" font-size=\"20\">b</text>"
    "<text id=\"t127\" font-size=\"12.7\">c</text>"
    "<path id=\"p1\" d=\"M0 0 L10 10\" stroke-linecap=\"round\"/><path id=\"p2\" d=\"M0 0 L10 10\" stroke-linecap=\"butt\"/>"
    "</svg>";

class PropertiesPagesTest : public PropertiesPaletteTest {
 protected:
  // Runs the start-up steps itself rather than the parent's SetUp, which would open the other
  // drawing. The application must be started before the file is opened, and the queue drained
  // before the new tab is asked for its document.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteFile("t.svg", kTimed).c_str()));
    Drain();
    m_pDoc = ViewOf(Tabs().back())->GetDocument();
    ASSERT_NE(m_pDoc, nullptr);
  }
  // Finds the page by element type, so callers select a set element before they ask for it.
  CPropSetDlg& SetPage() { return *dynamic_cast<CPropSetDlg*>(Dlg().GetPageOfType(kTypeSet)); }
  // Gives 0 for a missing attribute, -1 for one whose value is of neither kind, and otherwise the
  // value's own code. Note that fill on a set element is its animation fill mode and not a paint.
  int Code(const char* pszId, int nAttr) {
    TComPtr<VIVectorProperty> property = ById(pszId)->FindProperty(nAttr, kPropertyKindAll);
    if (auto v = KQueryPropertyValue<VIVectorAnimFillModeValue>(property.Get())) return v->GetValue();
    if (auto v = KQueryPropertyValue<VIVectorJoinTypeValue>(property.Get())) return v->GetValue();
    return property ? -1 : 0;
  }
  // Reports a click without changing the box, so a test sets the check state it wants first.
  static void Click(CWnd& page, UINT nID) { page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
};

TEST_F(PropertiesPagesTest, TheSetPageShowsFillRepeatDurAndBegin) {
  Select({"s1"});
  CPropSetDlg& page = SetPage();
  EXPECT_EQ(page.m_fillCheck.GetCheck(), BST_CHECKED);
  EXPECT_EQ(page.m_fillList.GetCurSel(), 0);  // freeze
  EXPECT_EQ(page.m_repeatList.GetWindowText(), "3");
  // The file says 1500ms; the field shows the same time as 1.5s.
  EXPECT_EQ(page.m_dur.GetWindowText(), "1.5s");
  // The begin list is "2s; click", but the field has room for its first time only. The event is
  // not shown, which is why a write must take care to keep it.
  EXPECT_EQ(page.m_begin.GetWindowText(), "2s");
  page.m_fillCheck.SetCheck(BST_UNCHECKED);
  Click(page, 3090);
  EXPECT_EQ(Code("s1", kAttrFill), 0);
  // Checking the box again does not bring freeze back: the page writes remove, whose code is 1.
  page.m_fillCheck.SetCheck(BST_CHECKED);
  Click(page, 3090);
  EXPECT_EQ(Code("s1", kAttrFill), 1);  // remove
  // Typing a begin time changes only the first time of the list.
  page.m_begin.SetFocus();
  page.m_begin.SetWindowText("4s");
  Wait(1000);
  auto list = KQueryPropertyValue<VIVectorBEValues>(ById("s1")->FindProperty(kAttrBegin, kPropertyKindAll).Get());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->GetTriggerList().size(), 2u);
  // A query leaves its pointer null when the trigger is of another kind. Asserting both pointers
  // therefore proves the order as well: the time is first and the event second.
  TComPtr<VIVectorOffsetValue> first;
  first.QueryFrom(list->GetTriggerList().front().Get());
  TComPtr<VIVectorEventValue> second;
  second.QueryFrom(list->GetTriggerList().back().Get());
  ASSERT_TRUE(first && second) << "the event stays after the typed time";
  EXPECT_DOUBLE_EQ(first->GetOffset().GetValueIn(kClockUnitSeconds), 4);
  EXPECT_EQ(second->GetEventCode(), KEventCodeOfName("click"));

  Select({"s2"});
  EXPECT_EQ(page.m_repeatList.GetWindowText(), "1");
  // The count 1 is a default on display, not a stored value, so its list stays disabled while the
  // attribute is missing.
  EXPECT_FALSE(page.m_repeatList.IsWindowEnabled());
  EXPECT_EQ(page.m_dur.GetWindowText(), "indefinite");
  EXPECT_EQ(page.m_begin.GetWindowText(), "0s") << "without a begin an animation begins at 0 s";
  // A begin typed where there is none becomes a begin list of that time.
  page.m_begin.SetFocus();
  page.m_begin.SetWindowText("3s");
  Wait(1000);
  // The list pointer is reused: s2 had no begin, so the write has to create the list, with the
  // typed time as its single entry.
  list = KQueryPropertyValue<VIVectorBEValues>(ById("s2")->FindProperty(kAttrBegin, kPropertyKindAll).Get());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetTriggerList().size(), 1u);
}

// A time field writes only what was typed into it, for the element it was typed for: passing
// through a field writes nothing, a text that is no clock value or a duration not above 0 is told
// and put back without a step, and typing that waits for its commit when another element is
// selected goes nowhere.
TEST_F(PropertiesPagesTest, TheTimeFieldsWriteOnlyWhatWasTypedForTheirElement) {
  auto leave = [&] {
    Dlg().GetTabs().SetFocus();
    Drain();
  };
  auto type = [&](CSVGTimeEdit& edit, const char* pszText) {
    edit.SetFocus();
    edit.SetWindowText(pszText);
  };
  Select({"s2"});
  CPropSetDlg& page = SetPage();
  // One count serves nearly the whole test. Passing through, refusals and dropped typing must all
  // leave it unchanged; only the last edit is meant to write.
  const int nSteps = m_pDoc->GetHistory().GetCount();
  // The fields show indefinite and 0s, which are defaults. Writing them on loss of focus would add
  // attributes that the user did not enter.
  for (CSVGTimeEdit* pEdit : {&page.m_dur, &page.m_begin}) {
    pEdit->SetFocus();
    leave();
  }
  EXPECT_FALSE(Has("s2", kAttrDur)) << "the dur shown as indefinite is not written";
  EXPECT_FALSE(Has("s2", kAttrBegin)) << "the begin shown as 0s is not written";
  // The field is given as a pointer to member, so the table can name a field of the page. The
  // cases mix both ways of committing, because a refusal must behave the same in each.
  const struct {
    CSVGTimeEdit CPropSetDlg::*pEdit;
    const char* pszTyped;
    const char* pszMessage;
    bool bLeave;  // committed by leaving the field, else by the pause
  } refused[] = {{&CPropSetDlg::m_dur, "0", "A duration must be more than 0", false},
                 {&CPropSetDlg::m_dur, "-1s", "A duration must be more than 0", true},
                 {&CPropSetDlg::m_dur, "-2s", "A duration must be more than 0", false},
                 {&CPropSetDlg::m_begin, "abc", "\"abc\" is no clock value", true},
                 {&CPropSetDlg::m_dur, "2x", "\"2x\" is no clock value", true}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.pszTyped);
    CSVGTimeEdit& edit = page.*c.pEdit;
    // What the field shows is kept before typing (indefinite for the dur, 0s for the begin), as it
    // is not in the drawing and could not be read back from there.
    const CString strShown = edit.GetWindowText();
    m_host.ExpectMessageBox(c.pszMessage, IDOK);
    type(edit, c.pszTyped);
    if (c.bLeave)
      leave();
    else
      Wait(1000);
    // Leaves the field once more even after the pause has committed. The refused text must be gone
    // by then, so this adds neither a box nor a step.
    leave();
    EXPECT_EQ(0u, m_host.GetMessageBoxesLeft()) << "the refusal is told";
    EXPECT_EQ(edit.GetWindowText(), strShown);
  }
  EXPECT_FALSE(Has("s2", kAttrDur));
  EXPECT_FALSE(Has("s2", kAttrBegin));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps);
  // Typing for s1 that waits for its commit when s2 is selected is dropped.
  Select({"s1"});
  // The page object is the same for s1 and s2. Typing still waiting when the selection changes
  // could therefore land on s2, which this part rules out: the field shows s2's 0s, and neither
  // the timer nor leaving the field writes.
  type(page.m_begin, "7s");
  Select({"s2"});
  EXPECT_EQ(page.m_begin.GetWindowText(), "0s");
  Wait(1000);
  leave();
  EXPECT_FALSE(Has("s2", kAttrBegin));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps);
  // A duration typed for the element shown is written.
  type(page.m_dur, "2.5s");
  leave();
  auto dur = KQueryPropertyValue<VIVectorOffsetValue>(ById("s2")->FindProperty(kAttrDur, kPropertyKindAll).Get());
  ASSERT_TRUE(dur);
  EXPECT_DOUBLE_EQ(dur->GetOffset().GetValueIn(kClockUnitSeconds), 2.5);
}

TEST_F(PropertiesPagesTest, CalcModeShowsEverySmilKeyword) {
  Select({"a1"});
  auto* pPage = dynamic_cast<CPropAnimateDlg*>(Dlg().GetShownPage());
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(pPage->m_calcModeCheck.GetCheck(), BST_CHECKED);
  CString strItem;
  // Reads the chosen entry's text instead of comparing an index, so the order of the keywords in
  // the list may change.
  pPage->m_calcModeList.GetLBText(pPage->m_calcModeList.GetCurSel(), strItem);
  EXPECT_EQ(strItem, "paced");
  EXPECT_EQ(pPage->m_additiveCheck.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(pPage->m_additiveList.IsWindowEnabled());
  // a1 has no additive attribute, so the box starts unchecked and its list disabled. Checking it
  // writes replace, code 1, although that is what SMIL assumes when the attribute is missing.
  pPage->m_additiveCheck.SetCheck(BST_CHECKED);
  Click(*pPage, 3091);
  auto additive = KQueryPropertyValue<VIVectorAnimAdditiveModeValue>(ById("a1")->FindProperty(kAttrAdditive, kPropertyKindAll).Get());
  ASSERT_TRUE(additive);
  EXPECT_EQ(additive->GetValue(), 1);  // replace, written explicitly
}

TEST_F(PropertiesPagesTest, FontAndMiterShowTheSelectionsAgreement) {
  Select({"t127"});
  Dlg().SelectTab(2);
  auto* pFont = dynamic_cast<CPropFontDlg*>(Dlg().GetShownPage());
  ASSERT_NE(pFont, nullptr);
  EXPECT_EQ(pFont->m_sizeCheck.GetCheck(), BST_CHECKED);
  // 12.7 is shown as 12: the fraction is cut off, where rounding would give 13.
  EXPECT_EQ(pFont->m_sizeEdit.GetValue(), 12);
  Select({"t10", "t20"});
  // The sizes 10 and 20 differ. The family is mixed for another reason: t10 names serif and t20
  // names none. The Font tab stays chosen, so the page pointer is still good after the new
  // selection.
  EXPECT_EQ(pFont->m_sizeCheck.GetCheck(), BST_INDETERMINATE);
  EXPECT_EQ(pFont->m_familyCheck.GetCheck(), BST_INDETERMINATE);

  Select({"p1", "p2"});
  Dlg().SelectTab(3);
  auto* pMiter = dynamic_cast<CPropMiterDlg2*>(Dlg().GetShownPage());
  ASSERT_NE(pMiter, nullptr);
  // Round and butt disagree, so the box is indeterminate, but the buttons still show one choice:
  // that of the first path.
  EXPECT_EQ(pMiter->m_capCheck.GetCheck(), BST_INDETERMINATE);
  EXPECT_EQ(pMiter->m_cap[1].GetCheck(), BST_CHECKED);  // Round, the first path's
  EXPECT_EQ(pMiter->m_cap[0].GetCheck(), BST_UNCHECKED);
  // Checking Join with Bevel pressed writes miter on both.
  pMiter->m_join[2].SetCheck(BST_CHECKED);
  pMiter->m_joinCheck.SetCheck(BST_CHECKED);
  Click(*pMiter, 1734);
  EXPECT_EQ(Code("p1", kAttrStrokeLinejoin), 1);
  EXPECT_EQ(Code("p2", kAttrStrokeLinejoin), 1);
  EXPECT_EQ(pMiter->m_join[0].GetCheck(), BST_CHECKED);
  EXPECT_EQ(pMiter->m_join[2].GetCheck(), BST_UNCHECKED);
}

// A size or miter limit typed and ended with Enter is written once: the commit timer of the
// typing ends with Enter, and no second step of the same value follows a second later.
TEST_F(PropertiesPagesTest, AValueEndedWithEnterIsWrittenOnce) {
  const struct {
    const char* pszId;
    int nTab;
    int nAttributeId;
  } cases[] = {{"t127", 2, kAttrFontSize}, {"p1", 3, kAttrStrokeMiterlimit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszId);
    Select({c.pszId});
    Dlg().SelectTab(c.nTab);
    // The tab decides which of the two casts succeeds, so exactly one numeric field is picked. A
    // null pointer afterwards means the expected page did not appear.
    CKNumEdit* pEdit = nullptr;
    if (auto* pFont = dynamic_cast<CPropFontDlg*>(Dlg().GetShownPage())) pEdit = &pFont->m_sizeEdit;
    if (auto* pMiter = dynamic_cast<CPropMiterDlg2*>(Dlg().GetShownPage())) pEdit = &pMiter->m_miterEdit;
    ASSERT_NE(pEdit, nullptr);
    const int nBefore = m_pDoc->GetHistory().GetCount();
    pEdit->GetField()->SetFocus();
    // Two texts in a row act like the keys 1 and 7. Neither may write by itself, so the 1 on the
    // way to 17 does not become a step.
    for (const char* pszTyped : {"1", "17"}) pEdit->GetField()->SetWindowText(pszTyped);
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore);
    pEdit->GetField()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1);
    // 1500 ms is well past the one-second commit, so a timer that Enter had left running would
    // fire here and write 17 a second time.
    m_host.AdvanceClock(1500);
    Drain();
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1) << "a second step of the same value";
    auto real = KQueryCurrentValue<VIVectorRealValue>(ById(c.pszId)->FindProperty(c.nAttributeId, kPropertyKindAll).Get());
    ASSERT_TRUE(real);
    EXPECT_EQ(real->GetValue(), 17);
  }
}

}  // namespace

namespace {

// Comments have no ids, so these two are reached by their position under the root: 0 is the first
// and 1 the second.
const char kNodes[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><!--first--><!--second--></svg>";

// The page takes a plain function pointer, which cannot capture anything. The answer therefore
// travels through this global and must be set before the button is pressed.
CString g_strAnswer;
// Fills in a text even though it cancels. A page that took the text without looking at the result
// would write "never" and be caught.
INT_PTR Cancelled(UINT, CString& strText) {
  strText = "never";
  return IDCANCEL;
}
INT_PTR Confirmed(UINT, CString& strText) {
  strText = g_strAnswer;
  return IDOK;
}

class PropertiesTextTest : public PropertiesPaletteTest {
 protected:
  // Goes through the start-up steps itself, because the parent's SetUp would open a different
  // drawing.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteFile("n.svg", kNodes).c_str()));
    Drain();
    m_pDoc = ViewOf(Tabs().back())->GetDocument();
    ASSERT_NE(m_pDoc, nullptr);
  }
  VIVectorObject* Comment(int nIndex) { return KChildAt(m_pDoc->GetRoot(), nIndex); }
  // A missing text gives "(none)", which keeps it apart from a comment that exists but is empty.
  CString TextOf(VIVectorObject* pNode) {
    auto value = KQueryPropertyValue<VIVectorStringValue>(pNode->FindProperty(kAttrComment, kPropertyKindAll).Get());
    return value ? value->GetString() : CString("(none)");
  }
};

TEST_F(PropertiesTextTest, MoreEditsTheFirstCommentOnlyWhenConfirmed) {
  ASSERT_EQ(Comment(0)->GetTypeId(), kTypeComment);
  // The elements are appended directly since Select works by id. The palette is therefore
  // refreshed by hand once both are in the selection.
  m_pDoc->GetSelection()->AppendChild(Comment(0));
  m_pDoc->GetSelection()->AppendChild(Comment(1));
  Dlg().Refresh();
  auto* pPage = dynamic_cast<CPropNodeTextDlg*>(Dlg().GetShownPage());
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(pPage->m_edit.GetWindowText(), "first");
  const int nBefore = m_pDoc->GetHistory().GetCount();
  // Replacing the page's function lets the button run its whole path without a modal dialog that
  // would wait for a user.
  pPage->m_pfnRunTextArea = &Cancelled;
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(3282, BN_CLICKED), 0);
  EXPECT_EQ(pPage->m_edit.GetWindowText(), "first");
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore);
  g_strAnswer = "line one\nline two";
  pPage->m_pfnRunTextArea = &Confirmed;
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(3282, BN_CLICKED), 0);
  // The line break survives the write. Both comments are selected, but More edits the one whose
  // text is shown, so the second keeps its text and one step is made.
  EXPECT_EQ(TextOf(Comment(0)), "line one\nline two");
  EXPECT_EQ(TextOf(Comment(1)), "second");
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1);
}

TEST_F(PropertiesTextTest, TheTextAreaTakesItsCaptionAndReturnsItsText) {
  // Title 0 selects the general caption, 10001 the one for comments.
  for (const auto& [nTitle, pszCaption] : {std::pair<UINT, const char*>{0, "Text Area"}, {10001, "Comment Text"}}) {
    CTextAreaDlg dlg(nTitle, nullptr);
    // The text is given before the window exists, so the dialog has to hold it and fill its editor
    // on creation.
    dlg.SetText("abc");
    ASSERT_TRUE(dlg.Create(359, MainFrame()));
    EXPECT_EQ(dlg.GetWindowText(), pszCaption);
    EXPECT_EQ(dlg.GetEditor().GetWindowText(), "abc");
    dlg.GetEditor().SetWindowText("changed");
    // The OK command is what moves the editor's text into the dialog. GetText then gives the new
    // text rather than the abc it was set to.
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dlg.GetText(), "changed");
    dlg.DestroyWindow();
  }
}

// The Fill and Stroke tab, the gradient pages and the stop page: what they show of the selection
// and the commands their controls write.

const char kPaintDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
    "<rect id=\"a\" width=\"30\" height=\"20\" fill=\"#ff0000\" fill-opacity=\"0.5\"/>"
    "<rect id=\"b\" x=\"40\" width=\"30\" height=\"20\" fill=\"#0000ff\" stroke-opacity=\"0.3\"/>"
    "<linearGradient id=\"lg\"><stop id=\"s1\" offset=\"0.25\" style=\"stop-color:#00ff00\"/>"
    "<stop id=\"s2\" offset=\"100%\" stop-color=\"#000000\"/></linearGradient>"
    "<linearGradient id=\"lg2\"><stop offset=\"0\"/></linearGradient>"
    "<radialGradient id=\"rg\"><stop offset=\"0\"/></radialGradient></svg>";

class FillStrokePageTest : public PropertiesPaletteTest {
 protected:
  // The parent's drawing is opened first and this one second, so two documents are open. m_pDoc
  // has to be moved to the newest tab, as the helpers look things up through it.
  void SetUp() override {
    PropertiesPaletteTest::SetUp();
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteFile("f.svg", kPaintDrawing).c_str()));
    Drain();
    m_pDoc = ViewOf(Tabs().back())->GetDocument();
    ASSERT_NE(m_pDoc, nullptr);
  }
  // Opens the tab with a real click, so something must be selected before the call: without a
  // selection the tab is disabled. The page is then fetched by tab, and the result is null if none
  // was made.
  CPropFillStrokeDlg* FillPage() {
    ClickTab(1);
    auto* pRecord = Dlg().GetPageForTab(1);
    return pRecord ? dynamic_cast<CPropFillStrokeDlg*>(pRecord->pPage.get()) : nullptr;
  }
  TComPtr<VIVectorProperty> Prop(const char* pszId, int nAttr) { return ById(pszId)->FindProperty(nAttr, kPropertyKindAll); }
  // Gives -1 for a missing or non-numeric value. No opacity written here is negative, so the mark
  // cannot be confused with one.
  double Number(const char* pszId, int nAttr) {
    auto value = KQueryPropertyValue<VIVectorRealValue>(Prop(pszId, nAttr).Get());
    return value ? value->GetValue() : -1;
  }
  // The colour of a paint, or -1.
  long PaintColor(const char* pszId, int nAttr) {
    // A paint may be a colour, a gradient or a keyword, and only a colour survives the query.
    // Black is 0 and red is 255 as RGB values, so -1 remains free to mean no colour.
    auto paint = KQueryPropertyValue<VIVectorPaintStyleValue>(Prop(pszId, nAttr).Get());
    TComPtr<VIVectorColorValue> color;
    if (paint) color.QueryFrom(paint->GetPaint());
    return color ? static_cast<long>(color->GetColor()) : -1;
  }
  // Types the text into a numeric edit and ends it with Enter, as keys do.
  void Type(CKNumEdit& edit, const char* pszText) {
    // Enter commits the text at once, so callers can check the drawing without moving the clock.
    edit.GetField()->SetWindowText(pszText);
    edit.GetField()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  }
  int History() { return m_pDoc->GetHistory().GetCount(); }
  // A real press and release just inside the box makes it change its own state. The other
  // fixture's Click only sends the notification and leaves the state to the test.
  void Click(CButton& check) { CInputScript(m_host).LDown(&check, 2, 2).LUp(&check, 2, 2).Run(); }
};

TEST_F(FillStrokePageTest, MixedFillsShowIndeterminateAndTheBoxRemovesThenWritesBoth) {
  Select({"a", "b"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  // The fills are red and blue. The box shows the disagreement, while the picker shows the first
  // element's red.
  EXPECT_EQ(BST_INDETERMINATE, pPage->m_fillCheck.GetCheck());
  EXPECT_EQ(kPaintSolid, pPage->m_fillPicker.GetStyle());
  EXPECT_EQ(RGB(255, 0, 0), pPage->m_fillPicker.GetSolidColor());
  const int nBefore = History();
  // From the indeterminate state a click goes to unchecked, and so removes the fill of both
  // elements in one step.
  Click(pPage->m_fillCheck);
  EXPECT_EQ(BST_UNCHECKED, pPage->m_fillCheck.GetCheck());
  EXPECT_FALSE(Prop("a", kAttrFill));
  EXPECT_FALSE(Prop("b", kAttrFill));
  EXPECT_EQ(nBefore + 1, History());
  // Checking writes what the picker still shows. Both become red: b's earlier blue is not
  // remembered by the page and would come back only through undo.
  Click(pPage->m_fillCheck);
  EXPECT_EQ(BST_CHECKED, pPage->m_fillCheck.GetCheck());
  EXPECT_EQ(RGB(255, 0, 0), PaintColor("a", kAttrFill));
  EXPECT_EQ(RGB(255, 0, 0), PaintColor("b", kAttrFill));
  EXPECT_EQ(nBefore + 2, History());
}

TEST_F(FillStrokePageTest, ShowsOpacitiesAsPercentAndThePickerWritesNone) {
  Select({"a"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(BST_CHECKED, pPage->m_fillOpacityCheck.GetCheck());
  // The stored 0.5 is shown as 50; the fields work in whole percent and the drawing in fractions
  // of 1.
  EXPECT_EQ(50, pPage->m_fillOpacityEdit.GetValue());
  EXPECT_EQ(BST_UNCHECKED, pPage->m_strokeCheck.GetCheck());
  // The menu's answer is arranged before the button is pressed, because the menu opens and is
  // answered within the press.
  m_host.ExpectPopupMenu(kPaintNone);
  pPage->m_fillPicker.GetArrowButton().SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(KQueryPropertyValue<VIVectorNoneValue>(Prop("a", kAttrFill).Get()));
  // Inherit from the stroke's menu checks the box.
  m_host.ExpectPopupMenu(kPaintInherit);
  pPage->m_strokePicker.GetArrowButton().SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(BST_CHECKED, pPage->m_strokeCheck.GetCheck());
  EXPECT_TRUE(KQueryPropertyValue<VIVectorInheritValue>(Prop("a", kAttrStroke).Get()));
}

TEST_F(FillStrokePageTest, LinkedOpacitiesWriteAndRemoveBothInOneCommand) {
  Select({"a", "b"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  // Unlinked, a stroke-opacity write leaves the fill's alone.
  Type(pPage->m_strokeOpacityEdit, "60");
  EXPECT_DOUBLE_EQ(0.6, Number("a", kAttrStrokeOpacity));
  EXPECT_DOUBLE_EQ(0.5, Number("a", kAttrFillOpacity));
  // Linking writes the fill's value to both; unlinking writes nothing.
  Type(pPage->m_fillOpacityEdit, "70");
  Click(pPage->m_linkCheck);
  ASSERT_TRUE(pPage->IsOpacityLinked());
  EXPECT_DOUBLE_EQ(0.7, Number("b", kAttrStrokeOpacity));
  Click(pPage->m_linkCheck);
  // With the link off again, 20 reaches the stroke alone and b's fill keeps 0.7, which shows that
  // unlinking really separates the two.
  Type(pPage->m_strokeOpacityEdit, "20");
  EXPECT_DOUBLE_EQ(0.2, Number("b", kAttrStrokeOpacity));
  EXPECT_DOUBLE_EQ(0.7, Number("b", kAttrFillOpacity));
  Click(pPage->m_linkCheck);

  // Typing into either field must have the same effect while linked, so one case goes through
  // each. Two attributes on two elements make four writes, and they count as one step.
  const struct {
    const char* pszName;
    bool bStroke;  // typed into the stroke edit, else the fill edit
    const char* pszTyped;
    double dBoth;
  } cases[] = {{"fill 40", false, "40", 0.4}, {"stroke 25", true, "25", 0.25}};
  for (const auto& c : cases) {
    const int nBefore = History();
    Type(c.bStroke ? pPage->m_strokeOpacityEdit : pPage->m_fillOpacityEdit, c.pszTyped);
    EXPECT_EQ(nBefore + 1, History()) << c.pszName;
    for (const char* pszId : {"a", "b"}) {
      EXPECT_DOUBLE_EQ(c.dBoth, Number(pszId, kAttrFillOpacity)) << c.pszName;
      EXPECT_DOUBLE_EQ(c.dBoth, Number(pszId, kAttrStrokeOpacity)) << c.pszName;
    }
  }
  // Undoes the stroke 25 case as a whole: both attributes go back to the 0.4 of the case before,
  // not just the one typed into.
  m_pDoc->OnEditUndo();
  EXPECT_DOUBLE_EQ(0.4, Number("a", kAttrFillOpacity));
  EXPECT_DOUBLE_EQ(0.4, Number("b", kAttrStrokeOpacity));

  // The undo changed the drawing behind the page, so the fields are loaded again before the next
  // typing.
  Dlg().Refresh();
  Type(pPage->m_fillOpacityEdit, "35");
  const int nBefore = History();
  // Unchecking one linked box removes the fill and the stroke opacity from both elements in one
  // step.
  Click(pPage->m_fillOpacityCheck);
  EXPECT_EQ(BST_UNCHECKED, pPage->m_fillOpacityCheck.GetCheck());
  EXPECT_EQ(nBefore + 1, History());
  for (const char* pszId : {"a", "b"}) {
    EXPECT_FALSE(Prop(pszId, kAttrFillOpacity));
    EXPECT_FALSE(Prop(pszId, kAttrStrokeOpacity));
  }
  // The number stays in the stroke field although its attribute is gone; it is the 35 typed into
  // the linked fill field.
  EXPECT_EQ(35, pPage->m_strokeOpacityEdit.GetValue());
}

// A value typed key by key into an opacity field is one step, written once it is committed:
// by Enter, by the second after the last key, or by leaving the field; no later commit of the
// same typing follows.
TEST_F(FillStrokePageTest, ATypedOpacityIsOneStepWhicheverWayItEnds) {
  Select({"a"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  const struct {
    const char* pszName;
    CKNumEdit* pEdit;
    int nAttributeId;
    int nEnd;  // 0 Enter, 1 the wait, 2 leaving the field
  } cases[] = {{"fill by Enter", &pPage->m_fillOpacityEdit, kAttrFillOpacity, 0},
               {"stroke by the wait", &pPage->m_strokeOpacityEdit, kAttrStrokeOpacity, 1},
               {"overall by leaving", &pPage->m_opacityEdit, kAttrOpacity, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const int nBefore = History();
    // The rectangle has a fill opacity of 0.5 but neither of the other two, for which this is -1.
    // Undo then has to remove the attribute again, not set it to some default.
    const double dBefore = Number("a", c.nAttributeId);
    c.pEdit->GetField()->SetFocus();
    // The texts 6 and 60 act like two keys. A write for each would leave 0.06 as a step of its
    // own.
    for (const char* pszTyped : {"6", "60"}) c.pEdit->GetField()->SetWindowText(pszTyped);
    EXPECT_EQ(History(), nBefore) << "typing alone writes nothing";
    // The case ended by the wait takes neither branch and relies on the clock below. The clock
    // runs for the other two as well, to show that no late commit follows Enter or leaving.
    if (c.nEnd == 0) c.pEdit->GetField()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    if (c.nEnd == 2) Dlg().GetTabs().SetFocus();
    m_host.AdvanceClock(1500);
    Drain();
    EXPECT_DOUBLE_EQ(Number("a", c.nAttributeId), 0.6);
    EXPECT_EQ(History(), nBefore + 1);
    m_pDoc->OnEditUndo();
    EXPECT_DOUBLE_EQ(Number("a", c.nAttributeId), dBefore);
    // The step is put back so that the next case starts from a history without an undone step at
    // its end.
    m_pDoc->OnEditRedo();
  }
}

// A value the selection holds already changes nothing, and makes no step: the drawing stays
// unmodified. One element lacking it is written.
TEST_F(FillStrokePageTest, AValueTheSelectionHoldsAlreadyIsNoStep) {
  Select({"a"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  const int nBefore = History();
  // The flag is compared with its earlier value along with the count, since either of them could
  // change without the other.
  const bool bModified = m_pDoc->IsModified();
  // Typed back to the value shown: the field reports the typing.
  pPage->m_fillOpacityEdit.GetField()->SetWindowText("5");
  Type(pPage->m_fillOpacityEdit, "50");
  EXPECT_EQ(History(), nBefore);
  EXPECT_EQ(m_pDoc->IsModified(), bModified);
  // Now b lacks the value that a already has. One element needing the write is enough for it to go
  // ahead, as one step.
  Select({"a", "b"});
  pPage->m_fillOpacityEdit.GetField()->SetWindowText("5");
  Type(pPage->m_fillOpacityEdit, "50");
  EXPECT_EQ(History(), nBefore + 1);
  EXPECT_DOUBLE_EQ(Number("b", kAttrFillOpacity), 0.5);
}

// A gradient shown in the fill picker is written as a copy placed in defs; writing it again
// to another shape refers to that copy rather than placing a second one.
TEST_F(FillStrokePageTest, AGradientFillGoesIntoDefsOnceAsACopy) {
  Select({"a"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  // A library gradient, in no drawing.
  CVectorPropertyUtility util;
  // The gradient is built by hand with one stop and has no parent or id, so whatever place and
  // name it has later come from the page.
  TComPtr<VIVectorObject> gradient, stop;
  CreateVectorObject(gradient, kTypeLinearGradient);
  CreateVectorObject(stop, kTypeStop);
  ASSERT_TRUE(gradient && stop);
  TComPtr<VIVectorValue> offset;
  // The helper makes a whole property, but a stop is given an attribute by id and value, so the
  // value is taken out of it first.
  util.MakeLengthProperty(kAttrOffset, CKLength(0, kUnitNone))->GetValue(offset);
  util.AddPropertyValue(stop.Get(), kAttrOffset, offset.Get());
  gradient->AppendChild(stop.Get());
  TComPtr<VIVectorProperty> paint = util.MakePaintServerProperty(kAttrFill, gradient.Get());
  TComPtr<VIVectorValue> value;
  paint->GetValue(value);
  // Puts the gradient into the picker without telling the page. The write comes later, with the
  // style-changed message the picker would send.
  pPage->m_fillPicker.SetFromValue(value.Get());
  ASSERT_EQ(kPaintGradient, pPage->m_fillPicker.GetStyle());
  // Walks the whole tree, so a copy placed outside defs would be counted too. The walk is a
  // std::function because a lambda cannot call itself by name. Only linear gradients count: the
  // drawing starts with two.
  auto countGradients = [&] {
    int n = 0;
    std::function<void(VIVectorObject*)> walk = [&](VIVectorObject* pElement) {
      if (pElement->GetTypeId() == kTypeLinearGradient) ++n;
      for (int i = 0; i < pElement->GetChildCount(); ++i) walk(KChildAt(pElement, i));
    };
    walk(m_pDoc->GetRoot());
    return n;
  };
  const int nBefore = countGradients();
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1701, PSCN_STYLECHANGED), reinterpret_cast<LPARAM>(&pPage->m_fillPicker));
  // Gives the element a fill refers to, or null when the fill is missing or is a colour or
  // keyword. Comparing these pointers tells one shared gradient from two equal ones.
  auto referred = [&](const char* pszId) -> VIVectorObject* {
    auto fill = KQueryPropertyValue<VIVectorPaintStyleValue>(Prop(pszId, kAttrFill).Get());
    TComPtr<VIVectorObject> server;
    if (fill) server.QueryFrom(fill->GetPaint());
    return server.Get();
  };
  VIVectorObject* pServer = referred("a");
  ASSERT_NE(pServer, nullptr);
  // The fill must not point at the library's own object, or later edits in the drawing would
  // change the library too.
  EXPECT_NE(pServer, gradient.Get());
  TComPtr<VIVectorObject> parent;
  pServer->GetParent(parent);
  ASSERT_TRUE(parent);
  EXPECT_EQ(kTypeDefs, parent->GetTypeId());
  // The copied gradient came without an id, but a reference by url needs one, so the copy is given
  // the id "gradient".
  EXPECT_EQ("gradient", std::string(util.GetIdString(pServer)));
  EXPECT_EQ(nBefore + 1, countGradients());
  Select({"b"});
  pPage->m_fillPicker.SetFromValue(value.Get());
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1701, PSCN_STYLECHANGED), reinterpret_cast<LPARAM>(&pPage->m_fillPicker));
  // The second write makes no third copy: the number of gradients stays one above the start, and b
  // refers to the very element a does.
  EXPECT_EQ(nBefore + 1, countGradients());
  EXPECT_EQ(pServer, referred("b"));
}

TEST_F(FillStrokePageTest, AnElementRefusingStrokeDisablesThePage) {
  Select({"a"});
  CPropFillStrokeDlg* pPage = FillPage();
  ASSERT_NE(pPage, nullptr);
  EXPECT_TRUE(pPage->m_fillPicker.IsWindowEnabled());
  EXPECT_TRUE(pPage->m_opacityEdit.IsWindowEnabled());
  // The gradient refuses stroke. One such element disables the page for the whole selection,
  // including the fill controls, and although the rectangle is selected first.
  Select({"a", "lg"});
  pPage->EnableControls();
  for (CWnd* pWnd : std::initializer_list<CWnd*>{&pPage->m_fillCheck, &pPage->m_fillPicker, &pPage->m_strokePicker,
                                                 &pPage->m_linkCheck, &pPage->m_widthEdit, &pPage->m_opacityEdit,
                                                 &pPage->m_strokeOpacityEdit})
    EXPECT_FALSE(pWnd->IsWindowEnabled()) << pWnd->GetDlgCtrlID();
}

// Gradient pages
// =============================================================================================

std::string FieldText(CPropGradientDlg& page, UINT nID) { return std::string(page.GetEdit(nID)->GetWindowText()); }

TEST_F(FillStrokePageTest, GradientPagesShowDefaultsAndWriteOneStep) {
  Select({"rg"});
  auto* pRadial = dynamic_cast<CPropGradientDlg*>(Dlg().GetPageOfType(kTypeRadialGradient));
  ASSERT_NE(pRadial, nullptr);
  // This gradient has no geometry of its own, so the five fields show the SVG defaults: centre and
  // radius are 50%, and the focus follows the centre.
  for (UINT nID : {1815u, 1817u, 1819u, 3203u, 3204u}) EXPECT_EQ("50%", FieldText(*pRadial, nID)) << nID;
  Select({"lg2"});
  auto* pLinear = dynamic_cast<CPropGradientDlg*>(Dlg().GetPageOfType(kTypeLinearGradient));
  ASSERT_NE(pLinear, nullptr);
  // The defaults describe a line from left to right: a single field, the x of its end, is 100% and
  // the other three are 0%.
  EXPECT_EQ("0%", FieldText(*pLinear, 1825));
  EXPECT_EQ("0%", FieldText(*pLinear, 1829));
  EXPECT_EQ("100%", FieldText(*pLinear, 1827));
  EXPECT_EQ("0%", FieldText(*pLinear, 1831));
  const int nBefore = History();
  pLinear->GetEdit(1825)->SetFocus();
  pLinear->GetEdit(1825)->SetWindowText("20%");
  Wait(1000);
  auto x1 = KQueryPropertyValue<VIVectorCoordinateValue>(Prop("lg2", kAttrX1).Get());
  ASSERT_TRUE(x1);
  CKLength length;
  x1->GetLength(length);
  // Typing 20% stores the number 20 with the percent unit, not 0.2.
  EXPECT_EQ(20, length.Value());
  EXPECT_EQ(kUnitPercent, length.Unit());
  EXPECT_EQ(nBefore + 1, History());
  m_pDoc->OnEditUndo();
  // x1 was missing before, so undo removes it again; a leftover 0% would look the same on the page
  // but not in the file.
  EXPECT_FALSE(Prop("lg2", kAttrX1));
}

TEST_F(FillStrokePageTest, TheStopBarFollowsTheGradientAndRemovesAStopAsOneStep) {
  Select({"lg"});
  auto* pPage = dynamic_cast<CPropGradientDlg*>(Dlg().GetPageOfType(kTypeLinearGradient));
  ASSERT_NE(pPage, nullptr);
  ASSERT_TRUE(pPage->m_bar.IsInitialized());
  // The bar works on the gradient element of the drawing itself, which the pointer comparison
  // shows, and has to be moved to the next one when the selection changes.
  EXPECT_EQ(ById("lg"), pPage->m_bar.GetGradient().Get());
  EXPECT_EQ(2u, pPage->m_bar.GetStops().size());
  EXPECT_TRUE(pPage->m_removeButton.IsWindowEnabled());
  Select({"lg2"});
  EXPECT_EQ(ById("lg2"), pPage->m_bar.GetGradient().Get());
  EXPECT_EQ(1u, pPage->m_bar.GetStops().size());
  Select({"lg"});
  // Stops count from 0, so this chooses s2. The button removes the stop chosen in the bar, which
  // has to be set after the gradient has been selected again.
  pPage->m_bar.SetSelectedStop(1);
  const int nBefore = History();
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(3306, BN_CLICKED), reinterpret_cast<LPARAM>(&pPage->m_removeButton));
  EXPECT_EQ(nBefore + 1, History());
  // Commands are numbered from 0, so the newest one sits at the count less 1.
  EXPECT_EQ("Remove Gradient Stop", m_pDoc->GetHistory().GetCommand(History() - 1)->GetName());
  EXPECT_EQ(1, ById("lg")->GetChildCount());
  m_pDoc->OnEditUndo();
  EXPECT_EQ(2, ById("lg")->GetChildCount());
  // The undo brings back the stop together with its id, so it can be found as s2 again.
  EXPECT_NE(ById("s2"), nullptr);
}

TEST_F(FillStrokePageTest, TheStopPageShowsPercentAndWritesEachField) {
  Select({"s1"});
  auto* pPage = dynamic_cast<CPropGradientStopDlg*>(Dlg().GetPageOfType(kTypeStop));
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(25, pPage->m_offsetEdit.GetValue());  // a plain 0.25
  EXPECT_EQ(kPaintSolid, pPage->m_colorPicker.GetStyle());
  // This stop's colour is given in its style rather than as an attribute, and the page finds it
  // all the same.
  EXPECT_EQ(RGB(0, 255, 0), pPage->m_colorPicker.GetSolidColor());
  // The offset was a plain 0.25, but typing 40 writes 40 with the percent unit. The opacity below
  // is different: 50 is stored as the plain number 0.5.
  Type(pPage->m_offsetEdit, "40");
  auto offset = KQueryPropertyValue<VIVectorLengthValue>(Prop("s1", kAttrOffset).Get());
  ASSERT_TRUE(offset);
  EXPECT_EQ(40, offset->GetValue());
  EXPECT_EQ(kUnitPercent, offset->GetUnit());
  Type(pPage->m_opacityEdit, "50");
  EXPECT_DOUBLE_EQ(0.5, Number("s1", kAttrStopOpacity));
  m_host.ExpectPopupMenu(kPaintInherit);
  pPage->m_colorPicker.GetArrowButton().SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(KQueryPropertyValue<VIVectorInheritValue>(Prop("s1", kAttrStopColor).Get()));
  Select({"s2"});
  // An offset written as 100% shows 100, just as the plain 0.25 showed 25, so both spellings end
  // up on the same scale.
  EXPECT_EQ(100, pPage->m_offsetEdit.GetValue());
  EXPECT_EQ(RGB(0, 0, 0), pPage->m_colorPicker.GetSolidColor());
}

}  // namespace

TEST(PropertyToolTips, TheTextAfterTheLastNewlineCutAtACharacterBoundary) {
  // The text is 81 bytes long: 78 letters, two bytes for the accented one, and the last. A cut
  // after 79 bytes would keep half of the accented letter, so the result has to stop at 78.
  static const std::string strLong = std::string(78, 'a') + "\xC3\xA9" + "b";  // the two-byte letter straddles byte 79
  const SStringEntry rows[] = {{64101, "Status text\nTip"}, {64102, "\nWhole"}, {64103, strLong.c_str()}};
  KRegisterStrings(rows, 3);
  EXPECT_EQ(KPropertyToolTipText(64101), "Tip");
  // A newline at the very start has no status text before it, so the string is returned whole,
  // newline included.
  EXPECT_EQ(KPropertyToolTipText(64102), "\nWhole");
  EXPECT_EQ(KPropertyToolTipText(64103), std::string(78, 'a'));
  // An id with no registered string gives an empty tip instead of an error.
  EXPECT_EQ(KPropertyToolTipText(64199), "");
}

}  // namespace PropertiesPaletteTest_cpp
