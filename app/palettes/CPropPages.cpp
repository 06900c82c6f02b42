/*
 * Fills property pages from the selected elements and turns changes in their controls into
 * property writes on the selection. Most pages follow one pattern: UpdateFromSelection reads a
 * property state and shows it, and a control's handler checks the attribute's box where there is
 * one, then writes the value or removes the attribute. Plain geometry pages share one class driven
 * by a table of fields, and the animation mode rows are driven by a table too. Flags such as
 * m_bShowing and m_bBusy keep a page that is being filled from writing back. Refused ids and times
 * are put back at once and explained later through a posted message.
 */
#include "app/palettes/CPropPages.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <utility>

#include "app/commands/CCmdVectorMixins.h"
#include "app/controls/SVGValueEdits.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CTextAreaDlg.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/base/XmlName.h"
#include "svgdecode/values/CVectorAnimAccumulateModeValue.h"
#include "svgdecode/values/CVectorAnimAdditiveModeValue.h"
#include "svgdecode/values/CVectorAnimCalcModeValue.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEndCapTypeValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/VVectorValue.h"

namespace {

// A keyword's code is its index plus one, so "hidden" at index 1 has code 2. The order must
// therefore match the codes of the visibility value.
constexpr const char* kVisibilityKeywords[] = {"visible", "hidden", "collapse", "inherit"};
constexpr const char kProfileSection[] = "Properties";
// Posted to the identifier strip to show why a typed id was refused, and to the timing page
// to show why a typed time was.
constexpr UINT kIdRefusalMessage = WM_APP + 0x178;
constexpr UINT kTimeRefusalMessage = WM_APP + 0x179;

// A field's value refused: the message is kept in strKept and shown once the field has given up
// the focus (nMsg posted to the page), not from within the field's notification.
void KeepRefusal(CWnd& page, std::string& strKept, std::string strMessage, UINT nMsg) {
  // Tested before the text is overwritten: if a refusal is already waiting, its message is still
  // in the queue, so the newer text replaces the older one and a single box appears.
  const bool bPost = strKept.empty();
  strKept = std::move(strMessage);
  if (bPost) page.PostMessage(nMsg);
}

// Shows the refusal kept by KeepRefusal, once.
void ShowKeptRefusal(std::string& strKept) {
  std::string strText;
  // The kept text is emptied before the box opens, because a message box runs its own message
  // loop. A refusal that arrives meanwhile then finds the string empty and posts again.
  strText.swap(strKept);
  if (!strText.empty()) AfxMessageBox(strText.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A working copy of the attribute's property, or a new one holding a fresh value of the type.
TComPtr<VIVectorProperty> WorkingProperty(CPropDlg& page, const SPropertyState& state, int nAttributeId, int nValueType) {
  // The caller changes the copy and hands it to SetSelectionProperty, so the property read from
  // the selection is not edited outside a command.
  if (state.property) return state.property->Duplicate();
  return page.MakeProperty(nAttributeId, nValueType);
}

template <class TValue>
TComPtr<TValue> BaseValueAs(VIVectorProperty* pProperty) {
  return KQueryPropertyValue<TValue>(pProperty);
}

// A fresh value of the type, asked for the interface.
template <class TValue>
TComPtr<TValue> NewValueAs(int nValueType, TComPtr<VIVectorValue>& holder) {
  // The holder keeps the same value under its general interface. Callers need that to put the
  // value into a property, or to ask it for a further interface as OnBeginCommitted does.
  holder.Attach(GetVectorValueFactory() ? GetVectorValueFactory()->CreateValue(static_cast<VectorValueType>(nValueType))
                                        : nullptr);
  TComPtr<TValue> value;
  value.QueryFrom(holder.Get());
  return value;
}

// The property's base value as TValue; a property whose value is of another kind gets a fresh
// value of the type first. Null without a property or when no such value can be made.
template <class TValue>
TComPtr<TValue> ValueOfKind(VIVectorProperty* pProperty, int nValueType) {
  // Typing a number over an "indefinite" repeat count is such a case: the query for a real value
  // fails, so a fresh one takes the old value's place in the property.
  TComPtr<TValue> value = KQueryPropertyValue<TValue>(pProperty);
  if (value || !pProperty) return value;
  TComPtr<VIVectorValue> holder;
  value = NewValueAs<TValue>(nValueType, holder);
  if (value) pProperty->SetValue(holder.Get());
  return value;
}

// Times are shown in seconds however they were written, so 0:01:30 appears as 90s. TakeEditedTime
// compares clock values for this reason and not texts alone.
CString FormatSeconds(const CClockValue& clock) { return KFormatSvgNumber(clock.GetValueIn(kClockUnitSeconds)) + "s"; }

}  // namespace

// Visibility strip
// ============================================================================================

BEGIN_MESSAGE_MAP(CPropCommonPropertiesDlg, CPropDlg)
  ON_BN_CLICKED(1842, OnCheckClicked)
  ON_CONTROL(CBN_SELENDOK, 1843, OnComboChosen)
END_MESSAGE_MAP()

void CPropCommonPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 1842, m_check);
  DDX_Control(pDX, 1843, m_combo);
}

BOOL CPropCommonPropertiesDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  // The code travels with the item as its data, so WriteVisibility does not depend on the position
  // the list gives the item.
  for (int i = 0; i < 4; ++i) m_combo.SetItemData(m_combo.AddString(kVisibilityKeywords[i]), static_cast<std::uintptr_t>(i + 1));
  // A first choice is made so that checking the box has a value to write before anything was
  // picked.
  m_combo.SetCurSel(0);
  return TRUE;
}

void CPropCommonPropertiesDlg::EnableControls() {
  const bool bAllowed = IsPropertyAllowed(kAttrVisibility);
  EnableDlgItem(1842, bAllowed);
  EnableDlgItem(1843, bAllowed);
}

// The code is turned into its keyword and looked up by text. Without a visibility value the list
// keeps its choice and the box alone shows the state.
void CPropCommonPropertiesDlg::UpdateFromSelection() {
  SPropertyState state;
  GetSelectionProperty(kAttrVisibility, GetPropertyKind(), state);
  ShowPropertyState(state, m_check);
  if (TComPtr<VIVectorVisibilityValue> value = KQueryCurrentValue<VIVectorVisibilityValue>(state.property.Get())) {
    const int nCode = value->GetValue();
    const char* pszKeyword = nCode >= 1 && nCode <= 4 ? kVisibilityKeywords[nCode - 1] : "";
    m_combo.SetCurSel(m_combo.FindStringExact(-1, pszKeyword));
  }
}

// The box decides: anything but checked removes the attribute. With the box checked but no item
// chosen, nothing is written.
void CPropCommonPropertiesDlg::WriteVisibility() {
  if (m_check.GetCheck() != BST_CHECKED) {
    RemoveSelectionProperty(kAttrVisibility, GetPropertyKind());
    return;
  }
  const int nSel = m_combo.GetCurSel();
  if (nSel < 0) return;
  SetSelectionProperty(MakeVisibilityProperty(kAttrVisibility, static_cast<int>(m_combo.GetItemData(nSel))).Get(),
                       GetPropertyKind());
}

void CPropCommonPropertiesDlg::OnCheckClicked() {
  FocusIfChecked(m_check, m_combo);
  WriteVisibility();
}

void CPropCommonPropertiesDlg::OnComboChosen() {
  // The box has to be checked first, since WriteVisibility would otherwise take the choice as a
  // removal.
  EnsureChecked(m_check);
  WriteVisibility();
}

// Identifier strip
// ============================================================================================

BEGIN_MESSAGE_MAP(CPropCommonAttributesDlg, CPropDlg)
  ON_CONTROL(EN_DELAYED_COMMIT, 3316, WriteId)
END_MESSAGE_MAP()

void CPropCommonAttributesDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, 3316, m_edit); }

void CPropCommonAttributesDlg::EnableControls() {
  const bool bAllowed = IsPropertyAllowed(kAttrId);
  EnableDlgItem(3317, bAllowed);
  EnableDlgItem(3316, bAllowed);
}

void CPropCommonAttributesDlg::UpdateFromSelection() {
  SPropertyState state;
  GetSelectionProperty(kAttrId, kPropertyKindAttribute, state);
  CString strId;
  if (TComPtr<VIVectorStringValue> value = KQueryCurrentValue<VIVectorStringValue>(state.property.Get()))
    strId = value->GetString();
  m_edit.SetValue(strId);
}

