/*
 * Keeps a text being edited as a UTF-8 string, a character count and a row of cells that place
 * each character. Edits change the string first, pass it to the node, then rebuild the cells'
 * edges from their advances. Only InsertChar creates cells, so after SetText or SetTextObject
 * their number can differ from the character count. Methods that read cells therefore check
 * against the cell count, and those that read text against m_nLength.
 */
#include "app/text/CTextBuffer.h"

#include <algorithm>
#include <cmath>

#include "kgdi/CKGdiFont.h"
#include "platform/KResult.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/text/FontRecord.h"

std::u32string KCodePointsOf(const std::string& strUtf8) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(strUtf8.data());
  const size_t n = strUtf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    int nMore = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
    // only; reading resumes at the next.
    if (nMore < 0 || i + static_cast<size_t>(nMore) >= n) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, nMore is 1, the mask is 0x1F, and 3
    // shifted by 6 with 0x29 added gives U+00E9.
    char32_t ch = nMore == 0 ? c : c & (0x3F >> nMore);
    bool bOk = true;
    for (int k = 1; k <= nMore; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) bOk = false;
      ch = (ch << 6) | (p[i + k] & 0x3F);
    }
    if (bOk) out += ch;
    // After a broken sequence only the lead byte is dropped, so in C3 41 the letter A is still
    // read.
    i += bOk ? nMore + 1 : 1;
  }
  return out;
}

SGlyphStep KMeasureGlyphStep(char32_t ch, VIVectorProperties* pFont) {
  SGlyphStep step;
  KGlyphMetrics m{};
  if (KGlyphMetricsOf(ch, pFont, m)) {
    step.dAdvance = m.advanceX;
    step.nHeight = std::lround(m.originY) + std::lround(m.advanceY);
  }
  return step;
}

CTextBuffer::~CTextBuffer() = default;

// DEL (127) passes this test; CTextEditor::OnChar filters it out itself.
bool CTextBuffer::IsTextCharacter(char32_t ch) {
  if (ch == 9) return true;
  if (ch < 0x20) return false;
  if (ch >= 0xD800 && ch <= 0xDFFF) return false;
  if (ch == 0xFFFE || ch == 0xFFFF) return false;
  return ch <= 0x10FFFF;
}

// Steps over a lead byte and its continuation bytes for each character: in "aéb", index 2 is byte
// 3. An index past the end gives the string's size, a negative one 0.
size_t CTextBuffer::OffsetOf(int nIndex) const {
  size_t nAt = 0;
  for (int i = 0; i < nIndex && nAt < m_strText.size(); ++i) {
    ++nAt;
    while (nAt < m_strText.size() && (static_cast<unsigned char>(m_strText[nAt]) & 0xC0) == 0x80) ++nAt;
  }
  return nAt;
}

void CTextBuffer::WriteNode() {
  if (m_pNode) m_pNode->SetText(CKWString(m_strText.c_str()));
}

// Sets only left and right. From x = 10 with three advances of 7.4 the edges are 10, 17, 25 and
// 32; neighbours share the same rounded pen, so no gap or overlap appears.
void CTextBuffer::PlaceCells(LONG x) {
  // The pen moves on unrounded, as it does when the text is drawn; each edge is rounded once.
  double pen = x;
  for (CSrcChar& c : m_cells) {
    RECT rc = c.GetCell();
    rc.left = std::lround(pen);
    pen += c.GetAdvance();
    rc.right = std::lround(pen);
    c.SetCell(rc);
  }
}

int CTextBuffer::InsertChar(char32_t ch, const RECT& cell, double x, double y, double dx, double dy, double dAdvance) {
  if (ch == 9) ch = 32;
  if (!IsTextCharacter(ch)) return KMakeError(kResultFailed);
  const int nAt = std::clamp(m_nCaret, 0, m_nLength);
  m_strText.insert(OffsetOf(nAt), KUtf8Of(ch));
  ++m_nLength;
  WriteNode();
  CSrcChar added(ch, x, y, dx, dy);
  added.SetCell(cell);
  added.SetAdvance(dAdvance < 0 ? static_cast<double>(cell.right - cell.left) : dAdvance);
  // Read before the insertion: a character put in at index 0 brings its own left, and the line
  // must still begin where it did.
  const LONG start = m_cells.empty() ? cell.left : m_cells.front().GetCell().left;
  // With fewer cells than characters the caret can lie past the last cell; the cell is then
  // appended.
  m_cells.insert(m_cells.begin() + std::min(nAt, GetCellCount()), added);
  PlaceCells(start);
  m_nCaret = nAt + 1;
  return kResultOk;
}

