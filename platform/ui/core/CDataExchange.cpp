/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives. KUpdateData makes the CDataExchange and runs the caller's exchange; the DDX_ functions,
 * DDX_Control aside, find their control through PrepareCtrl, which notes its id. The DDV_
 * functions rely on that id, so they must come right after the DDX_ call for the same control. A
 * refusal goes through Fail, whose exception skips the rest of the exchange and becomes FALSE in
 * KUpdateData. Nothing is rolled back: members stored before the failure keep their new values,
 * one that a DDV_ function refused included.
 */
#include "platform/ui/core/CDataExchange.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ErrorMessage.h"
#include "platform/ui/core/VUiHost.h"

namespace {

// The text without the blanks around it.
std::string_view Trimmed(const char* pszText) {
  // The view points into the caller's text, so that text must outlive it; null counts as empty.
  std::string_view s(pszText ? pszText : "");
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

CString TextOf(CDataExchange* pDX, int nIDC) {
  CWnd* pCtl = pDX->PrepareCtrl(nIDC);
  return pCtl ? CString(pCtl->GetWindowText()) : CString();
}

void SetTextOf(CDataExchange* pDX, int nIDC, const char* pszText) {
  if (CWnd* pCtl = pDX->PrepareCtrl(nIDC)) pCtl->SetWindowText(pszText);
}

// Null both when there is no such control and when it is of another class; the callers then leave
// the member as it was.
template <class TControl>
TControl* ControlOf(CDataExchange* pDX, int nIDC) {
  return dynamic_cast<TControl*>(pDX->PrepareCtrl(nIDC));
}

void IntegerText(CDataExchange* pDX, int nIDC, long long& value, long long nMin, long long nMax) {
  if (!pDX->m_bSaveAndValidate) {
    SetTextOf(pDX, nIDC, std::to_string(value).c_str());
    return;
  }
  long long n = 0;
  // Fail throws, so a refused text never reaches value. A missing control reads as empty text and
  // is refused too.
  if (!KParseDdxLong(TextOf(pDX, nIDC), &n) || n < nMin || n > nMax) pDX->Fail("Enter an integer.");
  value = n;
}

void RealText(CDataExchange* pDX, int nIDC, double& value, int nDigits) {
  if (!pDX->m_bSaveAndValidate) {
    SetTextOf(pDX, nIDC, KFormatDdxNumber(value, nDigits));
    return;
  }
  double d = 0;
  if (!KParseDdxDouble(TextOf(pDX, nIDC), &d)) pDX->Fail("Enter a number.");
  value = d;
}

void StringInList(CDataExchange* pDX, int nIDC, CString& value, bool bExact, bool bList) {
  CWnd* pCtl = pDX->PrepareCtrl(nIDC);
  auto* pCombo = dynamic_cast<CComboBox*>(pCtl);
  auto* pList = dynamic_cast<CListBox*>(pCtl);
  if (pDX->m_bSaveAndValidate) {
    if (pList) {
      // A list box has no edit text to read, so its selected item is the value, and no selection
      // empties it.
      const int nSel = pList->GetCurSel();
      if (nSel >= 0) pList->GetText(nSel, value);
      else value.Empty();
    } else if (pCtl) {
      value = pCtl->GetWindowText();
    }
    return;
  }
  if (bList && pList) {
    const int nIndex = bExact ? pList->FindStringExact(-1, value) : pList->FindString(-1, value);
    pList->SetCurSel(nIndex);
  } else if (pCombo) {
    const int nIndex = bExact ? pCombo->FindStringExact(-1, value) : pCombo->FindString(-1, value);
    // Without a match, a combo with an edit field can still show the value as text; a drop-down
    // list can show only its items, so its selection is cleared.
    if (nIndex >= 0) pCombo->SetCurSel(nIndex);
    else if (!pCombo->IsDropDownList()) pCombo->SetWindowText(value);
    else pCombo->SetCurSel(-1);
  }
}

}  // namespace

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  // Noted before the lookup, so Fail and the DDV_ functions never act on the previous control when
  // this one is missing.
  m_idLastControl = static_cast<UINT>(nIDC);
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(static_cast<UINT>(nIDC)) : nullptr;
}

