/*
 * Lets the user view and edit SVG filter primitives through property pages, one page per element
 * type. UpdateFromSelection reads attributes into the controls; OnCommand turns a control
 * notification into a property and writes it back. Simple pages are tables of fields that
 * CPropFeFieldsDlg creates, fills and writes, with derived pages adding linked radii or dependent
 * controls. Transfer functions, colour matrices and convolution kernels have pages of their own.
 * Primitive pages work on the selection or on one fixed element, and the convolution pages share
 * one table of kernel records. KMakeFilterPage picks the page for an element type.
 */
#include "app/palettes/CFilterPages.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/controls/CDelayedEditState.h"
#include "app/palettes/CTextAreaDlg.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/DialogControls.h"
#include "raster/filter/ConvolveOps.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorFeConvolveMatrixEdgeModeValue.h"
#include "svgdecode/values/CVectorFeDisplacementMapChSelectorValue.h"
#include "svgdecode/values/CVectorFeMorphologyOpValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VVectorKeywordValue.h"

IMPLEMENT_DYNAMIC(CPropFilterPrimitiveDlg, CPropDlg)

namespace {

// Used when a kernel is written: two unit lengths closer than this count as equal and are stored
// as a single number.
constexpr double kTolerance = 1e-6;

// The current value of the property, or null.
TComPtr<VIVectorValue> CurrentValue(const SPropertyState& state) {
  TComPtr<VIVectorValue> value;
  if (state.property) state.property->GetAnimatedValue(value, true);
  return value;
}

// A keyword's or an integer's code; -1 without one.
int ReadCode(const SPropertyState& state) {
  // The keyword interface is tried first and the integer second, so one reader serves both kinds
  // of attribute. Callers treat -1 as "no usable code" and choose their own fallback.
  TComPtr<VIVectorValue> value = CurrentValue(state);
  if (!value) return -1;
  if (auto* pKeyword = dynamic_cast<VVectorKeywordValue*>(value.Get())) return pKeyword->GetCode();
  if (TComPtr<VIVectorIntValue> integer = KQueryCurrentValue<VIVectorIntValue>(state.property.Get())) return integer->GetValue();
  return -1;
}

// The numbers of a list (or of a single number); empty without a value.
std::vector<double> ReadNumbers(const SPropertyState& state) {
  // A single number becomes a list of one, so callers can tell the forms of an attribute apart by
  // size alone: none, one or two numbers.
  std::vector<double> numbers;
  if (TComPtr<VIVectorListOfNumbersValue> list = KQueryCurrentValue<VIVectorListOfNumbersValue>(state.property.Get())) {
    for (int n = 0; n < list->GetCount(); ++n) numbers.push_back(list->GetAt(n));
  } else if (TComPtr<VIVectorRealValue> real = KQueryCurrentValue<VIVectorRealValue>(state.property.Get())) {
    numbers.push_back(real->GetValue());
  }
  return numbers;
}

// Tries an integer list, then a single integer, then the numbers of a real value. The result is
// empty when none of these is present, so callers must test it before they take the first element.
std::vector<int> ReadIntegers(const SPropertyState& state) {
  std::vector<int> numbers;
  if (TComPtr<VIVectorListOfIntegersValue> list = KQueryCurrentValue<VIVectorListOfIntegersValue>(state.property.Get())) {
    for (int n = 0; n < list->GetCount(); ++n) numbers.push_back(list->GetAt(n));
  } else if (TComPtr<VIVectorIntValue> integer = KQueryCurrentValue<VIVectorIntValue>(state.property.Get())) {
    numbers.push_back(integer->GetValue());
  } else {
    // The cast drops the fraction rather than rounding: 2.9 becomes 2 and -2.9 becomes -2.
    for (double d : ReadNumbers(state)) numbers.push_back(static_cast<int>(d));
  }
  return numbers;
}

// Creates a value of the given type and returns its typed interface, while the generic pointer
// comes back through the argument. Both refer to the same object, so what is set through the typed
// one is what the caller then puts into a property. The result is null when the value lacks the
// interface; callers must check that before using it.
template <class TInterface>
TComPtr<TInterface> NewTypedValue(VectorValueType nType, TComPtr<VIVectorValue>& value) {
  CreateVectorValue(value, nType);
  TComPtr<TInterface> typed;
  typed.QueryFrom(value.Get());
  return typed;
}

// Builds a list property from plain numbers. An empty vector still gives a property, with a list
// of size zero, whereas a value that cannot be made gives null, which the write methods reject.
TComPtr<VIVectorProperty> NumberListProperty(CVectorPropertyUtility& utility, int nAttributeId, const std::vector<double>& numbers) {
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfNumbersValue> list = NewTypedValue<VIVectorListOfNumbersValue>(CVectorListOfNumbersValue::kTypeId, value);
  if (!list) return {};
  // The size is set before the loop because SetAt fills existing slots by index.
  list->SetSize(static_cast<int>(numbers.size()));
  for (size_t n = 0; n < numbers.size(); ++n) list->SetAt(static_cast<int>(n), numbers[n]);
  return utility.MakePropertyFromValue(nAttributeId, value.Get(), nullptr);
}

TComPtr<VIVectorProperty> IntegerListProperty(CVectorPropertyUtility& utility, int nAttributeId, const std::vector<int>& numbers) {
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfIntegersValue> list = NewTypedValue<VIVectorListOfIntegersValue>(CVectorListOfIntegersValue::kTypeId, value);
  if (!list) return {};
  list->SetSize(static_cast<int>(numbers.size()));
  for (size_t n = 0; n < numbers.size(); ++n) list->SetAt(static_cast<int>(n), numbers[n]);
  return utility.MakePropertyFromValue(nAttributeId, value.Get(), nullptr);
}

// A keyword property of the kind's own value type.
template <class TInterface, class TValue>
TComPtr<VIVectorProperty> KeywordProperty(CVectorPropertyUtility& utility, int nAttributeId, int nCode) {
  // TInterface must be the interface that TValue's type implements, otherwise the typed query
  // yields null and no property is made.
  TComPtr<VIVectorValue> value;
  TComPtr<TInterface> typed = NewTypedValue<TInterface>(TValue::kTypeId, value);
  if (!typed) return {};
  typed->SetValue(nCode);
  return utility.MakePropertyFromValue(nAttributeId, value.Get(), nullptr);
}

// Takes the result of a maker directly: a null property is skipped, so one value that could not be
// made does not stop the rest of the set from being written.
void AddTo(VIVectorProperties* pSet, TComPtr<VIVectorProperty> property) {
  if (pSet && property) pSet->AddProperty(property.Get(), kPropertyKindAttribute);
}

void ShowWindowIf(CWnd* pWnd, bool bShow) {
  if (pWnd && (pWnd->IsWindowVisible() != FALSE) != bShow) pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Does nothing for a null window, so the result of GetDlgItem can be passed straight in, and
// leaves a window alone that already has the wanted state.
void EnableIf(CWnd* pWnd, bool bEnable) {
  if (pWnd && (pWnd->IsWindowEnabled() != FALSE) != bEnable) pWnd->EnableWindow(bEnable ? TRUE : FALSE);
}

}  // namespace

// The primitive page base
// ============================================================================================

CPropFilterPrimitiveDlg::CPropFilterPrimitiveDlg(UINT nIDTemplate, CWnd* pParent) : CPropDlg(nIDTemplate, true, pParent) {}

// Element mode is fixed here and does not depend on the pointer: a page made with a null element
// shows empty states and refuses writes instead of falling back to the selection.
CPropFilterPrimitiveDlg::CPropFilterPrimitiveDlg(VIVectorObject* pElement, UINT nIDTemplate, CWnd* pParent)
    : CPropDlg(nIDTemplate, true, pParent), m_bElementMode(true) {
  m_element = pElement;
}

CPropFilterPrimitiveDlg::~CPropFilterPrimitiveDlg() = default;

// Reads one attribute from the fixed element in element mode, or from the selection otherwise. The
// derived pages read through this, so they need not know which mode they are in.
void CPropFilterPrimitiveDlg::ReadPrimitiveProperty(int nAttributeId, SPropertyState& state) const {
  // Once the element is gone the state is emptied by hand. Passing the null pointer on would look
  // the same as selection mode and show the values of whatever is selected.
  if (m_bElementMode && !m_element) {
    state = SPropertyState();
    return;
  }
  GetSelectionProperty(nAttributeId, GetPropertyKind(), state, m_bElementMode ? m_element.Get() : nullptr, false);
}

// Returns false when nothing was written: a null property, or element mode without an element. A
// null is accepted so that callers can pass a maker's result without testing it.
bool CPropFilterPrimitiveDlg::WritePrimitiveProperty(VIVectorProperty* pProperty) {
  if (!pProperty) return false;
  if (!m_bElementMode) return SetSelectionProperty(pProperty, GetPropertyKind());
  if (!m_element) return false;
  m_element->AddProperty(pProperty, kPropertyKindAttribute);
  return true;
}

// The counterpart for several attributes. Selection mode hands over the whole set in one call;
// element mode copies the attributes one by one and skips empty entries.
bool CPropFilterPrimitiveDlg::WritePrimitiveProperties(VIVectorProperties* pProperties) {
  if (!pProperties) return false;
  if (!m_bElementMode) return SetSelectionProperties(pProperties, GetPropertyKind());
  if (!m_element) return false;
  for (int n = 0; n < pProperties->GetPropertyCount(kPropertyKindAttribute); ++n)
    if (TComPtr<VIVectorProperty> property = pProperties->GetPropertyAt(n, kPropertyKindAttribute))
      m_element->AddProperty(property.Get(), kPropertyKindAttribute);
  return true;
}

void CPropFilterPrimitiveDlg::OnDestroy() {
  CPropDlg::OnDestroy();
  // Drops the page's reference to the element when the window goes. From then on, reads give an
  // empty state and writes return false, even if the page object lives longer than its window.
  if (m_bElementMode) m_element.Release();
}

// The colour control
// ============================================================================================

bool KCreateFilterColourControl(CPaintStyleControl& picker, UINT nID, const char* pszSettings, CWnd* pPage) {
  // The picker has to exist before its style can be set, so a failed creation returns at once and
  // leaves the picker unconfigured.
  if (!picker.CreateOverDlgItem(nID, pszSettings, kPaintSolid, pPage)) return false;
  picker.SetTyped(false);
  picker.SetStyle(kPaintSolid);
  return true;
}

TComPtr<VIVectorProperty> KMakeFilterColourProperty(CPaintStyleControl& picker, int nAttributeId) {
  return picker.CreatePaintProperty(nAttributeId);
}

// Pages of fields
// ============================================================================================

CPropFeFieldsDlg::CPropFeFieldsDlg(UINT nIDTemplate, SFields fields, CWnd* pParent)
    : CPropFilterPrimitiveDlg(nIDTemplate, pParent), m_fields(std::move(fields)) {}

CPropFeFieldsDlg::CPropFeFieldsDlg(VIVectorObject* pElement, UINT nIDTemplate, SFields fields, CWnd* pParent)
    : CPropFilterPrimitiveDlg(pElement, nIDTemplate, pParent), m_fields(std::move(fields)) {}

CPropFeFieldsDlg::~CPropFeFieldsDlg() = default;

// Makes the edit and list objects the first time through and binds them to the template's controls
// each time. Each vector runs parallel to its field table, so index n means the same field in
// both; the lookups and update loops depend on that.
void CPropFeFieldsDlg::DoDataExchange(CDataExchange* pDX) {
  // The empty test keeps a later exchange from adding a second set of controls, which would break
  // the match between index and field.
  if (m_numberEdits.empty())
    for (size_t n = 0; n < m_fields.numbers.size(); ++n) m_numberEdits.push_back(std::make_unique<CSVGNumberEdit>());
  if (m_lists.empty())
    for (size_t n = 0; n < m_fields.lists.size(); ++n) m_lists.push_back(std::make_unique<CComboBox>());
  for (size_t n = 0; n < m_fields.numbers.size(); ++n) DDX_Control(pDX, static_cast<int>(m_fields.numbers[n].nID), *m_numberEdits[n]);
  for (size_t n = 0; n < m_fields.lists.size(); ++n) DDX_Control(pDX, static_cast<int>(m_fields.lists[n].nID), *m_lists[n]);
}

// Gives the controls their ranges, items and starting values. The base call must come first,
// because the loops below use the edit and list objects that DoDataExchange creates. Numeric edits
// and colour pickers are made here instead, so their lookups return null until this has run.
BOOL CPropFeFieldsDlg::OnInitDialog() {
  CPropFilterPrimitiveDlg::OnInitDialog();
  for (size_t n = 0; n < m_fields.numbers.size(); ++n) {
    const SNumber& field = m_fields.numbers[n];
    if (field.bMin) m_numberEdits[n]->SetRange(field.dMin, field.bMinInclusive);
    m_numberEdits[n]->SetValue(field.dDefault);
  }
  for (const SNumeric& field : m_fields.numerics) {
    auto pEdit = std::make_unique<CDelayedNumEdit>();
    // The casts select the integer form of Create for integer fields; the others get the real
    // form. Its last argument follows the step: a step of 0.1 passes 1, a step of 1 passes 3.
    if (field.kind == ENumeric::kInteger)
      pEdit->Create(field.nID, this, static_cast<int>(field.dMin), static_cast<int>(field.dMax), static_cast<int>(field.dInitial));
    else
      pEdit->Create(field.nID, this, field.dMin, field.dMax, field.dInitial, field.dIncrement < 1 ? 1 : 3);
    pEdit->SetIncrement(field.dIncrement);
    m_numericEdits.push_back(std::move(pEdit));
  }
  for (size_t n = 0; n < m_fields.lists.size(); ++n) {
    const SList& field = m_fields.lists[n];
    CComboBox& list = *m_lists[n];
    list.ResetContent();
    // The attribute's code travels with the item, so the text order is free. In the turbulence
    // list the first item carries code 1 and the second code 0. The items and codes of a field
    // must have the same length.
    for (size_t i = 0; i < field.items.size(); ++i) list.SetItemData(list.AddString(field.items[i]), static_cast<std::uintptr_t>(field.codes[i]));
    list.SetCurSel(0);
  }
  for (const SRadios& radios : m_fields.radios) CheckRadioButton(radios.nFirstID, radios.nFirstID + radios.nCount - 1, radios.nFirstID);
  for (const SColour& field : m_fields.colours) {
    m_pickers.push_back(std::make_unique<CPaintStyleControl>());
    KCreateFilterColourControl(*m_pickers.back(), field.nID, field.pszSettings, this);
  }
  EnablePageToolTips();
  return TRUE;
}

// Finds an edit by its control id. The second bound covers the time before DoDataExchange has made
// the edits; the result is then null. The page keeps ownership of what this and the other lookups
// return.
CSVGNumberEdit* CPropFeFieldsDlg::GetNumberEdit(UINT nID) {
  for (size_t n = 0; n < m_fields.numbers.size() && n < m_numberEdits.size(); ++n)
    if (m_fields.numbers[n].nID == nID) return m_numberEdits[n].get();
  return nullptr;
}

// Walks the created edits rather than the field table, so it is valid before OnInitDialog as well
// and simply finds nothing.
CDelayedNumEdit* CPropFeFieldsDlg::GetNumericEdit(UINT nID) {
  for (size_t n = 0; n < m_numericEdits.size(); ++n)
    if (m_fields.numerics[n].nID == nID) return m_numericEdits[n].get();
  return nullptr;
}

CComboBox* CPropFeFieldsDlg::GetList(UINT nID) {
  for (size_t n = 0; n < m_lists.size(); ++n)
    if (m_fields.lists[n].nID == nID) return m_lists[n].get();
  return nullptr;
}

CPaintStyleControl* CPropFeFieldsDlg::GetColourPicker(UINT nID) {
  for (size_t n = 0; n < m_pickers.size(); ++n)
    if (m_fields.colours[n].nID == nID) return m_pickers[n].get();
  return nullptr;
}

// Copies the attributes into the controls, group by group. The state variable is reused, and each
// ReadPrimitiveProperty call refills it for the next field. Fields with attribute id -1 have no
// attribute of their own; the derived page must overwrite them after calling this.
void CPropFeFieldsDlg::UpdateFromSelection() {
  SPropertyState state;
  for (const SRadios& radios : m_fields.radios) {
    ReadPrimitiveProperty(radios.nAttributeId, state);
    int nCode = ReadCode(state);
    // A missing or unknown code selects the first button. With five buttons from 3206, code 2
    // checks 3208, while code 7 or -1 checks 3206.
    if (nCode < 0 || nCode >= radios.nCount) nCode = 0;
    const UINT nWanted = radios.nFirstID + static_cast<UINT>(nCode);
    if (GetCheckedRadioButton(radios.nFirstID, radios.nFirstID + radios.nCount - 1) != static_cast<int>(nWanted))
      CheckRadioButton(radios.nFirstID, radios.nFirstID + radios.nCount - 1, nWanted);
  }
  for (size_t n = 0; n < m_fields.numbers.size(); ++n) {
    ReadPrimitiveProperty(m_fields.numbers[n].nAttributeId, state);
    ShowNumber(state, *m_numberEdits[n]);
  }
  for (size_t n = 0; n < m_numericEdits.size(); ++n) {
    const SNumeric& field = m_fields.numerics[n];
    ReadPrimitiveProperty(field.nAttributeId, state);
    // The order of the tests matters: an integer field without a property must be caught before
    // the general integer case, so that it shows its initial value.
    if (field.kind == ENumeric::kPercent) ShowPercent(state, *m_numericEdits[n]);
    else if (field.kind == ENumeric::kInteger && !state.property) m_numericEdits[n]->SetValue(static_cast<int>(field.dInitial));
    else if (field.kind == ENumeric::kInteger) ShowInteger(state, *m_numericEdits[n]);
    else ShowNumber(state, *m_numericEdits[n]);
  }
  for (size_t n = 0; n < m_lists.size(); ++n) {
    const SList& field = m_fields.lists[n];
    ReadPrimitiveProperty(field.nAttributeId, state);
    const int nCode = ReadCode(state);
    // The absent index stands both for a missing attribute and for a code the list does not know.
    // If it is negative, the list keeps its present selection.
    int nIndex = field.nAbsentIndex;
    for (size_t i = 0; i < field.codes.size(); ++i)
      if (state.property && field.codes[i] == nCode) nIndex = static_cast<int>(i);
    if (nIndex >= 0 && m_lists[n]->GetCurSel() != nIndex) m_lists[n]->SetCurSel(nIndex);
  }
  for (size_t n = 0; n < m_pickers.size(); ++n) {
    ReadPrimitiveProperty(m_fields.colours[n].nAttributeId, state);
    ShowPaint(state, *m_pickers[n]);
  }
}

// Writes nothing while the text is not a valid number, so the attribute keeps its last good value
// during an unfinished entry.
void CPropFeFieldsDlg::WriteNumber(const SNumber& field) {
  CSVGNumberEdit* pEdit = GetNumberEdit(field.nID);
  if (!pEdit || !pEdit->IsTextValid()) return;
  WritePrimitiveProperty(MakeRealProperty(field.nAttributeId, pEdit->m_dValue).Get());
}

// Turns the edit's number into the property kind that the field asks for. An id without an edit is
// ignored.
void CPropFeFieldsDlg::WriteNumeric(const SNumeric& field) {
  CKNumEdit* pEdit = GetNumericEdit(field.nID);
  if (!pEdit) return;
  switch (field.kind) {
    // The edit works in percent and the attribute in fractions: 75 is written as 0.75.
    case ENumeric::kPercent: WritePrimitiveProperty(MakeOpacityProperty(field.nAttributeId, pEdit->GetDValue() * 0.01).Get()); break;
    case ENumeric::kInteger: WritePrimitiveProperty(MakeIntProperty(field.nAttributeId, pEdit->GetValue()).Get()); break;
    case ENumeric::kReal: WritePrimitiveProperty(MakeRealProperty(field.nAttributeId, pEdit->GetDValue()).Get()); break;
  }
}

// Finds the field behind a notification by code and control id, then writes that one attribute. A
// notification that belongs to a field returns TRUE even if nothing could be written; the rest
// goes to the base class.
BOOL CPropFeFieldsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // The derived page is asked first. That is what keeps the fields with attribute id -1 from
  // reaching the general loops below, which would write them under that id.
  if (OnFieldCommand(nID, nCode)) return TRUE;
  if (nCode == EN_DELAYED_COMMIT)
    for (const SNumber& field : m_fields.numbers)
      if (field.nID == nID) {
        WriteNumber(field);
        return TRUE;
      }
  if (nCode == EN_CHANGE)
    for (const SNumeric& field : m_fields.numerics)
      if (field.nID == nID) {
        WriteNumeric(field);
        return TRUE;
      }
  if (nCode == BN_CLICKED)
    for (const SRadios& radios : m_fields.radios)
      if (nID >= radios.nFirstID && nID < radios.nFirstID + static_cast<UINT>(radios.nCount)) {
        // The distance from the first button is the code, so the buttons must have consecutive ids
        // in code order: with a first id of 3215, button 3217 gives code 2.
        WritePrimitiveProperty(radios.pfnMake(*this, radios.nAttributeId, static_cast<int>(nID - radios.nFirstID)).Get());
        return TRUE;
      }
  if (nCode == CBN_SELENDOK)
    for (size_t n = 0; n < m_lists.size(); ++n)
      if (m_fields.lists[n].nID == nID) {
        // The item's data is the code to write, not its position. Without a selection nothing is
        // written, but the notification still counts as handled.
        const int nSel = m_lists[n]->GetCurSel();
        if (nSel >= 0)
          WritePrimitiveProperty(m_fields.lists[n].pfnMake(*this, m_fields.lists[n].nAttributeId, static_cast<int>(m_lists[n]->GetItemData(nSel))).Get());
        return TRUE;
      }
  if (nCode == PSCN_STYLECHANGED)
    for (size_t n = 0; n < m_pickers.size(); ++n)
      if (m_fields.colours[n].nID == nID) {
        WritePrimitiveProperty(KMakeFilterColourProperty(*m_pickers[n], m_fields.colours[n].nAttributeId).Get());
        return TRUE;
      }
  return CPropFilterPrimitiveDlg::OnCommand(wParam, lParam);
}

