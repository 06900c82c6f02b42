// The filter editor's property sheet over a working filter: the accessors that read and write
// a primitive's attributes as the editor's commands, the combo boxes' drop heights, the pages a
// primitive gets and where the sheet opens.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/res/AppStrings.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"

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

}  // namespace
