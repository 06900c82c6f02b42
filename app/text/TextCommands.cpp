/*
 * Runs single-character edit steps by noting the target's text first, then passing on the step and
 * the target's own result code.
 */
#include "app/text/TextCommands.h"

#include <new>

#include "app/text/TextTypeObjects.h"
#include "platform/KResult.h"

bool VTextCommand::TakeSnapshot() {
  if (!m_pTarget || !m_pTarget->GetBuffer()) return false;
  m_strSnapshot = m_pTarget->GetBuffer()->GetText();
  return true;
}

int CTextInsertCommand::Execute() {
  if (!m_pTarget) return KMakeError(kResultBadArgument);
  TakeSnapshot();
  return m_pTarget->InsertChar(m_ch, m_x, m_y, m_dx, m_dy);
}

int CTextDeleteCommand::Execute() {
  if (!m_pTarget) return KMakeError(kResultBadArgument);
  TakeSnapshot();
  return m_pTarget->DeleteChar(m_nIndex);
}

int CTextUndo::Push(VTextCommand* pCommand) {
  if (!pCommand) return KMakeError(kResultBadArgument);
  // Ownership is taken before the insertion, so a command is deleted even when the stack cannot
  // grow; the caller must not use it after a failure.
  std::unique_ptr<VTextCommand> owned(pCommand);
  try {
    m_undo.PushFront(std::move(owned));
  } catch (const std::bad_alloc&) {
    return KMakeError(kResultOutOfMemory);
  }
  return kResultOk;
}

void CTextUndo::Clear() {
  m_undo.Clear();
  m_redo.Clear();
}
