// The filter editor's colour-matrix, transfer-function and convolve-matrix pages over a real
// drawing: what each page shows of its primitive, which attributes an edit writes (one command
// each in the editor's history), and that fields the user left alone keep the document's own
// numbers rather than the ones their ranges show.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CommandTestSupport.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/res/AppStrings.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/VVectorKeywordValue.h"

namespace FeMatrixPagesTest_cpp {

namespace {

// The %g format keeps up to six significant digits and drops trailing zeros, so 0.50 gives "0.5"
// and 250.0 gives "250". The expected strings of the tests can therefore be written like the
// numbers of a document.
std::string Number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// The attribute's value as text: numbers joined by spaces, a keyword, true or false; "" when
// the element does not have it.
std::string Text(VIVectorObject* pElement, int nAttributeId) {
  // A null element and a missing attribute both end in "", so a test expecting "" does not tell
  // the two apart.
  TComPtr<VIVectorProperty> property = pElement ? pElement->FindProperty(nAttributeId, kPropertyKindAll) : TComPtr<VIVectorProperty>();
  if (!property) return "";
  std::string s;
  const auto add = [&s](const std::string& strItem) { s += (s.empty() ? "" : " ") + strItem; };
  // The value types are tried in turn and the first that the property answers sets the format. A
  // list without entries also gives "".
  if (auto list = KQueryPropertyValue<VIVectorListOfNumbersValue>(property.Get()))
    for (int n = 0; n < list->GetCount(); ++n) add(Number(list->GetAt(n)));
  else if (auto ints = KQueryPropertyValue<VIVectorListOfIntegersValue>(property.Get()))
    for (int n = 0; n < ints->GetCount(); ++n) add(std::to_string(ints->GetAt(n)));
  else if (auto real = KQueryPropertyValue<VIVectorRealValue>(property.Get()))
    add(Number(real->GetValue()));
  else if (auto integer = KQueryPropertyValue<VIVectorIntValue>(property.Get()))
    add(std::to_string(integer->GetValue()));
  else if (auto flag = KQueryPropertyValue<VIVectorBoolValue>(property.Get()))
    add(flag->GetValue() ? "true" : "false");
  else {
    // Keywords are recognised by their concrete class, after the value interfaces have failed. A
    // value of a type not handled here leaves the text empty.
    TComPtr<VIVectorValue> value;
    property->GetValue(value);
    if (auto* pKeyword = dynamic_cast<VVectorKeywordValue*>(value.Get())) add(std::string(pKeyword->GetKeyword()));
  }
  return s;
}

// Children of the filter, by place (the decoder takes no id on feConvolveMatrix).
enum : int {
  // Each number is the child's index in kDrawing, counted from 0: kTransfer is 3 and kKernel123 is
  // 7. Primitive() hands it straight to GetChildAt, so a primitive added to the drawing needs its
  // name at the same place here, or the later names point at the wrong elements.
  kEmptyMatrix, kNegativeMatrix, kSixValues, kTransfer, kUntypedTransfer, kTableWithoutValues, kLinear, kKernel123, kKernel3x2,
  kKernel5, kKernelHalf, kKernel16, kKernelSettings,
};

// The numbers are picked for their edge cases. -0.5, 250 and the amplitude -2 lie outside the
// ranges of their fields. Two kernels have no divisor and sum to 0.5 and to 16
// (1+2+1+2+4+2+1+2+1). The kernel of order 5 has its target in the last column, so that lowering
// the order must move it.
const char* const kDrawing =
    "<defs><filter id='f'>"
    "<feColorMatrix/>"
    "<feColorMatrix values='1 0 0 -0.5 0  0 1 0 0 0  0 0 1 0 0  0 0 0 1 250'/>"
    "<feColorMatrix values='2 0 0 0 0 3'/>"
    "<feComponentTransfer><feFuncG type='table' tableValues='0.25 0.5 1'/>"
    "<feFuncB type='gamma' amplitude='-2' exponent='3' offset='0.5'/></feComponentTransfer>"
    "<feComponentTransfer><feFuncR tableValues='1 0'/></feComponentTransfer>"
    "<feComponentTransfer><feFuncA type='table'/></feComponentTransfer>"
    "<feComponentTransfer><feFuncR type='linear'/></feComponentTransfer>"
    "<feConvolveMatrix kernelMatrix='1 2 3 4 5 6 7 8 9'/>"
    "<feConvolveMatrix order='3 2' kernelMatrix='1 1 1 1 1 1'/>"
    "<feConvolveMatrix order='5' targetX='4' kernelMatrix='0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0'/>"
    "<feConvolveMatrix kernelMatrix='0.5 0 0 0 0 0 0 0 0' kernelUnitLength='1.5' edgeMode='wrap'/>"
    "<feConvolveMatrix kernelMatrix='1 2 1 2 4 2 1 2 1' kernelUnitLength='2 3'/>"
    "<feConvolveMatrix kernelMatrix='1 1 1 1 1 1 1 1 1' divisor='2.5' bias='0.5'/>"
    "</filter></defs><rect width='50' height='50' filter='url(#f)'/>";

// Holds one sheet at a time over one primitive of kDrawing, together with the history its pages
// record into. A test opens a page with Show, acts through Type, Choose and Click as the user
// would, and then compares the attributes and the number of recorded commands.
class FeMatrixPagesTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(KRegisterAppStrings());
    m_app.SetProfileStore(&m_profile);
    m_history.SetContext(&m_context);
    Load(Svg(kDrawing));
  }
  // The sheet and the recorded commands are let go first, while what the base class set up is
  // still there.
  void TearDown() override {
    Close();
    CommandTest::TearDown();
  }
  TComPtr<VIVectorObject> Primitive(int nIndex) {
    TComPtr<VIVectorObject> child;
    ById("f")->GetChildAt(child, nIndex);
    return child;
  }
  // The sheet goes with its pages, which release the primitive.
  void Close() {
    // The sheet goes before the history it was given a pointer to is emptied. The static pointer
    // is reset as well, so that it does not outlast the sheet, and the cleared history lets the
    // next Show count its commands from 0.
    m_sheet.reset();
    CFePropertyPage::s_pHistory = nullptr;
    m_history.Clear();
  }
  // The primitive's sheet, open on its tab nTab; showing the page records nothing.
  template <class TPage>
  TPage& Show(int nPrimitive, int nTab = 0) {
    // The earlier sheet is destroyed here, so a page reference from a previous Show must not be
    // used after this call. The drawing is not loaded again: what an earlier page wrote to a
    // primitive is still there.
    Close();
    m_element = Primitive(nPrimitive);
    m_sheet = std::make_unique<CPrimitiveSheet>("Primitive", m_element.Get(), &m_history, nullptr, static_cast<UINT>(nTab));
    EXPECT_TRUE(m_sheet->Create());
    auto* pPage = dynamic_cast<TPage*>(m_sheet->GetPage(nTab));
    EXPECT_TRUE(pPage && pPage->m_hWnd);
    EXPECT_EQ(0, m_history.GetCount()) << "loading a page records nothing";
    return *pPage;
  }
  // The user types the text into the numeric field (all of it replaced), then pauses: a second
  // later the field commits it.
  static void Type(CKNumEdit& edit, const std::string& strText) {
    edit.GetField()->OnUserText(strText, static_cast<int>(strText.size()), static_cast<int>(strText.size()));
    // The commit timer's message is sent directly, so no test has to wait for the real pause.
    edit.SendMessage(WM_TIMER, kDelayedCommitTimerId, 0);
  }
  static std::string Selected(CComboBox& combo) {
    CString str;
    // With nothing selected the index is negative and the result is "", without asking the combo
    // for a text.
    if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), str);
    return str;
  }
  static void Choose(CDialog& page, CComboBox& combo, int nIndex) {
    // Setting the selection from code sends no notification, so the CBN_SELCHANGE a user's choice
    // would cause is sent by hand, after the new selection is in place for the handler to read.
    combo.SetCurSel(nIndex);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(&combo));
  }
  static void Click(CDialog& page, UINT nID) {
    // The check mark is flipped before BN_CLICKED is sent, because CheckDlgButton does not notify
    // the page and the handler should find the new state.
    page.CheckDlgButton(static_cast<int>(nID), page.IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
  }
  // Starting at column 1 leaves out the row headers of the kernel grid, while the transfer table
  // is read from column 0. A grid without columns gives "".
  static std::string Row(CGridCtrl& grid, int nRow, int nFirstColumn) {
    std::string s;
    for (int c = nFirstColumn; c < grid.GetColumnCount(); ++c) s += (s.empty() ? "" : " ") + grid.GetItemText(nRow, c);
    return s;
  }
  static std::string Column(CGridCtrl& grid, int nColumn, int nFirstRow) {
    std::string s;
    for (int r = nFirstRow; r < grid.GetRowCount(); ++r) s += (s.empty() ? "" : " ") + grid.GetItemText(r, nColumn);
    return s;
  }
  std::string Attr(int nAttributeId) { return Text(m_element.Get(), nAttributeId); }
  // Looks among the children of a feComponentTransfer for the first of the given type. The text
  // "(no function)" keeps a missing child apart from a child that lacks the attribute, which gives
  // "".
  std::string FunctionAttr(int nChildType, int nAttributeId) {
    for (int n = 0; n < m_element->GetChildCount(); ++n) {
      TComPtr<VIVectorObject> child;
      m_element->GetChildAt(child, n);
      if (child && child->GetTypeId() == nChildType) return Text(child.Get(), nAttributeId);
    }
    return "(no function)";
  }

  CSettingsStore m_profile;
  CWinApp m_app;
  CHeadlessHost m_ui;
  CCommandContext m_context;
  CHistory m_history;
  // Declared after the history and before the sheet: members are destroyed in reverse order, so
  // the sheet goes while the element and the history it has pointers to still exist.
  TComPtr<VIVectorObject> m_element;
  std::unique_ptr<CPrimitiveSheet> m_sheet;
};