// Linked radii
// ============================================================================================

CPropFeRadiiDlg::CPropFeRadiiDlg(UINT nIDTemplate, SFields fields, int nAttributeId, UINT nXID, UINT nYID, UINT nLinkID,
                                 double dAbsent, CWnd* pParent)
    : CPropFeFieldsDlg(nIDTemplate, std::move(fields), pParent),
      m_nPairAttribute(nAttributeId), m_nXID(nXID), m_nYID(nYID), m_nLinkID(nLinkID), m_dAbsent(dAbsent) {}

CPropFeRadiiDlg::CPropFeRadiiDlg(VIVectorObject* pElement, UINT nIDTemplate, SFields fields, int nAttributeId, UINT nXID,
                                 UINT nYID, UINT nLinkID, double dAbsent, CWnd* pParent)
    : CPropFeFieldsDlg(pElement, nIDTemplate, std::move(fields), pParent),
      m_nPairAttribute(nAttributeId), m_nXID(nXID), m_nYID(nYID), m_nLinkID(nLinkID), m_dAbsent(dAbsent) {}

// Reads the check box itself, so there is no separate flag to keep in step. In a click handler it
// already gives the new state.
bool CPropFeRadiiDlg::IsLinked() const { return IsDlgButtonChecked(static_cast<int>(m_nLinkID)) == BST_CHECKED; }

