#pragma once
// The filter-effect editor's undoable commands, recorded in the editor document's own history.
// Select, move, create and delete call the document's change operations, which change the
// working filter and tell the view; the property and child commands change a primitive
// directly. Do, Undo and Redo answer 0, or kFeResultCannotRun when the command cannot run.

#include "app/commands/CVectorActions.h"
#include "app/doc/CHistory.h"
#include "platform/WinTypes.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"

class CFeEditorDoc;

constexpr int kFeResultCannotRun = 118;

enum : int { kFeCmdSelect = 1, kFeCmdCreate = 2, kFeCmdDelete = 3, kFeCmdMove = 4, kFeCmdSetProperty = 5, kFeCmdReplaceChild = 6 };

class CFeCommand : public CCommand {
 public:
  CFeCommand(int nKind, CCommandContext* pContext);
  int GetKind() const { return m_nKind; }
  // Selections and moves never mark the editor document modified.
  bool MarksDocumentModified() const override { return m_nKind != kFeCmdSelect && m_nKind != kFeCmdMove; }
  // A node: the primitive and its outer top-left.
  void SetNode(VIVectorObject* pPrimitive, POINT position);
  // A link: source and target primitives and the target's input index.
  void SetLink(VIVectorObject* pSource, VIVectorObject* pTarget, int nInputIndex);
  int Undo() override { return UndoActions(); }

 protected:
  // The context's editor document, or null.
  CFeEditorDoc* GetEditorDoc() const;
  int Add(CFeEditorDoc* pDoc);
  int Remove(CFeEditorDoc* pDoc);

  int m_nKind;
  TComPtr<VIVectorObject> m_pA, m_pB;
  int m_nNumber = -1;
  POINT m_position{0, 0};
};

struct SFeSelection {
  TComPtr<VIVectorObject> a, b;
  int nNumber = -1;
};

class CFeCmdSelect : public CFeCommand {
 public:
  explicit CFeCmdSelect(CCommandContext* pContext) : CFeCommand(kFeCmdSelect, pContext) {}
  void SetOldSelection(VIVectorObject* pA, VIVectorObject* pB, int nNumber);
  void SetNewSelection(VIVectorObject* pA, VIVectorObject* pB, int nNumber);
  // Cannot run when both selections are nothing.
  int Do() override;
  int Undo() override;

 private:
  SFeSelection m_old, m_new;
};

class CFeCmdCreate : public CFeCommand {
 public:
  explicit CFeCmdCreate(CCommandContext* pContext) : CFeCommand(kFeCmdCreate, pContext) {}
  int Do() override;
  int Undo() override;
};

class CFeCmdDelete : public CFeCommand {
 public:
  explicit CFeCmdDelete(CCommandContext* pContext) : CFeCommand(kFeCmdDelete, pContext) {}
  int Do() override;
  int Undo() override;
};

class CFeCmdMove : public CFeCommand {
 public:
  explicit CFeCmdMove(CCommandContext* pContext) : CFeCommand(kFeCmdMove, pContext) {}
  virtual void SetMove(VIVectorObject* pPrimitive, POINT oldPosition, POINT newPosition);
  int Do() override;
  int Undo() override;

 private:
  POINT m_old{0, 0};
};

// Swaps a property of the element: the held one goes in where the element declares that
// property (its attribute, else its style attribute, else a new attribute), and the one it
// replaces is held for the next call; a property the element did not have is removed again by
// the next call. The exchange is the drawing's own property action, so undo and redo put back
// the very objects at their places.
class CFeCmdSetProperty : public CFeCommand {
 public:
  explicit CFeCmdSetProperty(CCommandContext* pContext) : CFeCommand(kFeCmdSetProperty, pContext) {}
  void SetElement(VIVectorObject* pElement) { m_exchange.SetElement(pElement); }
  void SetProperty(VIVectorProperty* pProperty) { m_exchange.SetProperty(pProperty); }
  // Cannot run without an element or a property.
  int Do() override;
  int Undo() override { return Do(); }

 private:
  CActionVectorPropertySet m_exchange;
};

// Swaps the first child of the element that answers the interface with the held child (an
// element without such a child gets the held child appended; the next call removes it).
class CFeCmdReplaceChildByInterface : public CFeCommand {
 public:
  explicit CFeCmdReplaceChildByInterface(CCommandContext* pContext) : CFeCommand(kFeCmdReplaceChild, pContext) {}
  void SetElement(VIVectorObject* pElement) { m_pElement = pElement; }
  void SetReplacement(VIVectorObject* pChild, int nInterfaceId) {
    m_pChild = pChild;
    m_nInterfaceId = nInterfaceId;
  }
  int Do() override;
  int Undo() override { return Do(); }

 private:
  TComPtr<VIVectorObject> m_pChild;
  TComPtr<VIVectorObject> m_pElement;
  int m_nInterfaceId = 0;
};
