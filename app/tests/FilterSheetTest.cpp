// The filter editor's property sheet over a working filter: the accessors that read and write
// a primitive's attributes as the editor's commands, the combo boxes' drop heights, the pages a
// primitive gets and where the sheet opens.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "CommandTestSupport.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/filtereditor/FeCommands.h"
#include "app/res/AppStrings.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace FilterSheetTest_cpp {

namespace {

using P = CFePropertyPage;

class FilterSheetTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(KRegisterAppStrings());
    m_app.SetProfileStore(&m_profile);
    KResetMessageQueue();
  }
  void TearDown() override {
    m_pEditor.reset();
    KResetMessageQueue();
    CommandTest::TearDown();
  }
  // An editor over the filter of a rect "r" holding the primitives.
  void Open(const std::string& strPrimitives) {
    Load(Svg("<defs><filter id=\"f\">" + strPrimitives +
             "</filter></defs><rect id=\"r\" width=\"50\" height=\"40\" fill=\"blue\" filter=\"url(#f)\"/>"));
    m_pEditor = std::make_unique<CFeEditorDoc>();
    TComPtr<VIVectorObject> element = ById("r");
    ASSERT_TRUE(element);
    m_pEditor->Load(element.Get(), m_pDoc.get());
  }
  // The working filter's child.
  VIVectorObject* Primitive(int i) {
    TComPtr<VIVectorObject> child;
    m_pEditor->GetWorkingFilter()->GetChildAt(child, i);
    return child.Get();
  }
  int History() { return m_pEditor->GetHistory().GetCount(); }
  // Opens the sheet of the working filter's child; null when it has no pages.
  CPrimitiveSheet* Sheet(int i) {
    m_pEditor->OpenProperties(Primitive(i));
    return CFeEditorDoc::GetPropertySheet();
  }
  // The sheet's page n, shown (made on its first show).
  template <class TPage>
  TPage* Page(int n) {
    CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
    if (!pSheet || !pSheet->SetActivePage(n)) return nullptr;
    return dynamic_cast<TPage*>(pSheet->GetPage(n));
  }
  static std::vector<std::string> Tabs(CPrimitiveSheet* pSheet) {
    std::vector<std::string> tabs;
    for (int n = 0; pSheet && n < pSheet->GetPageCount(); ++n) tabs.push_back(pSheet->GetPage(n)->GetCaption());
    return tabs;
  }
  // The user types the text into the numeric field (all of it replaced), then pauses: a second
  // later the field commits it.
  static void Type(CKNumEdit& edit, const char* pszText) {
    const int n = static_cast<int>(std::strlen(pszText));
    edit.GetField()->OnUserText(pszText, n, n);
    edit.SendMessage(WM_TIMER, kDelayedCommitTimerId, 0);
  }
  static void Choose(CWnd& page, UINT nID, int nIndex) { dynamic_cast<CComboBox*>(page.GetDlgItem(nID))->OnUserSelect(nIndex); }
  static void Click(CWnd& page, UINT nID, bool bCheck) {
    page.CheckDlgButton(static_cast<int>(nID), bCheck ? BST_CHECKED : BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
  }
  static int Selected(CWnd& page, UINT nID) { return dynamic_cast<CComboBox*>(page.GetDlgItem(nID))->GetCurSel(); }
  static bool Enabled(CWnd& wnd) { return wnd.IsWindowEnabled() != FALSE; }
  static std::vector<double> List(VIVectorObject* p, int nAttr) {
    std::vector<double> out;
    if (TComPtr<VIVectorListOfNumbersValue> list = P::GetPrimitiveNumberListProperty(p, nAttr))
      for (int n = 0; n < list->GetCount(); ++n) out.push_back(list->GetAt(n));
    return out;
  }
  static TComPtr<VIVectorObject> Light(VIVectorObject* p) { return CFeLightSourcePPG::FindLight(p); }
  double Real(VIVectorObject* p, int nAttr, double dAbsent = -999) {
    double d = dAbsent;
    P::GetPrimitiveRealProperty(p, nAttr, d);
    return d;
  }

  CSettingsStore m_profile;
  CWinApp m_app;
  CHeadlessHost m_ui;
  std::unique_ptr<CFeEditorDoc> m_pEditor;
};

