/*
 * Keeps the element list and the saved selection that commands use, and measures what elements
 * paint so that changes can be repainted. Single-element measurements are joined by ListBounds for
 * whole lists, and painted bounds build on plain render bounds by adding filtered ancestors and
 * then the elements that draw the same content again. The list and the saved selection hold
 * references to elements without changing their parents.
 */
#include "app/commands/CCmdVectorMixins.h"

#include "app/doc/CSorvaleDoc.h"
#include "geometry/KDRect.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VVectorRenderEngine.h"

CCmdVectorOperationMixin::CCmdVectorOperationMixin() { CreateVectorObject(m_pList, kTypeShapeSelect); }

CCmdVectorOperationMixin::~CCmdVectorOperationMixin() {
  // The elements are released here even if someone still holds the list object itself.
  if (m_pList) m_pList->RemoveAllChildren();
}

// An element is listed once: a command works on each element once.
int CCmdVectorOperationMixin::AddObject(VIVectorObject* pElement) {
  if (!pElement || !m_pList) return 0;
  const int nCount = m_pList->GetChildCount();
  // GetObjectList hands out the list, so it can change without AddObject; a difference in size
  // shows that and makes the set be gathered again.
  if (m_listed.size() != static_cast<size_t>(nCount)) {
    m_listed.clear();
    for (int i = 0; i < nCount; ++i)
      if (VIVectorObject* pListed = KChildAt(m_pList.Get(), i)) m_listed.insert(pListed);
  }
  // A hit in the set is confirmed in the list, since equal sizes do not prove equal members; a
  // miss skips that search.
  if (m_listed.count(pElement) && m_pList->IndexOfChild(pElement) >= 0) return 0;
  const int nResult = m_pList->AppendChild(pElement);
  // The element is noted only if the list really grew, so a refused append can be tried again.
  if (m_pList->GetChildCount() > nCount) m_listed.insert(pElement);
  return nResult;
}

int CCmdVectorOperationMixin::AddChildrenOf(VIVectorObject* pElement) {
  if (!pElement) return 0;
  int nResult = 0;
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild))
    nResult = AddObject(pChild);
  return nResult;
}

int CCmdVectorOperationMixin::AddSelection(VIVectorUnknown* pSelection) {
  TComPtr<VIVectorObject> selection;
  selection.QueryFrom(pSelection);
  return AddChildrenOf(selection.Get());
}

TComPtr<VIVectorObject> CCmdVectorOperationMixin::GetObjectAt(int nIndex) const {
  TComPtr<VIVectorObject> element;
  if (m_pList) m_pList->GetChildAt(element, nIndex);
  return element;
}

int CCmdVectorSelectionMixin::CaptureSelection(VIVectorObject* pSelection) {
  if (!pSelection) return KMakeError(kResultBadArgument);
  // Adds to what is already saved, so a caller that wants only the current selection clears
  // m_captured first.
  for (int i = 0; i < pSelection->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pSelection->GetChildAt(child, i);
    if (child) m_captured.push_back(child);
  }
  return 0;
}

int CCmdVectorSelectionMixin::RestoreSelection(VIVectorObject* pSelection) {
  if (!pSelection) return KMakeError(kResultBadArgument);
  pSelection->RemoveAllChildren();
  for (TComPtr<VIVectorObject>& element : m_captured) pSelection->AppendChild(element.Get());
  // The saved elements serve once: a second call without a new capture leaves the selection empty.
  m_captured.clear();
  return 0;
}

bool CCmdVectorSelectionMixin::Contains(VIVectorObject* pElement) const {
  for (const TComPtr<VIVectorObject>& element : m_captured)
    if (element.Get() == pElement) return true;
  return false;
}

void CCmdVectorSelectionMixin::AnnounceSelection(CSorvaleDoc* pDoc) {
  VIVectorObject* pSelection = pDoc ? pDoc->GetSelection() : nullptr;
  if (!pSelection) return;
  for (int i = 0; i < pSelection->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pSelection->GetChildAt(child, i);
    pDoc->BroadcastDomChange(child.Get(), 0);
  }
}

void CCmdVectorSelectionMixin::AnnounceCaptured(CSorvaleDoc* pDoc) const {
  if (!pDoc) return;
  for (const TComPtr<VIVectorObject>& element : m_captured) pDoc->BroadcastDomChange(element.Get(), 0);
}

