/*
 * Performs and reverts edits to the vector element tree and to its elements' property lists. Do
 * notes what Undo needs, such as the parent, the index or the detached property, before it changes
 * anything, so Undo relies on a Do having run and on the tree standing as that Do left it. A
 * property sits in a list chosen by a kind number, and the two helpers find its position there and
 * give it back. The set action uses one routine in both directions, swapping its held property
 * with the element's.
 */
#include "app/commands/CVectorActions.h"

#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "svgdecode/core/CVectorPropertyCollection.h"
#include "svgdecode/core/CVectorPropertyFactory.h"

namespace {

// Where the property with the id stands in the element's list of the kind; -1 when absent.
int IndexOfProperty(VIVectorObject* pElement, int nId, int nKind) {
  CVectorPropertyCollection* pList = pElement->GetPropertyList(nKind);
  if (!pList) return -1;
  for (int i = 0; i < pList->GetCount(); ++i)
    if (VIVectorProperty* p = pList->GetAt(i); p && p->GetId() == nId) return i;
  return -1;
}

// Adds the property to the list of the kind, at nIndex when the list has no property with
// its id (so an attribute taken out comes back where it stood).
void PutProperty(VIVectorObject* pElement, VIVectorProperty* pProperty, int nKind, int nIndex) {
  CVectorPropertyCollection* pList = pElement->GetPropertyList(nKind);
  // An index of -1, an index past the end or a failed InsertAt falls through to AddProperty. An
  // index equal to the count is accepted and puts the property last.
  if (pList && nIndex >= 0 && nIndex <= pList->GetCount() && IndexOfProperty(pElement, pProperty->GetId(), nKind) < 0 &&
      pList->InsertAt(nIndex, pProperty) == 0)
    return;
  pElement->AddProperty(pProperty, nKind);
}

}  // namespace

int CActionVectorObjectDelete::Do() {
  if (!m_pElement) return 0;
  m_pElement->GetParent(m_pParent);
  if (!m_pParent) return 0;
  // The index has to be read while the element is still a child. It is -1 when the parent does not
  // list the element, and then neither Do nor Undo touches the tree.
  m_nIndex = m_pParent->IndexOfChild(m_pElement.Get());
  if (m_nIndex >= 0) m_pParent->RemoveChildAt(m_nIndex);
  return 0;
}

int CActionVectorObjectDelete::Undo() {
  if (m_pParent && m_nIndex >= 0) {
    m_pParent->InsertChildAt(m_nIndex, m_pElement.Get());
    m_pElement->SetParent(m_pParent.Get());
  }
  return 0;
}

int CActionVectorObjectReplace::Do() {
  if (!m_pOld || !m_pNew) return KMakeError(kResultBadArgument);
  m_pOld->GetParent(m_pParent);
  m_nIndex = m_pParent ? m_pParent->IndexOfChild(m_pOld.Get()) : -1;
  if (m_nIndex < 0) return KMakeError(kResultFailed);
  m_pParent->ReplaceChildAt(m_nIndex, m_pNew.Get());
  m_pNew->SetParent(m_pParent.Get());
  if (m_pDoc) {
    // The notices go out after the tree has changed. The element leaving gets code 3 and the one
    // entering gets code 2; Undo keeps the codes and swaps the elements.
    m_pDoc->BroadcastDomChange(m_pOld.Get(), 3);
    m_pDoc->BroadcastDomChange(m_pNew.Get(), 2);
  }
  return 0;
}

int CActionVectorObjectReplace::Undo() {
  if (!m_pParent || m_nIndex < 0) return 0;
  m_pParent->ReplaceChildAt(m_nIndex, m_pOld.Get());
  m_pOld->SetParent(m_pParent.Get());
  if (m_pDoc) {
    m_pDoc->BroadcastDomChange(m_pNew.Get(), 3);
    m_pDoc->BroadcastDomChange(m_pOld.Get(), 2);
  }
  return 0;
}

int CActionVectorPropertyRemove::Do() {
  if (!m_pElement || m_nAttributeId == 0) return KMakeError(kResultFailed);
  if (m_nKind != 2 && m_nKind != 3) {
    m_nIndex = IndexOfProperty(m_pElement.Get(), m_nAttributeId, m_nKind);
    m_pRemoved = m_pElement->DetachProperty(m_nAttributeId, m_nKind);
    return 0;
  }
  // Kind 3 remains when no list holds the property, so a redo searches again. A hit stores the
  // list's own kind, which Undo needs to put the property back.
  m_nKind = 3;
  for (int nKind : {0, 1, 4}) {
    m_nIndex = IndexOfProperty(m_pElement.Get(), m_nAttributeId, nKind);
    m_pRemoved = m_pElement->DetachProperty(m_nAttributeId, nKind);
    if (m_pRemoved) {
      m_nKind = nKind;
      break;
    }
  }
  return 0;
}

int CActionVectorPropertyRemove::Undo() {
  if (!m_pElement || m_nAttributeId == 0) return KMakeError(kResultFailed);
  if (m_pRemoved) PutProperty(m_pElement.Get(), m_pRemoved.Get(), m_nKind, m_nIndex);
  return 0;
}

int CActionVectorPropertySet::Exchange() {
  if (!m_pElement || !m_pHeld) return KMakeError(kResultBadArgument);
  const int nId = m_pHeld->GetId();
  int nFoundKind = 0;
  TComPtr<VIVectorProperty> displaced = m_pElement->FindProperty(nId, 0);
  if (!displaced) {
    displaced = m_pElement->FindProperty(nId, 1);
    if (displaced) nFoundKind = 1;
  }
  TComPtr<VIVectorValue> base, animated;
  m_pHeld->GetValue(base);
  m_pHeld->GetAnimatedValue(animated, false);
  const int nFoundIndex = displaced ? IndexOfProperty(m_pElement.Get(), nId, nFoundKind) : -1;
  if (!base && !animated) {
    m_pElement->RemoveProperty(nId, nFoundKind);
  } else {
    if (m_nKind == 3) m_nKind = nFoundKind;
    PutProperty(m_pElement.Get(), m_pHeld.Get(), m_nKind, m_nIndex);
  }
  m_nIndex = nFoundIndex;
  if (displaced) {
    m_pHeld = displaced;
    m_nKind = nFoundKind;
  } else {
    // With nothing displaced, the opposite step is a removal, so a property without values is
    // held. Setting an absent attribute thus leaves an empty one held; Undo removes the attribute,
    // notes its index, say 4, and holds the real property, which a redo inserts at 4 again.
    TComPtr<VIVectorProperty> empty;
    CreateVectorProperty(empty, nId);
    m_pHeld = empty;
  }
  if (m_pDoc) m_pDoc->BroadcastDomChange(m_pElement.Get(), 0);
  return 0;
}
