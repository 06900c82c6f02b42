/*
 * Moves attribute values between an SVG filter primitive and the controls of its property pages.
 * The readers look up a property on the element and query its value for a typed interface. The
 * writers build a new property and hand it to PostPrimitiveProperty, which runs it as a command
 * and gives it to the history. The primitive, the history and the updating flag are static, so all
 * pages share them, while the list of changed fields belongs to each page. A page fills its combo
 * boxes first and ends its setup with FinishInitDialog, which loads the values and then sizes the
 * boxes.
 */
#include "app/filtereditor/CFePropertyPage.h"

#include <algorithm>
#include <cmath>

#include "app/controls/CDelayedNumEdit.h"
#include "app/filtereditor/FeCommands.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"
#include "svgdecode/values/CVectorFeColorMatrixModeValue.h"
#include "svgdecode/values/CVectorFeComponentTransferModeValue.h"
#include "svgdecode/values/CVectorFeCompositeOpValue.h"
#include "svgdecode/values/CVectorFeConvolveMatrixEdgeModeValue.h"
#include "svgdecode/values/CVectorFeDisplacementMapChSelectorValue.h"
#include "svgdecode/values/CVectorFeMorphologyOpValue.h"
#include "svgdecode/values/CVectorFeTurbulenceStitchTilesValue.h"
#include "svgdecode/values/CVectorFeTurbulenceTypeValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VVectorKeywordValue.h"

IMPLEMENT_DYNAMIC(CFePropertyPage, CPropertyPage)

VIVectorObject* CFePropertyPage::s_pPrimitive = nullptr;
// An int used as a flag, shared by all pages: while one page loads, it reads as set for the others
// too.
int CFePropertyPage::s_bUpdating = 0;
CHistory* CFePropertyPage::s_pHistory = nullptr;

namespace {

// The element's base value of the attribute as TValue, or null.
template <class TValue>
TComPtr<TValue> BaseValue(VIVectorObject* pElement, int nAttributeId) {
  // The result is null both when the attribute is missing and when its value does not answer
  // TValue, so callers can probe one kind after another.
  if (!pElement) return {};
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  return KQueryPropertyValue<TValue>(property.Get());
}

// A new value of the type queried for TInterface (the value keeps the object alive).
template <class TInterface>
TComPtr<TInterface> NewTyped(int nValueType, TComPtr<VIVectorValue>& value) {
  // The caller's value owns the new object and the returned pointer is a second interface to the
  // same one: what is set through the typed pointer ends up in the property later made from value.
  CreateVectorValue(value, static_cast<VectorValueType>(nValueType));
  TComPtr<TInterface> typed;
  typed.QueryFrom(value.Get());
  return typed;
}

// False means that the value does not answer TInterface. The code itself is not checked against
// the keywords of the kind.
template <class TInterface>
bool SetKeywordCode(VIVectorValue* pValue, int nCode) {
  TComPtr<TInterface> typed;
  typed.QueryFrom(pValue);
  if (!typed) return false;
  typed->SetValue(nCode);
  return true;
}

// Each keyword kind has its own interface for setting the code, so the type id has to pick it. A
// new kind needs a case here; without one SetPrimitiveKeywordProperty answers 0 and posts nothing.
bool SetAnyKeywordCode(int nValueType, VIVectorValue* pValue, int nCode) {
  switch (nValueType) {
    case CVectorFeBlendModeValue::kTypeId: return SetKeywordCode<VIVectorFeBlendModeValue>(pValue, nCode);
    case CVectorFeColorMatrixModeValue::kTypeId: return SetKeywordCode<VIVectorFeColorMatrixModeValue>(pValue, nCode);
    case CVectorFeComponentTransferModeValue::kTypeId:
      return SetKeywordCode<VIVectorFeComponentTransferModeValue>(pValue, nCode);
    case CVectorFeCompositeOpValue::kTypeId: return SetKeywordCode<VIVectorFeCompositeOpValue>(pValue, nCode);
    case CVectorFeConvolveMatrixEdgeModeValue::kTypeId:
      return SetKeywordCode<VIVectorFeConvolveMatrixEdgeModeValue>(pValue, nCode);
    case CVectorFeDisplacementMapChSelectorValue::kTypeId:
      return SetKeywordCode<VIVectorFeDisplacementMapChSelectorValue>(pValue, nCode);
    case CVectorFeMorphologyOpValue::kTypeId: return SetKeywordCode<VIVectorFeMorphologyOpValue>(pValue, nCode);
    case CVectorFeTurbulenceStitchTilesValue::kTypeId:
      return SetKeywordCode<VIVectorFeTurbulenceStitchTilesValue>(pValue, nCode);
    case CVectorFeTurbulenceTypeValue::kTypeId: return SetKeywordCode<VIVectorFeTurbulenceTypeValue>(pValue, nCode);
    default: return false;
  }
}

// A new list value of the type holding the values, posted as the attribute.
template <class TList, class TNumber>
int PostListProperty(VIVectorObject* pElement, int nAttributeId, int nValueType, const std::vector<TNumber>& values) {
  if (!pElement) return 0;
  TComPtr<VIVectorValue> value;
  TComPtr<TList> list = NewTyped<TList>(nValueType, value);
  if (!list) return 0;
  // The size must be set before the elements are stored by index. An empty vector gives a list of
  // size 0, which is posted like any other.
  list->SetSize(static_cast<int>(values.size()));
  for (size_t n = 0; n < values.size(); ++n) list->SetAt(static_cast<int>(n), values[n]);
  // The temporary property lives until the end of the whole expression, so the raw pointer stays
  // valid throughout the call.
  return CFePropertyPage::PostPrimitiveProperty(
      pElement, CVectorPropertyUtility().MakePropertyFromValue(nAttributeId, value.Get(), nullptr).Get());
}

}  // namespace

