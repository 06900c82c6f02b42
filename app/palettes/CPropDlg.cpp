/*
 * Moves attribute values between the selected elements and the controls of the property pages. The
 * pages share one static context, a document and its selection, which has to be set first: without
 * a document reads come back empty and writes return false. A read resolves the target elements,
 * merges their values into one state and shows that in a control. A write builds a property from a
 * control, gathers the elements it applies to and gives the document one command for all of them.
 */
#include "app/palettes/CPropDlg.h"

#include <cmath>

#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/controls/SVGValueEdits.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/paint/CPaintStyleControl.h"
#include "app/palettes/PaletteHooks.h"
#include "app/view/CSorvaleView.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/Resources.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorWStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/CVectorIntValue.h"

IMPLEMENT_DYNAMIC(CPropDlg, CDialog)

namespace {

constexpr int kPalettePropertyKind = kPropertyKindAll;
constexpr size_t kToolTipBytes = 79;  // an 80-byte buffer with its terminating zero

// The document is a plain pointer, so the context must be cleared or set anew before that document
// goes; the selection is held by a counted reference.
struct SPropertyContext {
  CSorvaleDoc* pDoc = nullptr;
  TComPtr<VIVectorObject> selection;
};
SPropertyContext& Context() {
  static SPropertyContext s_context;
  return s_context;
}

// The range test counts every type id between the two ends as an animation, so it relies on how
// those ids are numbered; set lies apart and is tested by itself.
bool IsAnimationType(int nType) {
  return (nType >= kTypeAnimate && nType <= kTypeAnimateTransform) || nType == kTypeSet;
}

// A new selection object (element type 109) holding the elements given.
TComPtr<VIVectorObject> NewTargetOf(std::initializer_list<VIVectorObject*> elements) {
  // Null elements are skipped, and the result is null when the factory makes no object, so callers
  // test it.
  TComPtr<VIVectorObject> target;
  CreateVectorObject(target, kTypeShapeSelect);
  if (target)
    for (VIVectorObject* pElement : elements)
      if (pElement) target->AppendChild(pElement);
  return target;
}

// The selection objects this file made hold their elements without owning their place in the
// tree; they let go of them when they go.
struct STargetRelease {
  // Declare it after the smart pointer that holds the target: locals go in reverse order, so the
  // children are released while the target still lives. pKeep names the object that must keep its
  // children, the document's selection or a caller's own container; emptying that one would change
  // what is selected.
  VIVectorObject* pTarget;
  VIVectorObject* pKeep;
  ~STargetRelease() {
    if (pTarget && pTarget != pKeep) pTarget->RemoveAllChildren();
  }
};

}  // namespace

// The shared context
// ============================================================================================

void ClearPropertyContext() {
  Context().selection = nullptr;
  Context().pDoc = nullptr;
}

void SetPropertyContext(CSorvaleDoc* pDoc) {
  // Clearing first means a null document, or one without a selection, leaves nothing of the
  // previous context behind.
  ClearPropertyContext();
  Context().pDoc = pDoc;
  if (pDoc && pDoc->GetSelection()) Context().selection = KHold(pDoc->GetSelection());
}

void RefreshPropertyContext() {
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  CSorvaleView* pView = hooks.pfnActiveSvgView ? hooks.pfnActiveSvgView() : nullptr;
  // Without an active drawing view the context becomes empty, which turns later writes into
  // no-ops.
  SetPropertyContext(pView ? pView->GetDocument() : nullptr);
}

CSorvaleDoc* GetPropertyContextDocument() { return Context().pDoc; }
VIVectorObject* GetPropertyContextSelection() { return Context().selection.Get(); }

const CVectorSVGDescriptor& GetSVGDescriptor() {
  // One descriptor, built at the first call, serves all pages.
  static const CVectorSVGDescriptor s_descriptor;
  return s_descriptor;
}