void CDataExchange::Fail(const char* pszMessage) {
  // The box comes before the focus change, so the control has the focus once the user has closed
  // it.
  if (VUiHost* pHost = KGetUiHost(); pHost && pszMessage && *pszMessage)
    pHost->MessageBox(m_pDlgWnd, pszMessage, KGetApplicationName(), MB_OK | MB_ICONEXCLAMATION);
  if (CWnd* pCtl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr) {
    pCtl->SetFocus();
    if (auto* pEdit = dynamic_cast<CEdit*>(pCtl)) pEdit->SetSel(0, -1);
  }
  throw CDataExchangeFailure();
}

CString KFormatDdxNumber(double dValue, int nDigits) {
  char sz[64];
  // to_chars ignores the locale and writes no terminating zero, hence the string built from the
  // range sz to p. With 6 digits 0.25 gives "0.25" and 1500000 gives "1.5e+06", which
  // KParseDdxDouble reads back.
  const auto [p, ec] = std::to_chars(sz, sz + sizeof sz, dValue, std::chars_format::general, nDigits);
  return ec == std::errc() ? CString(std::string(sz, p)) : CString("0");
}

bool KParseDdxLong(const char* pszText, long long* pnValue) {
  std::string_view s = Trimmed(pszText);
  // from_chars takes a minus sign but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  long long n = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Both tests are needed: ec reports a number too large for long long, while "12abc" parses as 12
  // without error and shows only in p stopping early. On false *pnValue is untouched.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  *pnValue = n;
  return true;
}

bool KParseDdxDouble(const char* pszText, double* pdValue) {
  std::string_view s = Trimmed(pszText);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double d = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // from_chars also accepts the words "inf" and "nan"; isfinite turns them away.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return false;
  *pdValue = d;
  return true;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) value = TextOf(pDX, nIDC);
  else SetTextOf(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  long long n = value;
  // The limits make the narrowing cast below lossless: 3000000000 fits a long long but is refused
  // here.
  IntegerText(pDX, nIDC, n, INT32_MIN, INT32_MAX);
  value = static_cast<int>(n);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  long long n = value;
  IntegerText(pDX, nIDC, n, 0, UINT32_MAX);
  value = static_cast<UINT>(n);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  long long n = value;
  // The width of long depends on the platform, so the limits come from its own macros.
  IntegerText(pDX, nIDC, n, LONG_MIN, LONG_MAX);
  value = static_cast<long>(n);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { RealText(pDX, nIDC, value, 15); }

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  double d = value;
  // Six digits hide the noise of widening: 0.1f becomes about 0.10000000149 as a double and is
  // still shown as "0.1".
  RealText(pDX, nIDC, d, 6);
  if (pDX->m_bSaveAndValidate) {
    // 1e39 is a valid double but beyond float, so it has to be refused before the cast.
    if (std::fabs(d) > std::numeric_limits<float>::max()) pDX->Fail("Enter a number.");
    value = static_cast<float>(d);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  auto* pButton = ControlOf<CButton>(pDX, nIDC);
  if (!pButton) return;
  // Loading a value outside 0 to 2, such as 5, shows the box unchecked.
  if (pDX->m_bSaveAndValidate) value = pButton->GetCheck();
  else pButton->SetCheck(value >= 0 && value <= 2 ? value : static_cast<int>(BST_UNCHECKED));
}

// The group: nIDC and its following siblings up to the next WS_GROUP.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* pFirst = pDX->PrepareCtrl(nIDC);
  if (!pFirst || !pFirst->GetParent()) return;
  const std::vector<CWnd*>& siblings = pFirst->GetParent()->GetChildren();
  auto it = std::find(siblings.begin(), siblings.end(), pFirst);
  // Must precede the loop, which takes -1 to mean that no checked button has been found yet; the
  // first checked one wins.
  if (pDX->m_bSaveAndValidate) value = -1;
  int nIndex = 0;
  for (; it != siblings.end(); ++it) {
    // The first button normally carries WS_GROUP itself, so it is exempt from the test that ends
    // the group.
    if (*it != pFirst && ((*it)->GetStyle() & WS_GROUP)) break;
    auto* pRadio = dynamic_cast<CButton*>(*it);
    const UINT nKind = pRadio ? (pRadio->GetStyle() & BS_TYPEMASK) : 0;
    // Other controls within the group take no index: for radio, static, radio the second radio
    // button is 1.
    if (!pRadio || (nKind != BS_RADIOBUTTON && nKind != BS_AUTORADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (pRadio->GetCheck() == BST_CHECKED && value == -1) value = nIndex;
    } else {
      pRadio->SetCheck(nIndex == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++nIndex;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* pCombo = ControlOf<CComboBox>(pDX, nIDC);
  if (!pCombo) return;
  if (pDX->m_bSaveAndValidate) index = pCombo->GetCurSel();
  else pCombo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, false, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, true, false); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* pList = ControlOf<CListBox>(pDX, nIDC);
  if (!pList) return;
  if (pDX->m_bSaveAndValidate) index = pList->GetCurSel();
  else pList->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, false, true); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, true, true); }

BOOL KUpdateData(CWnd* pDlgWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange) {
  CDataExchange dx(pDlgWnd, bSaveAndValidate);
  try {
    exchange(&dx);
  } catch (const CDataExchangeFailure&) {
    // Only a refused exchange ends here; other exceptions pass on to the caller.
    return FALSE;
  }
  return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // An exchange runs for loading and again for saving; once rControl has its window, later runs
  // must not attach it again.
  if (rControl.m_hWnd) return;
  if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd)) pDX->Fail();
}