TEST_F(FeMatrixPagesTest, SheetShowsTheMatrixPagesUnderTheirCaptions) {
  const struct {
    int nPrimitive;
    const char* pszCaptions;
  } cases[] = {
      {kEmptyMatrix, "Color Matrix"},
      {kTransfer, "feFuncR feFuncG feFuncB feFuncA"},
      {kKernel123, "Kernel Matrix Convolve Matrix"},
  };
  // The sheet is only constructed here, never created as a window: its pages and their captions
  // can already be read at that point.
  for (const auto& c : cases) {
    Close();
    m_sheet = std::make_unique<CPrimitiveSheet>("Primitive", Primitive(c.nPrimitive).Get(), &m_history);
    std::string strCaptions;
    for (int n = 0; n < m_sheet->GetPageCount(); ++n) strCaptions += (n ? " " : "") + m_sheet->GetPage(n)->GetCaption();
    EXPECT_EQ(c.pszCaptions, strCaptions);
  }
}

// Colour matrix
// ============================================================================================

TEST_F(FeMatrixPagesTest, MatrixEntryWritesTwentyValuesAndUntouchedEntriesKeepTheDocumentsNumbers) {
  const struct {
    int nPrimitive;
    const char* pszShown;   // the 20 edits as loaded
    const char* pszWritten; // `values` after typing 0.5 into the first entry
    const char* pszThen;    // and then 0.25 into the seventh
  } cases[] = {
      {kEmptyMatrix, "1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0", "0.5 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0",
       "0.5 0 0 0 0 0 0.25 0 0 0 0 0 1 0 0 0 0 0 1 0"},
      // Outside the edits' range 0..100: shown clamped, written back as the document has them.
      {kNegativeMatrix, "1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 100", "0.5 0 0 -0.5 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 250",
       "0.5 0 0 -0.5 0 0 0.25 0 0 0 0 0 1 0 0 0 0 0 1 250"},
      // A short list fills its entries; the rest are the identity's.
      {kSixValues, "2 0 0 0 0 3 1 0 0 0 0 0 1 0 0 0 0 0 1 0", "0.5 0 0 0 0 3 1 0 0 0 0 0 1 0 0 0 0 0 1 0",
       "0.5 0 0 0 0 3 0.25 0 0 0 0 0 1 0 0 0 0 0 1 0"},
  };
  // Every case has a primitive of its own, so the values written by one do not show up in the
  // next.
  for (const auto& c : cases) {
    auto& page = Show<CFeColorMatrixPPG>(c.nPrimitive);
    // None of the three primitives has a type attribute, so this is the default being shown.
    EXPECT_EQ("Matrix", Selected(page.TypeCombo()));
    std::string strShown;
    for (int n = 0; n < 20; ++n) {
      strShown += (n ? " " : "") + Number(page.Entry(n).GetDValue());
      EXPECT_TRUE(page.Entry(n).IsWindowEnabled());
    }
    EXPECT_EQ(c.pszShown, strShown);
    // Entries count row by row, five to a row: entry 0 is the first number of the first row and
    // entry 6 (1 * 5 + 1) the second of the second row, both on the matrix's diagonal. Typing into
    // entry 0 of kNegativeMatrix must leave entry 3 at -0.5 and entry 19 at 250, though they show
    // 0 and 100.
    Type(page.Entry(0), "0.5");
    EXPECT_EQ(1, m_history.GetCount()) << c.nPrimitive;
    EXPECT_EQ(c.pszWritten, Attr(kAttrValues));
    // The commit on leaving the field and a second entry: the entries typed so far count.
    page.Entry(0).Commit();
    Type(page.Entry(6), "0.25");
    // Two commands for two typed entries: the extra Commit of entry 0 found its 0.5 already
    // written and recorded nothing.
    EXPECT_EQ(2, m_history.GetCount());
    EXPECT_EQ(c.pszThen, Attr(kAttrValues)) << c.nPrimitive;
  }
}

