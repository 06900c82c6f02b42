#pragma once
// Building blocks of the drawing's commands: the list of elements a command works on, and a
// saved copy of the document's selection that undo puts back.

#include <unordered_set>
#include <vector>

#include "geometry/CKRect.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CSorvaleDoc;

// A new holder of the element, with a reference of its own.
template <class T>
TComPtr<T> KHold(T* p) {
  TComPtr<T> held;
  held = p;
  return held;
}

// The elements a command works on: the child list of a selection object of its own.
class CCmdVectorOperationMixin {
 public:
  CCmdVectorOperationMixin();
  virtual ~CCmdVectorOperationMixin();
  // A null element is ignored.
  int AddObject(VIVectorObject* pElement);
  // Appends every child of the element; the last append's result (0 for none).
  int AddChildrenOf(VIVectorObject* pElement);
  // Appends the elements selected in a selection object.
  int AddSelection(VIVectorUnknown* pSelection);
  VIVectorObject* GetObjectList() const { return m_pList.Get(); }
  int GetObjectCount() const { return m_pList ? m_pList->GetChildCount() : 0; }
  TComPtr<VIVectorObject> GetObjectAt(int nIndex) const;

 protected:
  TComPtr<VIVectorObject> m_pList;

 private:
  // The elements AddObject listed, so that a long list is not searched for every new one;
  // gathered again from the list when the two disagree in size.
  std::unordered_set<VIVectorObject*> m_listed;
};

// A saved selection, one reference per element.
class CCmdVectorSelectionMixin {
 public:
  virtual ~CCmdVectorSelectionMixin() = default;
  // 101 without a selection object.
  virtual int CaptureSelection(VIVectorObject* pSelection);
  // Makes the saved elements the selection again and forgets them; 101 without one.
  virtual int RestoreSelection(VIVectorObject* pSelection);
  virtual bool Contains(VIVectorObject* pElement) const;
  // A properties-changed notice for every selected element, or every saved one.
  static void AnnounceSelection(CSorvaleDoc* pDoc);
  void AnnounceCaptured(CSorvaleDoc* pDoc) const;
  int GetCapturedCount() const { return static_cast<int>(m_captured.size()); }

 protected:
  std::vector<TComPtr<VIVectorObject>> m_captured;
};

// The child at the index without a reference (the child list keeps its own), or null. Walking
// a list by index costs one step per child; walking it with GetNextChild costs a search each.
VIVectorObject* KChildAt(VIVectorObject* pElement, int nIndex);

// The union of the render bounds (drawing coordinates) of an element, or of every element in a
// list; false when nothing has bounds.
bool KGetElementBounds(VIVectorObject* pElement, CKRect& bounds, int nFlags);
bool KGetListBounds(VIVectorObject* pList, CKRect& bounds, int nFlags);
// All that an element paints, in drawing coordinates: its bounds with strokes and markers, the
// whole filter region of each filtered element in it, and that of each filtered ancestor (whose
// filter spreads what the element draws over all of it); of every element in a list. With the
// document, also all that each element drawing it again through a reference paints (a use of
// it, a shape painted with the pattern it lies in: CSorvaleDoc::VisitDrawers). What a change
// must repaint, at the old place and at the new. False when nothing paints.
bool KGetPaintedBounds(CSorvaleDoc* pDoc, VIVectorObject* pElement, CKRect& bounds);
bool KGetListPaintedBounds(CSorvaleDoc* pDoc, VIVectorObject* pList, CKRect& bounds);
// Adds all that the list's elements paint to the document's pending area.
void KInvalidateList(CSorvaleDoc* pDoc, VIVectorObject* pList);
// Puts pNew in pOld's place in the document's selection when pOld is selected, so that what the
// tools show and edit is the element in the drawing.
void KReplaceInSelection(CSorvaleDoc* pDoc, VIVectorObject* pOld, VIVectorObject* pNew);