// Runs when the id field commits. It compares the text with the current id, has KCheckNewId judge
// it, and then writes or removes the attribute of the selection. The check is made for the first
// selected element.
void CPropCommonAttributesDlg::WriteId() {
  TComPtr<VIVectorObject> element = GetFirstSelectedElement();
  CSorvaleDoc* pDoc = GetPropertyContextDocument();
  if (!element || !pDoc) return;
  const CString strOld = GetIdString(element.Get());
  // A text the field refused was put back already; it is reported all the same.
  CString strId = m_edit.TakeRefusedText();
  if (strId.IsEmpty()) strId = m_edit.GetWindowText();
  // An unchanged id ends here, so leaving the field untouched makes no command.
  if (strId == strOld) return;
  const EIdRefusal refusal = KCheckNewId(pDoc->GetRoot(), element.Get(), strId);
  if (refusal != EIdRefusal::kNone) {
    // The old id goes back into the field at once, while the explanation waits for the posted
    // message. A box opened from within the notification would take the focus in the middle of the
    // field's own handling.
    m_edit.SetValue(strOld);
    KeepRefusal(*this, m_strRefusal, KIdRefusalMessage(refusal, strId), kIdRefusalMessage);
    return;
  }
  // An empty text passes the check and means that the attribute goes away, not that an empty id is
  // stored.
  if (strId.IsEmpty())
    RemoveSelectionProperty(kAttrId, kPropertyKindAttribute);
  else
    SetString(kAttrId, m_edit);
}

// The private message arrives once the field's notification is over, and is answered here. Other
// messages go on to the base class.
LRESULT CPropCommonAttributesDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg != kIdRefusalMessage) return CPropDlg::WindowProc(nMsg, wParam, lParam);
  ShowKeptRefusal(m_strRefusal);
  return 0;
}

namespace {

// The first element under pWithin other than pElement whose id is the text without regard to
// letter case; null when none has it.
VIVectorObject* FindOtherWithId(VIVectorObject* pWithin, VIVectorObject* pElement, const CString& strId,
                                CVectorPropertyUtility& utility) {
  if (!pWithin) return nullptr;
  // The element itself is passed over, so "Rect1" may be renamed to "rect1" although the two match
  // without regard to case. Its children are still searched.
  if (pWithin != pElement && KCompareNoCase(utility.GetIdString(pWithin), strId) == 0) return pWithin;
  for (int i = 0; i < pWithin->GetChildCount(); ++i)
    if (VIVectorObject* pFound = FindOtherWithId(KChildAt(pWithin, i), pElement, strId, utility)) return pFound;
  return nullptr;
}

}  // namespace

// The name rule is tested before the tree is walked, since a free id costs a visit to the whole
// drawing. An empty text is accepted because WriteId treats it as a removal.
EIdRefusal KCheckNewId(VIVectorObject* pRoot, VIVectorObject* pElement, const CString& strId) {
  if (strId.IsEmpty()) return EIdRefusal::kNone;
  if (!CheckXmlName(strId)) return EIdRefusal::kNotAName;
  CVectorPropertyUtility utility;
  return FindOtherWithId(pRoot, pElement, strId, utility) ? EIdRefusal::kInUse : EIdRefusal::kNone;
}

// Gives an empty text for kNone, which ShowKeptRefusal would not display.
std::string KIdRefusalMessage(EIdRefusal refusal, const CString& strId) {
  const std::string strQuoted = "\"" + std::string(strId) + "\"";
  switch (refusal) {
    case EIdRefusal::kNotAName:
      return strQuoted +
             " cannot be an ID. An ID begins with a letter or \"_\" and goes on with letters, digits, \"-\", "
             "\".\", \":\" or \"_\", without spaces. The ID was not changed.";
    case EIdRefusal::kInUse:
      return "Another element of the drawing already has the ID " + strQuoted +
             " (IDs that differ only in letter case count as the same). The ID was not changed.";
    case EIdRefusal::kNone: break;
  }
  return std::string();
}

// Length fields
// ============================================================================================

BEGIN_MESSAGE_MAP(CPropLengthFieldsDlg, CPropDlg)
  ON_CONTROL_RANGE(EN_DELAYED_COMMIT, 1700, 1900, OnFieldCommitted)
  ON_CONTROL_RANGE(BN_CLICKED, 1820, 1822, OnCheckClicked)
END_MESSAGE_MAP()

CPropLengthFieldsDlg::CPropLengthFieldsDlg(UINT nIDTemplate, std::vector<SField> fields, bool bShowDefaults)
    : CPropDlg(nIDTemplate, true), m_fields(std::move(fields)), m_bShowDefaults(bShowDefaults) {
  // m_fields, m_edits and m_checks run in parallel, and the other methods rely on one index
  // meaning the same field in each. A field without a box still takes a place in m_checks, as a
  // null pointer. List fields must get the list edit here, because later code casts to it by kind.
  for (const SField& field : m_fields) {
    m_edits.push_back(field.kind == EKind::kList ? std::make_unique<CSVGListOfLengthsEdit>()
                                                  : std::make_unique<CSVGLengthEdit>());
    m_checks.push_back(field.nCheckId ? std::make_unique<CTriStateCheck>() : nullptr);
  }
}

void CPropLengthFieldsDlg::DoDataExchange(CDataExchange* pDX) {
  // Connects the controls by the ids in the table, so the template must contain an edit for each
  // field and a box wherever nCheckId is not 0.
  for (size_t i = 0; i < m_fields.size(); ++i) {
    DDX_Control(pDX, static_cast<int>(m_fields[i].nEditId), *m_edits[i]);
    if (m_checks[i]) DDX_Control(pDX, static_cast<int>(m_fields[i].nCheckId), *m_checks[i]);
  }
}

BOOL CPropLengthFieldsDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  for (size_t i = 0; i < m_fields.size(); ++i) {
    // The default length is given to the edit in any case, but it is displayed here just for pages
    // that ask for it. Fields marked non-negative get a lower limit of 0.
    m_edits[i]->m_defaultLength = m_fields[i].defaultLength;
    if (m_fields[i].bNonNegative) m_edits[i]->SetRange(0, true);
    if (m_bShowDefaults) m_edits[i]->SetLength(m_fields[i].defaultLength);
  }
  return TRUE;
}

// The page keeps ownership of the edit. The result is null for an id that is not in the table.
CSVGLengthEdit* CPropLengthFieldsDlg::GetEdit(UINT nEditId) {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].nEditId == nEditId) return m_edits[i].get();
  return nullptr;
}

// Pass a real box id. An id of 0 would match the first field without a box and yield its null
// entry, which is why callers test nCheckId first.
CTriStateCheck* CPropLengthFieldsDlg::GetCheck(UINT nCheckId) {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].nCheckId == nCheckId) return m_checks[i].get();
  return nullptr;
}

const CPropLengthFieldsDlg::SField* CPropLengthFieldsDlg::FieldOfEdit(UINT nID) const {
  for (const SField& field : m_fields)
    if (field.nEditId == nID) return &field;
  return nullptr;
}

// Fills the fields from the selection in table order. The kind picks the reader, and the cast for
// lists holds because the constructor made a list edit for that kind.
void CPropLengthFieldsDlg::UpdateFromSelection() {
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const SField& field = m_fields[i];
    SPropertyState state;
    GetSelectionProperty(field.nAttributeId, kPropertyKindAttribute, state);
    if (m_checks[i]) ShowPropertyState(state, *m_checks[i]);
    switch (field.kind) {
      case EKind::kCoordinate: ShowCoordinate(state, *m_edits[i]); break;
      case EKind::kLength: ShowLength(state, *m_edits[i]); break;
      case EKind::kList: ShowLengthList(state, static_cast<CSVGListOfLengthsEdit&>(*m_edits[i])); break;
    }
  }
}

// The field must come from m_fields, as its edit is dereferenced untested. A field with a box goes
// through SetOrRemoveLength, where an unchecked box removes the attribute; the others are written
// by kind.
void CPropLengthFieldsDlg::Write(const SField& field) {
  CSVGLengthEdit& edit = *GetEdit(field.nEditId);
  if (field.nCheckId) {
    SetOrRemoveLength(field.nAttributeId, *GetCheck(field.nCheckId), edit);
    return;
  }
  switch (field.kind) {
    case EKind::kCoordinate: SetCoordinate(field.nAttributeId, edit); break;
    case EKind::kLength: SetLength(field.nAttributeId, edit); break;
    case EKind::kList: SetCoordinateList(field.nAttributeId, static_cast<CSVGListOfLengthsEdit&>(edit)); break;
  }
}