// A page remembers which entries the user typed. After an undo and a refresh that memory must be
// gone, or the next edit would bring the undone number back.
TEST_F(FeMatrixPagesTest, AfterUndoAPageShowsAndWritesBackTheRestoredNumbers) {
  auto& page = Show<CFeColorMatrixPPG>(kNegativeMatrix);
  Type(page.Entry(0), "0.5");
  ASSERT_EQ(0, m_history.Undo());
  // The undo changes the element; the refresh makes the open pages load their fields from it
  // again.
  m_sheet->RefreshPages();
  EXPECT_EQ(1.0, page.Entry(0).GetDValue());
  Type(page.Entry(6), "0.25");
  // The first number is 1 and not 0.5, while -0.5 and 250 still come from the document and not
  // from the clamped fields.
  EXPECT_EQ("1 0 0 -0.5 0 0 0.25 0 0 0 0 0 1 0 0 0 0 0 1 250", Attr(kAttrValues)) << "the undone entry is not written again";

  // This Show destroys the first sheet, so the reference "page" is dead from here on.
  auto& kernel = Show<CFeConvolveMatrixPPG>(kKernel123);
  Type(kernel.OrderX(), "5");
  ASSERT_EQ(0, m_history.Undo());
  m_sheet->RefreshPages();
  // Three kernel columns and the header column; with the order 5 there were six.
  EXPECT_EQ(4, kernel.Grid().GetColumnCount());
  EXPECT_EQ("1.00 2.00 3.00", Row(kernel.Grid(), 1, 1));
  EXPECT_EQ(3, kernel.OrderX().GetValue());
}

