/*
 * Puts new elements into the drawing and takes existing ones out, with the undo for both. Creation
 * records an insertion action for each element and then walks its descendants, handling
 * definitions before the elements that were asked for. List deletion records a delete action per
 * element, while the simple delete changes the parent directly and reverses that itself. The two
 * list commands capture the selection before emptying it, since their Undo gives it back.
 */
#include "app/commands/CCmdVectorObjectCreate.h"

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorRender.h"

CCmdVectorObjectCreate::CCmdVectorObjectCreate(int nStringId) : CCmdDocument(nStringId) {}

// Calls itself for the children. The outer call names a parent and perhaps a selection; the calls
// for descendants pass null for both, because those elements already hang under their own parent,
// and hand on the same root.
void CCmdVectorObjectCreate::RecordInsertion(CSorvaleDoc* pDoc, VIVectorObject* pElement, VIVectorObject* pParent,
                                             VIVectorObject* pSelection, VIVectorObject* pRoot) {
  auto* pInsert = new CActionVectorStyleUpdate;
  pInsert->SetElement(pElement);
  pInsert->SetParent(pParent);
  pInsert->SetSelection(pSelection);
  pInsert->SetRoot(pRoot);
  pInsert->SetDocument(pDoc);
  pInsert->m_bPlacement = m_bPlacement;
  pInsert->m_bInParentSpace = m_bInParentSpace;
  AddAction(pInsert);
  // The descendants only have their references resolved.
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  // An element without the render interface is recorded itself, but its children are not visited.
  if (!render) return;
  int nCount = pElement->GetChildCount();
  // The index moves on only if the child is still there afterwards. If handling a child takes it
  // out, the next one slides into its place: with three children and index 1 leaving, the count
  // drops to 2 and index 1 is read again, now holding the former third child.
  for (int i = 0; i < nCount;) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (child) RecordInsertion(pDoc, child.Get(), nullptr, nullptr, pRoot);
    if (pElement->GetChildCount() < nCount)
      --nCount;
    else
      ++i;
  }
}

int CCmdVectorObjectCreate::Execute(CSorvaleDoc* pDoc) {
  if (!m_pParent) return KMakeError(kResultCancelled);
  VIVectorObject* pSelection = pDoc->GetSelection();
  if (m_bReplaceSelection) {
    // Captured before the list is emptied, or Undo would have nothing to give back.
    CaptureSelection(pSelection);
    pSelection->RemoveAllChildren();
  }
  VIVectorObject* pRoot = m_pRootOverride ? m_pRootOverride.Get() : pDoc->GetRoot();
  // The defs container is looked up or made only when there are definitions, so a plain creation
  // never adds an empty one.
  if (!m_definitions.empty()) {
    VIVectorObject* pDefs = DefsFor(pDoc, pRoot);
    if (!pDefs) return KMakeError(kResultFailed);
    for (const TComPtr<VIVectorObject>& definition : m_definitions)
      RecordInsertion(pDoc, definition.Get(), pDefs, nullptr, pRoot);
  }
  for (int i = 0; i < GetObjectCount(); ++i) {
    TComPtr<VIVectorObject> element = GetObjectAt(i);
    RecordInsertion(pDoc, element.Get(), m_pParent.Get(), m_bReplaceSelection ? pSelection : nullptr, pRoot);
  }
  AnnounceCaptured(pDoc);
  // What was added is what needs repainting, not the whole parent.
  KInvalidateList(pDoc, GetObjectList());
  pDoc->BroadcastDocViewChange(0);
  return 0;
}