// Shows an attribute that holds one or two numbers in two edits. The base call runs first because
// it also fills these edits, from attribute id -1; the real pair then replaces that.
void CPropFeRadiiDlg::UpdateFromSelection() {
  CPropFeFieldsDlg::UpdateFromSelection();
  SPropertyState state;
  ReadPrimitiveProperty(m_nPairAttribute, state);
  const std::vector<double> numbers = ReadNumbers(state);
  CSVGNumberEdit* pX = GetNumberEdit(m_nXID);
  CSVGNumberEdit* pY = GetNumberEdit(m_nYID);
  if (!pX || !pY) return;
  // Only exactly two numbers count as unlinked. "3 5" shows 3 and 5 with Y enabled; "3" shows 3
  // twice with Y disabled; no value, or more than two, shows the absent value twice. "3 3" stays
  // unlinked although the numbers agree.
  const bool bLinked = numbers.size() != 2;
  const double dX = numbers.size() == 1 || numbers.size() == 2 ? numbers[0] : m_dAbsent;
  pX->SetValue(dX);
  pY->SetValue(numbers.size() == 2 ? numbers[1] : dX);
  CheckDlgButton(static_cast<int>(m_nLinkID), bLinked ? BST_CHECKED : BST_UNCHECKED);
  EnableIf(pY, !bLinked);
}

// Writes one number when linked and two otherwise. UpdateFromSelection derives the link from that
// count, so the state of the check box survives a round trip through the attribute.
void CPropFeRadiiDlg::WritePair() {
  CSVGNumberEdit* pX = GetNumberEdit(m_nXID);
  CSVGNumberEdit* pY = GetNumberEdit(m_nYID);
  if (!pX || !pY) return;
  const std::vector<double> numbers = IsLinked() ? std::vector<double>{pX->m_dValue} : std::vector<double>{pX->m_dValue, pY->m_dValue};
  WritePrimitiveProperty(NumberListProperty(*this, m_nPairAttribute, numbers).Get());
}

// Handles the two edits and the link box, which together make up one attribute. Other controls
// return FALSE and take the general path in OnCommand.
BOOL CPropFeRadiiDlg::OnFieldCommand(UINT nID, UINT nCode) {
  CSVGNumberEdit* pX = GetNumberEdit(m_nXID);
  CSVGNumberEdit* pY = GetNumberEdit(m_nYID);
  if (!pX || !pY) return FALSE;
  if (nID == m_nXID && nCode == EN_DELAYED_COMMIT) {
    // While linked, Y follows X on screen; WritePair then stores X alone.
    if (IsLinked()) pY->SetValue(pX->m_dValue);
    WritePair();
    return TRUE;
  }
  if (nID == m_nYID && nCode == EN_DELAYED_COMMIT) {
    WritePair();
    return TRUE;
  }
  if (nID == m_nLinkID && nCode == BN_CLICKED) {
    // Linking discards Y's own number in favour of X's, so unlinking again later starts from equal
    // values.
    if (IsLinked()) {
      EnableIf(pY, false);
      pY->SetValue(pX->m_dValue);
    } else {
      // A second number that is zero, negative or not a number is replaced by 3 on unlinking,
      // unless the page asks for the shown value. With X at 2 and Y at 0, the attribute becomes "2
      // 3". Y must be set before WritePair reads it.
      if (!m_bUnlinkWritesShown && !(pY->m_dValue > 0)) pY->SetValue(3);
      EnableIf(pY, true);
    }
    WritePair();
    return TRUE;
  }
  return FALSE;
}