// Choosing a type writes the type attribute alone. The list in values keeps its twenty numbers
// until an entry is typed, and is then replaced by the single number that saturate or hueRotate
// takes.
TEST_F(FeMatrixPagesTest, TypeChangesRecordOnlyTheTypeAndSetTheEntriesItUses) {
  auto& page = Show<CFeColorMatrixPPG>(kNegativeMatrix);
  Choose(page, page.TypeCombo(), CFeColorMatrixPPG::kSaturate);
  EXPECT_EQ(1, m_history.GetCount());
  EXPECT_EQ("saturate", Attr(kAttrType));
  EXPECT_EQ("1 0 0 -0.5 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 250", Attr(kAttrValues));
  EXPECT_TRUE(page.Entry(0).IsWindowEnabled());
  // The range follows the type: the first entry ends at 1 for saturate, where a matrix entry goes
  // up to 100.
  EXPECT_EQ(1.0, page.Entry(0).GetModel().GetMax());
  for (int n = 1; n < 20; ++n) EXPECT_FALSE(page.Entry(n).IsWindowEnabled()) << n;
  Type(page.Entry(0), "0.4");
  EXPECT_EQ("0.4", Attr(kAttrValues));

  Choose(page, page.TypeCombo(), CFeColorMatrixPPG::kHueRotate);
  // 180 is beyond saturate's upper end of 1, so it only gets through if the range changed with the
  // type.
  Type(page.Entry(0), "180");
  EXPECT_EQ("180", Attr(kAttrValues)) << "an angle in degrees";

  Choose(page, page.TypeCombo(), CFeColorMatrixPPG::kLuminanceToAlpha);
  for (int n = 0; n < 20; ++n) EXPECT_FALSE(page.Entry(n).IsWindowEnabled()) << n;
  // Counted after the type change, so that only what the typing adds is compared. Type reaches the
  // field although it is disabled, which puts the page's own handling to the test.
  const int nCount = m_history.GetCount();
  Type(page.Entry(0), "0.3");
  EXPECT_EQ(nCount, m_history.GetCount()) << "luminance to alpha writes no values";
  EXPECT_EQ("luminanceToAlpha", Attr(kAttrType));
}

