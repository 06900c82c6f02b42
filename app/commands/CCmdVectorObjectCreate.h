#pragma once
// The commands through which elements enter and leave the drawing: create (a list of new
// elements under one parent), delete (a list of elements) and simple delete (one element from
// one parent).

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"

#include <vector>

class CCmdVectorObjectCreate : public CCmdVectorSelectionMixin, public CCmdVectorOperationMixin, public CCmdDocument {
 public:
  explicit CCmdVectorObjectCreate(int nStringId = ID_CMD_CREATE);
  void SetParent(VIVectorObject* pParent) { m_pParent = pParent; }
  // Null: the drawing's root svg element.
  void SetRoot(VIVectorObject* pRoot) { m_pRootOverride = pRoot; }
  // An element that goes into the drawing's defs (made when there is none) before the
  // elements; it is not selected.
  void AddDefinition(VIVectorObject* pElement) { m_definitions.push_back(KHold(pElement)); }
  bool HasDefinitions() const { return !m_definitions.empty(); }
  // 100 without a parent to insert into.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

  bool m_bReplaceSelection = true;
  bool m_bPlacement = true;
  // Set: the elements are made in the user units of the parent (the tools and paste); clear:
  // in world units, each takes the inverse of the parent's total transform.
  bool m_bInParentSpace = false;

 private:
  void RecordInsertion(CSorvaleDoc* pDoc, VIVectorObject* pElement, VIVectorObject* pParent, VIVectorObject* pSelection,
                       VIVectorObject* pRoot);

  // The defs that definitions go into: the first one in the drawing, else a new one.
  VIVectorObject* DefsFor(CSorvaleDoc* pDoc, VIVectorObject* pRoot);

  TComPtr<VIVectorObject> m_pParent;
  TComPtr<VIVectorObject> m_pRootOverride;
  std::vector<TComPtr<VIVectorObject>> m_definitions;
};

class CCmdVectorObjectDelete : public CCmdVectorSelectionMixin, public CCmdVectorOperationMixin, public CCmdDocument {
 public:
  explicit CCmdVectorObjectDelete(int nStringId = ID_CMD_DELETE);
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;
};

// Removes the element itself from the parent; undo puts it back where it was.
class CCmdVectorSimpleObjectDelete : public CCmdDocument {
 public:
  explicit CCmdVectorSimpleObjectDelete(int nStringId = ID_CMD_DELETE) : CCmdDocument(nStringId) {}
  void SetObject(VIVectorObject* pElement) { m_pElement = pElement; }
  void SetParent(VIVectorObject* pParent) { m_pParent = pParent; }
  // 101 when the element is not a child of the parent.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  TComPtr<VIVectorObject> m_pElement, m_pParent;
  int m_nIndex = -1;
};
