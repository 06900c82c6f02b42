#pragma once
// The characters of one text or tspan element while it is edited in place: its character data
// as UTF-8, written through to the element's character-data node as UTF-16 on every change,
// and one cell per character (a code point; a surrogate pair is one) giving the rectangle in
// document units that places and sizes the caret. The caret index counts characters.

#include <string>
#include <vector>

#include "platform/Utf.h"
#include "platform/WinTypes.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorProperties;
class VIVectorSourceText;

// One character and where it stands: the explicit positions it was inserted with, the pen
// advance of its glyph, and its cell (left and top inclusive, right exclusive: the next
// character starts at right).
class CSrcChar {
 public:
  CSrcChar(char32_t ch, double x, double y, double dx, double dy) : m_ch(ch), m_x(x), m_y(y), m_dx(dx), m_dy(dy) {}
  char32_t GetChar() const { return m_ch; }
  const RECT& GetCell() const { return m_cell; }
  void SetCell(const RECT& rc) { m_cell = rc; }
  double GetAdvance() const { return m_dAdvance; }
  void SetAdvance(double dAdvance) { m_dAdvance = dAdvance; }
  void GetPosition(double& x, double& y) const { x = m_x, y = m_y; }
  void GetOffset(double& dx, double& dy) const { dx = m_dx, dy = m_dy; }

 private:
  char32_t m_ch;
  double m_x, m_y, m_dx, m_dy;
  double m_dAdvance = 0;
  RECT m_cell{0, 0, 0, 0};
};

// How far a glyph moves the pen (document units, unrounded, as the text is drawn) and the
// height of its cell: its top above the baseline, negative. Zero without a set or font.
struct SGlyphStep {
  double dAdvance = 0;
  LONG nHeight = 0;
};
SGlyphStep KMeasureGlyphStep(char32_t ch, VIVectorProperties* pFont);

class CTextBuffer {
 public:
  CTextBuffer() = default;
  ~CTextBuffer();
  CTextBuffer(const CTextBuffer&) = delete;
  CTextBuffer& operator=(const CTextBuffer&) = delete;

  // Whether the text can hold the character: XML 1.0 characters, no C0 controls but tab.
  static bool IsTextCharacter(char32_t ch);

  // Inserts at the caret: a tab becomes a space; the cell goes in at the caret and the cells
  // stand one after another from the first one's left (the new cell's own at an empty text),
  // each where the pen stands after the advances before it, so that a cell's right edge is
  // where the text is drawn up to and rounding never adds up along the text. dAdvance is the
  // character's pen advance; below 0, the cell's width. The caret moves past it. 0, or 110 for
  // a character the text cannot hold (then nothing changes).
  int InsertChar(char32_t ch, const RECT& cell, double x, double y, double dx, double dy, double dAdvance = -1);
  // Removes the character at the index (-1: the caret index) and its cell; the cells after it
  // move left by its advance. The caret goes to the index when it lies within 0..length. 0.
  int DeleteChar(int nIndex);
  // Measures every cell again with the properties' font: all share the first cell's baseline
  // and stand from its left. An empty buffer changes nothing. 0.
  int Layout(VIVectorProperties* pFont);

  // Zero rectangle, a space, (0, 0) for an index outside the text.
  RECT GetCharRect(int nIndex) const;
  char32_t GetCharAt(int nIndex) const;
  POINT GetCharPosition(int nIndex) const;
  POINT GetCharOffset(int nIndex) const;
  int GetCellCount() const { return static_cast<int>(m_cells.size()); }

  // Characters, not bytes.
  int GetLength() const { return m_nLength; }
  int GetCaretIndex() const { return m_nCaret; }
  // Ignored outside 0..length.
  void SetCaretIndex(int nIndex);

  // Keeps the node (one reference) and copies its text; the cells are not rebuilt.
  void SetTextObject(VIVectorSourceText* pNode);
  VIVectorSourceText* GetTextObject() const { return m_pNode.Get(); }
  // Replaces the text (UTF-8) and writes it to the node; the cells are not rebuilt.
  void SetText(const std::string& strText);
  const std::string& GetText() const { return m_strText; }

  // The character boundary nearest to x along the cells (0 for an empty text).
  int IndexFromPoint(int x, int y) const;
  int IndexFromRect(const RECT& rc) const;
  void SetCaretFromPoint(int x, int y);
  void FreeCells() { m_cells.clear(); }

 private:
  // Byte offset of the character index in the UTF-8 text.
  size_t OffsetOf(int nIndex) const;
  void WriteNode();
  // Lays every cell after the one before it, the first starting at x.
  void PlaceCells(LONG x);

  int m_nCaret = 0;
  int m_nLength = 0;
  std::string m_strText;
  TComPtr<VIVectorSourceText> m_pNode;
  std::vector<CSrcChar> m_cells;
};

// The code points of a UTF-8 text (invalid bytes are skipped).
std::u32string KCodePointsOf(const std::string& strUtf8);