// Transfer functions
// ============================================================================================

TEST_F(FeMatrixPagesTest, TransferPagesShowTheirChannelsFunction) {
  // The tab picks the channel: 0 is red, 1 green, 2 blue and 3 alpha. kTransfer has no feFuncR, so
  // its tab 0 shows None. In kUntypedTransfer the function exists but names no type; it also shows
  // None, and its tableValues stay out of the table.
  const struct {
    int nPrimitive;
    int nTab;
    const char* pszType;
    int nCount;
    const char* pszHeaders;
    const char* pszValues;
    bool bTable, bLinear, bGamma;
  } cases[] = {
      {kTransfer, 1, "Table", 3, "0 1 2", "0.25 0.50 1.00", true, false, false},
      {kTransfer, 0, "None", 0, "", "", false, false, false},
      {kTransfer, 2, "Gamma", 0, "", "", false, false, true},
      {kUntypedTransfer, 0, "None", 0, "", "", false, false, false},
  };
  for (const auto& c : cases) {
    // The channel pages are fetched through their common base class, so one loop serves every tab.
    CFeComponentTransferPPG* pPage = &Show<CFeComponentTransferPPG>(c.nPrimitive, c.nTab);
    EXPECT_EQ(c.pszType, Selected(pPage->TypeCombo())) << c.pszType;
    EXPECT_EQ(c.nCount, pPage->CountEdit().GetValue());
    EXPECT_EQ(c.pszHeaders, Row(pPage->Table(), 0, 0));
    EXPECT_EQ(c.pszValues, Row(pPage->Table(), 1, 0));
    EXPECT_EQ(c.bTable, pPage->CountEdit().IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.bTable, pPage->Table().IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.bLinear, pPage->ParameterEdit(CFeComponentTransferPPG::IDC_SLOPE).IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.bGamma, pPage->ParameterEdit(CFeComponentTransferPPG::IDC_EXPONENT).IsWindowEnabled() != FALSE);
  }
}

TEST_F(FeMatrixPagesTest, ValueCountAndCellsWriteTheTable) {
  auto& page = Show<CFeFuncGComponentTransferPPG>(kTransfer, 1);
  // Raising the count from 3 to 5 keeps the three numbers and appends zeros, and the longer list
  // is written at once.
  Type(page.CountEdit(), "5");
  EXPECT_EQ("0 1 2 3 4", Row(page.Table(), 0, 0));
  EXPECT_EQ("0.25 0.50 1.00 0.00 0.00", Row(page.Table(), 1, 0));
  EXPECT_EQ(1, m_history.GetCount());
  EXPECT_EQ("0.25 0.5 1 0 0", FunctionAttr(kTypeFeFuncG, kAttrTableValues));
  // A cell's edit writes the whole row; text that is no number counts as 0.
  page.Table().OnUserEndEdit(1, 3, "0.75");
  page.Table().OnUserEndEdit(1, 0, "x");
  EXPECT_EQ("0 0.5 1 0.75 0", FunctionAttr(kTypeFeFuncG, kAttrTableValues));
  // Lowering the count cuts the row from its end: of 0 0.5 1 0.75 0 the first two remain.
  Type(page.CountEdit(), "2");
  EXPECT_EQ("0 0.5", FunctionAttr(kTypeFeFuncG, kAttrTableValues));
  // One command for each change of the count and one for each of the two cell edits.
  EXPECT_EQ(4, m_history.GetCount());
}

// The function has the type table but no tableValues. Typing a count then neither creates columns
// nor records a command.
TEST_F(FeMatrixPagesTest, TableWithoutValuesIgnoresTheCount) {
  auto& page = Show<CFeFuncAComponentTransferPPG>(kTableWithoutValues, 3);
  EXPECT_EQ("Table", Selected(page.TypeCombo()));
  Type(page.CountEdit(), "4");
  EXPECT_EQ(0, page.Table().GetColumnCount());
  EXPECT_EQ(0, m_history.GetCount());
}