CFePropertyPage::CFePropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {
  // The pointer is shared, so making one more page while a primitive is held would lose the
  // pointer with its reference still counted. SetPrimitive therefore belongs after the last page
  // is constructed.
  s_pPrimitive = nullptr;
}

CFePropertyPage::~CFePropertyPage() {
  if (s_pPrimitive) {
    VIVectorObject* pPrimitive = s_pPrimitive;
    // Cleared before the release, so that anything run by the release finds null rather than a
    // dying element, and pages destroyed later skip this block.
    s_pPrimitive = nullptr;
    pPrimitive->Release();
  }
}

void CFePropertyPage::OnOK() { CPropertyPage::OnOK(); }

void CFePropertyPage::UpdateFromPrimitive() {}

int CFePropertyPage::SetPrimitive(VIVectorObject* pElement) {
  // The new reference is taken before the old one is dropped. Setting the element already held
  // with a count of 1 goes 1, 2, 1 and never reaches 0. Null just lets go of the old element.
  if (pElement) pElement->AddRef();
  VIVectorObject* pOld = s_pPrimitive;
  s_pPrimitive = pElement;
  if (pOld) pOld->Release();
  return 1;
}

// Readers
// ============================================================================================

void* CFePropertyPage::GetPrimitiveValue(VIVectorObject* pElement, int nAttributeId, VectorInterfaceId nInterfaceId) {
  if (!pElement) return nullptr;
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  return property ? property->QueryValue(nInterfaceId) : nullptr;
}

// Tries real, integer and length in that order and takes the first that answers. The output is
// written only on success; SetPrimitiveRealPropertyOr relies on this to keep its default. A length
// gives its bare number, and its unit is not looked at here.
bool CFePropertyPage::GetPrimitiveRealProperty(VIVectorObject* pElement, int nAttributeId, double& dValue) {
  if (TComPtr<VIVectorRealValue> real = BaseValue<VIVectorRealValue>(pElement, nAttributeId)) {
    dValue = real->GetValue();
    return true;
  }
  if (TComPtr<VIVectorIntValue> integer = BaseValue<VIVectorIntValue>(pElement, nAttributeId)) {
    dValue = integer->GetValue();
    return true;
  }
  if (TComPtr<VIVectorLengthValue> length = BaseValue<VIVectorLengthValue>(pElement, nAttributeId)) {
    dValue = length->GetValue();
    return true;
  }
  return false;
}

bool CFePropertyPage::GetPrimitiveLengthProperty(VIVectorObject* pElement, int nAttributeId, double& dValue) {
  return GetPrimitiveRealProperty(pElement, nAttributeId, dValue);
}

bool CFePropertyPage::GetPrimitiveIntProperty(VIVectorObject* pElement, int nAttributeId, int& nValue) {
  // An integer value is taken as it is; only other numbers go through the conversion below.
  if (TComPtr<VIVectorIntValue> integer = BaseValue<VIVectorIntValue>(pElement, nAttributeId)) {
    nValue = integer->GetValue();
    return true;
  }
  double dValue = 0;
  if (!GetPrimitiveRealProperty(pElement, nAttributeId, dValue) || !std::isfinite(dValue)) return false;
  // Converting a double outside the range of int is undefined, so the clamp comes before the cast,
  // and NaN and infinities are turned away above. 2.9 gives 2, -2.9 gives -2, and 3e9 gives
  // 2147483647. The lower bound is -2147483647, one above the smallest int.
  nValue = static_cast<int>(std::clamp(std::trunc(dValue), -2147483647.0, 2147483647.0));
  return true;
}