// The pages
// ============================================================================================

namespace {

using SFields = CPropFeFieldsDlg::SFields;
using ENumeric = CPropFeFieldsDlg::ENumeric;

// The makers in this group share one signature so that a field table can point to any of them.
// Those that leave the attribute id unnamed call a function made for a single attribute; the
// others pass the id on.
TComPtr<VIVectorProperty> MakeBlendMode(CVectorPropertyUtility& u, int, int nCode) { return u.MakeFeBlendModeProperty(nCode); }
TComPtr<VIVectorProperty> MakeCompositeOperator(CVectorPropertyUtility& u, int, int nCode) {
  return u.MakeFeCompositeOperatorProperty(nCode);
}
TComPtr<VIVectorProperty> MakeChannel(CVectorPropertyUtility& u, int nAttributeId, int nCode) {
  return KeywordProperty<VIVectorFeDisplacementMapChSelectorValue, CVectorFeDisplacementMapChSelectorValue>(u, nAttributeId, nCode);
}
TComPtr<VIVectorProperty> MakeMorphologyOperator(CVectorPropertyUtility& u, int nAttributeId, int nCode) {
  return KeywordProperty<VIVectorFeMorphologyOpValue, CVectorFeMorphologyOpValue>(u, nAttributeId, nCode);
}
TComPtr<VIVectorProperty> MakeTurbulenceType(CVectorPropertyUtility& u, int, int nCode) { return u.MakeFeTurbulenceTypeProperty(nCode); }
TComPtr<VIVectorProperty> MakeStitchTiles(CVectorPropertyUtility& u, int, int nCode) { return u.MakeFeStitchTilesProperty(nCode); }

// The numeric settings shared by both angles of the distant light; the order must match the
// members that follow the ids in SNumeric.
constexpr double kAngleEdit[] = {0, 360, 0, 1};

// Both edits have attribute id -1 because together they form one attribute, which CPropFeRadiiDlg
// reads and writes. Zero is allowed, negative numbers are not.
SFields BlurFields() { return {{{3076, -1, 0, true, 0, true}, {3077, -1, 0, true, 0, true}}, {}, {}, {}, {}}; }

// Both lighting pages share the colour and the surface scale. The specular page adds its constant
// and an exponent, the diffuse page only its constant; neither constant may be zero or less.
SFields LightingFields(bool bSpecular) {
  SFields fields;
  fields.colours = {{3268, kAttrLightingColor, "LightingColor"}};
  fields.numbers = {{3170, kAttrSurfaceScale, 1}};
  if (bSpecular) {
    // Appended after the assignment above, which replaces the whole list; in the other order the
    // constant would be lost.
    fields.numbers.push_back({3166, kAttrSpecularConstant, 1, true, 0, false});
    fields.numerics = {{3168, kAttrSpecularExponent, 1, 128, 1, 1}};
  } else {
    fields.numbers.push_back({3179, kAttrDiffuseConstant, 1, true, 0, false});
  }
  return fields;
}

SFields PositionFields() { return {{{3171, kAttrX, 0}, {3172, kAttrY, 0}, {3173, kAttrZ, 0}}, {}, {}, {}, {}}; }

// A page whose template alone says everything (a text, or nothing).
class CPropFeTextDlg : public CPropFeFieldsDlg {
 public:
  explicit CPropFeTextDlg(UINT nIDTemplate) : CPropFeFieldsDlg(nIDTemplate, {}) {}
  // Left empty because these pages have no fields to fill.
  void UpdateFromSelection() override {}
};

}  // namespace

CPropFeGaussianBlurDlg::CPropFeGaussianBlurDlg(CWnd* pParent)
    : CPropFeRadiiDlg(27090, BlurFields(), kAttrStdDeviation, 3076, 3077, 3163, 0, pParent) {}

// Element mode uses its own template, but the control ids must be the same as in the selection
// template, since both go through BlurFields and the same link box id.
CPropFeGaussianBlurDlg::CPropFeGaussianBlurDlg(VIVectorObject* pElement, CWnd* pParent)
    : CPropFeRadiiDlg(pElement, 27141, BlurFields(), kAttrStdDeviation, 3076, 3077, 3163, 0, pParent) {
  // The page is created inside the constructor, so virtual calls made meanwhile get no further
  // than this class; a class derived from it would not see its own overrides run. Without a parent
  // the caller must create the page.
  if (pParent) CreatePage(pParent);
}

// The radii fall back to 3 when the attribute is absent. An absent operator selects index 1,
// "Erode", which is the SVG default, although "Dilate" comes first in the list.
CPropFeMorphologyDlg::CPropFeMorphologyDlg()
    : CPropFeRadiiDlg(27093,
                      {{{3183, -1, 3, true, 0, true}, {3184, -1, 3, true, 0, true}},
                       {},
                       {},
                       {{3182, kAttrOperator, {"Dilate", "Erode"}, {0, 1}, 1, &MakeMorphologyOperator}},
                       {}},
                      kAttrRadius, 3183, 3184, 3185, 3) {}

// Frequency is the linked pair here; the seed is an ordinary number. Both lists use -1 as absent
// index, so a missing attribute leaves their selection unchanged.
CPropFeTurbulenceDlg::CPropFeTurbulenceDlg()
    : CPropFeRadiiDlg(27097,
                      {{{3139, -1, 0, true, 0, true}, {3141, -1, 0, true, 0, true}, {3191, kAttrSeed, 0}},
                       {{3146, kAttrNumOctaves, 1, 10, 1, 1, ENumeric::kInteger}},
                       {},
                       {{1772, kAttrType, {"Turbulence", "Noise"}, {1, 0}, -1, &MakeTurbulenceType},
                        {3151, kAttrStitchTiles, {"Stitch Tiles", "No Smoothing"}, {0, 1}, -1, &MakeStitchTiles}},
                       {}},
                      kAttrBaseFrequency, 3139, 3141, 3190, 0) {
  // Keeps a zero Y frequency when the pair is unlinked. Without this flag, the radii page would
  // put 3 in its place.
  m_bUnlinkWritesShown = true;
}

// The six buttons 3215 to 3220 stand for operator codes 0 to 5. Only the last, arithmetic, uses
// the four factors.
CPropFeCompositeDlg::CPropFeCompositeDlg()
    : CPropFeFieldsDlg(27085, {{},
                               {{3100, kAttrK1, 0, 1, 0, 0.1}, {3101, kAttrK2, 0, 1, 0, 0.1}, {3102, kAttrK3, 0, 1, 0, 0.1},
                                {3103, kAttrK4, 0, 1, 0, 0.1}},
                               {{3215, 6, kAttrOperator, &MakeCompositeOperator}},
                               {},
                               {}}) {}

// Adds two things to the general update: absent factors read as 0, and the factor controls are
// enabled only for the arithmetic operator.
void CPropFeCompositeDlg::UpdateFromSelection() {
  CPropFeFieldsDlg::UpdateFromSelection();
  SPropertyState state;
  for (const SNumeric& field : m_fields.numerics) {
    ReadPrimitiveProperty(field.nAttributeId, state);
    if (!state.property) GetNumericEdit(field.nID)->SetDValue(0);
  }
  // Read from the button the base call has just set, so an attribute that is missing or out of
  // range counts as the first operator and disables the factors.
  const bool bArithmetic = IsDlgButtonChecked(3220) == BST_CHECKED;
  for (UINT nID : {3100u, 3101u, 3102u, 3103u, 3212u, 3211u, 3213u, 3214u}) EnableIf(GetDlgItem(nID), bArithmetic);
}

// The cone angle has attribute id -1 because it is optional: a check box decides whether the
// attribute exists, and the overrides below handle both together.
CPropFeSpotLightDlg::CPropFeSpotLightDlg()
    : CPropFeFieldsDlg(27101, {{{3171, kAttrX, 0},
                                {3172, kAttrY, 0},
                                {3173, kAttrZ, 0},
                                {3174, kAttrPointsAtX, 0},
                                {3175, kAttrPointsAtY, 0},
                                {3176, kAttrPointsAtZ, 0}},
                               {{3168, kAttrSpecularExponent, 1, 128, 1, 1}, {3081, -1, 0, 360, 360, 1}},
                               {},
                               {},
                               {}}) {}

