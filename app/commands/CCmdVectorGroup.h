#pragma once
// Group wraps selected siblings into a new g (or a link a); Ungroup dissolves one g or a into
// its parent, passing its transform on to the children.

#include <string>
#include <vector>

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"

class CCmdVectorGroup : public CCmdDocument, public CCmdVectorOperationMixin, public CCmdVectorSelectionMixin {
 public:
  explicit CCmdVectorGroup(int nCommandId = ID_CMD_GROUP) : CCmdDocument(ID_CMD_GROUP) { SetCommandId(nCommandId); }
  // Set: a g; clear: an a with the link address and target.
  bool m_bGroup = true;
  std::string m_strLink;
  std::string m_strTarget;
  // 100 when nothing can be grouped.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  TComPtr<VIVectorObject> m_pContainer;
  std::vector<int> m_indices;
};

class CCmdVectorUngroup : public CCmdDocument, public CCmdVectorOperationMixin, public CCmdVectorSelectionMixin {
 public:
  explicit CCmdVectorUngroup(int nCommandId = ID_CMD_UNGROUP) : CCmdDocument(ID_CMD_UNGROUP) { SetCommandId(nCommandId); }
  // 100 unless exactly one g or a is listed.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  TComPtr<VIVectorObject> m_pRemoved;
  int m_nIndex = -1;
  int m_nChildCount = 0;
};