// The writers record one command for a change and none for the value that is there; lists and
// keywords record even when equal; without a history nothing is written.
TEST_F(FilterSheetTest, WritersRecordOnlyChangesExceptListsAndKeywords) {
  Open("<feComposite operator=\"arithmetic\" k1=\"0.5\" k3=\"-1\" result=\"c\"/>"
       "<feGaussianBlur stdDeviation=\"2\" result=\"b\"/><feBlend mode=\"screen\" result=\"m\"/>");
  VIVectorObject* pComposite = Primitive(0);
  VIVectorObject* pBlur = Primitive(1);
  VIVectorObject* pBlend = Primitive(2);
  P::s_pHistory = &m_pEditor->GetHistory();
  const struct {
    std::function<int()> write;
    int nRecorded;
    const char* pszWhat;
  } cases[] = {
      {[&] { return P::SetPrimitiveRealProperty(pComposite, kAttrK1, 0.5); }, 0, "k1 as it is"},
      {[&] { return P::SetPrimitiveRealProperty(pComposite, kAttrK1, 0.25); }, 1, "k1 changed"},
      {[&] { return P::SetPrimitiveRealProperty(pComposite, kAttrK2, 0); }, 1, "k2 absent"},
      {[&] { return P::SetPrimitiveNumberListProperty(pBlur, kAttrStdDeviation, {2}); }, 1, "the same list"},
      {[&] { return P::SetPrimitiveKeywordProperty(pBlend, kAttrMode, CVectorFeBlendModeValue::kTypeId, 2); }, 1,
       "the same keyword"},
      {[&] { return P::SetPrimitiveIntProperty(pComposite, kAttrK4, 3); }, 1, "an integer"},
      {[&] { return P::SetPrimitiveIntProperty(pComposite, kAttrK4, 3); }, 0, "that integer again"},
      {[&] { return P::SetPrimitiveColorProperty(pBlend, kAttrFloodColor, 0x0000FF); }, 1, "a colour"},
      {[&] { return P::SetPrimitiveColorProperty(pBlend, kAttrFloodColor, 0x0000FF); }, 0, "that colour again"},
  };
  for (const auto& c : cases) {
    const int nBefore = History();
    EXPECT_EQ(c.nRecorded, c.write()) << c.pszWhat;
    EXPECT_EQ(nBefore + c.nRecorded, History()) << c.pszWhat;
  }
  EXPECT_EQ(0.25, Real(pComposite, kAttrK1));
  EXPECT_EQ(-1, Real(pComposite, kAttrK3));
  int nCode = -1;
  ASSERT_TRUE(P::GetPrimitiveKeywordProperty(pBlend, kAttrMode, nCode));
  EXPECT_EQ(2, nCode);
  EXPECT_TRUE(m_pEditor->IsModified());

  // Each command is one undo step, back to the document's value.
  m_pEditor->OnEditUndo();  // the colour
  m_pEditor->OnEditUndo();  // the integer
  m_pEditor->OnEditUndo();  // the keyword
  m_pEditor->OnEditUndo();  // the list
  m_pEditor->OnEditUndo();  // k2
  EXPECT_EQ(-999, Real(pComposite, kAttrK2));
  m_pEditor->OnEditUndo();
  EXPECT_EQ(0.5, Real(pComposite, kAttrK1));

  P::s_pHistory = nullptr;
  const int nBefore = History();
  EXPECT_EQ(0, P::SetPrimitiveRealProperty(pComposite, kAttrK1, 0.75));
  EXPECT_EQ(0.5, Real(pComposite, kAttrK1));
  EXPECT_EQ(nBefore, History());
}