TEST_F(FeMatrixPagesTest, TypeComboOnlyEnablesAndParametersWriteWhatTheUserChanged) {
  auto& page = Show<CFeFuncBComponentTransferPPG>(kTransfer, 2);
  // amplitude -2 shows as 0, the bottom of its range.
  EXPECT_EQ(0.0, page.ParameterEdit(CFeComponentTransferPPG::IDC_AMPLITUDE).GetDValue());
  // The document's offset is 0.5 already, so committing the same number is no change.
  Type(page.ParameterEdit(CFeComponentTransferPPG::IDC_OFFSET), "0.5");
  EXPECT_EQ(0, m_history.GetCount()) << "the shown value typed again";
  Type(page.ParameterEdit(CFeComponentTransferPPG::IDC_EXPONENT), "2");
  EXPECT_EQ(1, m_history.GetCount());
  EXPECT_EQ("2", FunctionAttr(kTypeFeFuncB, kAttrExponent));
  EXPECT_EQ("-2", FunctionAttr(kTypeFeFuncB, kAttrAmplitude));

  // Unlike on the colour matrix page, choosing a type here records nothing: the fields are enabled
  // for Linear while the document still says gamma.
  Choose(page, page.TypeCombo(), 3);  // Linear
  EXPECT_TRUE(page.ParameterEdit(CFeComponentTransferPPG::IDC_SLOPE).IsWindowEnabled());
  EXPECT_FALSE(page.ParameterEdit(CFeComponentTransferPPG::IDC_EXPONENT).IsWindowEnabled());
  EXPECT_EQ(1, m_history.GetCount());
  EXPECT_EQ("gamma", FunctionAttr(kTypeFeFuncB, kAttrType));
}

// A missing attribute shows its default: typing that records nothing, another number one
// command. A divisor shown as 1 for a kernel summing to 0.5 divides by 0.5 until written. The
// shown numbers are typed as other texts ("16.0" for "16"), so that they are changes to commit.
TEST_F(FeMatrixPagesTest, TypingTheShownDefaultOfAMissingAttributeRecordsNothing) {
  // Where cases share a primitive and a field, the one that records nothing comes first, because a
  // written number stays in the drawing and would no longer be a missing attribute for the next
  // case. The default divisor is the kernel's sum, 16 for kKernel16; the default target for order
  // 3 is 1.
  const struct {
    int nPrimitive;
    int nTab;
    UINT nID;
    const char* pszTyped;
    int nRecorded;
  } cases[] = {
      {kKernel16, 1, CFeConvolveMatrix2PPG::IDC_DIVISOR, "16.0", 0},
      {kKernel16, 1, CFeConvolveMatrix2PPG::IDC_DIVISOR, "15", 1},
      {kKernelHalf, 1, CFeConvolveMatrix2PPG::IDC_DIVISOR, "1.0", 1},
      {kKernel16, 1, CFeConvolveMatrix2PPG::IDC_BIAS, "0", 0},
      {kKernel123, 0, CFeConvolveMatrixPPG::IDC_TARGET_X, "1.0", 0},
      {kKernel123, 0, CFeConvolveMatrixPPG::IDC_TARGET_X, "2", 1},
      {kLinear, 0, CFeComponentTransferPPG::IDC_SLOPE, "1", 0},
      {kLinear, 0, CFeComponentTransferPPG::IDC_SLOPE, "2", 1},
  };
  for (const auto& c : cases) {
    // The cases open different kinds of pages, so each page is taken by its common base and the
    // field is looked up by its control id.
    auto& page = Show<CFePropertyPage>(c.nPrimitive, c.nTab);
    auto* pEdit = dynamic_cast<CKNumEdit*>(page.GetDlgItem(c.nID));
    ASSERT_NE(pEdit, nullptr) << c.nID;
    // Guards the case itself: a typed text equal to the shown one would be no change to the field,
    // and a count of 0 would prove nothing.
    ASSERT_NE(c.pszTyped, pEdit->GetField()->GetWindowText()) << c.nID;
    Type(*pEdit, c.pszTyped);
    EXPECT_EQ(c.nRecorded, m_history.GetCount()) << c.nPrimitive << " " << c.nID << " " << c.pszTyped;
  }
}