void CPropLengthFieldsDlg::OnFieldCommitted(UINT nID) {
  const SField* pField = FieldOfEdit(nID);
  // The message map takes in ids 1700 to 1900, so a commit from a control that is not in the table
  // is ignored.
  if (!pField) return;
  // A commit means that the user wants the attribute, so the box is checked before Write reads it.
  if (pField->nCheckId) EnsureChecked(*GetCheck(pField->nCheckId));
  Write(*pField);
}

// The map's range 1820 to 1822 also covers 1821, an edit on the rectangle page. Matching against
// nCheckId leaves such an id without effect.
void CPropLengthFieldsDlg::OnCheckClicked(UINT nID) {
  for (const SField& field : m_fields)
    if (field.nCheckId == nID) {
      FocusIfChecked(*GetCheck(nID), *GetEdit(field.nEditId));
      Write(field);
    }
}

namespace {
using EKind = CPropLengthFieldsDlg::EKind;
const CKLength kZero(0, kUnitNone);
const CKLength kZeroPercent(0, kUnitPercent);
const CKLength kFullPercent(100, kUnitPercent);

// Image and svg pages differ in the template alone. The defaults are a position of 0% and a size
// of 100%, and no field has a box or a lower limit.
std::unique_ptr<CPropDlg> ImageLikePage(UINT nTemplate) {
  return std::make_unique<CPropLengthFieldsDlg>(
      nTemplate,
      std::vector<CPropLengthFieldsDlg::SField>{{1724, kAttrX, EKind::kCoordinate, kZeroPercent, false, 0},
                                                {1726, kAttrY, EKind::kCoordinate, kZeroPercent, false, 0},
                                                {1811, kAttrWidth, EKind::kLength, kFullPercent, false, 0},
                                                {1813, kAttrHeight, EKind::kLength, kFullPercent, false, 0}},
      false);
}
}  // namespace

// The defaults carry no unit and are not displayed at the start, as the last argument is false.
std::unique_ptr<CPropDlg> KMakeCirclePage() {
  return std::make_unique<CPropLengthFieldsDlg>(
      27077,
      std::vector<CPropLengthFieldsDlg::SField>{{1815, kAttrCx, EKind::kCoordinate, kZero, false, 0},
                                                {1817, kAttrCy, EKind::kCoordinate, kZero, false, 0},
                                                {1819, kAttrR, EKind::kLength, kZero, false, 0}},
      false);
}

// Unlike the circle page, this one shows its defaults, so the fields read zero until a selection
// fills them.
std::unique_ptr<CPropDlg> KMakeEllipsePage() {
  return std::make_unique<CPropLengthFieldsDlg>(
      27076,
      std::vector<CPropLengthFieldsDlg::SField>{{1815, kAttrCx, EKind::kCoordinate, kZero, false, 0},
                                                {1817, kAttrCy, EKind::kCoordinate, kZero, false, 0},
                                                {1821, kAttrRx, EKind::kLength, kZero, false, 0},
                                                {1823, kAttrRy, EKind::kLength, kZero, false, 0}},
      true);
}

// The radii alone have boxes, because leaving one out differs from zero: in SVG an absent rx takes
// the value of ry. Box 1820 belongs to edit 1821, and 1822 to 1823. Sizes and radii refuse
// negative values.
std::unique_ptr<CPropDlg> KMakeRectPage() {
  const CKLength kHundred(100, kUnitNone);
  return std::make_unique<CPropLengthFieldsDlg>(
      27075,
      std::vector<CPropLengthFieldsDlg::SField>{{1724, kAttrX, EKind::kCoordinate, kZero, false, 0},
                                                {1726, kAttrY, EKind::kCoordinate, kZero, false, 0},
                                                {1811, kAttrWidth, EKind::kLength, kHundred, true, 0},
                                                {1813, kAttrHeight, EKind::kLength, kHundred, true, 0},
                                                {1821, kAttrRx, EKind::kLength, kZero, true, 1820},
                                                {1823, kAttrRy, EKind::kLength, kZero, true, 1822}},
      false);
}

// The control ids do not follow the order of the attributes: 1829 is y1 and 1827 is x2. The linear
// gradient page uses the same four pairs.
std::unique_ptr<CPropDlg> KMakeLinePage() {
  return std::make_unique<CPropLengthFieldsDlg>(
      27078,
      std::vector<CPropLengthFieldsDlg::SField>{{1825, kAttrX1, EKind::kCoordinate, kZero, false, 0},
                                                {1829, kAttrY1, EKind::kCoordinate, kZero, false, 0},
                                                {1827, kAttrX2, EKind::kCoordinate, kZero, false, 0},
                                                {1831, kAttrY2, EKind::kCoordinate, kZero, false, 0}},
      false);
}

std::unique_ptr<CPropDlg> KMakeImagePage() { return ImageLikePage(27132); }
std::unique_ptr<CPropDlg> KMakeSVGPage() { return ImageLikePage(27124); }

// These are list fields because SVG text may give a separate position or shift for each character.
std::unique_ptr<CPropDlg> KMakeTextPage() {
  return std::make_unique<CPropLengthFieldsDlg>(
      27116,
      std::vector<CPropLengthFieldsDlg::SField>{{1724, kAttrX, EKind::kList, kZero, false, 0},
                                                {1726, kAttrY, EKind::kList, kZero, false, 0},
                                                {1760, kAttrDx, EKind::kList, kZero, false, 0},
                                                {1761, kAttrDy, EKind::kList, kZero, false, 0}},
      false);
}

// Link
// ============================================================================================

BEGIN_MESSAGE_MAP(CPropLinkDlg, CPropDlg)
  ON_CONTROL(EN_DELAYED_COMMIT, 3324, OnHrefCommitted)
  ON_CONTROL(EN_DELAYED_COMMIT, 1849, OnTargetCommitted)
END_MESSAGE_MAP()

void CPropLinkDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 3324, m_href);
  DDX_Control(pDX, 1849, m_target);
}

void CPropLinkDlg::UpdateFromSelection() {
  SPropertyState state;
  GetSelectionProperty(kAttrXlinkHref, kPropertyKindAttribute, state);
  if (TComPtr<VIVectorURIValue> uri = KQueryCurrentValue<VIVectorURIValue>(state.property.Get())) {
    const CString strText = uri->GetText();
    // The field is set again just when its text differs, so a refresh with the same address leaves
    // it undisturbed.
    if (m_href.GetWindowText() != strText) m_href.SetText(strText, true);
  }
  GetSelectionProperty(kAttrTarget, kPropertyKindAttribute, state);
  ShowString(state, m_target);
}

void CPropLinkDlg::OnHrefCommitted() {
  // If no property can be made from the text, nothing is written and the old link stays.
  if (TComPtr<VIVectorProperty> property = MakeURIProperty(kAttrXlinkHref, m_href.GetWindowText()))
    SetSelectionProperty(property.Get(), kPropertyKindAttribute);
}

void CPropLinkDlg::OnTargetCommitted() { SetString(kAttrTarget, m_target); }

// Node texts
// ============================================================================================

CPropNodeTextDlg::CPropNodeTextDlg(UINT nIDTemplate, UINT nEditId, int nAttributeId, bool bWide, UINT nTitleId)
    : CPropDlg(nIDTemplate, true), m_nEditId(nEditId), m_nAttributeId(nAttributeId), m_bWide(bWide), m_nTitleId(nTitleId) {}

void CPropNodeTextDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, static_cast<int>(m_nEditId), m_edit); }

// The edit's id is chosen per page in the constructor, so its commit is matched here at run time
// and not in a static message map. The More button has the same id, 3282, on these pages.
BOOL CPropNodeTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == m_nEditId && nCode == EN_DELAYED_COMMIT) {
    Write();
    return TRUE;
  }
  if (nID == 3282 && nCode == BN_CLICKED) {
    OnMore();
    return TRUE;
  }
  return CPropDlg::OnCommand(wParam, lParam);
}