TEST_F(FilterSheetTest, ReadersLeaveTheDefaultWhenTheAttributeIsMissing) {
  Open("<feOffset dx=\"3.5\" result=\"o\"/><feTurbulence numOctaves=\"4\" result=\"t\"/>");
  double d = 7;
  EXPECT_FALSE(P::GetPrimitiveRealProperty(Primitive(0), kAttrDy, d));
  EXPECT_EQ(7, d);
  EXPECT_TRUE(P::GetPrimitiveRealProperty(Primitive(0), kAttrDx, d));
  EXPECT_EQ(3.5, d);
  int n = 9;
  EXPECT_TRUE(P::GetPrimitiveIntProperty(Primitive(1), kAttrNumOctaves, n));
  EXPECT_EQ(4, n);
  EXPECT_TRUE(P::GetPrimitiveIntProperty(Primitive(0), kAttrDx, n));
  EXPECT_EQ(3, n);
  COLORREF colour = 0x123456;
  EXPECT_FALSE(P::GetPrimitiveColorProperty(Primitive(1), kAttrLightingColor, colour));
  EXPECT_EQ(0x123456u, colour);
  EXPECT_FALSE(P::GetPrimitiveNumberListProperty(Primitive(1), kAttrBaseFrequency));
  EXPECT_FALSE(P::GetPrimitiveRealProperty(nullptr, kAttrDx, d));
}

// A combo box drops down to show its items up to ten, and scrolls beyond.
TEST_F(FilterSheetTest, CombosDropToShowTheirItemsUpToTen) {
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, RECT{0, 0, 400, 300}, 1, "", EPeerKind::kTopLevel));
  const struct {
    int nItems, nDropItems;
  } cases[] = {{0, 2}, {2, 3}, {10, 11}, {25, 11}};
  std::vector<std::unique_ptr<CComboBox>> combos;
  for (const auto& c : cases) {
    combos.push_back(std::make_unique<CComboBox>());
    ASSERT_TRUE(combos.back()->Create(CBS_DROPDOWNLIST, RECT{10, 10, 110, 200}, &owner, 100 + c.nItems));
    for (int i = 0; i < c.nItems; ++i) combos.back()->AddString(std::to_string(i).c_str());
  }
  P::FitChildCombos(&owner);
  for (size_t n = 0; n < combos.size(); ++n) {
    RECT rc;
    combos[n]->GetWindowRect(&rc);
    EXPECT_EQ(P::ComboFieldHeight() + cases[n].nDropItems * P::ComboItemHeight(), rc.bottom - rc.top) << cases[n].nItems;
    EXPECT_EQ(10, rc.top);
    EXPECT_EQ(100, rc.right - rc.left);
  }
  owner.DestroyWindow();
}


// The tabs a primitive gets: a lighting primitive its light first; merge nodes and lights none.
TEST_F(FilterSheetTest, APrimitiveGetsThePagesOfItsType) {
  Open("<feDiffuseLighting result=\"d\"><feDistantLight/></feDiffuseLighting>"
       "<feSpecularLighting result=\"s\"><fePointLight/></feSpecularLighting>"
       "<feMerge result=\"m\"><feMergeNode in=\"d\"/></feMerge><feBlend result=\"b\"/><feTile result=\"t\"/>");
  const struct {
    int nChild;
    std::vector<std::string> tabs;
  } cases[] = {{0, {"Light Source", "Diffuse Lighting"}}, {1, {"Light Source", "Specular Lighting"}}, {2, {"Merge"}},
               {3, {"Blend"}}, {4, {"Tile"}}};
  for (const auto& c : cases) {
    CPrimitiveSheet* pSheet = Sheet(c.nChild);
    ASSERT_NE(pSheet, nullptr) << c.nChild;
    EXPECT_EQ(c.tabs, Tabs(pSheet)) << c.nChild;
    EXPECT_TRUE(pSheet->IsWindowVisible()) << c.nChild;
    EXPECT_EQ(1, pSheet->m_bLive);
  }
  const int nBefore = History();
  for (VIVectorObject* pChildless : {Primitive(0), Primitive(2)}) {
    TComPtr<VIVectorObject> light;
    pChildless->GetChildAt(light, 0);  // the distant light, the merge node
    m_pEditor->OpenProperties(light.Get());
    EXPECT_EQ(nullptr, CFeEditorDoc::GetPropertySheet());
  }
  EXPECT_EQ(nBefore, History());  // showing pages records nothing
}

