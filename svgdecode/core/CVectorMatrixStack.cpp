/*
 * Each entry holds the product of all matrices below it and its own, so Pop restores the previous
 * transform without an inverse.
 */
#include "svgdecode/core/CVectorMatrixStack.h"

void CVectorMatrixStack::Push(const CKMatrix3x3& m) {
  auto pEntry = std::make_unique<CKMatrix3x3>(m_entries.empty() ? m : *m_entries.back());
  // Pushing A and then B leaves A and A x B.
  if (!m_entries.empty()) pEntry->Multiply(m);
  m_entries.push_back(std::move(pEntry));
}

void CVectorMatrixStack::Pop() {
  if (!m_entries.empty()) m_entries.pop_back();
}

CKMatrix3x3 CVectorMatrixStack::GetCurrent() const {
  return m_entries.empty() ? CKMatrix3x3() : *m_entries.back();
}
