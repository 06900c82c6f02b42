/*
 * Changes the stacking order by removing elements from their parents and inserting them at other
 * child indices. Execute first captures each element's index, then lets the subclass's Arrange do
 * the moves; no actions are recorded for them, so Undo works from the captured elements and
 * indices. The order in which elements are handled matters throughout, because every move shifts
 * the siblings between the old and the new place.
 */
#include "app/commands/CCmdVectorShapeArrange.h"

#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "svgdecode/core/VIVectorRender.h"

namespace {

TComPtr<VIVectorObject> ParentOf(VIVectorObject* pElement) {
  TComPtr<VIVectorObject> parent;
  pElement->GetParent(parent);
  return parent;
}

// A child counts as drawn when it offers the render interface; Move Up and Move Down step past
// children that do not.
bool IsDrawn(VIVectorObject* pParent, int nIndex) {
  TComPtr<VIVectorObject> child;
  pParent->GetChildAt(child, nIndex);
  TComPtr<VIVectorRender> render;
  render.QueryFrom(child.Get());
  return render.Get() != nullptr;
}

// Takes the element out of its parent and puts it at nIndex (counted after the removal).
void MoveTo(VIVectorObject* pParent, VIVectorObject* pElement, int nFrom, int nIndex) {
  // Holds a reference across the removal, as the parent's may be the last one. Moving A in A B C
  // from 0 to 1 leaves B C and then gives B A C.
  TComPtr<VIVectorObject> held = KHold(pElement);
  pParent->RemoveChildAt(nFrom);
  pParent->InsertChildAt(nIndex, pElement);
}

}  // namespace

// Fills m_saved and m_indices as parallel arrays. Elements without a parent are left out, so both
// can be shorter than the object list.
int CCmdVectorShapeArrange::CaptureIndices() {
  m_saved.clear();
  m_indices.clear();
  for (int i = 0; i < GetObjectCount(); ++i) {
    TComPtr<VIVectorObject> element = GetObjectAt(i);
    TComPtr<VIVectorObject> parent = ParentOf(element.Get());
    const int nIndex = parent ? parent->IndexOfChild(element.Get()) : -1;
    if (nIndex < 0) continue;
    m_indices.push_back(nIndex);
    m_saved.push_back(element);
  }
  return 0;
}

void CCmdVectorShapeArrange::SortByIndex(bool bAscending) {
  const int nCount = static_cast<int>(m_indices.size());
  for (int i = nCount - 1; i >= 0; --i)
    for (int j = 1; j <= i; ++j) {
      // Both arrays are swapped together, so an index stays with its element. The strict
      // comparison keeps the order of equal indices, which occur when elements have different
      // parents.
      const bool bSwap = bAscending ? m_indices[j - 1] > m_indices[j] : m_indices[j - 1] < m_indices[j];
      if (!bSwap) continue;
      std::swap(m_indices[j - 1], m_indices[j]);
      std::swap(m_saved[j - 1], m_saved[j]);
    }
}

int CCmdVectorShapeArrange::Execute(CSorvaleDoc* pDoc) {
  if (pDoc->IsBusy()) return KMakeError(kResultBadArgument);
  pDoc->RaiseBusy();
  if (GetObjectCount() == 0) {
    pDoc->LowerBusy();
    return KMakeError(kResultBadArgument);
  }
  // Must come before Arrange, since the indices are what Undo returns to.
  CaptureIndices();
  Arrange();
  KInvalidateList(pDoc, GetObjectList());
  pDoc->BroadcastDomChange(nullptr, 0);
  pDoc->LowerBusy();
  return 0;
}

