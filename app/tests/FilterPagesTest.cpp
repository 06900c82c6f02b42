// The filter primitive pages of the properties palette over an open drawing: what each page
// shows of its element, what a change writes (one undo step each), the linked radii, the
// transfer functions, the colour and convolve matrices with their editors, element mode and
// the filter region.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PaletteFixture.h"
#include "app/palettes/CFilterPages.h"
#include "app/res/AppStrings.h"
#include "app/palettes/CPaletteBars.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/VVectorKeywordValue.h"

namespace FilterPagesTest_cpp {

namespace {

const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs><filter id=\"f\">"
    "<feGaussianBlur id=\"b25\" stdDeviation=\"2 5\"/><feGaussianBlur id=\"b0\" stdDeviation=\"0\"/>"
    "<feMorphology id=\"m\"/><feBlend id=\"bl\"/><feComposite id=\"ca\" operator=\"arithmetic\"/>"
    "<feComposite id=\"ci\" operator=\"in\"/><feDisplacementMap id=\"d\"/><feFlood id=\"fl\" flood-opacity=\"0.25\" flood-color=\"#ff8000\"/>"
    "<feDiffuseLighting id=\"dl\"><feSpotLight id=\"sp\"/></feDiffuseLighting>"
    "<feTurbulence id=\"t\" baseFrequency=\"0.05 0.02\"/>"
    "<feComponentTransfer><feFuncR id=\"fr\"/><feFuncG id=\"fg\" type=\"gamma\"/></feComponentTransfer>"
    "<feColorMatrix id=\"cm\"/><feColorMatrix id=\"cm20\" values=\"0 1 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 1 0\"/>"
    "<feConvolveMatrix order=\"5\" kernelMatrix=\"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\"/>"
    "<feConvolveMatrix order=\"8\" kernelMatrix=\"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\"/>"
    "<feConvolveMatrix order=\"3\" kernelMatrix=\"1 2 3 4 5 6 7 8 9\"/>"
    "</filter></defs><rect id=\"r\" width=\"50\" height=\"50\" fill=\"red\" filter=\"url(#f)\"/></svg>";

// Element type ids of the pages tested.
enum : int { kBlend = 20, kColorMatrix = 21, kComposite = 23, kConvolve = 24, kDiffuseLighting = 25, kDisplacement = 26, kFlood = 28,
             kFuncR = 32, kFuncG = 31, kBlur = 33, kMorphology = 37, kSpotLight = 41, kTurbulence = 43 };

class FilterPagesTest : public PaletteDrawingTest {
 protected:
  void SetUp() override { OpenDrawing(kDrawing); }
  VIVectorObject* ById(const std::string& strId, VIVectorObject* pFrom = nullptr) override {
    // The decoder refuses an id on feConvolveMatrix: those two are found by their place.
    if (strId == "cv" || strId == "cbig" || strId == "c19") {
      TComPtr<VIVectorObject> child;
      ById("f")->GetChildAt(child, strId == "cv" ? 13 : strId == "cbig" ? 14 : 15);
      return child.Get();
    }
    return PaletteDrawingTest::ById(strId, pFrom);
  }
  // Selects the element and answers the page the palette shows for it.
  template <class TPage>
  TPage* Show(const char* pszId, int nType) {
    m_pDoc->GetSelection()->RemoveAllChildren();
    m_pDoc->GetSelection()->AppendChild(ById(pszId));
    Dlg().Refresh();
    EXPECT_EQ(Dlg().GetShownPage(), Dlg().GetPageOfType(nType)) << pszId;
    auto* pPage = dynamic_cast<TPage*>(Dlg().GetPageOfType(nType));
    EXPECT_NE(pPage, nullptr) << pszId;
    return pPage;
  }
  TComPtr<VIVectorProperty> Property(const char* pszId, int nAttr) { return ById(pszId)->FindProperty(nAttr, kPropertyKindAll); }
  std::vector<double> Numbers(const char* pszId, int nAttr) {
    std::vector<double> out;
    TComPtr<VIVectorProperty> p = Property(pszId, nAttr);
    if (auto list = KQueryPropertyValue<VIVectorListOfNumbersValue>(p.Get()))
      for (int n = 0; n < list->GetCount(); ++n) out.push_back(list->GetAt(n));
    else if (auto ints = KQueryPropertyValue<VIVectorListOfIntegersValue>(p.Get()))
      for (int n = 0; n < ints->GetCount(); ++n) out.push_back(ints->GetAt(n));
    else if (auto real = KQueryPropertyValue<VIVectorRealValue>(p.Get()))
      out.push_back(real->GetValue());
    else if (auto integer = KQueryPropertyValue<VIVectorIntValue>(p.Get()))
      out.push_back(integer->GetValue());
    return out;
  }
  // The keyword's code; -2 without the attribute, -3 with it but without a keyword value.
  int Code(const char* pszId, int nAttr) {
    TComPtr<VIVectorProperty> p = Property(pszId, nAttr);
    if (!p) return -2;
    TComPtr<VIVectorValue> value;
    p->GetValue(value);
    auto* pKeyword = dynamic_cast<VVectorKeywordValue*>(value.Get());
    return pKeyword ? pKeyword->GetCode() : -3;
  }
  int History() { return m_pDoc->GetHistory().GetCount(); }
  void Type(CWnd& edit, const char* pszText) {
    Drain();  // the refresh an earlier write posted comes first, as it would on screen
    edit.SetFocus();
    edit.SetWindowText(pszText);
    m_host.AdvanceClock(1000);
    Drain();
  }
  void Click(CDialog& page, UINT nID) { page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
  void Choose(CDialog& page, UINT nID, int nIndex) {
    auto* pCombo = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
    ASSERT_NE(pCombo, nullptr);
    pCombo->SetCurSel(nIndex);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELENDOK), 0);
  }
};

TEST_F(FilterPagesTest, RadiiShowOneOrTwoNumbersAndTheLinkWritesThePair) {
  const struct {
    const char* pszId;
    int nType;
    const char* pszX;
    const char* pszY;
    bool bLinked;
  } loads[] = {{"b25", kBlur, "2", "5", false}, {"b0", kBlur, "0", "0", true}, {"m", kMorphology, "3", "3", true}};
  for (const auto& c : loads) {
    auto* pPage = Show<CPropFeRadiiDlg>(c.pszId, c.nType);
    ASSERT_NE(pPage, nullptr);
    const UINT nX = c.nType == kBlur ? 3076 : 3183, nY = c.nType == kBlur ? 3077 : 3184;
    EXPECT_EQ(pPage->GetNumberEdit(nX)->GetWindowText(), c.pszX) << c.pszId;
    EXPECT_EQ(pPage->GetNumberEdit(nY)->GetWindowText(), c.pszY) << c.pszId;
    EXPECT_EQ(pPage->IsLinked(), c.bLinked) << c.pszId;
    EXPECT_EQ(pPage->GetNumberEdit(nY)->IsWindowEnabled() != FALSE, !c.bLinked) << c.pszId;
  }
  auto* pMorph = Show<CPropFeFieldsDlg>("m", kMorphology);
  EXPECT_EQ(pMorph->GetList(3182)->GetCurSel(), 1);  // Erode

  // Checking Link on "2 5" writes "2" and disables Y, as one undo step.
  auto* pBlur = Show<CPropFeRadiiDlg>("b25", kBlur);
  int nBefore = History();
  pBlur->CheckDlgButton(3163, BST_CHECKED);
  Click(*pBlur, 3163);
  EXPECT_EQ(Numbers("b25", kAttrStdDeviation), (std::vector<double>{2}));
  EXPECT_FALSE(pBlur->GetNumberEdit(3077)->IsWindowEnabled());
  EXPECT_EQ(History(), nBefore + 1);

  // Unchecking Link on "0" sets Y to 3 and writes "0 3"; a typed X then writes the pair.
  pBlur = Show<CPropFeRadiiDlg>("b0", kBlur);
  pBlur->CheckDlgButton(3163, BST_UNCHECKED);
  Click(*pBlur, 3163);
  EXPECT_EQ(Numbers("b0", kAttrStdDeviation), (std::vector<double>{0, 3}));
  EXPECT_TRUE(pBlur->GetNumberEdit(3077)->IsWindowEnabled());
  Type(*pBlur->GetNumberEdit(3076), "1.5");
  EXPECT_EQ(Numbers("b0", kAttrStdDeviation), (std::vector<double>{1.5, 3}));
  // Undo takes back one write at a time.
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Numbers("b0", kAttrStdDeviation), (std::vector<double>{0, 3}));
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Numbers("b0", kAttrStdDeviation), (std::vector<double>{0}));
}