bool CFePropertyPage::GetPrimitiveBoolProperty(VIVectorObject* pElement, int nAttributeId, BYTE& bValue) {
  TComPtr<VIVectorBoolValue> value = BaseValue<VIVectorBoolValue>(pElement, nAttributeId);
  if (!value) return false;
  bValue = value->GetValue() ? 1 : 0;
  return true;
}

bool CFePropertyPage::GetPrimitiveColorProperty(VIVectorObject* pElement, int nAttributeId, COLORREF& color) {
  if (!pElement) return false;
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  // This asks for the current value, unlike the other typed readers, which go through BaseValue.
  TComPtr<VIVectorColorValue> value = KQueryCurrentValue<VIVectorColorValue>(property.Get());
  if (!value) return false;
  color = value->GetColor();
  return true;
}

bool CFePropertyPage::GetPrimitiveStringProperty(VIVectorObject* pElement, int nAttributeId, CString& strValue) {
  TComPtr<VIVectorStringValue> value = BaseValue<VIVectorStringValue>(pElement, nAttributeId);
  if (!value) return false;
  strValue = value->GetString();
  return true;
}

TComPtr<VIVectorListOfNumbersValue> CFePropertyPage::GetPrimitiveNumberListProperty(VIVectorObject* pElement, int nAttributeId) {
  return BaseValue<VIVectorListOfNumbersValue>(pElement, nAttributeId);
}

TComPtr<VIVectorListOfIntegersValue> CFePropertyPage::GetPrimitiveIntListProperty(VIVectorObject* pElement, int nAttributeId) {
  return BaseValue<VIVectorListOfIntegersValue>(pElement, nAttributeId);
}

bool CFePropertyPage::GetPrimitiveKeywordProperty(VIVectorObject* pElement, int nAttributeId, int& nCode) {
  if (!pElement) return false;
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (!property) return false;
  TComPtr<VIVectorValue> value;
  property->GetValue(value);
  // The cast goes to the base class shared by the keyword values, so no switch over the kinds is
  // needed as in SetAnyKeywordCode. A null value casts to null and ends in false.
  const auto* pKeyword = dynamic_cast<const VVectorKeywordValue*>(value.Get());
  if (!pKeyword) return false;
  nCode = pKeyword->GetCode();
  return true;
}

// Writers
// ============================================================================================

int CFePropertyPage::SetPrimitiveRealProperty(VIVectorObject* pElement, int nAttributeId, double dValue) {
  if (!pElement) return 0;
  // The number may be held as an integer or a length: the value shown is the value there.
  if (double dCurrent = 0; GetPrimitiveRealProperty(pElement, nAttributeId, dCurrent) && dCurrent == dValue) return 0;
  // The new property is made as a real, even where the attribute held an integer or a length until
  // now.
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakeRealProperty(nAttributeId, dValue).Get());
}

// The default stands in when the reader finds nothing. With the attribute missing and a default of
// 1, writing 1 answers 0 and leaves it missing, while writing 2 posts a property.
int CFePropertyPage::SetPrimitiveRealPropertyOr(VIVectorObject* pElement, int nAttributeId, double dValue, double dDefault) {
  double dCurrent = dDefault;
  GetPrimitiveRealProperty(pElement, nAttributeId, dCurrent);
  return dCurrent == dValue ? 0 : SetPrimitiveRealProperty(pElement, nAttributeId, dValue);
}

// The comparison uses the truncated number: with a real 2.7 in the document the field shows 2, so
// writing 2 keeps the 2.7, and writing 3 replaces it with an integer.
int CFePropertyPage::SetPrimitiveIntPropertyOr(VIVectorObject* pElement, int nAttributeId, int nValue, int nDefault) {
  int nCurrent = nDefault;
  GetPrimitiveIntProperty(pElement, nAttributeId, nCurrent);
  return nCurrent == nValue ? 0 : SetPrimitiveIntProperty(pElement, nAttributeId, nValue);
}