int CCmdVectorShapeArrange::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc || pDoc->IsBusy()) return KMakeError(kResultBadArgument);
  pDoc->RaiseBusy();
  // The order must suit the preceding move. After To Top turned A B C D into C D A B, putting A
  // back at 0 and then B at 1 restores the row; elements moved downwards are put back from the
  // highest index.
  SortByIndex(m_bUndoAscending);
  for (size_t i = 0; i < m_saved.size(); ++i) {
    TComPtr<VIVectorObject> parent = ParentOf(m_saved[i].Get());
    const int nCurrent = parent ? parent->IndexOfChild(m_saved[i].Get()) : -1;
    if (nCurrent < 0) continue;
    MoveTo(parent.Get(), m_saved[i].Get(), nCurrent, m_indices[i]);
  }
  KInvalidateList(pDoc, GetObjectList());
  pDoc->BroadcastDomChange(nullptr, 0);
  const int nResult = CCmdDocument::Undo();
  pDoc->LowerBusy();
  return nResult;
}

void CCmdVectorShapeArrange::MoveToEnd(bool bTop) {
  m_bUndoAscending = bTop;
  // Ascending for the top, descending for the bottom: each element lands outside the one before
  // it, so their relative order survives.
  SortByIndex(bTop);
  for (TComPtr<VIVectorObject>& element : m_saved) {
    TComPtr<VIVectorObject> parent = ParentOf(element.Get());
    const int nIndex = parent ? parent->IndexOfChild(element.Get()) : -1;
    // The last index is worked out before the removal. With four children it is 3, which is the
    // end of the three that remain.
    if (nIndex >= 0) MoveTo(parent.Get(), element.Get(), nIndex, bTop ? parent->GetChildCount() - 1 : 0);
  }
}

void CCmdVectorShapeToTop::Arrange() { MoveToEnd(true); }

void CCmdVectorShapeToBottom::Arrange() { MoveToEnd(false); }

void CCmdVectorShapeMoveUp::Arrange() {
  m_bUndoAscending = true;
  // The highest element goes first. With B and C selected in A B C D, C passes D and then B does,
  // giving A D B C; the other way round they would only swap places twice.
  SortByIndex(false);
  // A copy, because elements are queued a second time below while m_saved must keep matching
  // m_indices.
  std::vector<TComPtr<VIVectorObject>> work = m_saved;
  const size_t n = m_saved.size();
  for (size_t a = 0; a < work.size(); ++a) {
    VIVectorObject* pElement = work[a].Get();
    TComPtr<VIVectorObject> parent = ParentOf(pElement);
    const int f = parent ? parent->IndexOfChild(pElement) : -1;
    if (f < 0) continue;
    const int nLast = parent->GetChildCount() - 1;
    if (a < n) {
      if (f == nLast) {
        // Visited again once the others have moved up below it.
        work.push_back(work[a]);
        continue;
      }
      // Goes just above the nearest drawn sibling. Removing the element shifts that sibling down
      // by one, so inserting at l lands above it; with none drawn above, the element stays.
      for (int l = f + 1; l <= nLast; ++l)
        if (IsDrawn(parent.Get(), l)) {
          MoveTo(parent.Get(), pElement, f, l);
          break;
        }
    } else {
      // Second visit: with C and D selected in A B C D, C has passed D by now, and moving D back
      // to the end restores their order.
      MoveTo(parent.Get(), pElement, f, nLast);
    }
  }
}

// The mirror image of Move Up: the lowest element goes first, and one already at index 0 is queued
// again until the others have moved.
void CCmdVectorShapeMoveDown::Arrange() {
  m_bUndoAscending = false;
  SortByIndex(true);
  std::vector<TComPtr<VIVectorObject>> work = m_saved;
  const size_t n = m_saved.size();
  for (size_t a = 0; a < work.size(); ++a) {
    VIVectorObject* pElement = work[a].Get();
    TComPtr<VIVectorObject> parent = ParentOf(pElement);
    const int f = parent ? parent->IndexOfChild(pElement) : -1;
    if (f < 0) continue;
    if (a < n) {
      if (f == 0) {
        work.push_back(work[a]);
        continue;
      }
      // The removal happens above l, so index l still names the drawn sibling and the insertion
      // lands just below it.
      for (int l = f - 1; l >= 0; --l)
        if (IsDrawn(parent.Get(), l)) {
          MoveTo(parent.Get(), pElement, f, l);
          break;
        }
    } else {
      MoveTo(parent.Get(), pElement, f, 0);
    }
  }
}