BOOL CPropFeSpotLightDlg::OnInitDialog() {
  CPropFeFieldsDlg::OnInitDialog();
  m_coneCheck.SubclassDlgItem(3177, this);
  return TRUE;
}

// The base call fills the cone edit from attribute id -1, so the real angle has to be shown after
// it. The same state drives both the check box and the edit.
void CPropFeSpotLightDlg::UpdateFromSelection() {
  CPropFeFieldsDlg::UpdateFromSelection();
  SPropertyState state;
  ReadPrimitiveProperty(kAttrLimitingConeAngle, state);
  ShowPropertyState(state, m_coneCheck);
  if (CKNumEdit* pCone = GetNumericEdit(3081)) ShowNumber(state, *pCone);
}

// Handles the check box and the angle as one unit, both through SetOrRemoveNumber. The other
// fields of the page return FALSE and are written by the base class.
BOOL CPropFeSpotLightDlg::OnFieldCommand(UINT nID, UINT nCode) {
  CKNumEdit* pCone = GetNumericEdit(3081);
  if (!pCone) return FALSE;
  if (nID == 3177 && nCode == BN_CLICKED) {
    FocusIfChecked(m_coneCheck, *pCone);
    SetOrRemoveNumber(kAttrLimitingConeAngle, m_coneCheck, *pCone);
    return TRUE;
  }
  if (nID == 3081 && nCode == EN_CHANGE) {
    // The box is ticked before the write, because the write takes the box into account; an angle
    // entered with the box clear would otherwise not count as set.
    EnsureChecked(m_coneCheck);
    SetOrRemoveNumber(kAttrLimitingConeAngle, m_coneCheck, *pCone);
    return TRUE;
  }
  return FALSE;
}

CPropFeDistantLightDlg::CPropFeDistantLightDlg()
    : CPropFeFieldsDlg(27099, {{},
                               {{3178, kAttrAzimuth, kAngleEdit[0], kAngleEdit[1], kAngleEdit[2], kAngleEdit[3]},
                                {1064, kAttrElevation, kAngleEdit[0], kAngleEdit[1], kAngleEdit[2], kAngleEdit[3]}},
                               {},
                               {},
                               {}}) {}

BOOL CPropFeDistantLightDlg::OnInitDialog() {
  CPropFeFieldsDlg::OnInitDialog();
  for (int nID : {3159, 3262}) SetDlgItemText(nID, KLoadString(131).c_str());
  return TRUE;
}

// Transfer functions
// ============================================================================================

namespace {
enum : int { kFuncIdentity = 0, kFuncTable = 1, kFuncLinear = 2, kFuncGamma = 3, kFuncDiscrete = 4 };
// The radio button of each type code.
constexpr UINT kFuncButtons[] = {3219, 3220, 3222, 3223, 3221};
}  // namespace

CPropFeFuncBaseDlg::CPropFeFuncBaseDlg(const char* pszChannel) : CPropFilterPrimitiveDlg(27110), m_strChannel(pszChannel) {}

void CPropFeFuncBaseDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 3216, m_slope);
  DDX_Control(pDX, 3224, m_intercept);
  DDX_Control(pDX, 3225, m_amplitude);
  DDX_Control(pDX, 3226, m_exponent);
  DDX_Control(pDX, 3227, m_offset);
}

// The template holds the controls of all function types. This lines them up on shared rows, so
// that ShowFunctionType only has to show one group and hide the others.
BOOL CPropFeFuncBaseDlg::OnInitDialog() {
  CPropFilterPrimitiveDlg::OnInitDialog();
  // The rows: each control's vertical middle goes onto the middle of its row marker.
  // A child's window rectangle is in the page's client coordinates.
  const auto middle = [this](UINT nID) {
    RECT rc{};
    if (CWnd* p = GetDlgItem(nID)) p->GetWindowRect(&rc);
    return rc;
  };
  // These two controls supply the left edges of the caption and edit columns; the moves below
  // change the vertical position and reuse these edges.
  const RECT rcLabel = middle(3217), rcEdit = middle(3216);
  const auto moveTo = [&](UINT nID, UINT nRow, LONG x) {
    CWnd* p = GetDlgItem(nID);
    if (!p) return;
    const RECT rcRow = middle(nRow), rc = middle(nID);
    // Centres the control on its row and keeps its size. A row from 40 to 60 has its middle at 50,
    // so a control 15 high goes from 43 to 58.
    const LONG cy = rc.bottom - rc.top, yMid = (rcRow.top + rcRow.bottom) / 2;
    p->MoveWindow(RECT{x, yMid - cy / 2, x + (rc.right - rc.left), yMid - cy / 2 + cy});
  };
  for (UINT nID : {3217u, 3229u, 3232u}) moveTo(nID, 3233, rcLabel.left);
  for (UINT nID : {3216u, 3225u, 3228u}) moveTo(nID, 3233, rcEdit.left);
  moveTo(3230, 3234, rcLabel.left);
  moveTo(3226, 3234, rcEdit.left);
  moveTo(3231, 3235, rcLabel.left);
  moveTo(3227, 3235, rcEdit.left);
  // The group box's text is the format of the title.
  CString strTitle = GetDlgItem(3236) ? GetDlgItem(3236)->GetWindowText() : CString();
  const size_t nAt = strTitle.find("%s");
  // Puts the channel name where the marker stands; a title without the marker is left as it is.
  if (nAt != std::string::npos) strTitle.replace(nAt, 2, m_strChannel);
  SetDlgItemText(3236, strTitle.c_str());
  m_slope.SetValue(1);
  m_intercept.SetValue(0);
  m_amplitude.SetValue(1);
  m_exponent.SetValue(1);
  m_offset.SetValue(0);
  ShowFunctionType(kFuncIdentity);
  EnablePageToolTips();
  return TRUE;
}

// Shows the controls that belong to a type and checks its button. Codes outside 0 to 4, including
// the -1 of ReadCode, become identity, which also keeps the index into kFuncButtons in range.
void CPropFeFuncBaseDlg::ShowFunctionType(int nType) {
  if (nType < 0 || nType > kFuncDiscrete) nType = kFuncIdentity;
  const bool bLinear = nType == kFuncLinear, bGamma = nType == kFuncGamma, bTable = nType == kFuncTable;
  for (UINT nID : {3217u, 3216u, 3218u, 3224u}) ShowWindowIf(GetDlgItem(nID), bLinear);
  for (UINT nID : {3229u, 3225u, 3230u, 3226u, 3231u, 3227u}) ShowWindowIf(GetDlgItem(nID), bGamma);
  for (UINT nID : {3232u, 3228u}) ShowWindowIf(GetDlgItem(nID), bTable);
  m_nType = nType;
  CheckRadioButton(3219, 3223, kFuncButtons[nType]);
}

// Sets the type first, then fills all five edits whatever the type is, so the hidden ones hold
// current numbers when their type is chosen.
void CPropFeFuncBaseDlg::UpdateFromSelection() {
  SPropertyState state;
  ReadPrimitiveProperty(kAttrType, state);
  ShowFunctionType(state.property ? ReadCode(state) : kFuncIdentity);
  const struct {
    int nAttributeId;
    CSVGNumberEdit& edit;
  } rows[] = {{kAttrSlope, m_slope}, {kAttrIntercept, m_intercept}, {kAttrAmplitude, m_amplitude}, {kAttrExponent, m_exponent}, {kAttrOffset, m_offset}};
  for (const auto& row : rows) {
    ReadPrimitiveProperty(row.nAttributeId, state);
    ShowNumber(state, row.edit);
  }
  ReadPrimitiveProperty(kAttrTableValues, state);
  // Kept because no control on the page shows the table; EditTableValues starts from this copy.
  m_tableValues = ReadNumbers(state);
}

// Turns the table into text, lets the user edit it and reads it back. Anything but OK leaves both
// the attribute and the cached values alone.
void CPropFeFuncBaseDlg::EditTableValues() {
  CString strText;
  for (double d : m_tableValues) {
    if (!strText.empty()) strText += ' ';
    strText += KFormatSvgNumber(d);
  }
  INT_PTR nResult = IDCANCEL;
  // A runner, if set, replaces the dialog and changes the text in place; the dialog's text has to
  // be fetched after OK.
  if (m_pfnRunTextArea) {
    nResult = m_pfnRunTextArea(strText);
  } else {
    CTextAreaDlg dialog(0, this);
    dialog.SetText(strText);
    nResult = dialog.DoModal();
    if (nResult == IDOK) strText = dialog.GetText();
  }
  if (nResult != IDOK) return;
  // Numbers separated by white space or commas; the text up to the first that is none.
  std::vector<double> values;
  std::string_view text(strText);
  // "0, 0.5 1" gives three numbers and "0 0.5 x 1" gives two. The loop relies on KParseSvgNumber
  // moving the view past the number it has read. An empty text gives an empty list, which is still
  // written.
  for (;;) {
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == ',')) text.remove_prefix(1);
    double d = 0;
    if (text.empty() || KParseSvgNumber(text, d) != 0 || !std::isfinite(d)) break;
    values.push_back(d);
  }
  // The cached copy changes only after a successful write, so the next edit does not start from
  // numbers the element never received.
  if (WritePrimitiveProperty(NumberListProperty(*this, kAttrTableValues, values).Get())) m_tableValues = values;
}

