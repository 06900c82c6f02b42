#pragma once
// Apply Transform moves each element's transform into its geometry; Convert To Path puts the
// element's path conversion in its place. Neither changes how the drawing looks.

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"

class CCmdVectorApplyTransform : public CCmdDocument, public CCmdVectorOperationMixin {
 public:
  explicit CCmdVectorApplyTransform(int nCommandId = ID_CMD_APPLY_TRANSFORM) : CCmdDocument(ID_CMD_APPLY_TRANSFORM) {
    SetCommandId(nCommandId);
  }
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;
};

class CCmdVectorConvertToCurves : public CCmdDocument, public CCmdVectorOperationMixin {
 public:
  explicit CCmdVectorConvertToCurves(int nCommandId = ID_CMD_CONVERT_TO_PATH) : CCmdDocument(ID_CMD_CONVERT_TO_PATH) {
    SetCommandId(nCommandId);
  }
  // 110 unless exactly one element with a parent is listed, 101 when it is not among its
  // parent's children, 102 when it cannot be converted; the drawing is unchanged then.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  // Puts the held element in the listed one's place and holds the listed one.
  int Swap(CSorvaleDoc* pDoc);

  TComPtr<VIVectorObject> m_pSwapped;
};