void CPropNodeTextDlg::UpdateFromSelection() {
  SPropertyState state;
  GetSelectionProperty(m_nAttributeId, kPropertyKindAttribute, state);
  if (m_bWide)
    ShowWideString(state, m_edit);
  else
    ShowString(state, m_edit);
}

// m_bWide must select the same kind of string here as in UpdateFromSelection, since the reading
// and writing functions come in pairs.
void CPropNodeTextDlg::Write() {
  if (m_bWide)
    SetWideString(m_nAttributeId, m_edit);
  else
    SetString(m_nAttributeId, m_edit);
}

void CPropNodeTextDlg::OnMore() {
  CString strText = m_edit.GetWindowText();
  INT_PTR nResult = IDCANCEL;
  // A function set in m_pfnRunTextArea stands in for the modal dialog. It gets the text by name
  // and is expected to leave the edited text there when it returns IDOK.
  if (m_pfnRunTextArea) {
    nResult = m_pfnRunTextArea(m_nTitleId, strText);
  } else {
    CTextAreaDlg dlg(m_nTitleId, nullptr);
    dlg.SetText(strText);
    nResult = dlg.DoModal();
    if (nResult == IDOK) strText = dlg.GetText();
  }
  // Cancelling leaves both the field and the drawing as they were.
  if (nResult != IDOK) return;
  // The text goes into the field first, because Write takes its value from there.
  m_edit.SetText(strText, true);
  Write();
}

std::unique_ptr<CPropDlg> KMakeCommentPage() {
  return std::make_unique<CPropNodeTextDlg>(27120, 3205, kAttrComment, false, 10001);
}
std::unique_ptr<CPropDlg> KMakeProcessingInstructionPage() {
  return std::make_unique<CPropNodeTextDlg>(27121, 3281, kAttrProcessingInstructionText, false, 10000);
}
std::unique_ptr<CPropDlg> KMakeSourceTextPage() {
  return std::make_unique<CPropNodeTextDlg>(27139, 3323, kAttrSourceText, true, 10003);
}

// Set timing
// ============================================================================================

BEGIN_MESSAGE_MAP(CPropSetDlg, CPropDlg)
  ON_CONTROL(CBN_SELENDOK, 1701, OnFillChosen)
  ON_BN_CLICKED(3090, OnFillClicked)
  ON_CONTROL(CBN_EDITCHANGE, 1140, OnRepeatTyped)
  ON_CONTROL(CBN_SELENDOK, 1140, OnRepeatChosen)
  ON_BN_CLICKED(3094, OnRepeatClicked)
  ON_CONTROL(EN_DELAYED_COMMIT, 3325, OnDurCommitted)
  ON_CONTROL(EN_DELAYED_COMMIT, 3328, OnBeginCommitted)
END_MESSAGE_MAP()

void CPropSetDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 3328, m_begin);
  DDX_Control(pDX, 3325, m_dur);
  DDX_Control(pDX, 3090, m_fillCheck);
  DDX_Control(pDX, 3094, m_repeatCheck);
  DDX_Control(pDX, 1140, m_repeatList);
  DDX_Control(pDX, 1701, m_fillList);
}

BOOL CPropSetDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  // Items are added just to an empty list, so those a template already brought are not doubled.
  // The handlers rely on the positions: "freeze" at 0 and "remove" at 1.
  if (m_repeatList.GetCount() == 0) m_repeatList.AddString("indefinite");
  if (m_fillList.GetCount() == 0) {
    m_fillList.AddString("freeze");
    m_fillList.AddString("remove");
  }
  return TRUE;
}

// The pointer is kept for comparison alone and never followed here. If the first selected element
// is the same as last time, the time fields may hold unfinished typing that must stay; for another
// one they are replaced outright.
void CPropSetDlg::UpdateFromSelection() {
  const void* pElement = GetFirstSelectedElement().Get();
  const bool bOther = pElement != m_pShownElement;
  m_pShownElement = pElement;
  ShowFill();
  ShowRepeatCount();
  ShowDur(bOther);
  ShowBegin(bOther);
}

// Returns true with the clock value when there is something new to write. False covers an
// unchanged text, an equal time and a refusal, and callers must then ignore the value. A text the
// field itself refused is fetched first, so that it is reported as well.
bool CPropSetDlg::TakeEditedTime(CSVGTimeEdit& edit, const CString& strShown, bool bDuration, CClockValue& value) {
  CString strText = edit.TakeRefusedText();
  const bool bRefused = !strText.IsEmpty();
  if (!bRefused) strText = edit.GetText();
  // Compared before parsing, so an untouched "indefinite" ends here and is not reported as a bad
  // clock value.
  if (strText == strShown) return false;
  CClockValue shown;
  const bool bClock = !bRefused && KParseTimeText(strText, value);
  // The same time written differently is no change: 0:01:30 typed over 90s makes no command.
  if (bClock && KParseTimeText(strShown, shown) && value == shown) return false;
  std::string strMessage;
  if (!bClock)
    strMessage = "\"" + std::string(strText.c_str()) + "\" is no clock value. Type a time such as 2s, 1.5s, 500ms or 0:01:30.";
  else if (bDuration && !(value.GetValueIn(kClockUnitSeconds) > 0))
    strMessage = "A duration must be more than 0 seconds; \"" + std::string(strText.c_str()) + "\" is not.";
  if (strMessage.empty()) return true;
  // The field returns to the value read from the drawing now, and the explanation follows by way
  // of the posted message.
  edit.SetText(strShown, true);
  KeepRefusal(*this, m_strRefusal, strMessage, kTimeRefusalMessage);
  return false;
}

LRESULT CPropSetDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg != kTimeRefusalMessage) return CPropDlg::WindowProc(nMsg, wParam, lParam);
  ShowKeptRefusal(m_strRefusal);
  return 0;
}

// Code 2 is "freeze" at position 0, and code 1 is "remove" at position 1. Without either code the
// list shows "remove", which is what SMIL assumes for an absent fill, and is disabled.
void CPropSetDlg::ShowFill() {
  SPropertyState state;
  GetSelectionProperty(kAttrFill, GetPropertyKind(), state);
  const TComPtr<VIVectorAnimFillModeValue> value = BaseValueAs<VIVectorAnimFillModeValue>(state.property.Get());
  const int nCode = value ? value->GetValue() : 0;
  if (nCode == 1 || nCode == 2) {
    m_fillCheck.SetCheck(BST_CHECKED);
    m_fillList.SetCurSel(nCode == 2 ? 0 : 1);
    m_fillList.EnableWindow(TRUE);
    return;
  }
  m_fillCheck.SetCheck(BST_UNCHECKED);
  if (m_fillList.GetCurSel() != 1) m_fillList.SetCurSel(1);
  m_fillList.EnableWindow(FALSE);
}

void CPropSetDlg::OnFillChosen() {
  SPropertyState state;
  GetSelectionProperty(kAttrFill, GetPropertyKind(), state);
  TComPtr<VIVectorProperty> property = WorkingProperty(*this, state, kAttrFill, CVectorAnimFillModeValue::kTypeId);
  const TComPtr<VIVectorAnimFillModeValue> value = BaseValueAs<VIVectorAnimFillModeValue>(property.Get());
  const int nSel = m_fillList.GetCurSel();
  if (value && (nSel == 0 || nSel == 1)) {
    // The reverse of the mapping in ShowFill: position 0 gives code 2, position 1 gives code 1.
    value->SetValue(nSel == 0 ? 2 : 1);
    SetSelectionProperty(property.Get(), GetPropertyKind());
    return;
  }
  // Reached when there is no usable choice, or when the property holds a value of another kind.
  // The attribute is removed and the list returns to its absent look.
  RemoveSelectionProperty(kAttrFill, GetPropertyKind());
  m_fillList.SetCurSel(1);
  m_fillList.EnableWindow(FALSE);
}