BOOL CPropFeFuncBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED) {
    for (int nType = 0; nType <= kFuncDiscrete; ++nType)
      if (kFuncButtons[nType] == nID) {
        // Only the attribute is written here. The visible rows change when UpdateFromSelection
        // next reads the type.
        WritePrimitiveProperty(MakeFeFuncTypeProperty(nType).Get());
        return TRUE;
      }
    if (nID == 3228) {
      EditTableValues();
      return TRUE;
    }
  }
  if (nCode == EN_DELAYED_COMMIT) {
    const struct {
      UINT nID;
      int nAttributeId;
      CSVGNumberEdit& edit;
    } rows[] = {{3216, kAttrSlope, m_slope}, {3224, kAttrIntercept, m_intercept}, {3225, kAttrAmplitude, m_amplitude},
                {3226, kAttrExponent, m_exponent}, {3227, kAttrOffset, m_offset}};
    for (const auto& row : rows)
      if (row.nID == nID) {
        // Invalid text is not written, but the notification is still claimed, so it does not go on
        // to the base class.
        if (row.edit.IsTextValid()) WritePrimitiveProperty(MakeRealProperty(row.nAttributeId, row.edit.m_dValue).Get());
        return TRUE;
      }
  }
  return CPropFilterPrimitiveDlg::OnCommand(wParam, lParam);
}

// Colour matrix
// ============================================================================================

namespace {
// These codes are also the indices into kMatrixButtons; the two must stay in the same order.
enum : int { kMatrixType = 0, kSaturateType = 1, kHueRotateType = 2, kLuminanceType = 3 };
constexpr UINT kMatrixButtons[] = {3152, 3153, 3154, 3155};
}  // namespace

CPropFeColorMatrixDlg::CPropFeColorMatrixDlg() : CPropFilterPrimitiveDlg(27083) {}

// The type starts at -1, "not read yet", until UpdateFromSelection sets it. The matrix starts as
// the identity, so there is a full set of 20 numbers to edit from the beginning.
BOOL CPropFeColorMatrixDlg::OnInitDialog() {
  CPropFilterPrimitiveDlg::OnInitDialog();
  m_nType = -1;
  m_values.clear();
  CEditColorMatrixDlg::LoadIdentityMatrix(m_matrix);
  SetDlgItemText(3158, KLoadString(131).c_str());
  m_hue.Create(3157, this, 0.0, 360.0, 0.0, 3);
  m_hue.SetIncrement(5);
  m_saturate.Create(3156, this, 0.0, 100.0, 100.0, 3);
  m_saturate.SetIncrement(1);
  EnablePageToolTips();
  return TRUE;
}

// Reads type and values together, since the meaning of the numbers depends on the type. Only the
// control of the current type takes a new number; the others keep theirs, so the user finds them
// again when switching types.
void CPropFeColorMatrixDlg::UpdateFromSelection() {
  SPropertyState state;
  ReadPrimitiveProperty(kAttrType, state);
  const int nCode = state.property ? ReadCode(state) : -1;
  // A missing or unknown type counts as matrix, the SVG default for this attribute.
  m_nType = nCode < 0 || nCode > kLuminanceType ? kMatrixType : nCode;
  ReadPrimitiveProperty(kAttrValues, state);
  m_values = ReadNumbers(state);
  for (int n = 0; n <= kLuminanceType; ++n) {
    const UINT nWant = n == m_nType ? BST_CHECKED : BST_UNCHECKED;
    if (IsDlgButtonChecked(static_cast<int>(kMatrixButtons[n])) != nWant) CheckDlgButton(static_cast<int>(kMatrixButtons[n]), nWant);
  }
  // Brings the edits back into range before use, because one of them may not be refilled below. A
  // number that is NaN or negative becomes 0, and one above the limit becomes the limit.
  const auto clampShown = [](CKNumEdit& edit, double dMax) {
    const double d = edit.GetDValue();
    edit.SetDValue(std::isnan(d) || d < 0 ? 0 : std::min(d, dMax));
  };
  clampShown(m_saturate, 100);
  clampShown(m_hue, 360);
  if (m_matrix.size() != 20) CEditColorMatrixDlg::LoadIdentityMatrix(m_matrix);
  switch (m_nType) {
    case kMatrixType:
      // Just a full set of 20 numbers is accepted; any other count shows the identity. For the
      // other types m_matrix is left alone and remains available to SelectType.
      if (m_values.size() == 20) m_matrix = m_values;
      else CEditColorMatrixDlg::LoadIdentityMatrix(m_matrix);
      break;
    // The attribute holds a fraction and the edit a percentage: 0.4 shows as 40. Unless there is
    // exactly one number, 100 is shown.
    case kSaturateType: m_saturate.SetDValue(m_values.size() == 1 ? m_values[0] * 100 : 100); break;
    // The angle is rounded to whole degrees for display, so 89.6 shows as 90. The attribute itself
    // does not change until the user edits it.
    case kHueRotateType: m_hue.SetDValue(m_values.size() == 1 ? std::round(m_values[0]) : 0); break;
    default: break;
  }
}

// Makes a type current: checks its button, enables only its control, collects its values and
// writes both attributes. Clicks, changes in the edits and the matrix editor all end here.
void CPropFeColorMatrixDlg::SelectType(int nType) {
  if (nType < kMatrixType || nType > kLuminanceType) return;
  CheckRadioButton(3152, 3155, kMatrixButtons[nType]);
  EnableIf(&m_saturate, nType == kSaturateType);
  EnableIf(&m_hue, nType == kHueRotateType);
  EnableIf(GetDlgItem(1469), nType == kMatrixType);
  switch (nType) {
    // Percent goes back to a fraction within 0 to 1, so 40 is written as 0.4.
    case kSaturateType: m_values = {std::clamp(m_saturate.GetDValue() * 0.01, 0.0, 1.0)}; break;
    case kHueRotateType: m_values = {std::clamp(m_hue.GetDValue(), 0.0, 360.0)}; break;
    case kMatrixType: m_values = m_matrix; break;
    default: m_values.clear(); break;
  }
  m_nType = nType;
  ApplyTypeAndValues();
}

// Type and values go out in one set, so the element is not left with numbers that belong to the
// former type. Luminance takes no values and gets a values property without one.
void CPropFeColorMatrixDlg::ApplyTypeAndValues() {
  TComPtr<VIVectorProperties> set;
  CVectorProperties::Create(set);
  if (!set) return;
  AddTo(set.Get(), MakeFeColorMatrixTypeProperty(m_nType));
  AddTo(set.Get(), m_nType == kLuminanceType ? MakePropertyFromValue(kAttrValues, nullptr, nullptr)
                                             : NumberListProperty(*this, kAttrValues, m_values));
  WritePrimitiveProperties(set.Get());
}

// The dialog works on a copy, so Cancel changes nothing. OK stores the new matrix first, because
// SelectType takes the values to write from m_matrix.
void CPropFeColorMatrixDlg::EditMatrix() {
  CEditColorMatrixDlg dialog;
  dialog.m_values = m_matrix;
  if (dialog.DoModal() != IDOK) return;
  m_matrix = dialog.m_values;
  SelectType(kMatrixType);
}

BOOL CPropFeColorMatrixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED) {
    for (int n = 0; n <= kLuminanceType; ++n)
      if (kMatrixButtons[n] == nID) {
        SelectType(n);
        return TRUE;
      }
    if (nID == 1469) {
      EditMatrix();
      return TRUE;
    }
  }
  if (nCode == EN_CHANGE && (nID == 3156 || nID == 3157)) {
    // Changing a number also selects its type, so the value and the type written always match.
    SelectType(nID == 3156 ? kSaturateType : kHueRotateType);
    return TRUE;
  }
  return CPropFilterPrimitiveDlg::OnCommand(wParam, lParam);
}

// Convolve matrix
// ============================================================================================