namespace {

template <class T>
void CheckRange(CDataExchange* pDX, T value, T tMin, T tMax, const char* pszFormat) {
  if (!pDX->m_bSaveAndValidate || (value >= tMin && value <= tMax)) return;
  char sz[160];
  // Limits are passed as text, so each format needs exactly two %s, minimum first, whatever T is.
  // Limits 1 and 10 give "Enter an integer between 1 and 10."
  if constexpr (std::is_floating_point_v<T>)
    std::snprintf(sz, sizeof sz, pszFormat, KFormatDdxNumber(tMin, 15).c_str(), KFormatDdxNumber(tMax, 15).c_str());
  else
    std::snprintf(sz, sizeof sz, pszFormat, std::to_string(tMin).c_str(), std::to_string(tMax).c_str());
  pDX->Fail(sz);
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax) {
  CheckRange(pDX, value, nMin, nMax, "Enter an integer between %s and %s.");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT nMin, UINT nMax) {
  CheckRange(pDX, value, nMin, nMax, "Enter an integer between %s and %s.");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long nMin, long nMax) {
  CheckRange(pDX, value, nMin, nMax, "Enter an integer between %s and %s.");
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double dMin, double dMax) {
  CheckRange(pDX, value, dMin, dMax, "Enter a number between %s and %s.");
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float fMin, float fMax) {
  // Widening float to double is exact, so the comparison comes out as it would in float.
  CheckRange<double>(pDX, value, fMin, fMax, "Enter a number between %s and %s.");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  // Loading sets the limit on the edit, so typing is held to it; saving checks the length of the
  // value itself, which also covers controls that are not a CEdit.
  if (auto* pEdit = dynamic_cast<CEdit*>(pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl) : nullptr);
      pEdit && !pDX->m_bSaveAndValidate)
    pEdit->SetLimitText(static_cast<UINT>(nChars));
  if (!pDX->m_bSaveAndValidate || value.GetLength() <= nChars) return;
  char sz[80];
  std::snprintf(sz, sizeof sz, "Enter no more than %d characters.", nChars);
  pDX->Fail(sz);
}