// A field commits as it is typed: the shown value records nothing, a new one one command; a
// refresh records nothing; after Undo a shown page shows the restored value and a page not
// shown yet loads it when opened.
TEST_F(FilterSheetTest, TypingRecordsChangesAndUndoRefreshesThePages) {
  Open("<feDiffuseLighting surfaceScale=\"2\" result=\"d\"><feSpotLight x=\"10.6\" limitingConeAngle=\"120\"/>"
       "</feDiffuseLighting>");
  ASSERT_TRUE(Sheet(0));
  auto* pLight = Page<CFeLightSourcePPG>(0);
  ASSERT_TRUE(pLight);
  EXPECT_EQ(10, pLight->m_x.GetValue());
  EXPECT_EQ(90, pLight->m_cone.GetDValue());
  EXPECT_EQ(kFeLightSpot, Selected(*pLight, 1104));
  EXPECT_EQ(0, History());

  Type(pLight->m_y, "0");  // as shown
  EXPECT_EQ(0, History());
  Type(pLight->m_y, "2");
  Type(pLight->m_y, "25");
  EXPECT_EQ(2, History());
  TComPtr<VIVectorObject> light = Light(Primitive(0));
  EXPECT_EQ(25, Real(light.Get(), kAttrY));
  // Only the field typed in is written: x keeps 10.6, the cone 120.
  EXPECT_EQ(10.6, Real(light.Get(), kAttrX));
  EXPECT_EQ(120, Real(light.Get(), kAttrLimitingConeAngle));

  CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
  pSheet->RefreshPages();
  EXPECT_EQ(2, History());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(2, pLight->m_y.GetValue());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(0, pLight->m_y.GetValue());
  EXPECT_EQ(-999, Real(light.Get(), kAttrY));

  // The diffuse page was never shown: it loads the value the document has when opened.
  auto* pDiffuse = dynamic_cast<CFeDiffuseLightingPPG*>(pSheet->GetPage(1));
  ASSERT_TRUE(pDiffuse);
  EXPECT_EQ(nullptr, pDiffuse->m_hWnd);
  P::SetPrimitiveRealProperty(Primitive(0), kAttrSurfaceScale, 3.5);
  ASSERT_EQ(pDiffuse, Page<CFeDiffuseLightingPPG>(1));
  EXPECT_EQ(3.5, pDiffuse->GetEdit(2103)->GetDValue());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(2, pDiffuse->GetEdit(2103)->GetDValue());
}

