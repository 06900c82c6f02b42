/*
 * Moves or scales the listed elements by computing one matrix per element from its bounds and a
 * reference, which is the first element, the sorted row of elements or the canvas.
 * KTransformElement turns each matrix into recorded property actions, and both Undo methods replay
 * those backwards through KUndoListMove. The commands refuse to run while the document is busy and
 * hold it busy during their own work, so an exit added between RaiseBusy and LowerBusy must lower
 * it too.
 */
#include "app/commands/CCmdVectorShapeAlign.h"

#include <algorithm>

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorTransformableObject.h"

// Transform writes its results into a fresh override set, and KApplyOverrides then records them in
// the list as actions. An element that cannot be transformed is skipped and counts as success.
int KTransformElement(CSorvaleDoc* pDoc, VIVectorObject* pElement, const CKMatrix3x3& m, CActionList& list) {
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(pElement);
  if (!transformable) return 0;
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  const int nResult = transformable->Transform(m, true, overrides.Get());
  if (nResult != 0) return nResult;
  return KApplyOverrides(pElement, overrides.Get(), list, pDoc);
}

namespace {

// The key a distribution mode spaces evenly.
double KeyOf(int nMode, const CKRect& b) {
  // Modes 12 to 14 use the top, middle and bottom, 15 to 17 the left, middle and right. With top
  // 10 and bottom 30, mode 13 gives 20.
  switch (nMode) {
    case 12: return b.top;
    case 13: return b.top + (b.bottom - b.top) / 2;
    case 14: return b.bottom;
    case 15: return b.left;
    case 16: return b.left + (b.right - b.left) / 2;
    default: return b.right;
  }
}

bool IsDistribution(int nMode) { return nMode >= 12 && nMode <= 17; }

}  // namespace

// Stores the offsets even when both are zero, so there is one pair per call, but records no action
// for an element that stays put.
void CCmdVectorShapeAlign::Move(CSorvaleDoc* pDoc, VIVectorObject* pElement, double dx, double dy) {
  m_dx.push_back(dx);
  m_dy.push_back(dy);
  if (dx == 0 && dy == 0) return;
  CKMatrix3x3 m;
  m.Translate(dx, dy);
  KTransformElement(pDoc, pElement, m, *this);
}

// Keeps the first element in key order where it is and spaces the keys of the others evenly up to
// the last one. The offsets are therefore stored in sorted order, not in list order. In mode 12,
// tops 0, 10 and 50 give a step of 25: the second element moves by 15 and the last by 0.
void CCmdVectorShapeAlign::Distribute(CSorvaleDoc* pDoc) {
  struct SItem {
    TComPtr<VIVectorObject> element;
    CKRect bounds;
  };
  std::vector<SItem> items;
  for (int i = 0; i < GetObjectCount(); ++i) {
    SItem item{GetObjectAt(i), CKRect()};
    KGetElementBounds(item.element.Get(), item.bounds, 1);
    items.push_back(item);
  }
  // A stable sort leaves elements with equal keys in list order.
  std::stable_sort(items.begin(), items.end(),
                   [&](const SItem& a, const SItem& b) { return KeyOf(m_nMode, a.bounds) < KeyOf(m_nMode, b.bounds); });
  const int nCount = static_cast<int>(items.size());
  // Needs at least two items, or this divides by zero; Execute calls Distribute only with more
  // than two.
  const double dStep = (KeyOf(m_nMode, items.back().bounds) - KeyOf(m_nMode, items.front().bounds)) / (nCount - 1);
  const CKRect r = items.front().bounds;
  m_dx.push_back(0);
  m_dy.push_back(0);
  double p = 0;
  for (int i = 1; i < nCount; ++i) {
    p += dStep;
    const CKRect& b = items[static_cast<size_t>(i)].bounds;
    double dx = 0, dy = 0;
    switch (m_nMode) {
      case 12: dy = r.top + p - b.top; break;
      // The top edges are lined up first, then half the height difference is added, which puts the
      // middle of the element at the middle of the first one plus p.
      case 13: dy = (r.top + p - b.top) + ((r.bottom - r.top) - (b.bottom - b.top)) / 2; break;
      case 14: dy = r.bottom + p - b.bottom; break;
      case 15: dx = r.left + p - b.left; break;
      case 16: dx = (r.left + p - b.left) + ((r.right - r.left) - (b.right - b.left)) / 2; break;
      default: dx = r.right + p - b.right; break;
    }
    Move(pDoc, items[static_cast<size_t>(i)].element.Get(), dx, dy);
  }
}