namespace {
// The last record is the user's own kernel. It is not compared as a preset, and its number doubles
// as its position in the list.
constexpr int kKernelCount = 16, kCustomKernel = kKernelCount - 1;
constexpr struct {
  UINT nStringId;
  int nKind;
} kKernelPresets[kKernelCount] = {{1850, 0},  {1851, 8},  {1852, 9},  {1853, 10}, {1854, 11}, {1856, 13}, {1857, 14}, {1858, 15},
                                  {1859, 16}, {1860, 17}, {1863, 20}, {1865, 21}, {1864, 22}, {1866, 23}, {1867, 24}, {1876, 13}};

struct SKernelTable {
  SConvolveKernel kernels[kKernelCount];
  bool bLoaded = false;
};

// A local static, so the table is made on first use and then shared by every page for the rest of
// the program, including the user's own kernel.
SKernelTable& Kernels() {
  static SKernelTable s_table;
  return s_table;
}

// Converts a raster preset into the editor's record. Every field gets a definite value, because
// FindPreset compares whole records; the unit length of 1 matches what ReadKernel assumes for an
// absent attribute.
void FillPreset(SConvolveKernel& kernel, int nKind) {
  SConvolvePreset preset{};
  GetConvolveKernelPreset(nKind, preset);
  kernel.Reset();
  // The order is limited to 1 to 5 before the copy, so that loop handles at most 25 numbers.
  // Presets are always square.
  kernel.nOrderX = kernel.nOrderY = std::clamp(preset.nOrder, 1, 5);
  for (int n = 0; n < kernel.nOrderX * kernel.nOrderY; ++n) kernel.kernel[n] = preset.kernel[n];
  kernel.nTargetX = preset.nTargetX;
  kernel.nTargetY = preset.nTargetY;
  kernel.dBias = preset.dBias;
  kernel.dDivisor = preset.dDivisor;
  kernel.nPreserveAlpha = preset.bPreserveAlpha ? 1 : 0;
  kernel.dUnitLengthX = kernel.dUnitLengthY = 1;
  kernel.nEdgeMode = SConvolveKernel::kEdgeDuplicate;
}
}  // namespace

// Fills all records on the first call and clamps the index, so any number yields a record: -1
// gives the first and 99 the custom one. The reference leads into the shared table; a write
// through it affects every page.
SConvolveKernel& CPropFeConvolveMatrixDlg::KernelAt(int nIndex) {
  SKernelTable& table = Kernels();
  if (!table.bLoaded) {
    table.bLoaded = true;
    for (int n = 0; n < kKernelCount; ++n) FillPreset(table.kernels[n], kKernelPresets[n].nKind);
  }
  return table.kernels[std::clamp(nIndex, 0, kCustomKernel)];
}

CPropFeConvolveMatrixDlg::CPropFeConvolveMatrixDlg() : CPropDlg(27086, true) {}

void CPropFeConvolveMatrixDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, 3137, m_kernelList); }

BOOL CPropFeConvolveMatrixDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  LoadKernelPresets();
  m_kernelList.SetCurSel(0);
  return TRUE;
}

void CPropFeConvolveMatrixDlg::LoadKernelPresets() {
  // The records are shared by every page and made once; each page's list gets the names.
  if (m_kernelList.GetCount() == kKernelCount) return;
  m_kernelList.ResetContent();
  for (int n = 0; n < kKernelCount; ++n) {
    const int nItem = m_kernelList.AddString(KLoadString(kKernelPresets[n].nStringId).c_str());
    m_kernelList.SetItemData(nItem, static_cast<std::uintptr_t>(n));
    KernelAt(n);
  }
}

// Collects a kernel from nine attributes, with a default for each one that is missing. Returns
// false if the record cannot hold what was read; the caller must then not match it with a preset.
// The order of the steps matters, since later defaults depend on earlier values.
bool CPropFeConvolveMatrixDlg::ReadKernel(SConvolveKernel& kernel) {
  kernel.Reset();
  kernel.nOrderX = kernel.nOrderY = 3;
  kernel.dUnitLengthX = kernel.dUnitLengthY = 1;
  bool bKept = true;
  SPropertyState state;
  GetSelectionProperty(kAttrOrder, GetPropertyKind(), state);
  if (state.property) {
    const std::vector<int> order = ReadIntegers(state);
    if (!order.empty()) {
      kernel.nOrderX = order[0];
      // One number stands for a square kernel: "3" means 3 by 3, while "3 5" means 3 wide and 5
      // high.
      kernel.nOrderY = order.size() == 2 ? order[1] : order[0];
    }
  }
  if (kernel.nOrderX < 1 || kernel.nOrderY < 1 || kernel.nOrderX > SConvolveKernel::kMaxOrder || kernel.nOrderY > SConvolveKernel::kMaxOrder) {
    // An order the record cannot hold: shown as the user's own, never written back as read.
    bKept = false;
    kernel.nOrderX = std::clamp(kernel.nOrderX, 1, SConvolveKernel::kMaxOrder);
    kernel.nOrderY = std::clamp(kernel.nOrderY, 1, SConvolveKernel::kMaxOrder);
  }
  GetSelectionProperty(kAttrKernelMatrix, GetPropertyKind(), state);
  const std::vector<double> values = ReadNumbers(state);
  if (values.size() > static_cast<size_t>(SConvolveKernel::kMaxValues)) bKept = false;
  // Copies no more than the record has room for; the rest is dropped, and the result false set
  // above reports it.
  for (size_t n = 0; n < values.size() && n < static_cast<size_t>(SConvolveKernel::kMaxValues); ++n) kernel.kernel[n] = values[n];
  // The default target is the middle cell, rounded down: 1 for an order of 3, 2 for an order of 5.
  // It needs the final order, so it comes after the clamp.
  kernel.nTargetX = kernel.nOrderX / 2;
  kernel.nTargetY = kernel.nOrderY / 2;
  GetSelectionProperty(kAttrTargetX, GetPropertyKind(), state);
  if (!ReadIntegers(state).empty()) kernel.nTargetX = ReadIntegers(state)[0];
  GetSelectionProperty(kAttrTargetY, GetPropertyKind(), state);
  if (!ReadIntegers(state).empty()) kernel.nTargetY = ReadIntegers(state)[0];
  GetSelectionProperty(kAttrBias, GetPropertyKind(), state);
  if (!ReadNumbers(state).empty()) kernel.dBias = ReadNumbers(state)[0];
  // Without a divisor the kernel divides by its sum, as it is drawn.
  GetSelectionProperty(kAttrDivisor, GetPropertyKind(), state);
  // The default depends on the kernel's numbers, so this must stay after they have been copied.
  kernel.dDivisor = ReadNumbers(state).empty() ? kernel.GetDefaultDivisor() : ReadNumbers(state)[0];
  GetSelectionProperty(kAttrPreserveAlpha, GetPropertyKind(), state);
  if (TComPtr<VIVectorBoolValue> flag = KQueryCurrentValue<VIVectorBoolValue>(state.property.Get())) kernel.nPreserveAlpha = flag->GetValue() ? 1 : 0;
  GetSelectionProperty(kAttrEdgeMode, GetPropertyKind(), state);
  if (state.property && ReadCode(state) >= 0) kernel.nEdgeMode = ReadCode(state);
  GetSelectionProperty(kAttrKernelUnitLength, GetPropertyKind(), state);
  const std::vector<double> unit = ReadNumbers(state);
  if (!unit.empty()) {
    kernel.dUnitLengthX = unit[0];
    kernel.dUnitLengthY = unit.size() == 2 ? unit[1] : unit[0];
  }
  return bKept;
}

// Returns the first preset equal to the kernel, or the custom index. The custom record starts from
// the same preset as index 5, so an element with that kernel is shown as 5.
int CPropFeConvolveMatrixDlg::FindPreset(const SConvolveKernel& kernel) const {
  for (int n = 0; n < kCustomKernel; ++n)
    if (KernelAt(n) == kernel) return n;
  return kCustomKernel;
}

void CPropFeConvolveMatrixDlg::UpdateFromSelection() {
  SConvolveKernel kernel;
  // A kernel that was cut to fit is not compared, since the shortened record might happen to equal
  // a preset the element does not have.
  const int nIndex = ReadKernel(kernel) ? FindPreset(kernel) : kCustomKernel;
  if (m_kernelList.GetCurSel() != nIndex) m_kernelList.SetCurSel(nIndex);
}

