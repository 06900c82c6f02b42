// The properties palette over an open drawing: reading an attribute over the selection,
// writing it as one undoable command, which page each selection shows, and the pages'
// fields.
#include <string>

#include "AppFixture.h"
#include "app/controls/SVGValueEdits.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CPropPages.h"
#include "app/palettes/CTextAreaDlg.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"

namespace {

const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
    "<circle id=\"c1\" cx=\"50\" cy=\"50\" r=\"10\"/><circle id=\"c2\" r=\"20\" opacity=\"0.5\"/>"
    "<rect id=\"r1\" width=\"30\" height=\"20\" opacity=\"0.5\" visibility=\"hidden\"/><g id=\"g1\"/>"
    "<text id=\"t1\" x=\"1 2 3\">abc</text><circle id=\"c3\" r=\"5mm\"/>"
    "<linearGradient id=\"lg\"/></svg>";

class PropertiesPaletteTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteFile("p.svg", kDrawing).c_str()));
    Drain();
    m_pDoc = ViewOf(Tabs().back())->GetDocument();
    ASSERT_NE(m_pDoc, nullptr);
  }
  CPropertiesDlg& Dlg() { return MainFrame()->GetPropertiesBar()->GetPropertiesDlg(); }
  VIVectorObject* ById(const std::string& strId, VIVectorObject* pFrom = nullptr) {
    if (!pFrom) pFrom = m_pDoc->GetRoot();
    CVectorPropertyUtility utility;
    if (utility.GetIdString(pFrom) == strId) return pFrom;
    for (int i = 0; i < pFrom->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pFrom->GetChildAt(child, i);
      if (VIVectorObject* pFound = child ? ById(strId, child.Get()) : nullptr) return pFound;
    }
    return nullptr;
  }
  void Select(std::initializer_list<const char*> ids) {
    m_pDoc->GetSelection()->RemoveAllChildren();
    for (const char* pszId : ids) m_pDoc->GetSelection()->AppendChild(ById(pszId));
    Dlg().Refresh();
  }
  bool Has(const char* pszId, int nAttr) { return ById(pszId)->FindProperty(nAttr, kPropertyKindAll).Get() != nullptr; }
  CKLength LengthOf(const char* pszId, int nAttr) {
    CKLength length(-1, -1);
    if (auto value = KQueryPropertyValue<VIVectorLengthValue>(ById(pszId)->FindProperty(nAttr, kPropertyKindAll).Get()))
      value->GetLength(length);
    return length;
  }
  void Wait(DWORD dwMs) {
    m_host.AdvanceClock(dwMs);
    Drain();
  }
  void ClickTab(int nTab) {
    RECT rc{};
    ASSERT_TRUE(Dlg().GetTabs().GetItemRect(nTab, &rc));
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    CInputScript(m_host).LDown(&Dlg().GetTabs(), x, y).LUp(&Dlg().GetTabs(), x, y).Run();
  }
  CPropLengthFieldsDlg* FieldsPage(int nType) { return dynamic_cast<CPropLengthFieldsDlg*>(Dlg().GetPageOfType(nType)); }
  CSorvaleDoc* m_pDoc = nullptr;
};

TEST_F(PropertiesPaletteTest, ReadingGivesTheFirstHolderAndWhetherTheSelectionAgrees) {
  CPropGenericDlg shared0;  // an element page
  CPropCommonPropertiesDlg shared;
  Select({"c1", "c2"});
  SPropertyState state;
  shared.GetSelectionProperty(kAttrR, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 2);
  EXPECT_EQ(state.property.Get(), ById("c1")->FindProperty(kAttrR, kPropertyKindAll).Get());
  shared0.GetSelectionProperty(kAttrR, kPropertyKindAttribute, state);
  EXPECT_EQ(state.nState, 1);
  Select({"c1", "c2", "r1"});  // only the second and third have opacity, equal
  shared.GetSelectionProperty(kAttrOpacity, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 2);
  EXPECT_EQ(state.property.Get(), ById("c2")->FindProperty(kAttrOpacity, kPropertyKindAll).Get());
  Select({"c2", "r1"});
  shared.GetSelectionProperty(kAttrOpacity, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 1);
  Select({});
  shared.GetSelectionProperty(kAttrOpacity, kPropertyKindAll, state);
  EXPECT_EQ(state.nState, 0);
  EXPECT_FALSE(shared.RemoveSelectionProperty(kAttrOpacity, kPropertyKindAll));
}

TEST_F(PropertiesPaletteTest, VisibilityIsOneCommandOverTheSelectionAndUndoRestoresIt) {
  Select({"r1", "c1"});
  auto* pStrip = dynamic_cast<CPropCommonPropertiesDlg*>(Dlg().GetVisibilityStrip());
  ASSERT_NE(pStrip, nullptr);
  EXPECT_EQ(pStrip->m_check.GetCheck(), BST_INDETERMINATE);  // hidden, and absent
  const int nBefore = m_pDoc->GetHistory().GetCount();
  pStrip->m_combo.SetCurSel(0);
  pStrip->SendMessage(WM_COMMAND, MAKEWPARAM(1843, CBN_SELENDOK), 0);
  EXPECT_EQ(pStrip->m_check.GetCheck(), BST_CHECKED);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1);
  EXPECT_TRUE(Has("c1", kAttrVisibility));
  pStrip->m_check.SetCheck(BST_UNCHECKED);
  pStrip->SendMessage(WM_COMMAND, MAKEWPARAM(1842, BN_CLICKED), 0);
  EXPECT_FALSE(Has("c1", kAttrVisibility));
  EXPECT_FALSE(Has("r1", kAttrVisibility));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 2);
  m_pDoc->OnEditUndo();
  EXPECT_TRUE(Has("c1", kAttrVisibility));
  EXPECT_TRUE(Has("r1", kAttrVisibility));
}

