/*
 * Works out a new selection from a given list, a point, a rectangle or the whole top level, in
 * that order of precedence between list and geometry, and edits the selection object's children
 * directly. Execute captures the previous selection before changing anything, and Undo restores it
 * from there. When nothing changes, the capture is dropped and the command reports itself
 * cancelled.
 */
#include "app/commands/CCmdVectorShapeSelect.h"

#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKPoint.h"
#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

CCmdVectorShapeSelect::CCmdVectorShapeSelect(int nCommandId) : CCmdDocument(nCommandId) {
  // Changing the selection leaves the drawing itself as it was.
  m_bModifiesDocument = false;
  Reset();
}

void CCmdVectorShapeSelect::SetPointHit(VIVectorObject* pHit) {
  // The flag tells a null hit, meaning nothing is there, from no hit given, which makes Execute
  // test the point itself.
  m_bPointHitGiven = true;
  m_pointHit = KHold(pHit);
}

void CCmdVectorShapeSelect::Reset() { m_bRemove = m_bAdd = m_bAll = false; }

// Takes direct children only and skips those already selected, so no element is listed twice.
void CCmdVectorShapeSelect::AddAllOf(VIVectorObject* pSelection, VIVectorObject* pElement) {
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild))
    if (pSelection->IndexOfChild(pChild) < 0) pSelection->AppendChild(pChild);
}

// Takes direct children whose bounds lie wholly inside the rectangle; touching its edge still
// counts. The result counts only newly added ones, not those already in the target.
int CCmdVectorShapeSelect::AddInRect(VIVectorObject* pTarget, VIVectorObject* pElement, const CKRect& rect) {
  int nAdded = 0;
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild)) {
    TComPtr<VIVectorRender> render;
    render.QueryFrom(pChild);
    CKRect bounds;
    if (!render || !render->GetBounds(bounds, nullptr, 2, 0)) continue;
    if (bounds.left < rect.left || bounds.right > rect.right || bounds.top < rect.top || bounds.bottom > rect.bottom) continue;
    if (pTarget->IndexOfChild(pChild) >= 0) continue;
    pTarget->AppendChild(pChild);
    ++nAdded;
  }
  return nAdded;
}