// A typed number is one step when it commits, never one per key: the keys of 0.25 change
// nothing, leaving the field writes 0.25 once, and Undo brings back the old value. Typing not
// committed yet is taken back by the field itself (Ctrl+Z), with nothing recorded; a spin step
// is one step; closing the sheet commits what waits.
TEST_F(FilterSheetTest, ATypedNumberIsOneStepWhenItCommits) {
  Open("<feFlood flood-opacity=\"0.5\" result=\"f\"/>");
  ASSERT_TRUE(Sheet(0));
  auto* pPage = Page<CFeFloodPPG>(0);
  ASSERT_TRUE(pPage);
  CEdit* pField = pPage->m_opacity.GetField();
  pField->SetFocus();
  for (const char* pszText : {"0", "0.", "0.2", "0.25"}) {
    const int n = static_cast<int>(std::strlen(pszText));
    pField->OnUserText(pszText, n, n);
    EXPECT_EQ(0.5, Real(Primitive(0), kAttrFloodOpacity)) << pszText;
  }
  EXPECT_EQ(0, History());
  SetFocus(nullptr);  // the field commits as it loses the keyboard
  EXPECT_EQ(1, History());
  EXPECT_EQ(0.25, Real(Primitive(0), kAttrFloodOpacity));
  EXPECT_EQ("0.250", pField->GetWindowText());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(0.5, Real(Primitive(0), kAttrFloodOpacity));
  EXPECT_EQ("0.500", pField->GetWindowText());

  pField->SetFocus();
  pField->OnUserText("0.7", 3, 3);
  ASSERT_TRUE(pField->SendMessage(EM_CANUNDO));
  pField->SendMessage(EM_UNDO);
  EXPECT_EQ("0.500", pField->GetWindowText());
  EXPECT_FALSE(pField->SendMessage(EM_CANUNDO));
  SetFocus(nullptr);
  EXPECT_EQ(0.5, Real(Primitive(0), kAttrFloodOpacity));
  EXPECT_EQ(1, History());  // the undone step waits for redo

  pPage->m_opacity.Step(-1);
  EXPECT_EQ(0, Real(Primitive(0), kAttrFloodOpacity));
  EXPECT_EQ(1, History());
  EXPECT_EQ(0, m_pEditor->GetHistory().GetCurrentIndex());

  // Typing that waits for its commit as the sheet closes is committed, not lost.
  pField->SetFocus();
  pField->OnUserText("0.3", 3, 3);
  m_pEditor->OpenProperties(nullptr);
  EXPECT_EQ(0.3, Real(Primitive(0), kAttrFloodOpacity));
  EXPECT_EQ(2, History());
}

// With the keyboard in the sheet, Undo stops at the selection that opened it (undone, it would
// close the sheet under the keys); from the diagram it takes the selection back.
TEST_F(FilterSheetTest, UndoInTheSheetStopsAtItsSelection) {
  Open("<feFlood flood-opacity=\"0.5\" result=\"f\"/>");
  auto* pSelect = new CFeCmdSelect(&m_pEditor->GetCommandContext());
  pSelect->SetNewSelection(Primitive(0), nullptr, -1);
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pSelect));
  auto* pPage = Page<CFeFloodPPG>(0);
  ASSERT_TRUE(pPage);
  Type(pPage->m_opacity, "0.25");
  pPage->m_opacity.GetField()->SetFocus();
  ASSERT_EQ(2, History());
  ASSERT_TRUE(m_pEditor->CanUndo());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(0.5, Real(Primitive(0), kAttrFloodOpacity));
  EXPECT_FALSE(m_pEditor->CanUndo());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(CFePropertyPage::s_pPrimitive, Primitive(0));
  ASSERT_TRUE(CFeEditorDoc::GetPropertySheet());
  EXPECT_EQ(0, m_pEditor->GetHistory().GetCurrentIndex());

  SetFocus(nullptr);
  ASSERT_TRUE(m_pEditor->CanUndo());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(nullptr, CFeEditorDoc::GetPropertySheet());
}

TEST_F(FilterSheetTest, CompositeCoefficientsFollowTheOperatorAndKeepUntypedValues) {
  Open("<feComposite operator=\"arithmetic\" k1=\"0.5\" k3=\"-1\" result=\"c\"/>");
  ASSERT_TRUE(Sheet(0));
  auto* pPage = Page<CFeCompositePPG>(0);
  ASSERT_TRUE(pPage);
  EXPECT_EQ(5, Selected(*pPage, 2092));
  for (CKNumEdit& k : pPage->m_k) EXPECT_TRUE(Enabled(k));
  EXPECT_EQ(0, pPage->m_k[2].GetDValue());  // -1 clamped for display

  Type(pPage->m_k[0], "0.25");
  EXPECT_EQ(0.25, Real(Primitive(0), kAttrK1));
  EXPECT_FALSE(pPage->IsModified());  // the sheet applied the change at once
  EXPECT_EQ(-1, Real(Primitive(0), kAttrK3));
  EXPECT_EQ(-999, Real(Primitive(0), kAttrK2));
  Type(pPage->m_k[1], "1");
  EXPECT_EQ(1, Real(Primitive(0), kAttrK2));
  EXPECT_EQ(-1, Real(Primitive(0), kAttrK3));

  const int nBefore = History();
  Choose(*pPage, 2092, 0);  // Over
  EXPECT_EQ(nBefore + 1, History());
  int nCode = -1;
  P::GetPrimitiveKeywordProperty(Primitive(0), kAttrOperator, nCode);
  EXPECT_EQ(0, nCode);
  for (CKNumEdit& k : pPage->m_k) EXPECT_FALSE(Enabled(k));
}