TEST_F(PropertiesPaletteTest, ASharedWriteSkipsRefusingElementsWithoutTouchingTheSelection) {
  Select({"lg", "c1"});
  CPropCommonPropertiesDlg page;
  const int nBefore = m_pDoc->GetHistory().GetCount();
  EXPECT_TRUE(page.SetSelectionProperty(page.MakeRealProperty(kAttrStrokeMiterlimit, 7).Get(), kPropertyKindAll));
  EXPECT_TRUE(Has("c1", kAttrStrokeMiterlimit));
  EXPECT_FALSE(Has("lg", kAttrStrokeMiterlimit));
  EXPECT_EQ(m_pDoc->GetSelection()->GetChildCount(), 2);
  Select({"lg"});
  EXPECT_FALSE(page.SetSelectionProperty(page.MakeRealProperty(kAttrStrokeMiterlimit, 7).Get(), kPropertyKindAll));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nBefore + 1);
  EXPECT_EQ(m_pDoc->GetSelection()->GetChildCount(), 1);
}

TEST_F(PropertiesPaletteTest, TheAttributesTabFollowsTheFirstSelectedElementsType) {
  Select({"c1"});
  EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(kTypeCircle));
  EXPECT_TRUE(Dlg().GetIdStrip()->IsWindowVisible());
  Select({"r1"});
  EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(kTypeRect));
  Select({"c1", "r1"});
  EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(kTypeCircle));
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
  ClickTab(3);
  EXPECT_EQ(Dlg().GetTabs().GetCurSel(), 0);
  Select({"c1"});
  ClickTab(3);
  EXPECT_EQ(Dlg().GetTabs().GetCurSel(), 3);
  EXPECT_NE(dynamic_cast<CPropMiterDlg2*>(Dlg().GetShownPage()), nullptr);
}

TEST_F(PropertiesPaletteTest, AZoomHintRefreshesNothingAndAPresentationTimeHintRefreshes) {
  Select({"c1"});
  const int nRefreshes = Dlg().GetRefreshCount();
  BroadcastZoomChange(nullptr, 2.0);
  EXPECT_EQ(Dlg().GetRefreshCount(), nRefreshes);
  BroadcastPresTimeChange(m_pDoc, 1.0);
  EXPECT_EQ(Dlg().GetRefreshCount(), nRefreshes + 1);
}

TEST_F(PropertiesPaletteTest, CircleRadiusShowsItsUnitAndATypedLengthIsWrittenASecondLater) {
  Select({"c3"});
  CPropLengthFieldsDlg* pPage = FieldsPage(kTypeCircle);
  ASSERT_NE(pPage, nullptr);
  CSVGLengthEdit* pR = pPage->GetEdit(1819);
  EXPECT_EQ(pR->GetWindowText(), "5mm");
  pR->SetFocus();
  pR->SetWindowText("2cm");
  Wait(999);
  EXPECT_EQ(LengthOf("c3", kAttrR), CKLength(5, kUnitMm));
  Wait(1);
  EXPECT_EQ(LengthOf("c3", kAttrR), CKLength(2, kUnitCm));
  // Clearing the id removes it.
  auto* pIdStrip = dynamic_cast<CPropCommonAttributesDlg*>(Dlg().GetIdStrip());
  ASSERT_NE(pIdStrip, nullptr);
  EXPECT_EQ(pIdStrip->m_edit.GetWindowText(), "c3");
  VIVectorObject* pCircle = ById("c3");
  pIdStrip->m_edit.SetFocus();
  pIdStrip->m_edit.SetWindowText("");
  Wait(1000);
  EXPECT_EQ(pCircle->FindProperty(kAttrId, kPropertyKindAll).Get(), nullptr);
}

TEST_F(PropertiesPaletteTest, RectRadiiAreOptionalAndSizesRefuseNegativeLengths) {
  Select({"r1"});
  CPropLengthFieldsDlg* pPage = FieldsPage(kTypeRect);
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(pPage->GetCheck(1820)->GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(pPage->GetEdit(1811)->IsValidText("-5"));
  EXPECT_TRUE(pPage->GetEdit(1811)->IsValidText("0"));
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
  pX->SetFocus();
  pX->SetWindowText("");
  Wait(1000);
  EXPECT_FALSE(Has("t1", kAttrX));
}

TEST_F(PropertiesPaletteTest, SubregionStartsFromTheFilterRegionDefaults) {
  CSubregionDlg dlg;
  ASSERT_TRUE(dlg.Create(27125, MainFrame()));
  dlg.OnOK();
  EXPECT_EQ(dlg.m_x, CKLength(-10, kUnitPercent));
  EXPECT_EQ(dlg.m_y, CKLength(-10, kUnitPercent));
  EXPECT_EQ(dlg.m_width, CKLength(120, kUnitPercent));
  EXPECT_EQ(dlg.m_height, CKLength(120, kUnitPercent));
  EXPECT_FALSE(dlg.m_widthEdit.IsValidText("-5%"));
}

}  // namespace