TEST_F(FilterPagesTest, KeywordPagesShowTheirDefaultsAndWriteTheChosenCode) {
  auto* pBlend = Show<CPropFeFieldsDlg>("bl", kBlend);
  EXPECT_EQ(pBlend->GetCheckedRadioButton(3206, 3210), 3206);
  const int nBefore = History();
  pBlend->CheckRadioButton(3206, 3210, 3208);
  Click(*pBlend, 3208);
  EXPECT_EQ(Code("bl", kAttrMode), 2);  // screen
  EXPECT_EQ(History(), nBefore + 1);

  auto* pDisplacement = Show<CPropFeFieldsDlg>("d", kDisplacement);
  EXPECT_EQ(pDisplacement->GetList(3181)->GetCurSel(), 3);
  EXPECT_EQ(pDisplacement->GetList(3182)->GetCurSel(), 3);
  Choose(*pDisplacement, 3181, 1);
  EXPECT_EQ(Code("d", kAttrXChannelSelector), 1);

  // The k edits follow the operator of the loaded element.
  const struct {
    const char* pszId;
    bool bEnabled;
  } composites[] = {{"ca", true}, {"ci", false}};
  for (const auto& c : composites) {
    auto* pPage = Show<CPropFeCompositeDlg>(c.pszId, kComposite);
    for (UINT nID : {3100u, 3103u, 3212u}) EXPECT_EQ(pPage->GetDlgItem(nID)->IsWindowEnabled() != FALSE, c.bEnabled) << c.pszId;
  }
}