// A new defs element goes in through an action of this command, so undo takes it out together with
// the definitions. Null means that it could not be made or inserted, and Execute then stops before
// adding any definition.
VIVectorObject* CCmdVectorObjectCreate::DefsFor(CSorvaleDoc* pDoc, VIVectorObject* pRoot) {
  if (VIVectorObject* pDefs = CActionVectorStyleUpdate::FindDefs(pRoot)) return pDefs;
  TComPtr<VIVectorObject> defs;
  CreateVectorObject(defs, kTypeDefs);
  if (!defs) return nullptr;
  auto* pInsert = new CActionVectorStyleUpdate;
  pInsert->SetElement(defs.Get());
  pInsert->SetParent(pRoot);
  pInsert->SetRoot(pRoot);
  pInsert->SetDocument(pDoc);
  pInsert->m_bPlacement = m_bPlacement;
  return AddAction(pInsert) == 0 ? defs.Get() : nullptr;
}

int CCmdVectorObjectCreate::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // The old selection returns before the insertions are undone, so the selection no longer lists
  // the new elements when they leave the tree. The delete command needs the opposite order.
  if (m_bReplaceSelection) RestoreSelection(pDoc->GetSelection());
  AnnounceSelection(pDoc);
  return CCmdDocument::Undo();
}

CCmdVectorObjectDelete::CCmdVectorObjectDelete(int nStringId) : CCmdDocument(nStringId) {}

int CCmdVectorObjectDelete::Execute(CSorvaleDoc* pDoc) {
  int nResult = 0;
  // Done while the elements are still in the tree, where the area they cover can still be worked
  // out.
  KInvalidateList(pDoc, GetObjectList());
  for (int i = 0; i < GetObjectCount(); ++i) {
    TComPtr<VIVectorObject> element = GetObjectAt(i);
    auto* pDelete = new CActionVectorObjectDelete;
    pDelete->SetElement(element.Get());
    pDelete->SetDocument(pDoc);
    nResult = AddAction(pDelete);
    // Sent for each element after its delete action has been added; Undo sends the matching
    // notice, with code 2, for the same elements.
    pDoc->BroadcastDomChange(element.Get(), 3);
  }
  CaptureSelection(pDoc->GetSelection());
  pDoc->GetSelection()->RemoveAllChildren();
  pDoc->BroadcastDocViewChange(0);
  return nResult;
}

int CCmdVectorObjectDelete::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // The elements must be back in the tree before they are announced and before the selection lists
  // them again.
  const int nResult = CCmdDocument::Undo();
  for (int i = 0; i < GetObjectCount(); ++i) {
    TComPtr<VIVectorObject> element = GetObjectAt(i);
    pDoc->BroadcastDomChange(element.Get(), 2);
  }
  RestoreSelection(pDoc->GetSelection());
  pDoc->BroadcastDomChange(nullptr, 0);
  return nResult;
}

int CCmdVectorSimpleObjectDelete::Execute(CSorvaleDoc* pDoc) {
  if (!m_pElement || !m_pParent) return KMakeError(kResultBadArgument);
  // The position is looked up on each run and kept for Undo, which needs it to restore the drawing
  // order among the siblings.
  m_nIndex = m_pParent->IndexOfChild(m_pElement.Get());
  if (m_nIndex < 0) return KMakeError(kResultBadArgument);
  // The tree is changed directly and no action is added, so Undo reverses it by hand and does not
  // call the base class. The command's own reference keeps the element alive while it is outside
  // the tree.
  const int nResult = m_pParent->RemoveChildAt(m_nIndex);
  if (nResult == 0) pDoc->BroadcastDomChange(m_pElement.Get(), 3);
  return nResult;
}

int CCmdVectorSimpleObjectDelete::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  // The index is still -1 if Execute has not found the element under the parent, and there is then
  // no place to put it back.
  if (!m_pElement || !m_pParent || m_nIndex < 0) return KMakeError(kResultFailed);
  m_pElement->SetParent(m_pParent.Get());
  const int nResult = m_pParent->InsertChildAt(m_nIndex, m_pElement.Get());
  if (pDoc) pDoc->BroadcastDomChange(m_pElement.Get(), 2);
  return nResult;
}
