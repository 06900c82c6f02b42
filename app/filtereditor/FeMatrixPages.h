#pragma once
// The filter editor's matrix pages: the colour matrix, the four transfer functions and the two
// convolve-matrix pages.
//
// Colour matrix (template 474): a type combo and twenty numeric edits, row by row. Matrix
// writes all twenty `values`, Saturate and Hue Rotate the first alone, Luminance to Alpha
// nothing; an entry the user has not touched since the page loaded keeps the document's
// number, not the one its edit's range shows.
// Transfer functions (template 475): each page edits the first child of its element type; the
// type combo only enables the fields of the type (the document keeps its function). The table
// is a one-row grid whose column count follows Value Count.
// Kernel Matrix (template 27047): the kernel as a grid, row by row, with the order and the
// target cell (yellow). Convolve Matrix (template 27055): divisor, bias, edge mode, unit length
// and preserve-alpha.

#include <array>

#include "app/controls/CDelayedNumEdit.h"
#include "app/filtereditor/CFePropertyPage.h"
#include "platform/ui/controls/CGridCtrl.h"
#include "platform/ui/core/CComboBox.h"

// A numeric edit of a page.
struct SFeNumericField {
  CDelayedNumEdit edit;
  // Takes the edit's notification: true when it brings a value the page should act on (a typed
  // value committed, a step or Enter that moved the value).
  bool Take(UINT nCode);
  // Shows the value; the page is not told.
  void Show(double dValue);
};

