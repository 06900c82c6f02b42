/*
 * Holds a source text that changes from two sides. SetText raises the version so that the peer
 * reloads, while UserEdit leaves it alone, since the peer already has that text, and reports
 * through the hook instead.
 */
#include "platform/ui/core/CEditModel.h"

#include <algorithm>

void CEditModel::SetText(std::string strText) {
  m_strText = std::move(strText);
  ++m_nVersion;
  m_nFirstLine = std::min(m_nFirstLine, GetLineCount() - 1);
}

void CEditModel::UserEdit(std::string strText) {
  m_strText = std::move(strText);
  // The new text is kept even while suspended; only the mark and the hook are skipped.
  if (m_bSuspended) return;
  m_bModified = true;
  if (m_fnChanged) m_fnChanged();
}

void CEditModel::ResumeModifiedNotify() {
  m_bSuspended = false;
  m_bModified = false;
}

int CEditModel::GetLineCount() const { return static_cast<int>(std::count(m_strText.begin(), m_strText.end(), '\n')) + 1; }

std::string CEditModel::LineNumberText(int nLine) const { return PadLineNumber(nLine, GetLineCount()); }

std::string CEditModel::PadLineNumber(int nLine, int nLineCount) {
  std::string strNumber = std::to_string(nLine + 1);
  const size_t nDigits = std::to_string(nLineCount).size();
  // In a text of 120 lines, index 6 becomes "7" and then "007".
  if (strNumber.size() < nDigits) strNumber.insert(0, nDigits - strNumber.size(), '0');
  return strNumber;
}

void CEditModel::SetFirstVisibleLine(int nLine) { m_nFirstLine = std::clamp(nLine, 0, GetLineCount() - 1); }

bool CEditModel::ScrollByWheel(int nDelta, int nVisibleLines) {
  if (nDelta > 0) {
    if (m_nFirstLine == 0) return false;
    --m_nFirstLine;
    return true;
  }
  if (m_nFirstLine + std::max(nVisibleLines, 1) >= GetLineCount()) return false;
  ++m_nFirstLine;
  return true;
}

void CEditModel::RequestCaret(int nLine, int nColumn) {
  m_nCaretLine = std::clamp(nLine, 1, GetLineCount());
  m_nCaretColumn = std::max(nColumn, 1);
  // Counting requests lets the same place be asked for twice in a row.
  ++m_nCaretRequest;
}