TEST_F(FilterPagesTest, NumericFieldsShowAndWriteTheirScale) {
  auto* pFlood = Show<CPropFeFieldsDlg>("fl", kFlood);
  CKNumEdit* pOpacity = pFlood->GetNumericEdit(3269);
  ASSERT_NE(pOpacity, nullptr);
  EXPECT_DOUBLE_EQ(pOpacity->GetDValue(), 25);
  Type(*pOpacity->GetField(), "80");
  EXPECT_NEAR(Numbers("fl", kAttrFloodOpacity).at(0), 0.8, 1e-9);

  // The cone angle: unchecked without the attribute; typing checks it and writes the number.
  auto* pSpot = Show<CPropFeSpotLightDlg>("sp", kSpotLight);
  EXPECT_EQ(pSpot->IsDlgButtonChecked(3177), static_cast<UINT>(BST_UNCHECKED));
  Type(*pSpot->GetNumericEdit(3081)->GetField(), "45");
  EXPECT_EQ(pSpot->IsDlgButtonChecked(3177), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(Numbers("sp", kAttrLimitingConeAngle), (std::vector<double>{45}));
  // Unchecking removes it.
  pSpot->CheckDlgButton(3177, BST_UNCHECKED);
  Click(*pSpot, 3177);
  EXPECT_EQ(Property("sp", kAttrLimitingConeAngle).Get(), nullptr);

  auto* pTurbulence = Show<CPropFeRadiiDlg>("t", kTurbulence);
  EXPECT_EQ(pTurbulence->GetNumberEdit(3139)->GetWindowText(), "0.05");
  EXPECT_EQ(pTurbulence->GetNumberEdit(3141)->GetWindowText(), "0.02");
  EXPECT_FALSE(pTurbulence->IsLinked());
}

// A typed number is one step when its field commits it, not one per key: the displacement
// scale and the flood's opacity. The turbulence's Link unticked writes the pair its fields
// show, with no radius default put into Y.
TEST_F(FilterPagesTest, ATypedNumberIsOneStepAndTheFrequencyPairAsShown) {
  const struct {
    const char* pszId;
    int nType;
    UINT nID;
    int nAttr;
    std::vector<const char*> keys;
    double dWritten;
  } cases[] = {{"d", kDisplacement, 3180, kAttrScale, {"1", "1.", "1.5"}, 1.5},
               {"fl", kFlood, 3269, kAttrFloodOpacity, {"5", "50"}, 0.5}};
  for (const auto& c : cases) {
    auto* pPage = Show<CPropFeFieldsDlg>(c.pszId, c.nType);
    Drain();
    const int nBefore = History();
    CEdit* pField = pPage->GetNumberEdit(c.nID) ? static_cast<CEdit*>(pPage->GetNumberEdit(c.nID))
                                                : pPage->GetNumericEdit(c.nID)->GetField();
    pField->SetFocus();
    for (const char* pszKeys : c.keys) {
      pField->OnUserText(pszKeys, static_cast<int>(std::strlen(pszKeys)), static_cast<int>(std::strlen(pszKeys)));
      Drain();
      EXPECT_EQ(History(), nBefore) << c.pszId << " " << pszKeys;
    }
    m_host.AdvanceClock(1000);
    Drain();
    EXPECT_EQ(History(), nBefore + 1) << c.pszId;
    ASSERT_EQ(Numbers(c.pszId, c.nAttr).size(), 1u) << c.pszId;
    EXPECT_NEAR(Numbers(c.pszId, c.nAttr)[0], c.dWritten, 1e-9) << c.pszId;
  }

  auto* pTurbulence = Show<CPropFeRadiiDlg>("t", kTurbulence);
  pTurbulence->CheckDlgButton(3190, BST_CHECKED);
  Click(*pTurbulence, 3190);
  EXPECT_EQ(Numbers("t", kAttrBaseFrequency), (std::vector<double>{0.05}));
  Type(*pTurbulence->GetNumberEdit(3139), "0");
  EXPECT_EQ(Numbers("t", kAttrBaseFrequency), (std::vector<double>{0}));
  pTurbulence->CheckDlgButton(3190, BST_UNCHECKED);
  Click(*pTurbulence, 3190);
  EXPECT_EQ(Numbers("t", kAttrBaseFrequency), (std::vector<double>{0, 0}));
  EXPECT_EQ(pTurbulence->GetNumberEdit(3141)->GetWindowText(), "0");
  EXPECT_TRUE(pTurbulence->GetNumberEdit(3141)->IsWindowEnabled());
}

TEST_F(FilterPagesTest, ColourPickersOfferASolidColourAndWriteAPlainColour) {
  struct SCase {
    const char* pszId;
    int nType;
    UINT nID;
    int nAttr;
    COLORREF crShown;  // what the page shows first
  };
  const SCase cases[] = {{"fl", kFlood, 3270, kAttrFloodColor, RGB(255, 128, 0)},
                         {"dl", kDiffuseLighting, 3268, kAttrLightingColor, CLR_INVALID}};
  for (const SCase& c : cases) {
    auto* pPage = Show<CPropFeFieldsDlg>(c.pszId, c.nType);
    ASSERT_NE(pPage, nullptr);
    CPaintStyleControl* pPicker = pPage->GetColourPicker(c.nID);
    ASSERT_NE(pPicker, nullptr) << c.pszId;
    EXPECT_EQ(pPicker->GetAllowedStyles(), kPaintSolid);
    EXPECT_EQ(pPicker->GetStyle(), kPaintSolid);
    if (c.crShown != CLR_INVALID) {
      EXPECT_EQ(pPicker->GetSolidColor(), c.crShown);
    }
    // A colour chosen is one command writing a colour value, which the filter engine reads.
    const int nSteps = History();
    pPicker->SetSolidColor(RGB(10, 200, 30));
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, PSCN_STYLECHANGED), reinterpret_cast<LPARAM>(pPicker));
    EXPECT_EQ(History(), nSteps + 1) << c.pszId;
    TComPtr<VIVectorColorValue> colour = KQueryPropertyValue<VIVectorColorValue>(Property(c.pszId, c.nAttr).Get());
    ASSERT_TRUE(colour) << c.pszId;
    EXPECT_EQ(colour->GetColor() & 0xFFFFFFu, static_cast<COLORREF>(RGB(10, 200, 30)));
    // Shown again from the drawing after the write.
    pPicker->SetSolidColor(RGB(0, 0, 0));
    Dlg().Refresh();
    EXPECT_EQ(pPicker->GetSolidColor(), static_cast<COLORREF>(RGB(10, 200, 30)));
  }
}