// The two-number pages: a single number shows in both fields with Y off; unchecking One Value
// writes the pair, real numbers for blur and turbulence, whole ones shown for radii.
TEST_F(FilterSheetTest, TwoNumberListsShowOneOrTwoAndWriteThePair) {
  Open("<feGaussianBlur stdDeviation=\"2\" result=\"b\"/><feTurbulence baseFrequency=\"0.05\" result=\"t\"/>"
       "<feMorphology radius=\"2.7\" result=\"m\"/><feGaussianBlur stdDeviation=\"3 4\" result=\"b2\"/>");
  // The click turns One Value over.
  const struct {
    int nChild, nAttr;
    double dX, dY;
    bool bOne;
    std::vector<double> clicked;
  } cases[] = {{0, kAttrStdDeviation, 2, 2, true, {2, 2}},
               {1, kAttrBaseFrequency, 0.05, 0.05, true, {0.05, 0.05}},
               {2, kAttrRadius, 2, 2, true, {2, 2}},
               {3, kAttrStdDeviation, 3, 4, false, {3}}};
  const UINT kChecks[] = {1131, 1133, 1132, 1131};
  for (const auto& c : cases) {
    ASSERT_TRUE(Sheet(c.nChild));
    auto* pPage = Page<CFePairPage>(0);
    ASSERT_TRUE(pPage) << c.nChild;
    EXPECT_EQ(c.dX, pPage->m_x.GetDValue()) << c.nChild;
    EXPECT_EQ(c.dY, pPage->m_y.GetDValue()) << c.nChild;
    EXPECT_EQ(!c.bOne, Enabled(pPage->m_y)) << c.nChild;
    EXPECT_EQ(c.bOne ? BST_CHECKED : BST_UNCHECKED, pPage->IsDlgButtonChecked(static_cast<int>(kChecks[c.nChild]))) << c.nChild;
    const int nBefore = History();
    Click(*pPage, kChecks[c.nChild], !c.bOne);
    EXPECT_EQ(nBefore + 1, History()) << c.nChild;  // a list records even when equal
    EXPECT_EQ(c.clicked, List(Primitive(c.nChild), c.nAttr)) << c.nChild;
    EXPECT_EQ(c.bOne, Enabled(pPage->m_y)) << c.nChild;
  }
}

TEST_F(FilterSheetTest, TurbulenceWritesOnlyTheFieldsTypedIn) {
  Open("<feTurbulence baseFrequency=\"1.5\" numOctaves=\"20\" result=\"t\"/>");
  ASSERT_TRUE(Sheet(0));
  auto* pPage = Page<CFeTurbulencePPG>(0);
  ASSERT_TRUE(pPage);
  EXPECT_EQ(1, Selected(*pPage, 2018));  // Turbulence when type is missing
  EXPECT_EQ(1, Selected(*pPage, 2022));  // No Stitch
  EXPECT_EQ(10, pPage->m_octaves.GetValue());
  Type(pPage->m_seed, "7");
  EXPECT_EQ(7, Real(Primitive(0), kAttrSeed));
  int nOctaves = 0;
  P::GetPrimitiveIntProperty(Primitive(0), kAttrNumOctaves, nOctaves);
  EXPECT_EQ(20, nOctaves);
  EXPECT_EQ(std::vector<double>{1.5}, List(Primitive(0), kAttrBaseFrequency));
  Type(pPage->m_octaves, "3");
  P::GetPrimitiveIntProperty(Primitive(0), kAttrNumOctaves, nOctaves);
  EXPECT_EQ(3, nOctaves);
  EXPECT_EQ(std::vector<double>{1.5}, List(Primitive(0), kAttrBaseFrequency));
}