void CPropSetDlg::OnFillClicked() {
  if (m_fillCheck.GetCheck() == BST_CHECKED) {
    TComPtr<VIVectorProperty> property = MakeProperty(kAttrFill, CVectorAnimFillModeValue::kTypeId);
    if (TComPtr<VIVectorAnimFillModeValue> value = BaseValueAs<VIVectorAnimFillModeValue>(property.Get())) {
      // Checking the box starts with "remove", the value that already applied while the attribute
      // was absent, so the animation behaves as before.
      value->SetValue(1);
      SetSelectionProperty(property.Get(), GetPropertyKind());
    }
    m_fillList.EnableWindow(TRUE);
    m_fillList.SetCurSel(1);
    return;
  }
  SPropertyState state;
  GetSelectionProperty(kAttrFill, GetPropertyKind(), state);
  // Removal is asked for just when the read found a property, so clearing an absent fill makes no
  // command.
  if (state.property) RemoveSelectionProperty(kAttrFill, GetPropertyKind(), GetFirstSelectedElement().Get());
  m_fillList.SetCurSel(1);
  m_fillList.EnableWindow(FALSE);
}

// While m_bBusy is set by one of the repeat handlers, a refresh is skipped, so the text being
// typed is not replaced under the user. This method sets the flag too, so notices raised by
// filling the list write nothing.
void CPropSetDlg::ShowRepeatCount() {
  if (m_bBusy) return;
  m_bBusy = true;
  SPropertyState state;
  GetSelectionProperty(kAttrRepeatCount, GetPropertyKind(), state);
  if (BaseValueAs<VIVectorAnimIndefiniteValue>(state.property.Get())) {
    m_repeatCheck.SetCheck(BST_CHECKED);
    m_repeatList.EnableWindow(TRUE);
    // Position 0 is "indefinite", the item OnInitDialog adds. A number has no item and goes into
    // the edit part as text.
    m_repeatList.SetCurSel(0);
  } else if (TComPtr<VIVectorRealValue> real = BaseValueAs<VIVectorRealValue>(state.property.Get())) {
    m_repeatCheck.SetCheck(BST_CHECKED);
    m_repeatList.EnableWindow(TRUE);
    m_repeatList.SetWindowText(KFormatSvgNumber(real->GetValue()).c_str());
  } else {
    m_repeatCheck.SetCheck(BST_UNCHECKED);
    // An absent repeat count means that the animation plays once, hence the 1 in a disabled list.
    m_repeatList.SetWindowText("1");
    m_repeatList.EnableWindow(FALSE);
  }
  m_bBusy = false;
}

// Writes on each change of the text, without waiting for a commit, so half-typed numbers are
// written too: "2." is read as 2 on the way to 2.5.
void CPropSetDlg::OnRepeatTyped() {
  if (m_bBusy) return;
  m_bBusy = true;
  SPropertyState state;
  GetSelectionProperty(kAttrRepeatCount, GetPropertyKind(), state);
  TComPtr<VIVectorProperty> property = WorkingProperty(*this, state, kAttrRepeatCount, CVectorRealValue::kTypeId);
  // If the count was "indefinite", its value is exchanged for a real one here. Null means that no
  // such value could be made, and then the attribute is removed.
  TComPtr<VIVectorRealValue> real = ValueOfKind<VIVectorRealValue>(property.Get(), CVectorRealValue::kTypeId);
  if (real) {
    real->SetValue(std::strtod(m_repeatList.GetWindowText().c_str(), nullptr));
    SetSelectionProperty(property.Get(), GetPropertyKind());
  } else {
    RemoveSelectionProperty(kAttrRepeatCount, GetPropertyKind());
  }
  m_bBusy = false;
}

// The counterpart of OnRepeatTyped: a number held by the property gives way to the indefinite
// value. The chosen item is not examined, since "indefinite" is the one item this page adds.
void CPropSetDlg::OnRepeatChosen() {
  if (m_bBusy) return;
  m_bBusy = true;
  SPropertyState state;
  GetSelectionProperty(kAttrRepeatCount, GetPropertyKind(), state);
  TComPtr<VIVectorProperty> property = WorkingProperty(*this, state, kAttrRepeatCount, CVectorAnimIndefiniteValue::kTypeId);
  TComPtr<VIVectorAnimIndefiniteValue> indefinite =
      ValueOfKind<VIVectorAnimIndefiniteValue>(property.Get(), CVectorAnimIndefiniteValue::kTypeId);
  if (indefinite) {
    indefinite->SetValue(1);
    SetSelectionProperty(property.Get(), GetPropertyKind());
  } else {
    RemoveSelectionProperty(kAttrRepeatCount, GetPropertyKind());
  }
  m_bBusy = false;
}

void CPropSetDlg::OnRepeatClicked() {
  if (m_bBusy) return;
  m_bBusy = true;
  if (m_repeatCheck.GetCheck() == BST_CHECKED) {
    // Checking starts at a count of 1, the same as having no attribute, and opens the list for a
    // different choice.
    SetSelectionProperty(MakeRealProperty(kAttrRepeatCount, 1.0).Get(), GetPropertyKind());
    m_repeatList.EnableWindow(TRUE);
    m_repeatList.SetWindowText("1");
  } else {
    SPropertyState state;
    GetSelectionProperty(kAttrRepeatCount, GetPropertyKind(), state);
    if (state.property) RemoveSelectionProperty(kAttrRepeatCount, GetPropertyKind());
    m_repeatList.SetWindowText("1");
    m_repeatList.EnableWindow(FALSE);
  }
  m_bBusy = false;
}

// For another element the new value takes over the field. For the same one it is set just when the
// text differs and no typing is pending.
void CPropSetDlg::ShowTime(CSVGTimeEdit& edit, const CString& strText, bool bOther) {
  if (bOther)
    edit.ShowOtherValue(strText);
  else if (edit.GetWindowText() != strText && !edit.IsPending())  // typing waits for its commit
    edit.SetText(strText, true);
}

// Serves both as the text shown and as the baseline for TakeEditedTime, so the two cannot disagree
// on what counts as unchanged. A missing duration, or one that is not a plain time, reads
// "indefinite".
CString CPropSetDlg::DurText() {
  SPropertyState state;
  GetSelectionProperty(kAttrDur, GetPropertyKind(), state);
  const TComPtr<VIVectorOffsetValue> offset = BaseValueAs<VIVectorOffsetValue>(state.property.Get());
  return offset ? FormatSeconds(offset->GetOffset()) : CString("indefinite");
}

void CPropSetDlg::ShowDur(bool bOther) { ShowTime(m_dur, DurText(), bOther); }

void CPropSetDlg::OnDurCommitted() {
  CClockValue value;
  // The baseline is read afresh at this moment, so the typed time is compared with what the
  // drawing holds now.
  if (!TakeEditedTime(m_dur, DurText(), true, value)) return;
  SPropertyState state;
  GetSelectionProperty(kAttrDur, GetPropertyKind(), state);
  // A missing duration gets a new property, and one that holds another kind of value has it
  // replaced on the copy by the line below. The attribute is removed if no time value can be had.
  TComPtr<VIVectorProperty> property = WorkingProperty(*this, state, kAttrDur, CVectorOffsetValue::kTypeId);
  TComPtr<VIVectorOffsetValue> offset = ValueOfKind<VIVectorOffsetValue>(property.Get(), CVectorOffsetValue::kTypeId);
  if (!offset) {
    RemoveSelectionProperty(kAttrDur, GetPropertyKind());
    return;
  }
  offset->SetOffset(value);
  SetSelectionProperty(property.Get(), GetPropertyKind());
}

// No begin attribute is shown as a default clock value, while a list whose first entry is not a
// plain time reads "indefinite". Later entries are never shown.
CString CPropSetDlg::BeginText() {
  SPropertyState state;
  GetSelectionProperty(kAttrBegin, GetPropertyKind(), state);
  if (!state.property) return FormatSeconds(CClockValue());
  CString strText = "indefinite";
  if (TComPtr<VIVectorBEValues> list = BaseValueAs<VIVectorBEValues>(state.property.Get())) {
    CTriggerList& triggers = list->GetTriggerList();
    TComPtr<VIVectorOffsetValue> first;
    if (!triggers.empty()) first.QueryFrom(triggers.front().Get());
    if (first) strText = FormatSeconds(first->GetOffset());
  }
  return strText;
}

void CPropSetDlg::ShowBegin(bool bOther) { ShowTime(m_begin, BeginText(), bOther); }