TEST_F(FilterPagesTest, TransferFunctionsShowTheRowsOfTheirType) {
  auto* pRed = Show<CPropFeFuncBaseDlg>("fr", kFuncR);
  EXPECT_EQ(pRed->GetDlgItem(3236)->GetWindowText(), "Transfer Function - Red");
  // The parameter rows sit inside the page, each control's middle on its row's marker.
  RECT rcPage{}, rcMarker{}, rcEdit{};
  pRed->GetClientRect(&rcPage);
  const struct {
    UINT nEdit, nMarker;
  } rows[] = {{3216, 3233}, {3225, 3233}, {3226, 3234}, {3227, 3235}};
  for (const auto& row : rows) {
    pRed->GetDlgItem(row.nEdit)->GetWindowRect(&rcEdit);
    pRed->GetDlgItem(row.nMarker)->GetWindowRect(&rcMarker);
    EXPECT_TRUE(rcEdit.left >= 0 && rcEdit.right <= rcPage.right && rcEdit.bottom <= rcPage.bottom) << row.nEdit;
    EXPECT_LE(std::abs((rcEdit.top + rcEdit.bottom) / 2 - (rcMarker.top + rcMarker.bottom) / 2), 1) << row.nEdit;
  }
  EXPECT_EQ(pRed->GetCheckedRadioButton(3219, 3223), 3219);
  for (UINT nID : {3216u, 3224u, 3225u, 3226u, 3227u, 3228u}) EXPECT_FALSE(pRed->GetDlgItem(nID)->IsWindowVisible()) << nID;
  Click(*pRed, 3222);
  EXPECT_EQ(Code("fr", kAttrType), 2);  // linear
  pRed = Show<CPropFeFuncBaseDlg>("fr", kFuncR);
  EXPECT_TRUE(pRed->m_slope.IsWindowVisible());
  EXPECT_TRUE(pRed->m_intercept.IsWindowVisible());

  auto* pGreen = Show<CPropFeFuncBaseDlg>("fg", kFuncG);
  EXPECT_EQ(pGreen->GetDlgItem(3236)->GetWindowText(), "Transfer Function - Green");
  for (CWnd* p : {static_cast<CWnd*>(&pGreen->m_amplitude), static_cast<CWnd*>(&pGreen->m_exponent), static_cast<CWnd*>(&pGreen->m_offset)})
    EXPECT_TRUE(p->IsWindowVisible());
  EXPECT_FALSE(pGreen->m_slope.IsWindowVisible());
  EXPECT_EQ(pGreen->m_exponent.GetWindowText(), "1");

  // The table values: the text area's numbers become the list, in one command.
  Click(*pGreen, 3220);
  pGreen = Show<CPropFeFuncBaseDlg>("fg", kFuncG);
  EXPECT_TRUE(pGreen->GetDlgItem(3228)->IsWindowVisible());
  pGreen->m_pfnRunTextArea = [](CString& strText) -> INT_PTR {
    strText = "0 0.5, 1";
    return IDOK;
  };
  const int nBefore = History();
  Click(*pGreen, 3228);
  EXPECT_EQ(Numbers("fg", kAttrTableValues), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(History(), nBefore + 1);
}

TEST_F(FilterPagesTest, ColourMatrixWritesTypeAndValuesInOneCommand) {
  auto* pPage = Show<CPropFeColorMatrixDlg>("cm", kColorMatrix);
  EXPECT_EQ(pPage->GetCheckedRadioButton(3152, 3155), 3152);
  std::vector<double> identity;
  CEditColorMatrixDlg::LoadIdentityMatrix(identity);
  EXPECT_EQ(pPage->GetMatrix(), identity);
  EXPECT_EQ(Show<CPropFeColorMatrixDlg>("cm20", kColorMatrix)->GetMatrix()[1], 1);

  pPage = Show<CPropFeColorMatrixDlg>("cm", kColorMatrix);
  const struct {
    UINT nButton;
    UINT nEdit;
    const char* pszTyped;
    int nType;
    std::vector<double> values;
  } cases[] = {{3153, 3156, "40", 1, {0.4}}, {3154, 3157, "400", 2, {360}}};
  for (const auto& c : cases) {
    CKNumEdit& edit = c.nEdit == 3156 ? pPage->m_saturate : pPage->m_hue;
    edit.GetField()->SetWindowText(c.pszTyped);
    const int nBefore = History();
    Click(*pPage, c.nButton);
    EXPECT_EQ(History(), nBefore + 1);
    EXPECT_EQ(Code("cm", kAttrType), c.nType);
    ASSERT_EQ(Numbers("cm", kAttrValues).size(), 1u);
    EXPECT_NEAR(Numbers("cm", kAttrValues)[0], c.values[0], 1e-9);
  }
  // Luminance to alpha writes values without a value: the old numbers are gone.
  Click(*pPage, 3155);
  EXPECT_EQ(Code("cm", kAttrType), 3);
  EXPECT_TRUE(Numbers("cm", kAttrValues).empty());

  // The editor opens on a copy of the matrix; OK writes matrix and its 20 values, Cancel nothing.
  for (int nEnd : {IDCANCEL, IDOK}) {
    m_host.ExpectDialog(IDD_EDIT_COLOR_MATRIX, [&, nEnd](CDialog& shown) {
      auto& editor = static_cast<CEditColorMatrixDlg&>(shown);
      EXPECT_EQ(editor.GetGrid().GetItemText(0, 0), "1");
      editor.GetGrid().OnUserBeginEdit(0, 4);
      editor.GetGrid().OnUserEndEdit(0, 4, "0.25");
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(nEnd));
    });
    const int nBefore = History();
    Click(*pPage, 1469);
    EXPECT_EQ(History(), nBefore + (nEnd == IDOK ? 1 : 0));
  }
  EXPECT_EQ(Code("cm", kAttrType), 0);
  std::vector<double> want = identity;
  want[4] = 0.25;
  EXPECT_EQ(Numbers("cm", kAttrValues), want);
}

