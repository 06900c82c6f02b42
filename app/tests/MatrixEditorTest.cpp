// The matrix editors: the kernel record's comparison and default divisor, the colour-matrix
// grid (identity for a wrong count, grey read-only last row, cells read back on OK only) and
// the kernel editor (divisor choice, cell commits with their fallbacks, order changes, OK).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls/CMatrixEditDlgs.h"
#include "app/res/AppStrings.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/DialogControls.h"

namespace MatrixEditorTest_cpp {

namespace {

// Tests the convolution kernel record and the two dialogs that edit matrices. Each dialog test
// sets the dialog's public data, queues a handler that acts as the user while DoModal runs, and
// checks the data after the dialog closes. The helpers go through the same calls as real typing,
// so the dialogs' own reactions are tested too. Kernel3x3 fills the first nine values row by row
// and puts the target at (1, 1).
SConvolveKernel Kernel3x3(std::initializer_list<double> values, double dDivisor) {
  SConvolveKernel k;
  k.nOrderX = k.nOrderY = 3;
  int n = 0;
  for (double d : values) k.kernel[n++] = d;
  k.nTargetX = k.nTargetY = 1;
  k.dDivisor = dDivisor;
  k.dUnitLengthX = k.dUnitLengthY = 1;
  return k;
}

// A user's edit of one cell, as the grid's peer reports it.
void EditCell(CGridCtrl& grid, int nRow, int nColumn, const char* pszText) {
  // The grid must accept the start of an edit before one can end, and a read-only cell refuses it.
  // A failed assertion leaves only this helper, not the calling test.
  ASSERT_TRUE(grid.OnUserBeginEdit(nRow, nColumn));
  grid.OnUserEndEdit(nRow, nColumn, pszText);
}

void TypeInto(CDialog& dialog, UINT nID, const char* pszText) {
  auto* pEdit = dynamic_cast<CKNumEdit*>(dialog.GetDlgItem(nID));
  ASSERT_NE(pEdit, nullptr);
  // The text goes to the inner edit field as user input, so the dialog reacts at once, for example
  // by rebuilding the grid for a new order.
  static_cast<CEdit*>(pEdit->GetField())->OnUserText(pszText, 0, 0);
}

class MatrixEditorTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(KRegisterAppStrings()); }
  CHeadlessHost m_host;
};

