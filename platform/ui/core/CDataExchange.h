#pragma once
// Dialog data exchange: DoDataExchange calls the DDX_ functions for its controls, which copy
// members to controls (m_bSaveAndValidate false) or controls to members. Numbers are written
// and read in the C locale (blanks around them allowed); a text that is not a number, or a
// value a DDV_ function refuses, tells the user in a message box and fails the exchange:
// UpdateData then answers FALSE and the control has the focus.

#include <functional>
#include <stdexcept>

#include "platform/CString.h"
#include "platform/ui/core/UiTypes.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
  // The control the next DDV_ function checks; null when there is none.
  CWnd* PrepareCtrl(int nIDC);
  // Shows the text (when not empty), focuses the last control and throws CDataExchangeFailure.
  [[noreturn]] void Fail(const char* pszMessage = nullptr);

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  UINT m_idLastControl = 0;
};

class CDataExchangeFailure : public std::runtime_error {
 public:
  CDataExchangeFailure() : std::runtime_error("data exchange failed") {}
};

// Runs the exchange over pDlgWnd's controls (bSaveAndValidate: controls to members); FALSE
// when it failed.
BOOL KUpdateData(CWnd* pDlgWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange);

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check boxes: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The group of radio buttons that starts at nIDC (WS_GROUP): the index of the checked one
// among the group's radio buttons, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Saving reads the edit text; loading selects the first item that begins with (Exact: equals)
// the value, or for a combo with an edit field, shows the value when none does.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Makes rControl the dialog's control nIDC (once; see CWnd::SubclassDlgItem).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks, when saving, the value the last DDX_ call read.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT nMin, UINT nMax);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long nMin, long nMax);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double dMin, double dMax);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float fMin, float fMax);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// Numbers as DDX_Text writes and reads them (C locale, doubles with 15 significant digits,
// floats with 6); the readers answer false for a text that is not wholly one number.
CString KFormatDdxNumber(double dValue, int nDigits);
bool KParseDdxLong(const char* pszText, long long* pnValue);
bool KParseDdxDouble(const char* pszText, double* pdValue);
