#pragma once
// The selection command: selects the element under a point, the top-level elements inside a
// rectangle, every top-level element or a given list; adds or removes with the modifiers. It
// edits the selection object's child list and puts the previous selection back on undo.

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"
#include "geometry/CKRect.h"

class CCmdVectorShapeSelect : public CCmdVectorSelectionMixin, public CCmdVectorOperationMixin, public CCmdDocument {
 public:
  explicit CCmdVectorShapeSelect(int nCommandId = ID_CMD_SELECT);
  void SetRect(const SKRECT& rect) { m_rect = rect; }
  // The element already found under the point of a point rectangle (null: nothing), so that
  // Execute need not hit-test the drawing again.
  void SetPointHit(VIVectorObject* pHit);
  void Reset() override;
  // 100 when nothing changed.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

  CKRect m_rect;
  bool m_bRemove = false;
  bool m_bAdd = false;
  bool m_bAll = false;

 private:
  bool m_bPointHitGiven = false;
  TComPtr<VIVectorObject> m_pointHit;

  static void AddAllOf(VIVectorObject* pSelection, VIVectorObject* pElement);
  static int AddInRect(VIVectorObject* pTarget, VIVectorObject* pElement, const CKRect& rect);
};