TEST_F(MatrixEditorTest, KernelRecordsCompareWithinTheToleranceOverTheCountedValues) {
  const SConvolveKernel fresh;
  EXPECT_EQ(fresh.nOrderX, 0);
  EXPECT_EQ(fresh.dDivisor, 1.0);
  EXPECT_EQ(fresh.nEdgeMode, SConvolveKernel::kEdgeDuplicate);

  const SConvolveKernel base = Kernel3x3({1, 2, 3, 4, 5, 6, 7, 8, 9}, 45);
  // The default divisor is the sum of the counted values, 1 + 2 + ... + 9 = 45. A sum of 0 gives 1
  // instead, as the next line checks, since a divisor of 0 could not be used.
  EXPECT_DOUBLE_EQ(base.GetDefaultDivisor(), 45);
  EXPECT_DOUBLE_EQ(Kernel3x3({-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1).GetDefaultDivisor(), 1);  // sums to 0
  // The tolerance lies between 1e-7 and 1e-5. A 3 by 3 order counts indices 0 to 8, so a change at
  // index 9 does not affect equality.
  const struct {
    const char* pszWhat;
    void (*change)(SConvolveKernel&);
    bool bEqual;
  } cases[] = {
      {"a value 1e-7 off", [](SConvolveKernel& k) { k.kernel[4] += 1e-7; }, true},
      {"a value past the order", [](SConvolveKernel& k) { k.kernel[9] = 5; }, true},
      {"a value 1e-5 off", [](SConvolveKernel& k) { k.kernel[4] += 1e-5; }, false},
      {"the divisor", [](SConvolveKernel& k) { k.dDivisor = 44; }, false},
      {"the edge mode", [](SConvolveKernel& k) { k.nEdgeMode = SConvolveKernel::kEdgeWrap; }, false},
      {"the target", [](SConvolveKernel& k) { k.nTargetY = 0; }, false},
      {"a unit length", [](SConvolveKernel& k) { k.dUnitLengthY = 2; }, false},
      {"preserve alpha", [](SConvolveKernel& k) { k.nPreserveAlpha = 1; }, false},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh copy, so a difference can come only from its own change.
    SConvolveKernel changed = base;
    c.change(changed);
    EXPECT_EQ(changed == base, c.bEqual) << c.pszWhat;
    EXPECT_EQ(changed != base, !c.bEqual) << c.pszWhat;
  }
}

TEST_F(MatrixEditorTest, ColourMatrixOpensOnTheIdentityAndReadsItsCellsOnOk) {
  const struct {
    std::vector<double> start;
    // The array holds the four editable rows of five values each. Index 19 is therefore row 3,
    // column 4, and the fixed last row has no place in it.
    std::vector<std::pair<int, const char*>> edits;  // value index, typed text
    int nEnd;
    std::vector<double> want;
  } cases[] = {
      // An empty array opens on the identity, and OK gives it back.
      {{}, {}, IDOK, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
      // Typed cells are read from their leading number, letters as 0.
      {{}, {{1, "0.5"}, {19, "2.5e1"}, {0, "abc"}, {6, "3x"}}, IDOK, {0, 0.5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 25}},
      // Cancel leaves the caller's array alone.
      {{2, 3}, {{1, "0.5"}}, IDCANCEL, {2, 3}},
  };
  for (const auto& c : cases) {
    CEditColorMatrixDlg dialog;
    dialog.m_values = c.start;
    m_host.ExpectDialog(IDD_EDIT_COLOR_MATRIX, [&](CDialog& shown) {
      CGridCtrl& grid = dialog.GetGrid();
      EXPECT_EQ(shown.GetDlgItem(3110), &grid);
      ASSERT_EQ(grid.GetRowCount(), 5);
      ASSERT_EQ(grid.GetColumnCount(), 5);
      // The last row is 0 0 0 0 1 on grey and takes no edit.
      for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(grid.GetItemText(4, col), col == 4 ? "1" : "0");
        EXPECT_EQ(grid.GetItemBkColour(4, col), GetSysColor(COLOR_GRAYTEXT));
        EXPECT_FALSE(grid.OnUserBeginEdit(4, col));
      }
      // Checked before any edit and in every case. The start array of two values has the wrong
      // count, so it too opens on the identity.
      EXPECT_EQ(grid.GetItemText(0, 0), "1");
      EXPECT_EQ(grid.GetItemText(0, 1), "0");
      for (const auto& [nIndex, pszText] : c.edits) EditCell(grid, nIndex / 5, nIndex % 5, pszText);
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.nEnd));
    });
    EXPECT_EQ(dialog.DoModal(), c.nEnd);
    EXPECT_EQ(dialog.m_values, c.want);
  }
  // No expected dialog may be left over, which shows that each queued handler was used.
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
}

TEST_F(MatrixEditorTest, KernelEditorChoosesTheDivisorByTheSumOfTheValues) {
  const struct {
    double dDivisor;
    UINT nChecked;
    bool bEditShown;
  } cases[] = {{45, 3319, false}, {10, 3320, true}};
  for (const auto& c : cases) {
    CEditConvolveMatrixDlg dialog;
    dialog.m_kernel = Kernel3x3({1, 2, 3, 4, 5, 6, 7, 8, 9}, c.dDivisor);
    m_host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [&](CDialog& shown) {
      EXPECT_EQ(shown.IsDlgButtonChecked(c.nChecked), static_cast<UINT>(BST_CHECKED)) << c.dDivisor;
      EXPECT_EQ(shown.GetDlgItem(3256)->IsWindowVisible() != FALSE, c.bEditShown);
      EXPECT_EQ(shown.GetDlgItem(3321)->IsWindowVisible() != FALSE, !c.bEditShown);
      // The text holds the sum even while it is hidden.
      EXPECT_EQ(shown.GetDlgItem(3321)->GetWindowText(), "45");
      shown.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.m_kernel.dDivisor, c.dDivisor);
  }
}