// Kernel matrix
// ============================================================================================

TEST_F(FeMatrixPagesTest, KernelGridShowsTheKernelRowByRowWithTheTargetInYellow) {
  // Row 0 and column 0 of the grid hold the headers, so kernel column x and row y sit in cell (y +
  // 1, x + 1). The default target 1, 1 of this 3 by 3 kernel is thus the yellow cell (2, 2).
  auto& page = Show<CFeConvolveMatrixPPG>(kKernel123);
  CGridCtrl& grid = page.Grid();
  EXPECT_EQ("Y\\X", grid.GetItemText(0, 0));
  EXPECT_EQ("0 1 2", Row(grid, 0, 1));
  EXPECT_EQ("1.00 2.00 3.00", Row(grid, 1, 1));
  EXPECT_EQ("1.00 4.00 7.00", Column(grid, 1, 1));
  EXPECT_EQ(CFeConvolveMatrixPPG::kTargetColour, grid.GetItemBkColour(2, 2));
  EXPECT_EQ(CLR_DEFAULT, grid.GetItemBkColour(1, 1));
  EXPECT_EQ(1, page.TargetX().GetValue());
  EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(CFeConvolveMatrixPPG::IDC_LINK));
  // Without an order attribute the two orders count as linked, and the second field is disabled.
  EXPECT_FALSE(page.OrderY().IsWindowEnabled());
}

TEST_F(FeMatrixPagesTest, KernelCellEditWritesTheWholeKernelInRowOrder) {
  auto& page = Show<CFeConvolveMatrixPPG>(kKernel3x2);
  EXPECT_EQ(4, page.Grid().GetColumnCount());
  EXPECT_EQ(3, page.Grid().GetRowCount());
  EXPECT_TRUE(page.OrderY().IsWindowEnabled());
  // Cell (2, 3) is kernel row 1, column 2. With three columns that is number 1 * 3 + 2 = 5, the
  // last of the six.
  page.Grid().OnUserEndEdit(2, 3, "5");
  EXPECT_EQ(1, m_history.GetCount());
  EXPECT_EQ("1 1 1 1 1 5", Attr(kAttrKernelMatrix));
}

TEST_F(FeMatrixPagesTest, LoweringTheOrderMovesTheTargetInside) {
  auto& page = Show<CFeConvolveMatrixPPG>(kKernel5);
  const std::string strKernel = Attr(kAttrKernelMatrix);
  // The target column 4 is grid column 5. The row has no attribute and defaults to 2, which is
  // grid row 3.
  EXPECT_EQ(CFeConvolveMatrixPPG::kTargetColour, page.Grid().GetItemBkColour(3, 5));
  Type(page.OrderX(), "3");
  // With three columns the last index is 2, so the target moves from 4 to 2. Its row 2 still fits
  // the three rows and stays.
  EXPECT_EQ(2, page.TargetX().GetValue());
  EXPECT_EQ(2, page.GetTargetColumn());
  EXPECT_EQ(4, page.Grid().GetColumnCount());
  EXPECT_EQ(4, page.Grid().GetRowCount()) << "linked: the rows follow";
  EXPECT_EQ(CFeConvolveMatrixPPG::kTargetColour, page.Grid().GetItemBkColour(3, 3));
  EXPECT_EQ("3", Attr(kAttrOrder));
  EXPECT_EQ("2", Attr(kAttrTargetX)) << "a target outside the order would make the primitive an error";
  // The kernel itself waits for the next cell edit.
  EXPECT_EQ(strKernel, Attr(kAttrKernelMatrix));
}