class CFeColorMatrixPPG : public CFePropertyPage {
 public:
  enum : UINT { IDC_TYPE = 2081, IDC_FIRST_ENTRY = 2126, kEntries = 20 };
  enum : int { kMatrix = 0, kSaturate = 1, kHueRotate = 2, kLuminanceToAlpha = 3 };
  CFeColorMatrixPPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit& Entry(int nIndex) { return m_entries[static_cast<size_t>(nIndex)].edit; }
  CComboBox& TypeCombo() { return m_type; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Enabling and ranges of the selected type.
  void ShowType(int nType);
  void WriteValues();

  CComboBox m_type;
  std::array<SFeNumericField, kEntries> m_entries;
  // The document's numbers as last loaded (identity where it has none).
  std::array<double, kEntries> m_loaded{};
};

// A transfer function page: the function child of one element type.
class CFeComponentTransferPPG : public CFePropertyPage {
 public:
  enum : UINT {
    IDC_TYPE = 2088,
    IDC_COUNT = 2153,
    IDC_TABLE = 1173,
    IDC_SLOPE = 2150,
    IDC_INTERCEPT = 2149,
    IDC_AMPLITUDE = 2147,
    IDC_EXPONENT = 2151,
    IDC_OFFSET = 2148,
  };
  // Codes of the function types; kNone stands for a channel without a function child.
  enum : int { kIdentity = 0, kTable = 1, kLinear = 2, kGamma = 3, kDiscrete = 4, kNone = 255 };
  CFeComponentTransferPPG(UINT nIDCaption, int nChildType);
  void UpdateFromPrimitive() override;
  // The first child of the primitive of the page's element type (a reference added), or null.
  TComPtr<VIVectorObject> FindFunction() const;
  int GetChildType() const { return m_nChildType; }
  CComboBox& TypeCombo() { return m_type; }
  CDelayedNumEdit& CountEdit() { return m_count.edit; }
  CDelayedNumEdit& ParameterEdit(UINT nID);
  CGridCtrl& Table() { return m_table; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  // A type chosen in the combo: the document keeps its function type (and its missing
  // function child); choosing a type only changes which fields are enabled.
  virtual void OnFunctionTypeChosen(int /*nCode*/) {}

 private:
  void EnableByCode(int nCode);
  void SetColumnCount(int nColumns);
  void OnCountChanged();
  void WriteParameters();
  void WriteTable();

  int m_nChildType;
  CComboBox m_type;
  SFeNumericField m_count;
  // slope, intercept, amplitude, exponent, offset
  std::array<SFeNumericField, 5> m_parameters;
  CGridCtrl m_table;
};

class CFeFuncRComponentTransferPPG : public CFeComponentTransferPPG {
 public:
  CFeFuncRComponentTransferPPG();
};

class CFeFuncGComponentTransferPPG : public CFeComponentTransferPPG {
 public:
  CFeFuncGComponentTransferPPG();
};

class CFeFuncBComponentTransferPPG : public CFeComponentTransferPPG {
 public:
  CFeFuncBComponentTransferPPG();
};

class CFeFuncAComponentTransferPPG : public CFeComponentTransferPPG {
 public:
  CFeFuncAComponentTransferPPG();
};

// The kernel grid: order X + 1 columns by order Y + 1 rows, the first row and column fixed.
class CFeConvolveMatrixPPG : public CFePropertyPage {
 public:
  enum : UINT { IDC_GRID = 1171, IDC_ORDER_X = 1128, IDC_ORDER_Y = 1129, IDC_LINK = 1127, IDC_TARGET_X = 1108, IDC_TARGET_Y = 1109 };
  enum : int { kMaxOrder = 9 };
  // The target cell's background (yellow).
  static constexpr COLORREF kTargetColour = 0x00FFFF;
  CFeConvolveMatrixPPG();
  void UpdateFromPrimitive() override;
  CGridCtrl& Grid() { return m_grid; }
  CDelayedNumEdit& OrderX() { return m_orderX.edit; }
  CDelayedNumEdit& OrderY() { return m_orderY.edit; }
  CDelayedNumEdit& TargetX() { return m_targetX.edit; }
  CDelayedNumEdit& TargetY() { return m_targetY.edit; }
  // The highlighted target cell, in kernel columns and rows.
  int GetTargetColumn() const { return m_nTargetColumn; }
  int GetTargetRow() const { return m_nTargetRow; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  struct SOrder {
    int nX = 3, nY = 3;
    bool bTwoValues = false;
  };
  SOrder ReadOrder() const;
  bool IsLinked() const;
  // Colours the cell of the kernel column and row as the target (or back to the default).
  void ColourTarget(int nColumn, int nRow, bool bTarget);
  void ResizeGrid(int nColumns, int nRows);
  void OnOrderChanged();
  void OnLinkClicked();
  void OnTargetChanged(UINT nID);
  void WriteOrder();
  // After the order shrank: a target the document holds outside the new order follows the
  // shown one, so that the primitive stays valid.
  void WriteTargetsInsideOrder();
  void WriteKernel();

  CGridCtrl m_grid;
  SFeNumericField m_orderX, m_orderY, m_targetX, m_targetY;
  int m_nTargetColumn = 0;
  int m_nTargetRow = 0;
};

class CFeConvolveMatrix2PPG : public CFePropertyPage {
 public:
  enum : UINT {
    IDC_DIVISOR = 1107,
    IDC_BIAS = 1114,
    IDC_EDGE_MODE = 1110,
    IDC_UNIT_X = 1111,
    IDC_UNIT_Y = 1112,
    IDC_ONE_VALUE = 1130,
    IDC_PRESERVE_ALPHA = 1126,
  };
  CFeConvolveMatrix2PPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit& Divisor() { return m_divisor.edit; }
  CDelayedNumEdit& Bias() { return m_bias.edit; }
  CDelayedNumEdit& UnitX() { return m_unitX.edit; }
  CDelayedNumEdit& UnitY() { return m_unitY.edit; }
  CComboBox& EdgeMode() { return m_edgeMode; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsOneValue() const;
  double KernelSum() const;
  void WriteDivisorAndBias();
  void WriteUnitLength();

  CComboBox m_edgeMode;
  SFeNumericField m_divisor, m_bias, m_unitX, m_unitY;
};
