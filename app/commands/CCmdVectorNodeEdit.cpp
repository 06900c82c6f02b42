/*
 * Runs node moves, node additions, appended strokes, node selection and coded node operations on
 * the one selected element. Each Execute finds that element, asks for its node-edit interface and
 * lets the interface write its result as properties into a fresh set. The set is compared with the
 * element before anything is recorded. Drags pass through SetPropertyWithAnimation and can become
 * animation keys, while selection and coded operations go through RecordPlain and stay plain
 * property actions. Callers fill in the public fields, such as points, mode and matrix, before
 * Execute reads them.
 */
#include "app/commands/CCmdVectorNodeEdit.h"

#include "app/commands/CVectorActions.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/VIVectorValue.h"

namespace {

// Gives null both for a null element and for one that does not offer the interface, so callers
// need a single test.
TComPtr<VIVectorNodeEdit> NodeEditOf(VIVectorObject* pElement) {
  TComPtr<VIVectorNodeEdit> edit;
  if (pElement) edit.QueryFrom(pElement);
  return edit;
}

// Whether a property of the set gives the element a value it does not have: an edit that
// leaves every value as it is records no step and leaves the document unmodified.
bool ChangesElement(VIVectorObject* pElement, VIVectorProperties* pSet) {
  const int nCount = pSet->GetPropertyCount(kPropertyKindAll);
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorProperty> property = pSet->GetPropertyAt(i, kPropertyKindAll);
    if (!property) continue;
    TComPtr<VIVectorProperty> own = pElement->FindProperty(property->GetId(), kPropertyKindAll);
    TComPtr<VIVectorValue> a, b;
    if (own) own->GetValue(a);
    property->GetValue(b);
    // A value missing on either side counts as a change, so a property the element lacks is enough
    // to record the edit. The types are compared first, so Compare only meets two values of the
    // same type.
    if (!a || !b || a->GetValueType() != b->GetValueType() || a->Compare(b.Get()) != 0) return true;
  }
  // An empty set ends here too, which is how a gesture that produced no properties is answered as
  // cancelled.
  return false;
}

// Records every property of the set on the element as plain property actions; the code of
// the last one; 100 (nothing recorded) when the set changes nothing. The set is emptied.
int RecordPlain(CCmdDocument& command, CSorvaleDoc* pDoc, VIVectorObject* pElement, VIVectorProperties* pSet) {
  if (!ChangesElement(pElement, pSet)) {
    pSet->RemoveAllProperties();
    return kResultCancelled;
  }
  int nResult = 0;
  const int nCount = pSet->GetPropertyCount(kPropertyKindAll);
  for (int i = 0; i < nCount; ++i) {
    // One differing property is enough to get here, and then the whole set is recorded, including
    // properties whose values are equal. A set of three properties gives three actions in the one
    // command.
    TComPtr<VIVectorProperty> property = pSet->GetPropertyAt(i, kPropertyKindAll);
    if (!property) continue;
    auto* pAction = new CActionVectorPropertySet;
    pAction->SetElement(pElement);
    pAction->SetProperty(property.Get());
    pAction->SetDocument(pDoc);
    nResult = command.AddAction(pAction);
  }
  pSet->RemoveAllProperties();
  return nResult;
}

}  // namespace

VIVectorObject* KSingleSelectedElement(CSorvaleDoc* pDoc, int& nResult) {
  // The error is stored first so that each early return below carries it; it is cleared only once
  // an element has been found.
  nResult = KMakeError(kResultBadArgument);
  VIVectorObject* pSelection = pDoc ? pDoc->GetSelection() : nullptr;
  if (!pSelection || pSelection->GetChildCount() != 1) return nullptr;
  TComPtr<VIVectorObject> element;
  pSelection->GetChildAt(element, 0);
  if (!element) return nullptr;
  nResult = 0;
  return element.Get();  // the selection keeps its reference
}

// CCmdVectorNodeEdit
// ===================

CCmdVectorNodeEdit::CCmdVectorNodeEdit(int nStringId) : CCmdVectorPropertySetWithAnimation(nStringId) { Reset(); }

// Defined here, where CVectorNodeCollection is a complete type: the unique_ptr member cannot
// delete a class that is only forward declared, as it is in the header.
CCmdVectorNodeEdit::~CCmdVectorNodeEdit() = default;

// Clears the modifier keys and the flag for the extra node only. Points, mode, hit code, matrix
// and the appended list keep their values.
void CCmdVectorNodeEdit::Reset() {
  m_bCtrl = false;
  m_bShift = false;
  m_bDValid = false;
}

// Takes ownership: the list given before is deleted, and null just drops it.
void CCmdVectorNodeEdit::SetAppendedNodes(CVectorNodeCollection* pNodes) { m_pAppended.reset(pNodes); }

