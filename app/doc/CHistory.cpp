/*
 * Runs and reverses elementary changes, groups them into commands, and keeps a linear list of
 * commands with a cursor between the done and the undone ones. A command runs before it is handed
 * over. Undoing it empties its action list, and redoing it runs it afresh to fill that list again.
 * The commands and their weights are parallel vectors that must grow and shrink together, and a
 * busy flag refuses nested additions, undos and redos.
 */
#include "app/doc/CHistory.h"

#include "geometry/KDRect.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CWinApp.h"

CActionList::~CActionList() { DeleteActions(); }

int CActionList::AddAction(CAction* pAction) {
  if (!pAction) return KMakeError(kResultBadArgument);
  const int nResult = pAction->Do();
  if (nResult != 0) {
    delete pAction;
    return nResult;
  }
  // Only an action that succeeded is listed, so UndoActions never has to take back one whose Do
  // failed.
  m_actions.push_back(pAction);
  return 0;
}

int CActionList::UndoActions() {
  int nResult = 0;
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
    nResult = (*it)->Undo();
    if (nResult != 0) break;
  }
  DeleteActions();
  return nResult;
}

void CActionList::DeleteActions() {
  while (!m_actions.empty()) {
    CAction* pAction = m_actions.back();
    // Popped before the delete, so the list never holds a pointer to an action being destroyed.
    m_actions.pop_back();
    delete pAction;
  }
}

CCommand::CCommand() : m_time(std::time(nullptr)) {}

void KJoinArea(bool& bHasArea, CKRect& area, const SKRECT& rect) {
  // The flag, not an empty rectangle, says that there is no area yet; otherwise the default
  // rectangle would be joined in.
  if (!bHasArea) {
    area = rect;
    area.Normalize();
    bHasArea = true;
    return;
  }
  SKRECT joined;
  KDRectUnion(joined, area, rect);
  area = joined;
}

void CCommand::AddChangedArea(const SKRECT& area) { KJoinArea(m_bChangedArea, m_changedArea, area); }

void CCommand::GetMemoryUsage(int& nCount, int& nBytes) {
  nCount = 0;
  nBytes = 0;
  for (CAction* pAction : m_actions) {
    int nActionCount = 0, nActionBytes = 0;
    pAction->GetMemoryUsage(nActionCount, nActionBytes);
    nCount += nActionCount;
    nBytes += nActionBytes;
  }
}

std::string LoadCommandName(int nStringId) {
  std::string strText;
  if (nStringId <= 0 || !KLoadString(static_cast<unsigned>(nStringId), strText)) return std::string();
  std::string strName = strText;
  const size_t nBreak = strText.find('\n');
  if (nBreak != std::string::npos) {
    const size_t nEnd = strText.find('\n', nBreak + 1);
    strName = strText.substr(nBreak + 1, nEnd == std::string::npos ? std::string::npos : nEnd - nBreak - 1);
  }
  // "Menu help\nCut...\nMore" gives "Cut"; a name that is just "..." is kept, since cutting it
  // would leave nothing.
  if (strName.size() > 3 && strName.compare(strName.size() - 3, 3, "...") == 0) strName.resize(strName.size() - 3);
  return strName;
}

CHistory::~CHistory() { Clear(); }

CCommand* CHistory::GetCommand(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_commands[static_cast<size_t>(nIndex)] : nullptr;
}

std::int64_t CHistory::Weigh(CCommand* pCommand) {
  int nCount = 0, nBytes = 0;
  pCommand->GetMemoryUsage(nCount, nBytes);
  return nBytes;
}

// Swaps the old weight for the new one, so the total stays the sum of the weights: with a total of
// 900, a command going from 300 to 0 leaves 600.
void CHistory::Reweigh(int nIndex) {
  const size_t n = static_cast<size_t>(nIndex);
  m_nTotalBytes -= m_weights[n];
  m_weights[n] = Weigh(m_commands[n]);
  m_nTotalBytes += m_weights[n];
}