std::string KPropertyToolTipText(UINT nControlId) {
  std::string strText;
  if (nControlId == 0 || !KLoadString(nControlId, strText)) return {};
  // Only the part after the last line break is the tip: "Sets the width\nWidth" gives "Width". A
  // string without a break is used whole.
  const size_t nNewline = strText.rfind('\n');
  if (nNewline != std::string::npos && nNewline > 0) strText = strText.substr(nNewline + 1);
  return KCutUtf8(strText, kToolTipBytes);
}

// The page
// ============================================================================================

CPropDlg::CPropDlg(UINT nIDTemplate, bool bSingleElement, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_bSingleElement(bSingleElement) {}

CPropDlg::~CPropDlg() {
  // The window goes before the tooltip object, because OnDestroy still uses that object; the
  // object was made with new in EnablePageToolTips and is owned here.
  if (m_hWnd) DestroyWindow();
  delete m_pToolTips;
}

BOOL CPropDlg::PreCreateWindow(CREATESTRUCT& cs) {
  // A page is created hidden, whatever its template says, and as a child window; its host decides
  // when it shows.
  cs.style = (cs.style & ~WS_VISIBLE) | WS_CHILD;
  return TRUE;
}

BOOL CPropDlg::PreTranslateMessage(MSG* pMsg) {
  // Relayed before the base class sees the message, since the dialog may consume it and the tip
  // would then miss the mouse.
  if (m_pToolTips && m_pToolTips->m_hWnd) m_pToolTips->RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

void CPropDlg::OnDestroy() {
  // Only the tooltip's window goes here; the object stays, and EnablePageToolTips gives it a new
  // window if the page is created again.
  if (m_pToolTips && m_pToolTips->m_hWnd) m_pToolTips->DestroyWindow();
  CDialog::OnDestroy();
}

void CPropDlg::EnablePageToolTips() {
  if (!m_hWnd) return;
  if (!m_pToolTips) m_pToolTips = new CToolTipCtrl;
  // The object and its window are each made only when missing; if the window cannot be created the
  // page simply goes without tips.
  if (!m_pToolTips->m_hWnd && !m_pToolTips->Create(this)) return;
  for (CWnd* pChild : GetChildren()) {
    // A control's id doubles as the id of its string, so a control without such a string gets no
    // tip.
    const std::string strTip = KPropertyToolTipText(pChild->GetDlgCtrlID());
    if (!strTip.empty()) m_pToolTips->AddTool(pChild, strTip.c_str());
  }
  m_pToolTips->Activate(TRUE);
}

void CPropDlg::EnableControls() { EnableDialogChildren(this, true); }

int CPropDlg::GetPropertyKind() const { return m_bSingleElement ? kPropertyKindAttribute : kPalettePropertyKind; }

// Answers a container whose children are the elements to read or write, or null when there is
// nothing to edit. An explicit object is either that container itself (bUseAsIs) or a single
// element to be wrapped in a new one. The container may thus be temporary or belong to the
// document or caller, which is why callers pair it with STargetRelease.
TComPtr<VIVectorObject> CPropDlg::GetEditTarget(VIVectorObject* pExplicit, bool bUseAsIs) const {
  if (!Context().pDoc) return {};
  if (pExplicit) return bUseAsIs ? KHold(pExplicit) : NewTargetOf({pExplicit});
  VIVectorObject* pSelection = Context().selection.Get();
  if (!pSelection || pSelection->GetChildCount() < 1) return {};
  // With three elements selected, a single-element page works on the first alone, in a new
  // container; with one selected the document's own selection object already fits.
  if (m_bSingleElement && pSelection->GetChildCount() >= 2) return NewTargetOf({KChildAt(pSelection, 0)});
  return KHold(pSelection);
}

TComPtr<VIVectorObject> CPropDlg::GetFirstSelectedElement() const {
  VIVectorObject* pSelection = Context().selection.Get();
  if (!pSelection || pSelection->GetChildCount() < 1) return {};
  return KHold(KChildAt(pSelection, 0));
}

// Merges one attribute over all target elements into nState: 0 when no element has it, 1 when all
// have it with equal values, 2 when they differ or only some have it. The property kept is the
// first one found, even in the mixed case, so a control can still show a value.
void CPropDlg::GetSelectionProperty(int nAttributeId, int nKind, SPropertyState& state, VIVectorObject* pExplicit,
                                    bool bUseAsIs) const {
  state = SPropertyState{};
  TComPtr<VIVectorObject> target = GetEditTarget(pExplicit, bUseAsIs);
  if (!target) return;
  // Covers the early returns below too: a temporary container is emptied on every way out, the
  // selection never.
  STargetRelease release{target.Get(), bUseAsIs ? pExplicit : Context().selection.Get()};
  const int nCount = target->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    VIVectorObject* pElement = KChildAt(target.Get(), i);
    TComPtr<VIVectorProperty> property;
    if (pElement) property = pElement->FindProperty(nAttributeId, nKind);
    if (!property) {
      // An earlier element had the attribute and this one lacks it, so the state is mixed. If none
      // had it so far, the search goes on.
      if (state.property) {
        state.nState = 2;
        return;
      }
      continue;
    }
    if (!state.property) {
      state.property = property;
      // Found first at a later element means the earlier ones lack it. For elements holding (none,
      // red) the loop ends here at i = 1 with 2; for (red, red) it passes with 1 at i = 0 and
      // compares at i = 1.
      if (i > 0) {
        state.nState = 2;
        return;
      }
      state.nState = 1;
      continue;
    }
    // Each later element is compared with the first one's value, which is enough to prove them all
    // equal. The values compared are the animated ones, as shown at the current time; one that
    // cannot be read counts as different.
    TComPtr<VIVectorValue> first, other;
    state.property->GetAnimatedValue(first, true);
    property->GetAnimatedValue(other, true);
    if (!first || !other || first->Compare(other.Get()) != 0) {
      state.nState = 2;
      return;
    }
  }
}

// True only when every element's type accepts the attribute, so one unsuitable element in a mixed
// selection is enough to refuse it. No target means false.
bool CPropDlg::IsPropertyAllowed(int nAttributeId, VIVectorObject* pExplicit, bool bUseAsIs) const {
  TComPtr<VIVectorObject> target = GetEditTarget(pExplicit, bUseAsIs);
  if (!target) return false;
  STargetRelease release{target.Get(), bUseAsIs ? pExplicit : Context().selection.Get()};
  const CVectorSVGDescriptor& descriptor = GetSVGDescriptor();
  for (int i = 0; i < target->GetChildCount(); ++i) {
    VIVectorObject* pElement = KChildAt(target.Get(), i);
    if (pElement && !descriptor.IsAttributeAllowed(pElement->GetTypeId(), nAttributeId)) return false;
  }
  return true;
}

bool CPropDlg::SetSelectionProperty(VIVectorProperty* pProperty, int nKind, VIVectorObject* pExplicit, bool bUseAsIs) {
  if (!pProperty) return false;
  TComPtr<VIVectorProperties> set;
  CVectorProperties::Create(set);
  if (!set) return false;
  // Filed under the attribute kind because SetSelectionProperties collects its ids from that kind
  // alone; under another kind the property would not be seen there.
  set->AddProperty(pProperty, kPropertyKindAttribute);
  return SetSelectionProperties(set.Get(), nKind, pExplicit, bUseAsIs);
}

// Applies a set of attributes to the target as one command. False means that nothing was handed to
// the document, or that the document's own answer was false.
bool CPropDlg::SetSelectionProperties(VIVectorProperties* pProperties, int /*nKind*/, VIVectorObject* pExplicit,
                                      bool bUseAsIs) {
  CSorvaleDoc* pDoc = Context().pDoc;
  if (!pProperties || !pDoc) return false;
  TComPtr<VIVectorObject> target = GetEditTarget(pExplicit, bUseAsIs);
  if (!target) return false;
  std::vector<int> ids;
  for (int i = 0; i < pProperties->GetPropertyCount(kPropertyKindAttribute); ++i)
    if (TComPtr<VIVectorProperty> property = pProperties->GetPropertyAt(i, kPropertyKindAttribute))
      ids.push_back(property->GetId());
  // The elements that take every attribute, gathered apart: the document's selection object
  // keeps all its elements.
  const CVectorSVGDescriptor& descriptor = GetSVGDescriptor();
  auto* pCommand = new CCmdVectorPropertySet(IDS_PROPERTY_SET_COMMAND);
  {
    // The inner block empties a temporary container as soon as the command has its elements,
    // before the document runs the command.
    STargetRelease release{target.Get(), bUseAsIs ? pExplicit : Context().selection.Get()};
    for (int i = 0; i < target->GetChildCount(); ++i) {
      VIVectorObject* pElement = KChildAt(target.Get(), i);
      if (!pElement) continue;
      // An element is taken whole or not at all: if it accepts one of two attributes and refuses
      // the other, it gets neither, while the other elements still go in.
      bool bTakesAll = true;
      for (int nId : ids)
        if (!descriptor.IsAttributeAllowed(pElement->GetTypeId(), nId)) bTakesAll = false;
      if (bTakesAll) pCommand->AddObject(pElement);
    }
  }
  // Must come before the test below, which reads the command's recording flag.
  pCommand->CopyAnimationState(pDoc);
  // A value every element holds already is no step: nothing in the drawing would change (while
  // recording, the same value still keys the animation at its time).
  if (pCommand->GetObjectCount() == 0 || (!pCommand->m_bRecording && HoldsAlready(*pCommand, pProperties))) {
    // This command never reaches the document, so it is deleted here; one passed to DoCommand is
    // not touched again.
    delete pCommand;
    return false;
  }
  pCommand->AssignProperties(pProperties);
  return pDoc->DoCommand(pCommand, true);
}

// True when writing the set would change nothing: every element already has every property with
// the same type and value. One differing element, say two at 10 and one at 12 when 10 is written,
// makes it false and the command runs for all three.
bool CPropDlg::HoldsAlready(CCmdVectorPropertySet& command, VIVectorProperties* pProperties) {
  for (int e = 0; e < command.GetObjectCount(); ++e) {
    TComPtr<VIVectorObject> element = command.GetObjectAt(e);
    for (int i = 0; i < pProperties->GetPropertyCount(kPropertyKindAttribute); ++i) {
      TComPtr<VIVectorProperty> property = pProperties->GetPropertyAt(i, kPropertyKindAttribute);
      // Looked up under all kinds, not just attributes; a null element or property leaves this
      // empty and ends in false below.
      TComPtr<VIVectorProperty> own = element && property ? element->FindProperty(property->GetId(), kPropertyKindAll) : TComPtr<VIVectorProperty>();
      TComPtr<VIVectorValue> value, held;
      // These are the stored values, not the animated ones that GetSelectionProperty compares,
      // because a write outside recording concerns the stored value.
      if (property) property->GetValue(value);
      if (own) own->GetValue(held);
      // A paint or filter that refers to an element is written again: the element may differ.
      if (!value || !held || value->GetValueType() != held->GetValueType() || value->Compare(held.Get()) != 0 ||
          KQueryPropertyValue<VIVectorPaintStyleValue>(property.Get()) || KQueryPropertyValue<VIVectorFilterValue>(property.Get()))
        return false;
    }
  }
  return true;
}

bool CPropDlg::RemoveSelectionProperty(int nAttributeId, int nKind, VIVectorObject* pExplicit, bool bUseAsIs) {
  return RemoveSelectionProperties(std::vector<int>{nAttributeId}, nKind, pExplicit, bUseAsIs);
}

// Removes the attributes from all target elements in one command. Unlike setting, it does not ask
// which attributes an element type accepts.
bool CPropDlg::RemoveSelectionProperties(const std::vector<int>& ids, int /*nKind*/, VIVectorObject* pExplicit,
                                         bool bUseAsIs) {
  CSorvaleDoc* pDoc = Context().pDoc;
  if (ids.empty() || !pDoc) return false;
  TComPtr<VIVectorObject> target = GetEditTarget(pExplicit, bUseAsIs);
  if (!target) return false;
  auto* pCommand = new CCmdVectorPropertySet(IDS_PROPERTY_SET_COMMAND);
  {
    STargetRelease release{target.Get(), bUseAsIs ? pExplicit : Context().selection.Get()};
    // The command takes the elements before the release at the end of the block empties a
    // temporary container.
    pCommand->AddChildrenOf(target.Get());
  }
  for (int nId : ids) {
    TComPtr<VIVectorProperty> empty;
    // A property created with only its id and no value assigned is what tells the command to
    // remove that attribute.
    CreateVectorProperty(empty, nId);
    pCommand->AddProperty(empty.Get());
  }
  // Copied first so that the line below can still switch recording off; the other way round the
  // copied state would win.
  pCommand->CopyAnimationState(pDoc);
  // Removing an animation element's own attribute is never recorded as animation.
  if (pExplicit && IsAnimationType(pExplicit->GetTypeId())) pCommand->m_bRecording = false;
  return pDoc->DoCommand(pCommand, true);
}

// Controls
// ============================================================================================

void CPropDlg::EnableDlgItem(UINT nID, bool bEnable) {
  CWnd* pItem = GetDlgItem(nID);
  // The comparison with FALSE turns the BOOL into a plain bool so the two can be compared. A
  // missing control is ignored, and one already in the wanted state is left alone, which spares a
  // repaint.
  if (pItem && (pItem->IsWindowEnabled() != FALSE) != bEnable) pItem->EnableWindow(bEnable);
}

void CPropDlg::SetButtonCheck(CKelmBitmapButton& button, int nCheck) {
  if (button.GetCheck() != nCheck) button.SetCheck(nCheck);
}

// The states 0, 1 and 2 are the check box's own values for unchecked, checked and indeterminate,
// so no mapping is needed.
void CPropDlg::ShowPropertyState(const SPropertyState& state, CTriStateCheck& check) { check.SetCheck(state.nState); }

void CPropDlg::FocusIfChecked(CButton& check, CWnd& control) {
  // Ticking an option leads straight to its field; the focus stays put when the option was cleared
  // or the field has no window.
  if (check.GetCheck() == BST_CHECKED && control.m_hWnd) control.SetFocus();
}

void CPropDlg::EnsureChecked(CButton& check) {
  // An indeterminate box becomes checked as well, not just a cleared one.
  if (check.GetCheck() != BST_CHECKED) check.SetCheck(BST_CHECKED);
}

// An absent attribute shows the field's default length. A property whose value is not a coordinate
// leaves the field as it was, and a mixed selection shows the value of the first element that has
// one.
void CPropDlg::ShowCoordinate(const SPropertyState& state, CSVGLengthEdit& edit) {
  if (!state.property) {
    edit.SetLength(edit.m_defaultLength);
    return;
  }
  if (TComPtr<VIVectorCoordinateValue> value = KQueryCurrentValue<VIVectorCoordinateValue>(state.property.Get())) {
    CKLength length;
    edit.SetLength(value->GetLength(length));
  }
}

void CPropDlg::ShowLength(const SPropertyState& state, CSVGLengthEdit& edit) {
  if (!state.property) {
    edit.SetLength(edit.m_defaultLength);
    return;
  }
  if (TComPtr<VIVectorLengthValue> value = KQueryCurrentValue<VIVectorLengthValue>(state.property.Get())) {
    CKLength length;
    edit.SetLength(value->GetLength(length));
  }
}

namespace {
// The items of a list value (coordinates, as x and y hold them, or lengths, as dx and dy do).
template <class TList, class TItem>
std::vector<CKLength> ListItems(TList* pList) {
  std::vector<CKLength> lengths;
  // A null list gives an empty result, which ShowLengthList relies on for an absent attribute.
  for (int i = 0; pList && i < pList->GetCount(); ++i) {
    TComPtr<TItem> item;
    // Attach takes over that reference without adding another; a plain assignment would add one
    // and leak the item.
    item.Attach(pList->GetAt(i));  // GetAt hands out a reference
    if (!item) continue;
    CKLength length;
    lengths.push_back(item->GetLength(length));
  }
  return lengths;
}
}  // namespace

void CPropDlg::ShowLengthList(const SPropertyState& state, CSVGListOfLengthsEdit& edit) {
  // An absent attribute shows as the empty list: the field never keeps another element's.
  if (TComPtr<VIVectorListOfLengthsValue> lengths = KQueryCurrentValue<VIVectorListOfLengthsValue>(state.property.Get()))
    edit.SetLengths(ListItems<VIVectorListOfLengthsValue, VIVectorLengthValue>(lengths.Get()));
  else
    edit.SetLengths(ListItems<VIVectorListOfCoordinatesValue, VIVectorCoordinateValue>(
        KQueryCurrentValue<VIVectorListOfCoordinatesValue>(state.property.Get()).Get()));
}

// Halves round away from zero, so 2.5 shows as 3 and -2.5 as -3. An absent or differently typed
// value leaves the field unchanged.
void CPropDlg::ShowLengthRounded(const SPropertyState& state, CKNumEdit& edit) {
  if (TComPtr<VIVectorLengthValue> value = KQueryCurrentValue<VIVectorLengthValue>(state.property.Get()))
    edit.SetValue(static_cast<int>(std::lround(value->GetValue())), FALSE);
}

void CPropDlg::ShowNumber(const SPropertyState& state, CKNumEdit& edit) {
  if (TComPtr<VIVectorRealValue> value = KQueryCurrentValue<VIVectorRealValue>(state.property.Get()))
    edit.SetDValue(value->GetValue(), FALSE);
}

void CPropDlg::ShowNumber(const SPropertyState& state, CSVGNumberEdit& edit) {
  if (TComPtr<VIVectorRealValue> value = KQueryCurrentValue<VIVectorRealValue>(state.property.Get()))
    edit.SetValue(value->GetValue());
}

// The stored fraction is shown in percent, 0.25 as 25; SetOpacity does the reverse.
void CPropDlg::ShowPercent(const SPropertyState& state, CKNumEdit& edit) {
  if (TComPtr<VIVectorRealValue> value = KQueryCurrentValue<VIVectorRealValue>(state.property.Get()))
    edit.SetDValue(value->GetValue() * 100.0, FALSE);
}

void CPropDlg::ShowInteger(const SPropertyState& state, CKNumEdit& edit) {
  if (TComPtr<VIVectorIntValue> value = KQueryCurrentValue<VIVectorIntValue>(state.property.Get()))
    edit.SetValue(value->GetValue(), FALSE);
}

void CPropDlg::ShowString(const SPropertyState& state, CWnd& wnd) {
  if (TComPtr<VIVectorStringValue> value = KQueryCurrentValue<VIVectorStringValue>(state.property.Get())) {
    const CString strText = value->GetString();
    // An equal text is not set again, so the caret and selection of a field being edited stay
    // where they are.
    if (wnd.GetWindowText() != strText) wnd.SetWindowText(strText.c_str());
  }
}

void CPropDlg::ShowWideString(const SPropertyState& state, CWnd& wnd) {
  if (TComPtr<VIVectorWStringValue> value = KQueryPropertyValue<VIVectorWStringValue>(state.property.Get())) {
    const CKWString strWide = value->GetString();
    // The window's text is UTF-8, so the wide string is converted before the comparison. The
    // length is passed along rather than found by a terminating zero.
    const std::string strText = KUtf16ToUtf8(std::u16string_view(static_cast<const char16_t*>(strWide),
                                                                  static_cast<size_t>(strWide.GetLength())));
    if (wnd.GetWindowText() != strText) wnd.SetWindowText(strText.c_str());
  }
}

// Writes the length held by the field. The new property is kept alive by a temporary until the
// call returns, and a null one makes the call answer false.
bool CPropDlg::SetCoordinate(int nAttributeId, CSVGLengthEdit& edit) {
  return SetSelectionProperty(MakeCoordinateProperty(nAttributeId, edit.m_length).Get(), GetPropertyKind());
}

bool CPropDlg::SetLength(int nAttributeId, CSVGLengthEdit& edit) {
  return SetSelectionProperty(MakeLengthProperty(nAttributeId, edit.m_length).Get(), GetPropertyKind());
}

// Anything but a full check removes the attribute, the indeterminate state included; the same
// holds for the other methods that set or remove.
bool CPropDlg::SetOrRemoveLength(int nAttributeId, CButton& check, CSVGLengthEdit& edit) {
  if (check.GetCheck() != BST_CHECKED) return RemoveSelectionProperty(nAttributeId, GetPropertyKind());
  return SetLength(nAttributeId, edit);
}

bool CPropDlg::SetLengthFromInteger(int nAttributeId, CKNumEdit& edit, bool bPercent) {
  // The number is kept as typed and only the unit changes: 50 becomes 50% or plain 50, not 0.5.
  const CKLength length(edit.GetValue(), bPercent ? kUnitPercent : kUnitNone);
  return SetSelectionProperty(MakeLengthProperty(nAttributeId, length).Get(), GetPropertyKind());
}

bool CPropDlg::SetCoordinateList(int nAttributeId, CSVGListOfLengthsEdit& edit) {
  // An empty field stands for no attribute, matching ShowLengthList, which shows an absent one as
  // an empty list.
  if (edit.m_lengths.empty()) return RemoveSelectionProperty(nAttributeId, GetPropertyKind());
  // dx and dy hold lists of lengths, the other attributes lists of coordinates; the property must
  // be built with the matching value type.
  const bool bShifts = nAttributeId == kAttrDx || nAttributeId == kAttrDy;
  TComPtr<VIVectorProperty> property = bShifts ? MakeLengthListProperty(nAttributeId, edit.m_lengths)
                                               : MakeCoordinateListProperty(nAttributeId, edit.m_lengths);
  if (!property) return false;
  return SetSelectionProperty(property.Get(), GetPropertyKind());
}

bool CPropDlg::SetNumber(int nAttributeId, CKNumEdit& edit) {
  return SetSelectionProperty(MakeRealProperty(nAttributeId, edit.GetDValue()).Get(), GetPropertyKind());
}

bool CPropDlg::SetNumber(int nAttributeId, CSVGNumberEdit& edit) {
  return SetSelectionProperty(MakeRealProperty(nAttributeId, edit.m_dValue).Get(), GetPropertyKind());
}

bool CPropDlg::SetOrRemoveNumber(int nAttributeId, CButton& check, CKNumEdit& edit) {
  if (check.GetCheck() != BST_CHECKED) return RemoveSelectionProperty(nAttributeId, GetPropertyKind());
  return SetNumber(nAttributeId, edit);
}

bool CPropDlg::SetOpacity(int nAttributeId, CKNumEdit& edit) {
  // Percent to fraction: 45 in the field is stored as 0.45.
  return SetSelectionProperty(MakeOpacityProperty(nAttributeId, edit.GetDValue() * 0.01).Get(), GetPropertyKind());
}

bool CPropDlg::SetOrRemoveOpacity(int nAttributeId, CButton& check, CKNumEdit& edit) {
  if (check.GetCheck() != BST_CHECKED) return RemoveSelectionProperty(nAttributeId, GetPropertyKind());
  return SetOpacity(nAttributeId, edit);
}

bool CPropDlg::SetInteger(int nAttributeId, CKNumEdit& edit) {
  return SetSelectionProperty(MakeIntProperty(nAttributeId, edit.GetValue()).Get(), GetPropertyKind());
}

bool CPropDlg::SetString(int nAttributeId, CWnd& wnd) {
  // An empty field writes an empty string; it does not remove the attribute.
  return SetSelectionProperty(MakeStringProperty(nAttributeId, wnd.GetWindowText()).Get(), GetPropertyKind());
}

bool CPropDlg::SetOrRemoveString(int nAttributeId, CButton& check, CWnd& wnd) {
  if (check.GetCheck() != BST_CHECKED) return RemoveSelectionProperty(nAttributeId, GetPropertyKind());
  return SetString(nAttributeId, wnd);
}

bool CPropDlg::SetWideString(int nAttributeId, CWnd& wnd) {
  const std::u16string strWide = KUtf8ToUtf16(wnd.GetWindowText());
  // The length is given explicitly, so it does not depend on a terminating zero.
  const CKWString strText(strWide.c_str(), static_cast<int>(strWide.size()));
  return SetSelectionProperty(MakeWStringProperty(nAttributeId, strText).Get(), GetPropertyKind());
}

void CPropDlg::ShowPaint(const SPropertyState& state, CPaintStyleControl& picker) {
  // Without the attribute the picker keeps the paint it showed before.
  if (!state.property) return;
  TComPtr<VIVectorValue> value;
  state.property->GetAnimatedValue(value, true);
  picker.SetFromValue(value.Get());
}

TComPtr<VIVectorProperty> CPropDlg::GetControlPaintValue(int nAttributeId, CPaintStyleControl& picker) {
  return picker.CreatePaintProperty(nAttributeId);
}

// Writes the picker's paint to the target elements; false when the picker yields no property.
bool CPropDlg::SetPaint(int nAttributeId, CPaintStyleControl& picker) {
  TComPtr<VIVectorProperty> property = GetControlPaintValue(nAttributeId, picker);
  if (!property) return false;
  // A gradient or pattern goes into the drawing only under an id (made unique as it goes in).
  if (TComPtr<VIVectorPaintStyleValue> paint = KQueryPropertyValue<VIVectorPaintStyleValue>(property.Get())) {
    TComPtr<VIVectorObject> server;
    server.QueryFrom(paint->GetPaint());
    // A paint that refers to no object, such as a plain colour, gives no server and skips this,
    // and a server that already has an id keeps it.
    if (server && GetIdString(server.Get()).IsEmpty()) {
      TComPtr<VIVectorValue> id;
      // The property is made only to get a string value out of it, which is then added to the
      // server under the id attribute.
      if (TComPtr<VIVectorProperty> idProperty = MakeStringProperty(kAttrId, server->GetTypeId() == kTypePattern ? "pattern" : "gradient"))
        idProperty->GetValue(id);
      // Done before the property is written below, so the server already carries its id when the
      // command takes the paint.
      if (id) AddPropertyValue(server.Get(), kAttrId, id.Get());
    }
  }
  return SetSelectionProperty(property.Get(), GetPropertyKind());
}

bool CPropDlg::SetOrRemovePaint(int nAttributeId, CButton& check, CPaintStyleControl& picker) {
  if (check.GetCheck() != BST_CHECKED) return RemoveSelectionProperty(nAttributeId, GetPropertyKind());
  return SetPaint(nAttributeId, picker);
}
