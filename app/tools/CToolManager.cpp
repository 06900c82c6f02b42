/*
 * Keeps one tool current and switches between tools. A command id enters through SetTool, which
 * builds the tool with a context and passes it to ActivateTool; that stops the old tool, starts
 * the new one and announces it. The stored id also decides which command shows a check mark.
 */
#include "app/tools/CToolManager.h"

#include "app/notify/AppUIHints.h"
#include "app/tools/VToolContext.h"
#include "app/view/CToolView2.h"

void EnableToolCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CTool2::IsDrawingViewActive() && CTool2::GetActiveDocument() ? TRUE : FALSE);
}

CToolManager& CToolManager::GetInstance() {
  static CToolManager s_manager;
  return s_manager;
}

CToolManager::CToolManager() {
  CTool2::SetManagedToolSource([]() { return GetInstance().GetCurrentTool(); });
}

CToolManager::~CToolManager() { Reset(); }

void CToolManager::Reset() {
  if (!m_pTool) return;
  CTool2::SetCurrentTool(nullptr);
  m_pTool->Deactivate();
  m_pTool.reset();
  m_nToolId = -1;
}

bool CToolManager::ActivateTool(CTool2* pTool, bool /*bFlag*/) {
  if (pTool->GetToolId() == m_nToolId) {
    delete pTool;
    return true;
  }
  if (m_pTool && !m_pTool->Deactivate()) return false;
  // The old tool lives on until SetCurrentTool below has named its successor, so the pointer
  // registered there does not outlast its object during the broadcast.
  std::unique_ptr<CTool2> previous = std::move(m_pTool);
  const int nOfferedId = pTool->GetToolId();
  bool bResult = true;
  CTool2* pReported = pTool;
  if (pTool->Activate()) {
    m_pTool.reset(pTool);
    m_nToolId = nOfferedId;
  } else {
    // A tool that refuses to start leaves a plain CTool2 in its place, and the id -1 lets the same
    // command be tried again.
    m_pTool = std::make_unique<CTool2>(0);
    m_nToolId = -1;
    pReported = nullptr;
    bResult = false;
  }
  m_pTool->ReloadSettings();
  BroadcastNewTool(nOfferedId, pReported);
  CTool2::SetCurrentTool(m_pTool.get());
  previous.reset();
  return bResult;
}

void CToolManager::SetTool(int nToolId) {
  if (nToolId == m_nToolId) return;
  auto* pContext = new CToolContextSVG;
  CTool2* pTool = KCreateTool(nToolId, pContext);
  if (!pTool) {
    delete pContext;
    return;
  }
  if (!ActivateTool(pTool, true)) delete pTool;
  if (CToolView2* pView = CTool2::GetActiveView()) pView->SetFocus();
}

bool CToolManager::OnToolCommand(UINT nID) {
  SetTool(static_cast<int>(nID));
  return true;
}

void CToolManager::OnUpdateToolCommand(CCmdUI* pCmdUI) {
  EnableToolCommand(pCmdUI);
  pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) == m_nToolId ? 1 : 0);
}

void CToolManager::ConfigureCurrentTool() {
  if (m_pTool) m_pTool->Configure();
}