// Changes just the first begin time and keeps the rest of the list. With 2s;5s, typing 3s gives
// 3s;5s; with an event first, as in click;5s, it gives 3s;click;5s.
void CPropSetDlg::OnBeginCommitted() {
  CClockValue value;
  if (!TakeEditedTime(m_begin, BeginText(), false, value)) return;
  SPropertyState state;
  GetSelectionProperty(kAttrBegin, GetPropertyKind(), state);
  TComPtr<VIVectorValue> offsetHolder;
  TComPtr<VIVectorOffsetValue> typed = NewValueAs<VIVectorOffsetValue>(CVectorOffsetValue::kTypeId, offsetHolder);
  if (!typed) return;
  typed->SetOffset(value);
  TComPtr<VIVectorTriggerValue> typedTrigger;
  // The same value seen as a trigger, which is the form the begin list stores.
  typedTrigger.QueryFrom(offsetHolder.Get());
  // WorkingProperty is not used, because a missing list must be told apart below: a new one needs
  // the typed time added as its first entry.
  TComPtr<VIVectorProperty> property = state.property ? state.property->Duplicate() : TComPtr<VIVectorProperty>();
  TComPtr<VIVectorBEValues> list = BaseValueAs<VIVectorBEValues>(property.Get());
  if (!list) {
    // No begin list yet: a new one holding the typed time.
    property = MakeProperty(kAttrBegin, CVectorBeginValues::kTypeId);
    list = BaseValueAs<VIVectorBEValues>(property.Get());
    if (!list || !typedTrigger) return;
    list->AddTrigger(typedTrigger.Get());
  } else {
    // A reference into the copied property's own list, so the changes below take effect without
    // setting the list again.
    CTriggerList& triggers = list->GetTriggerList();
    TComPtr<VIVectorOffsetValue> first;
    if (!triggers.empty()) first.QueryFrom(triggers.front().Get());
    if (first) {
      first->SetOffset(value);
    } else if (typedTrigger) {
      // The first time is an event: the typed time goes first and every other time stays.
      triggers.insert(triggers.begin(), typedTrigger);
    }
  }
  SetSelectionProperty(property.Get(), GetPropertyKind());
}

// Animation rows
// ============================================================================================

struct CPropAnimateDlg::SRow {
  // A row ties one mode attribute to its value type, its two control ids and the members that hold
  // the controls. The items are ordered so that a mode code is the item's position plus one.
  int nAttributeId;
  int nValueType;
  UINT nCheckId;
  UINT nListId;
  // The item shown, in a disabled list, while the attribute is absent. nDefaultCode is the same
  // mode as a code, and is written when the box gets checked: for calcMode, item 1 and code 2 both
  // mean linear.
  int nAbsentItem;
  int nDefaultCode;
  std::vector<const char*> items;
  // Pointers to members and not to controls, so that one static table serves whichever page object
  // is passed through.
  CButton CPropAnimateDlg::*pCheck;
  CComboBox CPropAnimateDlg::*pList;
};

namespace {

const std::vector<CPropAnimateDlg::SRow>& AnimateRows();

// The mode code of a row's value, 0 without one.
int ModeCodeOf(VIVectorProperty* pProperty, int nAttributeId) {
  // The attribute picks the interface to ask for, and calcMode is the default case. A value of
  // another kind counts as none and gives 0, which is no valid code.
  switch (nAttributeId) {
    case kAttrAdditive:
      if (auto v = KQueryPropertyValue<VIVectorAnimAdditiveModeValue>(pProperty)) return v->GetValue();
      return 0;
    case kAttrAccumulate:
      if (auto v = KQueryPropertyValue<VIVectorAnimAccumulateModeValue>(pProperty)) return v->GetValue();
      return 0;
    default:
      if (auto v = KQueryPropertyValue<VIVectorAnimCalcModeValue>(pProperty)) return v->GetValue();
      return 0;
  }
}

// Returns false and changes nothing when the property lacks a value of the row's kind; the comma
// expression sets the code and then yields true. A row for a further attribute needs a case here
// and in ModeCodeOf.
bool SetModeCode(VIVectorProperty* pProperty, int nAttributeId, int nCode) {
  switch (nAttributeId) {
    case kAttrAdditive:
      if (auto v = KQueryPropertyValue<VIVectorAnimAdditiveModeValue>(pProperty)) return v->SetValue(nCode), true;
      return false;
    case kAttrAccumulate:
      if (auto v = KQueryPropertyValue<VIVectorAnimAccumulateModeValue>(pProperty)) return v->SetValue(nCode), true;
      return false;
    default:
      if (auto v = KQueryPropertyValue<VIVectorAnimCalcModeValue>(pProperty)) return v->SetValue(nCode), true;
      return false;
  }
}

const std::vector<CPropAnimateDlg::SRow>& AnimateRows() {
  // Built at the first call and shared from then on. The absent items are the SMIL defaults:
  // replace, none and linear.
  static const std::vector<CPropAnimateDlg::SRow> s_rows = {
      {kAttrAdditive, CVectorAnimAdditiveModeValue::kTypeId, 3091, 3330, 0, 1, {"replace", "sum"},
       &CPropAnimateDlg::m_additiveCheck, &CPropAnimateDlg::m_additiveList},
      {kAttrAccumulate, CVectorAnimAccumulateModeValue::kTypeId, 3092, 3331, 0, 1, {"none", "sum"},
       &CPropAnimateDlg::m_accumulateCheck, &CPropAnimateDlg::m_accumulateList},
      // Every SMIL calculation mode, so that paced and spline show as what they are.
      {kAttrCalcMode, CVectorAnimCalcModeValue::kTypeId, 3334, 3332, 1, 2, {"discrete", "linear", "paced", "spline"},
       &CPropAnimateDlg::m_calcModeCheck, &CPropAnimateDlg::m_calcModeList},
  };
  return s_rows;
}

}  // namespace

// The calcMode box has id 3334, apart from 3091 and 3092, and so needs an entry of its own.
// Messages not matched here go on to the timing page's map.
BEGIN_MESSAGE_MAP(CPropAnimateDlg, CPropSetDlg)
  ON_CONTROL_RANGE(CBN_SELENDOK, 3330, 3332, OnRowChosen)
  ON_CONTROL_RANGE(BN_CLICKED, 3091, 3092, OnRowClicked)
  ON_CONTROL_RANGE(BN_CLICKED, 3334, 3334, OnRowClicked)
END_MESSAGE_MAP()

void CPropAnimateDlg::DoDataExchange(CDataExchange* pDX) {
  CPropSetDlg::DoDataExchange(pDX);
  DDX_Control(pDX, 3334, m_calcModeCheck);
  DDX_Control(pDX, 3091, m_additiveCheck);
  DDX_Control(pDX, 3092, m_accumulateCheck);
  DDX_Control(pDX, 3330, m_additiveList);
  DDX_Control(pDX, 3331, m_accumulateList);
  DDX_Control(pDX, 3332, m_calcModeList);
}

BOOL CPropAnimateDlg::OnInitDialog() {
  CPropSetDlg::OnInitDialog();
  for (const SRow& row : AnimateRows()) {
    CComboBox& list = this->*row.pList;
    if (list.GetCount() == 0)
      for (const char* pszItem : row.items) list.AddString(pszItem);
  }
  return TRUE;
}

void CPropAnimateDlg::UpdateFromSelection() {
  CPropSetDlg::UpdateFromSelection();
  for (const SRow& row : AnimateRows()) ShowRow(row);
}

// Code 3 of calcMode, for example, selects position 2, "paced". A code outside the row's items is
// shown as if the attribute were absent, with the box cleared and the list disabled.
void CPropAnimateDlg::ShowRow(const SRow& row) {
  SPropertyState state;
  GetSelectionProperty(row.nAttributeId, GetPropertyKind(), state);
  CButton& check = this->*row.pCheck;
  CComboBox& list = this->*row.pList;
  const int nCode = ModeCodeOf(state.property.Get(), row.nAttributeId);
  if (nCode >= 1 && nCode <= static_cast<int>(row.items.size())) {
    check.SetCheck(BST_CHECKED);
    list.SetCurSel(nCode - 1);
    list.EnableWindow(TRUE);
    return;
  }
  check.SetCheck(BST_UNCHECKED);
  if (list.GetCurSel() != row.nAbsentItem) list.SetCurSel(row.nAbsentItem);
  list.EnableWindow(FALSE);
}