TEST_F(FeMatrixPagesTest, LinkWritesOneOrTwoOrderNumbers) {
  auto& page = Show<CFeConvolveMatrixPPG>(kKernel123);
  Type(page.OrderX(), "5");
  EXPECT_EQ("5", Attr(kAttrOrder));
  EXPECT_EQ(6, page.Grid().GetColumnCount());
  EXPECT_EQ(6, page.Grid().GetRowCount());
  EXPECT_EQ("0.00 0.00 0.00 0.00 0.00", Row(page.Grid(), 5, 1));
  // Releasing the link writes the second number at once, even though both orders are still 5.
  Click(page, CFeConvolveMatrixPPG::IDC_LINK);
  EXPECT_TRUE(page.OrderY().IsWindowEnabled());
  EXPECT_EQ("5 5", Attr(kAttrOrder));
  Type(page.OrderY(), "2");
  EXPECT_EQ("5 2", Attr(kAttrOrder));
  EXPECT_EQ(3, page.Grid().GetRowCount());
  // With two rows left the highest target row is 1.
  EXPECT_EQ(1, page.TargetY().GetValue());
  Type(page.TargetX(), "0");
  EXPECT_EQ("0", Attr(kAttrTargetX));
  EXPECT_EQ("", Attr(kAttrTargetY)) << "only the target field the user changed";
  // The target is now column 0 and row 1, which is cell (2, 1) with the headers counted.
  EXPECT_EQ(CFeConvolveMatrixPPG::kTargetColour, page.Grid().GetItemBkColour(2, 1));
}

// Convolve settings
// ============================================================================================

TEST_F(FeMatrixPagesTest, SettingsShowDivisorUnitLengthAndEdgeMode) {
  // The fields show whole numbers: the unit length 1.5 appears as 1, the divisor 2.5 as 2, and the
  // kernel sum 0.5 as 1. A unit length of one number, or none, ticks the one-value box and
  // disables the second field; the two numbers of kKernel16 release it.
  const struct {
    int nPrimitive;
    int nDivisor;
    int nUnitX, nUnitY;
    bool bOneValue;
    const char* pszEdgeMode;
  } cases[] = {
      {kKernelHalf, 1, 1, 1, true, "Wrap"},
      {kKernel16, 16, 2, 3, false, "Duplicate"},
      {kKernelSettings, 2, 1, 1, true, "Duplicate"},
  };
  for (const auto& c : cases) {
    auto& page = Show<CFeConvolveMatrix2PPG>(c.nPrimitive, 1);
    EXPECT_EQ(c.nDivisor, page.Divisor().GetValue()) << c.nPrimitive;
    EXPECT_EQ(c.nUnitX, page.UnitX().GetValue());
    EXPECT_EQ(c.nUnitY, page.UnitY().GetValue());
    EXPECT_EQ(c.bOneValue, page.IsDlgButtonChecked(CFeConvolveMatrix2PPG::IDC_ONE_VALUE) == BST_CHECKED);
    EXPECT_EQ(!c.bOneValue, page.UnitY().IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.pszEdgeMode, Selected(page.EdgeMode()));
  }
}

TEST_F(FeMatrixPagesTest, SettingsWriteOnlyWhatTheUserChanged) {
  auto& page = Show<CFeConvolveMatrix2PPG>(kKernelSettings, 1);
  Type(page.Bias(), "1");
  EXPECT_EQ(1, m_history.GetCount());
  EXPECT_EQ("1", Attr(kAttrBias));
  EXPECT_EQ("2.5", Attr(kAttrDivisor)) << "the divisor shown as 2 is not written";
  Type(page.Divisor(), "3");
  EXPECT_EQ("3", Attr(kAttrDivisor));
  EXPECT_EQ(2, m_history.GetCount());

  // The third choice is none, after Duplicate and Wrap.
  Choose(page, page.EdgeMode(), 2);
  EXPECT_EQ("none", Attr(kAttrEdgeMode));
  Click(page, CFeConvolveMatrix2PPG::IDC_PRESERVE_ALPHA);
  EXPECT_EQ("true", Attr(kAttrPreserveAlpha));
  // The primitive has no kernelUnitLength, so the box starts ticked. Clearing it writes both shown
  // numbers, and the next edit replaces only the second.
  Click(page, CFeConvolveMatrix2PPG::IDC_ONE_VALUE);
  EXPECT_TRUE(page.UnitY().IsWindowEnabled());
  EXPECT_EQ("1 1", Attr(kAttrKernelUnitLength));
  Type(page.UnitY(), "4");
  EXPECT_EQ("1 4", Attr(kAttrKernelUnitLength));
  // Six user actions since the page was opened, each recorded as one command: bias, divisor, edge
  // mode, preserve alpha, one value and the second unit length.
  EXPECT_EQ(6, m_history.GetCount());
}

}  // namespace

}  // namespace FeMatrixPagesTest_cpp