TEST_F(FilterPagesTest, ConvolveListFindsPresetsAndTheCustomKernel) {
  auto* pPage = Show<CPropFeConvolveMatrixDlg>("cv", kConvolve);
  SConvolveKernel read;
  ASSERT_TRUE(pPage->ReadKernel(read));
  EXPECT_EQ(read.nOrderX, 5);
  EXPECT_EQ(read.nTargetX, 2);
  EXPECT_EQ(read.nTargetY, 2);
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 15);  // all zeros: nobody's preset

  // Choosing Blur writes it (a square order as one number); the page then shows Blur.
  const SConvolveKernel blur = CPropFeConvolveMatrixDlg::KernelAt(1);
  ASSERT_EQ(blur.nOrderX, blur.nOrderY);
  Choose(*pPage, 3137, 1);
  EXPECT_EQ(Numbers("cv", kAttrOrder), (std::vector<double>{static_cast<double>(blur.nOrderX)}));
  pPage = Show<CPropFeConvolveMatrixDlg>("cv", kConvolve);
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 1);

  // Editing the Blur kernel: a 3 x 5 change writes "3 5" and the list shows Custom; Blur keeps
  // its kernel, and choosing it again writes the preset's own kernel.
  m_host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [&](CDialog& shown) {
    auto* pOrderX = dynamic_cast<CKNumEdit*>(shown.GetDlgItem(3252));
    auto* pOrderY = dynamic_cast<CKNumEdit*>(shown.GetDlgItem(3253));
    static_cast<CEdit*>(pOrderX->GetField())->OnUserText("3", 0, 0);
    static_cast<CEdit*>(pOrderY->GetField())->OnUserText("5", 0, 0);
    shown.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(pPage->EditKernel(), IDOK);
  EXPECT_EQ(Numbers("cv", kAttrOrder), (std::vector<double>{3, 5}));
  EXPECT_EQ(Numbers("cv", kAttrKernelMatrix).size(), 15u);
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 15);
  EXPECT_TRUE(CPropFeConvolveMatrixDlg::KernelAt(1) == blur);
  Choose(*pPage, 3137, 1);
  EXPECT_EQ(Numbers("cv", kAttrOrder), (std::vector<double>{static_cast<double>(blur.nOrderX)}));
  EXPECT_EQ(Numbers("cv", kAttrKernelMatrix), std::vector<double>(blur.kernel, blur.kernel + blur.GetValueCount()));

  // Choosing Custom: an unchanged OK and a Cancel write nothing, and the list returns to the
  // entry of the element's kernel.
  for (int nEnd : {IDOK, IDCANCEL}) {
    m_host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [nEnd](CDialog& shown) { shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(nEnd)); });
    const int nBefore = History();
    Choose(*pPage, 3137, 15);
    EXPECT_EQ(History(), nBefore) << nEnd;
  }
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 1);

  // An order the record cannot hold shows Custom and is not taken as a kernel.
  pPage = Show<CPropFeConvolveMatrixDlg>("cbig", kConvolve);
  EXPECT_FALSE(pPage->ReadKernel(read));
  EXPECT_EQ(read.nOrderX, 7);
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 15);
  EXPECT_EQ(Numbers("cbig", kAttrOrder), (std::vector<double>{8}));
}