int CCmdVectorShapeSelect::Execute(CSorvaleDoc* pDoc) {
  VIVectorObject* pSelection = pDoc ? pDoc->GetSelection() : nullptr;
  VIVectorObject* pRoot = pDoc ? pDoc->GetRoot() : nullptr;
  if (!pSelection || !pRoot) return KMakeError(kResultBadArgument);
  CKRect rect = m_rect;
  rect.Normalize();
  // Up to one unit in both directions counts as a point: 1 by 1 is a click, 1 by 5 a marquee.
  const bool bPoint = rect.right - rect.left <= 1.0 && rect.bottom - rect.top <= 1.0;
  // With both modifiers set neither flag holds, so the command replaces the selection as without
  // modifiers; only the hit test is called differently.
  const bool bRemoveOnly = m_bRemove && !m_bAdd;
  const bool bAddOnly = m_bAdd && !m_bRemove;
  m_captured.clear();
  CaptureSelection(pSelection);
  bool bChanged = false;
  // A given list wins over the rectangle and m_bAll, and replaces the selection whatever the
  // modifiers say.
  if (GetObjectCount() > 0) {
    pSelection->RemoveAllChildren();
    AddAllOf(pSelection, GetObjectList());
    bChanged = true;
  } else if (bPoint && !m_bAll) {
    VIVectorObject* pHit = m_pointHit.Get();
    if (!m_bPointHitGiven) pHit = pDoc->HitTest(CKPoint{rect.left, rect.top}, !(m_bAdd && m_bRemove));
    if (pHit) {
      TComPtr<VIVectorObject> hit = KHold(pHit);
      const bool bSelected = pSelection->IndexOfChild(pHit) >= 0;
      // Clicking an element that is already selected keeps the whole selection, so one click does
      // not reduce several selected elements to one.
      if (bSelected && !bRemoveOnly) {
        m_captured.clear();
        return KMakeError(kResultCancelled);
      }
      if (bRemoveOnly) {
        if (bSelected) pSelection->RemoveChild(pHit);
        SetName("Deselect");
        bChanged = true;
      } else if (bAddOnly) {
        pSelection->AppendChild(pHit);
        bChanged = true;
      } else {
        // Content of a paint server or symbol is not selected on the canvas.
        TComPtr<VIVectorObject> ancestor;
        pHit->GetParent(ancestor);
        // Climbs through all ancestors, as the hit may be nested deep inside such a container. The
        // selection has not been touched yet, so cancelling needs no repair.
        while (ancestor) {
          const EVObjectType nType = ancestor->GetTypeId();
          if (nType == kTypeLinearGradient || nType == kTypeRadialGradient || nType == kTypePattern || nType == kTypeSymbol) {
            m_captured.clear();
            return KMakeError(kResultCancelled);
          }
          TComPtr<VIVectorObject> up;
          ancestor->GetParent(up);
          ancestor = up;
        }
        pSelection->RemoveAllChildren();
        pSelection->AppendChild(pHit);
        SetName(LoadCommandName(ID_CMD_SELECT));
        bChanged = true;
      }
    }
  } else if (bRemoveOnly) {
    // Removing with m_bAll does nothing in this branch; the fallback further down empties the
    // selection.
    if (!m_bAll) {
      TComPtr<VIVectorObject> inside;
      // A temporary selection object collects what lies in the rectangle, so AddInRect can be
      // reused and the real selection is edited only after the search.
      CreateVectorObject(inside, kTypeShapeSelect);
      const int nFound = inside ? AddInRect(inside.Get(), pRoot, rect) : 0;
      if (nFound > 0) {
        for (int nChild = 0; nChild < inside->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(inside.Get(), nChild))
          pSelection->RemoveChild(pChild);
        SetName(nFound == 1 ? "Deselect" : "Deselect Shape");
        bChanged = true;
      }
      if (inside) inside->RemoveAllChildren();
    }
  } else {
    if (!bAddOnly) pSelection->RemoveAllChildren();
    // Counted after the possible clearing, because AddAllOf returns no count and the number added
    // is taken as the difference.
    const int nBefore = pSelection->GetChildCount();
    int nAdded = 0;
    if (m_bAll) {
      AddAllOf(pSelection, pRoot);
      nAdded = pSelection->GetChildCount() - nBefore;
    } else {
      nAdded = AddInRect(pSelection, pRoot, rect);
    }
    if (nAdded != 1) SetName("Select Shape");
    // A marquee that only empties a selection changes it as well.
    bChanged = nAdded > 0 || (!bAddOnly && GetCapturedCount() > 0);
  }
  // Reached without a change by a plain click on empty canvas or by removing all: both empty the
  // selection. Adding, or removing by point or rectangle, keeps it when nothing was found.
  if (!bChanged && !bAddOnly && !(bRemoveOnly && !m_bAll)) {
    if (pSelection->GetChildCount() > 0 || GetCapturedCount() > 0) {
      pSelection->RemoveAllChildren();
      bChanged = true;
    }
  }
  if (!bChanged) {
    // The selection is as it was, so there is nothing for an undo to restore.
    m_captured.clear();
    return KMakeError(kResultCancelled);
  }
  // A new selection starts with the scale handles and without a rotation centre of its own.
  TComPtr<VIVectorShapeSelect> handles;
  handles.QueryFrom(pSelection);
  if (handles) {
    handles->SetHandleMode(1);
    handles->ClearReferencePoint();
  }
  // Both the new selection and the captured one are announced, which also covers elements that
  // have just left it.
  AnnounceSelection(pDoc);
  AnnounceCaptured(pDoc);
  pDoc->BroadcastDocViewChange(0);
  return 0;
}

int CCmdVectorShapeSelect::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // Puts the captured elements back before the broadcasts, so listeners find the restored
  // selection.
  RestoreSelection(pDoc->GetSelection());
  pDoc->BroadcastDomChange(nullptr, 0);
  pDoc->BroadcastDocViewChange(0);
  return CCmdDocument::Undo();
}