// Returns kResultOk even when no character was removed, so a caller that needs to know compares
// the length before and after.
int CTextBuffer::DeleteChar(int nIndex) {
  if (nIndex == -1) nIndex = m_nCaret;
  if (nIndex >= 0 && nIndex < m_nLength) {
    const size_t nFrom = OffsetOf(nIndex), nTo = OffsetOf(nIndex + 1);
    m_strText.erase(nFrom, nTo - nFrom);
    --m_nLength;
    WriteNode();
  }
  // Tested against the length after the removal: taking index 2 out of three characters leaves the
  // caret at 2, the new end.
  if (nIndex >= 0 && nIndex <= m_nLength) m_nCaret = nIndex;
  if (nIndex >= 0 && nIndex < GetCellCount()) {
    // Taken before the erase, so that when the first character goes, the next one moves into its
    // place.
    const LONG start = m_cells.front().GetCell().left;
    m_cells.erase(m_cells.begin() + nIndex);
    PlaceCells(start);
  }
  return kResultOk;
}

int CTextBuffer::Layout(VIVectorProperties* pFont) {
  if (m_cells.empty()) return kResultOk;
  // Saved first, because the loop overwrites the first cell too, with a left of 0 until PlaceCells
  // sets the real edges.
  const LONG l = m_cells.front().GetCell().left, b = m_cells.front().GetCell().bottom;
  for (CSrcChar& c : m_cells) {
    const SGlyphStep step = KMeasureGlyphStep(c.GetChar(), pFont);
    // With the baseline at 100 and a height of -12 the cell runs from 88 to 100; a positive height
    // is swapped to keep top above bottom.
    RECT rc{0, b + step.nHeight, 0, b};
    if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
    c.SetCell(rc);
    c.SetAdvance(step.dAdvance);
  }
  PlaceCells(l);
  return kResultOk;
}

RECT CTextBuffer::GetCharRect(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCellCount()) return RECT{0, 0, 0, 0};
  return m_cells[static_cast<size_t>(nIndex)].GetCell();
}

char32_t CTextBuffer::GetCharAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nLength) return U' ';
  // Decodes only the bytes between two character offsets, so it works for characters that have no
  // cell.
  const std::u32string chars = KCodePointsOf(m_strText.substr(OffsetOf(nIndex), OffsetOf(nIndex + 1) - OffsetOf(nIndex)));
  return chars.empty() ? U' ' : chars.front();
}

POINT CTextBuffer::GetCharPosition(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCellCount()) return POINT{0, 0};
  double x = 0, y = 0;
  m_cells[static_cast<size_t>(nIndex)].GetPosition(x, y);
  return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

POINT CTextBuffer::GetCharOffset(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCellCount()) return POINT{0, 0};
  double dx = 0, dy = 0;
  m_cells[static_cast<size_t>(nIndex)].GetOffset(dx, dy);
  return POINT{static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
}

void CTextBuffer::SetCaretIndex(int nIndex) {
  if (nIndex >= 0 && nIndex <= m_nLength) m_nCaret = nIndex;
}

void CTextBuffer::SetTextObject(VIVectorSourceText* pNode) {
  m_pNode = pNode;
  m_strText.clear();
  if (pNode) {
    CKWString strText;
    pNode->GetText(strText);
    m_strText = static_cast<const char*>(strText.ToCString());
  }
  m_nLength = static_cast<int>(KCodePointsOf(m_strText).size());
  // A caret beyond the new text moves back to its end: 5 becomes 3 when three characters remain.
  m_nCaret = std::min(m_nCaret, m_nLength);
}

void CTextBuffer::SetText(const std::string& strText) {
  m_strText = strText;
  m_nLength = static_cast<int>(KCodePointsOf(m_strText).size());
  m_nCaret = std::min(m_nCaret, m_nLength);
  WriteNode();
}

// Compares x with the first left edge and every right edge. With edges 10, 17 and 25, x = 20 gives
// 1; x = 21 is equally far from 17 and 25 and also gives 1, since only a smaller distance replaces
// the best.
int CTextBuffer::IndexFromPoint(int x, int /*y*/) const {
  if (m_nLength == 0 || m_cells.empty()) return 0;
  int nBest = 0;
  LONG best = std::abs(x - m_cells.front().GetCell().left);
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const LONG d = std::abs(x - m_cells[i].GetCell().right);
    if (d < best) {
      best = d;
      nBest = static_cast<int>(i) + 1;
    }
  }
  // Cells left over from a longer text must not give an index past its end.
  return std::min(nBest, m_nLength);
}

int CTextBuffer::IndexFromRect(const RECT& rc) const {
  const LONG l = std::min(rc.left, rc.right), t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  return IndexFromPoint(static_cast<int>(l), static_cast<int>(b - (b - t) / 2));
}

void CTextBuffer::SetCaretFromPoint(int x, int y) { m_nCaret = IndexFromPoint(x, y); }
