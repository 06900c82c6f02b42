#pragma once
// The two modal matrix editors the filter pages open: the colour matrix as a 4 x 5 grid of
// numbers (the fifth row, 0 0 0 0 1, shown grey and read-only), and a whole convolution
// kernel (order, values, target pixel, divisor, bias, unit length, edge mode, preserve alpha)
// kept in an SConvolveKernel. The caller fills the dialog's data, runs DoModal and, after
// IDOK, reads the data back; the dialogs touch no document.

#include <vector>

#include "app/controls/SVGValueEdits.h"
#include "platform/ui/controls/CGridCtrl.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialog.h"

enum : UINT { IDD_EDIT_COLOR_MATRIX = 27114, IDD_EDIT_CONVOLVE_MATRIX = 27137 };

// A convolution kernel: at most 7 x 7 values, row by row; the first nOrderX * nOrderY count.
struct SConvolveKernel {
  static constexpr int kMaxOrder = 7;
  static constexpr int kMaxValues = kMaxOrder * kMaxOrder;
  // Edge-mode codes.
  enum : int { kEdgeNone = 0, kEdgeDuplicate = 1, kEdgeWrap = 2 };

  int nOrderX;
  int nOrderY;
  double kernel[kMaxValues];
  int nTargetX;
  int nTargetY;
  double dBias;
  double dDivisor;
  int nPreserveAlpha;
  double dUnitLengthX;
  double dUnitLengthY;
  int nEdgeMode;

  SConvolveKernel() { Reset(); }
  // Orders, values, targets, bias and unit lengths 0; divisor 1; edge mode duplicate.
  void Reset();
  // The values of the kernel that count (none unless both orders are 1 to 7).
  int GetValueCount() const;
  // The sum of the counted values; 1 when its magnitude is below 1e-6.
  double GetDefaultDivisor() const;
  // Integers equal; reals and the counted kernel values within 1e-6.
  bool operator==(const SConvolveKernel& other) const;
  bool operator!=(const SConvolveKernel& other) const { return !(*this == other); }
};

class CEditColorMatrixDlg : public CDialog {
 public:
  explicit CEditColorMatrixDlg(CWnd* pParent = nullptr);
  // Empties the array and fills it with the 20 values of the identity colour matrix.
  static void LoadIdentityMatrix(std::vector<double>& values);

  // 20 values, row by row (row r, column c is entry r * 5 + c); any other count opens on the
  // identity.
  std::vector<double> m_values;
  CGridCtrl& GetGrid() { return m_grid; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CGridCtrl m_grid;
};

class CEditConvolveMatrixDlg : public CDialog {
 public:
  explicit CEditConvolveMatrixDlg(CWnd* pParent = nullptr);

  SConvolveKernel m_kernel;
  CGridCtrl& GetGrid() { return m_grid; }
  // The divisor the "Default" choice gives: the sum of the values under the orders the edits
  // show (1 when it is about 0).
  double GetDefaultDivisor() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  void RebuildGrid();
  void UpdateTargetHighlight();
  void CommitCell();
  void ShowDefaultDivisor();
  void ShowDivisorChoice(bool bSpecified);
  int OrderX() const;
  int OrderY() const;

  CComboBox m_edgeMode;
  CSVGNumberEdit m_divisor, m_bias, m_unitX, m_unitY;
  CGridCtrl m_grid;
  CKNumEdit m_orderX, m_orderY, m_targetX, m_targetY;
  CString m_strEditText;
  int m_nHighlightColumn = -1;
  int m_nHighlightRow = -1;
  int m_nEditRow = -1;
  int m_nEditColumn = -1;
};
