/*
 * Two commands that rewrite elements without changing their look. The first drops an element's
 * transform attribute and applies the same matrix to its geometry. The second exchanges an element
 * for its path form through Swap, which serves both Execute and Undo: m_pSwapped holds whichever
 * of the two is out of the drawing, and the object list names the one that is in it.
 */
#include "app/commands/CCmdVectorApplyTransform.h"

#include "app/commands/CCmdVectorShapeAlign.h"
#include "app/commands/CVectorActions.h"
#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorTransformableObject.h"

int CCmdVectorApplyTransform::Execute(CSorvaleDoc* pDoc) {
  // Invalidated here for the area before the change and again at the end for the area after it.
  KInvalidateList(pDoc, GetObjectList());
  int nResult = 0;
  for (int i = 0; i < GetObjectCount() && nResult == 0; ++i) {
    TComPtr<VIVectorObject> element = GetObjectAt(i);
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(element.Get());
    // Elements that cannot be transformed are passed over and do not fail the command.
    if (!transformable) continue;
    CKMatrix3x3 m;
    // Read before the attribute is removed, since the geometry needs the matrix afterwards.
    transformable->GetTransform(m);
    auto* pRemove = new CActionVectorPropertyRemove;
    pRemove->SetElement(element.Get());
    pRemove->Init(kAttrTransform, kPropertyKindAttribute);
    nResult = AddAction(pRemove);
    // The former transform acts in the parent's space, where the geometry now takes it.
    if (nResult == 0 && !m.IsIdentity()) {
      TComPtr<VIVectorObject> parent;
      element->GetParent(parent);
      TComPtr<VIVectorTransformableObject> parentTransform;
      parentTransform.QueryFrom(parent.Get());
      CKMatrix3x3 world = m;
      if (parentTransform) {
        CKMatrix3x3 total, inverse;
        parentTransform->GetTotalTransform(total, nullptr);
        if (!total.IsIdentity() && total.GetInverse(inverse)) {
          // Builds total · m · inverse, the same move expressed in world units. With a parent
          // scaled by 2 and m a shift by 5, x goes to x / 2, then x / 2 + 5, then x + 10. Without
          // a usable inverse m is taken as it is.
          world = total;
          world.Multiply(m);
          world.Multiply(inverse);
        }
      }
      nResult = KTransformElement(pDoc, element.Get(), world, *this);
    }
  }
  KInvalidateList(pDoc, GetObjectList());
  return nResult;
}

int CCmdVectorApplyTransform::Undo() { return KUndoListMove(*this, GetDocument(), GetObjectList()); }

int CCmdVectorConvertToCurves::Swap(CSorvaleDoc* pDoc) {
  if (GetObjectCount() != 1) return KMakeError(kResultFailed);
  TComPtr<VIVectorObject> element = GetObjectAt(0);
  TComPtr<VIVectorObject> parent;
  if (element) element->GetParent(parent);
  if (!element || !parent) return KMakeError(kResultFailed);
  const int nIndex = parent->IndexOfChild(element.Get());
  if (nIndex < 0) return KMakeError(kResultBadArgument);
  TComPtr<VIVectorObject> replacement = m_pSwapped;
  // Converts only on the first run. Later swaps put the held object back, so undo and redo work
  // with the same two elements.
  if (!replacement) {
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(element.Get());
    if (transformable) replacement.Attach(transformable->ConvertToPath());
    if (!replacement) return KMakeError(kResultOutOfMemory);
  }
  // What the element painted goes as well as what comes: measured while it is in the drawing.
  CKRect gone;
  const bool bGone = KGetPaintedBounds(pDoc, element.Get(), gone);
  int nResult = parent->ReplaceChildAt(nIndex, replacement.Get());
  if (nResult != 0) return nResult;  // the element stays where it was
  replacement->SetParent(parent.Get());
  // The next Swap takes its element from entry 0, so the list has to name the one now in the
  // drawing.
  m_pList->ReplaceChildAt(0, replacement.Get());
  // The selection holds the element in the drawing: the node tool edits the new path at once.
  KReplaceInSelection(pDoc, element.Get(), replacement.Get());
  m_pSwapped = element;
  CKRect bounds;
  // When either area cannot be measured, the whole view is repainted.
  if (bGone && KGetPaintedBounds(pDoc, replacement.Get(), bounds)) {
    pDoc->AddDirtyRect(gone);
    pDoc->AddDirtyRect(bounds);
  } else {
    pDoc->InvalidateAll();
  }
  pDoc->BroadcastDomChange(element.Get(), 3);
  pDoc->BroadcastDomChange(replacement.Get(), 2);
  pDoc->BroadcastDomChange(nullptr, 0);
  return 0;
}

int CCmdVectorConvertToCurves::Execute(CSorvaleDoc* pDoc) { return Swap(pDoc); }

int CCmdVectorConvertToCurves::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // Without a held element Swap would convert once more instead of restoring, so Undo refuses.
  if (!m_pSwapped) return KMakeError(kResultOutOfMemory);
  return Swap(pDoc);
}
