#pragma once
// Align, distribute, centre on the canvas and make the same size. Every move and scale goes
// through an override set and is recorded as property actions, so undo puts back the very
// attributes the elements had.

#include <vector>

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"

class CKMatrix3x3;

class CCmdVectorShapeAlign : public CCmdVectorOperationMixin, public CCmdDocument {
 public:
  explicit CCmdVectorShapeAlign(int nStringId = ID_CMD_ALIGN) : CCmdDocument(nStringId) {}
  // 1 left ... 11 centre both, 12 to 17 distribution, 18 to 20 centre on the canvas.
  int m_nMode = 0;
  // 101 without a document or while it is busy.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;
  // The offsets of the last run, one pair per element handled.
  const std::vector<double>& GetOffsetsX() const { return m_dx; }
  const std::vector<double>& GetOffsetsY() const { return m_dy; }

 private:
  void Distribute(CSorvaleDoc* pDoc);
  void Move(CSorvaleDoc* pDoc, VIVectorObject* pElement, double dx, double dy);

  std::vector<double> m_dx, m_dy;
};

class CCmdVectorShapeSameSize : public CCmdVectorOperationMixin, public CCmdDocument {
 public:
  explicit CCmdVectorShapeSameSize(int nCommandId = ID_CMD_SAME_SIZE) : CCmdDocument(ID_CMD_ALIGN) {
    SetCommandId(nCommandId);
  }
  // 1 width, 2 height, 3 both.
  int m_nMode = 3;
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;
};

// Applies the matrix (drawing coordinates) to the element through an override set and records
// what changed as property actions in the list.
int KTransformElement(CSorvaleDoc* pDoc, VIVectorObject* pElement, const CKMatrix3x3& m, CActionList& list);
// Undoes a command's recorded moves of the listed elements, with their area to repaint before
// and after; 101 without a document or while it is busy.
int KUndoListMove(CCommand& command, CSorvaleDoc* pDoc, VIVectorObject* pList);