// The chosen position plus one is the code, written on a copy of the present property or on a new
// one. With no choice, or a value of another kind, the attribute is removed and the row is put
// into its absent look.
void CPropAnimateDlg::OnRowChosen(UINT nListId) {
  for (const SRow& row : AnimateRows()) {
    if (row.nListId != nListId) continue;
    SPropertyState state;
    GetSelectionProperty(row.nAttributeId, GetPropertyKind(), state);
    TComPtr<VIVectorProperty> property = WorkingProperty(*this, state, row.nAttributeId, row.nValueType);
    CComboBox& list = this->*row.pList;
    const int nSel = list.GetCurSel();
    if (nSel >= 0 && property && SetModeCode(property.Get(), row.nAttributeId, nSel + 1)) {
      SetSelectionProperty(property.Get(), GetPropertyKind());
      return;
    }
    (this->*row.pCheck).SetCheck(BST_UNCHECKED);
    list.SetCurSel(row.nAbsentItem);
    list.EnableWindow(FALSE);
    RemoveSelectionProperty(row.nAttributeId, GetPropertyKind());
  }
}

void CPropAnimateDlg::OnRowClicked(UINT nCheckId) {
  for (const SRow& row : AnimateRows()) {
    if (row.nCheckId != nCheckId) continue;
    SPropertyState state;
    GetSelectionProperty(row.nAttributeId, GetPropertyKind(), state);
    CComboBox& list = this->*row.pList;
    if ((this->*row.pCheck).GetCheck() == BST_CHECKED) {
      // A fresh property is made and any present one is not reused, so checking always begins with
      // the row's default mode. The list is then set to the matching item.
      TComPtr<VIVectorProperty> property = MakeProperty(row.nAttributeId, row.nValueType);
      if (property && SetModeCode(property.Get(), row.nAttributeId, row.nDefaultCode))
        SetSelectionProperty(property.Get(), GetPropertyKind());
      list.EnableWindow(TRUE);
      list.SetCurSel(row.nAbsentItem);
    } else {
      // Without a property there is nothing to remove, and the row just takes its absent look.
      if (state.property) RemoveSelectionProperty(row.nAttributeId, GetPropertyKind());
      list.SetCurSel(row.nAbsentItem);
      list.EnableWindow(FALSE);
    }
  }
}

// Font
// ============================================================================================

BEGIN_MESSAGE_MAP(CPropFontDlg, CPropDlg)
  ON_BN_CLICKED(1715, OnFamilyClicked)
  ON_CONTROL(CBN_SELENDOK, 1716, OnFamilyChosen)
  ON_BN_CLICKED(1717, OnSizeClicked)
  ON_EN_CHANGE(1718, OnSizeCommitted)
END_MESSAGE_MAP()

void CPropFontDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 1715, m_familyCheck);
  DDX_Control(pDX, 1716, m_familyList);
  DDX_Control(pDX, 1717, m_sizeCheck);
}

BOOL CPropFontDlg::OnInitDialog() {
  CPropDlg::OnInitDialog();
  CWinApp* pApp = AfxGetApp();
  // The size and family last used are remembered in the application's profile; OnDestroy stores
  // them. Without an application object the size starts at 24.
  const int nSize = pApp ? pApp->GetProfileInt(kProfileSection, "FontSize", 24) : 24;
  m_sizeEdit.Create(1718, this, 1, 200, nSize, 3);
  std::vector<std::string> faces;
  for (const SFontFace& face : CFontList::QueryInstalledFaces()) faces.push_back(face.strFamily);
  FillFamilies(faces);
  return TRUE;
}

void CPropFontDlg::FillFamilies(const std::vector<std::string>& faces) {
  std::vector<std::string> sorted = faces;
  // Sorting ignores letter case, but the test for repeated names below is exact, so "Arial" and
  // "arial" would both stay in the list.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  m_familyList.ResetContent();
  std::string strLast;
  for (const std::string& strFace : sorted) {
    if (strFace == strLast) continue;
    m_familyList.AddString(strFace.c_str());
    strLast = strFace;
  }
  CWinApp* pApp = AfxGetApp();
  const std::string strName = pApp ? pApp->GetProfileString(kProfileSection, "FontName", "Arial") : "Arial";
  // If the remembered face is not installed, the search gives -1 and the list is left without a
  // choice.
  m_familyList.SetCurSel(m_familyList.FindStringExact(-1, strName.c_str()));
}

// The values are read before the base class runs, while the controls still have their windows. The
// handle tests cover a page whose controls were never created, and without a chosen family the
// stored name stays.
void CPropFontDlg::OnDestroy() {
  if (CWinApp* pApp = AfxGetApp()) {
    if (m_sizeEdit.m_hWnd) pApp->WriteProfileInt(kProfileSection, "FontSize", m_sizeEdit.GetValue());
    const int nSel = m_familyList.m_hWnd ? m_familyList.GetCurSel() : -1;
    if (nSel >= 0) {
      CString strName;
      m_familyList.GetLBText(nSel, strName);
      pApp->WriteProfileString(kProfileSection, "FontName", strName.c_str());
    }
  }
  CPropDlg::OnDestroy();
}

// Permission for font-family decides for the size controls as well, since 1715 to 1718 spans both
// pairs.
void CPropFontDlg::EnableControls() {
  const bool bAllowed = IsPropertyAllowed(kAttrFontFamily);
  for (UINT nID = 1715; nID <= 1718; ++nID) EnableDlgItem(nID, bAllowed);
}

void CPropFontDlg::UpdateFromSelection() {
  // Setting the size edit can raise its change notice, and OnSizeCommitted would then write the
  // shown number to the selection.
  m_bShowing = true;
  SPropertyState state;
  GetSelectionProperty(kAttrFontFamily, GetPropertyKind(), state);
  ShowPropertyState(state, m_familyCheck);
  // Fields without a value to show are emptied: they never keep an earlier selection's.
  TComPtr<VIVectorStringValue> family = KQueryCurrentValue<VIVectorStringValue>(state.property.Get());
  // A family that is not in the list also comes out as -1, so the list shows no choice while the
  // box still tells that the attribute is there.
  m_familyList.SetCurSel(family ? m_familyList.FindStringExact(-1, family->GetString().c_str()) : -1);
  GetSelectionProperty(kAttrFontSize, GetPropertyKind(), state);
  ShowPropertyState(state, m_sizeCheck);
  // A size kept with a unit other than px, or a keyword, shows only the check state.
  bool bSizeShown = false;
  if (TComPtr<VIVectorRealValue> value = KQueryCurrentValue<VIVectorRealValue>(state.property.Get())) {
    // The fraction is cut off for display, so 12.7 shows as 12. The stored value keeps its
    // fraction until the user changes the field.
    m_sizeEdit.SetValue(static_cast<int>(value->GetValue()), FALSE);
    bSizeShown = true;
  } else if (TComPtr<VIVectorLengthValue> length = KQueryCurrentValue<VIVectorLengthValue>(state.property.Get())) {
    if (length->GetUnit() == kUnitNone || length->GetUnit() == kUnitPx) {
      m_sizeEdit.SetValue(static_cast<int>(length->GetValue()), FALSE);
      bSizeShown = true;
    }
  }
  if (!bSizeShown) m_sizeEdit.ShowEmpty();
  m_bShowing = false;
}

// With the box checked a family must be chosen, as GetLBText needs a valid position; both callers
// return early when there is none.
void CPropFontDlg::WriteFamily() {
  if (m_familyCheck.GetCheck() != BST_CHECKED) {
    RemoveSelectionProperty(kAttrFontFamily, GetPropertyKind());
    return;
  }
  CString strName;
  m_familyList.GetLBText(m_familyList.GetCurSel(), strName);
  SetSelectionProperty(MakeStringProperty(kAttrFontFamily, strName).Get(), GetPropertyKind());
}

void CPropFontDlg::OnFamilyClicked() {
  if (m_familyList.GetCurSel() < 0) return;
  FocusIfChecked(m_familyCheck, m_familyList);
  WriteFamily();
}

void CPropFontDlg::OnFamilyChosen() {
  if (m_familyList.GetCurSel() < 0) return;
  EnsureChecked(m_familyCheck);
  WriteFamily();
}

void CPropFontDlg::WriteSize() {
  if (m_sizeCheck.GetCheck() != BST_CHECKED) {
    RemoveSelectionProperty(kAttrFontSize, GetPropertyKind());
    return;
  }
  // The size is written as a plain number, so editing a size that had a unit replaces it with one
  // without a unit.
  SetSelectionProperty(MakeRealProperty(kAttrFontSize, m_sizeEdit.GetValue()).Get(), GetPropertyKind());
}

