/*
 * Runs the filter editor's changes forwards and backwards on the CFeEditorDoc found through the
 * command context. A command gets its objects from the Set calls before Do. Create and delete
 * share Add and Remove in opposite roles, while select and move keep an old and a new state. The
 * property and child commands swap what they hold with what the element has, so the same call
 * serves as undo.
 */
#include "app/filtereditor/FeCommands.h"

#include "app/filtereditor/CFeEditorDoc.h"
#include "svgdecode/core/CVectorProperty.h"

CFeCommand::CFeCommand(int nKind, CCommandContext* pContext) : m_nKind(nKind) { SetContext(pContext); }

CFeEditorDoc* CFeCommand::GetEditorDoc() const {
  CCommandContext* pContext = GetContext();
  return pContext ? dynamic_cast<CFeEditorDoc*>(pContext->GetDocument()) : nullptr;
}

// Releasing m_pB is what makes this a node command: Add and Remove treat a set m_pB as a link.
void CFeCommand::SetNode(VIVectorObject* pPrimitive, POINT position) {
  m_pA = pPrimitive;
  m_pB.Release();
  m_position = position;
}

void CFeCommand::SetLink(VIVectorObject* pSource, VIVectorObject* pTarget, int nInputIndex) {
  m_pA = pSource;
  m_pB = pTarget;
  m_nNumber = nInputIndex;
}

int CFeCommand::Add(CFeEditorDoc* pDoc) {
  if (!pDoc) return kFeResultCannotRun;
  if (m_pB)
    pDoc->ConnectPrimitives(m_pA.Get(), m_pB.Get(), m_nNumber);
  else
    pDoc->AddPrimitive(m_pA.Get(), m_position);
  return 0;
}

int CFeCommand::Remove(CFeEditorDoc* pDoc) {
  if (!pDoc) return kFeResultCannotRun;
  if (m_pB)
    pDoc->DisconnectPrimitives(m_pA.Get(), m_pB.Get(), m_nNumber);
  else
    pDoc->RemovePrimitive(m_pA.Get());
  return 0;
}

namespace {

void Store(SFeSelection& selection, VIVectorObject* pA, VIVectorObject* pB, int nNumber) {
  selection.a = pA;
  selection.b = pB;
  selection.nNumber = nNumber;
}

}  // namespace

void CFeCmdSelect::SetOldSelection(VIVectorObject* pA, VIVectorObject* pB, int nNumber) { Store(m_old, pA, pB, nNumber); }
void CFeCmdSelect::SetNewSelection(VIVectorObject* pA, VIVectorObject* pB, int nNumber) { Store(m_new, pA, pB, nNumber); }

int CFeCmdSelect::Do() {
  CFeEditorDoc* pDoc = GetEditorDoc();
  // Going from nothing to nothing is no step; clearing an existing selection still runs.
  if (!pDoc || (!m_old.a && !m_new.a)) return kFeResultCannotRun;
  pDoc->NotifySelection(m_new.a.Get(), m_new.b.Get(), m_new.nNumber);
  return 0;
}

int CFeCmdSelect::Undo() {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return kFeResultCannotRun;
  pDoc->NotifySelection(m_old.a.Get(), m_old.b.Get(), m_old.nNumber);
  return 0;
}

int CFeCmdCreate::Do() { return Add(GetEditorDoc()); }
int CFeCmdCreate::Undo() { return Remove(GetEditorDoc()); }
int CFeCmdDelete::Do() { return Remove(GetEditorDoc()); }
int CFeCmdDelete::Undo() { return Add(GetEditorDoc()); }

void CFeCmdMove::SetMove(VIVectorObject* pPrimitive, POINT oldPosition, POINT newPosition) {
  m_pA = pPrimitive;
  m_old = oldPosition;
  m_position = newPosition;
}

int CFeCmdMove::Do() {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return kFeResultCannotRun;
  pDoc->NotifyMove(m_pA.Get(), m_position);
  return 0;
}

int CFeCmdMove::Undo() {
  CFeEditorDoc* pDoc = GetEditorDoc();
  if (!pDoc) return kFeResultCannotRun;
  pDoc->NotifyMove(m_pA.Get(), m_old);
  return 0;
}

int CFeCmdSetProperty::Do() {
  // After a failed exchange the document is not told of a change.
  if (m_exchange.Do() != 0) return kFeResultCannotRun;
  if (CFeEditorDoc* pDoc = GetEditorDoc()) pDoc->PrimitiveChanged();
  return 0;
}

// The first child that answers is exchanged for the held one, or taken out when nothing is held.
// When none answers, the held child is appended and let go, so that the next call finds it in the
// element and removes it.
int CFeCmdReplaceChildByInterface::Do() {
  if (!m_pElement) return kFeResultCannotRun;
  for (int i = 0; i < m_pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    m_pElement->GetChildAt(child, i);
    if (!child) continue;
    void* pAnswer = child->QueryInterfaceById(m_nInterfaceId);
    if (!pAnswer) continue;
    child->Release();  // the query's reference
    if (m_pChild) {
      m_pElement->ReplaceChildAt(i, m_pChild.Get());
      m_pChild->SetParent(m_pElement.Get());
    } else {
      m_pElement->RemoveChildAt(i);
    }
    // The local reference kept the displaced child alive after it left the element; from here the
    // command holds it.
    m_pChild = child;
    if (CFeEditorDoc* pDoc = GetEditorDoc()) pDoc->PrimitiveChanged();
    return 0;
  }
  if (m_pChild) {
    m_pElement->AppendChild(m_pChild.Get());
    m_pChild->SetParent(m_pElement.Get());
    m_pChild.Release();
  }
  if (CFeEditorDoc* pDoc = GetEditorDoc()) pDoc->PrimitiveChanged();
  return 0;
}