void CHistory::DropFrom(int nKeep) {
  while (GetCount() > nKeep) {
    CCommand* pCommand = m_commands.back();
    m_commands.pop_back();
    m_nTotalBytes -= m_weights.back();
    m_weights.pop_back();
    delete pCommand;
  }
}

void CHistory::DropOldest() {
  CCommand* pCommand = m_commands.front();
  m_commands.erase(m_commands.begin());
  m_nTotalBytes -= m_weights.front();
  m_weights.erase(m_weights.begin());
  delete pCommand;
  // The remaining commands moved down one place, so the cursor follows its command.
  --m_nCurrent;
}

bool CHistory::AddCommand(CCommand* pCommand) {
  // On false the caller still owns the command.
  if (m_bBusy || !pCommand) return false;
  m_bBusy = true;
  // With five commands and the cursor at 2, three stay and the two undone ones go.
  DropFrom(m_nCurrent + 1);
  m_commands.push_back(pCommand);
  // A zero placeholder, so that Reweigh has an old weight to subtract.
  m_weights.push_back(0);
  m_nCurrent = GetCount() - 1;
  Reweigh(m_nCurrent);
  const CWinApp* pApp = AfxGetApp();
  const int nStepLimit = pApp ? pApp->GetProfileInt("General", "UndoStepLimit", -1) : -1;
  if (nStepLimit >= 1)
    while (GetCount() > nStepLimit) DropOldest();
  // Mebibytes to bytes in 64 bits: a large profile value must not overflow.
  const std::int64_t nMemLimit =
      static_cast<std::int64_t>(pApp ? pApp->GetProfileInt("General", "UndoMemLimit", 100) : 100) * 1048576;
  // The newest command stays even when it alone exceeds the limit; a limit of 0 or below turns
  // this trimming off.
  if (nMemLimit > 0)
    while (GetCount() > 1 && m_nTotalBytes > nMemLimit) DropOldest();
  // Trimming does not lower the counters: four commands under a step limit of 3 count 4, and
  // undoing the three kept leaves 1.
  ++m_nChangeCount;
  if (pCommand->MarksDocumentModified()) ++m_nModifyCount;
  m_bBusy = false;
  return true;
}

int CHistory::Undo() {
  if (m_nCurrent < 0 || !m_pContext) return KMakeError(kResultBadArgument);
  if (m_bBusy) return KMakeError(kResultHistoryBusy);
  m_bBusy = true;
  CCommand* pCommand = m_commands[static_cast<size_t>(m_nCurrent)];
  pCommand->SetContext(m_pContext);
  const int nResult = pCommand->Undo();
  // Undoing discards the command's actions, whatever the result.
  Reweigh(m_nCurrent);
  if (nResult == 0) {
    --m_nCurrent;
    --m_nChangeCount;
    if (pCommand->MarksDocumentModified()) --m_nModifyCount;
  }
  m_bBusy = false;
  return nResult;
}

int CHistory::Redo() {
  if (m_nCurrent + 1 >= GetCount() || !m_pContext) return KMakeError(kResultBadArgument);
  if (m_bBusy) return KMakeError(kResultHistoryBusy);
  m_bBusy = true;
  CCommand* pCommand = m_commands[static_cast<size_t>(m_nCurrent + 1)];
  pCommand->SetContext(m_pContext);
  const int nResult = pCommand->Redo();
  // Takes back what the failed run recorded, so the command holds no actions, as before the
  // attempt.
  if (nResult != 0) pCommand->UndoActions();
  Reweigh(m_nCurrent + 1);
  if (nResult == 0) {
    ++m_nCurrent;
    ++m_nChangeCount;
    if (pCommand->MarksDocumentModified()) ++m_nModifyCount;
  }
  m_bBusy = false;
  return nResult;
}

void CHistory::Clear() {
  DropFrom(0);
  // DropFrom leaves the cursor alone, so it is reset here.
  m_nCurrent = -1;
}
