#pragma once
// The z-order commands: To Top, Move Up, Move Down and To Bottom change where the selected
// elements stand among their siblings; undo puts every element back at its old index.

#include <vector>

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"

class CCmdVectorShapeArrange : public CCmdVectorOperationMixin, public CCmdDocument {
 public:
  explicit CCmdVectorShapeArrange(int nStringId) : CCmdDocument(nStringId) {}
  // 101 without elements or while the document is busy.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 protected:
  virtual void SortByIndex(bool bAscending);
  virtual int CaptureIndices();
  // The move itself, on the saved elements.
  virtual void Arrange() = 0;
  // Every saved element to the end of its parent's children (the top) or to the start,
  // keeping their order.
  void MoveToEnd(bool bTop);

  std::vector<TComPtr<VIVectorObject>> m_saved;
  std::vector<int> m_indices;
  bool m_bUndoAscending = true;
};

class CCmdVectorShapeToTop : public CCmdVectorShapeArrange {
 public:
  explicit CCmdVectorShapeToTop(int nStringId = ID_CMD_TO_TOP) : CCmdVectorShapeArrange(nStringId) {}

 protected:
  void Arrange() override;
};

class CCmdVectorShapeToBottom : public CCmdVectorShapeArrange {
 public:
  explicit CCmdVectorShapeToBottom(int nStringId = ID_CMD_TO_BOTTOM) : CCmdVectorShapeArrange(nStringId) {}

 protected:
  void Arrange() override;
};

class CCmdVectorShapeMoveUp : public CCmdVectorShapeArrange {
 public:
  explicit CCmdVectorShapeMoveUp(int nStringId = ID_CMD_MOVE_UP) : CCmdVectorShapeArrange(nStringId) {}

 protected:
  void Arrange() override;
};

class CCmdVectorShapeMoveDown : public CCmdVectorShapeArrange {
 public:
  explicit CCmdVectorShapeMoveDown(int nStringId = ID_CMD_MOVE_DOWN) : CCmdVectorShapeArrange(nStringId) {}

 protected:
  void Arrange() override;
};
