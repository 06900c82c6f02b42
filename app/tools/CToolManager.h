#pragma once
// The one tool manager: creates the tool of a tool command (2990 to 3011) with a context of
// its own and switches to it, unless the current tool is busy; the menus' and buttons' state
// of those commands.

#include <memory>

#include "platform/ui/core/CCmdUI.h"

class CTool2;
class VToolContext;

enum : int { ID_TOOL_FIRST = 2990, ID_TOOL_LAST = 3011, ID_TOOL_SELECT = 3002, ID_TOOL_HAND = 3000 };

// The tool of the id, owning the context; null (context untouched) for an id without one.
CTool2* KCreateTool(int nToolId, VToolContext* pContext);

// A command-UI record that only remembers whether it was enabled.
class CTestUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn != FALSE; }
  void SetCheck(int /*nCheck*/ = 1) override {}
  void SetRadio(BOOL /*bOn*/ = TRUE) override {}
  void SetText(const char* /*pszText*/) override {}
  bool m_bEnabled = false;
};

// Enabled while a drawing view is active with its document.
void EnableToolCommand(CCmdUI* pCmdUI);

class CToolManager {
 public:
  static CToolManager& GetInstance();
  virtual ~CToolManager();

  // Takes the tool when the switch succeeds (true); on false the caller still owns it. The
  // flag is not used.
  virtual bool ActivateTool(CTool2* pTool, bool bFlag);
  // Creates and activates the tool of the id; nothing for the current id or an id without a
  // tool. The active drawing view gets the focus.
  void SetTool(int nToolId);
  bool OnToolCommand(UINT nID);
  void OnUpdateToolCommand(CCmdUI* pCmdUI);
  void ConfigureCurrentTool();

  CTool2* GetCurrentTool() const { return m_pTool.get(); }
  int GetCurrentToolId() const { return m_nToolId; }
  // Drops the current tool as the end of the program does (tests).
  void Reset();

 private:
  CToolManager();
  std::unique_ptr<CTool2> m_pTool;
  int m_nToolId = -1;
};
