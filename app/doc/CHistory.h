#pragma once
// The undo history of a document: actions (one elementary change each, able to undo itself),
// commands (an ordered list of the actions they recorded while running), the context a command
// runs in, and the history that keeps the commands done and undone. The drawing's commands
// live in app/commands; the document that runs them owns the context and the history.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "geometry/CKRect.h"
#include "platform/ui/core/CObject.h"

class CDocument;

// A command given to a history that is undoing or redoing.
constexpr int kResultHistoryBusy = 106;

// One change that knows how to do and undo itself.
class CAction : public CObject {
 public:
  ~CAction() override = default;
  virtual int Do() = 0;
  virtual int Undo() = 0;
  // The record's weight; every record here reports 0.
  virtual void GetMemoryUsage(int& nCount, int& nBytes) {
    nCount = 0;
    nBytes = 0;
  }
};

// An ordered list that owns its actions; deleting it deletes them, the newest first.
class CActionList {
 public:
  CActionList() = default;
  CActionList(const CActionList&) = delete;
  CActionList& operator=(const CActionList&) = delete;
  virtual ~CActionList();

  // Runs the action; on success keeps it at the end of the list, on failure deletes it and
  // answers its code. 101 for null.
  virtual int AddAction(CAction* pAction);
  int GetActionCount() const { return static_cast<int>(m_actions.size()); }
  // Undoes the actions newest first, stopping at the first that fails, then deletes them all;
  // the failing code or 0.
  int UndoActions();
  void DeleteActions();

 protected:
  std::vector<CAction*> m_actions;
};

// How a command is being run: the document, and whether this is a first run and one step.
class CCommandContext {
 public:
  CDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CDocument* pDocument) { m_pDocument = pDocument; }
  bool IsFirstExecution() const { return m_bFirstExecution; }
  bool SetFirstExecution(bool b) {
    const bool bOld = m_bFirstExecution;
    m_bFirstExecution = b;
    return bOld;
  }
  bool IsStepRefresh() const { return m_bStepRefresh; }
  bool SetStepRefresh(bool b) {
    const bool bOld = m_bStepRefresh;
    m_bStepRefresh = b;
    return bOld;
  }

 private:
  CDocument* m_pDocument = nullptr;
  bool m_bFirstExecution = true;
  bool m_bStepRefresh = true;
};

// Joins the rectangle to an area (its normalised copy when the area has none yet).
void KJoinArea(bool& bHasArea, CKRect& area, const SKRECT& rect);

// An undoable command: an action that owns the actions it recorded.
class CCommand : public CAction, public CActionList {
 public:
  CCommand();
  ~CCommand() override = default;

  int Do() override = 0;
  // Undoes the recorded actions, newest first, and discards them.
  int Undo() override { return UndoActions(); }
  void GetMemoryUsage(int& nCount, int& nBytes) override;
  // Restores option flags to their defaults.
  virtual void Reset() {}
  // Runs again from the command's own parameters (undo discarded the actions).
  virtual int Redo() { return Do(); }
  // False for commands that never mark the document modified (selection changes).
  virtual bool MarksDocumentModified() const { return true; }

  CCommandContext* GetContext() const { return m_pContext; }
  CCommandContext* SetContext(CCommandContext* pContext) { return m_pContext = pContext; }
  int GetCommandId() const { return m_nCommandId; }
  void SetCommandId(int nId) { m_nCommandId = nId; }
  int GetStringId() const { return m_nStringId; }
  void SetStringId(int nId) { m_nStringId = nId; }
  const std::string& GetName() const { return m_strName; }
  void SetName(const std::string& strName) { m_strName = strName; }
  std::time_t GetTimeStamp() const { return m_time; }
  // The drawing area the command's runs announced as changed, which its undo and redo paint
  // again; false when no run announced any.
  bool GetChangedArea(CKRect& area) const {
    area = m_changedArea;
    return m_bChangedArea;
  }
  void AddChangedArea(const SKRECT& area);

 private:
  bool m_bChangedArea = false;
  CKRect m_changedArea;
  int m_nCommandId = 0;
  int m_nStringId = 0;
  std::string m_strName;
  std::time_t m_time;
  CCommandContext* m_pContext = nullptr;
};

// The name of a command from its string: the text after the first line break (up to a second
// one), without a trailing "..."; the whole text without a line break; empty for no string.
std::string LoadCommandName(int nStringId);

// The commands done (oldest first) and undone of one document.
class CHistory {
 public:
  CHistory() = default;
  CHistory(const CHistory&) = delete;
  CHistory& operator=(const CHistory&) = delete;
  virtual ~CHistory();

  // Takes a command that has just run successfully: drops the redo tail, appends it and trims
  // by the profile's General\UndoStepLimit and General\UndoMemLimit. False (the command not
  // taken) while the history is busy.
  bool AddCommand(CCommand* pCommand);
  // 101 with nothing to undo or no context, 106 while busy, the command's code when it fails
  // (nothing moves then).
  int Undo();
  int Redo();
  virtual bool CanUndo() const { return !m_bBusy && m_nCurrent >= 0; }
  bool CanRedo() const { return !m_bBusy && m_nCurrent + 1 < static_cast<int>(m_commands.size()); }
  bool HasChanges() const { return m_nChangeCount != 0; }
  int GetChangeCount() const { return m_nChangeCount; }
  // As the change counter, counting only commands that mark the document modified.
  int GetModifyCount() const { return m_nModifyCount; }
  bool IsBusy() const { return m_bBusy; }
  // The command Undo would undo (-1 for none), oldest = 0.
  int GetCurrentIndex() const { return m_nCurrent; }
  int GetCount() const { return static_cast<int>(m_commands.size()); }
  CCommand* GetCommand(int nIndex) const;
  // Deletes every command, the newest first; the change counter stays.
  void Clear();
  CCommandContext* GetContext() const { return m_pContext; }
  void SetContext(CCommandContext* pContext) { m_pContext = pContext; }

 private:
  static std::int64_t Weigh(CCommand* pCommand);
  // Counts the command's bytes again (after it ran or undid) into the running total.
  void Reweigh(int nIndex);
  // Deletes commands from the end until nKeep remain.
  void DropFrom(int nKeep);
  void DropOldest();

  std::vector<CCommand*> m_commands;
  std::vector<std::int64_t> m_weights;  // the bytes each command held when last counted
  std::int64_t m_nTotalBytes = 0;       // their sum, kept as commands come, go and change
  int m_nCurrent = -1;  // index of the command Undo undoes; the redo command follows it
  int m_nChangeCount = 0;
  int m_nModifyCount = 0;
  CCommandContext* m_pContext = nullptr;
  bool m_bBusy = false;
};