int CFePropertyPage::SetPrimitiveIntProperty(VIVectorObject* pElement, int nAttributeId, int nValue) {
  if (!pElement) return 0;
  // Only a value that answers the integer interface is compared here. A number held in another
  // form is replaced, even an equal one; SetPrimitiveIntPropertyOr catches that case before
  // calling.
  if (TComPtr<VIVectorIntValue> current = BaseValue<VIVectorIntValue>(pElement, nAttributeId); current && current->GetValue() == nValue)
    return 0;
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakeIntProperty(nAttributeId, nValue).Get());
}

int CFePropertyPage::SetPrimitiveBoolProperty(VIVectorObject* pElement, int nAttributeId, bool bValue) {
  if (!pElement) return 0;
  // A missing attribute is not taken as false: writing false to it posts a property.
  if (TComPtr<VIVectorBoolValue> current = BaseValue<VIVectorBoolValue>(pElement, nAttributeId);
      current && (current->GetValue() != 0) == bValue)
    return 0;
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakeBoolProperty(nAttributeId, bValue).Get());
}

int CFePropertyPage::SetPrimitiveColorProperty(VIVectorObject* pElement, int nAttributeId, COLORREF color) {
  if (!pElement) return 0;
  // The comparison is with the base colour, while GetPrimitiveColorProperty reads the current one.
  // If the two differ, writing the colour that was read still posts it as the new base value.
  if (TComPtr<VIVectorColorValue> current = BaseValue<VIVectorColorValue>(pElement, nAttributeId); current && current->GetColor() == color)
    return 0;
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakeColorProperty(nAttributeId, color).Get());
}

int CFePropertyPage::SetPrimitiveStringProperty(VIVectorObject* pElement, int nAttributeId, const CString& strValue) {
  if (!pElement) return 0;
  if (TComPtr<VIVectorStringValue> current = BaseValue<VIVectorStringValue>(pElement, nAttributeId);
      current && current->GetString() == strValue)
    return 0;
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakeStringProperty(nAttributeId, strValue).Get());
}

int CFePropertyPage::SetPrimitiveLengthProperty(VIVectorObject* pElement, int nAttributeId, double dValue) {
  if (!pElement) return 0;
  // Unlike the real writer, this compares only with a value held as a length, so an equal number
  // of another kind is posted again as a length.
  if (TComPtr<VIVectorLengthValue> current = BaseValue<VIVectorLengthValue>(pElement, nAttributeId);
      current && current->GetValue() == dValue)
    return 0;
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakeLengthProperty(nAttributeId, CKLength(dValue, 0)).Get());
}

int CFePropertyPage::SetPrimitiveNumberListProperty(VIVectorObject* pElement, int nAttributeId, const std::vector<double>& values) {
  return PostListProperty<VIVectorListOfNumbersValue>(pElement, nAttributeId, CVectorListOfNumbersValue::kTypeId, values);
}

int CFePropertyPage::SetPrimitiveIntListProperty(VIVectorObject* pElement, int nAttributeId, const std::vector<int>& values) {
  return PostListProperty<VIVectorListOfIntegersValue>(pElement, nAttributeId, CVectorListOfIntegersValue::kTypeId, values);
}

int CFePropertyPage::SetPrimitiveKeywordProperty(VIVectorObject* pElement, int nAttributeId, int nValueType, int nCode) {
  if (!pElement) return 0;
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, static_cast<VectorValueType>(nValueType));
  // nValueType picks both the object created and the interface that sets its code. A type without
  // a case in the switch ends here, before anything is posted.
  if (!value || !SetAnyKeywordCode(nValueType, value.Get(), nCode)) return 0;
  return PostPrimitiveProperty(pElement, CVectorPropertyUtility().MakePropertyFromValue(nAttributeId, value.Get(), nullptr).Get());
}

int CFePropertyPage::PostPrimitiveProperty(VIVectorObject* pElement, VIVectorProperty* pProperty) {
  // Without a history the document is not changed at all, since the command that would make the
  // change is never created.
  if (!s_pHistory || !pElement || !pProperty) return 0;
  auto* pCommand = new CFeCmdSetProperty(s_pHistory->GetContext());
  pCommand->SetElement(pElement);
  pCommand->SetProperty(pProperty);
  // The command runs before the history gets it, and 0 from Do means success. A command that fails
  // is still owned here and must be deleted; once passed to AddCommand it must not be touched
  // again, as the history may have deleted it. The answer is 1 even then.
  if (pCommand->Do() != 0) {
    delete pCommand;
    return 0;
  }
  // A history that refuses the command deletes it; the change stays made.
  s_pHistory->AddCommand(pCommand);
  return 1;
}

// Combo boxes
// ============================================================================================