// The kernel editor opens on the element's own kernel, order and divisor, whatever the Custom
// entry last held; OK keeps that kernel with the change made, Cancel changes nothing.
TEST_F(FilterPagesTest, TheKernelEditorOpensOnTheElementsOwnKernel) {
  const std::vector<double> own{1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto* pPage = Show<CPropFeConvolveMatrixDlg>("c19", kConvolve);
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 15);
  for (int nEnd : {IDCANCEL, IDOK}) {
    const int nBefore = History();
    m_host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [&](CDialog& shown) {
      auto* pEditor = dynamic_cast<CEditConvolveMatrixDlg*>(&shown);
      ASSERT_NE(pEditor, nullptr);
      EXPECT_EQ(pEditor->m_kernel.nOrderX, 3);
      EXPECT_EQ(pEditor->m_kernel.nOrderY, 3);
      EXPECT_EQ(std::vector<double>(pEditor->m_kernel.kernel, pEditor->m_kernel.kernel + 9), own);
      EXPECT_DOUBLE_EQ(pEditor->m_kernel.dDivisor, 45);  // no divisor: the sum divides
      EXPECT_EQ(shown.IsDlgButtonChecked(3319), static_cast<UINT>(BST_CHECKED));
      shown.CheckDlgButton(3261, BST_CHECKED);  // Preserve alpha
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(nEnd));
    });
    EXPECT_EQ(pPage->EditKernel(), nEnd);
    EXPECT_EQ(History(), nBefore + (nEnd == IDOK ? 1 : 0));
    EXPECT_EQ(Numbers("c19", kAttrKernelMatrix), own) << nEnd;
    EXPECT_EQ(Numbers("c19", kAttrOrder), (std::vector<double>{3})) << nEnd;
  }
  EXPECT_TRUE(Numbers("c19", kAttrDivisor) == std::vector<double>{45});
  TComPtr<VIVectorBoolValue> alpha = KQueryPropertyValue<VIVectorBoolValue>(Property("c19", kAttrPreserveAlpha).Get());
  ASSERT_TRUE(alpha);
  EXPECT_TRUE(alpha->GetValue());
  EXPECT_EQ(pPage->m_kernelList.GetCurSel(), 15);
}