VIVectorObject* KChildAt(VIVectorObject* pElement, int nIndex) {
  TComPtr<VIVectorObject> child;
  if (pElement) pElement->GetChildAt(child, nIndex);
  // The local reference ends on return, so the pointer is good only while the element keeps this
  // child; code that detaches a child needs a holder of its own.
  return child.Get();
}

bool KGetElementBounds(VIVectorObject* pElement, CKRect& bounds, int nFlags) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  return render && render->GetBounds(bounds, nullptr, 2, nFlags);
}

namespace {

// Joins one to bounds; bAny tells whether bounds held anything yet.
void JoinBounds(CKRect& bounds, const CKRect& one, bool& bAny) {
  // The first rectangle is copied, so whatever bounds held before does not count. From (10, 10,
  // 20, 20) and (30, 0, 40, 15) the result is (10, 0, 40, 20).
  if (bAny) {
    SKRECT joined;
    KDRectUnion(joined, bounds, one);
    bounds = joined;
  } else {
    bounds = one;
    bAny = true;
  }
}

// The union of what measure answers for each element of the list.
template <class TMeasure>
bool ListBounds(VIVectorObject* pList, CKRect& bounds, const TMeasure& measure) {
  if (!pList) return false;
  bool bAny = false;
  for (int i = 0; i < pList->GetChildCount(); ++i) {
    CKRect one;
    if (measure(KChildAt(pList, i), one)) JoinBounds(bounds, one, bAny);
  }
  // When no element could be measured, bounds is left as the caller passed it.
  return bAny;
}

}  // namespace

bool KGetListBounds(VIVectorObject* pList, CKRect& bounds, int nFlags) {
  return ListBounds(pList, bounds, [nFlags](VIVectorObject* p, CKRect& one) { return KGetElementBounds(p, one, nFlags); });
}

namespace {

// What the element paints where it stands itself, filtered ancestors included.
bool OwnPaintedBounds(VIVectorObject* pElement, CKRect& bounds) {
  bool bAny = KGetElementBounds(pElement, bounds, VVectorRenderEngine::kBoundsPainted);
  TComPtr<VIVectorObject> at;
  if (pElement) pElement->GetParent(at);
  // Climbs to the topmost ancestor, as several filters may enclose the element. A filtered
  // ancestor's region counts even when the element itself has no bounds.
  while (at) {
    CKRect region;
    if (at->FindProperty(kAttrFilter, kPropertyKindAll) &&
        KGetElementBounds(at.Get(), region, VVectorRenderEngine::kBoundsPainted))
      JoinBounds(bounds, region, bAny);
    TComPtr<VIVectorObject> parent;
    at->GetParent(parent);
    at = parent;
  }
  return bAny;
}

}  // namespace

bool KGetPaintedBounds(CSorvaleDoc* pDoc, VIVectorObject* pElement, CKRect& bounds) {
  bool bAny = OwnPaintedBounds(pElement, bounds);
  if (pDoc && pElement)
    pDoc->VisitDrawers(pElement, [&](VIVectorObject* pDrawer) {
      CKRect region;
      // Each drawer is measured with its own filtered ancestors, which may differ from those of
      // pElement.
      if (OwnPaintedBounds(pDrawer, region)) JoinBounds(bounds, region, bAny);
    });
  return bAny;
}

bool KGetListPaintedBounds(CSorvaleDoc* pDoc, VIVectorObject* pList, CKRect& bounds) {
  return ListBounds(pList, bounds, [pDoc](VIVectorObject* p, CKRect& one) { return KGetPaintedBounds(pDoc, p, one); });
}

void KInvalidateList(CSorvaleDoc* pDoc, VIVectorObject* pList) {
  CKRect bounds;
  if (pDoc && KGetListPaintedBounds(pDoc, pList, bounds)) pDoc->AddDirtyRect(bounds);
}

void KReplaceInSelection(CSorvaleDoc* pDoc, VIVectorObject* pOld, VIVectorObject* pNew) {
  VIVectorObject* pSelection = pDoc ? pDoc->GetSelection() : nullptr;
  const int nIndex = pSelection ? pSelection->IndexOfChild(pOld) : -1;
  // An element that is not selected, or a missing document, changes nothing and sends no notice.
  if (nIndex < 0) return;
  pSelection->ReplaceChildAt(nIndex, pNew);
  pDoc->BroadcastDomChange(pNew, 0);
}