int CFePropertyPage::ComboItemHeight() { return std::max<int>(1, KGetDialogBaseUnits().cy); }

int CFePropertyPage::ComboFieldHeight() {
  // The field is 12 dialog units high, mapped to pixels with the dialog font. With a base unit 16
  // pixels high and the usual eighth per vertical unit, that is 12 * 16 / 8 = 24. It is never less
  // than one item.
  RECT rc{0, 0, 0, 12};
  KMapDialogRect(&rc);
  return std::max<int>(ComboItemHeight(), rc.bottom - rc.top);
}

void CFePropertyPage::FitChildCombos(CWnd* pWnd) {
  if (!pWnd) return;
  const int nField = ComboFieldHeight(), nItem = ComboItemHeight();
  for (CWnd* pChild : pWnd->GetChildren()) {
    auto* pCombo = dynamic_cast<CComboBox*>(pChild);
    if (!pCombo) continue;
    // The items must be in the box by now, as their count sets the height. With a field of 24 and
    // items of 16 pixels, 5 items give 24 + 16 * 6 = 120, an empty box counts as 1 and gives 56,
    // and 30 items count as 10 and give 200.
    const int nItems = std::clamp(pCombo->GetCount(), 1, 10);
    const int nHeight = nField + nItem * (nItems + 1);
    RECT rc;
    pCombo->GetWindowRect(&rc);
    // A box that already has the right height is left alone, so repeated calls cause no needless
    // moves.
    if (rc.bottom - rc.top == nHeight) continue;
    pCombo->MoveWindow(RECT{rc.left, rc.top, rc.right, rc.top + nHeight});
  }
}

// Page helpers
// ============================================================================================

void CFePropertyPage::BeginUpdate() {
  // The flag is set, not counted, so these pairs must not be nested: the inner EndUpdate would let
  // the handlers write during the rest of the outer load.
  s_bUpdating = 1;
  m_changed.clear();
}

void CFePropertyPage::EndUpdate() { s_bUpdating = 0; }

void CFePropertyPage::MarkChanged(UINT nID) {
  // Each id is stored once, however often its field changes between two loads.
  if (!IsChanged(nID)) m_changed.push_back(nID);
}

bool CFePropertyPage::IsChanged(UINT nID) const { return std::find(m_changed.begin(), m_changed.end(), nID) != m_changed.end(); }

BOOL CFePropertyPage::CreateRealEdit(CDelayedNumEdit& edit, UINT nID, double dMin, double dMax, int nMode) {
  // The starting value is 0, or the bound nearest to it: a range of 1 to 10 starts at 1. dMin must
  // not exceed dMax, as std::clamp requires.
  return edit.Create(nID, this, dMin, dMax, std::clamp(0.0, dMin, dMax), nMode);
}

BOOL CFePropertyPage::CreateIntEdit(CDelayedNumEdit& edit, UINT nID, int nMin, int nMax) {
  return edit.Create(nID, this, nMin, nMax, std::clamp(0, nMin, nMax), 3);
}

void CFePropertyPage::FillCombo(UINT nID, std::initializer_list<const char*> items) {
  auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(nID));
  if (!pCombo) return;
  // Emptied first, so that filling the box again does not double the items. They must keep the
  // order given, since their index serves as the keyword code.
  pCombo->ResetContent();
  for (const char* pszItem : items) pCombo->AddString(pszItem);
}

BOOL CFePropertyPage::OnSetActive() {
  CPropertySheet* pSheet = GetSheet();
  if (CTabCtrl* pTab = pSheet ? pSheet->GetTabControl() : nullptr; pTab && m_hWnd) {
    RECT rcArea, rcNow;
    pTab->GetWindowRect(&rcArea);
    // Turns the tab control's whole rectangle into the area inside its tabs and borders, where the
    // page belongs.
    pTab->AdjustRect(FALSE, &rcArea);
    GetWindowRect(&rcNow);
    // The page moves only when one of its edges is off, so switching between pages already in
    // place costs no new layout.
    if (rcArea.left != rcNow.left || rcArea.top != rcNow.top || rcArea.right != rcNow.right || rcArea.bottom != rcNow.bottom)
      MoveWindow(rcArea);
  }
  return CPropertyPage::OnSetActive();
}

BOOL CFePropertyPage::FinishInitDialog() {
  // The order matters: loading may still fill combo boxes, whose item counts the fitting needs,
  // and the modified mark is cleared last so that none set while loading remains.
  UpdateFromPrimitive();
  FitChildCombos(this);
  SetModified(FALSE);
  return TRUE;
}
