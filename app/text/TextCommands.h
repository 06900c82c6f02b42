#pragma once
// The steps of an in-place edit: inserting and deleting one character of a text type object,
// each keeping the text as it was before it ran. Deletions are kept on the edit's CTextUndo,
// which the end of every edit empties; insertions are never kept. The drawing's history holds
// only the creation of the text.

#include <memory>
#include <string>
#include <vector>

class VTextTypeObject;

class VTextCommand {
 public:
  explicit VTextCommand(bool bKeep) : m_bKeep(bKeep) {}
  virtual ~VTextCommand() = default;
  // Takes the snapshot and runs the step: 101 without a target, else the target's result.
  virtual int Execute() = 0;
  void SetTarget(VTextTypeObject* pTarget) { m_pTarget = pTarget; }
  VTextTypeObject* GetTarget() const { return m_pTarget; }
  // Whether the editor keeps the command after executing it.
  bool IsKept() const { return m_bKeep; }
  // The target's text (UTF-8) just before the step.
  const std::string& GetSnapshot() const { return m_strSnapshot; }

 protected:
  // False without a target or buffer; else the snapshot is taken.
  bool TakeSnapshot();

  VTextTypeObject* m_pTarget = nullptr;
  bool m_bKeep;
  std::string m_strSnapshot;
};

class CTextInsertCommand : public VTextCommand {
 public:
  CTextInsertCommand() : VTextCommand(false) {}
  void SetChar(char32_t ch) { m_ch = ch; }
  void SetPositions(double x, double y, double dx, double dy) {
    m_x = x, m_y = y, m_dx = dx, m_dy = dy;
  }
  int Execute() override;

 private:
  char32_t m_ch = 0;
  double m_x = 0, m_y = 0, m_dx = 0, m_dy = 0;
};

class CTextDeleteCommand : public VTextCommand {
 public:
  CTextDeleteCommand() : VTextCommand(true) {}
  void SetIndex(int nIndex) { m_nIndex = nIndex; }
  int GetIndex() const { return m_nIndex; }
  int Execute() override;

 private:
  int m_nIndex = 0;
};

// A stack that owns its commands; the newest is at index 0.
template <class TCommand>
class TUndoStack {
 public:
  virtual ~TUndoStack() = default;
  void PushFront(std::unique_ptr<TCommand> p) { m_commands.insert(m_commands.begin(), std::move(p)); }
  int GetCount() const { return static_cast<int>(m_commands.size()); }
  TCommand* GetAt(int nIndex) const { return m_commands[static_cast<size_t>(nIndex)].get(); }
  void Clear() { m_commands.clear(); }

 private:
  std::vector<std::unique_ptr<TCommand>> m_commands;
};

class CTextUndo {
 public:
  virtual ~CTextUndo() = default;
  // The stack owns the command from here on; 101 for null.
  int Push(VTextCommand* pCommand);
  // Deletes the commands of both stacks.
  void Clear();
  const TUndoStack<VTextCommand>& GetUndoStack() const { return m_undo; }
  const TUndoStack<VTextCommand>& GetRedoStack() const { return m_redo; }

 private:
  TUndoStack<VTextCommand> m_undo, m_redo;
};