TEST_F(MatrixEditorTest, KernelEditorCommitsCellsAndFollowsTheOrder) {
  CEditConvolveMatrixDlg dialog;
  dialog.m_kernel = Kernel3x3({1, 2, 3, 4, 5, 6, 7, 8, 9}, 45);
  m_host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [&](CDialog& shown) {
    CGridCtrl& grid = dialog.GetGrid();
    // Labels in the fixed row and column; the target (1, 1) highlighted.
    ASSERT_EQ(grid.GetRowCount(), 4);
    ASSERT_EQ(grid.GetColumnCount(), 4);
    // Labels count from 0 while grid row 0 and column 0 hold the labels, so kernel column 2 sits
    // in grid column 3. The target (1, 1) is likewise found in grid cell (2, 2).
    EXPECT_EQ(grid.GetItemText(0, 3), "2");
    EXPECT_EQ(grid.GetItemText(3, 0), "2");
    EXPECT_EQ(grid.GetItemText(1, 2), "2");
    EXPECT_EQ(grid.GetItemBkColour(2, 2), static_cast<COLORREF>(0xFFC0C0));

    // Letters over 2 restore 2; 2.5e1 stores 25 and the default divisor follows.
    const struct {
      int nRow, nColumn;
      const char* pszTyped;
      const char* pszShown;
    } edits[] = {{1, 2, "abc", "2"}, {1, 1, "2.5e1", "25"}, {3, 3, "-1.50", "-1.5"}};
    for (const auto& e : edits) {
      EditCell(grid, e.nRow, e.nColumn, e.pszTyped);
      EXPECT_EQ(grid.GetItemText(e.nRow, e.nColumn), e.pszShown) << e.pszTyped;
    }
    // The sum after the edits is 25 + 2 + 3 + 4 + 5 + 6 + 7 + 8 - 1.5 = 58.5.
    EXPECT_EQ(shown.GetDlgItem(3321)->GetWindowText(), "58.5");

    // Order X 3 to 2: the same values re-read two per row; the target highlight moves with
    // the clamped target.
    TypeInto(shown, 3252, "2");
    ASSERT_EQ(grid.GetColumnCount(), 3);
    // The values stay in one flat run, 25 2 3 4 5 6, and only the row length changes. Three rows
    // of two show the first six.
    const char* const want[3][2] = {{"25", "2"}, {"3", "4"}, {"5", "6"}};
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 2; ++col) EXPECT_EQ(grid.GetItemText(r + 1, col + 1), want[r][col]) << r << "," << col;
    // Going back to three columns brings the last three values into use again. They were not
    // cleared by the smaller order, which is why kernel[8] is still -1.5 at the end.
    TypeInto(shown, 3252, "3");
    TypeInto(shown, 3262, "0");
    // With target X at 0 and Y at 1 the highlight moves to grid cell (2, 1), and the old cell must
    // lose its colour.
    EXPECT_EQ(grid.GetItemBkColour(2, 1), static_cast<COLORREF>(0xFFC0C0));
    EXPECT_EQ(grid.GetItemBkColour(2, 2), CLR_DEFAULT);

    // The specified divisor and the edge mode come back on OK.
    shown.SendMessage(WM_COMMAND, MAKEWPARAM(3320, BN_CLICKED));
    auto* pCombo = dynamic_cast<CComboBox*>(shown.GetDlgItem(3258));
    ASSERT_NE(pCombo, nullptr);
    pCombo->SetCurSel(2);
    shown.CheckDlgButton(3261, BST_CHECKED);
    shown.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const SConvolveKernel& k = dialog.m_kernel;
  EXPECT_EQ(k.nOrderX, 3);
  EXPECT_EQ(k.nTargetX, 0);
  EXPECT_EQ(k.nTargetY, 1);
  EXPECT_DOUBLE_EQ(k.kernel[0], 25);
  EXPECT_DOUBLE_EQ(k.kernel[8], -1.5);
  // No divisor was typed after the specified choice was clicked, so the result equals the sum of
  // the edited values.
  EXPECT_DOUBLE_EQ(k.dDivisor, 58.5);
  EXPECT_EQ(k.nEdgeMode, SConvolveKernel::kEdgeNone);
  EXPECT_EQ(k.nPreserveAlpha, 1);
}

TEST_F(MatrixEditorTest, KernelEditorCancelKeepsTheCallersRecord) {
  CEditConvolveMatrixDlg dialog;
  const SConvolveKernel start = Kernel3x3({1, 2, 3, 4, 5, 6, 7, 8, 9}, 45);
  dialog.m_kernel = start;
  m_host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [&](CDialog& shown) {
    // Something is changed first so that Cancel has an edit to discard; the caller's record must
    // still equal the one it started with.
    TypeInto(shown, 3253, "5");
    shown.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.m_kernel == start);
}

}  // namespace

}  // namespace MatrixEditorTest_cpp