void CPropFontDlg::OnSizeClicked() {
  FocusIfChecked(m_sizeCheck, m_sizeEdit);
  WriteSize();
}

// Bound to the edit's change notice, so it runs for the user's changes and for those made by
// UpdateFromSelection; the flag tells the two apart.
void CPropFontDlg::OnSizeCommitted() {
  if (m_bShowing) return;
  EnsureChecked(m_sizeCheck);
  WriteSize();
}

// Cap, join and miter limit
// ============================================================================================

namespace {
// Square and round stand in the opposite order to their codes: button 1731 is at index 1 and gives
// 3. Go through this table in both directions and do not compute a code from a button id.
constexpr int kCapCodes[4] = {1, 3, 2, 4};   // buttons 1730..1733: butt, round, square, inherit
constexpr int kJoinCodes[4] = {1, 2, 3, 4};  // buttons 1735..1738: miter, round, bevel, inherit
}  // namespace

BEGIN_MESSAGE_MAP(CPropMiterDlg2, CPropDlg)
  ON_CONTROL_RANGE(BN_CLICKED, 1730, 1733, OnCapButton)
  ON_BN_CLICKED(1729, OnCapCheck)
  ON_CONTROL_RANGE(BN_CLICKED, 1735, 1738, OnJoinButton)
  ON_BN_CLICKED(1734, OnJoinCheck)
  ON_BN_CLICKED(1739, OnMiterClicked)
  ON_EN_CHANGE(1740, OnMiterTyped)
END_MESSAGE_MAP()

void CPropMiterDlg2::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 1729, m_capCheck);
  for (int i = 0; i < 4; ++i) DDX_Control(pDX, 1730 + i, m_cap[i]);
  DDX_Control(pDX, 1734, m_joinCheck);
  for (int i = 0; i < 4; ++i) DDX_Control(pDX, 1735 + i, m_join[i]);
  DDX_Control(pDX, 1739, m_miterCheck);
}

BOOL CPropMiterDlg2::OnInitDialog() {
  CPropDlg::OnInitDialog();
  for (int i = 0; i < 4; ++i) {
    // The push-like style makes a check or radio button look like a button that stays down. Each
    // picture has the same number as its control.
    m_cap[i].ModifyStyle(0, BS_PUSHLIKE);
    m_cap[i].LoadBitmap(1730 + i);
    m_join[i].ModifyStyle(0, BS_PUSHLIKE);
    m_join[i].LoadBitmap(1735 + i);
  }
  m_miterEdit.Create(1740, this, 1, 30, 4, 3);
  return TRUE;
}

void CPropMiterDlg2::EnableControls() {
  const bool bCap = IsPropertyAllowed(kAttrStrokeLinecap);
  const bool bJoin = IsPropertyAllowed(kAttrStrokeLinejoin);
  const bool bMiter = IsPropertyAllowed(kAttrStrokeMiterlimit);
  for (UINT nID = 1729; nID <= 1733; ++nID) EnableDlgItem(nID, bCap);
  for (UINT nID = 1734; nID <= 1738; ++nID) EnableDlgItem(nID, bJoin);
  EnableDlgItem(1739, bMiter);
  EnableDlgItem(1740, bMiter);
}

void CPropMiterDlg2::UpdateFromSelection() {
  // Filling the miter edit can raise a change notice; OnMiterTyped returns while this is set.
  m_bShowing = true;
  SPropertyState state;
  GetSelectionProperty(kAttrStrokeLinecap, GetPropertyKind(), state);
  ShowPropertyState(state, m_capCheck);
  TComPtr<VIVectorEndCapTypeValue> cap = KQueryCurrentValue<VIVectorEndCapTypeValue>(state.property.Get());
  // Without a cap value the code is 0, which stands for none of the buttons, so the loop below
  // releases all four.
  const int nCap = cap ? cap->GetValue() : 0;
  for (int i = 0; i < 4; ++i) SetButtonCheck(m_cap[i], kCapCodes[i] == nCap ? BST_CHECKED : BST_UNCHECKED);
  GetSelectionProperty(kAttrStrokeLinejoin, GetPropertyKind(), state);
  ShowPropertyState(state, m_joinCheck);
  TComPtr<VIVectorJoinTypeValue> join = KQueryCurrentValue<VIVectorJoinTypeValue>(state.property.Get());
  const int nJoin = join ? join->GetValue() : 0;
  for (int i = 0; i < 4; ++i) SetButtonCheck(m_join[i], kJoinCodes[i] == nJoin ? BST_CHECKED : BST_UNCHECKED);
  GetSelectionProperty(kAttrStrokeMiterlimit, GetPropertyKind(), state);
  ShowPropertyState(state, m_miterCheck);
  ShowNumber(state, m_miterEdit);
  m_bShowing = false;
}

// The attribute is removed, and the code ignored, unless the box is checked; callers that mean to
// set a cap therefore check it first. After a write the buttons are set so that the one with this
// code alone is down.
void CPropMiterDlg2::ApplyCap(int nCode) {
  if (m_capCheck.GetCheck() != BST_CHECKED) {
    RemoveSelectionProperty(kAttrStrokeLinecap, GetPropertyKind());
    return;
  }
  SetSelectionProperty(MakeEndCapTypeProperty(kAttrStrokeLinecap, nCode).Get(), GetPropertyKind());
  for (int i = 0; i < 4; ++i) SetButtonCheck(m_cap[i], kCapCodes[i] == nCode ? BST_CHECKED : BST_UNCHECKED);
}

// Works as ApplyCap does, but the join codes run in button order.
void CPropMiterDlg2::ApplyJoin(int nCode) {
  if (m_joinCheck.GetCheck() != BST_CHECKED) {
    RemoveSelectionProperty(kAttrStrokeLinejoin, GetPropertyKind());
    return;
  }
  SetSelectionProperty(MakeJoinTypeProperty(kAttrStrokeLinejoin, nCode).Get(), GetPropertyKind());
  for (int i = 0; i < 4; ++i) SetButtonCheck(m_join[i], kJoinCodes[i] == nCode ? BST_CHECKED : BST_UNCHECKED);
}

void CPropMiterDlg2::OnCapButton(UINT nID) {
  EnsureChecked(m_capCheck);
  // The message map admits just 1730 to 1733, which keeps the index within 0 to 3.
  ApplyCap(kCapCodes[nID - 1730]);
}

void CPropMiterDlg2::OnCapCheck() {
  // The first pressed button in the order flat, square, round, inherit.
  int nCode = 1;
  for (int nTry : {1, 2, 3, 4}) {
    // Finds the button that belongs to a code. With round pressed, codes 1 and 2 lead to indexes 0
    // and 2, which are up, and code 3 to index 1, which is down, so 3 is applied. With no button
    // down it stays at 1, butt.
    const int nIndex = static_cast<int>(std::find(std::begin(kCapCodes), std::end(kCapCodes), nTry) - std::begin(kCapCodes));
    if (m_cap[nIndex].GetCheck() == BST_CHECKED) {
      nCode = nTry;
      break;
    }
  }
  ApplyCap(nCode);
}

void CPropMiterDlg2::OnJoinButton(UINT nID) {
  EnsureChecked(m_joinCheck);
  ApplyJoin(kJoinCodes[nID - 1735]);
}

// Checking the box writes miter whichever join button is down; clearing it removes the attribute,
// and the code plays no part.
void CPropMiterDlg2::OnJoinCheck() { ApplyJoin(1); }

void CPropMiterDlg2::OnMiterClicked() {
  FocusIfChecked(m_miterCheck, m_miterEdit);
  WriteMiter();
}

void CPropMiterDlg2::OnMiterTyped() {
  // A number set by UpdateFromSelection is not the user's and must not check the box or be
  // written.
  if (m_bShowing) return;
  EnsureChecked(m_miterCheck);
  WriteMiter();
}

// Shared by the box and the edit. The box is read here, so OnMiterTyped has to check it beforehand
// or the typed limit would end in a removal.
void CPropMiterDlg2::WriteMiter() {
  if (m_miterCheck.GetCheck() != BST_CHECKED) {
    RemoveSelectionProperty(kAttrStrokeMiterlimit, GetPropertyKind());
    return;
  }
  SetSelectionProperty(MakeRealProperty(kAttrStrokeMiterlimit, m_miterEdit.GetValue()).Get(), GetPropertyKind());
}
