/*
 * Carries out three exchanges and their undo: one element for another, the character data inside a
 * text element, and the whole drawing. The element exchange runs through recorded actions, so the
 * base class undo reverts it and only the selection is swapped back by hand. The other two record
 * no actions; each keeps the displaced state in a member and puts it back in its own Undo.
 */
#include "app/commands/CCmdVectorReplace.h"

#include "app/commands/CVectorActions.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorFilter.h"

int CCmdVectorReplace::Execute(CSorvaleDoc* pDoc) {
  auto* pReplace = new CActionVectorObjectReplace;
  pReplace->SetObjects(m_pOld.Get(), m_pNew.Get());
  pReplace->SetDocument(pDoc);
  // A failed replacement leaves here, before filter references or the selection are touched.
  const int nResult = AddAction(pReplace);
  if (nResult != 0) return nResult;
  if (m_pOld->GetTypeId() == kTypeFilter && pDoc->GetRoot()) ReplaceFilterReferences(pDoc->GetRoot(), pDoc);
  KReplaceInSelection(pDoc, m_pOld.Get(), m_pNew.Get());
  pDoc->InvalidateAll();
  return 0;
}

// Walks the tree depth first and records one property action per element that uses the old filter,
// so undo reverts the references together with the replacement.
void CCmdVectorReplace::ReplaceFilterReferences(VIVectorObject* pElement, CSorvaleDoc* pDoc) {
  int nCursor = 0;
  int nFound = 0;
  // The cursor carries the search on from the previous match. Properties other than the filter
  // attribute may refer to the old object too, but they are not counted; however many matches
  // there are, one new property is set.
  while (TComPtr<VIVectorProperty> property = pElement->FindNextReferencingProperty(m_pOld.Get(), nCursor))
    if (property->GetId() == kAttrFilter) ++nFound;
  if (nFound > 0) {
    TComPtr<VIVectorProperty> replacement;
    CreateVectorProperty(replacement, kAttrFilter);
    TComPtr<VIVectorValue> value;
    if (CVectorValueFactory* pFactory = GetVectorValueFactory()) value.Attach(pFactory->CreateValue(CVectorFilterValue::kTypeId));
    TComPtr<VIVectorFilterValue> filterValue;
    filterValue.QueryFrom(value.Get());
    TComPtr<VIVectorFilter> filter;
    filter.QueryFrom(m_pNew.Get());
    if (!replacement || !filterValue) return;
    filterValue->SetFilter(filter.Get());
    replacement->SetValue(value.Get());
    auto* pSet = new CActionVectorPropertySet;
    pSet->SetElement(pElement);
    pSet->SetProperty(replacement.Get());
    pSet->SetDocument(pDoc);
    AddAction(pSet);
  }
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild))
    ReplaceFilterReferences(pChild, pDoc);
}

int CCmdVectorReplace::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // The selection is not covered by an action, so it is swapped back separately once the old
  // element is in the tree again.
  const int nResult = CCmdDocument::Undo();
  KReplaceInSelection(pDoc, m_pNew.Get(), m_pOld.Get());
  return nResult;
}

CCmdVectorTextObjectUpdate::CCmdVectorTextObjectUpdate(int nStringId) : CCmdDocument(nStringId) {
  SetName(LoadCommandName(IDS_TEXT_CHANGE));
}

int CCmdVectorTextObjectUpdate::Execute(CSorvaleDoc* pDoc) {
  if (!m_pText) return KMakeError(kResultBadArgument);
  for (int nChild = 0; nChild < m_pText->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(m_pText.Get(), nChild)) {
    if (pChild->GetTypeId() != kTypeSourceText) continue;
    TComPtr<VIVectorSourceText> source;
    source.QueryFrom(pChild);
    if (!source) continue;
    // Cloned before the text changes, because the clone is what Undo puts back. The loop ends
    // after the first source text child.
    m_pSaved = pChild->CloneObject();
    source->SetText(CKWString(m_strText.c_str()));
    pDoc->BroadcastDomChange(pChild, 0);
    break;
  }
  pDoc->InvalidateAll();
  return 0;
}

int CCmdVectorTextObjectUpdate::Undo() {
  if (!m_pSaved || !m_pText) return KMakeError(kResultFailed);
  VIVectorObject* pCurrent = m_pText->FindChildByType(kTypeSourceText);
  if (!pCurrent) return 0;
  const int nIndex = m_pText->IndexOfChild(pCurrent);
  // Undo places the clone itself in the tree, so the source text child is then a different object
  // from the one Execute edited.
  m_pSaved->SetParent(m_pText.Get());
  m_pText->ReplaceChildAt(nIndex, m_pSaved.Get());
  if (CSorvaleDoc* pDoc = GetDocument()) pDoc->BroadcastDomChange(m_pSaved.Get(), 0);
  // With the member cleared, a second Undo without a new Execute fails instead of inserting the
  // same clone again.
  m_pSaved = nullptr;
  return 0;
}

CCmdVectorUpdateSVG::CCmdVectorUpdateSVG(int nCommandId) : CCmdDocument(ID_CMD_UPDATE_SOURCE) { SetCommandId(nCommandId); }

// Exchanges the document's drawing with m_pContent. Afterwards the member holds the displaced
// drawing, so the same call serves both Execute and Undo.
int CCmdVectorUpdateSVG::SwapContent(CSorvaleDoc* pDoc) {
  TComPtr<VIVectorSVGDocument> old = pDoc->GetSvgDocument();
  // The outgoing root is announced while the document still has it, the incoming one only after
  // the exchange.
  pDoc->BroadcastDomChange(pDoc->GetRoot(), 3);
  pDoc->SetDOMDocument(m_pContent.Get());
  pDoc->BroadcastDomChange(pDoc->GetRoot(), 2);
  m_pContent = old;
  pDoc->UpdateAllViews(nullptr, -1, nullptr);
  pDoc->InvalidateAll();
  return 0;
}

int CCmdVectorUpdateSVG::Execute(CSorvaleDoc* pDoc) {
  if (!m_pContent) return KMakeError(kResultBadArgument);
  // The selection refers to elements of the drawing about to leave, so it is captured for undo and
  // emptied before the swap.
  CaptureSelection(pDoc->GetSelection());
  pDoc->GetSelection()->RemoveAllChildren();
  return SwapContent(pDoc);
}

int CCmdVectorUpdateSVG::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // The old drawing must be back first, since the captured selection refers to its elements.
  SwapContent(pDoc);
  RestoreSelection(pDoc->GetSelection());
  return 0;
}