// Writes all attributes of the kernel in one set, defaults included, so nothing from the former
// kernel remains on the element. Does nothing without a selected element or with an empty kernel.
void CPropFeConvolveMatrixDlg::ApplyKernel(const SConvolveKernel& kernel) {
  if (!GetFirstSelectedElement() || kernel.GetValueCount() == 0) return;
  TComPtr<VIVectorProperties> set;
  CVectorProperties::Create(set);
  if (!set) return;
  // The order is a single number for a square kernel and two otherwise, the same forms that
  // ReadKernel accepts.
  AddTo(set.Get(), IntegerListProperty(*this, kAttrOrder,
                                       kernel.nOrderX == kernel.nOrderY ? std::vector<int>{kernel.nOrderX} : std::vector<int>{kernel.nOrderX, kernel.nOrderY}));
  AddTo(set.Get(), NumberListProperty(*this, kAttrKernelMatrix, std::vector<double>(kernel.kernel, kernel.kernel + kernel.GetValueCount())));
  AddTo(set.Get(), MakeRealProperty(kAttrBias, kernel.dBias));
  AddTo(set.Get(), MakeRealProperty(kAttrDivisor, kernel.dDivisor));
  AddTo(set.Get(), MakeIntProperty(kAttrTargetX, kernel.nTargetX));
  AddTo(set.Get(), MakeIntProperty(kAttrTargetY, kernel.nTargetY));
  AddTo(set.Get(), MakeBoolProperty(kAttrPreserveAlpha, kernel.nPreserveAlpha != 0));
  AddTo(set.Get(), KeywordProperty<VIVectorFeConvolveMatrixEdgeModeValue, CVectorFeConvolveMatrixEdgeModeValue>(*this, kAttrEdgeMode, kernel.nEdgeMode));
  AddTo(set.Get(), NumberListProperty(*this, kAttrKernelUnitLength,
                                      std::fabs(kernel.dUnitLengthX - kernel.dUnitLengthY) >= kTolerance
                                          ? std::vector<double>{kernel.dUnitLengthX, kernel.dUnitLengthY}
                                          : std::vector<double>{kernel.dUnitLengthX}));
  SetSelectionProperties(set.Get(), GetPropertyKind());
}

const SConvolveKernel& CPropFeConvolveMatrixDlg::GetCurrentKernel() const {
  const int nSel = m_kernelList.GetCurSel();
  // Without a selection the custom record is used. Otherwise the item's data names the record.
  return KernelAt(nSel < 0 ? kCustomKernel : static_cast<int>(m_kernelList.GetItemData(nSel)));
}

INT_PTR CPropFeConvolveMatrixDlg::EditKernel() {
  // The editor opens on the element's own kernel: a preset is only ever the user's choice.
  SConvolveKernel current = GetCurrentKernel();
  // ReadKernel resets the record before filling it, so the list's kernel survives only when no
  // element is selected. Its result is not needed here, as the user decides what gets written.
  if (GetFirstSelectedElement()) ReadKernel(current);
  CEditConvolveMatrixDlg dialog;
  dialog.m_kernel = current;
  const INT_PTR nResult = dialog.DoModal();
  // Only a real change is stored and written. It replaces the shared custom record, which is why
  // another page's custom entry then holds it too.
  if (nResult == IDOK && dialog.m_kernel != current) {
    KernelAt(kCustomKernel) = dialog.m_kernel;
    m_kernelList.SetCurSel(kCustomKernel);
    ApplyKernel(dialog.m_kernel);
  }
  return nResult;
}

// A preset is applied at once; the custom entry opens the editor. The position in the list is used
// as the record number, so the list must keep the order in which LoadKernelPresets added the
// names.
void CPropFeConvolveMatrixDlg::OnKernelChosen() {
  const int nSel = m_kernelList.GetCurSel();
  if (nSel < 0) return;
  if (nSel != kCustomKernel) {
    ApplyKernel(KernelAt(nSel));
    return;
  }
  // The list then shows what the element holds: unchanged after Cancel or an unchanged OK.
  EditKernel();
  UpdateFromSelection();
}

BOOL CPropFeConvolveMatrixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == 3137 && nCode == CBN_SELENDOK) {
    OnKernelChosen();
    return TRUE;
  }
  if (nID == 1469 && nCode == BN_CLICKED) {
    EditKernel();
    return TRUE;
  }
  return CPropDlg::OnCommand(wParam, lParam);
}

// The filter element
// ============================================================================================

CPropFilterDlg::CPropFilterDlg() : CPropDlg(27103, true) {}

BOOL CPropFilterDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  const struct {
    UINT nID, nBitmap;
  } units[] = {{3297, 341}, {3298, 342}, {1025, 341}, {1070, 342}};
  for (int n = 0; n < 4; ++n) {
    m_unitButtons[n].SubclassDlgItem(units[n].nID, this);
    m_unitButtons[n].ModifyStyle(0, BS_PUSHLIKE);
    m_unitButtons[n].LoadBitmap(units[n].nBitmap);
  }
  m_regionButton.SubclassDlgItem(3293, this);
  m_regionButton.LoadBitmap(340);
  // Only the region button does anything yet; the rest stays out of sight.
  for (CWnd* pChild : GetChildren()) {
    if (pChild == &m_regionButton) continue;
    pChild->EnableWindow(FALSE);
    if (pChild->IsWindowVisible()) pChild->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

// Empty because no visible control displays a value of the element.
void CPropFilterDlg::UpdateFromSelection() {}

// Writes the four sides of the region in a single set, so the selection never holds half of a new
// region. Position and size use different value types, coordinate and length. Returns false if the
// set cannot be made or written.
bool CPropFilterDlg::ApplyFilterRegion(const CKLength& x, const CKLength& y, const CKLength& width, const CKLength& height) {
  TComPtr<VIVectorProperties> set;
  CVectorProperties::Create(set);
  if (!set) return false;
  AddTo(set.Get(), MakeCoordinateProperty(kAttrX, x));
  AddTo(set.Get(), MakeCoordinateProperty(kAttrY, y));
  AddTo(set.Get(), MakeLengthProperty(kAttrWidth, width));
  AddTo(set.Get(), MakeLengthProperty(kAttrHeight, height));
  return SetSelectionProperties(set.Get(), GetPropertyKind());
}

BOOL CPropFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 3293 && HIWORD(wParam) == BN_CLICKED) {
    CSubregionDlg dialog(this);
    // Cancel writes nothing; the click counts as handled either way.
    if (dialog.DoModal() == IDOK) ApplyFilterRegion(dialog.m_x, dialog.m_y, dialog.m_width, dialog.m_height);
    return TRUE;
  }
  return CPropDlg::OnCommand(wParam, lParam);
}

// The page of each element type
// ============================================================================================

std::unique_ptr<CPropDlg> KMakeFilterPage(int nElementType) {
  // Creates the page object in selection mode and passes ownership to the caller, who still has to
  // create its window. Types without a page give null, so the result must be checked.
  switch (nElementType) {
    case 20: return std::make_unique<CPropFeFieldsDlg>(27082, SFields{{}, {}, {{3206, 5, kAttrMode, &MakeBlendMode}}, {}, {}});
    case 21: return std::make_unique<CPropFeColorMatrixDlg>();
    case 22: return std::make_unique<CPropFeTextDlg>(27084);
    case 23: return std::make_unique<CPropFeCompositeDlg>();
    case 24: return std::make_unique<CPropFeConvolveMatrixDlg>();
    case 25: return std::make_unique<CPropFeFieldsDlg>(27087, LightingFields(false));
    case 26:
      // Without an attribute both channel lists show index 3, "Alpha", the SVG default. Names and
      // codes run in parallel, so "Blue" is written as code 2.
      return std::make_unique<CPropFeFieldsDlg>(
          27088, SFields{{{3180, kAttrScale, 0}},
                         {},
                         {},
                         {{3181, kAttrXChannelSelector, {"Red", "Green", "Blue", "Alpha"}, {0, 1, 2, 3}, 3, &MakeChannel},
                          {3182, kAttrYChannelSelector, {"Red", "Green", "Blue", "Alpha"}, {0, 1, 2, 3}, 3, &MakeChannel}},
                         {}});
    case 27: return std::make_unique<CPropFeDistantLightDlg>();
    case 28:
      return std::make_unique<CPropFeFieldsDlg>(
          27089, SFields{{}, {{3269, kAttrFloodOpacity, 0, 100, 100, 1, ENumeric::kPercent}}, {}, {}, {{3270, kAttrFloodColor, "FloodColor"}}});
    // The four transfer functions share one page class; the name given here only appears in the
    // title of the group box.
    case 29: return std::make_unique<CPropFeFuncBaseDlg>("Alpha");
    case 30: return std::make_unique<CPropFeFuncBaseDlg>("Blue");
    case 31: return std::make_unique<CPropFeFuncBaseDlg>("Green");
    case 32: return std::make_unique<CPropFeFuncBaseDlg>("Red");
    case 33: return std::make_unique<CPropFeGaussianBlurDlg>();
    case 34: return std::make_unique<CPropFeTextDlg>(27091);
    case 35: return std::make_unique<CPropFeTextDlg>(27092);
    case 36: return std::make_unique<CPropFeTextDlg>(27112);
    case 37: return std::make_unique<CPropFeMorphologyDlg>();
    case 38: return std::make_unique<CPropFeFieldsDlg>(27094, SFields{{{3188, kAttrDx, 0}, {3189, kAttrDy, 0}}, {}, {}, {}, {}});
    case 39: return std::make_unique<CPropFeFieldsDlg>(27100, PositionFields());
    case 40: return std::make_unique<CPropFeFieldsDlg>(27095, LightingFields(true));
    case 41: return std::make_unique<CPropFeSpotLightDlg>();
    case 42: return std::make_unique<CPropFeTextDlg>(27096);
    case 43: return std::make_unique<CPropFeTurbulenceDlg>();
    default: return nullptr;
  }
}