int CCmdVectorNodeEdit::Execute(CSorvaleDoc* pDoc) {
  int nResult = 0;
  VIVectorObject* pElement = KSingleSelectedElement(pDoc, nResult);
  if (!pElement) return nResult;
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  if (TComPtr<VIVectorNodeEdit> edit = NodeEditOf(pElement)) {
    // A zero offset for the extra node, which is placed at its own point and not dragged along.
    const CKPoint none{0, 0};
    switch (m_nMode) {
      case kModeMove:
        edit->TrackNodes(nullptr, m_ptB, m_delta, m_ptC, m_nHitCode, m_bShift, m_bCtrl, &m_view, overrides.Get(),
                         false, nullptr, nullptr);
        break;
      case kModeAdd:
        // With an extra node there are two calls, D first with no offset and then A with the drag
        // offset. Both write into the same set, so the two nodes are recorded and undone as one
        // command.
        if (m_bDValid)
          edit->TrackNodes(nullptr, m_ptB, none, m_ptC, m_nHitCode, m_bShift, m_bCtrl, &m_view, overrides.Get(), true,
                           &m_ptD, nullptr);
        edit->TrackNodes(nullptr, m_ptB, m_delta, m_ptC, m_nHitCode, m_bShift, m_bCtrl, &m_view, overrides.Get(),
                         true, &m_ptA, nullptr);
        break;
      case kModeAppend:
        // Without a list nothing is tracked, the set stays empty, and the command answers
        // cancelled below, just as it does for an unknown mode.
        if (m_pAppended)
          edit->TrackNodes(nullptr, m_ptB, m_delta, m_ptC, m_nHitCode, m_bShift, m_bCtrl, &m_view, overrides.Get(),
                           true, nullptr, m_pAppended.get());
        break;
      default:
        break;
    }
    if (!ChangesElement(pElement, overrides.Get())) {
      overrides->RemoveAllProperties();
      return kResultCancelled;
    }
    const int nCount = overrides->GetPropertyCount(kPropertyKindAll);
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorProperty> property = overrides->GetPropertyAt(i, kPropertyKindAll);
      // The properties go in set order, and the first nonzero code ends the loop, so the
      // properties after it are not applied.
      if (property) nResult = SetPropertyWithAnimation(pElement, property.Get());
      if (nResult != 0) break;
    }
    overrides->RemoveAllProperties();
  }
  // An element without a node-edit interface comes straight here with nothing recorded, and the
  // answer is 0.
  pDoc->InvalidateAll();
  return nResult;
}

// CCmdVectorNodeSelect
// =====================

CCmdVectorNodeSelect::CCmdVectorNodeSelect(int nStringId) : CCmdVectorPropertySetWithAnimation(nStringId) { Reset(); }

void CCmdVectorNodeSelect::Reset() {
  m_bCtrl = false;
  m_bShift = false;
}

int CCmdVectorNodeSelect::Execute(CSorvaleDoc* pDoc) {
  int nResult = 0;
  VIVectorObject* pElement = KSingleSelectedElement(pDoc, nResult);
  if (!pElement) return nResult;
  TComPtr<VIVectorNodeEdit> edit = NodeEditOf(pElement);
  if (!edit) return kResultCancelled;
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  // The new node selection comes back as properties of the element, not as state of the view, so
  // it can be compared, recorded and undone like an outline edit.
  edit->SelectNodes(m_rect, m_bCtrl, m_bShift, &m_view, overrides.Get());
  return RecordPlain(*this, pDoc, pElement, overrides.Get());
}

// CCmdVectorNodeEditOperation
// ============================

CCmdVectorNodeEditOperation::CCmdVectorNodeEditOperation(int nStringId)
    : CCmdVectorPropertySetWithAnimation(nStringId) {
  Reset();
}

void CCmdVectorNodeEditOperation::Reset() { m_view = CKMatrix3x3(); }

int CCmdVectorNodeEditOperation::Execute(CSorvaleDoc* pDoc) {
  int nResult = 0;
  VIVectorObject* pElement = KSingleSelectedElement(pDoc, nResult);
  if (!pElement) return nResult;
  TComPtr<VIVectorNodeEdit> edit = NodeEditOf(pElement);
  if (!edit) return 0;
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  // The point and the matrix are optional: a null pointer tells the interface that the caller gave
  // none, which a point of 0,0 could not express.
  edit->EditNodes(m_nOperation, overrides.Get(), m_bHasPoint ? &m_point : nullptr, nullptr, nullptr,
                  m_bHasView ? &m_view : nullptr);
  nResult = RecordPlain(*this, pDoc, pElement, overrides.Get());
  // Nothing was recorded when the answer is cancelled, so the drawing on screen still holds and
  // needs no repaint.
  if (nResult != kResultCancelled) pDoc->InvalidateAll();
  return nResult;
}