int CCmdVectorShapeAlign::Execute(CSorvaleDoc* pDoc) {
  if (pDoc->IsBusy()) return KMakeError(kResultBadArgument);
  const int nCount = GetObjectCount();
  // One element has nothing to align with, except in modes 18 to 20, where the canvas is the
  // reference.
  if (nCount <= 1 && (m_nMode < 18 || m_nMode > 20)) return 0;
  pDoc->RaiseBusy();
  // The list is invalidated before and after the moves, so that both the old and the new area are
  // repainted.
  KInvalidateList(pDoc, GetObjectList());
  m_dx.clear();
  m_dy.clear();
  // With exactly two elements, modes 12 to 17 go to the loop below, where no condition matches
  // them, so both stay and get zero offsets.
  if (nCount > 2 && IsDistribution(m_nMode)) {
    Distribute(pDoc);
  } else {
    CKRect r;
    // The first listed element is the reference for modes 1 to 11, so its own offsets come out as
    // zero.
    if (TComPtr<VIVectorObject> first = GetObjectAt(0)) KGetElementBounds(first.Get(), r, 1);
    const double w = pDoc->GetDocumentWidth(), h = pDoc->GetDocumentHeight();
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorObject> element = GetObjectAt(i);
      CKRect b;
      double dx = 0, dy = 0;
      const int m = m_nMode;
      // An element without bounds stays where it is.
      if (!KGetElementBounds(element.Get(), b, 1)) {
        Move(pDoc, element.Get(), 0, 0);
        continue;
      }
      // Modes 4, 5, 7 and 8 match one horizontal and one vertical condition and so align to a
      // corner; mode 4 sets both left and top.
      if (m == 1 || m == 4 || m == 7) dx = r.left - b.left;
      if (m == 2 || m == 5 || m == 8) dx = r.right - b.right;
      if (m == 3 || m == 4 || m == 5) dy = r.top - b.top;
      if (m == 6 || m == 7 || m == 8) dy = r.bottom - b.bottom;
      // Aligns the edges, then corrects by half the size difference. A reference from 0 to 100 and
      // an element from 20 to 40 give -20 + 40 = 20, which centres the element at 50.
      if (m == 9 || m == 11) dx = (r.left - b.left) + ((r.right - r.left) - (b.right - b.left)) / 2;
      if (m == 10 || m == 11) dy = (r.bottom - b.bottom) - ((r.bottom - r.top) - (b.bottom - b.top)) / 2;
      // Each element is centred on the canvas by its own bounds, so several elements end up
      // sharing one centre rather than moving as a group.
      if (m == 18 || m == 20) dx = w / 2 - (b.left + (b.right - b.left) / 2);
      if (m == 19 || m == 20) dy = h / 2 - (b.top + (b.bottom - b.top) / 2);
      Move(pDoc, element.Get(), dx, dy);
    }
  }
  KInvalidateList(pDoc, GetObjectList());
  pDoc->LowerBusy();
  return 0;
}

int KUndoListMove(CCommand& command, CSorvaleDoc* pDoc, VIVectorObject* pList) {
  if (!pDoc || pDoc->IsBusy()) return KMakeError(kResultBadArgument);
  KInvalidateList(pDoc, pList);
  const int nResult = command.UndoActions();
  KInvalidateList(pDoc, pList);
  return nResult;
}

int CCmdVectorShapeAlign::Undo() { return KUndoListMove(*this, GetDocument(), GetObjectList()); }

int CCmdVectorShapeSameSize::Execute(CSorvaleDoc* pDoc) {
  if (pDoc->IsBusy()) return KMakeError(kResultBadArgument);
  pDoc->RaiseBusy();
  if (GetObjectCount() > 1) {
    KInvalidateList(pDoc, GetObjectList());
    CKRect r;
    TComPtr<VIVectorObject> first = GetObjectAt(0);
    // Without bounds for the first element there is no reference size, and the loop does not run
    // at all.
    const bool bReference = KGetElementBounds(first.Get(), r, 0);
    for (int i = 1; i < GetObjectCount() && bReference; ++i) {
      TComPtr<VIVectorObject> element = GetObjectAt(i);
      CKRect b;
      if (!KGetElementBounds(element.Get(), b, 0)) continue;
      const double w = b.right - b.left, h = b.bottom - b.top;
      // An element without width or height has nothing to scale, and none is collapsed to a
      // reference without width or height.
      if (w == 0 || h == 0) continue;
      // Only a dimension the mode uses has to be nonzero in the reference: mode 1 ignores its
      // height and mode 2 its width.
      if ((m_nMode != 2 && r.right == r.left) || (m_nMode != 1 && r.bottom == r.top)) continue;
      const double sx = m_nMode == 2 ? 1.0 : (r.right - r.left) / w;
      const double sy = m_nMode == 1 ? 1.0 : (r.bottom - r.top) / h;
      // Scaling between a translation and its inverse keeps the element's top left corner fixed.
      // From 10 to 30 with a reference width of 50, sx is 2.5 and the element then spans 10 to 60.
      CKMatrix3x3 m, scale, back;
      m.Translate(b.left, b.top);
      scale.Scale(sx, sy);
      back.Translate(-b.left, -b.top);
      m.Multiply(scale);
      m.Multiply(back);
      KTransformElement(pDoc, element.Get(), m, *this);
    }
    KInvalidateList(pDoc, GetObjectList());
  }
  pDoc->LowerBusy();
  return 0;
}

int CCmdVectorShapeSameSize::Undo() { return KUndoListMove(*this, GetDocument(), GetObjectList()); }