TEST_F(FilterSheetTest, OffsetShowsWholeNumbersAndImageRecordsTheCommittedReference) {
  Open("<feOffset dx=\"3.5\" result=\"o\"/><feImage xlink:href=\"#r\" result=\"i\"/>");
  ASSERT_TRUE(Sheet(0));
  auto* pOffset = Page<CFeOffsetPPG>(0);
  ASSERT_TRUE(pOffset);
  EXPECT_EQ(3, pOffset->m_dx.GetValue());
  EXPECT_EQ(0, History());
  Type(pOffset->m_dx, "4");
  EXPECT_EQ(4, Real(Primitive(0), kAttrDx));
  EXPECT_EQ(1, History());

  ASSERT_TRUE(Sheet(1));
  auto* pImage = Page<CFeImagePPG>(0);
  ASSERT_TRUE(pImage);
  CEdit* pEdit = &pImage->m_href;
  const std::string strName = "a.png";
  for (size_t n = 1; n <= strName.size(); ++n) pEdit->OnUserText(strName.substr(0, n), static_cast<int>(n), static_cast<int>(n));
  EXPECT_EQ(1, History());  // nothing before the commit
  pEdit->SendMessage(WM_TIMER, kDelayedCommitTimerId, 0);
  EXPECT_EQ(2, History());
  TComPtr<VIVectorURIValue> uri;
  uri.Attach(static_cast<VIVectorURIValue*>(P::GetPrimitiveValue(Primitive(1), kAttrXlinkHref, VIVectorURIValue::kInterfaceId)));
  ASSERT_TRUE(uri);
  EXPECT_EQ("a.png", uri->GetText());
}

TEST_F(FilterSheetTest, SpecularDefaultsRecordNothingWhenTypedAgain) {
  Open("<feSpecularLighting result=\"s\"><feDistantLight/></feSpecularLighting>");
  ASSERT_TRUE(Sheet(0));
  auto* pPage = Page<CFeSpecularLightingPPG>(1);
  ASSERT_TRUE(pPage);
  EXPECT_EQ(0xFFFFFFu, pPage->m_colour.GetData());
  for (UINT nID : {2103u, 2012u, 2011u}) {
    ASSERT_TRUE(pPage->GetEdit(nID));
    EXPECT_EQ(1, pPage->GetEdit(nID)->GetDValue());
    Type(*pPage->GetEdit(nID), "1.0");
    EXPECT_EQ(0, History());
  }
  Type(*pPage->GetEdit(2011), "20");
  EXPECT_EQ(20, Real(Primitive(0), kAttrSpecularExponent));
  EXPECT_EQ(-999, Real(Primitive(0), kAttrSurfaceScale));
}