TEST_F(FilterPagesTest, ElementModeWritesTheElementAloneAndTheRegionIsOneCommand) {
  // Element mode: the write lands at once, without a command, and the reference ends with the window.
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, RECT{0, 0, 300, 200}, 1, "", EPeerKind::kTopLevel));
  VIVectorObject* pBlur = ById("b25");
  {
    CPropFeGaussianBlurDlg page(pBlur, &host);
    ASSERT_NE(page.m_hWnd, nullptr);
    EXPECT_EQ(page.GetTemplateID(), 27141u);
    page.UpdateFromSelection();
    EXPECT_EQ(page.GetNumberEdit(3077)->GetWindowText(), "5");
    const int nBefore = History();
    page.CheckDlgButton(3163, BST_CHECKED);
    Click(page, 3163);
    EXPECT_EQ(Numbers("b25", kAttrStdDeviation), (std::vector<double>{2}));
    EXPECT_EQ(History(), nBefore);
    page.DestroyWindow();
    EXPECT_EQ(page.GetBoundElement(), nullptr);
  }
  host.DestroyWindow();

  // The filter region: x, y, width and height of the filter in one command.
  CPropFilterDlg filterPage;
  m_pDoc->GetSelection()->RemoveAllChildren();
  m_pDoc->GetSelection()->AppendChild(ById("f"));
  SetPropertyContext(m_pDoc);
  const int nBefore = History();
  ASSERT_TRUE(filterPage.ApplyFilterRegion(CKLength(-10, kUnitPercent), CKLength(-10, kUnitPercent), CKLength(120, kUnitPercent),
                                           CKLength(120, kUnitPercent)));
  EXPECT_EQ(History(), nBefore + 1);
  for (int nAttr : {kAttrX, kAttrY, kAttrWidth, kAttrHeight}) {
    CKLength length(0, 0);
    TComPtr<VIVectorProperty> property = Property("f", nAttr);
    if (auto coordinate = KQueryPropertyValue<VIVectorCoordinateValue>(property.Get())) coordinate->GetLength(length);
    else if (auto value = KQueryPropertyValue<VIVectorLengthValue>(property.Get())) value->GetLength(length);
    EXPECT_EQ(length, CKLength(nAttr == kAttrX || nAttr == kAttrY ? -10 : 120, kUnitPercent)) << nAttr;
  }
}

}  // namespace

namespace {

// The pages' tooltips: the part after a line break, cut to 79 bytes.
TEST(FilterPageToolTipTest, LongTipsKeepTheirLastLineCutTo79Bytes) {
  ASSERT_TRUE(KRegisterAppStrings());
  const struct {
    UINT nId;
    const char* pszWant;
  } cases[] = {
      {3181, "Determines which color channel from the second input image is used to repositio"},
      {3270, "Flood Color"},
      {3156, "Saturation (0-100%)"},
  };
  for (const auto& c : cases) {
    const std::string strTip = KPropertyToolTipText(c.nId);
    EXPECT_EQ(strTip, std::string(c.pszWant).substr(0, 79)) << c.nId;
    EXPECT_LE(strTip.size(), 79u);
  }
}

}  // namespace

}  // namespace FilterPagesTest_cpp
