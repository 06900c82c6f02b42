#pragma once
// The stack of current transforms of a render world. Each entry is a heap copy owned by the
// stack; the top is the combined transform of the element being drawn, and an empty stack
// stands for the identity. Renders keep pushes and pops balanced.

#include <memory>
#include <vector>

#include "geometry/CKMatrix3x3.h"

class CVectorMatrixStack {
 public:
  CVectorMatrixStack() = default;
  CVectorMatrixStack(const CVectorMatrixStack&) = delete;
  CVectorMatrixStack& operator=(const CVectorMatrixStack&) = delete;

  // Pushes a copy of m onto an empty stack, otherwise a copy of top x m.
  void Push(const CKMatrix3x3& m);
  // Removes and deletes the top; nothing on an empty stack.
  void Pop();
  // The top matrix, or null when the stack is empty. Valid until it is popped.
  const CKMatrix3x3* GetTop() const { return m_entries.empty() ? nullptr : m_entries.back().get(); }
  // The top, or the identity for an empty stack.
  CKMatrix3x3 GetCurrent() const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }

 private:
  std::vector<std::unique_ptr<CKMatrix3x3>> m_entries;
};