// Switching the light's kind records the replacement, then every field of the new kind; undo
// takes them back one at a time, to the light that was there.
TEST_F(FilterSheetTest, ALightKindSwitchReplacesTheLightAndWritesEveryField) {
  Open("<feDiffuseLighting result=\"d\"><fePointLight x=\"5\" y=\"6\" z=\"7\"/></feDiffuseLighting>");
  ASSERT_TRUE(Sheet(0));
  auto* pPage = Page<CFeLightSourcePPG>(0);
  ASSERT_TRUE(pPage);
  TComPtr<VIVectorObject> point = Light(Primitive(0));
  ASSERT_EQ(kTypeFePointLight, point->GetTypeId());
  EXPECT_TRUE(Enabled(pPage->m_x));
  EXPECT_FALSE(Enabled(pPage->m_cone));
  EXPECT_FALSE(Enabled(pPage->m_azimuth));

  Choose(*pPage, 1104, kFeLightSpot);
  EXPECT_EQ(9, History());
  TComPtr<VIVectorObject> spot = Light(Primitive(0));
  ASSERT_EQ(kTypeFeSpotLight, spot->GetTypeId());
  const struct {
    int nAttr;
    double dValue;
  } written[] = {{kAttrX, 5}, {kAttrY, 6}, {kAttrZ, 7}, {kAttrPointsAtX, 0}, {kAttrPointsAtY, 0},
                 {kAttrPointsAtZ, 0}, {kAttrSpecularExponent, 1}, {kAttrLimitingConeAngle, 90}};
  for (const auto& w : written) EXPECT_EQ(w.dValue, Real(spot.Get(), w.nAttr, -1)) << w.nAttr;
  EXPECT_TRUE(Enabled(pPage->m_cone));

  m_pEditor->OnEditUndo();
  EXPECT_EQ(-1, Real(spot.Get(), kAttrZ, -1));  // the last write first
  EXPECT_EQ(kTypeFeSpotLight, Light(Primitive(0))->GetTypeId());
  for (int n = 0; n < 8; ++n) m_pEditor->OnEditUndo();
  EXPECT_EQ(point.Get(), Light(Primitive(0)).Get());
  EXPECT_EQ(kFeLightPoint, Selected(*pPage, 1104));
  EXPECT_EQ(5, pPage->m_x.GetValue());
}

// A selected primitive shows its sheet, a selected link hides it, an empty selection closes it.
TEST_F(FilterSheetTest, TheSelectionOpensHidesAndClosesTheSheet) {
  Open("<feFlood result=\"f\"/><feOffset in=\"f\" result=\"o\"/>");
  m_pEditor->NotifySelection(Primitive(1), nullptr, -1);
  CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
  ASSERT_TRUE(pSheet);
  EXPECT_EQ(std::vector<std::string>{"Offset"}, Tabs(pSheet));
  m_pEditor->NotifySelection(Primitive(0), Primitive(1), 0);
  ASSERT_EQ(pSheet, CFeEditorDoc::GetPropertySheet());
  EXPECT_FALSE(pSheet->IsWindowVisible());
  m_pEditor->NotifySelection(Primitive(0), nullptr, -1);
  ASSERT_TRUE(CFeEditorDoc::GetPropertySheet());
  EXPECT_EQ(std::vector<std::string>{"Flood"}, Tabs(CFeEditorDoc::GetPropertySheet()));
  m_pEditor->NotifySelection(nullptr, nullptr, -1);
  EXPECT_EQ(nullptr, CFeEditorDoc::GetPropertySheet());
}

// Closing the sheet keeps its place; the next one opens there.
TEST_F(FilterSheetTest, TheSheetReopensWhereItWasClosed) {
  Open("<feFlood result=\"f\"/>");
  CPrimitiveSheet* pSheet = Sheet(0);
  ASSERT_TRUE(pSheet);
  RECT rc;
  pSheet->GetWindowRect(&rc);
  pSheet->MoveWindow(RECT{rc.left + 37, rc.top + 21, rc.right + 37, rc.bottom + 21});
  m_pEditor->OpenProperties(nullptr);
  EXPECT_EQ(nullptr, CFeEditorDoc::GetPropertySheet());
  EXPECT_EQ(rc.left + 37, m_profile.GetProfileInt(kFePropertiesSection, "PosLeft", -1));
  pSheet = Sheet(0);
  ASSERT_TRUE(pSheet);
  RECT rcAgain;
  pSheet->GetWindowRect(&rcAgain);
  EXPECT_EQ(rc.left + 37, rcAgain.left);
  EXPECT_EQ(rc.top + 21, rcAgain.top);
}

}  // namespace

}  // namespace FilterSheetTest_cpp
